// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "KeyedListModel.h"

#include "Block.h"
#include "IdText.h"
#include "MergeMarks.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QUuid>

// The blocks of the edited document as rows. Each new copy of the document is
// applied as the smallest set of row inserts, removes, moves and per-role
// dataChanged calls, so a keystroke touches one delegate and never resets the view.
class BlockListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EditorController")

public:
    enum Role {
        BlockIdRole = Qt::UserRole + 1,
        BlockTypeRole,
        ContentRole,
        HasImageDataRole,
        IsFullWidthRole,
        BannerTitleRole,
        TodosRole,
        // Changes whenever the block's picture bytes do, so a picture view knows to look again.
        ImageRevisionRole,
        // MergeMarks::Mark: one of a pair of blocks a merge kept side by side.
        MergeMarkRole,
    };
    Q_ENUM(Role)

    explicit BlockListModel(QObject* parent = nullptr);

    void setBlocks(const QList<Block>& blocks);
    // Where the rows' merge marks come from: the marks of that document.
    void setMarks(const MergeMarks* marks, const QUuid& documentId);
    // The marks of these blocks came or went.
    void marksChanged(const QList<QUuid>& blockIds);
    // One block changed where it is (same row, same id), as after a keystroke: only
    // that row is compared and announced. False, and nothing happens, otherwise.
    bool updateRow(int row, const Block& block);
    // One run of blocks changed, as after a line break: rows [first, first + count)
    // give way to blocks [first, first + nextCount), every other row being the block
    // that stands there in `blocks`. Only the run is compared and announced. False, and
    // nothing happens, when the rows do not fit that (setBlocks then takes the change).
    bool replaceRows(int first, int count, const QList<Block>& blocks, int nextCount);
    [[nodiscard]] const QList<Block>& blocks() const { return m_blocks; }
    [[nodiscard]] int rowOf(const QUuid& blockId) const;
    // The row of a block by its id text, or -1.
    [[nodiscard]] Q_INVOKABLE int rowOfId(const QString& blockId) const { return rowOf(idFromText(blockId)); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The roles in which two versions of the same block differ.
    [[nodiscard]] static QList<int> changedRoles(const Block& before, const Block& after);
    [[nodiscard]] static bool sameBlock(const Block& a, const Block& b);

private:
    void announce(int row, const Block& before, const Block& after);

    QList<Block> m_blocks;
    QHash<QUuid, int> m_imageRevisions;
    QPointer<const MergeMarks> m_marks;
    QUuid m_marksDocument;
    // The row rowOf found last: keys look up the block they type into again and again.
    mutable int m_lastRow = 0;
};

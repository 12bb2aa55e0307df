// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentHistory.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <optional>

class EditorController;

// The drag of a divider, picture or checklist card over the others. Each block it
// enters moves the dragged one there at once, in the state only (no stamp, no
// save); the drop, or the end of a drag that moved anything, stores the new order.
// All steps of one drag are one undo step.
class BlockDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EditorController")
    Q_PROPERTY(QString draggingBlockID READ draggingBlockID NOTIFY draggingBlockIDChanged)

public:
    explicit BlockDrag(EditorController& editor);

    // Where the dragged block goes when it enters the target: right after it when
    // coming from above, right before it when coming from below. Counts positions
    // before the block is taken out; nullopt when there is nothing to move.
    [[nodiscard]] static std::optional<int> destination(int from, int to);

    [[nodiscard]] QString draggingBlockID() const { return m_draggingBlockID; }

    Q_INVOKABLE void start(const QString& blockId);
    // The pointer entered a draggable block.
    Q_INVOKABLE void enter(const QString& targetBlockId);
    // Released over a draggable block: this drag's order, or a drop of plain text
    // from outside, which moves nothing, is stored. Always accepted.
    Q_INVOKABLE bool drop();
    // The platform says the drag is over, wherever it ended.
    Q_INVOKABLE void end();

Q_SIGNALS:
    void draggingBlockIDChanged();

private:
    void setDraggingBlockID(const QString& id);
    // Moves the dragged block around the target in the open document.
    bool moveAround(const QUuid& target);
    [[nodiscard]] DocumentHistory::Merge merge() const;

    EditorController& m_editor;
    int m_serial = 0;
    QString m_draggingBlockID;
    bool m_movedBlocks = false;
    // The block the last live move went around; see enter.
    QString m_lastTarget;
};

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentListOrder.h"
#include "KeyedListModel.h"

#include "AppState.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUuid>

// The rows of the document list: a header for each section that has documents,
// then its documents in the order of documentListOrder; the archived section is a
// header alone until it is expanded. It follows AppState with the smallest row
// changes (never a reset). While the list is not shown it only notes what changed,
// so typing in the editor costs nothing here; once shown, changes are gathered and
// applied together a moment later.
class DocumentListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // Whether the list is shown: only then does it follow the state.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    // Whether the archived documents are listed under their header.
    Q_PROPERTY(
        bool archivedExpanded READ archivedExpanded WRITE setArchivedExpanded NOTIFY archivedExpandedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The row of the open document, or -1.
    Q_PROPERTY(int openRow READ openRow NOTIFY openRowChanged)

public:
    enum Role {
        DocumentIdRole = Qt::UserRole + 1,
        IsHeaderRole,
        SectionRole,
        TitleRole,
        WordCountRole,
        DateTextRole,
        IsOpenRole,
        IsPinnedRole,
        IsArchivedRole,
        IsSparkRole,
        ExpandedRole,
        DetailRole,
        IsFoldableRole,
    };
    Q_ENUM(Role)

    // How long changes made while the list is shown are gathered (typing goes on).
    static constexpr int gatherMs = 250;
    // The relative dates are read again this often while the list is shown.
    static constexpr int dateRefreshMs = 60'000;

    explicit DocumentListModel(QObject* parent = nullptr);

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool archivedExpanded() const { return m_archivedExpanded; }
    void setArchivedExpanded(bool expanded);
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] int openRow() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Applies what changed at once instead of a moment later.
    Q_INVOKABLE void flush();
    // The row Up (step -1) or Down (+1) moves to from `row`: the next document or
    // the archived header, skipping the other headers; `row` itself at either end.
    Q_INVOKABLE int stepRow(int row, int step) const;
    [[nodiscard]] Q_INVOKABLE int rowOfDocument(const QString& documentId) const;
    // The row's action: opens its document, or folds the archived section.
    Q_INVOKABLE bool activate(int row);
    Q_INVOKABLE bool togglePinned(const QString& documentId);
    Q_INVOKABLE bool toggleArchived(const QString& documentId);
    // Deletes the document for good (the caller asked first); undo brings it back.
    Q_INVOKABLE void deleteDocument(const QString& documentId);
    [[nodiscard]] Q_INVOKABLE QString titleOf(const QString& documentId) const;

Q_SIGNALS:
    void appStateChanged();
    void activeChanged();
    void archivedExpandedChanged();
    void countChanged();
    void openRowChanged();

private:
    struct Row {
        QUuid key;
        bool header = false;
        DocumentListSection section = DocumentListSection::Documents;
        QString title;
        int words = 0;
        Timestamp dated = 0;
        bool pinned = false;
        bool archived = false;
        bool spark = false;
        int count = 0; // a header: documents in its section

        friend bool operator==(const Row&, const Row&) = default;
    };
    struct Derived {
        QString title;
        int words = 0;
    };

    void onDocumentChanged(const QUuid& id);
    void onStructureChanged();
    void onOpenChanged();
    void schedule(int delayMs);
    void refresh();
    void refreshDirtyRows();
    [[nodiscard]] Row documentRow(const TovraDocument& document, DocumentListSection section);
    [[nodiscard]] int rowOf(const QUuid& id) const;
    void applyRows(const QList<Row>& next);
    void announceDates();

    QPointer<AppState> m_appState;
    QList<Row> m_rows;
    // Title and word count of each listed document, until it changes.
    QHash<QUuid, Derived> m_derived;
    QSet<QUuid> m_dirty;
    bool m_orderDirty = true;
    bool m_active = false;
    bool m_archivedExpanded = false;
    Timestamp m_now = 0;
    QUuid m_openId;
    QTimer m_gather;
    QTimer m_dateTick;
};

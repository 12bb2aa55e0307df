// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "StoreMerge.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <optional>

class AppState;

// What the window's alerts show: the document limit, About, the last failure, the
// copies of the store that another program wrote and a word the spelling could not
// save. The state and the spelling only report what happened (a load or save that
// failed, a copy it kept, a document it refused, a word not saved); this turns those
// outcomes into the flags the alerts bind to and the user dismisses.
// One per AppState, a child of it, made on first use: the application makes it
// right after the state, so no outcome is missed.
class AppNotices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showDocLimitNudge READ showDocLimitNudge WRITE setShowDocLimitNudge NOTIFY
            showDocLimitNudgeChanged)
    Q_PROPERTY(bool showAbout READ showAbout WRITE setShowAbout NOTIFY showAboutChanged)
    // The text of the last failure, or empty; hasLastError tells them apart.
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool hasLastError READ hasLastError NOTIFY lastErrorChanged)
    // Where saves kept versions of the store that another program wrote, newest last;
    // the alert that names them clears the list.
    Q_PROPERTY(QStringList keptExternalCopies READ keptExternalCopies NOTIFY keptExternalCopiesChanged)
    Q_PROPERTY(
        QString keptExternalCopiesMessage READ keptExternalCopiesMessage NOTIFY keptExternalCopiesChanged)
    // What to tell the user of a word "Add to Dictionary" could not save; empty when
    // there is nothing to tell.
    Q_PROPERTY(QString unsavedWordMessage READ unsavedWordMessage NOTIFY unsavedWordMessageChanged)
    // After another machine's changes were merged in: the line that says so, where
    // blocks both sides changed stand side by side now (empty without such), and the
    // first of them, which "Show" opens. Cleared when the notice goes.
    Q_PROPERTY(bool mergeNoticeShown READ mergeNoticeShown NOTIFY mergeNoticeChanged)
    Q_PROPERTY(QString mergeNoticeText READ mergeNoticeText NOTIFY mergeNoticeChanged)
    Q_PROPERTY(QString mergeConflictText READ mergeConflictText NOTIFY mergeNoticeChanged)
    Q_PROPERTY(QString mergeConflictDocumentID READ mergeConflictDocumentID NOTIFY mergeNoticeChanged)
    Q_PROPERTY(QString mergeConflictBlockID READ mergeConflictBlockID NOTIFY mergeNoticeChanged)

public:
    // The notices of this state, made on first use.
    [[nodiscard]] static AppNotices* of(AppState* state);
    // QML's singleton: the notices of the state the application shares.
    static AppNotices* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] bool showDocLimitNudge() const { return m_showDocLimitNudge; }
    void setShowDocLimitNudge(bool show);
    [[nodiscard]] bool showAbout() const { return m_showAbout; }
    void setShowAbout(bool show);
    [[nodiscard]] std::optional<QString> lastError() const { return m_lastError; }
    [[nodiscard]] QString lastErrorText() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] bool hasLastError() const { return m_lastError.has_value(); }
    void setLastError(std::optional<QString> error);
    Q_INVOKABLE void clearLastError() { setLastError(std::nullopt); }
    [[nodiscard]] QStringList keptExternalCopies() const { return m_keptExternalCopies; }
    [[nodiscard]] QString keptExternalCopiesMessage() const;
    Q_INVOKABLE void clearKeptExternalCopies();
    // A save moved another program's version of the store to `path`.
    void noteKeptExternalCopy(const QString& path);
    [[nodiscard]] QString unsavedWordMessage() const { return m_unsavedWordMessage; }
    // A word added to the personal word list at `path` could not be written there.
    void noteUnsavedWord(const QString& word, const QString& path, const QString& reason);
    Q_INVOKABLE void clearUnsavedWord();
    [[nodiscard]] bool mergeNoticeShown() const { return m_mergeNoticeShown; }
    [[nodiscard]] QString mergeNoticeText() const;
    [[nodiscard]] QString mergeConflictText() const { return m_mergeConflictText; }
    [[nodiscard]] QString mergeConflictDocumentID() const { return m_mergeConflictDocumentID; }
    [[nodiscard]] QString mergeConflictBlockID() const { return m_mergeConflictBlockID; }
    // Another machine's changes came in, with these blocks kept beside ours.
    void noteMerged(const QList<StoreMerge::Conflict>& conflicts);
    Q_INVOKABLE void clearMergeNotice();

Q_SIGNALS:
    void showDocLimitNudgeChanged();
    void showAboutChanged();
    void lastErrorChanged();
    void keptExternalCopiesChanged();
    void unsavedWordMessageChanged();
    // Also for a merge while the notice shows: it starts its time again.
    void mergeNoticeChanged();

private:
    explicit AppNotices(AppState* state);

    QPointer<AppState> m_state;
    bool m_showDocLimitNudge = false;
    bool m_showAbout = false;
    std::optional<QString> m_lastError;
    QStringList m_keptExternalCopies;
    QString m_unsavedWordMessage;
    bool m_mergeNoticeShown = false;
    QString m_mergeConflictText;
    QString m_mergeConflictDocumentID;
    QString m_mergeConflictBlockID;
};

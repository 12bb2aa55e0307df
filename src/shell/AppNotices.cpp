// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppNotices.h"

#include "AppState.h"
#include "IdText.h"
#include "Services.h"

#include <QFileInfo>
#include <QJSEngine>

// Gathers what the state reports through its signals, and what callers report directly, into flags
// and texts that announce their own changes. The object is a direct child of its state, which is
// how a later lookup finds the same one instead of making a second. Construction takes over the
// load error and connects the signals; after that each report fills its fields before it emits, so
// a listener reads finished values.
AppNotices* AppNotices::of(AppState* state)
{
    if (!state)
        return nullptr;
    if (auto* existing = state->findChild<AppNotices*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new AppNotices(state);
}

AppNotices* AppNotices::create(QQmlEngine*, QJSEngine*)
{
    AppNotices* notices = of(Services::appState());
    // The state owns its notices; the engine must never delete them.
    if (notices)
        QJSEngine::setObjectOwnership(notices, QJSEngine::CppOwnership);
    return notices;
}

// A connection made here hears only later signals, so an error the state already holds from
// loading is read from it directly.
AppNotices::AppNotices(AppState* state)
    : QObject(state)
    , m_state(state)
    , m_lastError(state->loadError())
{
    connect(state, &AppState::documentLimitReached, this, [this] { setShowDocLimitNudge(true); });
    connect(state, &AppState::saveFailed, this, [this](const QString& message) { setLastError(message); });
    connect(state, &AppState::externalCopyKept, this, &AppNotices::noteKeptExternalCopy);
    connect(state, &AppState::mergedFromElsewhere, this, &AppNotices::noteMerged);
}

void AppNotices::setShowDocLimitNudge(bool show)
{
    if (m_showDocLimitNudge == show)
        return;
    m_showDocLimitNudge = show;
    Q_EMIT showDocLimitNudgeChanged();
}

void AppNotices::setShowAbout(bool show)
{
    if (m_showAbout == show)
        return;
    m_showAbout = show;
    Q_EMIT showAboutChanged();
}

void AppNotices::setLastError(std::optional<QString> error)
{
    // The optionals themselves are compared, so an error with empty text still differs from no
    // error at all.
    if (m_lastError == error)
        return;
    m_lastError = std::move(error);
    Q_EMIT lastErrorChanged();
}

QString AppNotices::keptExternalCopiesMessage() const
{
    if (m_keptExternalCopies.isEmpty() || !m_state)
        return {};
    // One arg call fills both places in a single pass, so a "%2" within the file name is not taken
    // for a place to fill.
    return tr("Another program changed %1 while Tovra was open. Nothing's lost: yours is saved as "
              "usual, theirs is kept here:\n%2")
        .arg(QFileInfo(m_state->storePath()).fileName(), m_keptExternalCopies.join(QLatin1Char('\n')));
}

void AppNotices::noteKeptExternalCopy(const QString& path)
{
    m_keptExternalCopies.append(path);
    Q_EMIT keptExternalCopiesChanged();
}

void AppNotices::clearKeptExternalCopies()
{
    if (m_keptExternalCopies.isEmpty())
        return;
    m_keptExternalCopies.clear();
    Q_EMIT keptExternalCopiesChanged();
}

void AppNotices::noteUnsavedWord(const QString& word, const QString& path, const QString& reason)
{
    m_unsavedWordMessage
        = tr("\u201c%1\u201d counts as spelled right until you quit, but it can't go into your word "
             "list at %2: %3.")
              .arg(word, path, reason);
    Q_EMIT unsavedWordMessageChanged();
}

void AppNotices::clearUnsavedWord()
{
    if (m_unsavedWordMessage.isEmpty())
        return;
    m_unsavedWordMessage.clear();
    Q_EMIT unsavedWordMessageChanged();
}

QString AppNotices::mergeNoticeText() const
{
    return m_mergeNoticeShown ? tr("Merged changes from another device") : QString();
}

// Conflicts are reduced to distinct documents the state can still find. With conflicts in A, A and
// B, the list becomes A and B, the text names A and counts 1 other, and the ids come from A's
// first conflict.
void AppNotices::noteMerged(const QList<StoreMerge::Conflict>& conflicts)
{
    if (!m_state)
        return;
    // The documents that hold a pair, in the order the merge met them.
    QList<QUuid> documents;
    const StoreMerge::Conflict* first = nullptr;
    for (const StoreMerge::Conflict& conflict : conflicts) {
        if (documents.contains(conflict.documentId) || !m_state->documentById(conflict.documentId))
            continue;
        documents.append(conflict.documentId);
        if (!first)
            first = &conflict;
    }
    m_mergeConflictText.clear();
    if (!documents.isEmpty()) {
        const QString title = m_state->documentById(documents.first())->title();
        // The count is put in by tr before the title is, so a "%n" in a title stays as typed.
        m_mergeConflictText = documents.size() == 1
            ? tr("Both versions kept in \u201c%1\u201d").arg(title)
            : tr("Both versions kept in \u201c%1\u201d and %n other document(s)", nullptr,
                int(documents.size() - 1))
                  .arg(title);
    }
    m_mergeConflictDocumentID = first ? idText(first->documentId) : QString();
    m_mergeConflictBlockID = first ? idText(first->ourBlockId) : QString();
    m_mergeNoticeShown = true;
    Q_EMIT mergeNoticeChanged();
}

void AppNotices::clearMergeNotice()
{
    if (!m_mergeNoticeShown)
        return;
    m_mergeNoticeShown = false;
    Q_EMIT mergeNoticeChanged();
}

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppState.h"

#include "IdText.h"
#include "LaterEdits.h"
#include "StateLogging.h"
#include "StoreFile.h"
#include "StoreSync.h"
#include "StoreWriter.h"
#include "TextTrim.h"

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

// The clock in microseconds: two sparks captured within one millisecond must still
// sort newest first, and a store timestamp holds microseconds without loss.
Timestamp preciseNow()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    // Whole microseconds become seconds as a double, so 1,500,000 gives 1.5 before the offset
    // moves the zero point to the reference date.
    return double(sinceEpoch.count()) / 1e6 - referenceDateUnixOffset;
}

QList<TovraDocument> newestFirst(const QList<TovraDocument>& documents, Space space)
{
    QList<TovraDocument> result;
    for (const TovraDocument& document : documents) {
        if (document.space == space)
            result.append(document);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const TovraDocument& a, const TovraDocument& b) { return a.createdAt > b.createdAt; });
    return result;
}

bool sameBlocks(const QList<Block>& a, const QList<Block>& b)
{
    // A record the merge took whole from one side shares its blocks with it.
    if (a.constData() == b.constData() && a.size() == b.size())
        return true;
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), LaterEdits::sameBlock);
}

// Whether a merged record is the stored one as it is, so that no one hears of it.
bool sameRecord(const TovraDocument& a, const TovraDocument& b)
{
    return a.space == b.space && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt
        && a.isPinned == b.isPinned && a.isArchived == b.isArchived && sameBlocks(a.blocks, b.blocks);
}
}

AppState::AppState(const QString& storePath, QObject* parent)
    : QObject(parent)
    , m_storePath(storePath.isEmpty() ? StoreFile::dataPath().value_or(QString()) : storePath)
    , m_clock(preciseNow)
{
    // The timer is a member: it cannot fire for a state that is gone.
    connect(&m_saveTimer, &SteppedTimer::timeout, this, &AppState::save);

    const QString& path = m_storePath;
    StoreFile::LoadResult loaded = StoreFile::load(path);
    bool keptInPlace = false;
    switch (loaded.status) {
    case StoreFile::LoadResult::Status::missing:
        break;
    case StoreFile::LoadResult::Status::loaded:
        m_documents = std::move(loaded.documents);
        break;
    case StoreFile::LoadResult::Status::unreadable:
        // The list starts empty because the file could not be read, not because the
        // user has nothing: the file goes aside at once, so the alert can say where it
        // is and no save can ever replace it.
        if (const std::optional<QString> kept = StoreFile::setAsideUnreadable(path)) {
            m_loadError
                = tr("Failed to load your documents. Nothing's lost: the file is kept as it was, here:\n%1")
                      .arg(*kept);
        } else {
            qCWarning(lcState, "Store: %s could not be set aside: %s", qPrintable(path),
                qPrintable(qt_error_string(errno)));
            keptInPlace = true;
            m_loadError = tr("Failed to load your documents. The file is left where it is and nothing is "
                             "saved over it:\n%1")
                              .arg(path);
        }
        break;
    }
    // From here on only the writer's thread looks at the file; a file that could not
    // be set aside yet is tried again before every save.
    m_writer = std::make_unique<StoreWriter>(
        loaded.identity, keptInPlace,
        [this](const StoreWriter::Outcome& outcome) {
            if (m_destroying)
                return;
            if (outcome.merge) {
                m_sync->take(*outcome.merge);
                return;
            }
            if (outcome.externalCopy)
                Q_EMIT externalCopyKept(*outcome.externalCopy);
            if (outcome.error) {
                // Also where a failure of the last save at quit can still be read.
                qCWarning(lcState, "Save failed: %s", qPrintable(*outcome.error));
                Q_EMIT saveFailed(tr("Save failed: %1").arg(*outcome.error));
            }
            Q_EMIT saved(!outcome.error);
        },
        nullptr, m_documents);
    // Another program's version of the store, or a sync engine's conflict copy, is
    // merged in as soon as it shows; copies left while the app was not running, now.
    m_sync = std::make_unique<StoreSync>(*this, *m_writer, m_storePath);
    m_sync->check();

    for (const TovraDocument& document : std::as_const(m_documents)) {
        if (document.space == m_currentSpace) {
            m_openDocumentID = document.id;
            break;
        }
    }
    m_lastTitle = openDocumentTitle();
}

AppState::~AppState()
{
    // The writer completes what it was given; no one is told any more.
    m_destroying = true;
    m_sync.reset();
    m_writer.reset();
}

void AppState::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

Timestamp AppState::now() const
{
    return m_clock();
}

const TovraDocument* AppState::openDocument() const
{
    return m_openDocumentID ? documentById(*m_openDocumentID) : nullptr;
}

const TovraDocument* AppState::documentById(const QUuid& id) const
{
    const int index = indexOfDocument(id);
    // The pointer leads into m_documents. An insert, a removal or an edit that detaches the list
    // from a save snapshot can leave it dangling, so use it at once and do not store it.
    return index < 0 ? nullptr : &m_documents[index];
}

int AppState::indexOfDocument(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_documents.size(); ++i) {
        if (m_documents[i].id == id)
            return int(i);
    }
    return -1;
}

QList<TovraDocument> AppState::currentDocuments() const
{
    return newestFirst(m_documents, m_currentSpace);
}

QList<TovraDocument> AppState::sparks() const
{
    return newestFirst(m_documents, Space::ideas);
}

int AppState::countedDocuments(Space space) const
{
    return int(
        std::count_if(m_documents.cbegin(), m_documents.cend(), [space](const TovraDocument& document) {
            return document.space == space && !document.isArchived.value_or(false);
        }));
}

void AppState::createDocument(Space space)
{
    // The limit alert asks the user to archive one, so archived documents make room.
    if (countedDocuments(space) >= documentLimit) {
        Q_EMIT documentLimitReached();
        return;
    }
    TovraDocument document = TovraDocument::make(space, now());
    const QUuid id = document.id;
    m_documents.append(std::move(document));
    Q_EMIT documentInserted(id);
    Q_EMIT documentsChanged();
    setOpenDocumentID(id);
    debounceSave();
}

int AppState::addDocuments(QList<TovraDocument> documents, int limit)
{
    int added = 0;
    for (TovraDocument& document : documents) {
        if (countedDocuments(document.space) >= limit)
            break;
        const QUuid id = document.id;
        m_documents.append(std::move(document));
        ++added;
        Q_EMIT documentInserted(id);
    }
    if (added > 0) {
        Q_EMIT documentsChanged();
        debounceSave();
    }
    if (added < documents.size())
        Q_EMIT documentLimitReached();
    return added;
}

void AppState::updateDocument(TovraDocument document)
{
    if (indexOfDocument(document.id) < 0)
        return;
    Q_EMIT documentAboutToChange(document.id);
    // Looked up again because a slot may have changed the list: removing an earlier record moves
    // index 3 to 2, and removing this one ends the update.
    const int index = indexOfDocument(document.id);
    if (index < 0)
        return;
    m_documents[index] = std::move(document);
    finishUpdate(index);
}

bool AppState::editDocument(const QUuid& id, const std::function<void(TovraDocument&)>& edit)
{
    if (indexOfDocument(id) < 0)
        return false;
    Q_EMIT documentAboutToChange(id);
    const int index = indexOfDocument(id);
    if (index < 0)
        return false;
    edit(m_documents[index]);
    m_documents[index].id = id; // the id is the record's identity, not an editable field
    finishUpdate(index);
    return true;
}

bool AppState::editBlockContent(const QUuid& id, int blockIndex, const BlockText& content)
{
    const int index = indexOfDocument(id);
    if (index < 0 || blockIndex < 0 || blockIndex >= m_documents[index].blocks.size())
        return false;
    Q_EMIT blockContentAboutToChange(id, blockIndex);
    m_documents[index].blocks[blockIndex].content = content;
    finishUpdate(index, blockIndex);
    return true;
}

std::optional<int> AppState::contentOnlyChange(const QUuid& id) const
{
    if (m_contentOnlyChange && m_contentOnlyChange->first == id)
        return m_contentOnlyChange->second;
    return std::nullopt;
}

bool AppState::replaceBlocks(const QUuid& id, int first, int count, QList<Block> blocks)
{
    const int index = indexOfDocument(id);
    if (index < 0 || first < 0 || count < 0 || first > m_documents[index].blocks.size() - count)
        return false;
    QList<Block>& stored = m_documents[index].blocks;
    const BlockRun run {first, int(blocks.size()), std::as_const(stored).mid(first, count)};
    const auto namesDocument = [](const Block& block) { return TovraDocument::mayGiveTitle(block); };
    const bool titleMayChange = std::any_of(run.blocks.cbegin(), run.blocks.cend(), namesDocument)
        || std::any_of(blocks.cbegin(), blocks.cend(), namesDocument);
    // In place: the blocks after the run move as memory, once.
    const qsizetype kept = std::min<qsizetype>(count, blocks.size());
    if (blocks.size() > count)
        stored.insert(first + count, blocks.size() - count, Block());
    else if (blocks.size() < count)
        stored.remove(first + kept, count - kept);
    for (qsizetype k = 0; k < blocks.size(); ++k)
        stored[first + k] = std::move(blocks[k]);
    Q_EMIT blocksReplaced(id, run);
    const int stillAt = indexOfDocument(id);
    if (stillAt >= 0)
        finishUpdate(stillAt, std::nullopt, &run, titleMayChange);
    return true;
}

const BlockRun* AppState::changedRun(const QUuid& id) const
{
    return m_changedRun && m_changedRun->first == id ? m_changedRun->second : nullptr;
}

void AppState::announceChange(const QUuid& id, std::optional<int> contentOnlyBlock, const BlockRun* run)
{
    // A change announced while another one is being announced carries no hint, and
    // the rest of the outer announcement loses its own: an observer that has not yet
    // heard the outer change would take either hint for all that changed.
    if (m_announcing == 0) {
        if (contentOnlyBlock)
            m_contentOnlyChange = std::pair(id, *contentOnlyBlock);
        if (run)
            m_changedRun = std::pair(id, run);
    } else {
        m_contentOnlyChange.reset();
        m_changedRun.reset();
    }
    ++m_announcing;
    Q_EMIT documentChanged(id);
    if (--m_announcing == 0) {
        m_contentOnlyChange.reset();
        m_changedRun.reset();
    }
}

void AppState::finishUpdate(
    int index, std::optional<int> contentOnlyBlock, const BlockRun* run, bool titleMayChange)
{
    TovraDocument& document = m_documents[index];
    document.updatedAt = now();
    const QUuid id = document.id;
    announceChange(id, contentOnlyBlock, run);
    Q_EMIT documentsChanged();
    // The title comes from a heading or a banner: typing in any other block keeps it.
    if (contentOnlyBlock) {
        titleMayChange = index >= m_documents.size() || m_documents[index].id != id
            || *contentOnlyBlock >= m_documents[index].blocks.size()
            || m_documents[index].blocks[*contentOnlyBlock].type == BlockType::TextLarge;
    }
    if (m_openDocumentID == id && titleMayChange)
        refreshOpenDocumentTitle();
    debounceSave();
}

void AppState::permanentlyDeleteDocument(const TovraDocument& document)
{
    const QUuid id = document.id;
    if (indexOfDocument(id) >= 0)
        Q_EMIT documentAboutToBeRemoved(id);
    if (m_documents.removeIf([&id](const TovraDocument& d) { return d.id == id; }) > 0) {
        Q_EMIT documentRemoved(id);
        Q_EMIT documentsChanged();
    }
    if (m_openDocumentID == id) {
        const QList<TovraDocument> remaining = currentDocuments();
        setOpenDocumentID(remaining.isEmpty() ? std::nullopt : std::optional<QUuid>(remaining.first().id));
    }
    debounceSave();
}

bool AppState::restoreDocument(const TovraDocument& document, int index)
{
    if (document.id.isNull() || indexOfDocument(document.id) >= 0)
        return false;
    m_documents.insert(std::clamp<qsizetype>(index, 0, m_documents.size()), document);
    Q_EMIT documentInserted(document.id);
    Q_EMIT documentsChanged();
    debounceSave();
    return true;
}

bool AppState::setDocumentPinned(const QUuid& id, bool pinned)
{
    return setFlag(id, &TovraDocument::isPinned, pinned);
}

bool AppState::setDocumentArchived(const QUuid& id, bool archived)
{
    // Unarchiving brings a document back into the count: it is refused like a new
    // document when the space is full (sparks have no limit).
    const TovraDocument* document = documentById(id);
    if (document && !archived && document->isArchived.value_or(false) && document->space != Space::ideas
        && countedDocuments(document->space) >= documentLimit) {
        Q_EMIT documentLimitReached();
        return false;
    }
    return setFlag(id, &TovraDocument::isArchived, archived);
}

bool AppState::setFlag(const QUuid& id, std::optional<bool> TovraDocument::*flag, bool value)
{
    const int index = indexOfDocument(id);
    if (index < 0)
        return false;
    if ((m_documents[index].*flag).value_or(false) == value)
        return true;
    Q_EMIT documentAboutToChange(id);
    const int at = indexOfDocument(id);
    if (at < 0)
        return false;
    m_documents[at].*flag = value ? std::optional(true) : std::nullopt;
    const auto outer = std::exchange(m_contentOnlyChange, std::nullopt);
    Q_EMIT documentChanged(id);
    m_contentOnlyChange = outer;
    Q_EMIT documentsChanged();
    debounceSave();
    return true;
}

bool AppState::openDocumentWithId(const QUuid& id)
{
    if (documentById(id) == nullptr)
        return false;
    setOpenDocumentID(id);
    return true;
}

bool AppState::openDocumentById(const QString& id)
{
    return openDocumentWithId(idFromText(id));
}

void AppState::permanentlyDeleteDocumentById(const QString& id)
{
    // Deletion reads nothing but the id, so an otherwise default record is enough.
    TovraDocument document;
    document.id = idFromText(id);
    permanentlyDeleteDocument(document);
}

std::optional<TovraDocument> AppState::captureSpark(const QString& text)
{
    const QString trimmed = trimmedWhitespace(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    TovraDocument document = TovraDocument::make(Space::ideas, now());
    Block block = Block::make(BlockType::TextSmall);
    block.content = trimmed;
    document.blocks = {block};
    document.updatedAt = now();
    m_documents.append(document);
    Q_EMIT documentInserted(document.id);
    Q_EMIT documentsChanged();
    // Skips the debounce. A timer already running is left alone and will save once more when it
    // fires.
    save();
    return document;
}

QString AppState::captureSparkText(const QString& text)
{
    const std::optional<TovraDocument> spark = captureSpark(text);
    return spark ? idText(spark->id) : QString();
}

void AppState::moveBlockLive(const QUuid& documentId, int from, int to)
{
    const int index = indexOfDocument(documentId);
    if (index < 0)
        return;
    QList<Block>& blocks = m_documents[index].blocks;
    // The destination counts positions before the block is taken out.
    const int destination = from < to ? to - 1 : to;
    if (from < 0 || from >= blocks.size() || destination < 0 || destination >= blocks.size()
        || from == destination)
        return;
    Q_EMIT documentAboutToChange(documentId);
    m_documents[index].blocks.move(from, destination);
    announceChange(documentId, std::nullopt, nullptr);
    Q_EMIT documentsChanged();
    // Moving a heading above another one changes the title.
    if (m_openDocumentID == documentId)
        refreshOpenDocumentTitle();
}

void AppState::adoptMergedDocuments(
    QList<TovraDocument> documents, const QList<StoreMerge::Conflict>& conflicts)
{
    // The heavy store holds thousands of sparks: every lookup here is by hash or by
    // place, never a pass over the list per document.
    QSet<QUuid> mergedIds;
    mergedIds.reserve(documents.size());
    for (const TovraDocument& document : std::as_const(documents))
        mergedIds.insert(document.id);
    bool changed = false;
    // Left again before anything but the list's own changes is announced.
    m_adoptingMerge = true;

    // Gone on the other side: removed as a deletion removes them.
    for (qsizetype i = m_documents.size() - 1; i >= 0; --i) {
        if (i >= m_documents.size() || mergedIds.contains(m_documents[i].id))
            continue;
        const QUuid id = m_documents[i].id;
        Q_EMIT documentAboutToBeRemoved(id);
        const qsizetype at = i < m_documents.size() && m_documents[i].id == id ? i : indexOfDocument(id);
        if (at < 0)
            continue;
        m_documents.removeAt(at);
        Q_EMIT documentRemoved(id);
        changed = true;
    }

    QSet<QUuid> storedIds;
    storedIds.reserve(m_documents.size());
    for (const TovraDocument& document : std::as_const(m_documents))
        storedIds.insert(document.id);

    // The list takes the merged order; what is in place already costs one comparison.
    for (qsizetype at = 0; at < documents.size(); ++at) {
        TovraDocument& merged = documents[at];
        const QUuid id = merged.id;
        if (!storedIds.contains(id)) {
            m_documents.insert(std::min(at, m_documents.size()), std::move(merged));
            storedIds.insert(id);
            Q_EMIT documentInserted(id);
            changed = true;
            continue;
        }
        qsizetype index = at < m_documents.size() && m_documents[at].id == id ? at : indexOfDocument(id);
        if (index < 0)
            continue;
        if (index != at && at < m_documents.size()) {
            // Where a record stands in the list shows nowhere: the views order by dates.
            m_documents.move(index, at);
            index = at;
        }
        if (sameRecord(m_documents[index], merged))
            continue;
        Q_EMIT documentAboutToChange(id);
        const qsizetype stillAt
            = index < m_documents.size() && m_documents[index].id == id ? index : indexOfDocument(id);
        if (stillAt < 0)
            continue;
        // Its updatedAt is the merge's, the later of the two sides: not stamped anew.
        m_documents[stillAt] = std::move(merged);
        announceChange(id, std::nullopt, nullptr);
        changed = true;
    }
    m_adoptingMerge = false;

    if (changed)
        Q_EMIT documentsChanged();
    if (!m_openDocumentID || !documentById(*m_openDocumentID)) {
        const QList<TovraDocument> remaining = currentDocuments();
        setOpenDocumentID(remaining.isEmpty() ? std::nullopt : std::optional<QUuid>(remaining.first().id));
    }
    refreshOpenDocumentTitle();
    // Nothing of theirs came in: nothing to tell. The list is still written, since the
    // file on disk may be theirs, which lacks what this side holds.
    if (changed || !conflicts.isEmpty())
        Q_EMIT mergedFromElsewhere(conflicts);
    m_saveTimer.stop();
    save();
}

void AppState::adoptMergedDocumentsSince(QList<TovraDocument> documents,
    QList<StoreMerge::Conflict> conflicts, const QList<TovraDocument>& mergedOurs)
{
    LaterEdits::carryOver(documents, conflicts, mergedOurs, m_documents);
    adoptMergedDocuments(std::move(documents), conflicts);
}

void AppState::debounceSave()
{
    // Starting a running timer restarts it: edits at 0, 300 and 600 ms lead to one save at 1100
    // ms.
    m_saveTimer.start();
}

void AppState::save()
{
    const QString& path = m_storePath;
    // A copy of the list shares every record with it; an edit after this detaches the
    // state's own copy and leaves the writer's snapshot as it was.
    m_writer->save(path, m_documents);
}

bool AppState::isSaving() const
{
    return m_writer->isBusy();
}

void AppState::flushPendingSave()
{
    if (m_saveTimer.isActive()) {
        m_saveTimer.stop();
        save();
    }
    m_writer->finish();
    // A merge adopted as the outcomes were told asked for one more save; one made
    // against a list that changed since is made again. Each round ends such a step.
    for (int round = 0; round < 4 && (m_writer->isBusy() || m_writer->isMerging()); ++round)
        m_writer->finish();
}

QString AppState::openDocumentIDText() const
{
    return m_openDocumentID ? idText(*m_openDocumentID) : QString();
}

QString AppState::openDocumentTitle() const
{
    const TovraDocument* document = openDocument();
    return document ? document->title() : QString();
}

void AppState::setOpenDocumentID(std::optional<QUuid> id)
{
    if (m_openDocumentID == id)
        return;
    // Slots of openDocumentIDChanged already read the new title, as openDocumentTitle() works it
    // out on each call.
    m_openDocumentID = id;
    Q_EMIT openDocumentIDChanged();
    refreshOpenDocumentTitle();
}

void AppState::refreshOpenDocumentTitle()
{
    QString title = openDocumentTitle();
    if (title == m_lastTitle)
        return;
    // Stored before the signal, so a refresh started by a slot compares with the title being
    // announced and does not repeat it.
    m_lastTitle = std::move(title);
    Q_EMIT openDocumentTitleChanged();
}

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentListModel.h"

#include "IdText.h"
#include "RelativeDateText.h"

namespace {
// Headers are keyed apart from every document id.
QUuid headerKey(DocumentListSection section)
{
    // Only the last byte varies, from 1 for Pinned to 4 for Archived. A section's header therefore
    // has the same key in each refresh, and followRows can match it to its old row.
    return QUuid(0x746f7672u, 0x6c69, 0x7374, 0, 0, 0, 0, 0, 0, 0, uchar(int(section) + 1));
}

QString sectionTitle(DocumentListSection section)
{
    switch (section) {
    case DocumentListSection::Pinned:
        return DocumentListModel::tr("Pinned");
    case DocumentListSection::Documents:
        return DocumentListModel::tr("Documents");
    case DocumentListSection::Sparks:
        return DocumentListModel::tr("Sparks");
    case DocumentListSection::Archived:
        return DocumentListModel::tr("Archived");
    }
    // Reached only by a value outside the enum. Without a default case, the compiler can warn when
    // a new section has no title here.
    return {};
}

QString wordsText(int words)
{
    //: A row's word count in the document list.
    return DocumentListModel::tr("%n words", nullptr, words);
}
}

DocumentListModel::DocumentListModel(QObject* parent)
    : KeyedListModel(parent)
{
    m_gather.setSingleShot(true);
    // The timer gets its delay from schedule, so no interval is set here. flush then picks between
    // a full refresh and single rows.
    connect(&m_gather, &QTimer::timeout, this, &DocumentListModel::flush);
    m_dateTick.setInterval(dateRefreshMs);
    connect(&m_dateTick, &QTimer::timeout, this, &DocumentListModel::announceDates);
}

void DocumentListModel::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = appState;
    // Cached titles and counts came from the old state's documents, and an id may exist in both
    // states.
    m_derived.clear();
    m_dirty.clear();
    m_orderDirty = true;
    if (m_appState) {
        connect(m_appState, &AppState::documentChanged, this, &DocumentListModel::onDocumentChanged);
        connect(m_appState, &AppState::documentInserted, this, &DocumentListModel::onStructureChanged);
        connect(m_appState, &AppState::documentRemoved, this, [this](const QUuid& id) {
            // If the same id is inserted again later, documentRow must derive its title and count
            // afresh.
            m_derived.remove(id);
            onStructureChanged();
        });
        connect(m_appState, &AppState::openDocumentIDChanged, this, &DocumentListModel::onOpenChanged);
    }
    // While inactive, the old rows stay as they are until setActive(true) calls refresh.
    if (m_active)
        refresh();
    Q_EMIT appStateChanged();
}

void DocumentListModel::setActive(bool active)
{
    if (m_active == active)
        return;
    // Set before refresh is called, since refresh returns at once while the model is inactive.
    m_active = active;
    if (m_active) {
        refresh();
        m_dateTick.start();
    } else {
        // Dropping the pending update loses nothing: m_dirty and m_orderDirty keep their values,
        // and activation runs a full refresh.
        m_gather.stop();
        m_dateTick.stop();
    }
    Q_EMIT activeChanged();
}

void DocumentListModel::setArchivedExpanded(bool expanded)
{
    if (m_archivedExpanded == expanded)
        return;
    m_archivedExpanded = expanded;
    // The expanded state is no field of Row, so the comparison in applyRows cannot notice it. The
    // header's change is announced by hand here, while the refresh below adds or removes the
    // documents under it.
    for (int row = 0; row < count(); ++row) {
        if (m_rows[row].header && m_rows[row].section == DocumentListSection::Archived)
            announceRoles(row, {ExpandedRole});
    }
    m_orderDirty = true;
    if (m_active)
        refresh();
    Q_EMIT archivedExpandedChanged();
}

int DocumentListModel::openRow() const
{
    // Gives -1 when no document is open, and also when the open one has no row, as in a folded
    // archive.
    return rowOf(m_openId);
}

int DocumentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DocumentListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case DocumentIdRole:
        return row.header ? QString() : idTextOrEmpty(row.key);
    case IsHeaderRole:
        return row.header;
    case SectionRole:
        return int(row.section);
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case WordCountRole:
        return row.words;
    case DateTextRole:
        // Dates are told relative to m_now, not to the clock at the time of the call, so the rows
        // agree with each other and change only when a refresh or announceDates moves m_now.
        return row.header ? QString() : RelativeDateText::of(row.dated, m_now);
    case IsOpenRole:
        return !row.header && row.key == m_openId;
    case IsPinnedRole:
        return row.pinned;
    case IsArchivedRole:
        return row.archived;
    case IsSparkRole:
        return row.spark;
    case IsFoldableRole:
        return row.header && row.section == DocumentListSection::Archived;
    case ExpandedRole:
        return row.header && row.section == DocumentListSection::Archived && m_archivedExpanded;
    case DetailRole:
        // The archived header shows how many documents it holds, which is useful while it is
        // folded; the other headers show nothing.
        if (row.header)
            return row.section == DocumentListSection::Archived ? QString::number(row.count) : QString();
        return wordsText(row.words) + QStringLiteral(" \u00B7 ") + RelativeDateText::of(row.dated, m_now);
    default:
        return {};
    }
}

QHash<int, QByteArray> DocumentListModel::roleNames() const
{
    return {
        {DocumentIdRole, "documentId"},
        {IsHeaderRole, "isHeader"},
        {SectionRole, "section"},
        {TitleRole, "title"},
        {WordCountRole, "wordCount"},
        {DateTextRole, "dateText"},
        {IsOpenRole, "isOpen"},
        {IsPinnedRole, "isPinned"},
        {IsArchivedRole, "isArchived"},
        {IsSparkRole, "isSpark"},
        {ExpandedRole, "expanded"},
        {DetailRole, "detail"},
        {IsFoldableRole, "isFoldable"},
    };
}

// Both the timer's slot and a direct call. If the order may have changed, the list is built anew
// and compared; otherwise only the rows named in m_dirty are read again.
void DocumentListModel::flush()
{
    // On a direct call the timer may still be running, and would fire once more for changes
    // applied here.
    m_gather.stop();
    if (!m_active)
        return;
    if (m_orderDirty)
        refresh();
    else
        refreshDirtyRows();
}

// With rows 0 Documents header, 1 document, 2 Archived header: Down from 1 gives 2, and Down from
// 2 stays at 2. Up from 1 finds only the plain header and stays at 1. From -1, Down gives 1 and Up
// gives 2. A list without a selectable row gives -1 from nowhere.
int DocumentListModel::stepRow(int row, int step) const
{
    const int size = count();
    if (size == 0)
        return -1;
    const auto selectable
        = [this](int r) { return !m_rows[r].header || m_rows[r].section == DocumentListSection::Archived; };
    if (row < 0 || row >= size) {
        // From nowhere, Down starts at the top and Up at the bottom.
        for (int r = step > 0 ? 0 : size - 1; r >= 0 && r<size; r += step> 0 ? 1 : -1) {
            if (selectable(r))
                return r;
        }
        return -1;
    }
    for (int r = row + (step > 0 ? 1 : -1); r >= 0 && r<size; r += step> 0 ? 1 : -1) {
        if (selectable(r))
            return r;
    }
    return row;
}

int DocumentListModel::rowOfDocument(const QString& documentId) const
{
    return rowOf(idFromText(documentId));
}

bool DocumentListModel::activate(int row)
{
    if (row < 0 || row >= count() || !m_appState)
        return false;
    // The reference points into m_rows, which setArchivedExpanded may change, so entry must not be
    // read after that call.
    const Row& entry = m_rows[row];
    if (entry.header) {
        if (entry.section != DocumentListSection::Archived)
            return false;
        setArchivedExpanded(!m_archivedExpanded);
        return true;
    }
    return m_appState->openDocumentWithId(entry.key);
}

bool DocumentListModel::togglePinned(const QString& documentId)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(idFromText(documentId)) : nullptr;
    if (!document)
        return false;
    // A flag that was never set counts as not pinned, so the first toggle pins.
    const bool done = m_appState->setDocumentPinned(document->id, !document->isPinned.value_or(false));
    // The change has only been scheduled by the state's signals; flushing lets an active list show
    // the new order before this returns.
    flush();
    return done;
}

bool DocumentListModel::toggleArchived(const QString& documentId)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(idFromText(documentId)) : nullptr;
    if (!document)
        return false;
    const bool done = m_appState->setDocumentArchived(document->id, !document->isArchived.value_or(false));
    flush();
    return done;
}

void DocumentListModel::deleteDocument(const QString& documentId)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(idFromText(documentId)) : nullptr;
    if (!document)
        return;
    m_appState->permanentlyDeleteDocument(*document);
    flush();
}

QString DocumentListModel::titleOf(const QString& documentId) const
{
    const TovraDocument* document = m_appState ? m_appState->documentById(idFromText(documentId)) : nullptr;
    if (!document)
        return {};
    // Chosen the same way as in documentRow, so the name matches the one in the row.
    return document->space == Space::ideas ? sparkRowTitle(*document) : document->title();
}

void DocumentListModel::onDocumentChanged(const QUuid& id)
{
    // Noted even while the list is inactive; only schedule looks at m_active.
    m_dirty.insert(id);
    // Typing changes a title or a count at most; any other change may move the row.
    if (!m_appState || !m_appState->contentOnlyChange(id))
        m_orderDirty = true;
    // m_orderDirty may be left from an earlier change, in which case typing too is applied without
    // delay.
    schedule(m_orderDirty ? 0 : gatherMs);
}

void DocumentListModel::onStructureChanged()
{
    m_orderDirty = true;
    schedule(0);
}

void DocumentListModel::onOpenChanged()
{
    // The old id is kept because two rows change: one stops being open and the other starts. A
    // null id, or a document without a row, gives -1 and is passed over.
    const QUuid before = m_openId;
    m_openId = m_appState && m_appState->openDocumentID() ? *m_appState->openDocumentID() : QUuid();
    for (const QUuid& id : {before, m_openId}) {
        if (const int row = rowOf(id); row >= 0)
            announceRoles(row, {IsOpenRole});
    }
    Q_EMIT openRowChanged();
}

void DocumentListModel::schedule(int delayMs)
{
    if (!m_active)
        return;
    // A change that moves rows is shown at once. Typing is shown once the keys
    // pause: a word count of a long document is not paid for every key.
    if (delayMs == 0 || !m_gather.isActive() || m_gather.interval() > 0)
        m_gather.start(delayMs);
}

DocumentListModel::Row DocumentListModel::documentRow(
    const TovraDocument& document, DocumentListSection section)
{
    auto derived = m_derived.find(document.id);
    // The title and word count are taken from the cache unless the document is marked dirty.
    // Callers must therefore leave its id in m_dirty until this has run.
    if (derived == m_derived.end() || m_dirty.contains(document.id)) {
        const bool spark = document.space == Space::ideas;
        // Inserting an existing id replaces its entry, and the returned iterator is the one read
        // below.
        derived = m_derived.insert(
            document.id, {spark ? sparkRowTitle(document) : document.title(), document.wordCount()});
    }
    Row row;
    row.key = document.id;
    row.section = section;
    row.title = derived->title;
    row.words = derived->words;
    row.dated = document.updatedAt.value_or(document.createdAt);
    row.pinned = document.isPinned.value_or(false);
    row.archived = document.isArchived.value_or(false);
    row.spark = document.space == Space::ideas;
    return row;
}

// Builds the complete list of rows as it should be and lets applyRows turn the old rows into it.
// Without a state the new list is empty, so the old rows go away.
void DocumentListModel::refresh()
{
    m_gather.stop();
    if (!m_active)
        return;
    QList<Row> next;
    if (m_appState) {
        m_now = m_appState->now();
        const QList<TovraDocument>& documents = m_appState->documents();
        const QList<DocumentListPlace> places = documentListOrder(documents);
        next.reserve(places.size() + 4);
        qsizetype headerAt = -1;
        // Relies on documentListOrder keeping each section together, so a change of section means
        // a new header. Two documents and three archived ones in a folded section give four rows:
        // a header with count 2, its two documents, and a header with count 3.
        for (const DocumentListPlace& place : places) {
            if (headerAt < 0 || next[headerAt].section != place.section) {
                Row header;
                header.key = headerKey(place.section);
                header.header = true;
                header.section = place.section;
                header.title = sectionTitle(place.section);
                // An index rather than a reference, as appending rows may move the list's storage.
                headerAt = next.size();
                next.append(header);
            }
            // Counted before the folded section is skipped, so that its header still shows the
            // full number.
            ++next[headerAt].count;
            if (place.section == DocumentListSection::Archived && !m_archivedExpanded)
                continue;
            next.append(documentRow(documents[place.index], place.section));
        }
    }
    m_dirty.clear();
    m_orderDirty = false;
    const QUuid open = m_appState && m_appState->openDocumentID() ? *m_appState->openDocumentID() : QUuid();
    // Must be read before applyRows: openRow searches the current rows, and the comparison below
    // needs the open document's old place.
    const int openBefore = openRow();
    applyRows(next);
    // The open document can differ here after the state was replaced. onOpenChanged emits
    // openRowChanged itself, so the other branch covers only an open document whose row moved.
    if (open != m_openId) {
        onOpenChanged();
    } else if (openRow() != openBefore) {
        Q_EMIT openRowChanged();
    }
}

void DocumentListModel::refreshDirtyRows()
{
    // Taking the set out first lets the loop put ids into m_dirty and remove them without changing
    // the set it walks.
    const QSet<QUuid> dirty = std::exchange(m_dirty, {});
    if (!m_appState)
        return;
    m_now = m_appState->now();
    for (const QUuid& id : dirty) {
        const int row = rowOf(id);
        const TovraDocument* document = m_appState->documentById(id);
        if (row < 0 || !document)
            continue;
        m_dirty.insert(id); // documentRow reads it again
        // The old section is kept, because flush comes here only when no change could have moved a
        // row.
        const Row next = documentRow(*document, m_rows[row].section);
        m_dirty.remove(id);
        const Row before = std::exchange(m_rows[row], next);
        // Pinned, archived and section are not compared: changes to them set m_orderDirty and go
        // through refresh.
        announceDifferences(row, before, next, std::pair(&Row::title, int(TitleRole)),
            std::pair(&Row::words, int(WordCountRole)));
        if (before.words != next.words || before.dated != next.dated)
            announceRoles(row, {DetailRole, DateTextRole});
    }
}

// Rows are matched by key, so a document that moves stays the same row to followRows, and one
// whose fields changed is announced role by role.
void DocumentListModel::applyRows(const QList<Row>& next)
{
    const int countBefore = count();
    followRows(
        m_rows, next, [](const Row& row) { return row.key; },
        [](const Row& a, const Row& b) { return a == b; },
        [this](int row, const Row& before, const Row& after) {
            announceDifferences(row, before, after, std::pair(&Row::title, int(TitleRole)),
                std::pair(&Row::words, int(WordCountRole)), std::pair(&Row::pinned, int(IsPinnedRole)),
                std::pair(&Row::archived, int(IsArchivedRole)), std::pair(&Row::section, int(SectionRole)));
            // The detail text is made from the word count and the date, or from a header's count,
            // so it has no field of its own to compare.
            if (before.words != after.words || before.dated != after.dated || before.count != after.count)
                announceRoles(row, {DetailRole, DateTextRole});
        });
    if (count() != countBefore)
        Q_EMIT countChanged();
}

void DocumentListModel::announceDates()
{
    // An empty list has no last row, and index(count() - 1) would be invalid.
    if (!m_appState || m_rows.isEmpty())
        return;
    m_now = m_appState->now();
    Q_EMIT dataChanged(index(0), index(count() - 1), {DateTextRole});
    Q_EMIT dataChanged(index(0), index(count() - 1), {DetailRole});
}

int DocumentListModel::rowOf(const QUuid& id) const
{
    // A null id stands for no open document or an unreadable id text, and must not match a row.
    if (id.isNull())
        return -1;
    for (int row = 0; row < count(); ++row) {
        if (m_rows[row].key == id && !m_rows[row].header)
            return row;
    }
    return -1;
}

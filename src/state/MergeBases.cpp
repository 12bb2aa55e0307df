// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MergeBases.h"

#include "StoreMerge.h"

#include <QHash>

#include <algorithm>

namespace {

// Documents are matched by id; a repeated id (only a hand-edited file has one) is
// matched to its first holder, the same way in every version, so it weighs alike.
QHash<QUuid, qsizetype> indexById(const QList<TovraDocument>& documents)
{
    QHash<QUuid, qsizetype> index;
    index.reserve(documents.size());
    for (qsizetype i = documents.size() - 1; i >= 0; --i)
        index[documents[i].id] = i;
    return index;
}

// A document's own fields, as the merge compares them.
bool sameFields(const TovraDocument& a, const TovraDocument& b)
{
    return a.space == b.space && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt
        && a.isPinned == b.isPinned && a.isArchived == b.isArchived;
}

enum class Pictures {
    // Pictures that are not copies of one are alike when their sizes are: reading
    // them would read tens of megabytes back from the spill file at each look. A
    // version can only gain by it where its picture changed since the version theirs
    // descends from, and then only as much as that version has: as alike, never more
    // (its other changes still count against it), and ties go to the older.
    bySize,
    byCopy, // equal only when they are copies of one
};

// A block's own fields (its checklist items are records of their own), as the merge
// compares them but for pictures.
bool sameFields(const Block& a, const Block& b, Pictures pictures = Pictures::bySize)
{
    if (a.type != b.type || a.isFullWidth != b.isFullWidth || a.bannerTitle != b.bannerTitle
        || a.content != b.content || a.imageData.has_value() != b.imageData.has_value())
        return false;
    if (!a.imageData || a.imageData->identity() == b.imageData->identity())
        return true;
    return pictures == Pictures::bySize && a.imageData->base64Size() == b.imageData->base64Size();
}

// Two versions' copies of a document that share their blocks (a version records the
// state's list, and a list's unchanged documents keep their block list's data).
bool shares(const TovraDocument& a, const TovraDocument& b)
{
    return a.id == b.id && a.blocks.size() == b.blocks.size() && a.blocks.constData() == b.blocks.constData()
        && sameFields(a, b);
}

bool sameItems(const std::optional<QList<TodoItem>>& a, const std::optional<QList<TodoItem>>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->size() != b->size())
        return false;
    for (qsizetype i = 0; i < a->size(); ++i) {
        if ((*a)[i].id != (*b)[i].id || !StoreMerge::sameTodo((*a)[i], (*b)[i]))
            return false;
    }
    return true;
}

bool sameBlock(const Block& a, const Block& b)
{
    return a.id == b.id && sameFields(a, b, Pictures::byCopy) && sameItems(a.todos, b.todos);
}

// The same record, seen without reading its text or picture.
bool sharesData(const Block& a, const Block& b)
{
    if (a.id != b.id || a.type != b.type || a.isFullWidth != b.isFullWidth)
        return false;
    const bool pictures = a.imageData.has_value() == b.imageData.has_value()
        && (!a.imageData || a.imageData->identity() == b.imageData->identity());
    const bool items = a.todos.has_value() == b.todos.has_value()
        && (!a.todos || a.todos->constData() == b.todos->constData());
    return pictures && items && a.content.isSharedWith(b.content)
        && a.bannerTitle.has_value() == b.bannerTitle.has_value()
        && (!a.bannerTitle || a.bannerTitle->constData() == b.bannerTitle->constData());
}

// A version read from a file shares nothing: its records equal to the latest
// version's are replaced by those, so that it costs only what differs, and its
// documents that equal the latest's are skipped as shared when bases are chosen.
// A block with a picture stays its own unless it already shares it: its text lies in
// the spill file, and is not read back to be compared.
void share(QList<TovraDocument>& documents, const QList<TovraDocument>& latest)
{
    const QHash<QUuid, qsizetype> index = indexById(latest);
    for (qsizetype d = 0; d < documents.size(); ++d) {
        const TovraDocument& document = std::as_const(documents)[d];
        const qsizetype at = index.value(document.id, -1);
        if (at < 0 || shares(document, latest[at]))
            continue;
        const TovraDocument& mine = latest[at];
        const QList<Block>& blocks = mine.blocks;
        bool allSame = sameFields(document, mine) && document.blocks.size() == blocks.size();
        QList<qsizetype> same;
        for (qsizetype i = 0; i < document.blocks.size(); ++i) {
            const Block& block = document.blocks[i];
            if (i < blocks.size() && sameBlock(block, blocks[i])) {
                if (!sharesData(block, blocks[i]))
                    same.append(i);
            } else {
                allSame = false;
            }
        }
        if (allSame) {
            documents[d] = mine;
        } else if (!same.isEmpty()) {
            QList<Block>& own = documents[d].blocks;
            for (const qsizetype i : std::as_const(same))
                own[i] = blocks[i];
        }
    }
}

qsizetype records(const QList<Block>& blocks)
{
    qsizetype count = blocks.size();
    for (const Block& block : blocks)
        count += block.todos ? block.todos->size() : 0;
    return count;
}

// Records are looked for at the same place first: versions of a list rarely move them.
template <typename T> const T* findById(const QList<T>& items, qsizetype near, const QUuid& id)
{
    if (near < items.size() && items[near].id == id)
        return &items[near];
    const auto found
        = std::find_if(items.cbegin(), items.cend(), [&](const T& item) { return item.id == id; });
    return found == items.cend() ? nullptr : &*found;
}

qsizetype blockLikeness(const Block& theirs, const Block& version)
{
    qsizetype count = sameFields(theirs, version) ? 1 : 0;
    if (!theirs.todos || !version.todos)
        return count;
    const QList<TodoItem>& items = *theirs.todos;
    if (items.constData() == version.todos->constData() && items.size() == version.todos->size())
        return count + items.size();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (const TodoItem* item = findById(*version.todos, i, items[i].id);
            item && StoreMerge::sameTodo(items[i], *item))
            ++count;
    }
    return count;
}

// Finds a document's blocks by id: at the same place first (versions of a list
// rarely move them), else through an index made at the first miss.
class BlockFinder {
public:
    explicit BlockFinder(const QList<Block>& blocks)
        : m_blocks(blocks)
    {
    }
    [[nodiscard]] const Block* find(qsizetype near, const QUuid& id)
    {
        if (near < m_blocks.size() && m_blocks[near].id == id)
            return &m_blocks[near];
        if (m_index.isEmpty()) {
            m_index.reserve(m_blocks.size());
            for (qsizetype k = m_blocks.size() - 1; k >= 0; --k)
                m_index[m_blocks[k].id] = k;
        }
        const qsizetype at = m_index.value(id, -1);
        return at < 0 ? nullptr : &m_blocks[at];
    }

private:
    const QList<Block>& m_blocks;
    QHash<QUuid, qsizetype> m_index;
};

qsizetype documentLikeness(const TovraDocument& theirs, const TovraDocument* version)
{
    if (!version)
        return 0;
    const qsizetype own = sameFields(theirs, *version) ? 1 : 0;
    const QList<Block>& blocks = theirs.blocks;
    if (blocks.constData() == version->blocks.constData() && blocks.size() == version->blocks.size())
        return own + records(blocks);
    qsizetype count = own;
    BlockFinder finder(version->blocks);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (const Block* block = finder.find(i, blocks[i].id))
            count += blockLikeness(blocks[i], *block);
    }
    return count;
}

// How much more like theirs a version's document is than the latest's: only its
// blocks that do not share their data with the latest's are compared (a picture
// read from a file is compared byte for byte, once per version otherwise).
qsizetype likenessGained(const TovraDocument& theirs, const TovraDocument* version,
    const TovraDocument* latest, qsizetype latestWeight)
{
    if (!version || !latest)
        return documentLikeness(theirs, version) - latestWeight;
    qsizetype gained = (sameFields(theirs, *version) ? 1 : 0) - (sameFields(theirs, *latest) ? 1 : 0);
    BlockFinder inVersion(version->blocks);
    BlockFinder inLatest(latest->blocks);
    const QList<Block>& blocks = theirs.blocks;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const Block* mine = inVersion.find(i, blocks[i].id);
        const Block* last = inLatest.find(i, blocks[i].id);
        if (mine && last && sharesData(*mine, *last))
            continue;
        gained += (mine ? blockLikeness(blocks[i], *mine) : 0) - (last ? blockLikeness(blocks[i], *last) : 0);
    }
    return gained;
}

// Whether every character of `part` appears in `whole`, in order: `whole` may be
// `part` with text added anywhere.
bool holdsInOrder(const QString& whole, const QString& part)
{
    if (part.size() > whole.size())
        return false;
    qsizetype at = 0;
    for (const QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Whether their block is this version's with text added: the same block in every
// field but its text, which holds this version's text in order.
bool extends(const Block& theirs, const Block& version)
{
    if (sameBlock(theirs, version))
        return true;
    if (theirs.type != version.type || theirs.isFullWidth != version.isFullWidth
        || theirs.bannerTitle != version.bannerTitle
        || theirs.imageData.has_value() != version.imageData.has_value()
        || !sameItems(theirs.todos, version.todos))
        return false;
    // Pictures alike by size, as everywhere here.
    if (theirs.imageData && theirs.imageData->base64Size() != version.imageData->base64Size())
        return false;
    return holdsInOrder(theirs.content.toString(), version.content.toString());
}

// Whether theirs holds all of a version: every document and block of it is in
// theirs, as it is or with text added (theirs may have more). Such a version is one
// theirs was made from, or from a later one.
bool holds(const QList<TovraDocument>& theirs, const QHash<QUuid, qsizetype>& theirIndex,
    const QList<TovraDocument>& version)
{
    const auto holdsDocument = [&](const TovraDocument& document, const TovraDocument& their) {
        if (their.space != document.space || their.isPinned != document.isPinned
            || their.isArchived != document.isArchived)
            return false;
        if (shares(their, document))
            return true;
        BlockFinder finder(their.blocks);
        for (qsizetype i = 0; i < document.blocks.size(); ++i) {
            const Block* block = finder.find(i, document.blocks[i].id);
            if (!block || !extends(*block, document.blocks[i]))
                return false;
        }
        return true;
    };
    // The documents edited on either side since (their times differ) first: where a
    // version is not held, it is there, and the rest need not be read.
    for (const bool edited : {true, false}) {
        for (const TovraDocument& document : version) {
            const qsizetype at = theirIndex.value(document.id, -1);
            if (at < 0)
                return false;
            const TovraDocument& their = theirs[at];
            if ((their.updatedAt != document.updatedAt) == edited && !holdsDocument(document, their))
                return false;
        }
    }
    return true;
}

} // namespace

MergeBases::MergeBases(QList<TovraDocument> loaded)
    : m_loaded {m_next++, std::move(loaded), 0}
{
}

void MergeBases::read(QList<TovraDocument> documents)
{
    share(documents, ordered().back()->documents);
    m_read.push_back({m_next++, std::move(documents), 0});
    if (m_read.size() > recentRead)
        m_read.pop_front();
}

void MergeBases::wrote(QList<TovraDocument> documents, qint64 nowMs)
{
    const Version version {m_next++, std::move(documents), nowMs};
    if (m_spaced.empty() || nowMs - m_spaced.back().atMs >= m_spacingMs) {
        m_spaced.push_back(version);
        if (m_spaced.size() > spacedWritten) {
            // Every other one goes, the oldest stays: the session stays covered.
            std::deque<Version> kept;
            for (std::size_t i = 0; i < m_spaced.size(); i += 2)
                kept.push_back(std::move(m_spaced[i]));
            m_spaced.swap(kept);
            m_spacingMs *= 2;
        }
    }
    m_written.push_back(version);
    if (m_written.size() > recentWritten)
        m_written.pop_front();
}

std::vector<const MergeBases::Version*> MergeBases::ordered() const
{
    std::vector<const Version*> all {&m_loaded};
    for (const std::deque<Version>* tier : {&m_written, &m_spaced, &m_read}) {
        for (const Version& version : *tier)
            all.push_back(&version);
    }
    std::sort(all.begin(), all.end(), [](const Version* a, const Version* b) { return a->order < b->order; });
    // A version both recent and spaced is held once (the two share their data).
    all.erase(std::unique(all.begin(), all.end(),
                  [](const Version* a, const Version* b) { return a->order == b->order; }),
        all.end());
    return all;
}

QList<QList<TovraDocument>> MergeBases::versions() const
{
    QList<QList<TovraDocument>> all;
    for (const Version* version : ordered())
        all.append(version->documents);
    return all;
}

bool MergeBases::heldBy(const QList<TovraDocument>& theirs, const QList<TovraDocument>& version)
{
    return holds(theirs, indexById(theirs), version);
}

qsizetype MergeBases::likeness(const QList<TovraDocument>& version, const QList<TovraDocument>& theirs)
{
    const QHash<QUuid, qsizetype> index = indexById(version);
    qsizetype count = 0;
    for (const TovraDocument& document : theirs) {
        const qsizetype at = index.value(document.id, -1);
        count += documentLikeness(document, at < 0 ? nullptr : &version[at]);
    }
    return count;
}

// The base is the version most like theirs, and of equally like ones the oldest.
// Theirs descends from some version this app once had: what neither side changed
// since is equal in it and in theirs, and so in a version from before our later
// edits, which theirs lacks; the most like one is the latest that theirs holds all
// of. A tie comes when both sides changed the same records since a common version:
// the newer version then holds ours of them, theirs unchanged since it would read as
// theirs deleting or reverting our edit, while against the older one both sides
// changed them and the merge keeps both (a conflict): no text is lost.
//
// The latest version is compared with theirs in full, once; every older one only in
// the documents it does not share with the latest (found by their shared block
// lists), so a history of versions that differ by a few edits costs little more
// than one comparison.
QList<TovraDocument> MergeBases::baseFor(const QList<TovraDocument>& theirs) const
{
    const std::vector<const Version*> all = ordered();
    const QList<TovraDocument>& latest = all.back()->documents;
    const QHash<QUuid, qsizetype> theirIndex = indexById(theirs);
    const QHash<QUuid, qsizetype> latestIndex = indexById(latest);

    // What each document of theirs weighs against the latest.
    QList<qsizetype> latestWeights(theirs.size(), 0);
    qsizetype latestTotal = 0;
    for (qsizetype j = 0; j < theirs.size(); ++j) {
        const qsizetype at = latestIndex.value(theirs[j].id, -1);
        latestWeights[j] = documentLikeness(theirs[j], at < 0 ? nullptr : &latest[at]);
        latestTotal += latestWeights[j];
    }

    const Version* best = all.back();
    qsizetype bestWeight = latestTotal;
    std::vector<qsizetype> weights; // of each version, in the order of `all`
    weights.reserve(all.size());
    for (const Version* version : all) {
        if (version == all.back())
            break;
        const QList<TovraDocument>& documents = version->documents;
        qsizetype weight = latestTotal;
        // Their document with this id, weighed against this version's instead.
        const auto reweigh = [&](const QUuid& id, const TovraDocument* mine) {
            const qsizetype j = theirIndex.value(id, -1);
            if (j < 0)
                return;
            const qsizetype at = latestIndex.value(id, -1);
            weight += likenessGained(theirs[j], mine, at < 0 ? nullptr : &latest[at], latestWeights[j]);
        };
        bool aligned = documents.size() == latest.size();
        for (qsizetype i = 0; aligned && i < documents.size(); ++i)
            aligned = documents[i].id == latest[i].id;
        if (aligned) {
            for (qsizetype i = 0; i < documents.size(); ++i) {
                if (!shares(documents[i], latest[i]) && latestIndex.value(documents[i].id) == i)
                    reweigh(documents[i].id, &documents[i]);
            }
        } else {
            // Documents were added, deleted or moved in between: matched by id.
            const QHash<QUuid, qsizetype> index = indexById(documents);
            for (auto it = index.cbegin(); it != index.cend(); ++it) {
                const qsizetype at = latestIndex.value(it.key(), -1);
                if (at < 0 || !shares(documents[it.value()], latest[at]))
                    reweigh(it.key(), &documents[it.value()]);
            }
            for (auto it = latestIndex.cbegin(); it != latestIndex.cend(); ++it) {
                if (!index.contains(it.key()))
                    reweigh(it.key(), nullptr);
            }
        }
        weights.push_back(weight);
        if (weight > bestWeight || (weight == bestWeight && version->order < best->order)) {
            best = version;
            bestWeight = weight;
        }
    }
    weights.push_back(latestTotal);
    // Of equally like versions, the newest that theirs holds all of, with text added
    // at most: theirs was made from it (the user went on writing in a block on the
    // other machine after it synced), and the older ones would make that a conflict.
    // When none is held so, both sides changed those records: the oldest, as above.
    for (std::size_t k = all.size(); k-- > 0;) {
        if (weights[k] != bestWeight)
            continue;
        if (all[k] == best)
            break;
        if (holds(theirs, theirIndex, all[k]->documents))
            return all[k]->documents;
    }
    return best->documents;
}

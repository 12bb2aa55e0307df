// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoreMerge.h"

#include "PictureSpill.h"

#include <QHash>

#include <algorithm>
#include <utility>

// The rules, the same for documents in the list, blocks in a document and items in a
// checklist:
// - a record on one side only is kept when it is new, or when it changed on that side
//   while the other deleted it (no text is lost); one the other side deleted and that
//   is as it was goes;
// - a record on both sides takes, field by field, the side that changed the field;
//   where both changed a field to different values ours is kept, and for the fields
//   that hold what the user wrote or placed (a block's text, picture and banner title,
//   an item's text) theirs follows ours as a new record with a new id (a block's
//   copy without checklist items: both sides' items are merged into ours in place);
//   a block's kind and width, and a document's fields, never make a copy;
// - the order is ours, with theirs' records that ours lacks placed after the record
//   that precedes them on their side; blocks and items follow theirs' order instead
//   when only theirs moved records around (then ours' new ones are placed the same
//   way after their predecessors on our side).
// A document's updatedAt is the later of the two sides'.
//
// A sound store gives every record an id of its own, but the reader does not insist:
// a hand-edited file may repeat one (the null id is an id like any other). A repeated
// id is matched by occurrence: the second record with an id stands for an id made
// from that id and the number 2, the same on every machine, so the second on one
// side meets the second on the other. Every list the merge puts together gives its
// records those ids, so that the result repeats no id it built and merging it again
// pairs the same records.

namespace StoreMerge {

namespace {

// The id a record is matched by: its own, or for a repeat, one made from it.
using Key = QUuid;

// The keys of one list, in order, and where each is.
class Keyed {
public:
    template <typename T> explicit Keyed(const QList<T>& items)
    {
        m_keys.reserve(items.size());
        m_index.reserve(items.size());
        QList<qsizetype> repeated;
        for (qsizetype i = 0; i < items.size(); ++i) {
            m_keys.append(items[i].id);
            if (!m_index.contains(items[i].id))
                m_index.insert(items[i].id, i);
            else
                repeated.append(i);
        }
        // After every id of the list is known, so that a made-up id never takes one
        // that a record of the list has (not even in a file that holds both).
        QHash<QUuid, int> occurrences;
        for (const qsizetype i : std::as_const(repeated)) {
            const QUuid& id = items[i].id;
            const QByteArray occurrence = QByteArray::number(++occurrences[id] + 1);
            Key key = QUuid::createUuidV5(id, occurrence);
            while (m_index.contains(key))
                key = QUuid::createUuidV5(key, occurrence);
            m_keys[i] = key;
            m_index.insert(key, i);
        }
    }

    [[nodiscard]] const QList<Key>& keys() const { return m_keys; }
    [[nodiscard]] qsizetype find(const Key& key) const { return m_index.value(key, -1); }

private:
    QList<Key> m_keys;
    QHash<Key, qsizetype> m_index;
};

// Whether the records both lists hold stand in another order in `side` than in base.
bool reordered(const Keyed& base, const Keyed& side)
{
    qsizetype last = -1;
    for (const Key& key : side.keys()) {
        const qsizetype at = base.find(key);
        if (at < 0)
            continue;
        if (at < last)
            return true;
        last = at;
    }
    return false;
}

// Copies of one picture share its text, which settles most comparisons at once; two
// pictures read from two files are compared by their text. What of it lay in the
// spill file is let go again after the comparison, as after any other reading.
bool samePicture(const ImageData& a, const ImageData& b)
{
    if (a.identity() == b.identity())
        return true;
    if (a.base64Size() != b.base64Size())
        return false;
    const QByteArray first = a.base64();
    const QByteArray second = b.base64();
    const bool same = first == second;
    PictureSpill::release(first);
    PictureSpill::release(second);
    return same;
}

bool samePicture(const std::optional<ImageData>& a, const std::optional<ImageData>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || samePicture(*a, *b);
}

} // namespace

// Records are compared by their fields; the ids of records matched by key are known to
// agree (a repeat's own id may differ from its key), those of lists are compared apart.
bool sameTodo(const TodoItem& a, const TodoItem& b)
{
    return a.done == b.done && a.text == b.text;
}

namespace {

bool sameTodos(const QList<TodoItem>& a, const QList<TodoItem>& b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || !sameTodo(a[i], b[i]))
            return false;
    }
    return true;
}

bool sameTodos(const std::optional<QList<TodoItem>>& a, const std::optional<QList<TodoItem>>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameTodos(*a, *b);
}

// The cheap fields first, the picture last.
bool sameBlock(const Block& a, const Block& b)
{
    return a.type == b.type && a.isFullWidth == b.isFullWidth && a.bannerTitle == b.bannerTitle
        && a.content == b.content && sameTodos(a.todos, b.todos) && samePicture(a.imageData, b.imageData);
}

bool sameBlocks(const QList<Block>& a, const QList<Block>& b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || !sameBlock(a[i], b[i]))
            return false;
    }
    return true;
}

bool sameDocument(const TovraDocument& a, const TovraDocument& b)
{
    return a.space == b.space && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt
        && a.isPinned == b.isPinned && a.isArchived == b.isArchived && sameBlocks(a.blocks, b.blocks);
}

bool sameDocuments(const QList<TovraDocument>& a, const QList<TovraDocument>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || !sameDocument(a[i], b[i]))
            return false;
    }
    return true;
}

// One field of a record both sides hold (base null: both added it): the side that
// changed it wins; when both changed it differently, ours, and `clash` is set.
template <typename V, typename Same>
const V& pick(const V* base, const V& ours, const V& theirs, Same same, bool* clash = nullptr)
{
    if (same(ours, theirs))
        return ours;
    if (base && same(ours, *base))
        return theirs;
    if (base && same(theirs, *base))
        return ours;
    if (clash)
        *clash = true;
    return ours;
}

const auto equal = [](const auto& a, const auto& b) { return a == b; };

// The field of a record that may be missing.
template <typename R, typename V> const V* fieldOf(const R* record, V R::*field)
{
    return record ? &(record->*field) : nullptr;
}

std::optional<Timestamp> later(const std::optional<Timestamp>& a, const std::optional<Timestamp>& b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::max(*a, *b);
}

enum class Order {
    ours, // always ours'
    followMoves, // theirs' when only theirs moved records around
};

// The merged list of records matched by key. `mergeBoth(base, ours, theirs, key, out)`
// appends what a record on both sides becomes (base null when neither had it before),
// with the key as its id.
template <typename T, typename Same, typename MergeBoth>
QList<T> mergeList(const QList<T>& base, const QList<T>& ours, const QList<T>& theirs, Order order, Same same,
    MergeBoth mergeBoth)
{
    const Keyed baseKeys(base);
    const Keyed ourKeys(ours);
    const Keyed theirKeys(theirs);
    // A record on one side only stays when it is new or changed there.
    const auto staysAlone = [&](const T& item, const Key& key) {
        const qsizetype at = baseKeys.find(key);
        return at < 0 || !same(item, base[at]);
    };

    const bool theirsLead
        = order == Order::followMoves && reordered(baseKeys, theirKeys) && !reordered(baseKeys, ourKeys);
    const QList<T>& lead = theirsLead ? theirs : ours;
    const Keyed& leadKeys = theirsLead ? theirKeys : ourKeys;
    const QList<T>& other = theirsLead ? ours : theirs;
    const Keyed& otherKeys = theirsLead ? ourKeys : theirKeys;

    // The other side's records that stay and that the lead lacks, each with the lead's
    // index of the nearest record before it on its own side that both hold (-1: none,
    // it goes first). Several after one record keep their order.
    QList<std::pair<qsizetype, qsizetype>> insertions; // (after, index in other)
    qsizetype anchor = -1;
    for (qsizetype j = 0; j < other.size(); ++j) {
        const Key& key = otherKeys.keys()[j];
        const qsizetype i = leadKeys.find(key);
        if (i >= 0)
            anchor = i;
        else if (staysAlone(other[j], key))
            insertions.append({anchor, j});
    }
    std::stable_sort(
        insertions.begin(), insertions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    QList<T> merged;
    merged.reserve(lead.size() + insertions.size());
    qsizetype nextInsertion = 0;
    // A record goes in under its key, which differs from its id only for a repeat.
    const auto add = [&merged](const T& item, const Key& key) {
        merged.append(item);
        if (item.id != key)
            merged.last().id = key;
    };
    const auto insertAfter = [&](qsizetype i) {
        for (; nextInsertion < insertions.size() && insertions[nextInsertion].first == i; ++nextInsertion) {
            const qsizetype j = insertions[nextInsertion].second;
            add(other[j], otherKeys.keys()[j]);
        }
    };
    insertAfter(-1);
    for (qsizetype i = 0; i < lead.size(); ++i) {
        const Key& key = leadKeys.keys()[i];
        const qsizetype j = otherKeys.find(key);
        if (j >= 0) {
            const qsizetype at = baseKeys.find(key);
            const T* inBase = at >= 0 ? &base[at] : nullptr;
            mergeBoth(inBase, theirsLead ? other[j] : lead[i], theirsLead ? lead[i] : other[j], key, merged);
        } else if (staysAlone(lead[i], key)) {
            add(lead[i], key);
        }
        insertAfter(i);
    }
    return merged;
}

// The merge of one document, collecting its conflicts.
class DocumentMerge {
public:
    DocumentMerge(const QUuid& documentId, QList<Conflict>& conflicts)
        : m_documentId(documentId)
        , m_conflicts(conflicts)
    {
    }

    [[nodiscard]] QList<Block> blocks(
        const QList<Block>& base, const QList<Block>& ours, const QList<Block>& theirs)
    {
        // Cheap when ours still shares base's blocks; theirs are compared block by block
        // once, below, and not first as a whole as well: their pictures are compared
        // by their bytes.
        if (sameBlocks(ours, base))
            return theirs;
        QList<Block> merged = mergeList(base, ours, theirs, Order::followMoves, sameBlock,
            [this](const Block* b, const Block& o, const Block& t, const Key& key, QList<Block>& out) {
                block(b, o, t, key, out);
            });
        // Where nothing changed after all, the list stays the one the app holds.
        return sameBlocks(merged, ours) ? ours : merged;
    }

private:
    void block(const Block* base, const Block& ours, const Block& theirs, const Key& key, QList<Block>& out)
    {
        if ((base && sameBlock(theirs, *base)) || sameBlock(ours, theirs)) {
            out.append(ours);
            out.last().id = key;
            return;
        }
        if (base && sameBlock(ours, *base)) {
            out.append(theirs);
            out.last().id = key;
            return;
        }
        bool clash = false;
        Block merged = ours;
        merged.id = key;
        merged.type = pick(fieldOf(base, &Block::type), ours.type, theirs.type, equal);
        merged.isFullWidth
            = pick(fieldOf(base, &Block::isFullWidth), ours.isFullWidth, theirs.isFullWidth, equal);
        merged.content = pick(fieldOf(base, &Block::content), ours.content, theirs.content, equal, &clash);
        merged.bannerTitle
            = pick(fieldOf(base, &Block::bannerTitle), ours.bannerTitle, theirs.bannerTitle, equal, &clash);
        const auto samePictures = [](const std::optional<ImageData>& a, const std::optional<ImageData>& b) {
            return samePicture(a, b);
        };
        merged.imageData
            = pick(fieldOf(base, &Block::imageData), ours.imageData, theirs.imageData, samePictures, &clash);
        merged.todos = todos(merged.id, fieldOf(base, &Block::todos), ours.todos, theirs.todos);
        out.append(merged);
        if (!clash)
            return;
        // Their version of what both wrote. Its checklist is already merged into ours,
        // so it does not come twice.
        Block copy = theirs;
        copy.id = QUuid::createUuid();
        if (copy.todos)
            copy.todos = QList<TodoItem>();
        out.append(copy);
        m_conflicts.append({m_documentId, merged.id, copy.id});
    }

    [[nodiscard]] std::optional<QList<TodoItem>> todos(const QUuid& blockId,
        const std::optional<QList<TodoItem>>* base, const std::optional<QList<TodoItem>>& ours,
        const std::optional<QList<TodoItem>>& theirs)
    {
        if ((base && sameTodos(theirs, *base)) || sameTodos(ours, theirs))
            return ours;
        if (base && sameTodos(ours, *base))
            return theirs;
        // A checklist dropped on one side counts as one whose items were all deleted.
        const QList<TodoItem> noItems;
        const QList<TodoItem>& baseItems = base && *base ? **base : noItems;
        QList<TodoItem> merged = mergeList(baseItems, ours.value_or(noItems), theirs.value_or(noItems),
            Order::followMoves, sameTodo,
            [&](const TodoItem* b, const TodoItem& o, const TodoItem& t, const Key& key,
                QList<TodoItem>& out) { todo(blockId, b, o, t, key, out); });
        if (ours && sameTodos(merged, *ours))
            return ours;
        return merged;
    }

    void todo(const QUuid& blockId, const TodoItem* base, const TodoItem& ours, const TodoItem& theirs,
        const Key& key, QList<TodoItem>& out)
    {
        bool clash = false;
        TodoItem merged = ours;
        merged.id = key;
        merged.text = pick(fieldOf(base, &TodoItem::text), ours.text, theirs.text, equal, &clash);
        merged.done = pick(fieldOf(base, &TodoItem::done), ours.done, theirs.done, equal);
        out.append(merged);
        if (!clash)
            return;
        TodoItem copy = theirs;
        copy.id = QUuid::createUuid();
        out.append(copy);
        m_conflicts.append({m_documentId, blockId, blockId, merged.id, copy.id});
    }

    QUuid m_documentId;
    QList<Conflict>& m_conflicts;
};

void mergeDocument(const TovraDocument* base, const TovraDocument& ours, const TovraDocument& theirs,
    const Key& key, QList<TovraDocument>& out, QList<Conflict>& conflicts)
{
    const auto add = [&](const TovraDocument& document) {
        out.append(document);
        out.last().id = key;
    };
    // Theirs as it was is by far the usual case: every document of a store that another
    // machine changed in one place.
    if (base && sameDocument(theirs, *base)) {
        add(ours);
        return;
    }
    if (base && sameDocument(ours, *base)) {
        TovraDocument merged = theirs;
        merged.updatedAt = later(ours.updatedAt, theirs.updatedAt);
        // Theirs may differ only by a date earlier than ours: then it is ours after all.
        add(sameDocument(merged, ours) ? ours : merged);
        return;
    }
    if (sameDocument(ours, theirs)) {
        add(ours);
        return;
    }
    TovraDocument merged = ours;
    merged.space = pick(fieldOf(base, &TovraDocument::space), ours.space, theirs.space, equal);
    merged.createdAt
        = pick(fieldOf(base, &TovraDocument::createdAt), ours.createdAt, theirs.createdAt, equal);
    merged.isPinned = pick(fieldOf(base, &TovraDocument::isPinned), ours.isPinned, theirs.isPinned, equal);
    merged.isArchived
        = pick(fieldOf(base, &TovraDocument::isArchived), ours.isArchived, theirs.isArchived, equal);
    merged.updatedAt = later(ours.updatedAt, theirs.updatedAt);
    DocumentMerge blocks(key, conflicts);
    merged.blocks = blocks.blocks(base ? base->blocks : QList<Block>(), ours.blocks, theirs.blocks);
    add(merged);
}

} // namespace

Result merge(
    const QList<TovraDocument>& base, const QList<TovraDocument>& ours, const QList<TovraDocument>& theirs)
{
    Result result;
    QList<TovraDocument> merged = mergeList(base, ours, theirs, Order::ours, sameDocument,
        [&result](const TovraDocument* b, const TovraDocument& o, const TovraDocument& t, const Key& key,
            QList<TovraDocument>& out) { mergeDocument(b, o, t, key, out, result.conflicts); });
    result.tookTheirs = !sameDocuments(merged, ours);
    // When nothing came in, the list is ours itself, shared.
    result.documents = result.tookTheirs ? std::move(merged) : ours;
    return result;
}

} // namespace StoreMerge

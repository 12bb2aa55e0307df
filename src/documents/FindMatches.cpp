// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FindMatches.h"

const DocumentSearchFold& FindMatches::foldOf(const Place& place, const BlockText& text)
{
    Folded& entry = m_blocks[place.blockId];
    if (entry.isString || !entry.kept.isSharedWith(text) || entry.kept.size() != text.size()
        || (text.isEmpty() && !entry.kept.isEmpty())) {
        entry.isString = false;
        entry.kept = text;
        entry.keptString = QString();
        if (!text.isPieced()) {
            entry.pieces.clear();
            entry.fold = DocumentSearchFold(text.toString());
            return entry.fold;
        }
        // A key changes one piece of a long text: the others keep their folds, and
        // only the joined fold is put together again.
        QHash<const QChar*, qsizetype> before;
        for (qsizetype i = 0; i < entry.pieces.size(); ++i)
            before.insert(entry.pieces[i].text.constData(), i);
        QList<PieceFold> pieces;
        pieces.reserve(text.pieces().size());
        for (const BlockText::Piece& piece : text.pieces()) {
            const qsizetype was = before.value(piece.text.constData(), -1);
            if (was >= 0 && entry.pieces[was].text.size() == piece.text.size())
                pieces.append(entry.pieces[was]);
            else
                pieces.append({piece.text, DocumentSearchFold(piece.text)});
        }
        QList<DocumentSearchFold::Part> parts;
        parts.reserve(pieces.size());
        for (qsizetype i = 0; i < pieces.size(); ++i)
            parts.append({&pieces[i].fold, text.pieces()[i].separator});
        entry.fold = DocumentSearchFold::joined(parts);
        entry.pieces = std::move(pieces);
    }
    return entry.fold;
}

const DocumentSearchFold& FindMatches::foldOf(const Place& place, const QString& text)
{
    Folded& entry = (place.todoId.isNull() ? m_blocks[place.blockId] : m_items[place.todoId]);
    if (!entry.isString || entry.keptString.constData() != text.constData()
        || entry.keptString.size() != text.size()) {
        entry.isString = true;
        entry.kept = BlockText();
        entry.pieces.clear();
        entry.keptString = text;
        entry.fold = DocumentSearchFold(text);
    }
    return entry.fold;
}

namespace {

void collectIn(const FindMatches::Place& place, const DocumentSearchFold& fold, const QString& phrase,
    QList<FindMatches::Match>& matches)
{
    const QString& folded = fold.folded();
    for (qsizetype at = folded.indexOf(phrase); at >= 0; at = folded.indexOf(phrase, at + phrase.size())) {
        const DocumentSearchFold::Range range = fold.originalRange(at, phrase.size());
        matches.append({place, range.start, range.length});
    }
}

// The query as it is compared; empty when it is only white space.
QString phraseOf(const QString& query)
{
    QString phrase = DocumentSearchFold::fold(query);
    return phrase.trimmed().isEmpty() ? QString() : phrase;
}

// Calls found(at) for every occurrence of the phrase in text, in order.
template <typename Found> void forEachOccurrence(const QString& text, const QString& phrase, Found&& found)
{
    for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + phrase.size()))
        found(at);
}

// Whether two occurrences of the phrase can overlap ("aa" in "aaa"): then which ones
// a search finds depends on those before them, and an edit is searched in full.
bool overlapsItself(QStringView phrase)
{
    for (qsizetype k = 1; k < phrase.size(); ++k) {
        if (phrase.left(k) == phrase.right(k))
            return true;
    }
    return false;
}

// Characters [from, to) of a text, read only from the parts that hold them.
QString stretchOf(const BlockText& text, qsizetype from, qsizetype to)
{
    QString out;
    out.reserve(to - from);
    qsizetype at = 0;
    text.forEachPart([&](QStringView part) {
        const qsizetype start = std::max(from, at);
        const qsizetype end = std::min(to, at + part.size());
        if (start < end)
            out.append(part.mid(start - at, end - start));
        at += part.size();
    });
    return out;
}

} // namespace

void FindMatches::collect(const Block& block, const QString& phrase, QList<Match>& matches)
{
    if (isTextKind(block.type)) {
        m_searched.insert(block.id, block.content);
        const DocumentSearchFold& fold = foldOf(Place {block.id, {}}, block.content);
        if (!phrase.isEmpty())
            collectIn({block.id, {}}, fold, phrase, matches);
    } else if (block.type == BlockType::Image && block.fullWidth() && block.bannerTitle) {
        const DocumentSearchFold& fold = foldOf(Place {block.id, {}}, *block.bannerTitle);
        if (!phrase.isEmpty())
            collectIn({block.id, {}}, fold, phrase, matches);
    } else if (block.type == BlockType::Sticky && block.todos) {
        for (const TodoItem& item : *block.todos) {
            const DocumentSearchFold& fold = foldOf(Place {block.id, item.id}, item.text);
            if (!phrase.isEmpty())
                collectIn({block.id, item.id}, fold, phrase, matches);
        }
    }
}

QList<FindMatches::Match> FindMatches::find(const TovraDocument& document, const QString& query)
{
    // An empty query folds the texts too: the bar opening does it, not the first key.
    const QString phrase = phraseOf(query);
    QList<Match> matches;
    QSet<QUuid> blocks;
    QSet<QUuid> items;
    for (const Block& block : document.blocks) {
        collect(block, phrase, matches);
        blocks.insert(block.id);
        if (block.todos) {
            for (const TodoItem& item : *block.todos)
                items.insert(item.id);
        }
    }
    // Texts that are gone give up their folds.
    m_blocks.removeIf([&](const auto& entry) { return !blocks.contains(entry.key()); });
    m_items.removeIf([&](const auto& entry) { return !items.contains(entry.key()); });
    m_searched.removeIf([&](const auto& entry) { return !blocks.contains(entry.key()); });
    return matches;
}

QList<FindMatches::Match> FindMatches::findInBlock(const Block& block, const QString& query)
{
    QList<Match> matches;
    const QString phrase = phraseOf(query);
    if (!phrase.isEmpty())
        collect(block, phrase, matches);
    return matches;
}

QList<FindMatches::Match> FindMatches::findAfterEdit(
    const Block& block, const QString& query, const QList<Match>& before)
{
    const QString phrase = phraseOf(query);
    const auto searched = m_searched.constFind(block.id);
    if (!isTextKind(block.type) || phrase.isEmpty() || searched == m_searched.cend()
        || overlapsItself(phrase))
        return findInBlock(block, query);
    const BlockText old = *searched;
    const BlockText& now = block.content;
    const qsizetype prefix = BlockText::commonPrefix(old, now);
    const qsizetype suffix = BlockText::commonSuffix(old, now, std::min(old.size(), now.size()) - prefix);
    const qsizetype oldEnd = old.size() - suffix;
    const qsizetype newEnd = now.size() - suffix;
    const qsizetype moved = now.size() - old.size();

    // Matches that end before the change or start after it stay; those that touch it
    // are found again in the stretch around it, wide enough for any match there.
    const qsizetype margin = 4 * phrase.size() + 16;
    const qsizetype from = std::max<qsizetype>(0, prefix - margin);
    const qsizetype to = std::min(now.size(), newEnd + margin);
    const DocumentSearchFold fold(stretchOf(now, from, to));
    const Place place {block.id, {}};

    QList<Match> matches;
    matches.reserve(before.size() + 4);
    for (const Match& match : before) {
        if (match.start + match.length < prefix)
            matches.append(match);
    }
    forEachOccurrence(fold.folded(), phrase, [&](qsizetype at) {
        const DocumentSearchFold::Range range = fold.originalRange(at, phrase.size());
        const qsizetype start = from + range.start;
        if (start + range.length >= prefix && start <= newEnd)
            matches.append({place, start, range.length});
    });
    for (const Match& match : before) {
        if (match.start > oldEnd)
            matches.append({place, match.start + moved, match.length});
    }
    m_searched.insert(block.id, now);
    return matches;
}

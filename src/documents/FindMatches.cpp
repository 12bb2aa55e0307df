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

} // namespace

void FindMatches::collect(const Block& block, const QString& phrase, QList<Match>& matches)
{
    if (isTextKind(block.type)) {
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

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentSearch.h"

#include "DocumentSearchFold.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace DocumentSearch {

namespace {

// One searchable text of a document, in document order.
struct Text {
    QUuid blockId;
    // Set only for an item of a sticky; null for the text of a block itself.
    QUuid todoId;
    QString text;
};

// The order of the result matters: search compares positions in this list to find the earliest
// match. Empty texts are left out, and an image gives its banner title only when shown at full
// width.
QList<Text> textsOf(const TovraDocument& document)
{
    QList<Text> texts;
    for (const Block& block : document.blocks) {
        if (isTextKind(block.type)) {
            if (!block.content.isEmpty())
                texts.append({block.id, {}, block.content.toString()});
        } else if (block.type == BlockType::Image && block.fullWidth() && block.bannerTitle
            && !block.bannerTitle->isEmpty()) {
            texts.append({block.id, {}, *block.bannerTitle});
        } else if (block.type == BlockType::Sticky && block.todos) {
            for (const TodoItem& item : *block.todos) {
                if (!item.text.isEmpty())
                    texts.append({block.id, item.id, item.text});
            }
        }
    }
    return texts;
}

struct Found {
    // The text the title is made of: a match there shows no line of its own.
    bool inTitle = false;
    // Index in the list that textsOf returned.
    qsizetype text = -1;
    qsizetype start = 0; // in the original text
    qsizetype length = 0;
};

// The line around [start, start + length) of text, cut to lineLength around it.
void setLine(Result& result, const QString& text, qsizetype start, qsizetype length)
{
    // At start 0 there is nothing to look back over, and lastIndexOf would take -1 as the last
    // character of the text. When no line break is found, -1 + 1 gives the start of the text.
    qsizetype from = start > 0 ? text.lastIndexOf(QLatin1Char('\n'), start - 1) + 1 : 0;
    qsizetype to = text.indexOf(QLatin1Char('\n'), start + length);
    if (to < 0)
        to = text.size();
    QString prefix;
    QString suffix;
    // If lineLength were 90, a match of 5 at 200 in a line from 0 to 500 would keep 30 characters
    // before it: from becomes 170 and to becomes 260. With the ellipsis in front, lineMatchStart
    // is 1 + 200 - 170 = 31.
    if (to - from > lineLength) {
        // Some words before the match, then as much after it as fits.
        const qsizetype before = std::min<qsizetype>(start - from, lineLength / 3);
        if (start - before > from) {
            from = start - before;
            prefix = QStringLiteral("…");
        }
        if (to - from > lineLength) {
            to = std::max(from + lineLength, start + std::min<qsizetype>(length, lineLength));
            suffix = QStringLiteral("…");
        }
    }
    result.line = prefix + QStringView(text).mid(from, to - from).toString() + suffix;
    result.lineMatchStart = prefix.size() + start - from;
    // A match longer than the part shown is marked only up to the cut.
    result.lineMatchLength = std::min(length, to - start);
}

// What a result calls its document: its title, or for a spark (whose title is
// always "Untitled") the first line of its text.
QString nameOf(const TovraDocument& document)
{
    // Looks at text blocks only and skips blank ones. A spark without text falls through to the
    // document's own title.
    if (document.space == Space::ideas) {
        for (const Block& block : document.blocks) {
            if (!isTextKind(block.type) || block.content.isEmpty())
                continue;
            const QString text = block.content.toString().trimmed();
            const QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
            if (!line.isEmpty())
                return line.size() > lineLength ? line.left(lineLength) + QStringLiteral("…") : line;
        }
    }
    return document.title();
}

bool stale(const std::atomic<int>* generation, int mine)
{
    // Without a counter a search is never stale. Relaxed order is enough, since the number is only
    // compared and guards no other data here.
    return generation && generation->load(std::memory_order_relaxed) != mine;
}

} // namespace

QStringList queryWords(const QString& query)
{
    QStringList words;
    const QString folded = DocumentSearchFold::fold(query);
    qsizetype start = -1;
    // Runs one step past the end, which counts as a space, so that a word at the very end is
    // closed too.
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        const bool space = i == folded.size() || folded[i].isSpace();
        if (!space && start < 0)
            start = i;
        if (space && start >= 0) {
            QString word = folded.mid(start, i - start);
            // Words are compared after folding, so those that fold alike are searched once: "ab cd
            // ab" gives "ab" and "cd".
            if (!words.contains(word))
                words.append(std::move(word));
            start = -1;
        }
    }
    return words;
}

// A document matches when each word of the query is found in its title or in one of its texts; the
// words need not be together. Matches are ranked after all documents have been read.
QList<Result> search(
    const QList<TovraDocument>& documents, const QString& query, const std::atomic<int>* generation, int mine)
{
    struct Ranked {
        Result result;
        bool titleMatch = false;
        Timestamp when = 0;
        qsizetype order = 0;
    };
    const QStringList words = queryWords(query);
    QList<Ranked> ranked;
    for (qsizetype d = 0; d < documents.size(); ++d) {
        // Asked once for each document, so an outdated search ends early. Its empty result looks
        // the same as no match, so the caller must check the generation itself.
        if (stale(generation, mine))
            return {};
        const TovraDocument& document = documents[d];
        Ranked entry;
        entry.result.documentId = document.id;
        entry.result.isSpark = document.space == Space::ideas;
        entry.result.title = nameOf(document);
        entry.when = document.updatedAt.value_or(document.createdAt);
        entry.order = d;
        // A query without words lists the documents, newest first up to the limit, with no match
        // marked.
        if (words.isEmpty()) {
            ranked.append(entry);
            continue;
        }
        const DocumentSearchFold titleFold(entry.result.title);
        const QString& foldedTitle = titleFold.folded();
        const QList<Text> texts = textsOf(document);
        QList<DocumentSearchFold> folds;
        folds.reserve(texts.size());
        // Folded once here and reused for each word; folds and texts share their indexes.
        for (const Text& text : texts)
            folds.append(DocumentSearchFold(text.text));

        bool all = true;
        bool allInTitle = true;
        std::optional<Found> first;
        std::optional<DocumentSearchFold::Range> inTitleFirst;
        for (const QString& word : words) {
            const qsizetype titleAt = foldedTitle.indexOf(word);
            const bool inTitle = titleAt >= 0;
            allInTitle = allInTitle && inTitle;
            if (inTitle) {
                // Folding can change lengths, so a place in the folded text must be mapped back
                // before it is used on the original.
                const DocumentSearchFold::Range range = titleFold.originalRange(titleAt, word.size());
                // Words are tried in the order of the query, so a later word may stand earlier in
                // the title; the earliest is marked.
                if (!inTitleFirst || range.start < inTitleFirst->start)
                    inTitleFirst = range;
            }
            bool inText = false;
            for (qsizetype t = 0; t < folds.size(); ++t) {
                const qsizetype at = folds[t].folded().indexOf(word);
                if (at < 0)
                    continue;
                inText = true;
                const DocumentSearchFold::Range range = folds[t].originalRange(at, word.size());
                const Found found {
                    texts[t].text.trimmed() == entry.result.title, t, range.start, range.length};
                const auto before = [](const Found& a, const Found& b) {
                    // False sorts before true, so a match in the body beats one in the title's own
                    // text, then the earlier text and position win. With title "plan", texts
                    // "plan" and "plan the week" and the query "plan week", the second text at 0
                    // is chosen.
                    return std::tuple(a.inTitle, a.text, a.start) < std::tuple(b.inTitle, b.text, b.start);
                };
                if (!first || before(found, *first))
                    first = found;
                // A match in the title's own text does not end the search, as a later text may
                // give a line worth showing. The first match outside it does, since later texts
                // could only sort after it.
                if (!found.inTitle)
                    break;
            }
            if (!inTitle && !inText) {
                all = false;
                break;
            }
        }
        if (!all)
            continue;
        entry.titleMatch = allInTitle;
        if (inTitleFirst) {
            entry.result.titleMatchStart = inTitleFirst->start;
            entry.result.titleMatchLength = inTitleFirst->length;
        }
        // Stays unset when the words were found in the title alone; the result then names no
        // block.
        if (first) {
            const Text& text = texts[first->text];
            entry.result.blockId = text.blockId;
            entry.result.todoId = text.todoId;
            entry.result.position = first->start;
            if (!first->inTitle)
                setLine(entry.result, text.text, first->start, first->length);
        }
        ranked.append(entry);
    }
    // Documents with every word in the title lead, then the most recently updated. Equal ones keep
    // the order of the given list.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.titleMatch != b.titleMatch)
            return a.titleMatch;
        return a.when > b.when;
    });
    QList<Result> results;
    // Cut only after sorting, so the limit drops the lowest ranked results.
    for (qsizetype i = 0; i < ranked.size() && i < resultLimit; ++i)
        results.append(ranked[i].result);
    return results;
}

} // namespace DocumentSearch

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordTally.h"

#include <algorithm>

// Keeps cached word counts in step with an AppState's documents by following its signals. A change
// takes the narrowest path whose conditions hold: one typed block, a run replaced in place, or a
// full recount that matches blocks by id. These paths store their result through setCount(), which
// moves the document's count and the total together. A long typed block instead puts its document
// in m_pending until the single-shot timer fires.
WordTally::WordTally(AppState* appState, QObject* parent)
    : QObject(parent)
    , m_appState(appState)
{
    m_pendingTimer.setSingleShot(true);
    m_pendingTimer.setInterval(longBlockRecountMs);
    connect(&m_pendingTimer, &QTimer::timeout, this, &WordTally::recountPending);
    if (!m_appState)
        return;
    connect(m_appState, &AppState::documentChanged, this, &WordTally::onDocumentChanged);
    connect(m_appState, &AppState::documentInserted, this, &WordTally::onDocumentChanged);
    connect(m_appState, &AppState::documentRemoved, this, &WordTally::onDocumentRemoved);
    for (const TovraDocument& document : m_appState->documents())
        recount(document);
}

WordTally* WordTally::of(AppState* appState)
{
    if (!appState)
        return nullptr;
    if (auto* existing = appState->findChild<WordTally*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new WordTally(appState, appState);
}

int WordTally::countOf(const QUuid& documentId) const
{
    const auto found = m_documents.constFind(documentId);
    return found == m_documents.cend() ? 0 : found->words;
}

void WordTally::onDocumentChanged(const QUuid& id)
{
    const TovraDocument* document = m_appState ? m_appState->documentById(id) : nullptr;
    if (!document) {
        onDocumentRemoved(id);
        return;
    }
    // Plain typing names its block: only that one is counted again, and a long one
    // only once the typing pauses for a moment.
    const std::optional<int> typed = m_appState->contentOnlyChange(id);
    const auto counts = m_documents.find(id);
    // The id test guards against cached entries that no longer line up with the document: if
    // another block sits at that index, the wider recounts below take over.
    if (typed && counts != m_documents.end() && *typed < counts->blocks.size()
        && counts->blocks[*typed].id == document->blocks[*typed].id) {
        const Block& block = document->blocks[*typed];
        if (block.content.size() <= longBlockLength) {
            recountBlock(*counts, *typed, block);
        } else if (!m_pending.contains(id)) {
            // A document already waiting does not restart the timer, so steady typing in it does
            // not keep putting its recount off. Another document joining the list does restart it.
            m_pending.append(id);
            m_pendingTimer.start();
        }
        return;
    }
    // A run of blocks replaced in place: only that run is looked at.
    const BlockRun* run = m_appState->changedRun(id);
    // The sizes must add up before the run is used: with 10 cached blocks, 2 replaced by 3 must
    // give 11 now. Otherwise recount() matches the whole document afresh.
    if (run && counts != m_documents.end()
        && counts->blocks.size() - run->blocks.size() + run->count == document->blocks.size()) {
        recountRun(*counts, *run, document->blocks);
        return;
    }
    recount(*document);
}

// Starts from the old count, adds the new run's words and subtracts the old run's: 100 words with
// a run of 5 + 7 becoming 5 + 7 + 4 gives 100 + 16 - 12 = 104. The old run must lie within the
// cached blocks.
void WordTally::recountRun(DocumentWords& counts, const BlockRun& run, const QList<Block>& now)
{
    QList<BlockWords>& known = counts.blocks;
    const qsizetype oldEnd = run.first + run.blocks.size();
    int words = counts.words;
    QList<BlockWords> counted;
    counted.reserve(run.count);
    for (qsizetype i = run.first; i < run.first + run.count; ++i) {
        const Block& block = now[i];
        // Searching the old run by id lets a block that moved within it keep its count. The cached
        // list must therefore stay untouched until this loop and the subtraction are done.
        const auto before = std::find_if(known.cbegin() + run.first, known.cbegin() + oldEnd,
            [&block](const BlockWords& entry) { return entry.id == block.id; });
        const bool same = before != known.cbegin() + oldEnd
            && (before->content.isSharedWith(block.content) || before->content == block.content);
        const int blockWords = same ? before->words : TovraDocument::countWords(block.content.toString());
        counted.append({block.id, block.content, blockWords});
        words += blockWords;
    }
    for (qsizetype k = run.first; k < oldEnd; ++k)
        words -= known[k].words;
    // Resizes by the difference alone: a run of 2 becoming 3 gains one empty entry at its old end,
    // and the loop below then overwrites all three.
    const qsizetype kept = std::min<qsizetype>(run.blocks.size(), run.count);
    if (run.count > run.blocks.size())
        known.insert(oldEnd, run.count - run.blocks.size(), BlockWords {});
    else
        known.remove(run.first + kept, run.blocks.size() - kept);
    for (qsizetype k = 0; k < counted.size(); ++k)
        known[run.first + k] = std::move(counted[k]);
    setCount(counts, words);
}

void WordTally::onDocumentRemoved(const QUuid& id)
{
    const auto found = m_documents.find(id);
    if (found == m_documents.end())
        return;
    // Subtracted before the erase, which invalidates the iterator.
    m_total -= found->words;
    m_documents.erase(found);
    m_pending.removeAll(id);
    Q_EMIT changed();
}

void WordTally::recount(const TovraDocument& document)
{
    // A document not seen before gets an empty entry here, so prefix and suffix stay 0 and its
    // blocks are counted as one new run.
    DocumentWords& counts = m_documents[document.id];
    QList<BlockWords>& known = counts.blocks;
    const QList<Block>& now = document.blocks;
    // A change touches a run of blocks: those before it and after it are where they
    // were, counted from either end, and are counted again only where their text
    // changed; the blocks of the run are looked up by id among those of the old run.
    qsizetype prefix = 0;
    while (prefix < known.size() && prefix < now.size() && known[prefix].id == now[prefix].id)
        ++prefix;
    qsizetype suffix = 0;
    // The bounds stop short of the prefix so that no block is matched from both ends: cached A A
    // against a new A gives prefix 1 and suffix 0.
    while (suffix < known.size() - prefix && suffix < now.size() - prefix
        && known[known.size() - 1 - suffix].id == now[now.size() - 1 - suffix].id)
        ++suffix;
    int words = counts.words;
    const auto countOf = [](const BlockWords* before, const Block& block) {
        // The sharing test does not read the text; the comparison after it catches equal text held
        // in separate storage.
        const bool same
            = before && (before->content.isSharedWith(block.content) || before->content == block.content);
        return same ? before->words : TovraDocument::countWords(block.content.toString());
    };
    const auto update = [&](BlockWords& entry, const Block& block) {
        if (entry.content.isSharedWith(block.content))
            return;
        const int blockWords = countOf(&entry, block);
        words += blockWords - entry.words;
        // Taking the new copy even when the count is unchanged lets the next recount stop at the
        // sharing test.
        entry.content = block.content;
        entry.words = blockWords;
    };
    for (qsizetype i = 0; i < prefix; ++i)
        update(known[i], now[i]);
    for (qsizetype i = 0; i < suffix; ++i)
        update(known[known.size() - 1 - i], now[now.size() - 1 - i]);

    // A B C D becoming A X Y D has prefix 1 and suffix 1, so both runs span indexes 1 and 2.
    const qsizetype knownEnd = known.size() - suffix;
    const qsizetype nowEnd = now.size() - suffix;
    QHash<QUuid, qsizetype> runIndex;
    runIndex.reserve(knownEnd - prefix);
    for (qsizetype k = prefix; k < knownEnd; ++k)
        runIndex.insert(known[k].id, k);
    QList<BlockWords> run;
    run.reserve(nowEnd - prefix);
    for (qsizetype i = prefix; i < nowEnd; ++i) {
        const Block& block = now[i];
        const auto found = runIndex.constFind(block.id);
        const int blockWords = countOf(found == runIndex.cend() ? nullptr : &known[*found], block);
        run.append({block.id, block.content, blockWords});
        words += blockWords;
    }
    for (qsizetype k = prefix; k < knownEnd; ++k)
        words -= known[k].words;
    known.remove(prefix, knownEnd - prefix);
    known.insert(prefix, run.size(), BlockWords {});
    for (qsizetype i = 0; i < run.size(); ++i)
        known[prefix + i] = std::move(run[i]);
    setCount(counts, words);
}

void WordTally::recountBlock(DocumentWords& counts, int index, const Block& block)
{
    BlockWords& cached = counts.blocks[index];
    if (cached.content.isSharedWith(block.content))
        return;
    const int words = TovraDocument::countWords(block.content.toString());
    const int difference = words - cached.words;
    cached.content = block.content;
    cached.words = words;
    setCount(counts, counts.words + difference);
}

void WordTally::recountPending()
{
    // Emptied first, so an id queued by a listener of changed() during the loop starts a new wait
    // and does not alter the list being walked.
    const QList<QUuid> pending = std::exchange(m_pending, {});
    for (const QUuid& id : pending) {
        // Documents gone by now are skipped. m_pending holds no block index, so the whole document
        // is compared.
        if (const TovraDocument* document = m_appState ? m_appState->documentById(id) : nullptr)
            recount(*document);
    }
}

// Keeps m_total equal to the sum of the documents' counts. Both numbers are stored before
// changed() goes out, so a listener reads values that agree.
void WordTally::setCount(DocumentWords& counts, int words)
{
    if (counts.words == words)
        return;
    m_total += words - counts.words;
    counts.words = words;
    Q_EMIT changed();
}

#include "WordTally.h"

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
    if (typed && counts != m_documents.end() && *typed < counts->blocks.size()
        && counts->blocks[*typed].id == document->blocks[*typed].id) {
        const Block& block = document->blocks[*typed];
        if (block.content.size() <= longBlockLength) {
            recountBlock(*counts, *typed, block);
        } else if (!m_pending.contains(id)) {
            m_pending.append(id);
            m_pendingTimer.start();
        }
        return;
    }
    recount(*document);
}

void WordTally::onDocumentRemoved(const QUuid& id)
{
    const auto found = m_documents.find(id);
    if (found == m_documents.end())
        return;
    m_total -= found->words;
    m_documents.erase(found);
    m_pending.removeAll(id);
    Q_EMIT changed();
}

void WordTally::recount(const TovraDocument& document)
{
    DocumentWords& counts = m_documents[document.id];
    const QList<BlockWords>& old = counts.blocks;
    // Blocks mostly stay where they were; the others are looked up by id.
    QHash<QUuid, qsizetype> oldIndex;
    const auto previous = [&](qsizetype i, const QUuid& id) -> const BlockWords* {
        if (i < old.size() && old[i].id == id)
            return &old[i];
        if (oldIndex.isEmpty()) {
            for (qsizetype k = 0; k < old.size(); ++k)
                oldIndex.insert(old[k].id, k);
        }
        const auto found = oldIndex.constFind(id);
        return found == oldIndex.cend() ? nullptr : &old[*found];
    };
    QList<BlockWords> blocks;
    blocks.reserve(document.blocks.size());
    int words = 0;
    for (qsizetype i = 0; i < document.blocks.size(); ++i) {
        const Block& block = document.blocks[i];
        const BlockWords* known = previous(i, block.id);
        const bool same
            = known && (known->content.isSharedWith(block.content) || known->content == block.content);
        const int blockWords = same ? known->words : TovraDocument::countWords(block.content.toString());
        blocks.append({block.id, block.content, blockWords});
        words += blockWords;
    }
    counts.blocks = std::move(blocks);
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
    const QList<QUuid> pending = std::exchange(m_pending, {});
    for (const QUuid& id : pending) {
        if (const TovraDocument* document = m_appState ? m_appState->documentById(id) : nullptr)
            recount(*document);
    }
}

void WordTally::setCount(DocumentWords& counts, int words)
{
    if (counts.words == words)
        return;
    m_total += words - counts.words;
    counts.words = words;
    Q_EMIT changed();
}

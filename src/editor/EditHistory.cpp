#include "EditHistory.h"

#include "AppState.h"

EditHistory* EditHistory::of(AppState* state)
{
    if (!state)
        return nullptr;
    if (auto* existing = state->findChild<EditHistory*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new EditHistory(state);
}

EditHistory::EditHistory(AppState* state)
    : QObject(state)
    , m_state(state)
{
    m_elapsed.start();
    m_clock = [this] { return m_elapsed.elapsed(); };
    if (!state)
        return;
    connect(state, &AppState::documentAboutToChange, this, &EditHistory::onAboutToChange);
    connect(state, &AppState::blockContentAboutToChange, this, &EditHistory::onBlockContentAboutToChange);
    connect(state, &AppState::documentChanged, this, &EditHistory::onDocumentChanged);
    connect(state, &AppState::documentRemoved, this, &EditHistory::onDocumentRemoved);
    connect(state, &AppState::openDocumentIDChanged, this, &EditHistory::onOpenDocumentChanged);
}

EditHistory::~EditHistory() = default;

void EditHistory::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void EditHistory::setLimits(const DocumentHistory::Limits& limits)
{
    m_limits = limits;
    m_histories.clear();
    announceIfChanged();
}

const DocumentHistory* EditHistory::historyOf(const QUuid& documentId) const
{
    const auto it = m_histories.find(documentId);
    return it == m_histories.end() ? nullptr : it->second.get();
}

DocumentHistory& EditHistory::historyFor(const QUuid& id)
{
    std::unique_ptr<DocumentHistory>& history = m_histories[id];
    if (!history)
        history = std::make_unique<DocumentHistory>(m_limits);
    return *history;
}

bool EditHistory::canUndo() const
{
    const TovraDocument* open = m_state ? m_state->openDocument() : nullptr;
    const DocumentHistory* history = open ? historyOf(open->id) : nullptr;
    return history && history->canUndo();
}

bool EditHistory::canRedo() const
{
    const TovraDocument* open = m_state ? m_state->openDocument() : nullptr;
    const DocumentHistory* history = open ? historyOf(open->id) : nullptr;
    return history && history->canRedo();
}

bool EditHistory::undo()
{
    return apply(true);
}

bool EditHistory::redo()
{
    return apply(false);
}

bool EditHistory::apply(bool isUndo)
{
    m_hint.reset();
    const TovraDocument* open = m_state ? m_state->openDocument() : nullptr;
    if (!open)
        return false;
    const QUuid id = open->id;
    const auto it = m_histories.find(id);
    if (it == m_histories.end())
        return false;
    std::optional<DocumentHistory::Restore> restore
        = isUndo ? it->second->undo(*open) : it->second->redo(*open);
    if (!restore) {
        announceIfChanged();
        return false;
    }
    Q_EMIT aboutToRestore(id);
    m_restoring = true;
    if (restore->textBlockIndex >= 0)
        m_state->editBlockContent(id, restore->textBlockIndex, restore->text);
    else
        m_state->updateDocument(std::move(restore->document));
    m_restoring = false;
    announceIfChanged();
    Q_EMIT restored(id, restore->blockId, restore->position, restore->caretKnown);
    return true;
}

void EditHistory::setHint(const QUuid& documentId, Hint hint)
{
    m_hint = std::pair(documentId, std::move(hint));
}

void EditHistory::clearHint()
{
    m_hint.reset();
}

void EditHistory::caretEntered(const QUuid& documentId, const QUuid& blockId)
{
    const auto it = m_histories.find(documentId);
    if (it != m_histories.end())
        it->second->caretEntered(blockId);
}

void EditHistory::onAboutToChange(const QUuid& id)
{
    if (m_restoring || !m_state)
        return;
    const TovraDocument* document = m_state->documentById(id);
    if (!document)
        return;
    Pending pending {id, *document, {}};
    if (m_hint && m_hint->first == id)
        pending.hint = std::exchange(m_hint, std::nullopt)->second;
    m_pending.append(std::move(pending));
}

void EditHistory::onBlockContentAboutToChange(const QUuid& id, int blockIndex)
{
    if (m_restoring || !m_state)
        return;
    const TovraDocument* document = m_state->documentById(id);
    if (!document || blockIndex < 0 || blockIndex >= document->blocks.size())
        return;
    const Block& block = document->blocks[blockIndex];
    historyFor(id).recordTyping(block.id, block.content, m_clock());
    // Typing can only make undo possible and redo impossible; once it is so, a key
    // need not ask again.
    if (!m_couldUndo || m_couldRedo)
        announceIfChanged();
}

void EditHistory::onDocumentChanged(const QUuid& id)
{
    qsizetype i = m_pending.size() - 1;
    while (i >= 0 && m_pending[i].documentId != id)
        --i;
    if (i < 0)
        return;
    Pending pending = m_pending.takeAt(i);
    const TovraDocument* after = m_state ? m_state->documentById(id) : nullptr;
    if (!after)
        return;
    Hint& hint = pending.hint;
    if (hint.typedBlock) {
        const int index = pending.before.indexOfBlock(*hint.typedBlock);
        if (index >= 0) {
            Block& block = pending.before.blocks[index];
            block.type = BlockType::TextSmall;
            block.content = hint.typedText;
            if (!hint.caretBefore)
                hint.caretBefore = Caret {block.id, int(hint.typedText.size())};
        }
    }
    historyFor(id).recordChange(
        pending.before, *after, hint.caretBefore, hint.caretAfter, hint.merge, m_clock());
    announceIfChanged();
}

void EditHistory::onDocumentRemoved(const QUuid& id)
{
    m_histories.erase(id);
    announceIfChanged();
}

void EditHistory::onOpenDocumentChanged()
{
    announceIfChanged();
}

void EditHistory::announceIfChanged()
{
    const bool couldUndo = canUndo();
    const bool couldRedo = canRedo();
    if (couldUndo == m_couldUndo && couldRedo == m_couldRedo)
        return;
    m_couldUndo = couldUndo;
    m_couldRedo = couldRedo;
    Q_EMIT changed();
}

/*
 * Reorders blocks while one is dragged over another: entering the target moves the dragged block
 * at once, and the release only clears the drag state and hands the already reordered document on.
 */
#include "BlockDropDelegate.h"

#include "AppState.h"

BlockDropDelegate::BlockDropDelegate(AppState& appState, const QUuid& targetBlockId)
    : m_appState(appState)
    , m_targetBlockId(targetBlockId)
{
}

std::optional<int> BlockDropDelegate::destination(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return std::nullopt;
    // The index counts the dragged block as still in place: 1 dragged onto 3 gives 4, just past
    // the target, while 3 onto 1 gives 1.
    return from < to ? to + 1 : to;
}

bool BlockDropDelegate::dropEntered(const std::optional<QUuid>& draggingBlockId) const
{
    if (!draggingBlockId || *draggingBlockId == m_targetBlockId)
        return false;
    const TovraDocument* document = m_appState.openDocument();
    if (!document)
        return false;
    const int from = document->indexOfBlock(*draggingBlockId);
    const int to = document->indexOfBlock(m_targetBlockId);
    const std::optional<int> target = destination(from, to);
    if (!target)
        return false;
    m_appState.moveBlockLive(document->id, from, *target);
    return true;
}

bool BlockDropDelegate::performDrop(std::optional<QUuid>& draggingBlockId) const
{
    draggingBlockId.reset();
    if (const TovraDocument* document = m_appState.openDocument())
        m_appState.updateDocument(*document);
    return true;
}

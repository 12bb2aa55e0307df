// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockDrag.h"

#include "AppState.h"
#include "EditorController.h"
#include "HistoryHint.h"
#include "IdText.h"

BlockDrag::BlockDrag(EditorController& editor)
    : QObject(&editor)
    , m_editor(editor)
{
}

std::optional<int> BlockDrag::destination(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return std::nullopt;
    return from < to ? to + 1 : to;
}

void BlockDrag::setDraggingBlockID(const QString& id)
{
    if (m_draggingBlockID == id)
        return;
    m_draggingBlockID = id;
    Q_EMIT draggingBlockIDChanged();
}

void BlockDrag::start(const QString& blockId)
{
    m_movedBlocks = false;
    m_lastTarget.clear();
    ++m_serial;
    setDraggingBlockID(blockId);
}

void BlockDrag::enter(const QString& targetBlockId)
{
    AppState* state = m_editor.appState();
    if (!state || m_draggingBlockID.isEmpty())
        return;
    // A move shifts the target under a still pointer, which then seems to enter
    // it again; only entering some other block first allows another move around it.
    if (targetBlockId == m_lastTarget)
        return;
    m_lastTarget = targetBlockId;
    m_editor.setChangeAnimation(EditorController::ChangeAnimation::Dragged);
    const HistoryHint scope(
        m_editor.history(), state->openDocumentID().value_or(QUuid()), HistoryHint::merging(merge()));
    if (moveAround(idFromText(targetBlockId)))
        m_movedBlocks = true;
}

bool BlockDrag::moveAround(const QUuid& target)
{
    const QUuid dragged = idFromText(m_draggingBlockID);
    AppState& state = *m_editor.appState();
    const TovraDocument* document = state.openDocument();
    if (dragged == target || !document)
        return false;
    const int from = document->indexOfBlock(dragged);
    const std::optional<int> to = destination(from, document->indexOfBlock(target));
    if (!to)
        return false;
    state.moveBlockLive(document->id, from, *to);
    return true;
}

bool BlockDrag::drop()
{
    AppState* state = m_editor.appState();
    if (state) {
        m_editor.setChangeAnimation(EditorController::ChangeAnimation::Dragged);
        const HistoryHint scope(
            m_editor.history(), state->openDocumentID().value_or(QUuid()), HistoryHint::merging(merge()));
        if (const TovraDocument* document = state->openDocument())
            state->updateDocument(*document);
    }
    m_movedBlocks = false;
    setDraggingBlockID({});
    return true;
}

void BlockDrag::end()
{
    // A drag released anywhere but on a draggable block still leaves the order the
    // live moves made on screen; it is saved rather than lost at the next quit.
    AppState* state = m_editor.appState();
    if (m_movedBlocks && state) {
        if (const TovraDocument* open = state->openDocument()) {
            const HistoryHint scope(m_editor.history(), open->id, HistoryHint::merging(merge()));
            m_editor.write(*open, EditorController::ChangeAnimation::Dragged);
        }
    }
    m_movedBlocks = false;
    setDraggingBlockID({});
}

DocumentHistory::Merge BlockDrag::merge() const
{
    return {QStringLiteral("drag:") + QString::number(m_serial), true};
}

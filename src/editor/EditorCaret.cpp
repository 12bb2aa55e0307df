// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorCaret.h"

#include "EditorController.h"
#include "IdText.h"

#include <QHash>

using CaretPlaces::CaretAt;
using CaretPlaces::Place;

namespace {
// Where the caret last was in each document this session. The editor is built
// afresh for every document it shows, so this outlives it: opening a document
// again from the list puts the caret back where it was.
QHash<QUuid, CaretAt>& rememberedCarets()
{
    // Built on the first call and kept until the program ends, keyed by document id. An entry can
    // name a block or item deleted since, so whoever reads one has to check its place before using
    // it, as enter() does.
    static QHash<QUuid, CaretAt> carets;
    return carets;
}

Place placeOf(const QString& blockId, const QString& todoId)
{
    return Place {idFromText(blockId), todoId.isEmpty() ? QUuid() : idFromText(todoId)};
}
}

EditorCaret::EditorCaret(EditorController& editor)
    : QObject(&editor)
    , m_editor(editor)
{
}

bool EditorCaret::holdsTabs(BlockType type)
{
    // A heading is one line of title: Tab moves on from it instead.
    return type == BlockType::TextSmall || type == BlockType::Quote || type == BlockType::Code;
}

void EditorCaret::focusChanged(const QString& blockId, const QString& todoId, bool hasFocus, int position)
{
    const Place at = placeOf(blockId, todoId);
    if (hasFocus) {
        m_holder = at;
        if (todoId.isEmpty())
            m_editor.setFocusedBlockID(blockId);
        return;
    }
    remember(CaretAt {at, position});
    // Fields may report in either order. If the next field has already reported gaining the
    // keyboard, m_holder names that field, and this late loss must not clear it. The focused block
    // below is guarded in the same way.
    if (m_holder == at)
        m_holder.reset();
    if (todoId.isEmpty() && m_editor.focusedBlockID() == blockId)
        m_editor.setFocusedBlockID({});
}

QVariantMap EditorCaret::lastCaret() const
{
    if (!m_last)
        return {};
    return {{QStringLiteral("blockId"), idText(m_last->place.blockId)},
        {QStringLiteral("todoId"), idTextOrEmpty(m_last->place.todoId)},
        {QStringLiteral("position"), m_last->position}};
}

bool EditorCaret::tab(const QString& blockId, const QString& todoId, bool forward)
{
    const TovraDocument& document = m_editor.document();
    const Place from = placeOf(blockId, todoId);
    const int index = document.indexOfBlock(from.blockId);
    if (index < 0)
        return false;
    if (todoId.isEmpty() && holdsTabs(document.blocks[index].type)) {
        if (forward)
            return false;
        // Shift+Tab leaves a text that takes Tab as a character, as in any
        // multi-line text view.
        leave(false);
        return true;
    }
    // Going forward enters the next place at its start (0), going back enters the previous one at
    // its end (-1). With places A and B, Tab in A gives B at 0 and Shift+Tab in B gives A at -1;
    // Tab in B leaves the document.
    if (const std::optional<Place> next = CaretPlaces::neighbour(document, from, forward ? 1 : -1))
        place(CaretAt {*next, forward ? 0 : -1});
    else
        leave(forward);
    return true;
}

void EditorCaret::leave(bool forward)
{
    Q_EMIT leaveRequested(forward);
}

void EditorCaret::remember(const CaretAt& caret)
{
    m_last = caret;
    if (const QUuid id = m_editor.documentId(); !id.isNull())
        rememberedCarets().insert(id, caret);
}

bool EditorCaret::enter()
{
    const TovraDocument& document = m_editor.document();
    // This editor's own caret wins; the session's table is read only while the editor has none.
    if (!m_last) {
        const auto remembered = rememberedCarets().constFind(m_editor.documentId());
        if (remembered != rememberedCarets().cend())
            m_last = *remembered;
    }
    if (m_last && CaretPlaces::exists(document, m_last->place)) {
        place(*m_last);
        return true;
    }
    if (const std::optional<Place> first = CaretPlaces::first(document)) {
        place(CaretAt {*first, 0});
        return true;
    }
    return false;
}

void EditorCaret::giveBack()
{
    if (!holder())
        enter();
}

std::optional<Place> EditorCaret::holder() const
{
    if (!m_holder || !CaretPlaces::exists(m_editor.document(), *m_holder))
        return std::nullopt;
    return m_holder;
}

std::optional<CaretAt> EditorCaret::blockRemoved(const TovraDocument& before, const QUuid& blockId)
{
    const bool held = m_holder && m_holder->blockId == blockId;
    if (!held && !(m_last && m_last->place.blockId == blockId))
        return std::nullopt;
    // The neighbours are found in the document as it was, since the block has no position in the
    // new one. m_holder may go on naming the removed block, which holder() filters out by checking
    // that the place exists.
    m_last = CaretPlaces::besideRemoved(before, blockId);
    return held ? m_last : std::nullopt;
}

void EditorCaret::place(const CaretAt& caret)
{
    // Remembered before the focus request, so lastCaret() answers with the new place even before a
    // field has reported.
    remember(caret);
    if (caret.place.todoId.isNull())
        m_editor.focusBlock(idText(caret.place.blockId), caret.position);
    else
        m_editor.focusTodo(idText(caret.place.blockId), idText(caret.place.todoId), caret.position);
}

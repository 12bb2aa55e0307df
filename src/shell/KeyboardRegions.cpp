// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyboardRegions.h"

#include "EditorCaret.h"
#include "EditorController.h"

#include <QKeyEvent>

// Watches the window's key presses and turns F6 and Tab, with or without Shift, into moves between
// four regions held in a fixed circular order. A key press goes through eventFilter() to
// moveFor(), which names the move, and handle(), which decides from the focused item whether to
// act or leave the key to the window. Moves go through moveOn(), which tries the regions in turn
// until enter() finds one that takes the focus. The editor's caret can start the same move by its
// leave signal.
KeyboardRegions::~KeyboardRegions()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

KeyboardRegions::Move KeyboardRegions::moveFor(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys from the keypad carry this extra flag, which would fail the exact comparisons below.
    // Other modifiers stay, so Ctrl+Tab gives None.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_F6 && held == Qt::NoModifier)
        return Move::NextRegion;
    if (key == Qt::Key_F6 && held == Qt::ShiftModifier)
        return Move::PreviousRegion;
    if (key == Qt::Key_Tab && held == Qt::NoModifier)
        return Move::TabForward;
    // X11 reports Shift+Tab as Backtab, with Shift held.
    if ((key == Qt::Key_Backtab || key == Qt::Key_Tab) && held == Qt::ShiftModifier)
        return Move::TabBackward;
    return Move::None;
}

std::optional<KeyboardRegions::Region> KeyboardRegions::next(
    Region from, bool forward, const Available& available)
{
    int at = int(from);
    // Three steps at most, so from itself is never the answer.
    for (int step = 1; step < regionCount; ++step) {
        // Adding regionCount - 1 steps back without going negative: from TopBar, (0 + 3) % 4 is 3,
        // TasksPanel; if that is not available, (3 + 3) % 4 is 2, BottomBar.
        at = (at + (forward ? 1 : regionCount - 1)) % regionCount;
        if (available[at])
            return Region(at);
    }
    return std::nullopt;
}

QList<QQuickItem*> KeyboardRegions::tabStops(QQuickItem* item)
{
    QList<QQuickItem*> stops;
    if (!item)
        return stops;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        // Skips the child's whole subtree too.
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (child->activeFocusOnTab())
            stops.append(child);
        stops.append(tabStops(child));
    }
    return stops;
}

void KeyboardRegions::setWindow(QQuickWindow* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

void KeyboardRegions::setRegion(Region region, QQuickItem* item)
{
    if (m_items[int(region)] == item)
        return;
    m_items[int(region)] = item;
    Q_EMIT regionsChanged();
}

EditorController* KeyboardRegions::editor() const
{
    return m_editor;
}

void KeyboardRegions::setEditor(EditorController* editor)
{
    if (m_editor == editor)
        return;
    // Without this, the former editor's caret could still move the keyboard out of the document.
    disconnect(m_leaveConnection);
    m_editor = editor;
    if (m_editor) {
        // Leaving backwards enters the region before at its last control, as Shift+Tab does.
        m_leaveConnection = connect(m_editor->caret(), &EditorCaret::leaveRequested, this,
            [this](bool forward) { moveOn(Region::Document, forward, !forward); });
    }
    Q_EMIT editorChanged();
}

std::optional<KeyboardRegions::Region> KeyboardRegions::regionOf(const QQuickItem* item) const
{
    if (!item)
        return std::nullopt;
    for (int i = 0; i < regionCount; ++i) {
        const QQuickItem* region = m_items[i];
        // isAncestorOf() is false for the item itself, hence the separate comparison.
        if (region && (region == item || region->isAncestorOf(item)))
            return Region(i);
    }
    return std::nullopt;
}

KeyboardRegions::Available KeyboardRegions::available() const
{
    Available result {};
    for (int i = 0; i < regionCount; ++i)
        result[i] = m_items[i] && m_items[i]->isVisible();
    return result;
}

bool KeyboardRegions::enter(Region region, bool fromEnd)
{
    QQuickItem* item = itemOf(region);
    if (!item || !item->isVisible())
        return false;
    // If the caret does not take the keyboard, or there is no editor, the document is entered by
    // its tab stops like the other regions.
    if (region == Region::Document && m_editor && m_editor->caret()->enter())
        return true;
    const QList<QQuickItem*> stops = tabStops(item);
    if (stops.isEmpty())
        return false;
    if (fromEnd)
        stops.last()->forceActiveFocus(Qt::BacktabFocusReason);
    else
        stops.first()->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

bool KeyboardRegions::moveOn(Region from, bool forward, bool fromEnd)
{
    Region at = from;
    // A region that is visible but has nowhere for the keyboard is passed over, and the search
    // goes on from it. From Document forwards, with an empty bottom bar and a hidden tasks panel,
    // BottomBar refuses and TopBar is tried next.
    for (int tries = 1; tries < regionCount; ++tries) {
        const std::optional<Region> to = next(at, forward, available());
        if (!to || *to == from)
            return false;
        if (enter(*to, fromEnd))
            return true;
        at = *to;
    }
    return false;
}

bool KeyboardRegions::handle(Move move)
{
    // m_window is set here: eventFilter(), the only caller, has just matched it against the
    // watched object.
    QQuickItem* focus = m_window->activeFocusItem();
    // The keyboard on nothing (after what held it went away) comes back to the document.
    if (!focus || focus == m_window->contentItem())
        return enter(Region::Document) || moveOn(Region::Document, true, false);
    const std::optional<Region> region = regionOf(focus);
    if (!region)
        return false; // a menu or an alert: its own keys
    switch (move) {
    case Move::NextRegion:
    case Move::PreviousRegion:
        // The result is not needed: F6 is used up even when no other region takes the keyboard.
        moveOn(*region, move == Move::NextRegion, false);
        return true;
    case Move::TabForward:
    case Move::TabBackward: {
        const bool forward = move == Move::TabForward;
        // A text field of the document decides for itself (a body takes a tab).
        if (*region == Region::Document && focus->flags().testFlag(QQuickItem::ItemAcceptsInputMethod))
            return false;
        // The focus is on something that is no tab stop. In the document the key brings the caret
        // back; elsewhere it goes on to the window.
        if (!focus->activeFocusOnTab())
            return *region == Region::Document && enter(Region::Document);
        const QQuickItem* nextInChain = focus->nextItemInFocusChain(forward);
        // The chain runs round the whole window, so only a next item inside this region means its
        // edge is not reached; Qt then moves the focus itself.
        if (nextInChain && nextInChain != focus && itemOf(*region)->isAncestorOf(nextInChain))
            return false;
        return moveOn(*region, forward, !forward);
    }
    case Move::None:
        break;
    }
    return false;
}

bool KeyboardRegions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Move move = moveFor(key->key(), key->modifiers());
    if (move == Move::None || !handle(move))
        return QObject::eventFilter(watched, event);
    event->accept();
    return true;
}

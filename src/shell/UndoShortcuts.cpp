// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UndoShortcuts.h"

#include <QKeyEvent>

UndoShortcuts::~UndoShortcuts()
{
    // The pointer is already null if the window was destroyed first.
    if (m_window)
        m_window->removeEventFilter(this);
}

// Modifiers must match exactly apart from the keypad flag, so Ctrl+Alt+Z or Ctrl+Shift+Y gives
// none and the key goes on to the window.
UndoShortcuts::Command UndoShortcuts::commandFor(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_Z && held == Qt::ControlModifier)
        return Command::undo;
    if (key == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier))
        return Command::redo;
    if (key == Qt::Key_Y && held == Qt::ControlModifier)
        return Command::redo;
    return Command::none;
}

void UndoShortcuts::setWindow(QWindow* window)
{
    if (m_window == window)
        return;
    // The old window must lose the filter, or this object would go on being called for its events.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

void UndoShortcuts::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

bool UndoShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_enabled || watched != m_window || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // An object without the property gives an invalid variant, which reads as false, so fields
    // leave their undo to the document unless they say otherwise.
    if (const QObject* focus = m_window->focusObject();
        focus && focus->property("undoesItsOwnTyping").toBool())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (commandFor(key->key(), key->modifiers())) {
    case Command::undo:
        // Returning true below keeps the key from the window and so from the focused item. A key
        // held down repeats the press, and each repeat asks for another step.
        event->accept();
        Q_EMIT undoRequested();
        return true;
    case Command::redo:
        event->accept();
        Q_EMIT redoRequested();
        return true;
    case Command::none:
        break;
    }
    return QObject::eventFilter(watched, event);
}

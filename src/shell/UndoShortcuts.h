// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QWindow>

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y for the whole main window. The keys are taken
// from the window before any item sees them, so a text field's own undo (which
// knows only its own text) never runs beside the document's. A field whose typing
// is not the document's (the quick-add and find fields) says so with the property
// `undoesItsOwnTyping`: while it has the keyboard the keys are its own.
class UndoShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // Off while an alert is up: the keys then leave the document alone.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    enum class Command { none, undo, redo };

    using QObject::QObject;
    ~UndoShortcuts() override;

    [[nodiscard]] static Command commandFor(int key, Qt::KeyboardModifiers modifiers);

    [[nodiscard]] QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void windowChanged();
    void enabledChanged();
    void undoRequested();
    void redoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    bool m_enabled = true;
};

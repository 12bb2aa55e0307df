// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

// Opens once a window has shown its first frame, for what can join the window then.
// The GUI thread waits for the whole of a window's first frame, and the user's first
// key waits with it: what stays out of that frame is time the key does not wait.
// Input that comes sooner cannot wait for the frame: a key, a shortcut check or an
// input method's text opens the gate at once, before it is handled, so whatever
// binds to `open` is in the window, holding the focus, when the input reaches it.
// Once open, it stays open.
class FirstFrameGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    explicit FirstFrameGate(QObject* parent = nullptr);
    ~FirstFrameGate() override;

    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    [[nodiscard]] bool isOpen() const { return m_open; }

    Q_INVOKABLE void openNow();

Q_SIGNALS:
    void windowChanged();
    void openChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameConnection;
    bool m_open = false;
};

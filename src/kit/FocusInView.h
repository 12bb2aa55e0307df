// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

// Keeps the item that has the keyboard focus in view inside a Flickable: when Tab
// or a click gives the focus to an item in its content, the view scrolls just far
// enough to show that item whole, with a margin around it. A view whose content
// fits is never moved.
//     Flickable { id: scroller ... }
//     FocusInView { flickable: scroller; margin: 14 }
class FocusInView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The Flickable (any item with contentItem, contentY, contentHeight).
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    // Room kept above and below the focused item.
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    using QObject::QObject;

    // The content position nearest to contentY that shows the span [top, bottom) of
    // the content in a view viewHeight high; a span taller than the view shows its top.
    [[nodiscard]] static qreal contentYShowing(
        qreal contentY, qreal viewHeight, qreal contentHeight, qreal top, qreal bottom);

    [[nodiscard]] QQuickItem* flickable() const { return m_flickable; }
    void setFlickable(QQuickItem* flickable);
    [[nodiscard]] qreal margin() const { return m_margin; }
    void setMargin(qreal margin);

    // Scrolls the item into view when it lies in the flickable's content.
    Q_INVOKABLE void reveal(QQuickItem* item);

Q_SIGNALS:
    void flickableChanged();
    void marginChanged();

private:
    void followWindow();

    QPointer<QQuickItem> m_flickable;
    qreal m_margin = 0;
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_focusConnection;
};

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

class SpellingMarks;

// Draws the marks of a SpellingMarks as wavy lines under the words of a TextEdit.
// Qt Quick's text renderer draws an underline only in the text's own colour, so
// the marks' formats carry no look of their own and this item draws them in the
// mark colour. Put it inside the TextEdit; it follows edits and relayouts once a
// frame, not once a key.
//
// Each wave is a piece of one picture of a long wave, drawn once: image nodes draw
// the same pixels on OpenGL and on Qt Quick's software backend, which draws no
// lines of a geometry node.
class SpellingUnderlines : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpellingMarks* marks READ marks WRITE setMarks NOTIFY marksChanged)
    Q_PROPERTY(QQuickItem* textEdit READ textEdit WRITE setTextEdit NOTIFY textEditChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // How many words are underlined now (tests).
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit SpellingUnderlines(QQuickItem* parent = nullptr);

    [[nodiscard]] SpellingMarks* marks() const { return m_marks; }
    void setMarks(SpellingMarks* marks);
    [[nodiscard]] QQuickItem* textEdit() const { return m_textEdit; }
    void setTextEdit(QQuickItem* textEdit);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] int count() const { return m_count; }
    // What the next frame would do, at once (tests and benchmarks).
    void updateNow() { updatePolish(); }

Q_SIGNALS:
    void marksChanged();
    void textEditChanged();
    void colorChanged();
    void countChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private Q_SLOTS:
    void schedule() { polish(); }

private:
    void reconnect();

    QPointer<SpellingMarks> m_marks;
    QPointer<QQuickItem> m_textEdit;
    QColor m_color = QColor::fromRgbF(0.70f, 0.25f, 0.14f);
    // The waves' boxes in the item's coordinates, each at most one picture wide.
    QList<QRectF> m_waves;
    int m_count = 0;
    QList<QMetaObject::Connection> m_connections;
};

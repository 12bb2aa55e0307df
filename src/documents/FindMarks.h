// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

class FindInDocument;

// Draws the matches of find in the document behind the words of a TextEdit (or of
// one piece of a long text, starting at `from`): amber boxes, the current one
// stronger. Plain rectangle nodes, which every scene graph backend draws. Put it
// inside the TextEdit with z below 0, so the boxes sit under the glyphs.
class FindMarks : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FindInDocument* finder READ finder WRITE setFinder NOTIFY finderChanged)
    Q_PROPERTY(QQuickItem* textEdit READ textEdit WRITE setTextEdit NOTIFY textEditChanged)
    Q_PROPERTY(QString blockId READ blockId WRITE setBlockId NOTIFY blockIdChanged)
    Q_PROPERTY(QString todoId READ todoId WRITE setTodoId NOTIFY todoIdChanged)
    Q_PROPERTY(int from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // How many matches are drawn now (tests).
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // A text with more matches than this in one field marks only the first ones.
    static constexpr int drawnLimit = 2000;

    explicit FindMarks(QQuickItem* parent = nullptr);

    [[nodiscard]] FindInDocument* finder() const { return m_finder; }
    void setFinder(FindInDocument* finder);
    [[nodiscard]] QQuickItem* textEdit() const { return m_textEdit; }
    void setTextEdit(QQuickItem* textEdit);
    [[nodiscard]] QString blockId() const { return m_blockId; }
    void setBlockId(const QString& id);
    [[nodiscard]] QString todoId() const { return m_todoId; }
    void setTodoId(const QString& id);
    [[nodiscard]] int from() const { return m_from; }
    void setFrom(int from);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] int count() const { return m_count; }
    void updateNow() { updatePolish(); }

Q_SIGNALS:
    void finderChanged();
    void textEditChanged();
    void blockIdChanged();
    void todoIdChanged();
    void fromChanged();
    void colorChanged();
    void countChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;

private Q_SLOTS:
    void schedule() { polish(); }

private:
    void reconnect();

    QPointer<FindInDocument> m_finder;
    QPointer<QQuickItem> m_textEdit;
    QString m_blockId;
    QString m_todoId;
    int m_from = 0;
    QColor m_color = QColor::fromRgbF(1.0f, 0.62f, 0.04f);
    struct Box {
        QRectF rect;
        bool current = false;
        friend bool operator==(const Box&, const Box&) = default;
    };
    QList<Box> m_boxes;
    int m_count = 0;
    QList<QMetaObject::Connection> m_connections;
};

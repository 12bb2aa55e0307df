// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockType.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The look of one text block's field, by its type. QML:
//     TextBlockStyle { id: style; blockType: BlockType.Quote }  ... font.pixelSize: style.pixelSize
class TextBlockStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BlockType blockType READ blockType WRITE setBlockType NOTIFY blockTypeChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY blockTypeChanged)
    Q_PROPERTY(qreal pixelSize READ pixelSize NOTIFY blockTypeChanged)
    // QFont weight: 300 light, 400 regular, 700 bold.
    Q_PROPERTY(int weight READ weight NOTIFY blockTypeChanged)
    // Extra space between characters, text and placeholder alike.
    Q_PROPERTY(qreal tracking READ tracking NOTIFY blockTypeChanged)
    Q_PROPERTY(qreal textOpacity READ textOpacity NOTIFY blockTypeChanged)
    Q_PROPERTY(qreal promptOpacity READ promptOpacity NOTIFY blockTypeChanged)
    Q_PROPERTY(bool italic READ italic NOTIFY blockTypeChanged)
    // Empty for the desktop font, else a generic family ("serif", "monospace").
    Q_PROPERTY(QString family READ family NOTIFY blockTypeChanged)
    // Extra space between the lines of one block.
    Q_PROPERTY(qreal lineSpacing READ lineSpacing NOTIFY blockTypeChanged)
    // What a screen reader says the field is, beside its role ("Heading, level 1",
    // "Quote"); empty for body text, which needs no word.
    Q_PROPERTY(QString spokenKind READ spokenKind NOTIFY blockTypeChanged)

public:
    using QObject::QObject;

    [[nodiscard]] BlockType blockType() const { return m_blockType; }
    void setBlockType(BlockType type);

    [[nodiscard]] QString prompt() const { return tr(look().prompt); }
    [[nodiscard]] qreal pixelSize() const { return look().pixelSize; }
    [[nodiscard]] int weight() const { return look().weight; }
    [[nodiscard]] qreal tracking() const { return look().tracking; }
    [[nodiscard]] qreal textOpacity() const { return look().textOpacity; }
    [[nodiscard]] qreal promptOpacity() const { return look().promptOpacity; }
    [[nodiscard]] bool italic() const { return look().italic; }
    [[nodiscard]] QString family() const { return look().family; }
    [[nodiscard]] qreal lineSpacing() const { return look().lineSpacing; }
    [[nodiscard]] QString spokenKind() const { return look().spokenKind ? tr(look().spokenKind) : QString(); }

Q_SIGNALS:
    void blockTypeChanged();

private:
    struct Look {
        const char* prompt; // the source text, translated when read
        qreal pixelSize;
        int weight;
        qreal tracking;
        qreal textOpacity;
        qreal promptOpacity;
        bool italic;
        QString family;
        qreal lineSpacing;
        const char* spokenKind; // the source text or null, translated when read
    };
    [[nodiscard]] const Look& look() const;

    BlockType m_blockType = BlockType::TextSmall;
};

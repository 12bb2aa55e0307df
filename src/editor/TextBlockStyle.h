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

public:
    using QObject::QObject;

    [[nodiscard]] BlockType blockType() const { return m_blockType; }
    void setBlockType(BlockType type);

    [[nodiscard]] QString prompt() const;
    [[nodiscard]] qreal pixelSize() const;
    [[nodiscard]] int weight() const;
    [[nodiscard]] qreal tracking() const;
    [[nodiscard]] qreal textOpacity() const;
    [[nodiscard]] qreal promptOpacity() const;
    [[nodiscard]] bool italic() const { return m_blockType == BlockType::Quote; }
    [[nodiscard]] QString family() const;
    [[nodiscard]] qreal lineSpacing() const { return m_blockType == BlockType::TextSmall ? 7.0 : 0.0; }

Q_SIGNALS:
    void blockTypeChanged();

private:
    BlockType m_blockType = BlockType::TextSmall;
};

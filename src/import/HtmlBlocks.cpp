// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HtmlBlocks.h"

#include "MarkdownBlocks.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace {

// A document that loads nothing: no picture, style sheet or page the HTML names.
class SealedDocument : public QTextDocument {
public:
    QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

Block textBlock(BlockType type, QString text)
{
    Block block = Block::make(type);
    block.content = std::move(text);
    return block;
}

QString plainText(QString text)
{
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

// Qt's reader marks the first block of a quote; every block of it has its margins.
bool isQuote(const QTextBlockFormat& format)
{
    return format.intProperty(QTextFormat::BlockQuoteLevel) > 0
        || (format.leftMargin() > 0 && format.rightMargin() > 0);
}

class Walk {
public:
    QList<Block> read(const QTextDocument& document)
    {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            readBlock(block);
        finish();
        return std::move(m_blocks);
    }

private:
    enum class Run { None, Quote, Code, List };

    void readBlock(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            finish();
            m_blocks.append(Block::make(BlockType::Divider));
            return;
        }
        // Pictures stand between the text before them and after them.
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (fragment.charFormat().isImageFormat()) {
                const QString source = fragment.charFormat().toImageFormat().name();
                if (std::optional<QByteArray> bytes = dataUriPicture(source)) {
                    add(block, format, std::exchange(text, {}));
                    finish();
                    Block picture = Block::make(BlockType::Image);
                    picture.imageData = ImageData::fromBytes(*bytes);
                    m_blocks.append(std::move(picture));
                }
                continue;
            }
            text += fragment.text();
        }
        add(block, format, text);
    }

    void add(const QTextBlock& block, const QTextBlockFormat& format, const QString& raw)
    {
        const QString text = plainText(raw);
        const bool code = format.nonBreakableLines();
        if (text.trimmed().isEmpty() && !(code && m_run == Run::Code))
            return;
        if (block.textList()) {
            start(Run::List);
            m_todos.append(TodoItem::make(text.trimmed()));
        } else if (code) {
            start(Run::Code);
            m_parts.append(text);
        } else if (isQuote(format)) {
            start(Run::Quote);
            m_parts.append(text.trimmed());
        } else {
            finish();
            m_blocks.append(textBlock(
                format.headingLevel() > 0 ? BlockType::TextLarge : BlockType::TextSmall, text.trimmed()));
        }
    }

    void start(Run run)
    {
        if (m_run != run)
            finish();
        m_run = run;
    }

    void finish()
    {
        switch (m_run) {
        case Run::Quote:
            m_blocks.append(textBlock(BlockType::Quote, m_parts.join(QStringLiteral("\n\n"))));
            break;
        case Run::Code:
            while (!m_parts.isEmpty() && m_parts.last().trimmed().isEmpty())
                m_parts.removeLast();
            if (!m_parts.isEmpty())
                m_blocks.append(textBlock(BlockType::Code, m_parts.join(u'\n')));
            break;
        case Run::List: {
            Block card = Block::make(BlockType::Sticky);
            card.todos = std::move(m_todos);
            m_blocks.append(std::move(card));
            break;
        }
        case Run::None:
            break;
        }
        m_run = Run::None;
        m_parts.clear();
        m_todos.clear();
    }

    QList<Block> m_blocks;
    Run m_run = Run::None;
    QStringList m_parts;
    QList<TodoItem> m_todos;
};

} // namespace

QList<Block> htmlToBlocks(const QString& html)
{
    SealedDocument document;
    document.setHtml(html);
    return Walk().read(document);
}

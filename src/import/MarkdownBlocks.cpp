// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownBlocks.h"

#include "PictureFormat.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct NodeFree {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct ParserFree {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct IterFree {
    void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

bool isType(cmark_node* node, const char* name)
{
    const char* type = cmark_node_get_type_string(node);
    return type && std::strcmp(type, name) == 0;
}

QString literal(cmark_node* node)
{
    const char* text = cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// A code block written as HTML ("<pre><code>…</code></pre>", for text no fence can
// hold): its text, its character references read.
std::optional<QString> htmlCodeBlock(const QString& html)
{
    static const QString open = QStringLiteral("<pre><code>");
    static const QString close = QStringLiteral("</code></pre>");
    const QString trimmed = html.endsWith(u'\n') ? html.chopped(1) : html;
    if (!trimmed.startsWith(open) || !trimmed.endsWith(close))
        return std::nullopt;
    const QStringView body
        = QStringView(trimmed).sliced(open.size(), trimmed.size() - open.size() - close.size());
    if (body.contains(u'<'))
        return std::nullopt;
    QString code;
    code.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != u'&') {
            code += body[i];
            continue;
        }
        const qsizetype end = body.indexOf(u';', i);
        if (end < 0)
            return std::nullopt;
        const QStringView name = body.sliced(i + 1, end - i - 1);
        if (name == u"lt")
            code += u'<';
        else if (name == u"gt")
            code += u'>';
        else if (name == u"amp")
            code += u'&';
        else if (name == u"quot")
            code += u'"';
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const uint value = name.startsWith(u"#x") || name.startsWith(u"#X")
                ? name.sliced(2).toUInt(&ok, 16)
                : name.sliced(1).toUInt(&ok);
            if (!ok || value == 0 || value > 0x10FFFF)
                return std::nullopt;
            code += QString::fromUcs4(reinterpret_cast<const char32_t*>(&value), 1);
        } else
            return std::nullopt;
        i = end;
    }
    return code;
}

Block textBlock(BlockType type, QString text)
{
    Block block = Block::make(type);
    block.content = std::move(text);
    return block;
}

// The one container that owns what is read inside it: a quote, a list or a table
// gathers every block in it into one block of its own.
enum class Owner { None, Quote, List, Table };

class Walk {
public:
    Walk(const MarkdownPictureSource& pictures, bool keepLines)
        : m_pictures(pictures)
        , m_softBreak(keepLines ? u'\n' : u' ')
    {
    }

    QList<Block> read(cmark_node* root)
    {
        const std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(root));
        cmark_event_type event;
        while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
            cmark_node* node = cmark_iter_get_node(iter.get());
            if (event == CMARK_EVENT_ENTER)
                enter(node);
            else
                exit(node);
        }
        return std::move(m_blocks);
    }

private:
    void enter(cmark_node* node)
    {
        const cmark_node_type type = cmark_node_get_type(node);
        switch (type) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
        case CMARK_NODE_HTML_INLINE:
            m_text += literal(node);
            return;
        case CMARK_NODE_SOFTBREAK:
            m_text += m_softBreak;
            return;
        case CMARK_NODE_LINEBREAK:
            m_text += u'\n';
            return;
        case CMARK_NODE_BLOCK_QUOTE:
            own(node, Owner::Quote);
            return;
        case CMARK_NODE_LIST:
            own(node, Owner::List);
            return;
        case CMARK_NODE_ITEM:
            if (m_owner == Owner::List) {
                TodoItem item = TodoItem::make();
                item.done = cmark_gfm_extensions_get_tasklist_item_checked(node);
                m_todos.append(item);
            }
            return;
        case CMARK_NODE_PARAGRAPH:
        case CMARK_NODE_HEADING:
            m_text.clear();
            return;
        case CMARK_NODE_CODE_BLOCK: {
            QString code = literal(node);
            if (code.endsWith(u'\n'))
                code.chop(1);
            leaf(BlockType::Code, std::move(code));
            return;
        }
        case CMARK_NODE_HTML_BLOCK:
            // Only the HTML of a code block is kept: any other HTML is markup a
            // reader does not see as text.
            if (std::optional<QString> code = htmlCodeBlock(literal(node)))
                leaf(BlockType::Code, std::move(*code));
            return;
        case CMARK_NODE_THEMATIC_BREAK:
            if (m_owner == Owner::None)
                m_blocks.append(Block::make(BlockType::Divider));
            return;
        default:
            break;
        }
        if (isType(node, "table"))
            own(node, Owner::Table);
        else if (isType(node, "table_row") || isType(node, "table_header"))
            m_cells.clear();
        else if (isType(node, "table_cell"))
            m_text.clear();
    }

    void exit(cmark_node* node)
    {
        if (node == m_ownerNode) {
            finishOwner();
            return;
        }
        const cmark_node_type type = cmark_node_get_type(node);
        if (type == CMARK_NODE_PARAGRAPH) {
            if (m_owner == Owner::None && pictureParagraph(node))
                return;
            leaf(BlockType::TextSmall, std::exchange(m_text, {}));
        } else if (type == CMARK_NODE_HEADING)
            leaf(BlockType::TextLarge, std::exchange(m_text, {}));
        else if (isType(node, "table_cell"))
            m_cells.append(std::exchange(m_text, {}).trimmed());
        else if (isType(node, "table_row") || isType(node, "table_header"))
            m_parts.append(m_cells.join(QStringLiteral(" | ")));
    }

    void own(cmark_node* node, Owner owner)
    {
        if (m_owner != Owner::None)
            return;
        m_owner = owner;
        m_ownerNode = node;
        m_parts.clear();
        m_todos.clear();
    }

    void finishOwner()
    {
        switch (m_owner) {
        case Owner::Quote:
            if (!m_parts.isEmpty())
                m_blocks.append(textBlock(BlockType::Quote, m_parts.join(QStringLiteral("\n\n"))));
            break;
        case Owner::Table:
            if (!m_parts.isEmpty())
                m_blocks.append(textBlock(BlockType::TextSmall, m_parts.join(u'\n')));
            break;
        case Owner::List:
            if (!m_todos.isEmpty()) {
                Block card = Block::make(BlockType::Sticky);
                card.todos = std::move(m_todos);
                m_blocks.append(std::move(card));
            }
            break;
        case Owner::None:
            break;
        }
        m_owner = Owner::None;
        m_ownerNode = nullptr;
        m_parts.clear();
        m_todos.clear();
    }

    // A finished text: a block of its own, or a part of the container that owns it.
    void leaf(BlockType type, QString text)
    {
        switch (m_owner) {
        case Owner::None:
            m_blocks.append(textBlock(type, std::move(text)));
            break;
        case Owner::Quote:
            m_parts.append(std::move(text));
            break;
        case Owner::List:
            if (m_todos.isEmpty())
                m_todos.append(TodoItem::make());
            if (!m_todos.last().text.isEmpty())
                m_todos.last().text += u'\n';
            m_todos.last().text += text;
            break;
        case Owner::Table:
            break;
        }
    }

    // A paragraph of nothing but one picture that can be read is an image block.
    bool pictureParagraph(cmark_node* paragraph)
    {
        cmark_node* image = cmark_node_first_child(paragraph);
        if (!image || cmark_node_next(image) || cmark_node_get_type(image) != CMARK_NODE_IMAGE)
            return false;
        const char* url = cmark_node_get_url(image);
        const QString destination = url ? QString::fromUtf8(url) : QString();
        std::optional<QByteArray> bytes = dataUriPicture(destination);
        if (!bytes && m_pictures && !destination.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            bytes = m_pictures(destination);
        if (!bytes || bytes->isEmpty())
            return false;
        Block block = Block::make(BlockType::Image);
        block.imageData = ImageData::fromBytes(*bytes);
        // The alt text a picture without one is written with stands for no text.
        static const QRegularExpression numbered(QStringLiteral("^Picture \\d+$"));
        QString alt = std::exchange(m_text, {});
        if (!numbered.match(alt).hasMatch())
            block.content = std::move(alt);
        m_blocks.append(std::move(block));
        return true;
    }

    const MarkdownPictureSource& m_pictures;
    const QChar m_softBreak;
    QList<Block> m_blocks;
    QString m_text;
    Owner m_owner = Owner::None;
    cmark_node* m_ownerNode = nullptr;
    QStringList m_parts;
    QStringList m_cells;
    QList<TodoItem> m_todos;
};

} // namespace

std::optional<QByteArray> dataUriPicture(QStringView uri)
{
    if (!uri.startsWith(u"data:image/", Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = uri.indexOf(u',');
    if (comma < 0 || !uri.first(comma).endsWith(u";base64", Qt::CaseInsensitive))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(uri.sliced(comma + 1).toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()
        || pictureExtension(decoded.decoded.left(pictureHeadSize)) == QLatin1String("bin"))
        return std::nullopt;
    return decoded.decoded;
}

QList<Block> markdownToBlocks(QByteArrayView utf8, const MarkdownPictureSource& pictures, bool keepLines)
{
    static std::once_flag registered;
    std::call_once(registered, [] { cmark_gfm_core_extensions_ensure_registered(); });
    const std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    cmark_parser_feed(parser.get(), utf8.data(), size_t(utf8.size()));
    const std::unique_ptr<cmark_node, NodeFree> root(cmark_parser_finish(parser.get()));
    if (!root)
        return {};
    return Walk(pictures, keepLines).read(root.get());
}

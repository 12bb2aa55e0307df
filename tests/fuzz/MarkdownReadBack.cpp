// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownReadBack.h"

#include <QUrl>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <memory>

namespace MarkdownReadBack {

namespace {

QString literal(cmark_node* node)
{
    const char* text = cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// Only the node's type is kept: emphasis reads as "<emph>" and its children are not visited.
QString marker(cmark_node* node)
{
    return u'<' + QString::fromLatin1(cmark_node_get_type_string(node)) + u'>';
}

// Declared ahead because linkText and inlineText call each other. Without a list, images are not
// described, only marked.
QString inlineText(cmark_node* parent, QStringList* images = nullptr);

// A link the autolink extension (or an autolink "<…>") made of an address reads as
// its text: its text is the address exactly.
QString linkText(cmark_node* link)
{
    const QString text = inlineText(link);
    const QString destination = QString::fromUtf8(cmark_node_get_url(link));
    // The autolink extension puts "mailto:" before a bare mail address but leaves the text as
    // typed, so both forms count as plain text.
    if (destination == text || destination == QStringLiteral("mailto:") + text)
        return text;
    return QStringLiteral("<link %1>").arg(destination);
}

QString inlineText(cmark_node* parent, QStringList* images)
{
    QString text;
    for (cmark_node* node = cmark_node_first_child(parent); node; node = cmark_node_next(node)) {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_TEXT:
            text += literal(node);
            break;
        case CMARK_NODE_LINEBREAK:
            text += u'\n';
            break;
        case CMARK_NODE_LINK:
            text += linkText(node);
            break;
        case CMARK_NODE_IMAGE:
            // Either way the text gets "<image>"; with a list, the alt text and the
            // percent-decoded destination are kept as well.
            if (images) {
                *images += QStringLiteral("image [%1] ").arg(inlineText(node))
                    + QUrl::fromPercentEncoding(cmark_node_get_url(node));
                text += QStringLiteral("<image>");
                break;
            }
            text += marker(node);
            break;
        default:
            text += marker(node);
            break;
        }
    }
    return text;
}

// The prefix grows with each level, so a paragraph two quotes deep reads "quote quote paragraph:
// ".
void readBlocks(cmark_node* parent, QStringList& out, const QString& prefix = {})
{
    for (cmark_node* node = cmark_node_first_child(parent); node; node = cmark_node_next(node)) {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_HEADING:
            out += prefix + QStringLiteral("heading %1: ").arg(cmark_node_get_heading_level(node))
                + inlineText(node);
            break;
        case CMARK_NODE_PARAGRAPH: {
            QStringList images;
            const QString text = inlineText(node, &images);
            // Both checks are needed: the count rules out a paragraph whose typed text is
            // "<image>", the text rules out a picture with anything beside it.
            if (images.size() == 1 && text == QLatin1String("<image>"))
                out += prefix + images.first();
            else
                out += prefix + QStringLiteral("paragraph: ") + text;
            break;
        }
        case CMARK_NODE_BLOCK_QUOTE:
            readBlocks(node, out, prefix + QStringLiteral("quote "));
            break;
        case CMARK_NODE_CODE_BLOCK:
            out += prefix + QStringLiteral("code: ") + literal(node);
            break;
        case CMARK_NODE_HTML_BLOCK: {
            const QString html = literal(node);
            const QString code = decodeHtml(html);
            // Null means the HTML is no code block, while an empty string is a code block without
            // text. The line break matches the one cmark leaves at the end of a fenced block's
            // literal.
            out += prefix + (code.isNull() ? marker(node) : QStringLiteral("code: ") + code + u'\n');
            break;
        }
        case CMARK_NODE_THEMATIC_BREAK:
            out += prefix + QStringLiteral("divider");
            break;
        case CMARK_NODE_LIST:
            out += prefix + QStringLiteral("list");
            for (cmark_node* item = cmark_node_first_child(node); item; item = cmark_node_next(item)) {
                // The tasklist extension gives items with a checkbox this type name; a plain item
                // reports another.
                if (qstrcmp(cmark_node_get_type_string(item), "tasklist") != 0) {
                    out += prefix + QStringLiteral("<list item that is no task>");
                    continue;
                }
                QString text;
                int paragraphs = 0;
                for (cmark_node* child = cmark_node_first_child(item); child;
                     child = cmark_node_next(child)) {
                    // The counter moves only on paragraphs. The first gives the item's text; a
                    // later block adds a marker, so an item that broke into several blocks cannot
                    // match.
                    if (cmark_node_get_type(child) == CMARK_NODE_PARAGRAPH && paragraphs++ == 0)
                        text = inlineText(child);
                    else
                        text += marker(child);
                }
                const bool done = cmark_gfm_extensions_get_tasklist_item_checked(item);
                out += prefix + (done ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ")) + text;
            }
            break;
        default:
            out += prefix + marker(node);
            break;
        }
    }
}

} // namespace

// Accepts just the exact frame and the references handled below; anything else returns a null
// string.
QString decodeHtml(QStringView html)
{
    static constexpr QStringView open = u"<pre><code>";
    static constexpr QStringView close = u"</code></pre>\n";
    if (!html.startsWith(open) || !html.endsWith(close))
        return {};
    // No ending of the opening frame begins the closing one, so the two cannot overlap and the
    // length is at least 0.
    const QStringView body = html.sliced(open.size(), html.size() - open.size() - close.size());
    // Empty but not null, so that an empty body differs from a refusal.
    QString text(u""_qs);
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != u'&') {
            if (body[i] == u'<')
                return {}; // markup other than the code's own frame
            text += body[i];
            continue;
        }
        const qsizetype end = body.indexOf(u';', i);
        if (end < 0)
            return {};
        const QStringView name = body.sliced(i + 1, end - i - 1);
        if (name == u"lt")
            text += u'<';
        else if (name == u"gt")
            text += u'>';
        else if (name == u"amp")
            text += u'&';
        else if (name.startsWith(u'#')) {
            bool ok = false;
            // Decimal only: "#10" gives a line break, while "#x41" fails to parse and refuses the
            // whole block.
            const uint code = name.sliced(1).toUInt(&ok);
            if (!ok)
                return {};
            text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else
            return {};
        // Stops on the semicolon and the loop steps past it: in "a&lt;b", i goes from 1 to 4, then
        // on to the "b" at 5.
        i = end;
    }
    return text;
}

QStringList read(const QByteArray& markdown)
{
    // Must come before the lookups below, which find extensions by name among the registered ones.
    cmark_gfm_core_extensions_ensure_registered();
    // Footnotes are a parser option in cmark-gfm, not an extension, so they are missing from the
    // names below.
    const std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(
        cmark_parser_new(CMARK_OPT_DEFAULT | CMARK_OPT_FOOTNOTES), cmark_parser_free);
    for (const char* name : {"table", "tasklist", "strikethrough", "autolink"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    // The length is passed, so a NUL byte does not end the input early.
    cmark_parser_feed(parser.get(), markdown.constData(), size_t(markdown.size()));
    const std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(
        cmark_parser_finish(parser.get()), cmark_node_free);
    QStringList out;
    readBlocks(document.get(), out);
    return out;
}

} // namespace MarkdownReadBack

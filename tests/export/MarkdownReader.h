// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads Markdown back with the real CommonMark reader (the cmark-gfm program, with
// the GitHub extensions a site would enable) and describes what it found, one line
// per block, so a test compares it with what the blocks should read as.

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace MarkdownReader {

// Inline content as plain text: text as it is, a hard line break as "\n". Anything a
// reader would show as structure (emphasis, code, a soft break, HTML, strikethrough...)
// shows as a <marker>, so that it cannot pass for the text; a link reads as its text
// when that is its own address (a URL, or an e-mail address the autolink extension
// links), else as a <link destination> marker.
inline QString inlineText(QXmlStreamReader& xml, QStringList* images = nullptr)
{
    QString text;
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (name == QLatin1String("text"))
            text += xml.readElementText();
        else if (name == QLatin1String("linebreak")) {
            text += u'\n';
            xml.skipCurrentElement();
        } else if (name == QLatin1String("link")) {
            const QString destination = xml.attributes().value(QLatin1String("destination")).toString();
            const QString linkText = inlineText(xml);
            text += destination == linkText || destination == QLatin1String("mailto:") + linkText
                ? linkText
                : QStringLiteral("<link %1>").arg(destination);
        } else if (name == QLatin1String("image") && images) {
            const QString destination
                = QUrl::fromPercentEncoding(xml.attributes().value(QLatin1String("destination")).toUtf8());
            *images += QStringLiteral("image [%1] ").arg(inlineText(xml)) + destination;
            text += QStringLiteral("<image>");
        } else {
            text += u'<' + name + u'>';
            xml.skipCurrentElement();
        }
    }
    return text;
}

// An HTML block that is the HTML of a code block ("<pre><code>…</code></pre>", its
// text as references where needed) reads as that code block; any other as <html_block>.
inline QString htmlCodeBlock(QStringView html)
{
    static constexpr QStringView open = u"<pre><code>";
    static constexpr QStringView close = u"</code></pre>\n";
    if (!html.startsWith(open) || !html.endsWith(close))
        return QStringLiteral("<html_block>");
    const QStringView body = html.sliced(open.size(), html.size() - open.size() - close.size());
    QString code;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == u'<')
            return QStringLiteral("<html_block>");
        if (body[i] != u'&') {
            code += body[i];
            continue;
        }
        static const QList<std::pair<QStringView, QChar>> references {
            {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&#13;", u'\r'}};
        const auto found = std::find_if(references.cbegin(), references.cend(),
            [&](const auto& reference) { return body.sliced(i).startsWith(reference.first); });
        if (found == references.cend())
            return QStringLiteral("<html_block>");
        code += found->second;
        i += found->first.size() - 1;
    }
    return QStringLiteral("code: ") + code + u'\n';
}

inline void readBlocks(QXmlStreamReader& xml, QStringList& out, const QString& prefix = {})
{
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (name == QLatin1String("heading")) {
            const QString level = xml.attributes().value(QLatin1String("level")).toString();
            out += prefix + QStringLiteral("heading %1: ").arg(level) + inlineText(xml);
        } else if (name == QLatin1String("paragraph")) {
            // A paragraph holding nothing but one image is a picture.
            QStringList images;
            const QString text = inlineText(xml, &images);
            if (images.size() == 1 && text == QLatin1String("<image>"))
                out += prefix + images.first();
            else
                out += prefix + QStringLiteral("paragraph: ") + text;
        } else if (name == QLatin1String("block_quote")) {
            readBlocks(xml, out, prefix + QStringLiteral("quote "));
        } else if (name == QLatin1String("code_block")) {
            out += prefix + QStringLiteral("code: ") + xml.readElementText();
        } else if (name == QLatin1String("html_block")) {
            out += prefix + htmlCodeBlock(xml.readElementText());
        } else if (name == QLatin1String("thematic_break")) {
            out += prefix + QStringLiteral("divider");
            xml.skipCurrentElement();
        } else if (name == QLatin1String("list")) {
            out += prefix + QStringLiteral("list");
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("tasklist")) {
                    const bool done
                        = xml.attributes().value(QLatin1String("completed")) == QLatin1String("true");
                    QString text;
                    int paragraphs = 0;
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("paragraph") && paragraphs++ == 0)
                            text = inlineText(xml);
                        else {
                            text += u'<' + xml.name().toString() + u'>';
                            xml.skipCurrentElement();
                        }
                    }
                    out += prefix + (done ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ")) + text;
                } else {
                    out += prefix + QStringLiteral("<list item that is no task>");
                    xml.skipCurrentElement();
                }
            }
        } else {
            out += prefix + u'<' + name + u'>';
            xml.skipCurrentElement();
        }
    }
}

// The blocks of the Markdown as read by cmark-gfm; an empty list and a failed
// QVERIFY-able flag when the reader could not run.
inline QStringList read(const QString& markdown, bool* ok = nullptr)
{
    QProcess reader;
    reader.start(QStringLiteral("cmark-gfm"),
        {QStringLiteral("--to"), QStringLiteral("xml"), QStringLiteral("-e"), QStringLiteral("table"),
            QStringLiteral("-e"), QStringLiteral("tasklist"), QStringLiteral("-e"),
            QStringLiteral("strikethrough"), QStringLiteral("-e"), QStringLiteral("autolink"),
            QStringLiteral("-e"), QStringLiteral("footnotes")});
    reader.write(markdown.toUtf8());
    reader.closeWriteChannel();
    const bool finished = reader.waitForFinished(10000) && reader.exitCode() == 0;
    if (ok)
        *ok = finished;
    QXmlStreamReader xml(reader.readAllStandardOutput());
    QStringList out;
    if (xml.readNextStartElement() && xml.name() == QLatin1String("document"))
        readBlocks(xml, out);
    if (xml.hasError())
        out += QStringLiteral("<XML error: %1>").arg(xml.errorString());
    return out;
}

} // namespace MarkdownReader

#pragma once

// Reads Markdown back with the real CommonMark reader (the cmark-gfm program, with
// the GitHub extensions a site would enable) and describes what it found, one line
// per block, so a test compares it with what the blocks should read as.

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace MarkdownReader {

// Inline content as plain text: text as it is, a hard line break as "\n". Anything a
// reader would show as structure (emphasis, code, a soft break, HTML, strikethrough...)
// shows as a <marker>, so that it cannot pass for the text; links made of a bare URL
// or address read as their text.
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
        } else if (name == QLatin1String("link"))
            text += inlineText(xml);
        else if (name == QLatin1String("image") && images) {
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

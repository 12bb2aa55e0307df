// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownText.h"

#include <QUrl>

#include <algorithm>

namespace MarkdownText {

namespace {

// Spaces a Markdown reader strips at the start and end of a line or block.
bool isStrippedSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString characterReference(QChar c)
{
    return QStringLiteral("&#%1;").arg(c.unicode());
}

// A bare URL that the autolink extension would turn into a link, reading it raw: it
// is written as an autolink "<...>" instead, whose text is the URL exactly. Returns
// the length of the URL at `at`, or 0 when there is none that can be written so.
qsizetype autolinkLength(QStringView line, qsizetype at)
{
    static constexpr QStringView schemes[] = {u"https://", u"http://", u"ftp://"};
    if (at > 0 && isAsciiLetter(line[at - 1]))
        return 0;
    qsizetype schemeLength = 0;
    for (QStringView scheme : schemes) {
        if (line.sliced(at).startsWith(scheme, Qt::CaseInsensitive)) {
            schemeLength = scheme.size();
            break;
        }
    }
    if (schemeLength == 0)
        return 0;
    qsizetype end = at + schemeLength;
    while (end < line.size() && line[end] > u' ' && line[end] != u'<' && line[end] != u'>'
        && line[end] != QChar(0x7F))
        ++end;
    // Punctuation that ends a sentence is not part of the link.
    const auto parenthesesBalanced = [&](qsizetype stop) {
        const QStringView url = line.sliced(at, stop - at);
        return url.count(u'(') >= url.count(u')');
    };
    while (end > at + schemeLength) {
        const QChar last = line[end - 1];
        if (QStringView(u".,:;!?'\"*_~").contains(last) || (last == u')' && !parenthesesBalanced(end)))
            --end;
        else
            break;
    }
    if (end == at + schemeLength)
        return 0;
    // A reader decodes character references inside an autolink, and the task list
    // extension takes a "[x]" anywhere in an item's first line for its check box.
    const QStringView url = line.sliced(at, end - at);
    if (url.contains(u'&') || url.contains(u'[') || url.contains(u']'))
        return 0;
    return end - at;
}

// "1." or "1)" at the start of a line: the index of the "." or ")", or -1.
qsizetype orderedListMarker(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isAsciiDigit(line[i]))
        ++i;
    if (i == 0 || i >= line.size() || (line[i] != u'.' && line[i] != u')'))
        return -1;
    return i;
}

} // namespace

QString escapeLine(QStringView line, LinePlace place)
{
    QString out;
    out.reserve(line.size() + line.size() / 8 + 8);
    const qsizetype listMarker = place.startsLine ? orderedListMarker(line) : -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const QChar previous = i > 0 ? line[i - 1] : QChar();
        const QChar next = i + 1 < line.size() ? line[i + 1] : QChar();
        const bool first = i == 0;
        const bool last = i + 1 == line.size();

        if (isStrippedSpace(c) && (first || (last && place.endsBlock))) {
            out += characterReference(c);
            continue;
        }
        if (const qsizetype length = autolinkLength(line, i)) {
            out += u'<';
            out += line.sliced(i, length);
            out += u'>';
            i += length - 1;
            continue;
        }
        bool escape = false;
        switch (c.unicode()) {
        case '\\':
        case '`':
        case '*':
        case '[':
        case ']':
        case '~':
        case '|':
            escape = true;
            break;
        case '_':
            // Inside a word an underscore never emphasises.
            escape = !(previous.isLetterOrNumber() && next.isLetterOrNumber());
            break;
        case '<':
            // HTML starts with a letter, "/", "!" or "?"; an e-mail autolink with any
            // of the many characters an address may begin with.
            escape = i + 1 < line.size() && !isStrippedSpace(next);
            break;
        case '&':
            escape = isAsciiLetter(next) || next == u'#';
            break;
        case ':':
            // ":--" or ":-:" under a line would make that line a table's header, and
            // "http:" that could not be written as an autolink must not become one.
            escape = (first && place.startsLine)
                || (next == u'/' && i >= 3
                    && (line.sliced(0, i).endsWith(u"http", Qt::CaseInsensitive)
                        || line.sliced(0, i).endsWith(u"https", Qt::CaseInsensitive)
                        || line.sliced(0, i).endsWith(u"ftp", Qt::CaseInsensitive)));
            break;
        case '.':
            // "www." is linked by the autolink extension as it is read, escapes and all.
            escape = i >= 3 && line.sliced(i - 3, 3).compare(u"www", Qt::CaseInsensitive) == 0
                && (i == 3 || !line[i - 4].isLetterOrNumber());
            escape = escape || i == listMarker;
            break;
        case ')':
            escape = i == listMarker;
            break;
        case '#':
        case '>':
        case '-':
        case '+':
        case '=':
            escape = first && place.startsLine;
            break;
        case '\r':
            // A carriage return would end the line for a reader.
            out += characterReference(c);
            continue;
        default:
            break;
        }
        if (escape)
            out += u'\\';
        out += c;
    }
    return out;
}

QStringView trimmedLineBreaks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u'\n')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u'\n')
        text.chop(1);
    return text;
}

QString lines(QStringView text, QStringView continuation, bool firstStartsLine)
{
    QString out;
    const QList<QStringView> parts = text.split(u'\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool lastLine = i + 1 == parts.size();
        if (i > 0)
            out += continuation;
        out += escapeLine(parts[i], {i > 0 || firstStartsLine, lastLine});
        if (!lastLine)
            out += QStringLiteral("\\\n");
    }
    return out;
}

QString heading(QStringView text, int level)
{
    text = trimmedLineBreaks(text);
    if (text.contains(u'\n'))
        return lines(text, {}) + (level == 1 ? QStringLiteral("\n===") : QStringLiteral("\n---"));
    QString line = escapeLine(text, {false, true});
    // A closing run of "#" would be dropped from the heading.
    if (line.endsWith(u'#'))
        line.insert(line.size() - 1, u'\\');
    return QString(level, u'#') + u' ' + line;
}

QString paragraph(QStringView text)
{
    return lines(trimmedLineBreaks(text), {});
}

QString quote(QStringView text)
{
    return QStringLiteral("> ") + lines(trimmedLineBreaks(text), u"> ");
}

QString codeBlock(QStringView code)
{
    // A reader ends a line at a carriage return wherever it stands, and a fenced block
    // has no escapes: such code is written as the HTML of a code block, which a reader
    // passes on as it is, its characters as references.
    if (code.contains(u'\r')) {
        QString html = QStringLiteral("<pre><code>");
        for (QChar c : code) {
            if (c == u'<')
                html += QStringLiteral("&lt;");
            else if (c == u'>')
                html += QStringLiteral("&gt;");
            else if (c == u'&')
                html += QStringLiteral("&amp;");
            else if (c == u'\r')
                html += QStringLiteral("&#13;");
            else
                html += c;
        }
        return html + QStringLiteral("</code></pre>");
    }
    qsizetype longestRun = 0;
    qsizetype run = 0;
    for (QChar c : code) {
        run = c == u'`' ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    const QString fence(std::max<qsizetype>(3, longestRun + 1), u'`');
    if (code.isEmpty())
        return fence + u'\n' + fence;
    return fence + u'\n' + code.toString() + u'\n' + fence;
}

QString taskItem(QStringView text, bool done, QChar bullet)
{
    QString out = QString(bullet) + (done ? QStringLiteral(" [x] ") : QStringLiteral(" [ ] "));
    out += lines(trimmedLineBreaks(text), u"  ", false);
    return out;
}

QString image(QStringView alt, const QString& destination)
{
    QString text = alt.toString();
    text.replace(u'\n', u' ');
    const QByteArray encoded = QUrl::toPercentEncoding(destination, "/");
    QString escaped = escapeLine(text, {false, false});
    // "[^" would begin a footnote reference instead of the image.
    if (escaped.startsWith(u'^'))
        escaped.prepend(u'\\');
    return QStringLiteral("![") + escaped + QStringLiteral("](") + QString::fromLatin1(encoded) + u')';
}

} // namespace MarkdownText

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ViewSymbols.h"

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QRegularExpression>

namespace {

using ViewSymbols::endOfString;

// The non-empty string literals of the value that starts at `from`: up to the end of
// the line, a ';', the ',' or '}' that ends a model entry's value, or with
// `inCall` the ')' that ends a call's argument.
QStringList literalsOfValue(const QString& text, qsizetype from, bool inCall)
{
    QStringList literals;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u';' || c == u',' || c == u'}' || (inCall && c == u')'))
            break;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = endOfString(text, i);
            if (end > i + 1)
                literals.append(text.mid(i + 1, end - i - 1));
            i = end;
        }
    }
    return literals;
}

// The type or property name in front of the '{' at `brace` ("Icon" for "Icon {").
QString nameBefore(const QString& text, qsizetype brace)
{
    qsizetype end = brace;
    while (end > 0 && text[end - 1].isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && (text[start - 1].isLetterOrNumber() || text[start - 1] == u'_'))
        --start;
    return text.mid(start, end - start);
}

}

qsizetype ViewSymbols::endOfString(const QString& text, qsizetype quote)
{
    for (qsizetype i = quote + 1; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == text[quote])
            return i;
    }
    return text.size();
}

// Comments go so that a symbol in an example is not taken for one in use.
QString ViewSymbols::withoutComments(const QString& qml)
{
    QString text = qml;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            i = endOfString(text, i);
        } else if (c == u'/' && text.mid(i, 2) == u"//") {
            while (i < text.size() && text[i] != u'\n')
                text[i++] = u' ';
        } else if (c == u'/' && text.mid(i, 2) == u"/*") {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? text.size() : end + 2;
            for (; i < stop; ++i) {
                if (text[i] != u'\n')
                    text[i] = u' ';
            }
            --i;
        }
    }
    return text;
}

QSet<QString> ViewSymbols::inQml(const QString& qml)
{
    const QString text = withoutComments(qml);
    // A property given a symbol, or a glyph asked for by name; "name" counts inside
    // an Icon only, and never as a grouped property such as Accessible.name.
    static const QRegularExpression naming(
        QStringLiteral(R"((?<![\w.])(name|iconName|icon)\s*:\s*|\bIcons\.glyph\(\s*)"));
    QList<QRegularExpressionMatch> matches;
    for (QRegularExpressionMatchIterator it = naming.globalMatch(text); it.hasNext();)
        matches.append(it.next());

    QSet<QString> symbols;
    QStringList objects; // the enclosing objects, innermost last
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size() && next < matches.size(); ++i) {
        // A match inside a string literal was skipped with the string.
        while (next < matches.size() && matches[next].capturedStart() < i)
            ++next;
        if (next < matches.size() && matches[next].capturedStart() == i) {
            const QRegularExpressionMatch& match = matches[next++];
            const bool glyph = match.captured(1).isEmpty();
            if (match.captured(1) != u"name" || (!objects.isEmpty() && objects.last() == u"Icon")) {
                for (const QString& literal : literalsOfValue(text, match.capturedEnd(), glyph))
                    symbols.insert(literal);
            }
        }
        if (text[i] == u'"' || text[i] == u'\'') {
            i = endOfString(text, i);
        } else if (text[i] == u'{') {
            objects.append(nameBefore(text, i));
        } else if (text[i] == u'}' && !objects.isEmpty()) {
            objects.removeLast();
        }
    }
    return symbols;
}

ViewSymbols::Found ViewSymbols::inModule()
{
    Found found;
    QDirIterator views(
        QStringLiteral(":/Tovra"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (views.hasNext()) {
        QFile file(views.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        found.symbols.unite(inQml(QString::fromUtf8(file.readAll())));
        ++found.viewCount;
    }
    return found;
}

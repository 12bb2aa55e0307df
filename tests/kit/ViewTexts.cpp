// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ViewTexts.h"

#include "ViewSymbols.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Calls whose literal arguments are no text shown as written.
bool passesLiterals(const QString& call)
{
    static const QStringList calls {QStringLiteral("qsTr"), QStringLiteral("qsTranslate"),
        QStringLiteral("qsTrId"), QStringLiteral("QT_TR_NOOP"), QStringLiteral("QT_TRANSLATE_NOOP"),
        QStringLiteral("KeyNames.of"), QStringLiteral("TovraVoice.pick"), QStringLiteral("Icons.glyph")};
    // The whole dotted name has to match; a bracket that only groups has an empty name and passes
    // nothing.
    return calls.contains(call);
}

// The dotted name that ends just before `at` ("KeyNames.of" before its '(').
QString nameEndingAt(const QString& text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0
        && (text[start - 1].isLetterOrNumber() || text[start - 1] == u'_' || text[start - 1] == u'.'))
        --start;
    return text.mid(start, at - start);
}

// The text around `from` (back to `to`), spaces left out.
QString trimmedBetween(const QString& text, qsizetype from, qsizetype to)
{
    return text.mid(from, to - from).trimmed();
}

// The operator has to touch the literal's side once spaces are trimmed, as in mode === "word" or
// "word" === mode.
bool isComparison(const QString& before, const QString& after)
{
    static const QRegularExpression leftOperand(QStringLiteral(R"((===|!==|==|!=)$)"));
    static const QRegularExpression rightOperand(QStringLiteral(R"(^(===|!==|==|!=))"));
    return leftOperand.match(before).hasMatch() || rightOperand.match(after).hasMatch();
}

// Where the value that starts at `from` ends: the end of its line, unless the line
// ends in an operator or a bracket is still open; a ';', or the ',' or '}' that ends
// a model entry's value.
qsizetype endOfValue(const QString& text, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'' || c == u'`') {
            i = ViewSymbols::endOfString(text, i);
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            // With no bracket open, this one closes the object around the value, as in { tip:
            // "Body" }.
            if (depth == 0)
                return i;
            --depth;
        } else if (depth == 0 && (c == u';' || c == u',')) {
            return i;
        } else if (depth == 0 && c == u'\n') {
            // The whole value so far, though only its end matters; a comment after an operator is
            // already blank, so trimming leaves the operator last.
            const QString line = text.mid(from, i - from).trimmed();
            static const QRegularExpression goesOn(QStringLiteral(R"(([?:+(&|]|\|\||&&)$)"));
            qsizetype next = i + 1;
            while (next < text.size() && text[next].isSpace())
                ++next;
            // A value may also go on from the next line's start: with ? "On" and : "Off" on lines
            // of their own, both still belong to it.
            const bool nextContinues = next < text.size()
                && (text[next] == u'?' || text[next] == u':' || text[next] == u'+' || text[next] == u'.');
            if (!line.isEmpty() && !goesOn.match(line).hasMatch() && !nextContinues)
                return i;
        }
    }
    return text.size();
}

}

// Takes the property matches in order, measures each value with endOfValue and reports the quoted
// literals in it that no exception covers. skipUntil marks how far the text is dealt with and is
// kept outside strings, so that the quote walk can start from it.
QStringList ViewTexts::untranslatedIn(const QString& qml, const QString& fileName)
{
    const QString text = ViewSymbols::withoutComments(qml);
    // The lookbehind keeps out longer and grouped names, so subtitle: and header.text: do not
    // match, while a declaration such as property string title: does.
    static const QRegularExpression shown(QStringLiteral(
        R"((?<![\w.])(?:property\s+\w+\s+)?(?:Accessible\.name|Accessible\.description|ToolTip\.text|)"
        R"(text|title|message|buttonText|placeholderText|tip|word|detail|label|acceptLabel|)"
        R"(nameFilters|shortcutText)\s*:\s*)"));
    QStringList found;
    qsizetype skipUntil = 0;
    for (QRegularExpressionMatchIterator it = shown.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Still inside a value already scanned: in text: ok ? title : "Done" the pattern also fits
        // title : and would report Done twice.
        if (match.capturedStart() < skipUntil)
            continue;
        // A match inside a string literal is no property: find it by the quotes before.
        bool inString = false;
        for (qsizetype i = skipUntil; i < match.capturedStart(); ++i) {
            if (text[i] == u'"' || text[i] == u'\'') {
                const qsizetype end = ViewSymbols::endOfString(text, i);
                if (end >= match.capturedStart()) {
                    inString = true;
                    // The next walk has to begin after the closing quote; begun inside the string,
                    // it would take that quote for an opening one.
                    skipUntil = end + 1;
                    break;
                }
                i = end;
            }
        }
        if (inString)
            continue;
        const qsizetype from = match.capturedEnd();
        const qsizetype end = endOfValue(text, from);
        QStringList calls; // the calls the scan is inside, innermost last
        qsizetype valueStart = from;
        for (qsizetype i = from; i < end; ++i) {
            const QChar c = text[i];
            if (c == u'(') {
                calls.append(nameEndingAt(text, i));
            } else if (c == u')' && !calls.isEmpty()) {
                calls.removeLast();
            } else if (c == u'"' || c == u'\'') {
                const qsizetype close = ViewSymbols::endOfString(text, i);
                const QString literal = text.mid(i + 1, close - i - 1);
                // One passing call at any depth around the literal is enough. In qsTr("%1
                // of").arg("Total") the first call is closed by then, so Total is reported. Four
                // characters after the quote leave room for a space and ===.
                const bool passed = std::any_of(calls.cbegin(), calls.cend(), passesLiterals)
                    || !literal.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))
                    || literal == u"Tovra"
                    || isComparison(trimmedBetween(text, valueStart, i),
                        trimmedBetween(text, close + 1, std::min(end, close + 5)));
                if (!passed) {
                    // Blanked comments keep their line ends, so this counts lines of the QML as
                    // given.
                    const qsizetype line = text.left(i).count(u'\n') + 1;
                    found.append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(literal));
                }
                i = close;
            }
        }
        skipUntil = end;
    }
    return found;
}

// A file that cannot be opened is left out of viewCount too, so a count of zero tells a caller
// that an empty list means nothing was read.
ViewTexts::Found ViewTexts::inModule()
{
    Found found;
    QDirIterator views(
        QStringLiteral(":/Tovra"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (views.hasNext()) {
        QFile file(views.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        found.untranslated.append(
            untranslatedIn(QString::fromUtf8(file.readAll()), QFileInfo(file).fileName()));
        ++found.viewCount;
    }
    return found;
}

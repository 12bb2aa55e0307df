// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportRequest.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Each word is matched together with the space after it. That keeps the two kinds of line apart
// although one word begins the other: "imported 0 …" is no request, because "import" is followed
// by "e".
const QByteArray requestWord = QByteArrayLiteral("import");
const QByteArray answerWord = QByteArrayLiteral("imported");

QByteArray withoutNewline(const QByteArray& line)
{
    return line.endsWith('\n') ? line.chopped(1) : line;
}

// Strict on purpose: control bytes, newline and NUL included, and malformed UTF-8 give nullopt
// instead of a replaced character, which would name a different file. Stateless makes a sequence
// cut off at the end count as an error.
std::optional<QString> utf8Text(const QByteArray& bytes)
{
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u == 0x7F || u < 0x20;
        }))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

namespace ImportRequest {

// The path "/a b.md" gives "import %2Fa%20b.md" and a newline, so the only bare spaces are the
// separators. The newline counts towards the limit.
std::optional<QByteArray> encode(const QStringList& paths)
{
    QByteArray line = requestWord;
    for (const QString& path : paths)
        line += ' ' + path.toUtf8().toPercentEncoding();
    line += '\n';
    if (paths.isEmpty() || line.size() > maxLineBytes)
        return std::nullopt;
    return line;
}

bool isRequest(const QByteArray& line)
{
    return line.startsWith(requestWord + ' ');
}

std::optional<QStringList> decode(const QByteArray& line)
{
    if (line.size() > maxLineBytes || !isRequest(line))
        return std::nullopt;
    const QByteArray rest = withoutNewline(line).mid(requestWord.size() + 1);
    QStringList paths;
    // A doubled or trailing space yields an empty piece, which fails the test for a leading slash.
    // One bad path refuses the whole request, so no part of it is imported.
    for (const QByteArray& encoded : rest.split(' ')) {
        const std::optional<QString> path = utf8Text(QByteArray::fromPercentEncoding(encoded));
        // Relative paths mean nothing to the running app, whose folder is its own.
        if (!path || !path->startsWith(u'/'))
            return std::nullopt;
        paths.append(*path);
    }
    return paths;
}

QByteArray encodeAnswer(const Answer& answer)
{
    QByteArray message = answer.message.toUtf8().toPercentEncoding();
    // Cut at a whole escape, so the line stays within the cap and decodes.
    const qsizetype room = maxAnswerBytes - answerWord.size() - 16;
    // The 16 bytes set aside hold two spaces, the newline and the status, at most 11 characters
    // for an int.
    if (message.size() > room) {
        message.truncate(room);
        const qsizetype percent = message.lastIndexOf('%');
        // A tail of "%" or "%E" is dropped, while "%41" has its percent sign three from the end
        // and stays. A character of several bytes may still be split here; decodeAnswer() then
        // shows a replacement character.
        if (percent >= message.size() - 2 && percent >= 0)
            message.truncate(percent);
    }
    return answerWord + ' ' + QByteArray::number(answer.status) + ' ' + message + '\n';
}

std::optional<Answer> decodeAnswer(const QByteArray& line)
{
    if (line.size() > maxAnswerBytes || !line.startsWith(answerWord + ' '))
        return std::nullopt;
    const QByteArray rest = withoutNewline(line).mid(answerWord.size() + 1);
    const qsizetype space = rest.indexOf(' ');
    bool ok = false;
    // Without a second space the whole rest is the status and the message is empty.
    const int status = rest.left(space < 0 ? rest.size() : space).toInt(&ok);
    // The status becomes the command's exit status, which holds 0 to 255; "imported 300 x" is
    // refused.
    if (!ok || status < 0 || status > 255)
        return std::nullopt;
    QByteArray message = QByteArray::fromPercentEncoding(space < 0 ? QByteArray() : rest.mid(space + 1));
    // Printed to a terminal: no control byte of the message may reach it.
    std::replace_if(
        message.begin(), message.end(),
        [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u == 0x7F || (u < 0x20 && u != '\n');
        },
        '?');
    return Answer {status, QString::fromUtf8(message)};
}

} // namespace ImportRequest

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ActivationRequest.h"

#include <algorithm>

namespace {

// encode writes this word before an optional token; decode demands it first, then answers nullopt
// for no request but an empty string for a request without a usable token.
const QByteArray word = QByteArrayLiteral("show");

}

namespace ActivationRequest {

QByteArray encode(const QString& token)
{
    const QByteArray utf8 = token.toUtf8();
    if (utf8.isEmpty() || utf8.size() > maxTokenBytes)
        return word + '\n';
    // With 1024 bytes all escaped, the line is 4 + 1 + 3072 + 1 = 3078 bytes, within maxLineBytes
    // (3080).
    return word + ' ' + utf8.toPercentEncoding() + '\n';
}

std::optional<QString> decode(const QByteArray& line)
{
    QByteArray rest = line;
    if (rest.endsWith('\n'))
        rest.chop(1);
    if (!rest.startsWith(word))
        return std::nullopt;
    rest.remove(0, word.size());
    if (rest.isEmpty())
        return QString();
    // "shower" leaves "er" here and is no request.
    if (!rest.startsWith(' '))
        return std::nullopt;
    const QByteArray token = QByteArray::fromPercentEncoding(rest.mid(1));
    // A token is printable text; anything else would only be refused by the compositor.
    if (token.size() > maxTokenBytes || std::any_of(token.begin(), token.end(), [](char c) {
            // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as
            // control characters without the cast.
            return static_cast<unsigned char>(c) < 0x20;
        }))
        return QString();
    return QString::fromUtf8(token);
}

}

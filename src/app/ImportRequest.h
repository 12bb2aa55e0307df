// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What "tovra --import-markdown FILE…" sends the running app over the
// single-instance socket, and the answer it waits for. The request is one line,
// "import" and the files' absolute paths, each percent-encoded (so no byte of a name
// can end or split the line); the answer is one line, the command's exit status and
// the message it prints, percent-encoded. Both are capped and checked: a line that
// is too long or names anything but absolute paths of text is no request.
namespace ImportRequest {

// Longest request line; an import of more files than fit is refused by the command.
inline constexpr int maxLineBytes = 1024 * 1024;
// Longest answer line.
inline constexpr int maxAnswerBytes = 256 * 1024;

// The request line for the absolute paths, or nothing when it would be too long.
[[nodiscard]] std::optional<QByteArray> encode(const QStringList& paths);
// Whether the line starts as a request does (it may still be refused by decode).
[[nodiscard]] bool isRequest(const QByteArray& line);
// The paths of a request line, or nothing when the line is not a valid request.
[[nodiscard]] std::optional<QStringList> decode(const QByteArray& line);

struct Answer {
    int status = 0;
    QString message;
};
[[nodiscard]] QByteArray encodeAnswer(const Answer& answer);
[[nodiscard]] std::optional<Answer> decodeAnswer(const QByteArray& line);

} // namespace ImportRequest

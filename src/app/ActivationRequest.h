// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a second launch sends the running app over the single-instance socket: one
// line asking it to show its window, with the launch's activation token when it had
// one (on Wayland a window may come forward only with a token the compositor gave).
// The token is percent-encoded, so no byte it holds can end or split the line; a
// running app of an earlier version, which reads only the word, still shows.
namespace ActivationRequest {

// Longest token taken; the compositors' are a few dozen bytes.
inline constexpr int maxTokenBytes = 1024;
// Longest line read; anything longer is not a request.
inline constexpr int maxLineBytes = 8 + 3 * maxTokenBytes;

[[nodiscard]] QByteArray encode(const QString& token);

// The token of a request line (empty for none, or one too long to trust), or
// nothing when the line is not a request.
[[nodiscard]] std::optional<QString> decode(const QByteArray& line);

}

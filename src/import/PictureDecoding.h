// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>

// How a picture's bytes are decoded, by the editor that shows it and by every way a
// picture comes in (a chosen file, a paste, an imported Markdown file): one set of
// limits, so a picture that came in is one the editor can draw.
namespace PictureDecoding {

// Longest side a picture is ever decoded to.
inline constexpr int maxDecodedSide = 3072;
// The most a single decode may allocate; a hostile file claiming a huge size is
// refused instead of exhausting memory.
inline constexpr int allocationLimitMB = 128;
// Decoded sizes are rounded up to this step, so resizing the window by a few pixels
// does not decode again.
inline constexpr int sizeStep = 256;

// The picture scaled down while decoding so that it still covers needed (device
// pixels; empty: as large as allowed), or a null image when the bytes are no picture
// or too large to decode. full, when given, tells whether the result is as large as
// the picture can be.
[[nodiscard]] QImage decode(const QByteArray& bytes, QSize needed = {}, bool* full = nullptr);
// The same for a picture file read from the device (open for reading).
[[nodiscard]] QImage decode(QIODevice* file, QSize needed = {}, bool* full = nullptr);

// Whether bytes may come in as a picture: they decode as the editor would show them,
// small. Broken bytes, no picture at all and one too large to decode are refused.
[[nodiscard]] bool accepts(const QByteArray& bytes);

} // namespace PictureDecoding

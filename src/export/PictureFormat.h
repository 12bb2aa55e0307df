// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The usual file name extension ("png", "jpg", ...) for a picture, told by its first
// bytes (a few hundred are enough); "bin" when they are not a known picture format.
[[nodiscard]] QString pictureExtension(const QByteArray& head);

// How many leading bytes pictureExtension looks at.
inline constexpr qsizetype pictureHeadSize = 512;

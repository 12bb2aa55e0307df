// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <optional>

// The three spaces a document can live in. The string of each case is both its
// identity and its form in the store file.
enum class Space { ideas, work, journal };

inline constexpr std::array<Space, 3> allSpaces {Space::ideas, Space::work, Space::journal};

[[nodiscard]] QString spaceString(Space space);
[[nodiscard]] std::optional<Space> spaceFromString(QStringView text);

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// The command-line side of Tovra, run before any window or the single-instance lock
// exists: "--help", and "--export-markdown FOLDER", which writes every document of
// the store as Markdown into FOLDER. The export only reads the store, so it also
// works while the app runs.
namespace ExportCommand {

// The exit status when the arguments ask for one of these commands (it has then
// run), nullopt when the app should start as usual.
[[nodiscard]] std::optional<int> run(int argc, char** argv);

} // namespace ExportCommand

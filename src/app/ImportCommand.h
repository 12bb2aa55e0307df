// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// "tovra --import-markdown FILE…": each Markdown file becomes a work document. The
// files are named relative to the command's own folder and handed on as absolute
// paths. When Tovra runs on this store, the running app imports them (over the
// single-instance socket) and tells the command what it did; otherwise the command
// takes the store's single-instance lock, imports into the store itself and exits
// without a window. Exit status 0 when every file came in, 1 when the space's limit
// stopped the import or a file was refused, 2 for arguments that make no command.
namespace ImportCommand {

// The exit status when the arguments ask for the import (it has then run), nullopt
// when they do not.
[[nodiscard]] std::optional<int> run(int argc, char** argv);

} // namespace ImportCommand

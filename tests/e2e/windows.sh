# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Finding the app's windows with xdotool; sourced by lib.sh and the benchmarks' scripts.

# Prints the largest visible window of process $1 (the main window, not the
# tray icon or the timer label's child window).
e2e_largest_window() {
    local w best= area=0 X Y WIDTH HEIGHT SCREEN WINDOW
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        WIDTH=0 HEIGHT=0
        eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
        if ((WIDTH * HEIGHT > area)); then area=$((WIDTH * HEIGHT)); best=$w; fi
    done
    # The main window, never the small ones alone while it is still being mapped.
    ((area >= 100 * 100)) && echo "$best"
}

# Prints the first visible window of process $1 whose geometry meets the arithmetic
# predicate $2 on X, Y, WIDTH and HEIGHT ("WIDTH >= 800").
e2e_window_where() {
    local w X Y WIDTH HEIGHT SCREEN WINDOW
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
        if (($2)); then echo "$w"; return 0; fi
    done
    return 1
}

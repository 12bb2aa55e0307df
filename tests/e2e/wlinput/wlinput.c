// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One virtual pointer and one virtual keyboard on a wlroots compositor, kept alive
// for as long as the test drives them: tools that make a new device for every
// command lose the held button and the focus between commands. Reads one command
// a line from stdin and answers "ok" once the compositor has handled it:
//   move X Y      the pointer to X,Y of the layout (of the size given at start)
//   down | up     the left button
//   type TEXT     lowercase letters, digits and spaces
//   key NAME...   keys pressed in turn and released in reverse (ctrl, shift,
//                 return, escape, backspace, tab, a letter or a digit)
//   token         an activation token from the compositor (xdg-activation), as a
//                 launcher hands one to the program it starts: answers "ok TOKEN"

#define _GNU_SOURCE
#include "virtual-keyboard-client-protocol.h"
#include "virtual-pointer-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

// Turns lines from stdin into input events on a Wayland compositor. The objects below are filled
// in by global() during main()'s first roundtrip; the seat and the two managers are required,
// while the activation object may stay null and then only the "token" command is refused. main()
// makes one pointer and one keyboard from the managers, gives the keyboard its keymap, prints
// "ready" and then loops. Each command ends with a roundtrip before its answer is printed, so a
// test that waits for the answer knows the events were taken in.
static struct wl_seat* seat;
static struct zwlr_virtual_pointer_manager_v1* pointerManager;
static struct zwp_virtual_keyboard_manager_v1* keyboardManager;
static struct xdg_activation_v1* activation;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
    uint32_t version)
{
    (void)data;
    (void)version;
    // Only the first seat is bound, even if the compositor announces more. Version 1 is asked for
    // throughout, so the announced version does not matter.
    if (!strcmp(interface, wl_seat_interface.name) && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (!strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name))
        pointerManager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (!strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name))
        keyboardManager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (!strcmp(interface, xdg_activation_v1_interface.name))
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
}

// The data pointer is main()'s tokenValue buffer, whose 512 bytes are the limit given here; the
// value belongs to the event and has to be copied before the handler returns.
static void tokenDone(void* data, struct xdg_activation_token_v1* token, const char* value)
{
    (void)token;
    snprintf(data, 512, "%s", value);
}

static const struct xdg_activation_token_v1_listener tokenListener = {tokenDone};

// Does nothing, but must be there: libwayland aborts when an event arrives for a listener entry
// that is null.
static void globalRemove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

// Event times are in milliseconds from a clock that never goes back. The cast to 32 bits makes
// them wrap after about 49 days, which the protocol's 32-bit field implies anyway.
static uint32_t now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// The evdev code of a key name, or 0.
static uint32_t keyCode(const char* name)
{
    static const char letters[] = "qwertyuiopasdfghjklzxcvbnm";
    // Runs parallel to the letters above, so both must keep the same order: "e" is at index 2 and
    // gives KEY_E. A table is needed because evdev codes follow the rows of the keyboard, not the
    // alphabet.
    static const uint32_t letterCodes[] = {KEY_Q, KEY_W, KEY_E, KEY_R, KEY_T, KEY_Y, KEY_U, KEY_I, KEY_O,
        KEY_P, KEY_A, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H, KEY_J, KEY_K, KEY_L, KEY_Z, KEY_X, KEY_C, KEY_V,
        KEY_B, KEY_N, KEY_M};
    static const struct {
        const char* name;
        uint32_t code;
    } named[] = {{"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT}, {"return", KEY_ENTER}, {"escape", KEY_ESC},
        {"backspace", KEY_BACKSPACE}, {"tab", KEY_TAB}, {"space", KEY_SPACE}};
    for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i)
        if (!strcmp(name, named[i].name))
            return named[i].code;
    // Names of several letters were tried above, so anything else that is not one character is
    // unknown.
    if (strlen(name) != 1)
        return 0;
    const char c = name[0];
    if (c == ' ')
        return KEY_SPACE;
    // Zero has its own case because its key comes after 9 on the keyboard: the codes run from
    // KEY_1 to KEY_9 and then KEY_0. "3" gives KEY_1 + 2, which is KEY_3.
    if (c == '0')
        return KEY_0;
    if (c >= '1' && c <= '9')
        return KEY_1 + (uint32_t)(c - '1');
    const char* at = strchr(letters, c);
    return at && c ? letterCodes[at - letters] : 0;
}

// Set by keymapFile() and 0 until then, so the keymap has to be made before modifierMask() is of
// use.
static uint32_t ctrlMask, shiftMask;

// A keymap for the keyboard, as the compositor wants it: a file it can map.
static int keymapFile(uint32_t* size)
{
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {NULL, NULL, "us", NULL, NULL};
    struct xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, 0) : NULL;
    if (keymap) {
        // The keymap gives a modifier's index, while the protocol wants a bit: index 2 becomes 1
        // << 2, or 4.
        ctrlMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_CTRL);
        shiftMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    }
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int fd = text ? memfd_create("keymap", MFD_CLOEXEC) : -1;
    if (fd >= 0) {
        *size = (uint32_t)strlen(text) + 1;
        // The size counts the ending zero byte, which is written too. A short write counts as a
        // failure, so the caller gets either a complete keymap or -1.
        if (write(fd, text, *size) != (ssize_t)*size) {
            close(fd);
            fd = -1;
        }
    }
    // Reached on success and on failure alike; free() and the two unref calls accept null, so no
    // step above needs its own cleanup.
    free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

static uint32_t modifierMask(uint32_t code)
{
    return code == KEY_LEFTCTRL ? ctrlMask : code == KEY_LEFTSHIFT ? shiftMask : 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT (of the layout)\n", argv[0]);
        return 2;
    }
    const uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("wlinput: no Wayland display\n", stderr);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    // The compositor announces its globals in answer to the registry request, so they have all
    // come in when this returns and can be checked.
    wl_display_roundtrip(display);
    if (!seat || !pointerManager || !keyboardManager) {
        fputs("wlinput: the compositor offers no seat, virtual pointer or virtual keyboard\n", stderr);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer
        = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointerManager, seat);
    struct zwp_virtual_keyboard_v1* keyboard
        = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboardManager, seat);
    uint32_t keymapSize = 0;
    const int keymap = keymapFile(&keymapSize);
    if (keymap < 0) {
        fputs("wlinput: no keymap\n", stderr);
        return 1;
    }
    // The keymap must come before the first key, since key codes mean nothing to the compositor
    // without it.
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymap, keymapSize);
    // The client library duplicates the descriptor when the request is made, so this one can be
    // closed at once.
    close(keymap);
    if (wl_display_roundtrip(display) < 0)
        return 1;
    puts("ready");
    // Output to a pipe is held back until the buffer fills, so without the flush the test would
    // wait for a line that never comes.
    fflush(stdout);

    char line[4096];
    char tokenValue[512] = {0};
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\n")] = 0;
        int ok = 1;
        unsigned x, y;
        if (sscanf(line, "move %u %u", &x, &y) == 2) {
            // The position is sent with the size of the layout as its range: 960 of 1920 is the
            // middle, whatever the real output size. The frame request closes the group of pointer
            // events.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (!strcmp(line, "down") || !strcmp(line, "up")) {
            zwlr_virtual_pointer_v1_button(pointer, now(), BTN_LEFT,
                line[0] == 'd' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (!strncmp(line, "type ", 5)) {
            // Each character is pressed and released before the next. An unknown one stops the
            // loop and fails the command, but those before it have been typed: "type ab!" sends
            // "a" and "b".
            for (const char* c = line + 5; *c && ok; ++c) {
                const char name[2] = {*c, 0};
                const uint32_t code = keyCode(name);
                ok = code != 0;
                if (ok) {
                    zwp_virtual_keyboard_v1_key(keyboard, now(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
                    zwp_virtual_keyboard_v1_key(keyboard, now(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
                }
            }
        } else if (!strncmp(line, "key ", 4)) {
            uint32_t codes[8];
            int count = 0;
            // Spaces and plus signs both separate names, so "key ctrl+a" and "key ctrl a" are the
            // same.
            for (char* name = strtok(line + 4, " +"); name && ok; name = strtok(NULL, " +")) {
                codes[count] = keyCode(name);
                // At most seven keys are taken. An eighth is still stored in the last slot, then
                // fails the command before anything is pressed.
                ok = codes[count] != 0 && count < 7;
                ++count;
            }
            // The compositor passes on the modifiers this keyboard says it holds, not
            // ones it would work out from the keys.
            uint32_t held = 0;
            // For "ctrl a" this presses ctrl, reports it as held, then presses "a", so the letter
            // arrives with ctrl down.
            for (int i = 0; ok && i < count; ++i) {
                zwp_virtual_keyboard_v1_key(keyboard, now(), codes[i], WL_KEYBOARD_KEY_STATE_PRESSED);
                const uint32_t mask = modifierMask(codes[i]);
                if (mask) {
                    held |= mask;
                    zwp_virtual_keyboard_v1_modifiers(keyboard, held, 0, 0, 0);
                }
            }
            // Going backwards lets "a" up while ctrl still counts as held; only then is ctrl
            // released and its bit cleared.
            for (int i = count - 1; ok && i >= 0; --i) {
                zwp_virtual_keyboard_v1_key(keyboard, now(), codes[i], WL_KEYBOARD_KEY_STATE_RELEASED);
                const uint32_t mask = modifierMask(codes[i]);
                if (mask) {
                    held &= ~mask;
                    zwp_virtual_keyboard_v1_modifiers(keyboard, held, 0, 0, 0);
                }
            }
        } else if (!strcmp(line, "token") && activation) {
            struct xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
            tokenValue[0] = 0;
            // The listener is added before the commit, so the answer cannot come without a
            // handler. The roundtrip then waits for it, and a token left empty makes the command
            // fail.
            xdg_activation_token_v1_add_listener(token, &tokenListener, tokenValue);
            xdg_activation_token_v1_commit(token);
            if (wl_display_roundtrip(display) < 0)
                return 1;
            xdg_activation_token_v1_destroy(token);
            ok = tokenValue[0] != 0;
        } else {
            ok = 0;
        }
        // Sends what was queued and waits for the compositor to get through it; the answer below
        // depends on that.
        if (wl_display_roundtrip(display) < 0) {
            fputs("wlinput: the compositor closed the connection\n", stderr);
            return 1;
        }
        if (ok && tokenValue[0])
            printf("ok %s\n", tokenValue);
        else
            puts(ok ? "ok" : "unknown command");
        // Cleared so that the next command is answered with a plain "ok" and not with this token
        // again.
        tokenValue[0] = 0;
        fflush(stdout);
    }
    // Reached when stdin closes. The roundtrip makes sure the compositor has received the two
    // destroy requests before the connection goes.
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}

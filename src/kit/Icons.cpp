// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Icons.h"

#include <QFontDatabase>
#include <QHash>

namespace {
const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> ligatures {
        // Flame, accent and launch.
        {QStringLiteral("flame.fill"), QStringLiteral("local_fire_department")},
        {QStringLiteral("flame"), QStringLiteral("whatshot")},
        {QStringLiteral("sparkles"), QStringLiteral("auto_awesome")},
        // Editor bottom bar and block bar.
        {QStringLiteral("sidebar.right"), QStringLiteral("view_sidebar")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron_right")},
        {QStringLiteral("textformat"), QStringLiteral("text_fields")},
        {QStringLiteral("textformat.size.larger"), QStringLiteral("format_size")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format_align_left")},
        {QStringLiteral("text.quote"), QStringLiteral("format_quote")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("code")},
        {QStringLiteral("minus"), QStringLiteral("remove")},
        {QStringLiteral("photo"), QStringLiteral("photo")},
        {QStringLiteral("checklist"), QStringLiteral("checklist")},
        // Block buttons and context menus.
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("open_in_full")},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("close_fullscreen")},
        {QStringLiteral("rectangle.expand.vertical"), QStringLiteral("expand")},
        {QStringLiteral("rectangle.compress.vertical"), QStringLiteral("compress")},
        {QStringLiteral("trash"), QStringLiteral("delete")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("content_copy")},
        // Checklists and tasks.
        {QStringLiteral("circle"), QStringLiteral("radio_button_unchecked")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check_circle")},
        {QStringLiteral("checkmark"), QStringLiteral("check")},
        {QStringLiteral("xmark"), QStringLiteral("close")},
        {QStringLiteral("plus"), QStringLiteral("add")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("undo")},
        {QStringLiteral("arrow.uturn.forward"), QStringLiteral("redo")},
        {QStringLiteral("plus.circle"), QStringLiteral("add_circle_outline")},
        // Panels.
        {QStringLiteral("calendar"), QStringLiteral("calendar_today")},
        {QStringLiteral("scroll.fill"), QStringLiteral("history_edu")},
        {QStringLiteral("play.fill"), QStringLiteral("play_arrow")},
        {QStringLiteral("pause.fill"), QStringLiteral("pause")},
        {QStringLiteral("arrow.counterclockwise"), QStringLiteral("restart_alt")},
        {QStringLiteral("arrow.up"), QStringLiteral("arrow_upward")},
        // Window controls and the app menu.
        {QStringLiteral("ellipsis"), QStringLiteral("more_horiz")},
        {QStringLiteral("square"), QStringLiteral("crop_square")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("warning_amber")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("ios_share")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("file_download")},
        // The document list.
        {QStringLiteral("sidebar.left"), QStringLiteral("view_list")},
        {QStringLiteral("doc.text"), QStringLiteral("description")},
        {QStringLiteral("pin"), QStringLiteral("push_pin")},
        {QStringLiteral("archivebox"), QStringLiteral("archive")},
        {QStringLiteral("tray.and.arrow.up"), QStringLiteral("unarchive")},
        {QStringLiteral("chevron.down"), QStringLiteral("expand_more")},
        // The quick switcher and find in the document.
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("chevron.up"), QStringLiteral("expand_less")},
        {QStringLiteral("lightbulb"), QStringLiteral("lightbulb")},
        // Changes merged in from another machine.
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("sync")},
    };
    return ligatures;
}
}

bool Icons::loadFont()
{
    static const int id = [] {
        // The system's own fonts come in first. Fontconfig also lists the icon font's
        // web packagings (WOFF2) under the same name, and the font that registers
        // last is the one used: registered before them, the plain file lost to one
        // that every thread drawing an icon decompresses again, 7 ms each here.
        (void)QFontDatabase::families();
        return QFontDatabase::addApplicationFont(QString::fromLatin1(fontPath));
    }();
    return id >= 0;
}

QString Icons::glyph(const QString& name)
{
    return table().value(name);
}

QStringList Icons::names()
{
    return table().keys();
}

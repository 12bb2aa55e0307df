# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's export for the portal's file chooser on Wayland (xdg-foreign v2):
# libwayland-client, the protocol from wayland-protocols turned into C by
# wayland-scanner, and Qt's private native interface, which alone gives a
# window's wl_surface in Qt 6.4. Where any is missing the app builds without it
# and the chooser opens without a parent there.
option(TOVRA_WITH_XDG_FOREIGN "Export the window to the portal's chooser on Wayland, where the pieces are found" ON)
if(NOT TOVRA_WITH_XDG_FOREIGN)
    return()
endif()
pkg_check_modules(TOVRA_WAYLAND_CLIENT QUIET IMPORTED_TARGET wayland-client)
pkg_get_variable(TOVRA_WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
find_program(TOVRA_WAYLAND_SCANNER wayland-scanner)
set(xdg_foreign_xml ${TOVRA_WAYLAND_PROTOCOLS}/unstable/xdg-foreign/xdg-foreign-unstable-v2.xml)
get_target_property(qt_gui_private_includes Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
set(qt_native_interface_found FALSE)
foreach(folder IN LISTS qt_gui_private_includes)
    if(EXISTS ${folder}/qpa/qplatformnativeinterface.h)
        set(qt_native_interface_found TRUE)
    endif()
endforeach()
if(NOT TOVRA_WAYLAND_CLIENT_FOUND OR NOT TOVRA_WAYLAND_SCANNER OR NOT EXISTS ${xdg_foreign_xml}
        OR NOT qt_native_interface_found)
    message(STATUS "No xdg-foreign export (needs libwayland-dev, wayland-protocols, qt6-base-private-dev): "
        "on Wayland the portal's chooser opens without a parent window")
    return()
endif()
enable_language(C)
set(xdg_foreign_dir ${CMAKE_CURRENT_BINARY_DIR}/xdg-foreign)
file(MAKE_DIRECTORY ${xdg_foreign_dir})
add_custom_command(
    OUTPUT ${xdg_foreign_dir}/xdg-foreign-unstable-v2-client-protocol.h
        ${xdg_foreign_dir}/xdg-foreign-unstable-v2-protocol.c
    COMMAND ${TOVRA_WAYLAND_SCANNER} client-header ${xdg_foreign_xml}
        ${xdg_foreign_dir}/xdg-foreign-unstable-v2-client-protocol.h
    COMMAND ${TOVRA_WAYLAND_SCANNER} private-code ${xdg_foreign_xml}
        ${xdg_foreign_dir}/xdg-foreign-unstable-v2-protocol.c
    DEPENDS ${xdg_foreign_xml}
    VERBATIM)
target_sources(tovra_ui PRIVATE ${xdg_foreign_dir}/xdg-foreign-unstable-v2-client-protocol.h
    ${xdg_foreign_dir}/xdg-foreign-unstable-v2-protocol.c)
target_include_directories(tovra_ui PRIVATE ${xdg_foreign_dir})
target_compile_definitions(tovra_ui PRIVATE TOVRA_XDG_FOREIGN)
target_link_libraries(tovra_ui PRIVATE PkgConfig::TOVRA_WAYLAND_CLIENT Qt6::GuiPrivate)

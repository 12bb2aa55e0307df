# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The application root (paths relative to src/): TovraApp, which makes the shared
# objects and wires them, the single instance, the signals that quit, the process's
# environment and the start-up tuning. main.cpp is the executable's own.
list(APPEND TOVRA_UI_SOURCES
    app/AppEnvironment.cpp app/AppEnvironment.h
    app/AppTranslations.cpp app/AppTranslations.h
    app/FontWarmUp.cpp app/FontWarmUp.h
    app/GraphicsWarmUp.cpp app/GraphicsWarmUp.h
    app/SceneBackend.cpp app/SceneBackend.h
    app/InstanceFolder.cpp app/InstanceFolder.h
    app/QuitOnSignal.cpp app/QuitOnSignal.h
    app/ReexposeFilter.cpp app/ReexposeFilter.h
    app/ActivationRequest.cpp app/ActivationRequest.h
    app/ImportRequest.cpp app/ImportRequest.h
    app/ImportCommand.cpp app/ImportCommand.h
    app/SingleInstance.cpp app/SingleInstance.h
    app/StartupHeapTrim.cpp app/StartupHeapTrim.h
    app/StartupTrace.cpp app/StartupTrace.h
    app/TovraApp.cpp app/TovraApp.h
)

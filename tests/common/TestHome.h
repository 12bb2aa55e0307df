// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// A test program's own home: HOME points into a folder that is removed at the end,
// the XDG data and config folders follow it, and Qt's test mode keeps the standard
// locations apart too, so no test reads or writes the real home. Make it first in
// main(), before the application object.
class TestHome {
public:
    TestHome()
    {
        if (m_dir.isValid()) {
            qputenv("HOME", QFile::encodeName(m_dir.path()));
            qunsetenv("XDG_DATA_HOME");
            qunsetenv("XDG_CONFIG_HOME");
        }
        QStandardPaths::setTestModeEnabled(true);
    }

    [[nodiscard]] bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

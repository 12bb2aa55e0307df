// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the application icon for the icon theme: the SVG and the fixed PNG
// sizes, as <out>/scalable/apps/<id>.svg and <out>/<n>x<n>/apps/<id>.png.

#include "AppIconArt.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Writes the SVG first and then a PNG for each size, creating folders as needed and stopping at
// the first failure; files already written stay. The exit code is 0 for success, 1 for a failed
// write and 2 for wrong arguments.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: tovra-icon-generator <output folder>\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString name = QLatin1String(AppIconArt::appId);

    const QString scalable = out + QStringLiteral("/scalable/apps");
    QFile svg(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"));
    // flush() brings out a write error that buffering would otherwise hide until the file is
    // closed.
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || svg.write(AppIconArt::svg().toUtf8()) < 0 || !svg.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (const int size : AppIconArt::pngSizes) {
        // %1 is replaced in both places: 48 gives <out>/48x48/apps.
        const QString folder = out + QStringLiteral("/%1x%1/apps").arg(size);
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !AppIconArt::render(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

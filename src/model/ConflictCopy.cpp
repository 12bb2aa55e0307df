// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConflictCopy.h"

#include <QRegularExpression>

namespace ConflictCopy {

bool isCopyOf(const QString& storeFileName, const QString& fileName)
{
    const qsizetype dot = storeFileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString stem = QRegularExpression::escape(storeFileName.left(dot));
    const QString suffix = QRegularExpression::escape(storeFileName.mid(dot));
    // Syncthing names the device by the first block of its id; Nextcloud's clients
    // have put a user name before the date in some versions, so only the brackets
    // are relied on there.
    const QRegularExpression syncthing(
        QStringLiteral("^%1\\.sync-conflict-\\d{8}-\\d{6}-[A-Za-z0-9]+%2$").arg(stem, suffix));
    const QRegularExpression nextcloud(
        QStringLiteral("^%1 \\(conflicted copy [^/()]+\\)%2$").arg(stem, suffix));
    return syncthing.match(fileName).hasMatch() || nextcloud.match(fileName).hasMatch();
}

} // namespace ConflictCopy

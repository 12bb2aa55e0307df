// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceLines.h"

#include "TovraVoice.h"

// The table's name is also the key of its no-repeat memory, so the two tables remember their last
// lines separately.
QString VoiceLines::pick(const QString& table)
{
    if (table == QLatin1String("emptyNotes"))
        return TovraVoice::pick(TovraVoice::emptyNotes(), table);
    if (table == QLatin1String("error"))
        return TovraVoice::pick(TovraVoice::errorLines(), table);
    return {};
}

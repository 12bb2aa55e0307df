// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyNames.h"

#include <QKeySequence>

// Both lookups go through QKeySequence and end in its native text, so a key reads the same whether
// it came from a standard command or a portable string.
QString KeyNames::standard(int standardKey)
{
    const QList<QKeySequence> bindings
        = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standardKey));
    return bindings.isEmpty() ? QString() : bindings.first().toString(QKeySequence::NativeText);
}

QString KeyNames::of(const QString& portable)
{
    return QKeySequence(portable, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

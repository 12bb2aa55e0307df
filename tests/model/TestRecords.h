// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QString>
#include <bit>
#include <cstdint>

// Records have no equality of their own (they are matched by id in the app), so
// the tests compare them field by field. Returns the first difference found, or an
// empty string when the lists agree in every field; doubles must agree bit for bit.
namespace TestRecords {

inline QString optionalText(const std::optional<bool>& value)
{
    return value ? (*value ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("absent");
}

// Stricter than == for zeros, as 0.0 and -0.0 differ here, and looser for NaN, which equals itself
// when the bits match.
inline bool sameDouble(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline QString blockDifference(const Block& a, const Block& b)
{
    if (a.id != b.id)
        return QStringLiteral("id %1 vs %2").arg(a.id.toString(), b.id.toString());
    if (a.type != b.type)
        return QStringLiteral("type %1 vs %2").arg(blockTypeString(a.type), blockTypeString(b.type));
    // Both texts go in through one arg call, so a "%2" inside the first content is not taken for a
    // placeholder.
    if (a.content != b.content)
        return QStringLiteral("content \"%1\" vs \"%2\"").arg(a.content.toString(), b.content.toString());
    // The second half is reached only when both sides have a picture or both lack one, so testing
    // a.imageData is enough before reading b's.
    if (a.imageData.has_value() != b.imageData.has_value()
        || (a.imageData && a.imageData->base64() != b.imageData->base64()))
        return QStringLiteral("imageData differs");
    if (a.todos.has_value() != b.todos.has_value())
        return QStringLiteral("todos present in one only");
    if (a.todos) {
        if (a.todos->size() != b.todos->size())
            return QStringLiteral("todo count %1 vs %2").arg(a.todos->size()).arg(b.todos->size());
        for (qsizetype i = 0; i < a.todos->size(); ++i) {
            const TodoItem& x = a.todos->at(i);
            const TodoItem& y = b.todos->at(i);
            if (x.id != y.id || x.text != y.text || x.done != y.done)
                return QStringLiteral("todo %1 differs").arg(i);
        }
    }
    if (a.isFullWidth != b.isFullWidth)
        return QStringLiteral("isFullWidth %1 vs %2")
            .arg(optionalText(a.isFullWidth), optionalText(b.isFullWidth));
    // An absent title and an empty one differ, and the message shows them as "<absent>" and "".
    if (a.bannerTitle != b.bannerTitle)
        return QStringLiteral("bannerTitle \"%1\" vs \"%2\"")
            .arg(a.bannerTitle.value_or(QStringLiteral("<absent>")),
                b.bannerTitle.value_or(QStringLiteral("<absent>")));
    return {};
}

inline QString documentDifference(const TovraDocument& a, const TovraDocument& b)
{
    if (a.id != b.id)
        return QStringLiteral("id %1 vs %2").arg(a.id.toString(), b.id.toString());
    if (a.space != b.space)
        return QStringLiteral("space %1 vs %2").arg(spaceString(a.space), spaceString(b.space));
    // Seventeen significant digits tell any two different finite doubles apart, so the message
    // cannot show two equal numbers for them.
    if (!sameDouble(a.createdAt, b.createdAt))
        return QStringLiteral("createdAt %1 vs %2").arg(a.createdAt, 0, 'g', 17).arg(b.createdAt, 0, 'g', 17);
    if (a.updatedAt.has_value() != b.updatedAt.has_value()
        || (a.updatedAt && !sameDouble(*a.updatedAt, *b.updatedAt)))
        return QStringLiteral("updatedAt differs");
    if (a.isPinned != b.isPinned)
        return QStringLiteral("isPinned %1 vs %2").arg(optionalText(a.isPinned), optionalText(b.isPinned));
    if (a.isArchived != b.isArchived)
        return QStringLiteral("isArchived %1 vs %2")
            .arg(optionalText(a.isArchived), optionalText(b.isArchived));
    if (a.blocks.size() != b.blocks.size())
        return QStringLiteral("block count %1 vs %2").arg(a.blocks.size()).arg(b.blocks.size());
    for (qsizetype i = 0; i < a.blocks.size(); ++i) {
        const QString difference = blockDifference(a.blocks[i], b.blocks[i]);
        // The inner text is inserted last, after the index, so percent signs from a block's
        // content are not replaced by a later arg.
        if (!difference.isEmpty())
            return QStringLiteral("block %1: %2").arg(i).arg(difference);
    }
    return {};
}

inline QString difference(const QList<TovraDocument>& a, const QList<TovraDocument>& b)
{
    if (a.size() != b.size())
        return QStringLiteral("document count %1 vs %2").arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        // The local string hides the function of the same name inside the loop.
        const QString difference = documentDifference(a[i], b[i]);
        if (!difference.isEmpty())
            return QStringLiteral("document %1: %2").arg(i).arg(difference);
    }
    return {};
}

} // namespace TestRecords

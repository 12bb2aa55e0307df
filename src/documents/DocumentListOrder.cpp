// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentListOrder.h"

#include "TextTrim.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
std::optional<DocumentListSection> sectionOf(const TovraDocument& document)
{
    // No section means that the document is left out of the list.
    if (document.space != Space::work && document.space != Space::ideas)
        return std::nullopt;
    // Tested before the others, so archiving outweighs both the pin and the space: a pinned spark
    // that is archived is listed under Archived.
    if (document.isArchived.value_or(false))
        return DocumentListSection::Archived;
    if (document.space == Space::ideas)
        return DocumentListSection::Sparks;
    return document.isPinned.value_or(false) ? DocumentListSection::Pinned : DocumentListSection::Documents;
}
}

QList<DocumentListPlace> documentListOrder(const QList<TovraDocument>& documents)
{
    struct Keyed {
        DocumentListPlace place;
        bool pinned;
        Timestamp createdAt;
    };
    QList<Keyed> keyed;
    keyed.reserve(documents.size());
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const TovraDocument& document = documents[i];
        // The index into the given list is stored with each place, so a caller can find the
        // document again after sorting. It holds only as long as that list is unchanged.
        if (const std::optional<DocumentListSection> section = sectionOf(document))
            keyed.append({{document.id, *section, i}, document.isPinned.value_or(false), document.createdAt});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Sections compare by their order in the enum, so reordering the enum reorders the list.
        if (a.place.section != b.place.section)
            return a.place.section < b.place.section;
        // Pinned sparks lead their section as pinned documents lead theirs.
        if (a.place.section == DocumentListSection::Sparks && a.pinned != b.pinned)
            return a.pinned;
        // A later createdAt comes first. Equal times compare as neither before the other, which
        // leaves them to the stable sort.
        return a.createdAt > b.createdAt;
    });
    QList<DocumentListPlace> places;
    places.reserve(keyed.size());
    for (const Keyed& entry : std::as_const(keyed))
        places.append(entry.place);
    return places;
}

QString sparkRowTitle(const TovraDocument& spark)
{
    for (const Block& block : spark.blocks) {
        // The first piece of a long text holds its first line, or a start of it.
        const QString text
            = block.content.isPieced() ? block.content.pieces().first().text : block.content.toString();
        const qsizetype end = text.indexOf(u'\n');
        // A line of nothing but whitespace counts as empty, and the next block is tried.
        const QString line = trimmedWhitespace(end < 0 ? text : text.left(end));
        if (!line.isEmpty())
            return line;
    }
    return QCoreApplication::translate("TovraDocument", "Untitled");
}

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaretPlaces.h"

namespace CaretPlaces {
namespace {
// Calls visit(place, blockIndex) for every place, in document order.
template <typename Visit> void forEachPlace(const TovraDocument& document, Visit visit)
{
    for (int i = 0; i < document.blocks.size(); ++i) {
        const Block& block = document.blocks[i];
        if (isTextKind(block.type) || (block.hasImage() && block.fullWidth())) {
            visit(Place {block.id, {}}, i);
        } else if (block.type == BlockType::Sticky && block.todos) {
            for (const TodoItem& item : *block.todos)
                visit(Place {block.id, item.id}, i);
        }
    }
}
}

QList<Place> all(const TovraDocument& document)
{
    QList<Place> places;
    forEachPlace(document, [&places](const Place& place, int) { places.append(place); });
    return places;
}

bool exists(const TovraDocument& document, const Place& place)
{
    return all(document).contains(place);
}

std::optional<Place> first(const TovraDocument& document)
{
    const QList<Place> places = all(document);
    return places.isEmpty() ? std::nullopt : std::optional<Place>(places.first());
}

std::optional<Place> neighbour(const TovraDocument& document, const Place& from, int step)
{
    const QList<Place> places = all(document);
    const qsizetype at = places.indexOf(from);
    // A place no longer in the document has no neighbour, so the caller gets nothing rather than a
    // guess.
    if (at < 0 || step == 0)
        return std::nullopt;
    // Only the sign of step counts, and the ends don't wrap: of three places, step 1 from index 2
    // gives 3, hence nothing.
    const qsizetype next = at + (step < 0 ? -1 : 1);
    return next >= 0 && next < places.size() ? std::optional<Place>(places[next]) : std::nullopt;
}

std::optional<CaretAt> besideRemoved(const TovraDocument& document, const QUuid& blockId)
{
    // The block must still be in the document, since its index divides the places before it from
    // those after.
    const int removed = document.indexOfBlock(blockId);
    if (removed < 0)
        return std::nullopt;
    std::optional<CaretAt> before;
    std::optional<CaretAt> after;
    // before is overwritten until the nearest earlier place remains, while after keeps its first;
    // the removed block's own places match neither branch.
    forEachPlace(document, [&](const Place& place, int index) {
        if (index < removed)
            before = CaretAt {place, -1};
        else if (index > removed && !after)
            after = CaretAt {place, 0};
    });
    return before ? before : after;
}
}

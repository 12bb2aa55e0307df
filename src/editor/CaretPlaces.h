// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QUuid>
#include <optional>

// The places of a document that take the keyboard's caret, in document order:
// the text of a heading, body, quote or code block, the title of a banner and
// each item of a checklist card. Tab walks them; coming back to the document
// looks for the one the caret left.
namespace CaretPlaces {

struct Place {
    QUuid blockId;
    QUuid todoId; // null: the block's own field, not one of its checklist items
    friend bool operator==(const Place&, const Place&) = default;
};

// A place and the caret in it (-1: at the end of its text).
struct CaretAt {
    Place place;
    int position = -1;
};

[[nodiscard]] QList<Place> all(const TovraDocument& document);
[[nodiscard]] bool exists(const TovraDocument& document, const Place& place);
[[nodiscard]] std::optional<Place> first(const TovraDocument& document);
// The place before (step -1) or after (step 1) one of the document's places.
[[nodiscard]] std::optional<Place> neighbour(const TovraDocument& document, const Place& from, int step);
// Where the caret goes from a block about to be removed: the end of the place
// before it, else the start of the place after it.
[[nodiscard]] std::optional<CaretAt> besideRemoved(const TovraDocument& document, const QUuid& blockId);
}

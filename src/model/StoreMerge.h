// SPDX-FileCopyrightText: 2027 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QList>
#include <QUuid>

// A three-way merge of two versions of the document list that grew apart from one
// common version: this app's own list ("ours") and one another machine wrote
// ("theirs"), both descended from a version this app read or wrote ("base").
// Documents, blocks and checklist items are matched by id, so an edit on one side
// and an edit of something else on the other both survive; no text is ever lost.
namespace StoreMerge {

// The same block changed differently on both sides: ours stays in place, theirs
// follows it as a new block with a new id.
struct Conflict {
    QUuid documentId;
    QUuid ourBlockId;
    QUuid theirBlockId; // the new block that holds their version
    // The same checklist item changed differently on both sides: ours stays in place
    // and theirs follows it in the same checklist as a new item with a new id. Both
    // block ids then name the block holding the two. theirTodoId is null for a block's
    // conflict (ourTodoId may be null either way: an item's id may be the null id).
    QUuid ourTodoId {};
    QUuid theirTodoId {};
    friend bool operator==(const Conflict&, const Conflict&) = default;
};

struct Result {
    QList<TovraDocument> documents;
    QList<Conflict> conflicts;
    // Whether anything of theirs came in: false when the merge gave back ours.
    bool tookTheirs = false;
};

// Pure, and safe on any thread: reads the three lists and builds a new one; records
// that are unchanged share their data with the lists given (the whole list is ours
// when nothing came in). Pictures are compared without copying their bytes.
[[nodiscard]] Result merge(
    const QList<TovraDocument>& base, const QList<TovraDocument>& ours, const QList<TovraDocument>& theirs);

// How the merge tells a changed checklist item from one as it was, for callers that
// weigh versions the way it does. Ids are not compared: they are the caller's to match.
[[nodiscard]] bool sameTodo(const TodoItem& a, const TodoItem& b);

} // namespace StoreMerge

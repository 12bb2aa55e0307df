// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Space.h"
#include "TovraDocument.h"

#include <QList>
#include <QUuid>

// The sections of the document list, in the order they are shown.
enum class DocumentListSection { Pinned, Documents, Sparks, Archived };

// One document's place in the list: its section and its index in the state's list.
struct DocumentListPlace {
    QUuid id;
    DocumentListSection section = DocumentListSection::Documents;
    qsizetype index = 0;

    friend bool operator==(const DocumentListPlace&, const DocumentListPlace&) = default;
};

// The order of the document list: the work documents (pinned first, then the
// others, each newest first by createdAt), the sparks (pinned first, newest first),
// then every archived document of both, newest first. Documents with equal
// createdAt keep their list order. Other spaces are not listed.
[[nodiscard]] QList<DocumentListPlace> documentListOrder(const QList<TovraDocument>& documents);

// What a spark's row shows: the first line of its text, or "Untitled".
[[nodiscard]] QString sparkRowTitle(const TovraDocument& spark);

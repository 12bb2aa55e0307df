// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TovraDocument.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The JSON form of the document list: a compact UTF-8 array, no byte-order mark,
// upper-case UUIDs, pictures as unbroken Base64 text.
[[nodiscard]] QByteArray encodeDocuments(const QList<TovraDocument>& documents);

// The same text in pieces, for writing it out without first copying the pictures
// into one buffer: the pieces, in order, are slices of `text` (the records) and the
// pictures' own Base64 texts, which `pictures` keeps alive. Their concatenation is
// exactly what encodeDocuments returns.
struct EncodedDocuments {
    QList<QByteArrayView> pieces;
    QByteArray text;
    QList<QByteArray> pictures;

    [[nodiscard]] qsizetype size() const;
};
[[nodiscard]] EncodedDocuments encodeDocumentsInPieces(const QList<TovraDocument>& documents);

// Strict, all-or-nothing: any malformed JSON, wrong type, missing required key,
// unknown space or block type, bad UUID or bad Base64 rejects the whole text.
[[nodiscard]] std::optional<QList<TovraDocument>> decodeDocuments(const QByteArray& json);

// The reader looks up to this many bytes past the end of the text.
inline constexpr qsizetype storeReadPadding = 64;

// The same, for text followed by at least storeReadPadding readable bytes of the same
// allocation (of any value), which is then parsed in place instead of being copied
// first. StoreFile::load reads the file that way.
[[nodiscard]] std::optional<QList<TovraDocument>> decodePaddedDocuments(const char* json, qsizetype size);
// The same, telling whether any record held keys this version does not know (which
// the records decoded do not keep).
[[nodiscard]] std::optional<QList<TovraDocument>> decodePaddedDocuments(
    const char* json, qsizetype size, bool* unknownKeys);

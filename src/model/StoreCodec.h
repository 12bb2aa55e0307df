#pragma once

#include "TovraDocument.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The JSON form of the document list: a compact UTF-8 array, no byte-order mark,
// upper-case UUIDs, pictures as unbroken Base64 text.
[[nodiscard]] QByteArray encodeDocuments(const QList<TovraDocument>& documents);

// Strict, all-or-nothing: any malformed JSON, wrong type, missing required key,
// unknown space or block type, bad UUID or bad Base64 rejects the whole text.
[[nodiscard]] std::optional<QList<TovraDocument>> decodeDocuments(const QByteArray& json);

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The store decoder takes any bytes without a crash, and what it accepts it gives
// back unchanged: encoded again and decoded, the documents are the same, and the
// decoder that reads in place agrees with the one that copies.

#include "StoreCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QList<TovraDocument>> decoded = decodeDocuments(json);

    std::vector<char> padded(size + storeReadPadding, '\0');
    if (size > 0)
        std::memcpy(padded.data(), data, size);
    const std::optional<QList<TovraDocument>> inPlace = decodePaddedDocuments(padded.data(), qsizetype(size));
    if (decoded.has_value() != inPlace.has_value())
        std::abort();
    if (!decoded)
        return 0;
    const QByteArray encoded = encodeDocuments(*decoded);
    if (encodeDocuments(*inPlace) != encoded)
        std::abort();
    const std::optional<QList<TovraDocument>> again = decodeDocuments(encoded);
    if (!again || encodeDocuments(*again) != encoded)
        std::abort();
    return 0;
}

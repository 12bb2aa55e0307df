// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageData.h"

#include "HugePages.h"
#include "PictureSpill.h"
#include "PictureText.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Checks, holds and compares pictures as Base64 text, decoding only when bytes() is called. Raw
// memory is copied and checked in one pass, then handed to made(), which wraps the text in a
// shared PictureText and may queue it for spilling. An empty picture has no PictureText at all, so
// the readers test m_text first.
constexpr bool isBase64Char(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

constexpr std::array<bool, 256> base64Chars = [] {
    std::array<bool, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[c] = isBase64Char(static_cast<unsigned char>(c));
    return table;
}();

// True when every byte is in the Base64 alphabet (padding excluded); the bytes are
// copied to `copy` on the way when it is given. Pictures run to megabytes and are
// checked at every load, so 64 bytes are tested at a time.
bool allBase64Chars(const unsigned char* data, qsizetype size, unsigned char* copy = nullptr)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // With first 'A' and span 25, 'Z' gives 25 - 25 = 0 and matches, '[' gives 26 - 25 = 1 and
    // does not; '@' wraps round to 255 and fails too.
    const auto inRange = [zero](__m128i v, char first, char span) {
        // (v - first) <= span, unsigned: the saturating subtraction leaves zero.
        const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(first));
        return _mm_cmpeq_epi8(_mm_subs_epu8(offset, _mm_set1_epi8(span)), zero);
    };
    for (; i + 64 <= size; i += 64) {
        __m128i valid = _mm_set1_epi8(-1);
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * part));
            if (copy)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + i + 16 * part), v);
            __m128i ok = _mm_or_si128(inRange(v, 'A', 25), inRange(v, 'a', 25));
            ok = _mm_or_si128(ok, inRange(v, '0', 9));
            ok = _mm_or_si128(ok, _mm_cmpeq_epi8(v, _mm_set1_epi8('+')));
            ok = _mm_or_si128(ok, _mm_cmpeq_epi8(v, _mm_set1_epi8('/')));
            valid = _mm_and_si128(valid, ok);
        }
        // One bad byte clears its lane in valid, so the mask is no longer all ones. The copy is
        // then left incomplete, and the caller must drop it.
        if (_mm_movemask_epi8(valid) != 0xFFFF)
            return false;
    }
#endif
    bool valid = true;
    // The bytes after the last full 64, or all of them without SSE2: of 100 bytes, the last 36
    // come here.
    for (; i < size; ++i) {
        valid &= base64Chars[data[i]];
        if (copy)
            copy[i] = data[i];
    }
    return valid;
}

// The length without the "=" padding, or -1 when the length itself is wrong.
qsizetype unpaddedLength(const char* data, qsizetype size)
{
    if (size % 4 != 0)
        return -1;
    qsizetype body = size;
    // A nonzero size is at least 4 here, so reading data[size - 2] stays inside. At most two "="
    // are taken off: "====" leaves "==", which then fails the alphabet check.
    if (size > 0 && data[size - 1] == '=') {
        --body;
        if (data[size - 2] == '=')
            --body;
    }
    return body;
}
}

bool isValidBase64(const char* data, qsizetype size)
{
    const qsizetype body = unpaddedLength(data, size);
    return body >= 0 && allBase64Chars(reinterpret_cast<const unsigned char*>(data), body);
}

ImageData ImageData::made(QByteArray base64)
{
    ImageData data;
    if (base64.isEmpty())
        return data;
    // Asked before the move below, which takes the text out of base64.
    const bool spill = PictureSpill::accepts(base64.size());
    data.m_text = std::make_shared<PictureText>(std::move(base64));
    if (spill)
        PictureSpill::keepLater(data.m_text);
    return data;
}

ImageData ImageData::fromBytes(const QByteArray& bytes)
{
    return made(bytes.toBase64());
}

std::optional<ImageData> ImageData::fromBase64(const QByteArray& base64)
{
    if (!isValidBase64(base64.constData(), base64.size()))
        return std::nullopt;
    ImageData data;
    if (!base64.isEmpty())
        data.m_text = std::make_shared<PictureText>(base64);
    return data;
}

std::optional<ImageData> ImageData::fromBase64(const char* base64, qsizetype size)
{
    const qsizetype body = unpaddedLength(base64, size);
    if (body < 0)
        return std::nullopt;
    // Left uninitialized so that no page is written before the huge page advice on the next line.
    QByteArray text(size, Qt::Uninitialized);
    adviseHugePages(text.data(), text.size());
    auto* copy = reinterpret_cast<unsigned char*>(text.data());
    if (!allBase64Chars(reinterpret_cast<const unsigned char*>(base64), body, copy))
        return std::nullopt;
    std::memcpy(copy + body, base64 + body, size_t(size - body)); // the padding
    return made(std::move(text));
}

QByteArray ImageData::base64() const
{
    return m_text ? m_text->text() : QByteArray();
}

qsizetype ImageData::base64Size() const
{
    return m_text ? m_text->size() : 0;
}

QByteArray ImageData::bytes() const
{
    return QByteArray::fromBase64(base64());
}

bool operator==(const ImageData& a, const ImageData& b)
{
    // Also covers two empty pictures, whose pointers are both null. Otherwise the sizes are
    // compared first, so that texts of different length are never fetched.
    if (a.m_text == b.m_text)
        return true;
    return a.base64Size() == b.base64Size() && a.base64() == b.base64();
}

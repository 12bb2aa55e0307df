// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

class PictureText;

// The picture bytes of an image block. They are kept as the Base64 text they are
// stored with, so a save copies that text instead of encoding megabytes again and
// a load does not decode pictures nobody looks at. Implicitly shared: copying a
// block never copies the picture. Large text moves from the heap to the file beside
// the store (PictureSpill) on a thread of the spill's own, soon after it is made, so
// that neither a load nor an import waits for the disk; readers never notice.
class ImageData {
public:
    ImageData() = default;

    // The bytes of a picture file, as read.
    [[nodiscard]] static ImageData fromBytes(const QByteArray& bytes);
    // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks); nullopt
    // when the text is not exactly that.
    [[nodiscard]] static std::optional<ImageData> fromBase64(const QByteArray& base64);
    // The same for text elsewhere in memory, copied and checked in one pass.
    [[nodiscard]] static std::optional<ImageData> fromBase64(const char* base64, qsizetype size);

    // The text as it is now: where it lives may change later (from the heap to the
    // spill file), the bytes never do. The result stays valid for as long as it is held.
    [[nodiscard]] QByteArray base64() const;
    [[nodiscard]] qsizetype base64Size() const;
    [[nodiscard]] QByteArray bytes() const;
    [[nodiscard]] bool isEmpty() const { return base64Size() == 0; }
    // The same for every copy of one picture, for as long as one exists; a cache key.
    [[nodiscard]] const void* identity() const { return m_text.get(); }

    // Same picture. Cheap when both are copies of one, as copies of a block are.
    friend bool operator==(const ImageData& a, const ImageData& b);

private:
    static ImageData made(QByteArray base64);
    std::shared_ptr<PictureText> m_text;
};

// True when the text is canonical standard Base64 as described above.
[[nodiscard]] bool isValidBase64(const char* data, qsizetype size);

#pragma once

#include <QByteArray>
#include <optional>

// The picture bytes of an image block. They are kept as the Base64 text they are
// stored with, so a save copies that text instead of encoding megabytes again and
// a load does not decode pictures nobody looks at. Implicitly shared: copying a
// block never copies the picture.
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

    [[nodiscard]] const QByteArray& base64() const { return m_base64; }
    [[nodiscard]] QByteArray bytes() const;
    [[nodiscard]] bool isEmpty() const { return m_base64.isEmpty(); }

    // Same picture. Cheap when both share one buffer, as copies of a block do.
    friend bool operator==(const ImageData& a, const ImageData& b)
    {
        return a.m_base64.constData() == b.m_base64.constData() || a.m_base64 == b.m_base64;
    }

private:
    explicit ImageData(QByteArray base64)
        : m_base64(std::move(base64))
    {
    }
    QByteArray m_base64;
};

// True when the text is canonical standard Base64 as described above.
[[nodiscard]] bool isValidBase64(const char* data, qsizetype size);

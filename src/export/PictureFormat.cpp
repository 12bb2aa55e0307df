// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureFormat.h"

#include <QMimeDatabase>

#include <array>

namespace {

struct Signature {
    // Formats with a variable start, such as a length field before "ftyp", match further in.
    // Offset 8 also makes the lookup demand a leading "RIFF".
    qsizetype offset;
    // Signatures containing a NUL need an explicit length, since a view of a plain literal ends at
    // its first NUL.
    QByteArrayView bytes;
    const char* extension;
};

// Formats the app's image decoder reads and the common ones a user might pick.
constexpr std::array signatures {
    Signature {0, "\x89PNG\r\n\x1a\n", "png"},
    Signature {0, "\xff\xd8\xff", "jpg"},
    Signature {0, "GIF87a", "gif"},
    Signature {0, "GIF89a", "gif"},
    Signature {8, "WEBP", "webp"},
    Signature {0, "BM", "bmp"},
    Signature {0, QByteArrayView("II*\0", 4), "tiff"},
    Signature {0, QByteArrayView("MM\0*", 4), "tiff"},
    Signature {0, QByteArrayView("\0\0\1\0", 4), "ico"},
    Signature {4, "ftypavif", "avif"},
    Signature {4, "ftypheic", "heic"},
    Signature {4, "ftypheix", "heic"},
    Signature {4, "ftypmif1", "heif"},
    Signature {0, QByteArrayView("\0\0\0\x0cjP  ", 8), "jp2"},
    Signature {0, QByteArrayView("\xff\x0a", 2), "jxl"},
    Signature {0, QByteArrayView("\0\0\0\x0cJXL ", 8), "jxl"},
    Signature {0, "8BPS", "psd"},
    Signature {0, "qoif", "qoi"},
};

} // namespace

QString pictureExtension(const QByteArray& head)
{
    for (const Signature& signature : signatures) {
        // The offset is clamped because sliced() may not start past the end: 5 bytes tested at
        // offset 8 leave an empty view, which matches nothing.
        if (QByteArrayView(head)
                .sliced(std::min(signature.offset, head.size()))
                .startsWith(signature.bytes)) {
            // "RIFF....WEBP": the container must be RIFF too.
            if (signature.offset == 8 && !head.startsWith("RIFF"))
                continue;
            return QString::fromLatin1(signature.extension);
        }
    }
    // Text formats (SVG) and anything rarer: ask the MIME database.
    const QMimeType type = QMimeDatabase().mimeTypeForData(head);
    if (type.name().startsWith(QLatin1String("image/")) && !type.preferredSuffix().isEmpty())
        return type.preferredSuffix();
    return QStringLiteral("bin");
}

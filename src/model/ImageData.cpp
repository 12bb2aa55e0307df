#include "ImageData.h"

namespace {
constexpr bool isBase64Char(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}

bool isValidBase64(const char* data, qsizetype size)
{
    if (size % 4 != 0)
        return false;
    qsizetype body = size;
    if (size > 0 && data[size - 1] == '=') {
        --body;
        if (data[size - 2] == '=')
            --body;
    }
    for (qsizetype i = 0; i < body; ++i) {
        if (!isBase64Char(static_cast<unsigned char>(data[i])))
            return false;
    }
    return true;
}

ImageData ImageData::fromBytes(const QByteArray& bytes) { return ImageData(bytes.toBase64()); }

std::optional<ImageData> ImageData::fromBase64(const QByteArray& base64)
{
    if (!isValidBase64(base64.constData(), base64.size()))
        return std::nullopt;
    return ImageData(base64);
}

QByteArray ImageData::bytes() const { return QByteArray::fromBase64(m_base64); }

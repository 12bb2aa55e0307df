#include "BlockLook.h"

#include "BlockType.h"

#include <QDir>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {
BlockType typeOf(const QString& type) { return blockTypeFromString(type).value_or(BlockType::textSmall); }
}

int BlockLook::bottomPadding(const QString& type)
{
    switch (typeOf(type)) {
    case BlockType::textLarge:
        return 8;
    case BlockType::textSmall:
        return 4;
    case BlockType::divider:
        return 0;
    case BlockType::quote:
    case BlockType::code:
    case BlockType::image:
    case BlockType::sticky:
        return 12;
    }
    return 0;
}

bool BlockLook::isTextKind(const QString& type)
{
    const std::optional<BlockType> blockType = blockTypeFromString(type);
    return blockType && ::isTextKind(*blockType);
}

bool BlockLook::isDraggable(const QString& type)
{
    const std::optional<BlockType> blockType = blockTypeFromString(type);
    return blockType
        && (*blockType == BlockType::divider || *blockType == BlockType::image || *blockType == BlockType::sticky);
}

QString BlockLook::viewKind(const QString& type)
{
    switch (typeOf(type)) {
    case BlockType::divider:
        return QStringLiteral("divider");
    case BlockType::image:
        return QStringLiteral("image");
    case BlockType::sticky:
        return QStringLiteral("sticky");
    default:
        return QStringLiteral("text");
    }
}

QString BlockLook::imageLayout(bool isFullWidth, bool hasImageData, bool decodes)
{
    if (isFullWidth && hasImageData)
        return decodes ? QStringLiteral("banner") : QStringLiteral("none");
    return hasImageData && decodes ? QStringLiteral("inline") : QStringLiteral("placeholder");
}

QUrl BlockLook::imageFolder()
{
    for (const auto location : { QStandardPaths::PicturesLocation, QStandardPaths::HomeLocation }) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QDir(folder).exists())
            return QUrl::fromLocalFile(folder);
    }
    return {};
}

QStringList BlockLook::imageNameFilters()
{
    QStringList patterns;
    const QMimeDatabase mimeTypes;
    for (const QByteArray& name : QImageReader::supportedMimeTypes()) {
        for (const QString& suffix : mimeTypes.mimeTypeForName(QString::fromLatin1(name)).suffixes()) {
            const QString pattern = QStringLiteral("*.") + suffix;
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    return { QStringLiteral("Images (%1)").arg(patterns.join(u' ')) };
}

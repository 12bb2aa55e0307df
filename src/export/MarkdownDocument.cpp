// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkdownDocument.h"

#include "MarkdownText.h"
#include "PictureFormat.h"
#include "TextTrim.h"

#include <QStringList>

#include <algorithm>

namespace {

// Text blocks with nothing but spaces and line breaks in them hold nothing a
// reader could show; a code block keeps even its spaces.
bool isEmptyText(const Block& block)
{
    return block.type == BlockType::Code ? block.content.isEmpty() : isBlank(block.content.toString());
}

QString altText(const Block& block, int number)
{
    QString text = block.content.toString();
    if (!isBlank(text))
        return text;
    return QStringLiteral("Picture %1").arg(number);
}

bool isTitledBanner(const Block& block)
{
    return block.type == BlockType::Image && block.fullWidth() && block.bannerTitle
        && !isBlank(*block.bannerTitle);
}

} // namespace

MarkdownExport documentToMarkdown(const TovraDocument& document, const std::optional<QString>& picturesFolder)
{
    MarkdownExport result;
    QStringList parts;
    // A banner's title is the document's title (as TovraDocument::title() has it): the
    // first such title is the one first-level heading, and every other heading is a
    // level below it.
    const auto titleBanner = std::find_if(document.blocks.cbegin(), document.blocks.cend(), isTitledBanner);
    const bool titledByBanner = titleBanner != document.blocks.cend();
    const int headingLevel = titledByBanner ? 2 : 1;
    // Two lists in a row would read as one: the second takes the other bullet.
    QChar listBullet;
    for (const Block& block : document.blocks) {
        const qsizetype written = parts.size();
        QChar bullet;
        switch (block.type) {
        case BlockType::TextLarge:
            if (!isEmptyText(block))
                parts.append(MarkdownText::heading(block.content.toString(), headingLevel));
            break;
        case BlockType::TextSmall:
            if (!isEmptyText(block))
                parts.append(MarkdownText::paragraph(block.content.toString()));
            break;
        case BlockType::Quote:
            if (!isEmptyText(block))
                parts.append(MarkdownText::quote(block.content.toString()));
            break;
        case BlockType::Code:
            if (!isEmptyText(block))
                parts.append(MarkdownText::codeBlock(block.content.toString()));
            break;
        case BlockType::Divider:
            parts.append(QStringLiteral("---"));
            break;
        case BlockType::Image: {
            if (!block.imageData || block.imageData->isEmpty())
                break;
            const int number = int(result.pictures.size()) + 1;
            const bool titled = isTitledBanner(block);
            if (picturesFolder) {
                const QByteArray head
                    = QByteArray::fromBase64(block.imageData->base64().left(pictureHeadSize / 3 * 4));
                const QString destination = *picturesFolder
                    + QStringLiteral("/picture-%1.%2").arg(number).arg(pictureExtension(head));
                result.pictures.append({destination, *block.imageData});
                parts.append(MarkdownText::image(altText(block, number), destination));
            } else {
                // No file to link to: the picture's alt text stands in for it as text, and
                // a banner's title, which follows, is enough.
                result.pictures.append({{}, *block.imageData});
                if (!titled)
                    parts.append(MarkdownText::paragraph(altText(block, number)));
            }
            if (titled)
                parts.append(MarkdownText::heading(*block.bannerTitle, block.id == titleBanner->id ? 1 : 2));
            break;
        }
        case BlockType::Sticky: {
            if (!block.todos || block.todos->isEmpty())
                break;
            bullet = listBullet == u'-' ? u'*' : u'-';
            QStringList items;
            for (const TodoItem& item : *block.todos)
                items.append(MarkdownText::taskItem(item.text, item.done, bullet));
            parts.append(items.join(u'\n'));
            break;
        }
        }
        if (parts.size() > written)
            listBullet = bullet;
    }
    result.markdown = parts.isEmpty() ? QString() : parts.join(QStringLiteral("\n\n")) + u'\n';
    if (!picturesFolder)
        result.pictures.clear();
    return result;
}

QString documentMarkdownText(const TovraDocument& document)
{
    return documentToMarkdown(document, std::nullopt).markdown;
}

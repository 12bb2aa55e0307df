// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DroppedFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Sorts the URLs of a drag or drop into pictures, Markdown and refusals, and works out the row a
// drop lands in. kindByType() judges by location, suffix and MIME type; kindOf() builds on it and
// reads a Markdown file through to check its encoding. takenOutsideDocument() uses the first,
// while sort() uses the second and turns what it refuses into one message. Nothing about a drop is
// kept between calls.
QString tr(const char* text)
{
    return QCoreApplication::translate("DroppedFiles", text);
}

bool isMarkdown(const QFileInfo& file, const QMimeType& type)
{
    const QString suffix = file.suffix().toLower();
    // The suffix is enough by itself: "NOTES.MD" counts as Markdown even when its type is detected
    // as something else.
    return suffix == u"md" || suffix == u"markdown" || type.inherits(QStringLiteral("text/markdown"));
}

bool isPicture(const QMimeType& type)
{
    // Read once: the formats do not change while the app runs.
    static const QList<QByteArray> formats = QImageReader::supportedMimeTypes();
    for (const QByteArray& format : formats) {
        if (type.inherits(QString::fromLatin1(format)))
            return true;
    }
    return false;
}

// A file that cannot be opened or read gives false too, so kindOf() reports it as MarkdownNotUtf8.
bool isUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() hands back what it got before a failure, and that part alone could pass as valid
    // UTF-8.
    if (file.error() != QFileDevice::NoError)
        return false;
    // Stateless: a sequence cut off at the end is an error, not left for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result becomes a QString; hasError() would have nothing to report
    // without it.
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString quoted(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QStringLiteral("“%1”").arg(QFileInfo(path).fileName()));
    return names.join(QStringLiteral(", "));
}

} // namespace

namespace DroppedFiles {

Kind kindByType(const QUrl& url)
{
    if (!url.isLocalFile())
        return Kind::NotLocal;
    const QFileInfo file(url.toLocalFile());
    if (!file.exists())
        return Kind::Missing;
    // A folder passes exists() and is sorted out here, as Other.
    if (!file.isFile())
        return Kind::Other;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (isMarkdown(file, type))
        return Kind::Markdown;
    return isPicture(type) ? Kind::Picture : Kind::Other;
}

Kind kindOf(const QUrl& url)
{
    const Kind kind = kindByType(url);
    if (kind == Kind::Markdown && !isUtf8(url.toLocalFile()))
        return Kind::MarkdownNotUtf8;
    return kind;
}

QList<QUrl> urlsOf(const QObject* dragEvent)
{
    return dragEvent ? dragEvent->property("urls").value<QList<QUrl>>() : QList<QUrl>();
}

// One Markdown file among the URLs is enough. One that is not UTF-8 also counts here, and is
// refused in sort().
bool takenOutsideDocument(const QList<QUrl>& urls)
{
    return std::any_of(
        urls.cbegin(), urls.cend(), [](const QUrl& url) { return kindByType(url) == Kind::Markdown; });
}

Sorted sort(const QList<QUrl>& urls, bool pictureHasPlace)
{
    Sorted sorted;
    QStringList other;
    QStringList notUtf8;
    bool notLocal = false;
    bool pictureOutside = false;
    for (const QUrl& url : urls) {
        switch (kindOf(url)) {
        case Kind::Picture:
            if (pictureHasPlace)
                sorted.pictures.append(url.toLocalFile());
            else
                pictureOutside = true;
            break;
        case Kind::Markdown:
            sorted.markdown.append(url.toLocalFile());
            break;
        case Kind::MarkdownNotUtf8:
            notUtf8.append(url.toLocalFile());
            break;
        case Kind::NotLocal:
            notLocal = true;
            break;
        case Kind::Missing:
        case Kind::Other:
            other.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
            break;
        }
    }
    // One sentence for each reason, however many files share it; with no reason the joined text
    // stays empty.
    QStringList lines;
    if (!other.isEmpty())
        lines.append(tr("Only pictures and Markdown files can come in: not %1.").arg(quoted(other)));
    if (!notUtf8.isEmpty())
        lines.append(tr("Markdown must be UTF-8 text: %1 is not.").arg(quoted(notUtf8)));
    if (notLocal)
        lines.append(tr("Only files on this computer can be dropped here."));
    if (pictureOutside)
        lines.append(tr("Drop pictures onto the document to add them."));
    sorted.refusal = lines.join(u' ');
    return sorted;
}

int insertionRow(int rowUnder, double yInRow, double rowHeight, bool aboveRows, int rowCount)
{
    if (rowCount <= 0)
        return 0;
    if (rowUnder < 0 || rowUnder >= rowCount)
        return aboveRows ? 0 : rowCount;
    // In row 2 with a height of 40, y = 10 gives 2 and y = 30 gives 3; the exact middle, 20,
    // counts as the lower half.
    return yInRow < rowHeight / 2 ? rowUnder : rowUnder + 1;
}

} // namespace DroppedFiles

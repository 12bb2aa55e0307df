// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockTextSync.h"

#include "BlockTextPieces.h"
#include "EditorController.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// A paragraph of the document that continues a line of the text (the space
// before it is shown as a paragraph break).
constexpr int brokenLine = 1;

// Copies of one text share their buffer: that is seen without comparing megabytes.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
}

void BlockTextSync::classBegin() { }

void BlockTextSync::componentComplete()
{
    m_complete = true;
    load();
}

void BlockTextSync::setDocument(QQuickTextDocument* document)
{
    if (m_document == document)
        return;
    if (m_connected)
        disconnect(m_connected, nullptr, this, nullptr);
    m_document = document;
    m_connected = textDocument();
    if (m_connected) {
        connect(m_connected, &QTextDocument::contentsChange, this, &BlockTextSync::onContentsChange);
        // Emptied, filled, another font or spacing: each lays the document out anew.
        connect(m_connected->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &BlockTextSync::measureEmptyLine);
    }
    Q_EMIT documentChanged();
    load();
    measureEmptyLine();
}

void BlockTextSync::setPieces(BlockTextPieces* pieces)
{
    if (m_pieces == pieces)
        return;
    if (m_pieces)
        disconnect(m_pieces, nullptr, this, nullptr);
    m_pieces = pieces;
    // The model says which pieces may show another text now; what this field shows
    // is compared with it then, also when the field's own typing had changed it.
    if (m_pieces) {
        connect(m_pieces, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                if (m_index >= first.row() && m_index <= last.row())
                    takePieceText();
            });
    }
    Q_EMIT piecesChanged();
    takePieceText();
}

void BlockTextSync::takePieceText()
{
    if (m_pieces)
        setContent(m_pieces->pieceText(m_index));
}

void BlockTextSync::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
    takePieceText();
}

void BlockTextSync::setPartOfMany(bool partOfMany)
{
    if (m_partOfMany == partOfMany)
        return;
    m_partOfMany = partOfMany;
    Q_EMIT partOfManyChanged();
    observeViewport();
}

void BlockTextSync::setContent(const QString& content)
{
    const bool shown = sameText(content, m_shown);
    m_content = content;
    Q_EMIT contentChanged();
    if (shown && m_loaded)
        return;
    // A change made by the handler while this field's own edit is reported (a
    // converted or split block) goes into the document once that edit is done.
    if (m_reporting) {
        if (!m_loadQueued) {
            m_loadQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_loadQueued = false;
                    if (!sameText(m_content, m_shown))
                        load();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    load();
}

void BlockTextSync::setLineSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_lineSpacing + 1, spacing + 1))
        return;
    m_lineSpacing = spacing;
    Q_EMIT lineSpacingChanged();
    applyLineSpacing();
}

QTextDocument* BlockTextSync::textDocument() const
{
    return m_document ? m_document->textDocument() : nullptr;
}

QQuickItem* BlockTextSync::field() const
{
    return m_document ? qobject_cast<QQuickItem*>(m_document->parent()) : nullptr;
}

QList<qsizetype> BlockTextSync::lineBreaks(const QString& text, int length)
{
    QList<qsizetype> breaks;
    const qsizetype size = text.size();
    qsizetype lineEnd = -1;
    qsizetype start = 0;
    while (start < size) {
        if (lineEnd < start) {
            lineEnd = text.indexOf(u'\n', start);
            if (lineEnd < 0)
                lineEnd = size;
        }
        if (lineEnd - start <= length) {
            start = lineEnd + 1;
            continue;
        }
        // The first space after a piece's length, unless that leaves only a short
        // end to the paragraph.
        const qsizetype space = text.indexOf(u' ', start + length);
        if (space < 0 || space >= lineEnd - length / 4) {
            start = lineEnd + 1;
            continue;
        }
        breaks.append(space);
        start = space + 1;
    }
    return breaks;
}

void BlockTextSync::observeViewport()
{
    // A TextEdit given its text through its text property draws only the lines in
    // view once the text is long (10,000 characters: Qt's own threshold); it does
    // not know when the text comes through its document. The pieces of a long
    // block are short each, and most of them out of view.
    if (QQuickItem* edit = field())
        edit->setFlag(QQuickItem::ItemObservesViewport, m_partOfMany || m_content.size() > 10000);
}

void BlockTextSync::load()
{
    QTextDocument* document = textDocument();
    QQuickItem* edit = field();
    if (!document || !m_complete)
        return;
    observeViewport();
    // A long text goes in once the field is complete and has its width: Qt lays
    // the text out on the spot (a line per word at width 0), and the field
    // completing after it would lay it out again.
    if (m_content.size() > 1000 && edit) {
        if (!m_waitedForField || edit->width() <= 0) {
            m_waitedForField = true;
            if (!m_widthWatch)
                m_widthWatch = connect(
                    edit, &QQuickItem::widthChanged, this, &BlockTextSync::load, Qt::QueuedConnection);
            if (edit->width() > 0)
                QMetaObject::invokeMethod(this, &BlockTextSync::load, Qt::QueuedConnection);
            return;
        }
        disconnect(std::exchange(m_widthWatch, {}));
    }
    if (edit && edit->width() > 0) {
        const qreal width = edit->width() - edit->property("leftPadding").toReal()
            - edit->property("rightPadding").toReal();
        if (width > 0 && !qFuzzyCompare(document->textWidth(), width))
            document->setTextWidth(width);
    }
    // The caret stays where it was (inserting at it would push it to the end).
    const int caret = edit ? edit->property("cursorPosition").toInt() : 0;
    m_applying = true;
    QTextBlockFormat format;
    format.setLineHeight(m_lineSpacing,
        m_lineSpacing > 0 ? QTextBlockFormat::LineDistanceHeight : QTextBlockFormat::SingleHeight);
    // One edit, with the paragraph format in place before the text goes in: the
    // field lays the text out once.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(format);
    const QList<qsizetype> breaks = lineBreaks(m_content);
    QString display = m_content;
    for (qsizetype at : breaks)
        display[at] = u'\n';
    cursor.insertText(display);
    cursor.endEditBlock();
    for (qsizetype at : breaks)
        document->findBlock(int(at) + 1).setUserState(brokenLine);
    // Text put in from outside starts a fresh history, as setting a TextEdit's text does.
    document->clearUndoRedoStacks();
    m_applying = false;
    m_shown = m_content;
    m_loaded = true;
    if (edit)
        edit->setProperty("cursorPosition", qMin<qsizetype>(caret, m_content.size()));
}

void BlockTextSync::applyLineSpacing()
{
    QTextDocument* document = textDocument();
    if (!document || !m_loaded)
        return;
    const int type
        = m_lineSpacing > 0 ? QTextBlockFormat::LineDistanceHeight : QTextBlockFormat::SingleHeight;
    const QTextBlockFormat current = document->firstBlock().blockFormat();
    if (current.lineHeightType() == type && qFuzzyCompare(current.lineHeight() + 1, m_lineSpacing + 1))
        return;
    // The history stays as it was: the first undo must not take the spacing away.
    const bool hadHistory = document->isUndoAvailable() || document->isRedoAvailable();
    m_applying = true;
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(m_lineSpacing, type);
    cursor.mergeBlockFormat(format);
    if (!hadHistory)
        document->clearUndoRedoStacks();
    m_applying = false;
}

void BlockTextSync::measureEmptyLine()
{
    const QTextDocument* document = textDocument();
    const qreal height = document && document->isEmpty() ? document->size().height() : 0;
    if (qFuzzyCompare(m_emptyLineHeight + 1, height + 1))
        return;
    m_emptyLineHeight = height;
    Q_EMIT emptyLineHeightChanged();
}

QString BlockTextSync::storedForm(int position, int length) const
{
    QTextDocument* document = textDocument();
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == QChar::ParagraphSeparator)
            text[i] = document->findBlock(position + int(i) + 1).userState() == brokenLine ? u' ' : u'\n';
        else if (c == QChar::LineSeparator)
            text[i] = u'\n';
    }
    return text;
}

void BlockTextSync::onContentsChange(int position, int removed, int added)
{
    QTextDocument* document = textDocument();
    if (m_applying || !m_loaded || !document)
        return;
    // Qt may report a wider range than what changed (the closing paragraph
    // separator, or a format change over unchanged text): the document's length
    // decides what was added.
    const qsizetype documentLength = document->characterCount() - 1;
    const qsizetype shownLength = m_shown.size();
    if (position < 0 || position > shownLength) {
        position = 0;
        removed = int(shownLength);
    }
    removed = int(qMin<qsizetype>(removed, shownLength - position));
    const qsizetype tail = shownLength - position - removed;
    added = int(documentLength - position - tail);
    if (added < 0) {
        // Cannot happen with Qt's reports; stay correct anyway.
        position = 0;
        removed = int(shownLength);
        added = int(documentLength);
    }
    QString text;
    text.reserve(position + added + tail);
    text.append(QStringView(m_shown).left(position));
    text.append(storedForm(position, added));
    text.append(QStringView(m_shown).right(tail));
    m_shown = std::move(text);
    if (!m_pieces)
        return;
    m_reporting = true;
    m_pieces->pieceEdited(m_index, m_shown, position + added);
    m_reporting = false;
    const QString stored = m_pieces->pieceText(m_index);
    if (sameText(stored, m_shown))
        m_shown = stored;
}

void BlockTextSync::copy(int start, int end) const
{
    if (start < 0 || end <= start || end > m_shown.size())
        return;
    QGuiApplication::clipboard()->setText(m_shown.mid(start, end - start));
}

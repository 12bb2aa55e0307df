#include "BlockTextSync.h"

#include "EditorController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// A paragraph that follows a piece break, not a line feed of the text.
constexpr int pieceState = 1;

// Copies of one text share their buffer: that is seen without comparing megabytes.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Longest text a shortcut of an empty body block can be ("``` ", "[ ] ").
constexpr qsizetype longestShortcut = 4;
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
    if (m_connected)
        connect(m_connected, &QTextDocument::contentsChange, this, &BlockTextSync::onContentsChange);
    Q_EMIT documentChanged();
    load();
}

void BlockTextSync::setController(EditorController* controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

void BlockTextSync::setBlockId(const QString& blockId)
{
    if (m_blockId == blockId)
        return;
    m_blockId = blockId;
    Q_EMIT blockIdChanged();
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

QList<qsizetype> BlockTextSync::pieceBreaks(const QString& text, int length)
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

bool BlockTextSync::takeFieldWidth()
{
    QTextDocument* document = textDocument();
    auto* field = m_document ? qobject_cast<QQuickItem*>(m_document->parent()) : nullptr;
    if (!field || field->width() <= 0)
        return false;
    const qreal width
        = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
    if (width > 0 && !qFuzzyCompare(document->textWidth(), width))
        document->setTextWidth(width);
    // A TextEdit given its text through its text property draws only the lines in
    // view once the text is long (that many characters: Qt's own threshold); it
    // does not know when the text comes through its document.
    field->setFlag(QQuickItem::ItemObservesViewport, m_content.size() > 10000);
    return width > 0;
}

void BlockTextSync::load()
{
    QTextDocument* document = textDocument();
    if (!document || !m_complete)
        return;
    // A long text goes in once the field is complete and has its width: Qt lays
    // the text out on the spot, and the field completing after it would lay it
    // out again (a line per word at width 0).
    if (m_content.size() > pieceLength && !m_waitedForField) {
        m_waitedForField = true;
        QMetaObject::invokeMethod(this, &BlockTextSync::load, Qt::QueuedConnection);
        return;
    }
    takeFieldWidth();
    const QList<qsizetype> breaks = pieceBreaks(m_content);
    QString display = m_content;
    for (qsizetype at : breaks)
        display[at] = u'\n';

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
    cursor.insertText(display);
    cursor.endEditBlock();
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        block.setUserState(-1);
    for (qsizetype at : breaks)
        document->findBlock(int(at) + 1).setUserState(pieceState);
    // Text put in from outside starts a fresh history, as setting a TextEdit's text does.
    document->clearUndoRedoStacks();
    m_applying = false;
    m_shown = m_content;
    m_loaded = true;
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
            text[i] = document->findBlock(position + int(i) + 1).userState() == pieceState ? u' ' : u'\n';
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
    m_cursorAfterEdit = position + added;
    report();
}

void BlockTextSync::report()
{
    if (!m_controller)
        return;
    m_reporting = true;
    m_controller->handleTextChange(m_blockId, m_shown, m_cursorAfterEdit);
    m_reporting = false;
    // The handler stored the text: from here on it shares one buffer with the
    // stored block, so the content notification that follows costs nothing.
    const QString stored = m_controller->storedText(m_blockId);
    if (sameText(stored, m_shown))
        m_shown = stored;
}

int BlockTextSync::handOver(int start, int end, const QString& inserted)
{
    if (!m_controller || start < 0 || end < start || end > m_shown.size())
        return NotHandled;
    const qsizetype length = m_shown.size() - (end - start) + inserted.size();
    const bool large = inserted.size() > pieceLength;
    if (length > longestShortcut && !inserted.contains(u'\n') && !large)
        return NotHandled; // neither a shortcut nor a split, the field types it itself
    QString text;
    text.reserve(length);
    text.append(QStringView(m_shown).left(start));
    text.append(inserted);
    text.append(QStringView(m_shown).mid(end));
    if (m_controller->textChangeRestructures(m_blockId, text)) {
        m_controller->handleTextChange(m_blockId, text, int(start + inserted.size()));
        return Restructured;
    }
    if (!large)
        return NotHandled;
    // A long paste is stored first and then shown in pieces; the field laying it
    // out as one paragraph first could take minutes.
    m_controller->handleTextChange(m_blockId, text, int(start + inserted.size()));
    return Stored;
}

void BlockTextSync::copy(int start, int end) const
{
    if (start < 0 || end <= start || end > m_shown.size())
        return;
    QGuiApplication::clipboard()->setText(m_shown.mid(start, end - start));
}

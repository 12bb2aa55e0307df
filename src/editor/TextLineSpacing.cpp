/*
 * Writes the line distance into the paragraph formats of a text document. Both setters end in
 * apply(), which first searches for a paragraph that differs and edits the document only if it
 * finds one, so repeated calls leave it untouched.
 */
#include "TextLineSpacing.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

void TextLineSpacing::setDocument(QQuickTextDocument* document)
{
    if (m_document == document)
        return;
    m_document = document;
    Q_EMIT documentChanged();
    apply();
}

void TextLineSpacing::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    apply();
}

void TextLineSpacing::apply()
{
    QTextDocument* document = m_document ? m_document->textDocument() : nullptr;
    if (!document)
        return;
    const int type = m_spacing > 0 ? QTextBlockFormat::LineDistanceHeight : QTextBlockFormat::SingleHeight;
    bool needed = false;
    for (QTextBlock block = document->firstBlock(); block.isValid() && !needed; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // qFuzzyCompare() compares relatively and is unreliable against zero; adding 1 to both
        // sides makes a spacing of 0 compare as 1 with 1.
        needed = format.lineHeightType() != type || !qFuzzyCompare(format.lineHeight() + 1, m_spacing + 1);
    }
    if (!needed)
        return;
    // Only ever right after the text was replaced, when the undo history is empty:
    // keep it so, or the first undo would take the spacing away.
    const bool hadHistory = document->isUndoAvailable() || document->isRedoAvailable();
    // Raised before the merge and lowered after it, so handlers called during the edit can tell it
    // from typing.
    m_applying = true;
    Q_EMIT applyingChanged();
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(m_spacing, type);
    cursor.mergeBlockFormat(format);
    if (!hadHistory)
        document->clearUndoRedoStacks();
    m_applying = false;
    Q_EMIT applyingChanged();
}

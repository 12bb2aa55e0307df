// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QString>

class BlockTextPieces;
class QQuickItem;
class QTextDocument;

// Keeps the TextEdit of one piece of a block's text (BlockTextPieces) and the
// stored text in step without converting the whole text per key: the text goes
// into the document once, and each edit the document reports is applied to a
// copy of the piece's text from its changed range alone, then handed on.
class BlockTextSync : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(BlockTextPieces* pieces READ pieces WRITE setPieces NOTIFY piecesChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // The piece's stored text as last drawn (taken from pieces).
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    // Extra distance between lines, for every paragraph.
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)
    // Draw only the lines in view (a field of a block in several pieces).
    Q_PROPERTY(bool partOfMany READ partOfMany WRITE setPartOfMany NOTIFY partOfManyChanged)
    // The height of the document's one empty line, its line spacing included, while
    // it holds no text; 0 once it does. A TextEdit gives an empty text the height of
    // its font alone, so without it an empty block would grow on the first key.
    Q_PROPERTY(qreal emptyLineHeight READ emptyLineHeight NOTIFY emptyLineHeightChanged)

public:
    // Qt keeps the shaped glyphs of every paragraph it lays out, some hundred bytes
    // a character, and lays a paragraph out whole on every key: a line longer than
    // this is shown broken into paragraphs at some of its spaces. Positions stay
    // the same in the document and in the stored text (one space, one paragraph
    // break), so the caret, the selection and every edit map one to one, and the
    // stored text keeps its spaces. Such a line ends a little early where it would
    // have wrapped anyway.
    static constexpr int lineLength = 2000;

    using QObject::QObject;

    [[nodiscard]] QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    [[nodiscard]] BlockTextPieces* pieces() const { return m_pieces; }
    void setPieces(BlockTextPieces* pieces);
    [[nodiscard]] int index() const { return m_index; }
    void setIndex(int index);
    [[nodiscard]] QString content() const { return m_content; }
    void setContent(const QString& content);
    [[nodiscard]] qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing);
    [[nodiscard]] bool partOfMany() const { return m_partOfMany; }
    void setPartOfMany(bool partOfMany);
    [[nodiscard]] qreal emptyLineHeight() const { return m_emptyLineHeight; }

    // The text the field shows, in stored form (line feeds for paragraph breaks).
    [[nodiscard]] const QString& shownText() const { return m_shown; }

    // Puts the stored text of [start, end) on the clipboard (a broken line keeps
    // its space there).
    Q_INVOKABLE void copy(int start, int end) const;
    // The positions of the spaces that are shown as paragraph breaks.
    [[nodiscard]] static QList<qsizetype> lineBreaks(const QString& text, int length = lineLength);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void documentChanged();
    void piecesChanged();
    void indexChanged();
    void contentChanged();
    void lineSpacingChanged();
    void partOfManyChanged();
    void emptyLineHeightChanged();

private:
    [[nodiscard]] QTextDocument* textDocument() const;
    [[nodiscard]] QQuickItem* field() const;
    void observeViewport();
    void load();
    void applyLineSpacing();
    void measureEmptyLine();
    void onContentsChange(int position, int removed, int added);
    void takePieceText();
    [[nodiscard]] QString storedForm(int position, int length) const;

    QPointer<QQuickTextDocument> m_document;
    QPointer<QTextDocument> m_connected;
    QPointer<BlockTextPieces> m_pieces;
    int m_index = 0;
    QString m_content;
    // The document's text in stored form; shares its buffer with the stored text
    // after each edit, so the content notification that follows costs nothing.
    QString m_shown;
    qreal m_lineSpacing = 0;
    qreal m_emptyLineHeight = 0;
    bool m_partOfMany = false;
    bool m_complete = false;
    bool m_loaded = false;
    bool m_applying = false;
    bool m_reporting = false;
    bool m_loadQueued = false;
    bool m_waitedForField = false;
    QMetaObject::Connection m_widthWatch;
};

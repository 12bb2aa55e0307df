// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockText.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

class EditorController;

// A block's text cut into pieces, each shown by its own text field. Qt lays out a
// text field's whole text after every key and draws it whole (one paragraph of a
// megabyte takes minutes); pieces of a few thousand characters keep both to the
// piece being typed in. Pieces end at a line feed, or inside a very long
// paragraph at a space; that one character (the separator) belongs to no piece
// and is shown as the boundary between two fields. The stored text stays exactly
// the block's text, held as the same pieces (BlockText): a piece's edit replaces
// that piece alone, and the others stay shared with the text before the key, so a
// key costs the piece it lands in, never the whole text.
//
// A text of up to one piece's length is one piece, so an ordinary block has a
// single field.
class BlockTextPieces : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(EditorController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString blockId READ blockId WRITE setBlockId NOTIFY blockIdChanged)
    // The block's stored text as last drawn, taken from the editor's block model
    // (a long text never passes through a QML property, which would copy it for
    // the script engine on every key).
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int length READ length NOTIFY contentChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1 };

    // Pieces gather paragraphs up to about this many characters.
    static constexpr int pieceLength = 32000;

    struct Piece {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    // The pieces of a text: consecutive, each followed by one separator but the last.
    [[nodiscard]] static QList<Piece> split(const QString& text, int length = pieceLength);

    // What handOver did with a key.
    enum HandOver {
        NotHandled, // the field inserts it itself
        Restructured, // the block was converted or split; the editor moves the caret
        Stored, // stored and shown anew; the caret goes after the inserted text
    };
    Q_ENUM(HandOver)

    explicit BlockTextPieces(QObject* parent = nullptr);

    [[nodiscard]] EditorController* controller() const { return m_controller; }
    void setController(EditorController* controller);
    [[nodiscard]] QString blockId() const { return m_blockId; }
    void setBlockId(const QString& blockId);
    [[nodiscard]] QString content() const { return m_content.toString(); }
    // The text as the pieces hold it.
    [[nodiscard]] const BlockText& text() const { return m_content; }
    void setContent(const BlockText& content);
    [[nodiscard]] int count() const { return int(m_pieces.size()); }
    [[nodiscard]] int length() const { return int(m_content.size()); }

    [[nodiscard]] const QList<Piece>& pieces() const { return m_pieces; }
    [[nodiscard]] Q_INVOKABLE int start(int index) const;
    [[nodiscard]] Q_INVOKABLE int pieceLengthAt(int index) const;
    // The piece holding a position of the block's text (a separator counts with the
    // piece before it); -1 (the end) gives the last piece.
    [[nodiscard]] Q_INVOKABLE int pieceAt(int position) const;
    [[nodiscard]] QString pieceText(int index) const;
    // The text in pieces at those places of it (split's result).
    [[nodiscard]] static BlockText cut(const QString& text, const QList<Piece>& pieces);

    // The field of a piece changed its text to text; cursor is the caret in it.
    void pieceEdited(int index, const QString& text, int cursor);
    // A key or paste about to replace [start, end) of a piece with text (see
    // HandOver). A long paste is stored first and then shown in pieces, since one
    // field laying it out as one paragraph could take minutes.
    Q_INVOKABLE int handOver(int index, int start, int end, const QString& inserted);
    // Backspace at the start of a piece (before: true) or Delete at its end: the
    // separator goes and the two pieces join. Returns the caret's position in the
    // block's text afterwards, or -1 when there is nothing to join.
    Q_INVOKABLE int join(int index, bool before);
    // What a key pressed in the field of a piece does (a BlockTextKeys::Action),
    // given where the field's caret stands in it.
    [[nodiscard]] Q_INVOKABLE int keyAction(int index, int key, int modifiers, const QString& text,
        int position, int selectionStart, int selectionEnd, int pieceLength, bool composing, bool onFirstLine,
        bool onLastLine) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void controllerChanged();
    void blockIdChanged();
    void contentChanged();
    void countChanged();

private:
    void follow();
    void takeStoredText();
    // Hands the text the pieces hold to the editor.
    void store(int cursor);
    // Shows `content` in the pieces it is held as: the rows that changed change.
    void show(const BlockText& content);
    // Pieces [first, first + count) and the separator after them become `text`,
    // cut anew.
    void recut(int first, int count, const QString& text);
    [[nodiscard]] static QList<Piece> placesOf(const BlockText& content);
    // Whether the text is held in the pieces shown (or whole, shown as one).
    [[nodiscard]] bool heldAsShown(const BlockText& content) const;

    QPointer<EditorController> m_controller;
    QMetaObject::Connection m_blocksChanged;
    QString m_blockId;
    // Whole while it is one piece; else held in exactly the pieces shown.
    BlockText m_content;
    QList<Piece> m_pieces {Piece {}};
};

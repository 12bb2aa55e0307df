// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A block's text. Most texts are one string. A long text that the editor shows in
// pieces is held as those pieces, each followed by one separator character (a line
// feed or a space, or none where a long run without either was cut), so that a key
// replaces the piece it lands in instead of copying megabytes: the pieces that did
// not change stay shared between the versions. The whole string is made only when
// it is asked for (export, a word count after typing pauses); saving writes the
// pieces one after another, which reads back as the same text.
//
// A value: copies share their storage, and nothing in it changes once shared, so
// copies may be read on other threads.
class BlockText {
public:
    struct Piece {
        QString text;
        char16_t separator = 0; // after the text; 0: none
        // Whether the text holds a line feed (kept by BlockText, which sets it).
        bool lineFeed = false;
    };

    BlockText() = default;
    BlockText(const QString& text) // NOLINT: a string is a block text
        : m_text(text)
    {
    }
    BlockText(QString&& text) // NOLINT
        : m_text(std::move(text))
    {
    }
    // Pieces in order; the last one's separator is dropped. A single piece is held
    // as a whole text.
    [[nodiscard]] static BlockText fromPieces(QList<Piece> pieces);

    [[nodiscard]] bool isPieced() const { return !m_pieces.isEmpty(); }
    // The pieces of a text held in pieces; empty for a whole one.
    [[nodiscard]] const QList<Piece>& pieces() const { return m_pieces; }
    // The same text with one of its pieces replaced (index within pieces(); 0 for a
    // whole text, which is then replaced).
    [[nodiscard]] BlockText withPiece(qsizetype index, QString text) const;
    // The same text with pieces [first, first + count) replaced by those given.
    [[nodiscard]] BlockText withPieces(qsizetype first, qsizetype count, const QList<Piece>& pieces) const;

    // The whole text: shared for a whole one, joined for one in pieces.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] qsizetype size() const { return isPieced() ? m_size : m_text.size(); }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    // Whether a line feed is anywhere in it; for a text in pieces, without reading them.
    [[nodiscard]] bool hasLineFeed() const;
    // Copies of one text share their storage: that is seen without reading characters.
    [[nodiscard]] bool isSharedWith(const BlockText& other) const
    {
        if (isPieced() != other.isPieced())
            return false;
        if (isPieced())
            return m_pieces.constData() == other.m_pieces.constData()
                && m_pieces.size() == other.m_pieces.size();
        return m_text.constData() == other.m_text.constData() && m_text.size() == other.m_text.size();
    }
    // Where its storage is, to tell shared copies apart (null when empty).
    [[nodiscard]] const void* identity() const
    {
        if (isPieced())
            return m_pieces.constData();
        return m_text.isEmpty() ? nullptr : m_text.constData();
    }
    void clear() { *this = BlockText(); }

    // The text's stretches in order, pieces and separators, as views into it.
    template <typename Visit> void forEachPart(Visit&& visit) const
    {
        if (!isPieced()) {
            visit(QStringView(m_text));
            return;
        }
        for (const Piece& piece : m_pieces) {
            visit(QStringView(piece.text));
            if (piece.separator)
                visit(QStringView(&piece.separator, 1));
        }
    }

    // The characters the two texts begin and end with in common, found without
    // reading the pieces they share.
    [[nodiscard]] static qsizetype commonPrefix(const BlockText& a, const BlockText& b);
    [[nodiscard]] static qsizetype commonSuffix(const BlockText& a, const BlockText& b, qsizetype limit);

    // Hidden friends: a string is compared with a block text, never turned into one
    // to be compared.
    friend bool operator==(const BlockText& a, const BlockText& b) { return equal(a, b); }
    friend bool operator==(const BlockText& a, QStringView b) { return equal(a, b); }
    friend bool operator==(const BlockText& a, const QString& b) { return equal(a, QStringView(b)); }

private:
    // Pieces whose line feeds are known already.
    [[nodiscard]] static BlockText assembled(QList<Piece> pieces);
    [[nodiscard]] static bool equal(const BlockText& a, const BlockText& b);
    [[nodiscard]] static bool equal(const BlockText& a, QStringView b);

    QString m_text; // a whole text
    QList<Piece> m_pieces; // a text in pieces
    qsizetype m_size = 0; // of a text in pieces
};
Q_DECLARE_TYPEINFO(BlockText::Piece, Q_RELOCATABLE_TYPE);

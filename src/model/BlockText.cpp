// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BlockText.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {
using Parts = QVarLengthArray<QStringView, 64>;

// Builds, edits and compares a text held either as one string or as a list of pieces, each
// followed by a separator character, or by none where that is 0. Edits return a new text and keep
// the total size and the lineFeed flag of each piece in step with the characters. Comparisons walk
// both texts as views of their non-empty parts, so texts cut at different places can still be
// equal, and views of the same memory are settled without reading it.
Parts partsOf(const BlockText& text)
{
    Parts parts;
    text.forEachPart([&parts](QStringView part) {
        if (!part.isEmpty())
            parts.append(part);
    });
    return parts;
}

bool sameView(QStringView a, QStringView b)
{
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}

qsizetype mismatch(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (a.data() == b.data())
        return n;
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qsizetype mismatchFromEnd(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    // Compares end addresses, not starts: two views that end at the same place in memory share
    // their whole shorter length as a suffix.
    if (a.data() + a.size() == b.data() + b.size())
        return n;
    qsizetype i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

bool lineFeedIn(const QString& text)
{
    return text.contains(u'\n');
}
}

BlockText BlockText::fromPieces(QList<Piece> pieces)
{
    for (Piece& piece : pieces)
        piece.lineFeed = lineFeedIn(piece.text);
    return assembled(std::move(pieces));
}

// Expects the lineFeed flags to be right already; it sets only the size and the last separator,
// and turns a single piece back into a plain string.
BlockText BlockText::assembled(QList<Piece> pieces)
{
    if (pieces.size() <= 1)
        return pieces.isEmpty() ? BlockText() : BlockText(std::move(pieces.first().text));
    BlockText text;
    // Nothing follows the last piece, so a separator left there would be counted in the size: "ab"
    // and "cd" with a line feed between them make 2 + 1 + 2 = 5.
    pieces.last().separator = 0;
    for (const Piece& piece : std::as_const(pieces))
        text.m_size += piece.text.size() + (piece.separator ? 1 : 0);
    text.m_pieces = std::move(pieces);
    return text;
}

BlockText BlockText::withPiece(qsizetype index, QString text) const
{
    if (!isPieced())
        return BlockText(std::move(text));
    BlockText copy = *this;
    Piece& piece = copy.m_pieces[index];
    // Must come before the text is moved and the old piece overwritten, as it needs both lengths.
    copy.m_size += text.size() - piece.text.size();
    piece.lineFeed = lineFeedIn(text);
    piece.text = std::move(text);
    return copy;
}

BlockText BlockText::withPieces(qsizetype first, qsizetype count, const QList<Piece>& pieces) const
{
    QList<Piece> all = isPieced() ? m_pieces : QList<Piece> {Piece {m_text, 0, lineFeedIn(m_text)}};
    // The separator after the last piece replaced stays after the last one put in.
    const char16_t after = count > 0 ? all[first + count - 1].separator : 0;
    all.remove(first, count);
    // Opens the whole gap at once, so the pieces behind it shift one time however many go in.
    all.insert(first, pieces.size(), Piece {});
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        Piece& piece = all[first + i];
        piece = pieces[i];
        piece.lineFeed = lineFeedIn(piece.text);
    }
    if (!pieces.isEmpty())
        all[first + pieces.size() - 1].separator = after;
    return assembled(std::move(all));
}

QString BlockText::toString() const
{
    if (!isPieced())
        return m_text;
    QString whole;
    whole.reserve(m_size);
    forEachPart([&whole](QStringView part) { whole.append(part); });
    return whole;
}

bool BlockText::hasLineFeed() const
{
    if (!isPieced())
        return lineFeedIn(m_text);
    // Costs a step per piece, not per character, thanks to the stored flags.
    return std::any_of(m_pieces.cbegin(), m_pieces.cend(),
        [](const Piece& piece) { return piece.lineFeed || piece.separator == u'\n'; });
}

qsizetype BlockText::commonPrefix(const BlockText& a, const BlockText& b)
{
    const Parts x = partsOf(a);
    const Parts y = partsOf(b);
    qsizetype i = 0, j = 0, oi = 0, oj = 0, common = 0;
    while (i < x.size() && j < y.size()) {
        const QStringView u = x[i].sliced(oi);
        const QStringView v = y[j].sliced(oj);
        const qsizetype same = mismatch(u, v);
        common += same;
        // A stop inside both views is a real difference; otherwise at least one part is used up
        // and the walk moves on. "abc", "de" against "ab", "cde" matches 2, then 1, then 2
        // characters, 5 in all.
        if (same < std::min(u.size(), v.size()))
            break;
        oi += same;
        oj += same;
        if (oi == x[i].size())
            ++i, oi = 0;
        if (oj == y[j].size())
            ++j, oj = 0;
    }
    return common;
}

qsizetype BlockText::commonSuffix(const BlockText& a, const BlockText& b, qsizetype limit)
{
    const Parts x = partsOf(a);
    const Parts y = partsOf(b);
    // Counted from the end: oi and oj characters of parts i and j are behind.
    qsizetype i = x.size() - 1, j = y.size() - 1, oi = 0, oj = 0, common = 0;
    while (i >= 0 && j >= 0 && common < limit) {
        const QStringView u = x[i].chopped(oi);
        const QStringView v = y[j].chopped(oj);
        const qsizetype same = mismatchFromEnd(u, v);
        common += same;
        if (same < std::min(u.size(), v.size()))
            break;
        oi += same;
        oj += same;
        if (oi == x[i].size())
            --i, oi = 0;
        if (oj == y[j].size())
            --j, oj = 0;
    }
    // The loop checks the limit only between parts, so the last match may overshoot it.
    return std::min(common, limit);
}

bool BlockText::equal(const BlockText& a, const BlockText& b)
{
    if (a.size() != b.size())
        return false;
    if (!a.isPieced() && !b.isPieced())
        return sameView(a.m_text, b.m_text);
    if (a.isSharedWith(b))
        return true;
    // The sizes are equal here, so a common prefix of that length covers both texts.
    return BlockText::commonPrefix(a, b) == a.size();
}

bool BlockText::equal(const BlockText& a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    if (!a.isPieced())
        return sameView(a.m_text, b);
    qsizetype at = 0;
    bool same = true;
    a.forEachPart([&](QStringView part) {
        // The equal sizes checked above keep this slice inside b.
        if (same && part != b.sliced(at, part.size()))
            same = false;
        at += part.size();
    });
    return same;
}

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellingMarks.h"

#include "SpellChecker.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// The stretch around the caret a long paragraph's check does first.
constexpr int firstStretch = 16384;

// A paragraph's marks, kept with the paragraph (positions within it). A long
// paragraph's marks are shifted along with edits until a worker thread's check of
// the new text replaces them.
struct LongCheck : QTextBlockUserData {
    QList<SpellWords::Range> ranges;
    bool current = false; // the ranges are for the paragraph's present text
    bool isLong = false;
    quint64 generation = 0; // the check under way, 0 for none
    // The worker's job holds its own pointer to this flag, so the flag outlives the paragraph if
    // that is deleted first.
    std::shared_ptr<std::atomic_bool> cancelled;

    // Tells the running job to stop and forgets its number. A result already on its way then finds
    // no paragraph with that number in applyLongResult() and is dropped.
    void cancel()
    {
        if (cancelled)
            cancelled->store(true);
        cancelled.reset();
        generation = 0;
    }
    // A text block deletes its user data when it is removed or given new data, so deleting a
    // paragraph also stops its check.
    ~LongCheck() override { cancel(); }
};

LongCheck* longCheckOf(const QTextBlock& block)
{
    // The cast is not checked at run time, so user data on the document's blocks must be a
    // LongCheck and nothing else. Null means the block has no marks kept.
    return static_cast<LongCheck*>(block.userData());
}

// The end of the run of non-space characters at or after i (a word never spans it).
int wordBoundary(const QString& text, int i)
{
    // The clamp lets callers pass a position before the start or past the end, such as the caret
    // plus firstStretch. A position on a space is returned as it is.
    i = std::clamp(i, 0, int(text.size()));
    while (i < text.size() && !text[i].isSpace())
        ++i;
    return i;
}

QList<SpellWords::Range> shifted(QList<SpellWords::Range> ranges, int by)
{
    for (SpellWords::Range& range : ranges)
        range.start += by;
    return ranges;
}

} // namespace

SpellingMarks::SpellingMarks(QObject* parent)
    : SpellingMarks(nullptr, SpellChecker::shared(), parent)
{
}

SpellingMarks::SpellingMarks(QTextDocument* document, SpellChecker* checker, QObject* parent)
    : QObject(parent)
    , m_checker(checker)
{
    // check() restarts this timer for a long paragraph without current marks, so the long checks
    // begin only after a pause in the edits.
    m_longTimer.setSingleShot(true);
    m_longTimer.setInterval(longCheckDelayMs);
    connect(&m_longTimer, &QTimer::timeout, this, &SpellingMarks::startLongChecks);
    // The dictionary, the switch and the accepted words all report through this one signal, and
    // each report has the marks found again.
    connect(m_checker, &SpellChecker::marksChanged, this, &SpellingMarks::rehighlightAll);
    if (document)
        attach(document);
}

SpellingMarks::~SpellingMarks()
{
    // The marks kept with the paragraphs go too, and any check still under way stops.
    attach(nullptr);
}

bool SpellingMarks::checksBlockType(BlockType type)
{
    return type == BlockType::TextLarge || type == BlockType::TextSmall || type == BlockType::Quote;
}

void SpellingMarks::setDocument(QQuickTextDocument* document)
{
    if (m_quickDocument == document)
        return;
    m_quickDocument = document;
    // Attached before the signal goes out, so a slot that asks for marks sees those of the new
    // document.
    attach(document ? document->textDocument() : nullptr);
    Q_EMIT documentChanged();
}

void SpellingMarks::attach(QTextDocument* document)
{
    if (m_document == document)
        return;
    if (m_document) {
        // Clearing the user data deletes the marks and cancels checks under way. It has to happen
        // while m_document still points to the old document.
        disconnect(m_document, nullptr, this, nullptr);
        for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next())
            block.setUserData(nullptr);
    }
    m_document = document;
    // The held word is kept in document positions, which mean nothing in another document.
    m_holding = false;
    m_held = {};
    if (!document)
        return;
    // A document reports its changes only once it has a layout (a bare one in tests).
    (void)document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this, &SpellingMarks::onContentsChange);
    rehighlightAll();
}

void SpellingMarks::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Q_EMIT checkedChanged();
    rehighlightAll();
}

void SpellingMarks::setBlockType(BlockType type)
{
    if (m_blockType == type)
        return;
    m_blockType = type;
    // One checkedChanged() goes out per change of type: from here when the checked state stays the
    // same, otherwise from setChecked().
    if (checksBlockType(type) == m_checked)
        Q_EMIT checkedChanged();
    setChecked(checksBlockType(type));
}

void SpellingMarks::setCursorPosition(int position)
{
    if (m_caret == position)
        return;
    m_caret = position;
    Q_EMIT cursorPositionChanged();
    // With a held word at 10 of length 4, caret positions 10 to 14 keep it and 15 releases it. A
    // length of 0 means the last edit left no word at the caret, so the next move ends the hold.
    // The caret position an edit causes was already stored by onContentsChange(), so a report of
    // it returns above and the word stays held.
    if (m_holding && (m_held.length == 0 || position < m_held.start || position > m_held.end()))
        releaseHeldWord();
}

void SpellingMarks::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    Q_EMIT editingChanged();
    // Once editing ends, the word left half typed is judged like the others.
    if (!editing)
        releaseHeldWord();
}

void SpellingMarks::onContentsChange(int position, int removed, int added)
{
    if (m_editing) {
        // Set here because the check below needs the caret after the edit, whether or not
        // setCursorPosition() has been called for it yet.
        m_caret = position + added;
        m_holding = true;
    }
    const int delta = added - removed;
    const QTextBlock first = m_document->findBlock(position);
    const QTextBlock last = m_document->findBlock(position + added);
    const bool single = first == last;
    // When no block holds position + added, last is invalid and the loop runs on to the end of the
    // document.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (LongCheck* check = longCheckOf(block); check && check->isLong) {
            // The job works on a copy of the old text, so its result must not be applied. The old
            // marks are kept and moved meanwhile, so they do not vanish at each key.
            check->cancel();
            check->current = false;
            const int from = position - block.position();
            // With from 10, removed 2 and added 5, a mark {9, 2} overlaps the removed text and
            // goes, while a mark at 20 moves to 23.
            check->ranges.removeIf([&](const SpellWords::Range& range) {
                return range.end() > from && range.start < from + removed;
            });
            for (SpellWords::Range& range : check->ranges) {
                if (range.start >= from + removed)
                    range.start += delta;
            }
        }
        // An edit within one paragraph tries the cheap recheck first; if that declines, or the
        // edit spans paragraphs, the whole block is checked.
        if (!(single && recheckStretch(block, position - block.position(), removed, added)))
            check(block);
        if (block == last)
            break;
    }
    Q_EMIT redrawn();
}

bool SpellingMarks::recheckStretch(const QTextBlock& block, int from, int removed, int added)
{
    LongCheck* marks = longCheckOf(block);
    // The recheck builds on marks that fit the text before the edit. Where there are none, or the
    // paragraph is long or checking is off, false sends the caller to check().
    if (!marks || marks->isLong || !marks->current || !m_checked || !m_checker->isActive())
        return false;
    const QString text = block.text();
    // The edit has just made the paragraph long, which check() has to record.
    if (text.size() > longParagraph)
        return false;
    // Marks of words the edit touched go; those after it move with the text.
    marks->ranges.removeIf(
        [&](const SpellWords::Range& range) { return range.end() >= from && range.start <= from + removed; });
    for (SpellWords::Range& range : marks->ranges) {
        // The removal above includes both edges, since a letter typed against a word changes that
        // word. What is left either ends before the edit or starts after it, and only the latter
        // moves.
        if (range.start > from + removed)
            range.start += added - removed;
    }
    // The stretch between spaces around the new text is checked again.
    int start = std::clamp(from, 0, int(text.size()));
    // The stretch must reach to the spaces on both sides, because an edit can change the verdict
    // on its neighbours: adding ".com" to a marked word turns the whole chunk into an address.
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    const int end = wordBoundary(text, from + added);
    // Other words of the same chunk, such as the first half of a hyphenated one, are found again
    // below and would otherwise be listed twice.
    marks->ranges.removeIf(
        [&](const SpellWords::Range& range) { return range.end() >= start && range.start <= end; });
    const int blockStart = block.position();
    int exempt = -1;
    if (m_holding && m_caret >= blockStart + start && m_caret <= blockStart + end) {
        // The exempt position counts from the stretch, the held word from the document. In a block
        // at 100, typing the i of "The qui" gives start 4, caret 107 and exempt 3; the word found
        // is {0, 3}, so {104, 3} is held and "qui" gets no mark yet.
        exempt = m_caret - blockStart - start;
        const SpellWords::Range word
            = SpellWords::wordAt(QStringView(text).mid(start, end - start), exempt, m_checker->script());
        m_held = word.length > 0 ? SpellWords::Range {blockStart + start + word.start, word.length}
                                 : SpellWords::Range {};
    }
    const QList<SpellWords::Range> found
        = shifted(m_checker->misspelled(QStringView(text).mid(start, end - start), exempt), start);
    if (!found.isEmpty()) {
        marks->ranges += found;
        // The new marks were added at the end; sorting brings the list back into text order.
        std::sort(marks->ranges.begin(), marks->ranges.end(),
            [](const SpellWords::Range& a, const SpellWords::Range& b) { return a.start < b.start; });
    }
    return true;
}

void SpellingMarks::check(QTextBlock block)
{
    LongCheck* marks = longCheckOf(block);
    const bool active = m_checked && m_checker->isActive();
    if (!active) {
        // Replacing the user data with null deletes the marks and cancels a check under way.
        if (marks)
            block.setUserData(nullptr);
        return;
    }
    const int blockStart = block.position();
    // A block's length counts its paragraph separator, which is not part of the text.
    const int size = block.length() - 1;
    const bool isLong = size > longParagraph;
    // A long paragraph is not copied on every key: the word at the caret is found
    // in a short stretch around it.
    const int windowStart = isLong ? std::max(0, m_caret - blockStart - 64) : 0;
    QString text;
    if (isLong) {
        // With the caret 1000 characters into the block, the window runs from 936 to at most 1064,
        // and the exempt position in it is 64. With the caret in a block far away the loop reads
        // nothing.
        const int windowEnd = std::min(size, m_caret - blockStart + 64);
        for (int i = windowStart; i < windowEnd; ++i)
            text += m_document->characterAt(blockStart + i);
    } else {
        text = block.text();
    }
    int exempt = -1;
    if (m_holding && m_caret >= blockStart && m_caret <= blockStart + size) {
        exempt = m_caret - blockStart - windowStart;
        const SpellWords::Range word = SpellWords::wordAt(text, exempt, m_checker->script());
        m_held = word.length > 0 ? SpellWords::Range {blockStart + windowStart + word.start, word.length}
                                 : SpellWords::Range {};
    }
    if (!marks) {
        marks = new LongCheck;
        // The block now owns the object and deletes it.
        block.setUserData(marks);
    }
    if (!isLong) {
        // The paragraph may have been long until this edit, with a job still running for it.
        marks->cancel();
        marks->isLong = false;
        marks->current = true;
        marks->ranges = m_checker->misspelled(text, exempt);
        return;
    }
    // A paragraph that has just become long keeps its old ranges on show, but they no longer count
    // as current.
    if (!marks->isLong) {
        marks->isLong = true;
        marks->current = false;
    }
    // A long paragraph with current marks needs no new check when its held word is released: the
    // worker marks that word too, and shownIn() hides it only while it is held.
    if (!marks->current)
        m_longTimer.start();
}

void SpellingMarks::releaseHeldWord()
{
    const bool wasHolding = m_holding;
    // Copied and cleared before check() runs; with m_holding still set, the word would be exempted
    // again.
    const SpellWords::Range held = m_held;
    m_holding = false;
    m_held = {};
    if (wasHolding && held.length > 0 && m_document) {
        const QTextBlock block = m_document->findBlock(held.start);
        if (block.isValid()) {
            check(block);
            Q_EMIT redrawn();
        }
    }
}

void SpellingMarks::rehighlightAll()
{
    if (!m_document)
        return;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        if (LongCheck* marks = longCheckOf(block)) {
            // The text is the same but the verdicts may differ, so a running job's answer is out
            // of date as well. Long paragraphs keep their ranges until the new check replaces
            // them.
            marks->cancel();
            marks->current = false;
        }
        check(block);
    }
    Q_EMIT redrawn();
}

void SpellingMarks::startLongChecks()
{
    if (!m_document || !m_checked || !m_checker->isActive())
        return;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        LongCheck* check = longCheckOf(block);
        // A paragraph with a generation already has a job for its present text, since an edit
        // would have reset it to 0.
        if (!check || !check->isLong || check->current || check->generation != 0)
            continue;
        // Raised before use, so the first number is 1 and 0 stays free to mean that no check is
        // under way.
        check->generation = ++m_generation;
        check->cancelled = std::make_shared<std::atomic_bool>(false);
        ++m_jobs;

        // The job gets copies of the text, the caret and the checker's state, and never touches
        // the document or the checker.
        const QString text = block.text();
        const int caret = m_caret >= block.position() && m_caret <= block.position() + text.size()
            ? m_caret - block.position()
            : 0;
        const SpellSnapshot snapshot = m_checker->snapshot();
        const quint64 generation = check->generation;
        const std::shared_ptr<std::atomic_bool> cancelled = check->cancelled;
        QPointer<SpellingMarks> self(this);
        auto post = [self, generation](QList<SpellWords::Range> ranges, int from, int to, bool final) {
            // The application object receives the call because this object may be deleted while
            // the job runs; self is tested only on the application's thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, ranges = std::move(ranges), from, to, final] {
                    if (self)
                        self->applyLongResult(generation, ranges, from, to, final);
                },
                Qt::QueuedConnection);
        };
        QThreadPool::globalInstance()->start([text, caret, snapshot, cancelled, post] {
            // What the user looks at first: the stretch around the caret.
            const int from = caret > firstStretch ? wordBoundary(text, caret - firstStretch) : 0;
            // Both cuts are moved on to a space, so no word is split. With the caret at 20000 the
            // stretch runs from the first space at or after 3616 to the first at or after 36384.
            const int to = wordBoundary(text, caret + firstStretch);
            QList<SpellWords::Range> near
                = shifted(snapshot.misspelled(QStringView(text).mid(from, to - from)), from);
            // A cancelled job still posts a final, empty result so that m_jobs goes down. Each way
            // out of the job posts exactly one final result.
            if (cancelled->load())
                return post({}, 0, 0, true);
            post(near, from, to, false);
            QList<SpellWords::Range> all = snapshot.misspelled(QStringView(text).left(from));
            if (cancelled->load())
                return post({}, 0, 0, true);
            // Before, around and after the caret are joined in this order, so the list needs no
            // sorting.
            all += near;
            all += shifted(snapshot.misspelled(QStringView(text).mid(to)), to);
            post(all, 0, int(text.size()), true);
        });
    }
}

void SpellingMarks::applyLongResult(
    quint64 generation, const QList<SpellWords::Range>& ranges, int from, int to, bool final)
{
    // Counted down before the lookup, because the result of a cancelled job matches no paragraph
    // and would otherwise never be counted.
    if (final && --m_jobs < 0)
        m_jobs = 0;
    if (!m_document)
        return;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        LongCheck* check = longCheckOf(block);
        // An edit or a new dictionary resets the number, so only a result for the paragraph's
        // present text and the present word lists gets past this.
        if (!check || check->generation != generation)
            continue;
        if (final) {
            check->ranges = ranges;
            check->current = true;
            check->generation = 0;
            check->cancelled.reset();
        } else {
            // The first result replaces only the marks between from and to; those outside are
            // older ones moved along with the edits. The generation stays set so that the final
            // result still finds the paragraph.
            check->ranges.removeIf(
                [&](const SpellWords::Range& range) { return range.end() > from && range.start < to; });
            check->ranges += ranges;
            std::sort(check->ranges.begin(), check->ranges.end(),
                [](const SpellWords::Range& a, const SpellWords::Range& b) { return a.start < b.start; });
        }
        Q_EMIT redrawn();
        if (final)
            Q_EMIT longCheckFinished();
        return;
    }
}

QList<SpellWords::Range> SpellingMarks::shownIn(const QTextBlock& block) const
{
    const LongCheck* marks = longCheckOf(block);
    if (!marks)
        return {};
    QList<SpellWords::Range> ranges = marks->ranges;
    // The word being typed in a long paragraph keeps no mark either.
    if (marks->isLong && m_holding && m_held.length > 0) {
        // A held word in another block gives a position outside this paragraph, which matches no
        // range. Short paragraphs need none of this, as check() already left the word out.
        const int exempt = m_held.start - block.position();
        ranges.removeIf(
            [&](const SpellWords::Range& range) { return range.start <= exempt && exempt <= range.end(); });
    }
    return ranges;
}

QVariantMap SpellingMarks::markAt(int position) const
{
    if (!m_document)
        return {};
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return {};
    const int at = position - block.position();
    for (const SpellWords::Range& range : shownIn(block)) {
        // A position at either edge of the word counts as on it. The start handed back is a
        // document position, while the ranges count from the paragraph.
        if (at < range.start || at > range.end())
            continue;
        return {
            {QStringLiteral("start"), block.position() + range.start},
            {QStringLiteral("length"), range.length},
            {QStringLiteral("word"), block.text().mid(range.start, range.length)},
        };
    }
    return {};
}

QVariantMap SpellingMarks::markUnder(QObject* textEdit, qreal x, qreal y) const
{
    if (!textEdit)
        return {};
    int position = -1;
    QMetaObject::invokeMethod(
        textEdit, "positionAt", Q_RETURN_ARG(int, position), Q_ARG(qreal, x), Q_ARG(qreal, y));
    // TextEdit's positionAt() gives the closest position even for a point in the empty space
    // beside the text, so the rectangles below decide whether the point is really on the word.
    const QVariantMap mark = markAt(position);
    if (mark.isEmpty())
        return {};
    const int start = mark.value(QStringLiteral("start")).toInt();
    const int end = start + mark.value(QStringLiteral("length")).toInt();
    QRectF first;
    QRectF last;
    QMetaObject::invokeMethod(
        textEdit, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, start));
    QMetaObject::invokeMethod(textEdit, "positionToRectangle", Q_RETURN_ARG(QRectF, last), Q_ARG(int, end));
    // A word broken over two lines covers the end of the first and the start of the second.
    const bool onWord = qFuzzyCompare(first.y() + 1, last.y() + 1)
        ? x >= first.x() && x <= last.x() && y >= first.top() && y <= first.bottom()
        : y >= first.top() && y <= last.bottom();
    return onWord ? mark : QVariantMap();
}

QList<SpellWords::Range> SpellingMarks::marks() const
{
    QList<SpellWords::Range> result;
    if (!m_document)
        return result;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        if (!block.userData())
            continue;
        // Turned into document positions here; a word at 5 in a block that starts at 100 is
        // reported at 105.
        for (const SpellWords::Range& range : shownIn(block))
            result.append({block.position() + range.start, range.length});
    }
    return result;
}

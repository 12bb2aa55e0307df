#include "SpellingMarks.h"

#include "SpellChecker.h"

#include <QCoreApplication>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// Tells our underline apart from any other format in a layout.
constexpr int markProperty = QTextFormat::UserProperty + 0x5e11;
// How long typing in a long paragraph pauses before it is checked again.
constexpr int longCheckDelayMs = 150;
// The stretch around the caret a long paragraph's check does first.
constexpr int firstStretch = 16384;

// A long paragraph's marks, kept with the paragraph: shifted along with edits
// until a worker thread's check of the new text replaces them.
struct LongCheck : QTextBlockUserData {
    QList<SpellWords::Range> ranges;
    bool current = false; // the ranges are for the paragraph's present text
    quint64 generation = 0; // the check under way, 0 for none
    std::shared_ptr<std::atomic_bool> cancelled;

    void cancel()
    {
        if (cancelled)
            cancelled->store(true);
        cancelled.reset();
        generation = 0;
    }
    ~LongCheck() override { cancel(); }
};

LongCheck* longCheckOf(const QTextBlock& block)
{
    return static_cast<LongCheck*>(block.userData());
}

// The end of the run of non-space characters at or after i (a word never spans it).
int wordBoundary(const QString& text, int i)
{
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

class SpellHighlighter : public QSyntaxHighlighter {
public:
    SpellHighlighter(SpellingMarks* owner, QTextDocument* document)
        : QSyntaxHighlighter(static_cast<QObject*>(owner))
        , m_owner(owner)
    {
        setDocument(document);
    }

protected:
    void highlightBlock(const QString& text) override
    {
        SpellingMarks& owner = *m_owner;
        Q_EMIT owner.redrawn();
        const bool active = owner.m_checked && owner.m_checker->isActive();
        const int blockStart = currentBlock().position();
        int exempt = -1;
        if (owner.m_holding && owner.m_caret >= blockStart && owner.m_caret <= blockStart + text.size()) {
            exempt = owner.m_caret - blockStart;
            const SpellWords::Range word = SpellWords::wordAt(text, exempt, owner.m_checker->script());
            owner.m_held = word.length > 0 ? SpellWords::Range {blockStart + word.start, word.length}
                                           : SpellWords::Range {};
        }
        if (text.size() <= SpellingMarks::longParagraph) {
            if (currentBlockUserData())
                setCurrentBlockUserData(nullptr);
            if (active)
                mark(owner.m_checker->misspelled(text, exempt));
            return;
        }
        auto* check = static_cast<LongCheck*>(currentBlockUserData());
        if (!check) {
            check = new LongCheck;
            setCurrentBlockUserData(check);
        }
        if (!active)
            return;
        if (!check->current)
            owner.m_longTimer.start();
        QList<SpellWords::Range> ranges = check->ranges;
        if (exempt >= 0) {
            ranges.removeIf([&](const SpellWords::Range& range) {
                return range.start <= exempt && exempt <= range.end();
            });
        }
        mark(ranges);
    }

private:
    void mark(const QList<SpellWords::Range>& ranges)
    {
        for (const SpellWords::Range& range : ranges)
            setFormat(range.start, range.length, m_owner->m_format);
    }

    SpellingMarks* m_owner;
};

SpellingMarks::SpellingMarks(QObject* parent)
    : SpellingMarks(nullptr, SpellChecker::shared(), parent)
{
}

SpellingMarks::SpellingMarks(QTextDocument* document, SpellChecker* checker, QObject* parent)
    : QObject(parent)
    , m_checker(checker)
{
    // A format that changes nothing on screen: only a tag that SpellingUnderlines reads.
    m_format.setProperty(markProperty, true);
    m_longTimer.setSingleShot(true);
    m_longTimer.setInterval(longCheckDelayMs);
    connect(&m_longTimer, &QTimer::timeout, this, &SpellingMarks::startLongChecks);
    connect(m_checker, &SpellChecker::marksChanged, this, &SpellingMarks::rehighlightAll);
    if (document)
        attach(document);
}

SpellingMarks::~SpellingMarks() = default;

bool SpellingMarks::checksBlockType(const QString& type)
{
    return type == u"textLarge" || type == u"textSmall" || type == u"quote";
}

void SpellingMarks::setDocument(QQuickTextDocument* document)
{
    if (m_quickDocument == document)
        return;
    m_quickDocument = document;
    attach(document ? document->textDocument() : nullptr);
    Q_EMIT documentChanged();
}

void SpellingMarks::attach(QTextDocument* document)
{
    if (m_document == document)
        return;
    delete m_highlighter;
    m_highlighter = nullptr;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_holding = false;
    m_held = {};
    if (!document)
        return;
    m_revision = document->revision();
    // A document reports its changes only once it has a layout (a bare one in tests).
    (void)document->documentLayout();
    // Connected before the highlighter's own handler, so that the caret and the
    // long paragraphs' marks have followed the edit when the paragraph is redrawn.
    connect(document, &QTextDocument::contentsChange, this, &SpellingMarks::onContentsChange);
    m_highlighter = new SpellHighlighter(this, document);
    // The highlighter draws its first marks on the next turn of the event loop and
    // skips every edit until then; do it now, so that the first frame has them.
    QCoreApplication::sendPostedEvents(m_highlighter, QEvent::MetaCall);
}

void SpellingMarks::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Q_EMIT checkedChanged();
    rehighlightAll();
}

void SpellingMarks::setBlockType(const QString& type)
{
    if (m_blockType == type)
        return;
    m_blockType = type;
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
    if (m_holding && (m_held.length == 0 || position < m_held.start || position > m_held.end()))
        releaseHeldWord();
}

void SpellingMarks::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    Q_EMIT editingChanged();
    if (!editing)
        releaseHeldWord();
}

void SpellingMarks::onContentsChange(int position, int removed, int added)
{
    // Redrawing the marks themselves changes formats only; the revision stays.
    if (m_document->revision() == m_revision)
        return;
    m_revision = m_document->revision();
    if (m_editing) {
        m_caret = position + added;
        m_holding = true;
    }
    const int delta = added - removed;
    const QTextBlock last = m_document->findBlock(position + added);
    for (QTextBlock block = m_document->findBlock(position); block.isValid(); block = block.next()) {
        if (LongCheck* check = longCheckOf(block)) {
            check->cancel();
            check->current = false;
            const int from = position - block.position();
            check->ranges.removeIf([&](const SpellWords::Range& range) {
                return range.end() > from && range.start < from + removed;
            });
            for (SpellWords::Range& range : check->ranges) {
                if (range.start >= from + removed)
                    range.start += delta;
            }
        }
        if (block == last)
            break;
    }
}

void SpellingMarks::releaseHeldWord()
{
    const bool wasHolding = m_holding;
    const SpellWords::Range held = m_held;
    m_holding = false;
    m_held = {};
    if (wasHolding && held.length > 0 && m_highlighter && m_document) {
        const QTextBlock block = m_document->findBlock(held.start);
        if (block.isValid())
            m_highlighter->rehighlightBlock(block);
    }
}

void SpellingMarks::rehighlightAll()
{
    if (!m_highlighter || !m_document)
        return;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        if (LongCheck* check = longCheckOf(block)) {
            check->cancel();
            check->current = false;
        }
    }
    m_highlighter->rehighlight();
}

void SpellingMarks::startLongChecks()
{
    if (!m_document || !m_checked || !m_checker->isActive())
        return;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        LongCheck* check = longCheckOf(block);
        if (!check || check->current || check->generation != 0)
            continue;
        check->generation = ++m_generation;
        check->cancelled = std::make_shared<std::atomic_bool>(false);
        ++m_jobs;

        const QString text = block.text();
        const int caret = m_caret >= block.position() && m_caret <= block.position() + text.size()
            ? m_caret - block.position()
            : 0;
        const SpellSnapshot snapshot = m_checker->snapshot();
        const quint64 generation = check->generation;
        const std::shared_ptr<std::atomic_bool> cancelled = check->cancelled;
        QPointer<SpellingMarks> self(this);
        auto post = [self, generation](QList<SpellWords::Range> ranges, int from, int to, bool final) {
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
            const int to = wordBoundary(text, caret + firstStretch);
            QList<SpellWords::Range> near
                = shifted(snapshot.misspelled(QStringView(text).mid(from, to - from)), from);
            if (cancelled->load())
                return post({}, 0, 0, true);
            post(near, from, to, false);
            QList<SpellWords::Range> all = snapshot.misspelled(QStringView(text).left(from));
            if (cancelled->load())
                return post({}, 0, 0, true);
            all += near;
            all += shifted(snapshot.misspelled(QStringView(text).mid(to)), to);
            post(all, 0, int(text.size()), true);
        });
    }
}

void SpellingMarks::applyLongResult(
    quint64 generation, const QList<SpellWords::Range>& ranges, int from, int to, bool final)
{
    if (final && --m_jobs < 0)
        m_jobs = 0;
    if (!m_document || !m_highlighter)
        return;
    for (QTextBlock block = m_document->firstBlock(); block.isValid(); block = block.next()) {
        LongCheck* check = longCheckOf(block);
        if (!check || check->generation != generation)
            continue;
        if (final) {
            check->ranges = ranges;
            check->current = true;
            check->generation = 0;
            check->cancelled.reset();
        } else {
            check->ranges.removeIf(
                [&](const SpellWords::Range& range) { return range.end() > from && range.start < to; });
            check->ranges += ranges;
            std::sort(check->ranges.begin(), check->ranges.end(),
                [](const SpellWords::Range& a, const SpellWords::Range& b) { return a.start < b.start; });
        }
        m_highlighter->rehighlightBlock(block);
        if (final)
            Q_EMIT longCheckFinished();
        return;
    }
}

QVariantMap SpellingMarks::markAt(int position) const
{
    if (!m_document)
        return {};
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid() || !block.layout())
        return {};
    const int at = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (!range.format.hasProperty(markProperty) || at < range.start || at > range.start + range.length)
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
        if (!block.layout())
            continue;
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.hasProperty(markProperty))
                result.append({block.position() + range.start, range.length});
        }
    }
    return result;
}

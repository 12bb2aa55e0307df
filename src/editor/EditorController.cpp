// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorController.h"

#include "AppState.h"
#include "BlockEdits.h"
#include "HistoryHint.h"
#include "IdText.h"
#include "ImageCache.h"
#include "MergeMarks.h"
#include "PastedBlocks.h"
#include "PictureDecoding.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QThreadPool>

#include <algorithm>

namespace {
Caret caretAt(const BlockEdits::Focus& focus)
{
    return Caret {focus.blockId, focus.cursorPosition};
}

// The clipboard in the richest form the editor reads.
PastedText clipboardContent()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // With nothing to read the default PastedText is returned. Otherwise Markdown is preferred to
    // HTML, and HTML to plain text, so a clipboard offering all three is read as Markdown.
    if (!mime)
        return {};
    if (mime->hasFormat(QStringLiteral("text/markdown")))
        return {PastedText::Kind::Markdown, QString::fromUtf8(mime->data(QStringLiteral("text/markdown")))};
    if (mime->hasHtml())
        return {PastedText::Kind::Html, mime->html()};
    // Only the plain form has its line ends normalised; the other two go on as they were given.
    return {PastedText::Kind::Plain, EditorController::clipboardText()};
}

// The bytes of a picture on the clipboard, as the program that put it there gave
// them, when it holds a picture and no text.
std::optional<QByteArray> clipboardPicture()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || mime->hasText() || mime->hasHtml())
        return std::nullopt;
    // The first listed format with bytes in it wins. A clipboard that names PNG but gives no bytes
    // for it, and also holds a JPEG, yields the JPEG.
    for (const char* type : {"image/png", "image/jpeg", "image/gif", "image/webp", "image/bmp"}) {
        const QString format = QString::fromLatin1(type);
        if (mime->hasFormat(format)) {
            QByteArray bytes = mime->data(format);
            if (!bytes.isEmpty())
                return bytes;
        }
    }
    return std::nullopt;
}

EditHistory::Hint caretHint(const Caret& before, const Caret& after)
{
    EditHistory::Hint hint;
    hint.caretBefore = before;
    hint.caretAfter = after;
    return hint;
}
}

EditorController::EditorController(QObject* parent)
    : QObject(parent)
    , m_standIn(TovraDocument::make(Space::work, timestampNow()))
{
    // A block whose bytes turn out to be a picture, or none, may make a banner or end one.
    connect(&m_pictures, &EditorPictures::revisionChanged, this, &EditorController::updateFirstBlockIsBanner);
    // The timeout carries no argument, so focusLater leaves the block's id in m_focusLaterBlock
    // for this call to read.
    connect(&m_focusLater, &SteppedTimer::timeout, this, [this] { focusBlock(m_focusLaterBlock); });
}

// The id is set before the state, because setAppState hands it to the block rows with the marks
// and ends in a refresh that looks the document up by it.
EditorController::EditorController(AppState* appState, const QUuid& documentId, QObject* parent)
    : EditorController(parent)
{
    m_documentId = documentId;
    setAppState(appState);
}

EditorController::~EditorController() = default;

void EditorController::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    if (m_appState) {
        disconnect(m_appState, nullptr, this, nullptr);
        disconnect(MergeMarks::of(m_appState), nullptr, this, nullptr);
    }
    m_blocks.setMarks(nullptr, m_documentId);
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_appState = appState;
    m_history = EditHistory::of(appState);
    if (m_history) {
        connect(m_history, &EditHistory::aboutToRestore, this, [this](const QUuid& documentId) {
            // An undo shows its result at once, like typing.
            if (documentId == m_documentId)
                setChangeAnimation(ChangeAnimation::None);
        });
        connect(m_history, &EditHistory::restored, this, &EditorController::onRestored);
    }
    if (m_appState) {
        MergeMarks* marks = MergeMarks::of(m_appState);
        connect(
            marks, &MergeMarks::marksChanged, this, [this](const QUuid& documentId, const QList<QUuid>& ids) {
                // The signals of the state, the marks and the history speak for all documents, so
                // each handler compares the id with this editor's own.
                if (documentId == m_documentId)
                    m_blocks.marksChanged(ids);
            });
        m_blocks.setMarks(marks, m_documentId);
        connect(m_appState, &AppState::documentAboutToChange, this, [this](const QUuid& id) {
            if (id == m_documentId && m_appState->isAdoptingMerge())
                Q_EMIT mergeAboutToApply();
        });
        connect(m_appState, &AppState::documentChanged, this, &EditorController::onDocumentChanged);
        connect(m_appState, &AppState::documentInserted, this, &EditorController::onDocumentChanged);
        connect(m_appState, &AppState::documentRemoved, this, &EditorController::onDocumentChanged);
    }
    Q_EMIT appStateChanged();
    refresh();
}

QString EditorController::documentIDText() const
{
    return idTextOrEmpty(m_documentId);
}

void EditorController::setDocumentIDText(const QString& id)
{
    const QUuid documentId = idFromText(id);
    if (m_documentId == documentId)
        return;
    m_documentId = documentId;
    Q_EMIT documentIDChanged();
    // The marks are tied to a document id, so they are set again for the new document before
    // refresh brings in its blocks.
    if (m_appState)
        m_blocks.setMarks(MergeMarks::of(m_appState), m_documentId);
    refresh();
}

const TovraDocument& EditorController::document() const
{
    if (m_appState) {
        if (const TovraDocument* document = m_appState->documentById(m_documentId))
            return *document;
    }
    return m_standIn;
}

void EditorController::onDocumentChanged(const QUuid& id)
{
    if (id != m_documentId)
        return;
    refresh();
    if (m_appState && m_appState->isAdoptingMerge())
        Q_EMIT mergeApplied();
}

void EditorController::refresh()
{
    const TovraDocument& current = document();
    // Read before the rows are touched. It shows whether the rows still match the record closely
    // enough for a one-row update, and afterwards whether the count has to be announced.
    const int countBefore = blockCount();
    // The one block whose text changed, when the state says so (typing, and its undo
    // and redo): that row alone is compared and announced.
    const std::optional<int> edited = m_appState && current.id == m_documentId
        ? m_appState->contentOnlyChange(m_documentId)
        : std::nullopt;
    // Three ways are tried, from the narrowest to the widest: one row, a run of rows, then all of
    // them. Each of the first two can refuse by returning false, and the next one takes over, so a
    // missed shortcut costs time but leaves no stale rows.
    const bool typed = edited && current.blocks.size() == countBefore
        && m_blocks.updateRow(*edited, current.blocks[*edited]);
    // A run of blocks replaced (a line break, its undo): those rows alone.
    const BlockRun* run
        = !typed && m_appState && current.id == m_documentId ? m_appState->changedRun(m_documentId) : nullptr;
    // run->blocks holds the blocks that were replaced and run->count says how many stand there
    // now. A line break in block 4 gives first 4, one old block and a count of 2, so row 4 is
    // replaced by blocks 4 and 5 of the record.
    const bool ranged
        = run && m_blocks.replaceRows(run->first, int(run->blocks.size()), current.blocks, run->count);
    if (!typed && !ranged)
        m_blocks.setBlocks(current.blocks);
    // Typing changes a title only in a heading; looking for it reads every block.
    if (typed && current.blocks[*edited].type != BlockType::TextLarge)
        return;
    if (blockCount() != countBefore)
        Q_EMIT blockCountChanged();
    updateFirstBlockIsBanner();
    if (ranged) {
        // Both the old and the new blocks of the run are asked. A heading turned into body text
        // shows only among the old ones, and body text turned into a heading only among the new.
        // If neither side can give a title, the whole document needn't be searched for one.
        const auto namesDocument = [](const Block& block) { return TovraDocument::mayGiveTitle(block); };
        const auto now = current.blocks.cbegin() + run->first;
        if (std::none_of(run->blocks.cbegin(), run->blocks.cend(), namesDocument)
            && std::none_of(now, now + run->count, namesDocument))
            return;
    }
    QString title = current.title();
    if (title != m_title) {
        m_title = std::move(title);
        Q_EMIT titleChanged();
    }
}

void EditorController::updateFirstBlockIsBanner()
{
    const TovraDocument& current = document();
    // The order of the two tests matters: blocks.first() is reached only once the first block has
    // been found to be a banner, so the list isn't empty there. The picture must also decode,
    // which is why a new revision of m_pictures runs this again.
    const bool banner
        = BlockEdits::firstBlockIsBanner(current) && m_pictures.decodes(current.blocks.first().id);
    if (banner != m_firstBlockIsBanner) {
        m_firstBlockIsBanner = banner;
        Q_EMIT firstBlockIsBannerChanged();
    }
}

TovraDocument EditorController::baseCopy() const
{
    if (m_appState) {
        if (const TovraDocument* open = m_appState->openDocument())
            return *open;
    }
    return document();
}

void EditorController::write(TovraDocument document, ChangeAnimation animation)
{
    if (!m_appState)
        return;
    // Set before storing, because updateDocument announces the change and the rows are refreshed
    // within that call; by then the view must know how to animate it.
    setChangeAnimation(animation);
    m_appState->updateDocument(std::move(document));
}

const TovraDocument* EditorController::editTarget() const
{
    if (!m_appState)
        return nullptr;
    if (const TovraDocument* open = m_appState->openDocument())
        return open;
    return m_appState->documentById(m_documentId);
}

int EditorController::indexIn(const TovraDocument& document, const QUuid& blockId) const
{
    // The row number is only a first guess, checked against the id. The rows follow this editor's
    // document while the target may be another open one, and then the whole list is searched. A
    // negative result means the block isn't there.
    const int row = m_blocks.rowOf(blockId);
    return row >= 0 && row < document.blocks.size() && document.blocks[row].id == blockId
        ? row
        : document.indexOfBlock(blockId);
}

bool EditorController::editRun(const TovraDocument& target, int first, int count,
    const std::function<bool(TovraDocument&)>& edit, ChangeAnimation animation)
{
    // The target may move once the state changes its list.
    const QUuid documentId = target.id;
    // The edit sees a small document that has the real id but only the blocks of the run. Whatever
    // it leaves there replaces count blocks from first on, and it may leave more or fewer. A count
    // of 0 at the end of the list appends, and an emptied run deletes.
    TovraDocument piece;
    piece.id = documentId;
    piece.blocks = target.blocks.mid(first, count);
    // When the edit declines, nothing is stored, and the animation set by the last change stays as
    // it was.
    if (!m_appState || !edit(piece))
        return false;
    setChangeAnimation(animation);
    return m_appState->replaceBlocks(documentId, first, count, std::move(piece.blocks));
}

void EditorController::setChangeAnimation(ChangeAnimation animation)
{
    if (m_changeAnimation == animation)
        return;
    m_changeAnimation = animation;
    Q_EMIT changeAnimationChanged();
}

// Text fields

void EditorController::handleTextChange(const QString& blockId, const QString& text, int cursorPosition)
{
    handleTextChange(blockId, BlockText(text), cursorPosition);
}

void EditorController::handleTextChange(const QString& blockId, const BlockText& text, int cursorPosition)
{
    const QUuid id = idFromText(blockId);
    // The block as the field last drew it decides the shortcuts and the split.
    const int row = m_blocks.rowOf(id);
    if (row < 0)
        return;
    // A reference into the rows, which are refreshed while a change is being stored. Everything
    // needed from it has to be read before editBlockContent or replaceBlocks is called.
    const Block& drawn = m_blocks.blocks()[row];

    // Plain typing, the path of almost every key: the text goes straight into the
    // stored record, so a long document is neither copied nor compared per key.
    if (!BlockEdits::restructures(drawn.type, drawn.content, text)) {
        const TovraDocument* open = m_appState ? m_appState->openDocument() : nullptr;
        if (!open)
            return; // the stand-in takes no edits
        // The open document's blocks are the rows, unless it is another document.
        const int index
            = row < open->blocks.size() && open->blocks[row].id == id ? row : open->indexOfBlock(id);
        if (index < 0 || open->blocks[index].content == text)
            return;
        setChangeAnimation(ChangeAnimation::None);
        // The state reports this change as one of content only, which lets refresh compare and
        // announce a single row.
        m_appState->editBlockContent(open->id, index, text);
        return;
    }

    // A split or a shortcut changes this one block and may add one after it.
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    if (index < 0)
        return;
    // Made on the block alone and stored as its run of the record.
    TovraDocument piece;
    piece.blocks = {target->blocks[index]};
    // The drawn type and content are passed beside the piece because they come from the rows,
    // while the piece is taken from the stored record, and the two can differ.
    const BlockEdits::Outcome outcome
        = BlockEdits::applyTextChange(piece, id, drawn.type, drawn.content, text, cursorPosition);
    if (!outcome.write)
        return;
    EditHistory::Hint hint;
    if (drawn.type == BlockType::TextSmall && BlockEdits::shortcutFor(text)) {
        // Undo gives back exactly what was typed, which was never stored.
        hint.typedBlock = id;
        hint.typedText = text.toString();
    } else {
        // The caret before the change is where the two texts first differ. When "onetwo" becomes
        // "one" and "two" on separate lines they share 3 characters, so undo puts the caret at 3.
        hint.caretBefore = Caret {id, int(BlockText::commonPrefix(drawn.content, text))};
    }
    if (outcome.focus)
        hint.caretAfter = caretAt(*outcome.focus);
    // Copied because target, and the id in it, may be gone once the state has replaced the blocks.
    const QUuid documentId = target->id;
    // The history takes the hint with the document's next change, so it must be in place before
    // replaceBlocks runs.
    const HistoryHint scope(m_history, documentId, std::move(hint));
    setChangeAnimation(ChangeAnimation::None);
    m_appState->replaceBlocks(documentId, index, 1, std::move(piece.blocks));
    // Asked for only after storing: a block made by the split has no row, and so no field to
    // focus, until refresh has run.
    if (outcome.focus)
        focusBlock(idText(outcome.focus->blockId), outcome.focus->cursorPosition);
    else if (outcome.focusTodo)
        focusTodo(blockId, idText(*outcome.focusTodo), 0);
}

bool EditorController::textChangeRestructures(const QString& blockId, const QString& text) const
{
    return textChangeRestructures(blockId, BlockText(text));
}

// The same test on the same drawn block as in handleTextChange, so a field can learn which way its
// text would go without changing anything. A block without a row answers false.
bool EditorController::textChangeRestructures(const QString& blockId, const BlockText& text) const
{
    const int row = m_blocks.rowOf(idFromText(blockId));
    if (row < 0)
        return false;
    const Block& drawn = m_blocks.blocks()[row];
    return BlockEdits::restructures(drawn.type, drawn.content, text);
}

BlockText EditorController::storedText(const QString& blockId) const
{
    const int row = m_blocks.rowOf(idFromText(blockId));
    return row < 0 ? BlockText() : m_blocks.blocks()[row].content;
}

QString EditorController::clipboardText()
{
    QString text = QGuiApplication::clipboard()->text();
    // The pair has to go first. If lone carriage returns were replaced before it, each Windows
    // line end would become two newlines, and every pasted line would be followed by an empty one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// True means the paste is dealt with here, even if its result comes later from a worker; false
// leaves it to the calling field. A code block always answers false.
bool EditorController::pasteBlocks(const QString& blockId, int from, int to)
{
    const QUuid id = idFromText(blockId);
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    if (index < 0 || target->blocks[index].type == BlockType::Code)
        return false;
    // This answers true before it is known whether the picture decodes. One that doesn't decode
    // adds nothing, and the field doesn't paste in its place.
    if (std::optional<QByteArray> picture = clipboardPicture()) {
        pastePicture(id, std::move(*picture));
        return true;
    }
    PastedText pasted = clipboardContent();
    if (!mayBecomeBlocks(pasted))
        return false;
    if (pasted.text.size() < largePaste) {
        std::optional<QList<Block>> blocks = pastedBlocks(pasted);
        // No blocks means the content didn't turn into any, and the false sends it back to the
        // field.
        return blocks && insertPastedBlocks(id, from, to, std::move(*blocks));
    }
    // A long paste is read on a worker, so the window goes on drawing meanwhile; the
    // field inserts nothing itself.
    const BlockText before = target->blocks[index].content;
    QPointer<EditorController> self(this);
    // The worker touches nothing but the values captured here. The text of the block goes along so
    // that finishLongPaste can tell whether it was edited in the meantime.
    QThreadPool::globalInstance()->start([self, id, from, to, before, pasted = std::move(pasted)] {
        std::optional<QList<Block>> blocks = pastedBlocks(pasted);
        // The result is queued to the application's thread, where the editor and the state are
        // used. The application is the context object, not the editor, because the editor may be
        // destroyed while the worker runs; self is tested only once back on that thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id, from, to, before, text = pasted.text, blocks = std::move(blocks)]() mutable {
                if (self)
                    self->finishLongPaste(id, from, to, before, text, std::move(blocks));
            },
            Qt::QueuedConnection);
    });
    return true;
}

void EditorController::pastePicture(const QUuid& id, QByteArray bytes)
{
    // Checked as a chosen picture file is: it must decode as the editor would show it
    // (on a worker: a large photo takes a while), and its bytes are kept as they are.
    QPointer<EditorController> self(this);
    QThreadPool::globalInstance()->start([self, id, bytes = std::move(bytes)] {
        const bool decodes = PictureDecoding::accepts(bytes);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id, bytes, decodes] {
                if (!self || !decodes)
                    return;
                // Looked up afresh by id, since blocks may have been moved, changed or deleted
                // while the picture was being decoded.
                const TovraDocument* target = self->editTarget();
                const int index = target ? self->indexIn(*target, id) : -1;
                if (index < 0)
                    return;
                Block picture = Block::make(BlockType::Image);
                picture.imageData = ImageData::fromBytes(bytes);
                // An empty range at the end of the text as it is now: the picture goes in after it
                // and replaces no selected characters.
                const int end = int(target->blocks[index].content.size());
                self->insertPastedBlocks(id, end, end, {picture});
            },
            Qt::QueuedConnection);
    });
}

void EditorController::finishLongPaste(const QUuid& id, int from, int to, const BlockText& before,
    const QString& text, std::optional<QList<Block>> blocks)
{
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    if (index < 0)
        return; // the block went while the paste was read
    // The block is found again by its id, but from and to were measured in the old text. They hold
    // only if that text is unchanged; otherwise both move to the end, and nothing typed since is
    // overwritten.
    const BlockText now = target->blocks[index].content;
    // Typed into meanwhile: the paste goes after what the block holds now.
    if (now != before)
        from = to = int(now.size());
    if (blocks) {
        insertPastedBlocks(id, from, to, std::move(*blocks));
        return;
    }
    // Without blocks the paste is plain text, put in as the field would have done. With "abcd",
    // from 1, to 3 and "XY" pasted, the result is "aXYd" with the cursor at 1 + 2 = 3. Going
    // through handleTextChange lets line breaks and shortcuts work as in typing.
    const QString content = now.toString();
    handleTextChange(
        idText(id), BlockText(content.left(from) + text + content.mid(to)), from + int(text.size()));
}

bool EditorController::insertPastedBlocks(const QUuid& id, int from, int to, QList<Block> blocks)
{
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    if (index < 0)
        return false;
    // Made on the block alone and stored as its run of the record: one step to undo.
    TovraDocument piece;
    piece.blocks = {target->blocks[index]};
    const BlockEdits::Outcome outcome = BlockEdits::pasteBlocks(piece, id, from, to, std::move(blocks));
    if (!outcome.write)
        return false;
    const QUuid documentId = target->id;
    // Undo returns the caret to where the paste began. Redo takes it to the place the paste chose,
    // or back to the start when it chose none.
    const HistoryHint scope(m_history, documentId,
        caretHint(Caret {id, from}, outcome.focus ? caretAt(*outcome.focus) : Caret {id, from}));
    setChangeAnimation(ChangeAnimation::None);
    m_appState->replaceBlocks(documentId, index, 1, std::move(piece.blocks));
    if (outcome.focus)
        focusBlock(idText(outcome.focus->blockId), outcome.focus->cursorPosition);
    return true;
}

void EditorController::setBannerTitle(const QString& blockId, const QString& text)
{
    // Only the open document: the banner title has no stand-in to fall back on.
    if (!m_appState || !m_appState->openDocument())
        return;
    TovraDocument copy = *m_appState->openDocument();
    const QUuid id = idFromText(blockId);
    if (!BlockEdits::setBannerTitle(copy, id, text))
        return;
    // Typing a title joins one step, as typing in a text block does.
    EditHistory::Hint hint = caretHint(Caret {id, -1}, Caret {id, -1});
    // The block's id is part of the key, so titles typed into two different banners stay separate
    // steps. The position -1 in the hint stands for the end of the title.
    hint.merge.key = QStringLiteral("title:") + blockId;
    const HistoryHint scope(m_history, copy.id, std::move(hint));
    write(std::move(copy), ChangeAnimation::None);
}

bool EditorController::removeEmptyBlock(const QString& blockId)
{
    // The block and the one before it, where the caret goes.
    const QUuid id = idFromText(blockId);
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    // Covers both a missing block (-1) and the first one (0), which has no block before it to
    // receive the caret.
    if (index <= 0)
        return false;
    BlockEdits::Outcome outcome;
    const HistoryHint scope(
        m_history, target->id, caretHint(Caret {id, 0}, Caret {target->blocks[index - 1].id, -1}));
    // editRun passes on only a bool, so the outcome is kept outside the lambda for its focus. For
    // block 5 the run is blocks 4 and 5, enough to remove one and find the caret's place in the
    // other.
    const auto remove = [&](TovraDocument& run) {
        outcome = BlockEdits::removeEmptyTextBlock(run, id);
        return outcome.write;
    };
    if (!editRun(*target, index - 1, 2, remove, ChangeAnimation::Smooth))
        return false;
    // Relies on removeEmptyTextBlock naming a focus whenever it asks for a write.
    focusBlock(idText(outcome.focus->blockId), outcome.focus->cursorPosition);
    return true;
}

QString EditorController::neighbourTextBlock(const QString& blockId, int step) const
{
    const std::optional<QUuid> id = BlockEdits::neighbourTextBlock(document(), idFromText(blockId), step);
    return id ? idText(*id) : QString();
}

void EditorController::setFocusedBlockID(const QString& id)
{
    if (m_focusedBlockID == id)
        return;
    m_focusedBlockID = id;
    // An empty id means that no block has the focus, which is no arrival of the caret, so the
    // history isn't told.
    if (m_history && !id.isEmpty())
        m_history->caretEntered(m_documentId, idFromText(id));
    Q_EMIT focusedBlockIDChanged();
}

void EditorController::focusBlock(const QString& blockId, int cursorPosition)
{
    setFocusedBlockID(blockId);
    // Sent even when the block was already the focused one, because the caret may still have to
    // move within it.
    Q_EMIT focusRequested(blockId, cursorPosition);
}

void EditorController::focusTodo(const QString& blockId, const QString& todoId, int cursorPosition)
{
    // The focused block is left alone, matching EditorCaret::focusChanged, which changes it only
    // for a block's own text.
    Q_EMIT todoFocusRequested(blockId, todoId, cursorPosition);
}

void EditorController::focusOnAppearance()
{
    if (const std::optional<QUuid> id = BlockEdits::firstEmptyTextBlock(document()))
        focusBlock(idText(*id));
}

// There is room for one waiting block: a second call before the timeout replaces the first one's
// id.
void EditorController::focusLater(const QString& blockId, int delayMs)
{
    // Runs even if the user clicked elsewhere meanwhile; dies with the editor.
    m_focusLaterBlock = blockId;
    m_focusLater.setInterval(delayMs);
    m_focusLater.start();
}

// Block operations

void EditorController::addBlock(BlockType type)
{
    // Always the editor's own document, never a stand-in.
    if (!m_appState)
        return;
    const TovraDocument* target = m_appState->documentById(m_documentId);
    if (!target)
        return;
    Block block;
    const auto append = [&](TovraDocument& run) {
        block = BlockEdits::appendNewBlock(run, type);
        return true;
    };
    // A run that starts at the size of the list and covers no blocks replaces nothing, so what the
    // edit adds lands at the end.
    if (!editRun(*target, int(target->blocks.size()), 0, append, ChangeAnimation::Added))
        return;
    // The block was kept outside the lambda for its id, and the view is sent there only after
    // storing, when the row exists. Blocks that aren't text are scrolled to but get no focus.
    setScrollTarget(idText(block.id));
    if (isTextKind(type))
        focusLater(idText(block.id), focusAfterAddMs);
}

void EditorController::deleteBlock(const QString& blockId, ChangeAnimation animation)
{
    const QUuid id = idFromText(blockId);
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    const auto sameId = [&id](const Block& block) { return block.id == id; };
    // The block alone, unless it is missing (the document is still stamped) or its id
    // is not the only one (every block with it goes).
    if (index < 0 || std::any_of(target->blocks.cbegin() + index + 1, target->blocks.cend(), sameId)) {
        TovraDocument copy = baseCopy();
        // Kept because the caret's new place is worked out from the list that still has the block
        // in it.
        const TovraDocument before = copy;
        if (!BlockEdits::deleteBlock(copy, id))
            return;
        const std::optional<CaretPlaces::CaretAt> caretMoves = m_caret.blockRemoved(before, id);
        write(std::move(copy), animation);
        if (caretMoves)
            m_caret.place(*caretMoves);
        return;
    }
    // A document keeps at least one block, so the last one isn't deleted.
    if (target->blocks.size() < 2)
        return;
    // Worked out while target still holds the block, and carried out only after the change is
    // stored, when the fields beside the removed block are the current ones.
    const std::optional<CaretPlaces::CaretAt> caretMoves = m_caret.blockRemoved(*target, id);
    const auto remove = [](TovraDocument& run) { return (run.blocks.clear(), true); };
    if (!editRun(*target, index, 1, remove, animation))
        return;
    if (caretMoves)
        m_caret.place(*caretMoves);
}

bool EditorController::canDelete(BlockType type, int index, int blockCount, DeleteGesture gesture)
{
    if (blockCount < 2)
        return false;
    // A heading at index 0 can be deleted only from the context menu. In a document of three
    // blocks another gesture deletes the heading at index 1 but not the one at 0, and a single
    // block refuses every gesture.
    return gesture == DeleteGesture::ContextMenu || !(type == BlockType::TextLarge && index == 0);
}

bool EditorController::canToggleFullWidth(const QString& blockId) const
{
    const QUuid id = idFromText(blockId);
    const int row = m_blocks.rowOf(id);
    return row >= 0 && m_blocks.blocks()[row].type == BlockType::Image && m_pictures.decodes(id);
}

void EditorController::toggleFullWidth(const QString& blockId, ChangeAnimation animation)
{
    if (!canToggleFullWidth(blockId))
        return;
    TovraDocument copy = baseCopy();
    // No value means nothing was changed, and nothing is stored. Otherwise the bool tells whether
    // the picture is now a banner; only then is there a title to focus, after a delay.
    const std::optional<bool> becameBanner = BlockEdits::toggleFullWidth(copy, idFromText(blockId));
    if (!becameBanner)
        return;
    write(std::move(copy), animation);
    if (*becameBanner)
        focusLater(blockId, focusAfterBannerMs);
}

// Checklist cards

bool EditorController::editBlock(
    const QString& blockId, const std::function<bool(TovraDocument&, const QUuid&)>& edit)
{
    const QUuid id = idFromText(blockId);
    const TovraDocument* target = editTarget();
    const int index = target ? indexIn(*target, id) : -1;
    if (index < 0)
        return false;
    // The run is this one block, still under its own id, so the edits in BlockEdits can find it as
    // they would in a whole document. When the edit returns false, no change is stored and no step
    // is made.
    return editRun(
        *target, index, 1, [&](TovraDocument& run) { return edit(run, id); }, ChangeAnimation::None);
}

void EditorController::addTodo(const QString& blockId)
{
    editBlock(blockId, [](TovraDocument& run, const QUuid& id) { return BlockEdits::addTodo(run, id); });
}

void EditorController::toggleTodo(const QString& blockId, const QString& todoId)
{
    editBlock(blockId, [&todoId](TovraDocument& run, const QUuid& id) {
        return BlockEdits::toggleTodo(run, id, idFromText(todoId));
    });
}

void EditorController::setTodoText(const QString& blockId, const QString& todoId, const QString& text)
{
    const TovraDocument* target = editTarget();
    if (!target)
        return;
    // Must live until editBlock has stored the change. The key names the item, so typing in one
    // item can grow a single step, while typing in another has a different key.
    const HistoryHint scope(m_history, target->id, HistoryHint::merging({QStringLiteral("todo:") + todoId}));
    editBlock(blockId, [&](TovraDocument& run, const QUuid& id) {
        return BlockEdits::setTodoText(run, id, idFromText(todoId), text);
    });
}

void EditorController::deleteTodo(const QString& blockId, const QString& todoId)
{
    editBlock(blockId, [&todoId](TovraDocument& run, const QUuid& id) {
        return BlockEdits::deleteTodo(run, id, idFromText(todoId));
    });
}

// Pointer

void EditorController::hoverEntered(const QString& blockId)
{
    if (m_hoveredBlockID == blockId)
        return;
    // Entering a block takes over from the one before without waiting for its exit, so the two
    // signals may come in either order.
    m_hoveredBlockID = blockId;
    Q_EMIT hoveredBlockIDChanged();
}

void EditorController::hoverExited(const QString& blockId)
{
    // Leaving one block after entering the next must not hide the next one's buttons.
    if (m_hoveredBlockID != blockId || m_hoveredBlockID.isEmpty())
        return;
    m_hoveredBlockID.clear();
    Q_EMIT hoveredBlockIDChanged();
}

void EditorController::setScrollTarget(const QString& id)
{
    // Asking for "a" while "a" is the target announces twice, first empty and then "a"; a
    // different id announces once. Clearing an empty target announces nothing.
    if (m_scrollTarget == id) {
        if (id.isEmpty())
            return;
        // The same block again: the view must still hear of it.
        m_scrollTarget.clear();
        Q_EMIT scrollTargetChanged();
    }
    m_scrollTarget = id;
    Q_EMIT scrollTargetChanged();
}

void EditorController::clearScrollTarget()
{
    setScrollTarget({});
}

// Undo and redo

void EditorController::onRestored(
    const QUuid& documentId, const QUuid& blockId, int position, bool caretKnown)
{
    if (documentId != m_documentId)
        return;
    // The step is already stored when this is heard, so the rows show its result. A block that
    // isn't among them has nothing to reveal.
    const int row = m_blocks.rowOf(blockId);
    if (row < 0)
        return;
    const Block& block = m_blocks.blocks()[row];
    // A banner's caret is in its title, when the step was about the title.
    const bool placeCaret = isTextKind(block.type) || (caretKnown && block.hasImage() && block.fullWidth());
    // Only the focused block is recorded here, without focusBlock, because the request below
    // carries the position itself. Blocks that take no caret are still brought into view.
    if (placeCaret)
        setFocusedBlockID(idText(blockId));
    Q_EMIT revealRequested(idText(blockId), position, placeCaret);
}

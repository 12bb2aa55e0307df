#include "EditorController.h"

#include "AppState.h"
#include "BlockDropDelegate.h"
#include "BlockEdits.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcEditor, "tovra.editor")

namespace {
// What the history should know of the operation about to write; it lasts as long
// as the operation, so a hint of one that wrote nothing never reaches the next change.
class HistoryHint {
public:
    HistoryHint(EditHistory* history, const QUuid& documentId, EditHistory::Hint hint)
        : m_history(history)
    {
        if (m_history)
            m_history->setHint(documentId, std::move(hint));
    }
    ~HistoryHint()
    {
        if (m_history)
            m_history->clearHint();
    }
    HistoryHint(const HistoryHint&) = delete;
    HistoryHint& operator=(const HistoryHint&) = delete;

private:
    EditHistory* m_history;
};

int commonPrefix(const QString& a, const QString& b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < shorter && a[i] == b[i])
        ++i;
    return int(i);
}

Caret caretAt(const BlockEdits::Focus& focus)
{
    return Caret {focus.blockId, focus.cursorPosition};
}

EditHistory::Hint caretHint(const Caret& before, const Caret& after)
{
    EditHistory::Hint hint;
    hint.caretBefore = before;
    hint.caretAfter = after;
    return hint;
}

EditHistory::Hint mergeHint(DocumentHistory::Merge merge)
{
    EditHistory::Hint hint;
    hint.merge = std::move(merge);
    return hint;
}
}

EditorController::EditorController(QObject* parent)
    : QObject(parent)
    , m_standIn(TovraDocument::make(Space::work, timestampNow()))
{
}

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
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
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
        connect(m_appState, &AppState::documentChanged, this, &EditorController::onDocumentChanged);
        connect(m_appState, &AppState::documentInserted, this, &EditorController::onDocumentChanged);
        connect(m_appState, &AppState::documentRemoved, this, &EditorController::onDocumentChanged);
    }
    Q_EMIT appStateChanged();
    refresh();
}

QString EditorController::documentIDText() const
{
    return m_documentId.isNull() ? QString() : idText(m_documentId);
}

void EditorController::setDocumentIDText(const QString& id)
{
    const QUuid documentId = idFromText(id);
    if (m_documentId == documentId)
        return;
    m_documentId = documentId;
    Q_EMIT documentIDChanged();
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
    if (id == m_documentId)
        refresh();
}

void EditorController::refresh()
{
    const TovraDocument& current = document();
    const int countBefore = blockCount();
    const std::optional<int> edited = std::exchange(m_editedRow, std::nullopt);
    if (!edited || current.blocks.size() != countBefore
        || !m_blocks.updateRow(*edited, current.blocks[*edited]))
        m_blocks.setBlocks(current.blocks);
    if (blockCount() != countBefore)
        Q_EMIT blockCountChanged();
    const bool banner = BlockEdits::firstBlockIsBanner(current);
    if (banner != m_firstBlockIsBanner) {
        m_firstBlockIsBanner = banner;
        Q_EMIT firstBlockIsBannerChanged();
    }
    QString title = current.title();
    if (title != m_title) {
        m_title = std::move(title);
        Q_EMIT titleChanged();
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
    setChangeAnimation(animation);
    m_appState->updateDocument(std::move(document));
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
    const QUuid id = idFromText(blockId);
    // The block as the field last drew it decides the shortcuts and the split.
    const int row = m_blocks.rowOf(id);
    if (row < 0)
        return;
    const Block& drawn = m_blocks.blocks()[row];

    // Plain typing, the path of almost every key: the text goes straight into the
    // stored record, so a long document is neither copied nor compared per key.
    if (!BlockEdits::restructures(drawn.type, drawn.content, text)) {
        const TovraDocument* open = m_appState ? m_appState->openDocument() : nullptr;
        if (!open)
            return; // the stand-in takes no edits
        const int index = open->indexOfBlock(id);
        if (index < 0 || open->blocks[index].content == text)
            return;
        setChangeAnimation(ChangeAnimation::None);
        if (open->id == m_documentId)
            m_editedRow = index == row ? std::optional<int>(row) : std::nullopt;
        m_appState->editBlockContent(open->id, index, text);
        m_editedRow.reset();
        return;
    }

    TovraDocument copy = baseCopy();
    const BlockEdits::Outcome outcome
        = BlockEdits::applyTextChange(copy, id, drawn.type, drawn.content, text, cursorPosition);
    if (!outcome.write)
        return;
    EditHistory::Hint hint;
    if (drawn.type == BlockType::textSmall && BlockEdits::shortcutFor(text)) {
        // Undo gives back exactly what was typed, which was never stored.
        hint.typedBlock = id;
        hint.typedText = text;
    } else {
        hint.caretBefore = Caret {id, commonPrefix(drawn.content, text)};
    }
    if (outcome.focus)
        hint.caretAfter = caretAt(*outcome.focus);
    const HistoryHint scope(m_history, copy.id, std::move(hint));
    write(std::move(copy), ChangeAnimation::None);
    if (outcome.focus)
        focusBlock(idText(outcome.focus->blockId), outcome.focus->cursorPosition);
}

bool EditorController::textChangeRestructures(const QString& blockId, const QString& text) const
{
    const int row = m_blocks.rowOf(idFromText(blockId));
    if (row < 0)
        return false;
    const Block& drawn = m_blocks.blocks()[row];
    return BlockEdits::restructures(drawn.type, drawn.content, text);
}

QString EditorController::storedText(const QString& blockId) const
{
    const int row = m_blocks.rowOf(idFromText(blockId));
    return row < 0 ? QString() : m_blocks.blocks()[row].content;
}

QString EditorController::clipboardText()
{
    QString text = QGuiApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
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
    hint.merge.key = QStringLiteral("title:") + blockId;
    const HistoryHint scope(m_history, copy.id, std::move(hint));
    write(std::move(copy), ChangeAnimation::None);
}

bool EditorController::removeEmptyBlock(const QString& blockId)
{
    TovraDocument copy = baseCopy();
    const BlockEdits::Outcome outcome = BlockEdits::removeEmptyTextBlock(copy, idFromText(blockId));
    if (!outcome.write)
        return false;
    const HistoryHint scope(
        m_history, copy.id, caretHint(Caret {idFromText(blockId), 0}, caretAt(*outcome.focus)));
    write(std::move(copy), ChangeAnimation::Smooth);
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
    if (m_history && !id.isEmpty())
        m_history->caretEntered(m_documentId, idFromText(id));
    Q_EMIT focusedBlockIDChanged();
}

void EditorController::focusBlock(const QString& blockId, int cursorPosition)
{
    setFocusedBlockID(blockId);
    Q_EMIT focusRequested(blockId, cursorPosition);
}

void EditorController::focusOnAppearance()
{
    if (const std::optional<QUuid> id = BlockEdits::firstEmptyTextBlock(document()))
        focusBlock(idText(*id));
}

void EditorController::focusLater(const QString& blockId, int delayMs)
{
    // Runs even if the user clicked elsewhere meanwhile; dies with the editor.
    QTimer::singleShot(delayMs, this, [this, blockId] { focusBlock(blockId); });
}

// Block operations

void EditorController::addBlock(const QString& type)
{
    if (const std::optional<BlockType> blockType = blockTypeFromString(type))
        addBlock(*blockType);
}

void EditorController::addBlock(BlockType type)
{
    // Always the editor's own document, never a stand-in.
    if (!m_appState)
        return;
    const TovraDocument* target = m_appState->documentById(m_documentId);
    if (!target)
        return;
    TovraDocument copy = *target;
    const Block block = BlockEdits::appendNewBlock(copy, type);
    write(std::move(copy), ChangeAnimation::Added);
    setScrollTarget(idText(block.id));
    if (isTextKind(type))
        focusLater(idText(block.id), focusAfterAddMs);
}

void EditorController::deleteBlock(const QString& blockId, ChangeAnimation animation)
{
    TovraDocument copy = baseCopy();
    if (BlockEdits::deleteBlock(copy, idFromText(blockId)))
        write(std::move(copy), animation);
}

bool EditorController::canDelete(const QString& type, int index, int blockCount)
{
    const std::optional<BlockType> blockType = blockTypeFromString(type);
    return blockType && BlockEdits::canDelete(*blockType, index, blockCount);
}

void EditorController::toggleFullWidth(const QString& blockId, ChangeAnimation animation)
{
    TovraDocument copy = baseCopy();
    const std::optional<bool> becameBanner = BlockEdits::toggleFullWidth(copy, idFromText(blockId));
    if (!becameBanner)
        return;
    write(std::move(copy), animation);
    if (*becameBanner)
        focusLater(blockId, focusAfterBannerMs);
}

// Checklist cards

void EditorController::addTodo(const QString& blockId)
{
    TovraDocument copy = baseCopy();
    if (BlockEdits::addTodo(copy, idFromText(blockId)))
        write(std::move(copy), ChangeAnimation::None);
}

void EditorController::toggleTodo(const QString& blockId, const QString& todoId)
{
    TovraDocument copy = baseCopy();
    if (BlockEdits::toggleTodo(copy, idFromText(blockId), idFromText(todoId)))
        write(std::move(copy), ChangeAnimation::None);
}

void EditorController::setTodoText(const QString& blockId, const QString& todoId, const QString& text)
{
    TovraDocument copy = baseCopy();
    if (!BlockEdits::setTodoText(copy, idFromText(blockId), idFromText(todoId), text))
        return;
    const HistoryHint scope(m_history, copy.id, mergeHint({QStringLiteral("todo:") + todoId}));
    write(std::move(copy), ChangeAnimation::None);
}

void EditorController::deleteTodo(const QString& blockId, const QString& todoId)
{
    TovraDocument copy = baseCopy();
    if (BlockEdits::deleteTodo(copy, idFromText(blockId), idFromText(todoId)))
        write(std::move(copy), ChangeAnimation::None);
}

// Pointer

void EditorController::hoverEntered(const QString& blockId)
{
    if (m_hoveredBlockID == blockId)
        return;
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

// Drag and drop

void EditorController::setDraggingBlockID(const QString& id)
{
    if (m_draggingBlockID == id)
        return;
    m_draggingBlockID = id;
    Q_EMIT draggingBlockIDChanged();
}

void EditorController::dragStarted(const QString& blockId)
{
    m_dragMovedBlocks = false;
    m_lastDropTarget.clear();
    ++m_dragSerial;
    setDraggingBlockID(blockId);
}

void EditorController::dropEntered(const QString& targetBlockId)
{
    if (!m_appState || m_draggingBlockID.isEmpty())
        return;
    // A move shifts the target under a still pointer, which then seems to enter
    // it again; only entering some other block first allows another move around it.
    if (targetBlockId == m_lastDropTarget)
        return;
    m_lastDropTarget = targetBlockId;
    setChangeAnimation(ChangeAnimation::Dragged);
    const HistoryHint scope(
        m_history, m_appState->openDocumentID().value_or(QUuid()), mergeHint(dragMerge()));
    const BlockDropDelegate handler(*m_appState, idFromText(targetBlockId));
    if (handler.dropEntered(idFromText(m_draggingBlockID)))
        m_dragMovedBlocks = true;
}

bool EditorController::performDrop()
{
    if (!m_appState) {
        setDraggingBlockID({});
        return true;
    }
    std::optional<QUuid> dragging;
    if (!m_draggingBlockID.isEmpty())
        dragging = idFromText(m_draggingBlockID);
    setChangeAnimation(ChangeAnimation::Dragged);
    const HistoryHint scope(
        m_history, m_appState->openDocumentID().value_or(QUuid()), mergeHint(dragMerge()));
    const BlockDropDelegate handler(*m_appState, {});
    const bool performed = handler.performDrop(dragging);
    m_dragMovedBlocks = false;
    setDraggingBlockID({});
    return performed;
}

void EditorController::dragEnded()
{
    // A drag released anywhere but on a draggable block still leaves the order the
    // live moves made on screen; it is saved rather than lost at the next quit.
    if (m_dragMovedBlocks && m_appState) {
        if (const TovraDocument* open = m_appState->openDocument()) {
            const HistoryHint scope(m_history, open->id, mergeHint(dragMerge()));
            write(*open, ChangeAnimation::Dragged);
        }
    }
    m_dragMovedBlocks = false;
    setDraggingBlockID({});
}

// Pictures

void EditorController::setShowImagePicker(bool show)
{
    if (m_showImagePicker == show)
        return;
    m_showImagePicker = show;
    Q_EMIT showImagePickerChanged();
}

void EditorController::requestImageImport(const QString& blockId)
{
    if (m_imageBlockID != blockId) {
        m_imageBlockID = blockId;
        Q_EMIT imageBlockIDChanged();
    }
    setShowImagePicker(true);
}

void EditorController::importImageFile(const QUrl& file)
{
    if (!file.isLocalFile()) {
        reportImageImportError(tr("Only files on this computer can be imported."));
        return;
    }
    // A file that cannot be read ends the import without a message; the log keeps why.
    QFile input(file.toLocalFile());
    if (!input.open(QIODevice::ReadOnly)) {
        qCWarning(lcEditor, "Picture import: %s: %s", qPrintable(input.fileName()),
            qPrintable(input.errorString()));
        return;
    }
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        qCWarning(lcEditor, "Picture import: %s: %s", qPrintable(input.fileName()),
            qPrintable(input.errorString()));
        return;
    }
    importImageBytes(bytes);
}

void EditorController::importImageBytes(const QByteArray& bytes)
{
    if (m_imageBlockID.isEmpty())
        return;
    TovraDocument copy = baseCopy();
    if (BlockEdits::setImageData(copy, idFromText(m_imageBlockID), ImageData::fromBytes(bytes)))
        write(std::move(copy), ChangeAnimation::None);
}

void EditorController::reportImageImportError(const QString& message)
{
    if (m_imageImportError == message)
        return;
    m_imageImportError = message;
    Q_EMIT imageImportErrorChanged();
}

void EditorController::clearImageImportError()
{
    if (!m_imageImportError)
        return;
    m_imageImportError.reset();
    Q_EMIT imageImportErrorChanged();
}

QImage EditorController::cachedImage(const QString& blockId, QSize needed)
{
    const int row = m_blocks.rowOf(idFromText(blockId));
    if (row < 0)
        return {};
    const Block& block = m_blocks.blocks()[row];
    if (!block.imageData)
        return {};
    return m_imageCache.image(block.id, *block.imageData, needed);
}

// Undo and redo

DocumentHistory::Merge EditorController::dragMerge() const
{
    return {QStringLiteral("drag:") + QString::number(m_dragSerial), true};
}

void EditorController::onRestored(
    const QUuid& documentId, const QUuid& blockId, int position, bool caretKnown)
{
    if (documentId != m_documentId)
        return;
    const int row = m_blocks.rowOf(blockId);
    if (row < 0)
        return;
    const Block& block = m_blocks.blocks()[row];
    // A banner's caret is in its title, when the step was about the title.
    const bool placeCaret = isTextKind(block.type) || (caretKnown && block.hasImage() && block.fullWidth());
    if (placeCaret)
        setFocusedBlockID(idText(blockId));
    Q_EMIT revealRequested(idText(blockId), position, placeCaret);
}

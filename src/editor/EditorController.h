// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "BlockDrag.h"
#include "BlockListModel.h"
#include "EditHistory.h"
#include "EditorCaret.h"
#include "EditorPictures.h"
#include "PictureDrop.h"
#include "PictureImport.h"
#include "SteppedTimer.h"
#include "TovraDocument.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <functional>
#include <optional>

// The editor of one document: its view state (focus, hover, scroll target) and
// every operation on its blocks; the drag of a block, its pictures and the import
// of a picture are its parts. Built afresh per document, so nothing carries over to another
// one. Ids cross to QML as upper-case text (idText).
class EditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString documentID READ documentIDText WRITE setDocumentIDText NOTIFY documentIDChanged)
    Q_PROPERTY(BlockListModel* blocks READ blocks CONSTANT)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY blockCountChanged)
    // The first block is an image with a picture shown full width: no top padding.
    Q_PROPERTY(bool firstBlockIsBanner READ firstBlockIsBanner NOTIFY firstBlockIsBannerChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // The block whose text field has the keyboard focus; fields report it here.
    Q_PROPERTY(
        QString focusedBlockID READ focusedBlockID WRITE setFocusedBlockID NOTIFY focusedBlockIDChanged)
    Q_PROPERTY(QString hoveredBlockID READ hoveredBlockID NOTIFY hoveredBlockIDChanged)
    // A block to scroll into view (bottom edge aligned); the view clears it once done.
    Q_PROPERTY(QString scrollTarget READ scrollTarget NOTIFY scrollTargetChanged)
    // How the view should animate the rows of the latest change.
    Q_PROPERTY(ChangeAnimation changeAnimation READ changeAnimation NOTIFY changeAnimationChanged)
    Q_PROPERTY(BlockDrag* blockDrag READ blockDrag CONSTANT)
    Q_PROPERTY(EditorPictures* pictures READ pictures CONSTANT)
    Q_PROPERTY(PictureImport* pictureImport READ pictureImport CONSTANT)
    Q_PROPERTY(PictureDrop* pictureDrop READ pictureDrop CONSTANT)
    Q_PROPERTY(EditorCaret* caret READ caret CONSTANT)

public:
    // The animation of an operation, by the spring it uses.
    enum class ChangeAnimation {
        None, // typing: rows appear and go at once
        Added, // a block from the block bar (response 0.42, damping 0.82)
        Deleted, // the hover delete button (0.32, 0.82)
        Smooth, // TovraAnimation.smooth (0.35, 0.82)
        Dragged, // live reordering (0.35, 0.85)
    };
    Q_ENUM(ChangeAnimation)

    // What offers to delete a block.
    enum class DeleteGesture {
        HoverButton,
        ContextMenu,
    };
    Q_ENUM(DeleteGesture)

    static constexpr int focusAfterAddMs = 180;
    static constexpr int focusAfterBannerMs = 100;

    explicit EditorController(QObject* parent = nullptr);
    EditorController(AppState* appState, const QUuid& documentId, QObject* parent = nullptr);
    ~EditorController() override;

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] QUuid documentId() const { return m_documentId; }
    [[nodiscard]] QString documentIDText() const;
    void setDocumentIDText(const QString& id);

    // The edited document, or a fresh stand-in when it is no longer in the list.
    [[nodiscard]] const TovraDocument& document() const;
    [[nodiscard]] BlockListModel* blocks() { return &m_blocks; }
    [[nodiscard]] int blockCount() const { return int(m_blocks.blocks().size()); }
    [[nodiscard]] bool firstBlockIsBanner() const { return m_firstBlockIsBanner; }
    [[nodiscard]] QString title() const { return m_title; }

    [[nodiscard]] QString focusedBlockID() const { return m_focusedBlockID; }
    void setFocusedBlockID(const QString& id);
    [[nodiscard]] QString hoveredBlockID() const { return m_hoveredBlockID; }
    [[nodiscard]] QString scrollTarget() const { return m_scrollTarget; }
    [[nodiscard]] ChangeAnimation changeAnimation() const { return m_changeAnimation; }
    [[nodiscard]] BlockDrag* blockDrag() { return &m_blockDrag; }
    [[nodiscard]] EditorPictures* pictures() { return &m_pictures; }
    [[nodiscard]] const EditorPictures* pictures() const { return &m_pictures; }
    [[nodiscard]] PictureImport* pictureImport() { return &m_pictureImport; }
    [[nodiscard]] PictureDrop* pictureDrop() { return &m_pictureDrop; }
    [[nodiscard]] EditorCaret* caret() { return &m_caret; }

    // What every edit, the parts' included, is made of: a copy of the document (or of
    // the run of blocks it touches, editRun), changed, written with the animation of its
    // rows and a hint for the history.
    [[nodiscard]] EditHistory* history() const { return m_history; }
    // The copy an edit starts from: the open document, else the editor's own.
    [[nodiscard]] TovraDocument baseCopy() const;
    // Stores an edited copy; its rows change with that animation.
    void write(TovraDocument document, ChangeAnimation animation);
    // The stored document an edit goes into (the one baseCopy copies), or null.
    [[nodiscard]] const TovraDocument* editTarget() const;
    // The index of a block in that document, the row the block has first; -1 if absent.
    [[nodiscard]] int indexIn(const TovraDocument& document, const QUuid& blockId) const;
    // An edit of the run [first, first + count) of the target's blocks alone, made on a
    // document holding only that run and stored as the run (AppState::replaceBlocks),
    // so a long document is neither copied nor compared. `edit` says whether it changed
    // anything; nothing is stored when it did not.
    bool editRun(const TovraDocument& target, int first, int count,
        const std::function<bool(TovraDocument&)>& edit, ChangeAnimation animation);
    // editRun of the one block with that id, with no animation.
    bool editBlock(const QString& blockId, const std::function<bool(TovraDocument&, const QUuid&)>& edit);
    void setChangeAnimation(ChangeAnimation animation);

    // Text fields
    Q_INVOKABLE void handleTextChange(const QString& blockId, const QString& text, int cursorPosition = -1);
    // The same for a text the field's pieces hold (BlockTextPieces).
    void handleTextChange(const QString& blockId, const BlockText& text, int cursorPosition);
    // Whether that text would convert or split the block: the field then hands it
    // over before inserting the key itself, so the caret never races the change.
    Q_INVOKABLE bool textChangeRestructures(const QString& blockId, const QString& text) const;
    [[nodiscard]] bool textChangeRestructures(const QString& blockId, const BlockText& text) const;
    // The block's text as the editor last drew it; empty for an unknown block.
    [[nodiscard]] BlockText storedText(const QString& blockId) const;
    // Plain text on the clipboard, line breaks as line feeds.
    Q_INVOKABLE static QString clipboardText();
    // Ctrl+V over the text [from, to) of a text block: when the clipboard holds
    // several blocks' worth (pastedBlocks), they replace that text, the block split
    // there, as one step of the history; a picture (and no text) becomes an image
    // block after the block once it is found to decode. False when it goes in as
    // plain text: in a code block, or a single line.
    Q_INVOKABLE bool pasteBlocks(const QString& blockId, int from, int to);
    // A paste this long (in characters) is read on a worker and goes in when read.
    static constexpr qsizetype largePaste = 64 * 1024;
    Q_INVOKABLE void setBannerTitle(const QString& blockId, const QString& text);
    // Backspace in an empty text block; true when the block went and the key is used.
    Q_INVOKABLE bool removeEmptyBlock(const QString& blockId);
    // The nearest text block before (-1) or after (1), for Up and Down at a field's edge.
    Q_INVOKABLE QString neighbourTextBlock(const QString& blockId, int step) const;
    // Moves the caret into a block's field (-1: end of its text).
    Q_INVOKABLE void focusBlock(const QString& blockId, int cursorPosition = -1);
    // Moves the caret into an item of a checklist card (-1: end of its text).
    void focusTodo(const QString& blockId, const QString& todoId, int cursorPosition = -1);
    // Where the caret goes when the editor appears: the first empty text block.
    Q_INVOKABLE void focusOnAppearance();

    // Block operations
    Q_INVOKABLE void addBlock(BlockType type);
    Q_INVOKABLE void deleteBlock(const QString& blockId, ChangeAnimation animation = ChangeAnimation::None);
    // Whether the gesture offers deletion of the block at index. Neither offers to
    // delete the only block; the hover button also spares the heading on top,
    // which the context menu does offer.
    Q_INVOKABLE static bool canDelete(BlockType type, int index, int blockCount, DeleteGesture gesture);
    // Whether the block can switch between inline and banner: an image whose bytes
    // are a picture. Bytes that are none (an old store's, say) never make a banner,
    // which would draw nothing; the block stays an inline placeholder.
    Q_INVOKABLE bool canToggleFullWidth(const QString& blockId) const;
    // Does nothing for a block that cannot switch.
    Q_INVOKABLE void toggleFullWidth(
        const QString& blockId, ChangeAnimation animation = ChangeAnimation::Smooth);

    // Checklist cards
    Q_INVOKABLE void addTodo(const QString& blockId);
    Q_INVOKABLE void toggleTodo(const QString& blockId, const QString& todoId);
    Q_INVOKABLE void setTodoText(const QString& blockId, const QString& todoId, const QString& text);
    Q_INVOKABLE void deleteTodo(const QString& blockId, const QString& todoId);

    // Pointer
    Q_INVOKABLE void hoverEntered(const QString& blockId);
    Q_INVOKABLE void hoverExited(const QString& blockId);
    Q_INVOKABLE void clearScrollTarget();

Q_SIGNALS:
    void appStateChanged();
    void documentIDChanged();
    void blockCountChanged();
    void firstBlockIsBannerChanged();
    void titleChanged();
    void focusedBlockIDChanged();
    // The caret should move into this block's field now, even if it is already
    // the focused block (its field may have been rebuilt).
    void focusRequested(const QString& blockId, int cursorPosition);
    // The caret should move into that item of a checklist card now.
    void todoFocusRequested(const QString& blockId, const QString& todoId, int cursorPosition);
    // After an undo or redo: bring this block into view, with the caret in it at
    // cursorPosition (-1: the end) when placeCaret.
    void revealRequested(const QString& blockId, int cursorPosition, bool placeCaret);
    // Another machine's version of the document is about to come in, and came in: the
    // view keeps the text the user looks at where it is on screen.
    void mergeAboutToApply();
    void mergeApplied();
    void hoveredBlockIDChanged();
    void scrollTargetChanged();
    void changeAnimationChanged();

private:
    bool insertPastedBlocks(const QUuid& id, int from, int to, QList<Block> blocks);
    void pastePicture(const QUuid& id, QByteArray bytes);
    void finishLongPaste(const QUuid& id, int from, int to, const BlockText& before, const QString& text,
        std::optional<QList<Block>> blocks);
    void refresh();
    void onDocumentChanged(const QUuid& id);
    void setScrollTarget(const QString& id);
    void focusLater(const QString& blockId, int delayMs);
    void onRestored(const QUuid& documentId, const QUuid& blockId, int position, bool caretKnown);
    void updateFirstBlockIsBanner();

    QPointer<AppState> m_appState;
    QPointer<EditHistory> m_history;
    QUuid m_documentId;
    TovraDocument m_standIn;
    BlockListModel m_blocks;
    EditorPictures m_pictures {m_blocks};
    bool m_firstBlockIsBanner = false;
    QString m_title;
    QString m_focusedBlockID;
    QString m_hoveredBlockID;
    QString m_scrollTarget;
    ChangeAnimation m_changeAnimation = ChangeAnimation::None;
    // Last, so they go first: they call back into the editor.
    BlockDrag m_blockDrag {*this};
    PictureImport m_pictureImport {*this};
    PictureDrop m_pictureDrop {*this};
    EditorCaret m_caret {*this};
    // The caret's move a moment after an add; a later request replaces an earlier one.
    SteppedTimer m_focusLater {focusAfterAddMs};
    QString m_focusLaterBlock;
};

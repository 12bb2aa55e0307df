// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockRun.h"
#include "Space.h"
#include "SteppedTimer.h"
#include "StoreMerge.h"
#include "TovraDocument.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class StoreSync;
class StoreWriter;

// The one observable application state: every document of every space, the open
// document and the debounced save. It is the only place that changes the document
// list. What the views make of its outcomes (alerts, panels) is theirs: it only
// reports a failed load or save, a kept copy and a refused document.
class AppState : public QObject {
    Q_OBJECT
    // Id of the document shown in the editor (upper-case text), or empty.
    Q_PROPERTY(QString openDocumentID READ openDocumentIDText NOTIFY openDocumentIDChanged)
    Q_PROPERTY(bool hasOpenDocument READ hasOpenDocument NOTIFY openDocumentIDChanged)
    // Title of the open document, for views that show it.
    Q_PROPERTY(QString openDocumentTitle READ openDocumentTitle NOTIFY openDocumentTitleChanged)
    Q_PROPERTY(QString currentSpace READ currentSpaceText CONSTANT)

public:
    using Clock = std::function<Timestamp()>;

    static constexpr int documentLimit = 5;
    static constexpr int saveDebounceMs = 500;

    // Loads the store file at storePath; an empty path asks the platform for the
    // standard location (the application checks first that there is one).
    explicit AppState(const QString& storePath = {}, QObject* parent = nullptr);
    ~AppState() override;

    // Tests move time by hand.
    void setClock(Clock clock);
    [[nodiscard]] Timestamp now() const;

    [[nodiscard]] const QList<TovraDocument>& documents() const { return m_documents; }
    [[nodiscard]] Space currentSpace() const { return m_currentSpace; }
    [[nodiscard]] std::optional<QUuid> openDocumentID() const { return m_openDocumentID; }
    // The first document whose id is openDocumentID, if any.
    [[nodiscard]] const TovraDocument* openDocument() const;
    [[nodiscard]] const TovraDocument* documentById(const QUuid& id) const;
    [[nodiscard]] int indexOfDocument(const QUuid& id) const;
    // Documents of the current space, newest first by createdAt (stable).
    [[nodiscard]] QList<TovraDocument> currentDocuments() const;
    // Documents of the ideas space, newest first by createdAt (stable).
    [[nodiscard]] QList<TovraDocument> sparks() const;

    void createDocument(Space space);
    // Whole documents brought in from elsewhere (an import) join the list in order, each
    // with every block and picture it holds, as long as its space counts fewer than
    // `limit` documents; the first that finds its space full stops the rest
    // (documentLimitReached tells it). The open document stays. Returns how many joined.
    int addDocuments(QList<TovraDocument> documents, int limit = documentLimit);
    Q_INVOKABLE void createDocumentInCurrentSpace() { createDocument(m_currentSpace); }
    // Replaces the record with the same id, stamps updatedAt and asks for a save.
    // An id that is not in the list is ignored.
    void updateDocument(TovraDocument document);
    // The same update made on the stored record itself: `edit` changes it, then it is
    // stamped, announced and saved like a replaced copy. A copy of a long document
    // costs a pass over all its blocks as soon as one of them changes; this does not,
    // as long as no one else holds the block list. `edit` must not call back into the
    // state. False, and nothing happens, when the id is not in the list.
    bool editDocument(const QUuid& id, const std::function<void(TovraDocument&)>& edit);
    // Plain typing: the content of one block is replaced in the stored record. While
    // documentChanged is announced for it, contentOnlyChange() names that block, so
    // observers that keep per-block values can skip a pass over the whole document.
    bool editBlockContent(const QUuid& id, int blockIndex, const BlockText& content);
    // The index of the only block whose content changed, while documentChanged(id) is
    // being emitted for such an edit; otherwise nothing (any kind of change may have
    // happened).
    [[nodiscard]] std::optional<int> contentOnlyChange(const QUuid& id) const;
    // A run of blocks replaced in the stored record, as a line break splits one block
    // in two: blocks [first, first + count) give way to `blocks`, and nothing else of
    // the record changes. While documentChanged is announced for it, changedRun() says
    // which run it was, so observers go over that run rather than the whole document.
    // False, and nothing happens, when the id or the run is not there.
    bool replaceBlocks(const QUuid& id, int first, int count, QList<Block> blocks);
    // While documentChanged(id) is being emitted for replaceBlocks: the run as it was
    // (`blocks`) and how many blocks stand in its place now (`count`); otherwise null.
    [[nodiscard]] const BlockRun* changedRun(const QUuid& id) const;
    // Opens the document with this id, of any space, in the editor. False, and the open
    // document stays, when no document has that id.
    bool openDocumentWithId(const QUuid& id);
    Q_INVOKABLE bool openDocumentById(const QString& id);
    void permanentlyDeleteDocument(const TovraDocument& document);
    Q_INVOKABLE void permanentlyDeleteDocumentById(const QString& id);
    // Puts a deleted document back at its place in the list (an undo): the same id,
    // blocks and pictures. False, and nothing changes, when the id is in the list.
    bool restoreDocument(const TovraDocument& document, int index);
    // Pin and archive flags. They change where a document is listed, not what it
    // holds, so updatedAt keeps its value. False when the id is not in the list, and
    // when unarchiving would go over the limit (documentLimitReached tells it).
    bool setDocumentPinned(const QUuid& id, bool pinned);
    bool setDocumentArchived(const QUuid& id, bool archived);
    // The documents of a space that count toward documentLimit: archiving one makes room.
    [[nodiscard]] int countedDocuments(Space space) const;
    // Trims the text and stores it as a new ideas document, saved at once.
    std::optional<TovraDocument> captureSpark(const QString& text);
    Q_INVOKABLE QString captureSparkText(const QString& text); // the new id, or empty

    // Moves a block inside a document while a drag passes over other blocks: no
    // updatedAt, no save until the drop hands the document to updateDocument.
    void moveBlockLive(const QUuid& documentId, int from, int to);

    // The list merged with another machine's version of the store becomes the state:
    // documents come, go and change as in `documents` (their updatedAt as given, not
    // stamped anew), observers hear each change as they hear an edit, the open
    // document stays open while it is there, and the list is saved at once.
    void adoptMergedDocuments(QList<TovraDocument> documents, const QList<StoreMerge::Conflict>& conflicts);
    // The same for a merge that took `mergedOurs` as this side's list: what changed here
    // since (the keys typed while the merge ran off this thread) is carried onto the
    // merged list first, as the merge would have merged it, so nothing typed is undone
    // and no caret jumps (LaterEdits). Blocks both sides changed come as conflicts.
    void adoptMergedDocumentsSince(QList<TovraDocument> documents, QList<StoreMerge::Conflict> conflicts,
        const QList<TovraDocument>& mergedOurs);
    // Whether the changes being announced come from adoptMergedDocuments, not from
    // this side's own edits: a view keeps what the user looks at where it is.
    [[nodiscard]] bool isAdoptingMerge() const { return m_adoptingMerge; }

    void debounceSave();
    // Hands the list of this moment to the store's writer thread and returns at once;
    // saved() tells the outcome.
    void save();
    [[nodiscard]] bool hasPendingSave() const { return m_saveTimer.isActive(); }
    // A save handed to the writer has not finished yet.
    [[nodiscard]] bool isSaving() const;
    // Starts a save that is still pending and waits until every save has reached the
    // disk; called on quit so no typing is lost.
    void flushPendingSave();

    [[nodiscard]] QString openDocumentIDText() const;
    [[nodiscard]] bool hasOpenDocument() const { return openDocument() != nullptr; }
    [[nodiscard]] QString openDocumentTitle() const;
    [[nodiscard]] QString currentSpaceText() const { return spaceString(m_currentSpace); }
    // Why the store could not be loaded (where its file is kept now), or nothing.
    [[nodiscard]] std::optional<QString> loadError() const { return m_loadError; }

    [[nodiscard]] QString storePath() const { return m_storePath; }
    // The thread that writes the store; tests and benchmarks hold it up or time it.
    [[nodiscard]] StoreWriter& storeWriter() const { return *m_writer; }
    // What follows other programs' changes of the store; tests and benchmarks watch it.
    [[nodiscard]] StoreSync& storeSync() const { return *m_sync; }

Q_SIGNALS:
    // Any change of the list (insert, replace, remove, live move).
    void documentsChanged();
    // One document's record was replaced or moved its blocks (not emitted for inserts or removals).
    void documentChanged(const QUuid& id);
    void documentInserted(const QUuid& id);
    // A document's record is about to be replaced, edited or to move a block; it still
    // holds what it held. Not for plain typing, which has its own below.
    void documentAboutToChange(const QUuid& id);
    // Plain typing is about to replace the content of this block (editBlockContent).
    void blockContentAboutToChange(const QUuid& id, int blockIndex);
    // A run of blocks was just replaced (replaceBlocks): `before` holds the run as it
    // was and how many blocks stand in its place. Emitted ahead of documentChanged, so
    // what it tells holds whatever observers of that signal change next.
    void blocksReplaced(const QUuid& id, const BlockRun& before);
    // A document is about to leave the list; it is still there, at its place.
    void documentAboutToBeRemoved(const QUuid& id);
    void documentRemoved(const QUuid& id);
    void openDocumentIDChanged();
    void openDocumentTitleChanged();
    // createDocument refused: the space holds documentLimit documents already.
    void documentLimitReached();
    // A save failed; the message says so and why ("Save failed: …").
    void saveFailed(const QString& message);
    // A save moved another program's version of the store to `path`.
    void externalCopyKept(const QString& path);
    // Another machine's changes were merged into the list (adoptMergedDocuments);
    // `conflicts` names the blocks that both changed, theirs beside ours. Not emitted
    // when the merged list held nothing new and no conflict.
    void mergedFromElsewhere(const QList<StoreMerge::Conflict>& conflicts);
    // Emitted on this thread after every write attempt, in order; tests and benchmarks
    // watch it.
    void saved(bool ok);

private:
    void setOpenDocumentID(std::optional<QUuid> id);
    // Sets one of the optional flags (true, or absent for false) without a stamp.
    bool setFlag(const QUuid& id, std::optional<bool> TovraDocument::*flag, bool value);
    // Stamps, announces and schedules the save of the record at index after a change.
    // The title is looked at again unless the change says it cannot have changed it.
    void finishUpdate(int index, std::optional<int> contentOnlyBlock = std::nullopt,
        const BlockRun* run = nullptr, bool titleMayChange = true);
    // Emits documentChanged with what is known of the change for its observers.
    void announceChange(const QUuid& id, std::optional<int> contentOnlyBlock, const BlockRun* run);
    // Notifies openDocumentTitleChanged when the open document's title differs from
    // the one last announced.
    void refreshOpenDocumentTitle();

    QList<TovraDocument> m_documents;
    Space m_currentSpace = Space::work;
    std::optional<QUuid> m_openDocumentID;
    std::optional<QString> m_loadError;
    SteppedTimer m_saveTimer {saveDebounceMs};
    QString m_storePath;
    QString m_lastTitle;
    // Set while documentChanged is emitted for an editBlockContent, or a replaceBlocks.
    std::optional<std::pair<QUuid, int>> m_contentOnlyChange;
    std::optional<std::pair<QUuid, const BlockRun*>> m_changedRun;
    int m_announcing = 0;
    bool m_adoptingMerge = false;
    Clock m_clock;
    bool m_destroying = false;
    std::unique_ptr<StoreWriter> m_writer;
    std::unique_ptr<StoreSync> m_sync;
};

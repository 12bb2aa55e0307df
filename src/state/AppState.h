#pragma once

#include "Space.h"
#include "SteppedTimer.h"
#include "TovraDocument.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class StoreWriter;

// The one observable application state: every document of every space, the open
// document, the shared flags and the debounced save. It is the only place that
// changes the document list.
class AppState : public QObject {
    Q_OBJECT
    // Id of the document shown in the editor (upper-case text), or empty.
    Q_PROPERTY(QString openDocumentID READ openDocumentIDText NOTIFY openDocumentIDChanged)
    Q_PROPERTY(bool hasOpenDocument READ hasOpenDocument NOTIFY openDocumentIDChanged)
    // Title of the open document, for views that show it.
    Q_PROPERTY(QString openDocumentTitle READ openDocumentTitle NOTIFY openDocumentTitleChanged)
    Q_PROPERTY(QString currentSpace READ currentSpaceText CONSTANT)
    Q_PROPERTY(bool showDocLimitNudge READ showDocLimitNudge WRITE setShowDocLimitNudge NOTIFY
            showDocLimitNudgeChanged)
    Q_PROPERTY(bool showTasksPanel READ showTasksPanel WRITE setShowTasksPanel NOTIFY showTasksPanelChanged)
    // The tasks panel belongs to the work space: its toggle and the panel exist only there.
    Q_PROPERTY(bool canShowTasksPanel READ canShowTasksPanel CONSTANT)
    // Whether the editor shows the tasks panel now.
    Q_PROPERTY(bool isTasksPanelShown READ isTasksPanelShown NOTIFY showTasksPanelChanged)
    Q_PROPERTY(bool showAbout READ showAbout WRITE setShowAbout NOTIFY showAboutChanged)
    // The text of the last failure, or empty; hasLastError tells them apart.
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool hasLastError READ hasLastError NOTIFY lastErrorChanged)
    // Where saves kept versions of the store that another program wrote, newest last;
    // the alert that names them clears the list.
    Q_PROPERTY(QStringList keptExternalCopies READ keptExternalCopies NOTIFY keptExternalCopiesChanged)
    Q_PROPERTY(
        QString keptExternalCopiesMessage READ keptExternalCopiesMessage NOTIFY keptExternalCopiesChanged)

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
    void permanentlyDeleteDocument(const TovraDocument& document);
    Q_INVOKABLE void permanentlyDeleteDocumentById(const QString& id);
    // Trims the text and stores it as a new ideas document, saved at once.
    std::optional<TovraDocument> captureSpark(const QString& text);
    Q_INVOKABLE QString captureSparkText(const QString& text); // the new id, or empty

    // Moves a block inside a document while a drag passes over other blocks: no
    // updatedAt, no save until the drop hands the document to updateDocument.
    void moveBlockLive(const QUuid& documentId, int from, int to);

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
    [[nodiscard]] bool showDocLimitNudge() const { return m_showDocLimitNudge; }
    void setShowDocLimitNudge(bool show);
    [[nodiscard]] bool showTasksPanel() const { return m_showTasksPanel; }
    void setShowTasksPanel(bool show);
    [[nodiscard]] bool canShowTasksPanel() const { return m_currentSpace == Space::work; }
    [[nodiscard]] bool isTasksPanelShown() const { return m_showTasksPanel && canShowTasksPanel(); }
    [[nodiscard]] bool showAbout() const { return m_showAbout; }
    void setShowAbout(bool show);
    [[nodiscard]] std::optional<QString> lastError() const { return m_lastError; }
    [[nodiscard]] QString lastErrorText() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] bool hasLastError() const { return m_lastError.has_value(); }
    void setLastError(std::optional<QString> error);
    Q_INVOKABLE void clearLastError() { setLastError(std::nullopt); }
    [[nodiscard]] QStringList keptExternalCopies() const { return m_keptExternalCopies; }
    [[nodiscard]] QString keptExternalCopiesMessage() const;
    Q_INVOKABLE void clearKeptExternalCopies();
    // A save moved another program's version of the store to `path`.
    void noteKeptExternalCopy(const QString& path);

    [[nodiscard]] QString storePath() const { return m_storePath; }
    // The thread that writes the store; tests and benchmarks hold it up or time it.
    [[nodiscard]] StoreWriter& storeWriter() const { return *m_writer; }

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
    void documentRemoved(const QUuid& id);
    void openDocumentIDChanged();
    void openDocumentTitleChanged();
    void showDocLimitNudgeChanged();
    void showTasksPanelChanged();
    void showAboutChanged();
    void lastErrorChanged();
    void keptExternalCopiesChanged();
    // Emitted on this thread after every write attempt, in order; tests and benchmarks
    // watch it.
    void saved(bool ok);

private:
    void setOpenDocumentID(std::optional<QUuid> id);
    // Stamps, announces and schedules the save of the record at index after a change.
    void finishUpdate(int index, std::optional<int> contentOnlyBlock = std::nullopt);
    // Notifies openDocumentTitleChanged when the open document's title differs from
    // the one last announced.
    void refreshOpenDocumentTitle();

    QList<TovraDocument> m_documents;
    Space m_currentSpace = Space::work;
    std::optional<QUuid> m_openDocumentID;
    bool m_showDocLimitNudge = false;
    bool m_showTasksPanel = false;
    bool m_showAbout = false;
    std::optional<QString> m_lastError;
    QStringList m_keptExternalCopies;
    SteppedTimer m_saveTimer {saveDebounceMs};
    QString m_storePath;
    QString m_lastTitle;
    // Set while documentChanged is emitted for an editBlockContent.
    std::optional<std::pair<QUuid, int>> m_contentOnlyChange;
    Clock m_clock;
    bool m_destroying = false;
    std::unique_ptr<StoreWriter> m_writer;
};

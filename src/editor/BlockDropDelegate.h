#pragma once

#include <QUuid>
#include <optional>

class AppState;

// The drop handling of one divider, picture or checklist card while another such
// block is dragged over it. Moves happen live in the application state; only the
// drop hands the document on to be stamped and saved.
class BlockDropDelegate {
public:
    BlockDropDelegate(AppState& appState, const QUuid& targetBlockId);

    // Where the dragged block goes when it enters the target: right after it when
    // coming from above, right before it when coming from below. Counts positions
    // before the block is taken out; nullopt when there is nothing to move.
    [[nodiscard]] static std::optional<int> destination(int from, int to);

    // The pointer entered the target: moves the dragged block in the open
    // document. Returns whether it moved.
    bool dropEntered(const std::optional<QUuid>& draggingBlockId) const;
    // The drag was released over the target: the drag state is cleared and the
    // open document, in its new order, is handed to updateDocument. Always succeeds.
    bool performDrop(std::optional<QUuid>& draggingBlockId) const;

private:
    AppState& m_appState;
    QUuid m_targetBlockId;
};

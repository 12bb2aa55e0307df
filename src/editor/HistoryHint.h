// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EditHistory.h"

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

    // A hint that joins the change to the others of the same key.
    [[nodiscard]] static EditHistory::Hint merging(DocumentHistory::Merge merge)
    {
        EditHistory::Hint hint;
        hint.merge = std::move(merge);
        return hint;
    }

private:
    EditHistory* m_history;
};

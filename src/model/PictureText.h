// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <mutex>

// The Base64 text of one picture, shared by every copy of the picture. Large text
// starts in the heap and may later be moved, once, to the same bytes in the spill
// file (PictureSpill), on the spill's thread: a reader that took the text before
// keeps reading the heap copy it holds, which goes when the last such reader is done.
class PictureText {
public:
    explicit PictureText(QByteArray text)
        : m_size(text.size())
        , m_text(std::move(text))
    {
    }
    PictureText(const PictureText&) = delete;
    PictureText& operator=(const PictureText&) = delete;

    [[nodiscard]] QByteArray text() const
    {
        const std::lock_guard lock(m_mutex);
        return m_text;
    }
    [[nodiscard]] qsizetype size() const { return m_size; }

    // Replaces the text by the same bytes held elsewhere. The old text is let go
    // outside the lock: freeing megabytes should not hold up a reader.
    void replace(QByteArray sameText)
    {
        Q_ASSERT(sameText.size() == m_size);
        {
            const std::lock_guard lock(m_mutex);
            m_text.swap(sameText);
        }
    }

private:
    mutable std::mutex m_mutex;
    const qsizetype m_size;
    QByteArray m_text;
};

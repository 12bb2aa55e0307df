// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A text as search compares it: case folded, with accents and other combining marks
// left out (NFD first, so "é" is "e" and its mark), so "Cafe" finds "CAFÉ". Each
// folded character remembers where in the original it came from, so a match found
// in the folded text marks the original characters.
class DocumentSearchFold {
public:
    DocumentSearchFold() = default;
    explicit DocumentSearchFold(QStringView text);

    [[nodiscard]] const QString& folded() const { return m_folded; }
    // The original position of a folded position (size() maps to the original's end).
    [[nodiscard]] qsizetype originalPosition(qsizetype folded) const;
    // The original stretch [start, end) behind folded [start, start + length).
    struct Range {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    [[nodiscard]] Range originalRange(qsizetype start, qsizetype length) const;

    // The folded form alone, for a query.
    [[nodiscard]] static QString fold(QStringView text);

    // The fold of a text made of parts, from the folds of its parts (each followed by
    // its separator, an ASCII character or none), without folding them again.
    struct Part {
        const DocumentSearchFold* fold = nullptr;
        char16_t separator = 0;
    };
    [[nodiscard]] static DocumentSearchFold joined(const QList<Part>& parts);

private:
    QString m_folded;
    // Empty while every character folds to one at the same position.
    QList<qsizetype> m_map;
    qsizetype m_originalSize = 0;
};

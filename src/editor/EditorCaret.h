// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CaretPlaces.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <optional>

class EditorController;

// The keyboard in the document: which field holds it, where the caret was when it
// last left (for a menu, or another region of the window), and where Tab and
// Shift+Tab take it. Coming back puts the caret where it was, or in the first
// place of the document. The fields report to it; it moves the caret through the
// editor's focus requests.
class EditorCaret : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EditorController")

public:
    explicit EditorCaret(EditorController& editor);

    // Whether Tab, typed in a block of this type, is a character of its text.
    [[nodiscard]] static bool holdsTabs(BlockType type);

    // A field of the document (a block's text, or one of its checklist items when
    // todoId is given) took or gave up the keyboard, with its caret at position.
    Q_INVOKABLE void focusChanged(const QString& blockId, const QString& todoId, bool hasFocus, int position);
    // Tab (forward) or Shift+Tab in a field. False when the field types it itself.
    Q_INVOKABLE bool tab(const QString& blockId, const QString& todoId, bool forward);
    // The keyboard is to leave the document, to the region after or before it.
    Q_INVOKABLE void leave(bool forward);
    // Puts the caret back where it last was (in this editor, or in an earlier one of
    // the same document this session), else in the first place; false when the
    // document has no place for it.
    Q_INVOKABLE bool enter();
    // After a menu or a dialog over the document: the caret goes back unless a
    // field holds the keyboard already.
    Q_INVOKABLE void giveBack();

    // Where the caret last left the document: {blockId, todoId, position}, todoId
    // empty for a block's own text; empty when it has not left it.
    [[nodiscard]] Q_INVOKABLE QVariantMap lastCaret() const;

    // The field holding the keyboard, if one does and its place still exists.
    [[nodiscard]] std::optional<CaretPlaces::Place> holder() const;
    // A block was removed from the document (before: as it was): a caret
    // remembered in it moves beside it. Returns where the caret is to go now, when
    // a field of that block held the keyboard: keys typed into it would be lost.
    [[nodiscard]] std::optional<CaretPlaces::CaretAt> blockRemoved(
        const TovraDocument& before, const QUuid& blockId);
    // Moves the caret there (through the editor's focus requests).
    void place(const CaretPlaces::CaretAt& caret);

Q_SIGNALS:
    void leaveRequested(bool forward);

private:
    void remember(const CaretPlaces::CaretAt& caret);

    EditorController& m_editor;
    std::optional<CaretPlaces::Place> m_holder;
    std::optional<CaretPlaces::CaretAt> m_last;
};

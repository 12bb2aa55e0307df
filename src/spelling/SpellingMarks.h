// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BlockType.h"
#include "SpellWords.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTimer>
#include <QVariantMap>
#include <optional>

class SpellChecker;

// The misspelling marks of one text view: attached to its TextEdit's document,
// it marks what the shared checker does not know (SpellingUnderlines draws them).
// Each paragraph is checked again only when it changes, and its marks are kept
// with it, outside the text layout, so a mark never costs a relayout. The word
// being typed keeps no mark until the caret leaves it. A very long paragraph is
// checked on a worker thread, the part around the caret first, while its earlier
// marks stay in place. QML:
//     SpellingMarks { document: edit.textDocument; blockType: BlockType.TextSmall
//                     cursorPosition: edit.cursorPosition; editing: edit.activeFocus }
class SpellingMarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    // Whether this view's text is checked at all; setting a block type sets it
    // (headings, body text and quotes are checked, code is not).
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(BlockType blockType READ blockType WRITE setBlockType NOTIFY checkedChanged)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
    // The view has the keyboard focus: what changes its text is the user typing.
    Q_PROPERTY(bool editing READ isEditing WRITE setEditing NOTIFY editingChanged)

public:
    // Paragraphs longer than this are checked off the GUI thread.
    static constexpr int longParagraph = 8192;
    // How long typing in a long paragraph pauses before it is checked again.
    static constexpr int longCheckDelayMs = 150;

    explicit SpellingMarks(QObject* parent = nullptr);
    // For tests and benchmarks: a plain document and a checker of their own.
    SpellingMarks(QTextDocument* document, SpellChecker* checker, QObject* parent = nullptr);
    ~SpellingMarks() override;

    [[nodiscard]] static bool checksBlockType(BlockType type);

    [[nodiscard]] QQuickTextDocument* document() const { return m_quickDocument; }
    void setDocument(QQuickTextDocument* document);
    [[nodiscard]] bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    [[nodiscard]] BlockType blockType() const { return m_blockType.value_or(BlockType::TextSmall); }
    void setBlockType(BlockType type);
    [[nodiscard]] int cursorPosition() const { return m_caret; }
    void setCursorPosition(int position);
    [[nodiscard]] bool isEditing() const { return m_editing; }
    void setEditing(bool editing);

    // The marked word at a position of the text: {start, length, word}, or an
    // empty map when no mark is there.
    Q_INVOKABLE [[nodiscard]] QVariantMap markAt(int position) const;
    // The marked word drawn under a point of a TextEdit (its own coordinates),
    // or an empty map: a point beside the text marks nothing.
    Q_INVOKABLE [[nodiscard]] QVariantMap markUnder(QObject* textEdit, qreal x, qreal y) const;
    // The marked ranges of the whole text, in order, as {start, length} (tests).
    [[nodiscard]] QList<SpellWords::Range> marks() const;
    // Whether a worker thread is still checking a long paragraph.
    [[nodiscard]] bool isBusy() const { return m_jobs > 0; }

Q_SIGNALS:
    void documentChanged();
    void checkedChanged();
    void cursorPositionChanged();
    void editingChanged();
    // A long paragraph's check came back and its marks were redrawn.
    void longCheckFinished();
    // The marks of some paragraph may have changed.
    void redrawn();

private:
    void attach(QTextDocument* document);
    // Checks one paragraph again (a long one is handed to a worker thread).
    void check(QTextBlock block);
    // After an edit inside one short paragraph: only the words around it are
    // checked again. False when the whole paragraph must be.
    bool recheckStretch(const QTextBlock& block, int from, int removed, int added);
    [[nodiscard]] QList<SpellWords::Range> shownIn(const QTextBlock& block) const;
    void onContentsChange(int position, int removed, int added);
    void releaseHeldWord();
    void rehighlightAll();
    void startLongChecks();
    void applyLongResult(
        quint64 generation, const QList<SpellWords::Range>& ranges, int from, int to, bool final);

    QPointer<QQuickTextDocument> m_quickDocument;
    QPointer<QTextDocument> m_document;
    SpellChecker* m_checker = nullptr;
    bool m_checked = true;
    std::optional<BlockType> m_blockType;
    bool m_editing = false;
    int m_caret = -1;
    // The word being typed, in document positions, kept unmarked while the caret is in it.
    bool m_holding = false;
    SpellWords::Range m_held;
    QTimer m_longTimer;
    quint64 m_generation = 0;
    int m_jobs = 0;
};

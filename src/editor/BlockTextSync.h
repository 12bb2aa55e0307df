#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QString>

class EditorController;
class QTextDocument;

// Keeps a block's TextEdit and the stored text in step without ever converting
// the whole text: the stored text goes into the document once, and each edit the
// document reports is applied to a copy of the stored text from its changed range
// alone, then handed to the editor's text change handler.
//
// A paragraph longer than a screenful of lines is shown in pieces: some of its
// spaces are shown as paragraph breaks, so Qt lays out and draws many short
// paragraphs instead of one huge one (which it lays out whole, in time and memory
// that grow faster than the text). Positions in the document and in the stored
// text stay the same, so the caret, the selection and every edit map one to one,
// and the stored text stays exactly what was typed. Such a piece ends a line a
// little early where it would have wrapped anyway.
class BlockTextSync : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(EditorController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString blockId READ blockId WRITE setBlockId NOTIFY blockIdChanged)
    // The block's stored text as last drawn.
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    // Extra distance between lines, for every paragraph.
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)

public:
    // What handOver did with a key.
    enum HandOver {
        NotHandled, // the field inserts it itself
        Restructured, // the block was converted or split; the editor moved the caret
        Stored, // stored and shown anew; the caret goes after the inserted text
    };
    Q_ENUM(HandOver)

    // Paragraphs are cut into pieces of about this many characters, at a space.
    static constexpr int pieceLength = 2000;

    using QObject::QObject;

    [[nodiscard]] QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    [[nodiscard]] EditorController* controller() const { return m_controller; }
    void setController(EditorController* controller);
    [[nodiscard]] QString blockId() const { return m_blockId; }
    void setBlockId(const QString& blockId);
    [[nodiscard]] QString content() const { return m_content; }
    void setContent(const QString& content);
    [[nodiscard]] qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing);

    // The text the field shows, in stored form (line feeds, and spaces where a
    // piece ends).
    [[nodiscard]] const QString& shownText() const { return m_shown; }
    [[nodiscard]] Q_INVOKABLE int length() const { return int(m_shown.size()); }

    // A key or paste about to replace [start, end) with text. When the result
    // would convert or split the block, or is too long to lay out as one
    // paragraph, it goes to the editor now and the field leaves the text alone.
    Q_INVOKABLE int handOver(int start, int end, const QString& inserted);
    // Puts the stored text of [start, end) on the clipboard (a piece's end is a
    // space there, not a line break).
    Q_INVOKABLE void copy(int start, int end) const;

    // Where the display shows a paragraph break in place of a space: the positions
    // of those spaces in text.
    [[nodiscard]] static QList<qsizetype> pieceBreaks(const QString& text, int length = pieceLength);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void documentChanged();
    void controllerChanged();
    void blockIdChanged();
    void contentChanged();
    void lineSpacingChanged();

private:
    [[nodiscard]] QTextDocument* textDocument() const;
    void load();
    // Gives the document the field's text width; false while the field has none.
    bool takeFieldWidth();
    void applyLineSpacing();
    void onContentsChange(int position, int removed, int added);
    [[nodiscard]] QString storedForm(int position, int length) const;
    void report();

    QPointer<QQuickTextDocument> m_document;
    QPointer<QTextDocument> m_connected;
    QPointer<EditorController> m_controller;
    QString m_blockId;
    QString m_content;
    // The document's text in stored form; shares its buffer with the stored text
    // after each report, so the next content notification is recognised at once.
    QString m_shown;
    qreal m_lineSpacing = 0;
    bool m_complete = false;
    bool m_loaded = false;
    bool m_applying = false;
    bool m_reporting = false;
    bool m_loadQueued = false;
    bool m_waitedForField = false;
    int m_cursorAfterEdit = -1;
};

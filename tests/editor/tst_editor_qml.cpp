// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's views under Qt Quick Test, on a state in a temporary folder.

#include "AppState.h"
#include "BlockListModel.h"
#include "EditorTestSupport.h"
#include "QuickTestSetup.h"
#include "SteppedTimer.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWindow>
#include <QtQuickTest/quicktest.h>

#include <memory>

// What the QML tests need of the shared state: a fresh open document with the
// blocks they ask for, and the stored blocks to compare with.
class EditorQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit EditorQmlHelper(AppState* state)
        : m_state(state)
    {
    }

    // A new open work document holding blocks of these types and texts; its id.
    // "picture" is an image block holding a small picture, "brightPicture" a white
    // one, "banner" the first shown full width, "notAPicture" and
    // "notAPictureBanner" the same with bytes that are no picture; a "sticky" has
    // one item, whose text is the content given.
    Q_INVOKABLE QString openDocument(const QStringList& types, const QStringList& contents)
    {
        const QList<TovraDocument> documents = m_state->documents();
        for (const TovraDocument& document : documents)
            m_state->permanentlyDeleteDocument(document);
        m_state->createDocument(Space::work);
        TovraDocument document = *m_state->openDocument();
        document.blocks.clear();
        for (qsizetype i = 0; i < types.size(); ++i) {
            const QString& type = types[i];
            const bool picture = type == u"picture" || type == u"banner" || type == u"brightPicture";
            const bool notPicture = type.startsWith(u"notAPicture");
            Block block = Block::make(picture || notPicture
                    ? BlockType::Image
                    : blockTypeFromString(type).value_or(BlockType::TextSmall));
            block.content = block.type == BlockType::Sticky ? QString() : contents.value(i);
            if (picture)
                block.imageData
                    = ImageData::fromBytes(type == u"brightPicture" ? brightPictureBytes() : pictureBytes());
            if (notPicture)
                block.imageData = ImageData::fromBytes(QByteArrayLiteral("just some text"));
            if (type.endsWith(u"anner"))
                block.isFullWidth = true;
            if (block.type == BlockType::Sticky)
                block.todos = QList<TodoItem> {TodoItem::make(contents.value(i))};
            document.blocks.append(block);
        }
        m_state->updateDocument(document);
        return m_state->openDocumentIDText();
    }
    Q_INVOKABLE static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    // The clipboard holding a picture alone, as a PNG.
    Q_INVOKABLE static void setClipboardPicture()
    {
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), pictureBytes());
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    [[nodiscard]] Q_INVOKABLE bool holdsPastedPicture(int index) const
    {
        const Block block = m_state->openDocument()->blocks.value(index);
        return block.imageData && block.imageData->bytes() == pictureBytes();
    }
    // The clipboard holding that data of that type, and its text as plain text.
    Q_INVOKABLE static void setClipboardAs(const QString& type, const QString& data, const QString& text)
    {
        auto* mime = new QMimeData;
        mime->setData(type, data.toUtf8());
        mime->setText(text);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    // A key as a keyboard sends it, with its text (Qt Quick Test gives Delete none,
    // where X gives it U+007F).
    Q_INVOKABLE static void keyWithText(QWindow* window, int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(window, &press);
        QGuiApplication::sendEvent(window, &release);
    }
    [[nodiscard]] Q_INVOKABLE QStringList types() const
    {
        QStringList result;
        for (const Block& block : m_state->openDocument()->blocks)
            result.append(blockTypeString(block.type));
        return result;
    }
    [[nodiscard]] Q_INVOKABLE QStringList contents() const
    {
        QStringList result;
        for (const Block& block : m_state->openDocument()->blocks)
            result.append(block.content.toString());
        return result;
    }
    // The texts of a card's items, with "+" before the ticked ones.
    [[nodiscard]] Q_INVOKABLE QStringList todos(int index) const
    {
        QStringList result;
        for (const TodoItem& item :
            m_state->openDocument()->blocks.value(index).todos.value_or(QList<TodoItem> {}))
            result.append((item.done ? QStringLiteral("+") : QString()) + item.text);
        return result;
    }
    // The editor's delays wait for advanceTime while manual time is on.
    Q_INVOKABLE static void setManualTime(bool on) { ManualTime::setEnabled(on); }
    Q_INVOKABLE static void advanceTime(int ms) { ManualTime::advance(ms); }
    [[nodiscard]] Q_INVOKABLE static int focusAfterAddMs() { return EditorController::focusAfterAddMs; }

    [[nodiscard]] Q_INVOKABLE QString blockId(int index) const
    {
        return idText(m_state->openDocument()->blocks.value(index).id);
    }
    // Another machine's version of the open document merged in, built by hand from
    // the document as it is: each edit is {op, index, text}, applied in order, where
    // op is "change" (the block's text), "insert" (a new body block at index),
    // "remove", or "conflict" (theirs of the block at index, a new block right after it).
    Q_INVOKABLE void adoptMerged(const QVariantList& edits)
    {
        TovraDocument merged = *m_state->openDocument();
        QList<StoreMerge::Conflict> conflicts;
        for (const QVariant& value : edits) {
            const QVariantMap edit = value.toMap();
            const QString op = edit.value(QStringLiteral("op")).toString();
            const int index = edit.value(QStringLiteral("index")).toInt();
            const QString text = edit.value(QStringLiteral("text")).toString();
            if (op == u"change") {
                merged.blocks[index].content = text;
            } else if (op == u"remove") {
                merged.blocks.removeAt(index);
            } else {
                Block block = Block::make(BlockType::TextSmall);
                block.content = text;
                merged.blocks.insert(op == u"conflict" ? index + 1 : index, block);
                if (op == u"conflict")
                    conflicts.append({merged.id, merged.blocks[index].id, block.id});
            }
        }
        merged.updatedAt = m_state->now() + 10;
        m_state->adoptMergedDocuments({merged}, conflicts);
    }
    // An input method's composition in the focused field: preedit text, or a commit.
    Q_INVOKABLE static void inputMethod(const QString& preedit, const QString& commit)
    {
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty())
            event.setCommitString(commit);
        if (QObject* focus = QGuiApplication::focusObject())
            QCoreApplication::sendEvent(focus, &event);
    }

private:
    static QByteArray pictureBytes() { return encodedPicture(40, 20); }
    static QByteArray brightPictureBytes()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    AppState* m_state;
};

class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("EditorTest"),
            [](AppState* state) { return std::make_unique<EditorQmlHelper>(state); })
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_editor_qml, Setup)

#include "tst_editor_qml.moc"

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document list's view and the find bar under Qt Quick Test, on a state in a
// temporary folder.

#include "QuickTestSetup.h"

#include "AppState.h"
#include "IdText.h"
#include "StoreCodec.h"

#include <QFile>
#include <QtQuickTest/quicktest.h>

// What the QML tests may do to the state beyond what the views offer: start from a
// known set of documents or a fresh open document with the blocks they ask for, and
// read what the store holds.
class DocumentsQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit DocumentsQmlHelper(AppState* state)
        : m_state(state)
    {
        m_state->setClock([this] { return m_now += 1; });
    }

    // Replaces every document by work documents with these titles (the first one
    // newest and open) and one spark.
    Q_INVOKABLE void reset(const QStringList& titles)
    {
        while (!m_state->documents().isEmpty())
            m_state->permanentlyDeleteDocument(m_state->documents().first());
        for (qsizetype i = titles.size() - 1; i >= 0; --i) {
            m_state->createDocument(Space::work);
            TovraDocument document = *m_state->openDocument();
            document.blocks[0].content = titles[i];
            m_state->updateDocument(document);
        }
        m_state->captureSpark(QStringLiteral("A spark"));
        m_state->flushPendingSave();
    }
    Q_INVOKABLE [[nodiscard]] QString openTitle() const { return m_state->openDocumentTitle(); }
    Q_INVOKABLE [[nodiscard]] bool isPinned(const QString& title) const
    {
        const TovraDocument* document = byTitle(title);
        return document && document->isPinned.value_or(false);
    }
    Q_INVOKABLE [[nodiscard]] bool isArchived(const QString& title) const
    {
        const TovraDocument* document = byTitle(title);
        return document && document->isArchived.value_or(false);
    }
    Q_INVOKABLE [[nodiscard]] bool exists(const QString& title) const { return byTitle(title) != nullptr; }
    // The list as the state holds it, to compare before and after a gesture.
    Q_INVOKABLE [[nodiscard]] QString snapshot() const
    {
        return QString::fromUtf8(encodeDocuments(m_state->documents()));
    }

    // A new open work document holding blocks of these types and texts (a "sticky"
    // has one item holding its text); its id.
    Q_INVOKABLE QString openDocument(const QStringList& types, const QStringList& contents)
    {
        const QList<TovraDocument> documents = m_state->documents();
        for (const TovraDocument& document : documents)
            m_state->permanentlyDeleteDocument(document);
        m_state->createDocument(Space::work);
        TovraDocument document = *m_state->openDocument();
        document.blocks.clear();
        for (qsizetype i = 0; i < types.size(); ++i) {
            Block block = Block::make(blockTypeFromString(types[i]).value_or(BlockType::TextSmall));
            if (block.type == BlockType::Sticky)
                block.todos = QList<TodoItem> {TodoItem::make(contents.value(i))};
            else
                block.content = contents.value(i);
            document.blocks.append(block);
        }
        m_state->updateDocument(document);
        return m_state->openDocumentIDText();
    }
    // The stored texts, a card as its items' texts.
    [[nodiscard]] Q_INVOKABLE QStringList contents() const
    {
        QStringList result;
        for (const Block& block : m_state->openDocument()->blocks) {
            if (block.todos) {
                for (const TodoItem& item : *block.todos)
                    result.append(item.text);
            } else {
                result.append(block.content.toString());
            }
        }
        return result;
    }
    [[nodiscard]] Q_INVOKABLE QString blockId(int index) const
    {
        return idText(m_state->openDocument()->blocks.value(index).id);
    }

private:
    const TovraDocument* byTitle(const QString& title) const
    {
        for (const TovraDocument& document : m_state->documents()) {
            if (document.title() == title)
                return &document;
        }
        return nullptr;
    }

    AppState* m_state;
    Timestamp m_now = 1000;
};

class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("documentsTest"),
            [](AppState* state) { return std::make_unique<DocumentsQmlHelper>(state); })
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_documents_qml, Setup)

#include "tst_documents_qml.moc"

// The find bar under Qt Quick Test, on a state in a temporary folder.

#include "AppState.h"
#include "IdText.h"
#include "QuickTestSetup.h"

#include <QtQuickTest/quicktest.h>

#include <memory>

// What the QML tests need of the shared state: a fresh open document with the
// blocks they ask for, and its stored texts to compare with.
class DocumentsQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit DocumentsQmlHelper(AppState* state)
        : m_state(state)
    {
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
    AppState* m_state;
};

class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("DocumentsTest"),
            [](AppState* state) { return std::make_unique<DocumentsQmlHelper>(state); })
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_documents_qml, Setup)

#include "tst_documents_qml.moc"

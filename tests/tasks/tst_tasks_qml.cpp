// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks panel's views under Qt Quick Test, on a state in a temporary folder.

#include "AppState.h"
#include "QuickTestSetup.h"
#include "TaskList.h"

#include <QtQuickTest/quicktest.h>

// What the QML tests do to the documents behind the panel.
class TasksQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit TasksQmlHelper(AppState* state)
        : m_state(state)
    {
    }

    // One work document (open in the editor) whose checklist card holds these items;
    // a leading "+" marks a done one. Every other document goes.
    Q_INVOKABLE void setTasks(const QStringList& items)
    {
        const QList<TovraDocument> all = m_state->documents();
        for (const TovraDocument& document : all)
            m_state->permanentlyDeleteDocument(document);
        m_state->createDocumentInCurrentSpace();
        if (items.isEmpty())
            return;
        TovraDocument document = *m_state->openDocument();
        Block card = Block::make(BlockType::Sticky);
        card.todos = QList<TodoItem> {};
        for (const QString& text : items) {
            TodoItem item = TodoItem::make(text.startsWith(u'+') ? text.mid(1) : text);
            item.done = text.startsWith(u'+');
            card.todos->append(item);
        }
        document.blocks.append(card);
        m_state->updateDocument(document);
    }
    Q_INVOKABLE void removeAllDocuments()
    {
        const QList<TovraDocument> all = m_state->documents();
        for (const TovraDocument& document : all)
            m_state->permanentlyDeleteDocument(document);
    }
    // "text" or "+text" for every item of every checklist card, in order.
    Q_INVOKABLE [[nodiscard]] QStringList storedTasks() const
    {
        QStringList texts;
        for (const TaskList::Group& group : TaskList::todosByDoc(m_state->documents())) {
            for (const TaskList::Entry& entry : group.entries)
                texts.append((entry.item.done ? QStringLiteral("+") : QString()) + entry.item.text);
        }
        return texts;
    }

private:
    AppState* m_state;
};

class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("tasksTest"),
            [](AppState* state) { return std::make_unique<TasksQmlHelper>(state); })
    {
        // No session bus: the calendar card finds nothing, at once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tovra-test-bus");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_tasks_qml, Setup)

#include "tst_tasks_qml.moc"

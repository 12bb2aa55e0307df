// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's views under Qt Quick Test, on a state in a temporary folder.

#include "AppNotices.h"
#include "AppState.h"
#include "AppTranslations.h"
#include "QuickTestSetup.h"
#include "TasksPanelShown.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>

// What the QML tests may do to the shared state beyond what the views offer:
// raise a failure or a word not saved, switch the language, and start each test from
// an empty store with no flags set.
class ShellQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit ShellQmlHelper(AppState* state)
        : m_state(state)
    {
    }

    Q_INVOKABLE void raiseError(const QString& text) { AppNotices::of(m_state)->setLastError(text); }
    Q_INVOKABLE void keepExternalCopy(const QString& path)
    {
        AppNotices::of(m_state)->noteKeptExternalCopy(path);
    }
    Q_INVOKABLE void failToSaveWord(const QString& word)
    {
        AppNotices::of(m_state)->noteUnsavedWord(word,
            QStringLiteral("/home/u/.local/share/Tovra/personal-dictionary.txt"),
            QStringLiteral("it is a folder"));
    }
    Q_INVOKABLE void reset()
    {
        const QList<TovraDocument> documents = m_state->documents();
        for (const TovraDocument& document : documents)
            m_state->permanentlyDeleteDocument(document);
        AppNotices* notices = AppNotices::of(m_state);
        notices->setShowAbout(false);
        notices->setShowDocLimitNudge(false);
        notices->clearLastError();
        notices->clearKeptExternalCopies();
        notices->clearUnsavedWord();
        TasksPanelShown::of(m_state)->setShowTasksPanel(false);
    }
    // The catalogues of that language, and every view of the engine of `item` in it.
    Q_INVOKABLE void useLanguage(const QString& language, QObject* item)
    {
        AppTranslations::install(QLocale(language));
        if (QQmlEngine* engine = qmlEngine(item))
            engine->retranslate();
    }
    [[nodiscard]] Q_INVOKABLE int documentCount() const { return int(m_state->documents().size()); }
    // The texts of the open document's blocks.
    [[nodiscard]] Q_INVOKABLE QStringList openDocumentContents() const
    {
        QStringList result;
        if (const TovraDocument* document = m_state->openDocument()) {
            for (const Block& block : document->blocks)
                result.append(block.content.toString());
        }
        return result;
    }

private:
    AppState* m_state;
};

class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("ShellTest"),
            [](AppState* state) { return std::make_unique<ShellQmlHelper>(state); })
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_shell_qml, Setup)

#include "tst_shell_qml.moc"

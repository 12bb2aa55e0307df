#include "AppActions.h"

#include "AppState.h"
#include "EditHistory.h"
#include "Services.h"

#include <QCoreApplication>

AppActions::AppActions(QObject* parent)
    : QObject(parent)
{
    if (EditHistory* history = EditHistory::of(Services::appState()))
        connect(history, &EditHistory::changed, this, &AppActions::undoStateChanged);
}

void AppActions::newDocument()
{
    if (AppState* state = Services::appState())
        state->createDocumentInCurrentSpace();
}

void AppActions::showAbout()
{
    if (AppState* state = Services::appState())
        state->setShowAbout(true);
}

void AppActions::quit()
{
    QCoreApplication::quit();
}

void AppActions::undo()
{
    if (EditHistory* history = EditHistory::of(Services::appState()))
        history->undo();
}

void AppActions::redo()
{
    if (EditHistory* history = EditHistory::of(Services::appState()))
        history->redo();
}

bool AppActions::canUndo()
{
    const EditHistory* history = EditHistory::of(Services::appState());
    return history && history->canUndo();
}

bool AppActions::canRedo()
{
    const EditHistory* history = EditHistory::of(Services::appState());
    return history && history->canRedo();
}

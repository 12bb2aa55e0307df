#include "AppActions.h"

#include "AppState.h"
#include "Services.h"

#include <QCoreApplication>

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

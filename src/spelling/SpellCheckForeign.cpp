#include "SpellCheckForeign.h"

#include <QJSEngine>

SpellChecker* SpellCheckForeign::create(QQmlEngine*, QJSEngine*)
{
    SpellChecker* checker = SpellChecker::shared();
    // The engine must never delete the app's checker.
    QJSEngine::setObjectOwnership(checker, QJSEngine::CppOwnership);
    return checker;
}

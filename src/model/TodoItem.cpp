/*
 * Builds a not-yet-done entry under a freshly generated random id.
 */
#include "TodoItem.h"

TodoItem TodoItem::make(const QString& text)
{
    return TodoItem {QUuid::createUuid(), text, false};
}

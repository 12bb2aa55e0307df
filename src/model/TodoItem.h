/*
 * A default-built entry has a null id; make() assigns a random one.
 */
#pragma once

#include <QString>
#include <QUuid>

// One checklist entry.
struct TodoItem {
    QUuid id;
    QString text;
    bool done = false;

    [[nodiscard]] static TodoItem make(const QString& text = {});
};

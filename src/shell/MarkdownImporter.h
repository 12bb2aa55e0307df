// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MarkdownImportBatch.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <functional>

class AppState;

// Markdown files brought into the window's store: "Import Markdown…", a file dropped
// on the window, and the command line handing files to the running app. The files
// are read on a worker (a long file with pictures takes a while) and stored on this
// thread as whole documents (see MarkdownImportBatch); the first imported document
// then opens. At the limit, the limit alert shows; files refused are named in the
// error alert.
// One per AppState, a child of it, made on first use.
class MarkdownImporter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Files are being read.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The chooser's name filters: Markdown, then every file.
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    // Where the chooser opens: the folder of the last import, else Documents.
    Q_PROPERTY(QUrl startFolder READ startFolder NOTIFY startFolderChanged)

public:
    using Done = std::function<void(const MarkdownImportBatch::Outcome&)>;

    [[nodiscard]] static MarkdownImporter* of(AppState* state);
    static MarkdownImporter* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] bool busy() const { return m_running > 0; }
    [[nodiscard]] static QStringList nameFilters();
    [[nodiscard]] QUrl startFolder() const;

    // Imports the files at these local paths (or file: URLs) as the menu does: the
    // first imported document opens, the limit and refusals are alerted.
    Q_INVOKABLE void importFiles(const QStringList& paths);
    // The chooser's answer.
    Q_INVOKABLE void importUrls(const QList<QUrl>& files);
    // Imports the absolute paths and tells `done` what came of it; the first imported
    // document opens, nothing is alerted (the caller reports).
    void importPaths(const QStringList& paths, Done done);

    // The limit a space's documents are held to; only measurements lift it.
    void setLimit(int limit) { m_limit = limit; }
    [[nodiscard]] int limit() const { return m_limit; }

Q_SIGNALS:
    void busyChanged();
    void startFolderChanged();
    // An import ended (after the documents were stored and the first one opened).
    void finished(int imported);

private:
    explicit MarkdownImporter(AppState* state);
    void finish(MarkdownImportBatch::Read read, const Done& done);

    QPointer<AppState> m_state;
    int m_running = 0;
    int m_limit;
    QString m_lastFolder;
};

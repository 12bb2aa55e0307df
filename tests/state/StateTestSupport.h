// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "StoreCodec.h"
#include "TovraDocument.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A store file in a temporary folder, documents to fill it with, and a state whose
// clock the test sets by hand.
namespace StateTestSupport {

// A document of the space with the given creation time; a non-empty heading
// becomes the text of its first block.
inline TovraDocument document(Space space, Timestamp createdAt, const QString& heading = {})
{
    TovraDocument document = TovraDocument::make(space, createdAt);
    document.blocks[0].content = heading;
    return document;
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QList<QUuid> ids(const QList<TovraDocument>& documents)
{
    QList<QUuid> result;
    for (const TovraDocument& document : documents)
        result.append(document.id);
    return result;
}

class Store {
public:
    Store() { QVERIFY2(m_dir.isValid(), "no temporary folder"); }

    [[nodiscard]] QString path() const { return m_dir.filePath(QStringLiteral("data.json")); }
    [[nodiscard]] QString folder() const { return m_dir.path(); }

    void write(const QList<TovraDocument>& documents)
    {
        QVERIFY(writeBytes(path(), encodeDocuments(documents)));
    }
    void writeRaw(const QByteArray& bytes) { QVERIFY(writeBytes(path(), bytes)); }
    [[nodiscard]] QByteArray bytes() const { return readBytes(path()); }
    [[nodiscard]] bool exists() const { return QFile::exists(path()); }
    // What the file holds now; nullopt when it is missing or does not decode.
    [[nodiscard]] std::optional<QList<TovraDocument>> documents() const
    {
        if (!exists())
            return std::nullopt;
        return decodeDocuments(bytes());
    }
    // Every name in the folder, hidden ones included (a temporary file left behind
    // by a failed write would show here).
    [[nodiscard]] QStringList entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A state on this store whose clock reads `now`, which the test moves.
    [[nodiscard]] std::unique_ptr<AppState> open(const QString& path = {})
    {
        auto state = std::make_unique<AppState>(path.isEmpty() ? this->path() : path);
        state->setClock([this] { return now; });
        return state;
    }

    Timestamp now = 800000000.0;

private:
    QTemporaryDir m_dir;
};

} // namespace StateTestSupport

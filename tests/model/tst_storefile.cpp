// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The store file on disk: where it lives, loading, the atomic write and its failures,
// setting an unreadable file aside, keeping another program's version, and removing
// what a save that died left behind.

#include "ConflictCopy.h"
#include "StoreCodec.h"
#include "StoreFile.h"
#include "TestRecords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(StoreFile::LoadResult::Status)

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

bool putContents(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the file's modification time `seconds` into the past.
bool writtenAgo(const QString& path, int seconds)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {now, {now.tv_sec - seconds, now.tv_nsec}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString& path)
{
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// The same records on every call (ids are random when made).
QList<TovraDocument> sampleDocuments()
{
    static const QList<TovraDocument> documents = [] {
        TovraDocument document = TovraDocument::make(Space::work, 733000000.5);
        document.blocks[0].content = QStringLiteral("Heading");
        return QList<TovraDocument> {document, TovraDocument::make(Space::ideas, 733000001)};
    }();
    return documents;
}

// StoreFile::write or writeDocuments run in a child process, so that limits and a changed user stay
// there. `prepare` runs in the child first. Returns the child's exit code (0 when the
// write succeeded, 1 when it reported an error, anything else when it died) and the
// error description it reported.
struct ChildWrite {
    int exitCode = -1;
    QString error;
};

// What the failure tests write: a plain megabyte, or a store with pictures.
QByteArray newBytes()
{
    return QByteArray(1 << 20, 'x');
}

QList<TovraDocument> documentsWithPictures()
{
    static const QList<TovraDocument> documents = [] {
        QList<TovraDocument> list = sampleDocuments();
        for (int i = 0; i < 2; ++i) {
            Block image = Block::make(BlockType::Image);
            image.imageData = ImageData::fromBytes(QByteArray(4 << 20, char('a' + i)));
            list[0].blocks.append(image);
        }
        return list;
    }();
    return documents;
}

template <typename Prepare> ChildWrite writeInChild(const QString& path, bool documents, Prepare prepare)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        prepare();
        const std::optional<QString> error = documents
            ? StoreFile::writeDocuments(path, documentsWithPictures())
            : StoreFile::write(path, newBytes());
        if (error) {
            const QByteArray text = error->toUtf8();
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], text.constData(), size_t(text.size()));
        }
        ::_exit(error ? 1 : 0);
    }
    ::close(pipeFds[1]);
    QByteArray message;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            message.append(buffer, n);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), QString::fromUtf8(message)};
}

} // namespace

class StoreFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The copies sync engines leave beside the store, and names that only look alike.
    void conflictCopyNames_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("copy");
        QTest::newRow("syncthing") << "data.json"
                                   << "data.sync-conflict-20270102-131415-ABCDEF7.json" << true;
        QTest::newRow("nextcloud") << "data.json"
                                   << "data (conflicted copy 2027-01-02 131415).json" << true;
        QTest::newRow("nextcloud with user") << "data.json"
                                             << "data (conflicted copy anna 2027-01-02 131415).json" << true;
        QTest::newRow("other store name") << "notes.json"
                                          << "notes.sync-conflict-20270102-131415-ABCDEF7.json" << true;
        QTest::newRow("the store") << "data.json"
                                   << "data.json" << false;
        QTest::newRow("another file's copy") << "data.json"
                                             << "other.sync-conflict-20270102-131415-ABCDEF7.json" << false;
        QTest::newRow("syncthing's temporary file") << "data.json"
                                                    << ".syncthing.data.json.tmp" << false;
        QTest::newRow("a kept version") << "data.json"
                                        << "data.json.external-20270102-131415" << false;
        QTest::newRow("a merged copy") << "data.json"
                                       << "data.json.merged-20270102-131415" << false;
        QTest::newRow("short date") << "data.json"
                                    << "data.sync-conflict-2027012-131415-ABCDEF7.json" << false;
        QTest::newRow("another suffix") << "data.json"
                                        << "data.sync-conflict-20270102-131415-ABCDEF7.json.tmp" << false;
        QTest::newRow("nextcloud, no brackets") << "data.json"
                                                << "data conflicted copy 2027-01-02.json" << false;
    }
    void conflictCopyNames()
    {
        QFETCH(QString, store);
        QFETCH(QString, name);
        QFETCH(bool, copy);
        QCOMPARE(ConflictCopy::isCopyOf(store, name), copy);
    }

    // A newer version's keys are read past; the load says the records lack them.
    void unknownKeysAreTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("unknown");
        const QByteArray id = "\"id\":\"6F1C5B8E-2D9A-4C3B-8E7F-1A2B3C4D5E6F\"";
        const QByteArray document = "{" + id + ",\"space\":\"work\",\"createdAt\":1,\"blocks\":[{" + id
            + ",\"type\":\"sticky\",\"content\":\"\",\"todos\":[{" + id + ",\"text\":\"a\",\"done\":false";
        QTest::newRow("none") << QByteArray("[" + document + "}]}]}]") << false;
        QTest::newRow("in a document") << QByteArray("[" + document + "}]}],\"later\":1}]") << true;
        QTest::newRow("in a block") << QByteArray("[" + document + "}],\"later\":[true]}]}]") << true;
        QTest::newRow("in a checklist item") << QByteArray("[" + document + ",\"later\":null}]}]}]") << true;
    }
    void unknownKeysAreTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, unknown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.json"));
        QVERIFY(putContents(path, bytes));
        const StoreFile::LoadResult loaded = StoreFile::load(path);
        QCOMPARE(loaded.status, StoreFile::LoadResult::Status::loaded);
        QCOMPARE(loaded.unknownKeys, unknown);
        // The same file read again after one with unknown keys tells its own.
        QVERIFY(putContents(path, "[]"));
        QVERIFY(!StoreFile::load(path).unknownKeys);
    }

    void dataPathCreatesTheFolder()
    {
        QTemporaryDir root;
        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", previous); });

        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("a/b"))));
        QCOMPARE(StoreFile::dataPath(),
            std::optional<QString>(root.filePath(QStringLiteral("a/b/Tovra/data.json"))));
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("a/b/Tovra"))).isDir());
        QCOMPARE(StoreFile::load(*StoreFile::dataPath()).status, StoreFile::LoadResult::Status::missing);
    }

    // A folder that cannot be made is not reported by dataPath; the read and the write
    // that follow report it themselves.
    void folderThatCannotBeMade()
    {
        QTemporaryDir root;
        QVERIFY(putContents(root.filePath(QStringLiteral("file")), "x"));
        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", previous); });

        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("file"))));
        const auto path = StoreFile::dataPath();
        QCOMPARE(path, std::optional<QString>(root.filePath(QStringLiteral("file/Tovra/data.json"))));
        QCOMPARE(StoreFile::load(*path).status, StoreFile::LoadResult::Status::unreadable);
        QCOMPARE(StoreFile::write(*path, "[]"), std::optional<QString>(QStringLiteral("Not a directory")));
    }

    void load_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<StoreFile::LoadResult::Status>("status");

        using Status = StoreFile::LoadResult::Status;
        QTest::newRow("no file") << "data.json" << QByteArray() << Status::missing;
        QTest::newRow("no folder") << "missing/data.json" << QByteArray() << Status::missing;
        QTest::newRow("empty array") << "data.json" << QByteArray("[]") << Status::loaded;
        QTest::newRow("empty file") << "data.json" << QByteArray("") << Status::unreadable;
        QTest::newRow("not JSON") << "data.json" << QByteArray("[{\"id\":") << Status::unreadable;
        QTest::newRow("a folder in its place") << "folder" << QByteArray() << Status::unreadable;
    }

    void load()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(StoreFile::LoadResult::Status, status);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("folder")));
        if (!bytes.isNull())
            QVERIFY(putContents(root.filePath(name), bytes));

        const StoreFile::LoadResult result = StoreFile::load(root.filePath(name));
        QCOMPARE(result.status, status);
        QVERIFY(result.documents.isEmpty());
    }

    void writeReplacesTheFile()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        const QList<TovraDocument> documents = sampleDocuments();

        QCOMPARE(StoreFile::write(path, encodeDocuments(documents)), std::nullopt);
        QCOMPARE(entries(root.path()), QStringList {QStringLiteral("data.json")});
        QCOMPARE(modeOf(path), mode_t(0600));
        const StoreFile::LoadResult loaded = StoreFile::load(path);
        QCOMPARE(loaded.status, StoreFile::LoadResult::Status::loaded);
        const QString difference = TestRecords::difference(documents, loaded.documents);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // A second write replaces the content and keeps the mode the file was given.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QCOMPARE(StoreFile::write(path, "[]"), std::nullopt);
        QCOMPARE(contents(path), QByteArray("[]"));
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(entries(root.path()), QStringList {QStringLiteral("data.json")});
    }

    void writeThroughSymbolicLink()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        const QString target = root.filePath(QStringLiteral("real.json"));
        QVERIFY(putContents(target, "old"));
        QVERIFY(QFile::link(target, path));

        QCOMPARE(StoreFile::write(path, "[]"), std::nullopt);
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(contents(target), QByteArray("[]"));
    }

    // Every failed write leaves the old file byte for byte and no temporary file. The
    // short writes are provoked with a file size limit (a full disk behaves alike).
    // A store with pictures is written in pieces (records, pictures, records...); the
    // file holds exactly the text encodeDocuments gives.
    void writeDocumentsWritesTheWholeText()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        const QList<TovraDocument> documents = documentsWithPictures();
        StoreFile::WriteTimes times;
        QCOMPARE(StoreFile::writeDocuments(path, documents, &times), std::nullopt);
        QVERIFY(contents(path) == encodeDocuments(documents));
        QVERIFY(times.writeNs > 0 && times.syncNs > 0);
        QCOMPARE(entries(root.path()), QStringList {QStringLiteral("data.json")});

        // Replacing a large store hands the old file to another thread to free.
        QCOMPARE(StoreFile::writeDocuments(path, sampleDocuments()), std::nullopt);
        QVERIFY(contents(path) == encodeDocuments(sampleDocuments()));
        QCOMPARE(entries(root.path()), QStringList {QStringLiteral("data.json")});
    }

    // Every failed write leaves the old file byte for byte and no temporary file. The
    // short writes are provoked with a file size limit (a full disk behaves alike).
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("error");

        const qint64 newSize = newBytes().size();
        QTest::newRow("limit far below the new size") << false << qint64(4096) << false << "File too large";
        QTest::newRow("limit one byte short") << false << newSize - 1 << false << "File too large";
        QTest::newRow("limit exactly met") << false << newSize << false << QString();
        QTest::newRow("read-only folder") << false << qint64(-1) << true << "Permission denied";

        // writeDocuments: the limit falls inside the first picture, or in the last record.
        const qint64 documentsSize = encodeDocuments(documentsWithPictures()).size();
        QTest::newRow("documents, limit inside a picture")
            << true << qint64(100000) << false << "File too large";
        QTest::newRow("documents, limit one byte short")
            << true << documentsSize - 1 << false << "File too large";
        QTest::newRow("documents, limit exactly met") << true << documentsSize << false << QString();
        QTest::newRow("documents, read-only folder") << true << qint64(-1) << true << "Permission denied";
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(bool, documents);
        QFETCH(qint64, sizeLimit);
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, error);

        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Tovra"));
        const QString path = folder + QStringLiteral("/data.json");
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Tovra")));
        const QByteArray oldBytes = encodeDocuments(sampleDocuments());
        QVERIFY(putContents(path, oldBytes));
        const QByteArray expected = documents ? encodeDocuments(documentsWithPictures()) : newBytes();

        // As root, the child gives up its rights so that the folder's mode counts.
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        if (readOnlyFolder)
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

        const ChildWrite result = writeInChild(path, documents, [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            if (sizeLimit >= 0) {
                const rlimit limit {rlim_t(sizeLimit), rlim_t(sizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (readOnlyFolder && ::geteuid() == 0) {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            }
        });

        if (error.isEmpty()) {
            QCOMPARE(result.exitCode, 0);
            QVERIFY(contents(path) == expected);
        } else {
            QCOMPARE(result.exitCode, 1);
            QCOMPARE(result.error, error);
            QVERIFY(contents(path) == oldBytes);
        }
        QCOMPARE(entries(folder), QStringList {QStringLiteral("data.json")});
    }

    void writeIntoMissingFolder()
    {
        QTemporaryDir root;
        QCOMPARE(StoreFile::write(root.filePath(QStringLiteral("gone/data.json")), "[]"),
            std::optional<QString>(QStringLiteral("No such file or directory")));
        QVERIFY(entries(root.path()).isEmpty());
    }

    void setAsideKeepsTheBytes()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        const QRegularExpression name(QStringLiteral("^data\\.json\\.unreadable-(\\d{8}-\\d{6})(-\\d+)?$"));

        QVERIFY(putContents(path, "first broken store"));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const auto first = StoreFile::setAsideUnreadable(path);
        QVERIFY(first);
        const QRegularExpressionMatch match = name.match(QFileInfo(*first).fileName());
        QVERIFY2(match.hasMatch() && match.captured(2).isEmpty(), qPrintable(*first));
        const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
        QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= QDateTime::currentDateTime());
        QCOMPARE(contents(*first), QByteArray("first broken store"));
        QVERIFY(!QFile::exists(path));

        // When the name is taken, a number is added and nothing is overwritten. The
        // names of this second and the next two are taken, whenever the call runs.
        QVERIFY(putContents(path, "second broken store"));
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        for (int second = 0; second < 3; ++second) {
            taken << path + QStringLiteral(".unreadable-")
                    + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (!QFile::exists(taken.last()))
                QVERIFY(putContents(taken.last(), "taken"));
        }
        const auto second = StoreFile::setAsideUnreadable(path);
        QVERIFY(second);
        QVERIFY2(taken.contains(second->chopped(2)) && second->endsWith(QStringLiteral("-2")),
            qPrintable(*second));
        QCOMPARE(contents(*second), QByteArray("second broken store"));
        QCOMPARE(contents(*first), QByteArray("first broken store"));

        QCOMPARE(StoreFile::setAsideUnreadable(path), std::nullopt);
    }

    // Several hundred megabytes that open a string and never close it, full of NUL
    // bytes: refused as unreadable, without a crash and in reasonable time.
    // The app wrote the store within one tick of the file system's clock, so it kept
    // the content's hash; another program then rewrote it in place, same size, same
    // time. Only the content tells, and that is enough.
    void changeOnlyTheContentCanTell()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        const StoreFile::SaveResult first = StoreFile::saveDocuments(path, sampleDocuments(), std::nullopt);
        QVERIFY(!first.error && first.identity);
        StoreFile::FileIdentity known = *first.identity;
        known.contentHash = StoreFile::contentHash(contents(path));

        // The app's own file, hash and all, is its own.
        const StoreFile::SaveResult again = StoreFile::saveDocuments(path, sampleDocuments(), known);
        QVERIFY(!again.error && !again.externalCopy);
        known = *again.identity;
        known.contentHash = StoreFile::contentHash(contents(path));

        QByteArray other = contents(path);
        other.replace("Heading", "Hijack!");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(other), other.size());
        }
        const timespec times[2]
            = {{0, UTIME_OMIT}, {time_t(known.modifiedNs / 1000000000), long(known.modifiedNs % 1000000000)}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        QCOMPARE(StoreFile::load(path).identity->modifiedNs, known.modifiedNs);

        const StoreFile::SaveResult result = StoreFile::saveDocuments(path, documentsWithPictures(), known);
        QVERIFY(!result.error);
        QVERIFY(result.externalCopy);
        QCOMPARE(contents(*result.externalCopy), other);
        QVERIFY(contents(path) == encodeDocuments(documentsWithPictures()));
    }

    // Another program opened data.json before a save and writes through that handle
    // afterwards: once the save has exchanged the files, or after it has finished, or
    // racing with the save's look at the file it took out. Its write is never lost: the
    // file it writes into is kept aside. A program that only reads keeps nothing aside.
    void lateWriterThroughAnOpenHandle_data()
    {
        QTest::addColumn<bool>("writes");
        QTest::addColumn<bool>("racing");
        QTest::addColumn<int>("rounds");

        QTest::newRow("writes after the save") << true << false << 1;
        QTest::newRow("writes as soon as the files are exchanged") << true << true << 40;
        QTest::newRow("only reads") << false << false << 1;
    }

    void lateWriterThroughAnOpenHandle()
    {
        QFETCH(bool, writes);
        QFETCH(bool, racing);
        QFETCH(int, rounds);

        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        const QByteArray nativePath = QFile::encodeName(path);
        StoreFile::SaveResult saved = StoreFile::saveDocuments(path, sampleDocuments(), std::nullopt);
        QVERIFY(!saved.error && saved.identity);
        const QByteArray late = "\n{\"late\": \"written by another program\"}";

        for (int round = 0; round < rounds; ++round) {
            // The other program: opens the store, says so, waits for the save (the
            // name then leads to another file, or the parent says it is done), writes.
            int ready[2];
            int done[2];
            QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(ready[0]);
                ::close(done[1]);
                const int fd = ::open(nativePath.constData(), writes ? O_RDWR : O_RDONLY);
                struct stat opened { };
                if (fd < 0 || ::fstat(fd, &opened) != 0)
                    ::_exit(2);
                [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
                if (racing) {
                    struct stat now { };
                    while (::stat(nativePath.constData(), &now) == 0 && now.st_ino == opened.st_ino)
                        ::sched_yield();
                } else {
                    char byte;
                    n = ::read(done[0], &byte, 1);
                }
                if (writes
                    && ::pwrite(fd, late.constData(), size_t(late.size()), opened.st_size) != late.size())
                    ::_exit(3);
                ::_exit(0);
            }
            ::close(ready[1]);
            ::close(done[0]);
            char byte;
            QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
            const QByteArray before = contents(path);
            const StoreFile::SaveResult result
                = StoreFile::saveDocuments(path, documentsWithPictures(), saved.identity);
            if (!racing)
                QCOMPARE(::write(done[1], "d", 1), ssize_t(1));
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
            ::close(ready[0]);
            ::close(done[1]);
            QCOMPARE(status, 0);
            QVERIFY(!result.error && result.identity);
            QVERIFY(contents(path) == encodeDocuments(documentsWithPictures()));
            if (writes) {
                QVERIFY2(result.externalCopy, qPrintable(QStringLiteral("round %1").arg(round)));
                QCOMPARE(contents(*result.externalCopy), before + late);
                QVERIFY(QFile::remove(*result.externalCopy));
            } else {
                QVERIFY(!result.externalCopy);
            }
            QCOMPARE(entries(root.path()), QStringList {QStringLiteral("data.json")});
            saved = result;
        }
    }

    // Only regular files of this user named exactly as the writer names its temporary
    // files, beside the file it writes, and no longer written to, are leftovers.
    void leftoverTemporaryFilesAreRemoved()
    {
        QTemporaryDir root;
        QDir folder(root.path());
        const QStringList leftovers {
            QStringLiteral(".data.json.tmp-AbC123"), QStringLiteral(".data.json.tmp-zzzzzz")};
        // Another machine's save that is still being written.
        const QString inProgress = QStringLiteral(".data.json.tmp-Young1");
        const QStringList others {inProgress, QStringLiteral("data.json"), QStringLiteral("data.json.lock"),
            QStringLiteral(".data.json.tmp-AbC12"), QStringLiteral(".data.json.tmp-AbC1234"),
            QStringLiteral(".data.json.tmp-AbC12."), QStringLiteral("data.json.tmp-AbC123"),
            QStringLiteral(".other.json.tmp-AbC123"), QStringLiteral(".data.jsonXtmp-AbC123"),
            QStringLiteral("data.json.unreadable-20260101-120000"),
            QStringLiteral("data.json.external-20260101-120000"), QStringLiteral("notes.txt")};
        for (const QString& name : leftovers + others) {
            QVERIFY(putContents(folder.filePath(name), name.toUtf8()));
            QVERIFY(writtenAgo(folder.filePath(name), StoreFile::leftoverMinimumAgeSeconds + 5));
        }
        QVERIFY(writtenAgo(folder.filePath(inProgress), StoreFile::leftoverMinimumAgeSeconds - 30));
        // A folder and a link of that name are no files of the writer; the link's
        // target stays too.
        QVERIFY(folder.mkdir(QStringLiteral(".data.json.tmp-Dir123")));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("notes.txt")),
            folder.filePath(QStringLiteral(".data.json.tmp-Lnk123"))));

        QCOMPARE(StoreFile::removeLeftoverTemporaryFiles(folder.filePath(QStringLiteral("data.json"))), 2);
        QStringList expected = others;
        expected << QStringLiteral(".data.json.tmp-Dir123") << QStringLiteral(".data.json.tmp-Lnk123");
        expected.sort();
        QStringList found = entries(root.path());
        found.sort();
        QCOMPARE(found, expected);
        QCOMPARE(contents(folder.filePath(QStringLiteral("notes.txt"))), QByteArray("notes.txt"));

        // A store that is a link is written beside its target: that is where they lie.
        QVERIFY(folder.mkdir(QStringLiteral("real")));
        QVERIFY(putContents(folder.filePath(QStringLiteral("real/real.json")), "[]"));
        QVERIFY(putContents(folder.filePath(QStringLiteral("real/.real.json.tmp-Qw12Er")), "half"));
        QVERIFY(writtenAgo(folder.filePath(QStringLiteral("real/.real.json.tmp-Qw12Er")), 3600));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real/real.json")),
            folder.filePath(QStringLiteral("linked.json"))));
        QCOMPARE(StoreFile::removeLeftoverTemporaryFiles(folder.filePath(QStringLiteral("linked.json"))), 1);
        QCOMPARE(entries(folder.filePath(QStringLiteral("real"))), QStringList {QStringLiteral("real.json")});
    }

    void hugeBrokenFileIsUnreadable()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("data.json"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("[{\"id\":\"") > 0);
            QVERIFY(file.resize(qint64(300) << 20)); // sparse: quick to make
        }
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(StoreFile::load(path).status, StoreFile::LoadResult::Status::unreadable);
        qInfo("300 MB broken store refused in %lld ms", timer.elapsed());
    }
};

int runStoreFileTests(int argc, char** argv)
{
    StoreFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storefile.moc"

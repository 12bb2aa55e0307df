// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One Tovra per store on this machine: where the lock and socket live (a private
// folder of this user, never beside the store), a second claim that stops and brings
// the first forward, the clean-up that only the lock's holder does, and the lock that
// earlier versions left beside the store.

#include "ImportRequest.h"
#include "InstanceFolder.h"
#include "SingleInstance.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

bool putContents(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path)
{
    struct stat info { };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

QStringList entries(const QString& folder)
{
    QStringList found
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.sort();
    return found;
}

// A temporary file of a save that died long ago.
bool putLeftover(const QString& path)
{
    if (!putContents(path, "half a save"))
        return false;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {now, {now.tv_sec - 3600, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    QString ownFolderName() const { return QStringLiteral("tovra-") + QString::number(::geteuid()); }

private Q_SLOTS:
    void folderRules_data();
    void folderRules();
    void secondClaimStopsAndRaisesTheFirst();
    void importIsHandedToTheHolder();
    void onlyTheHolderSweepsLeftovers();
    void squatterInTheSharedFolderIsNeverAsked();
    void oldLockBesideTheStore_data();
    void oldLockBesideTheStore();
};

// The runtime folder ("run"), the temporary folder ("tmp") and the user's own place
// ("cache") are set up as the row says; the folder taken is "run", "tmp/tovra-<uid>",
// "cache/instance" or none.
void SingleInstanceTest::folderRules_data()
{
    // The runtime folder: private, open, link, missing, relative or unset.
    QTest::addColumn<QString>("runtime");
    // The fallback before the call: missing, private, open, link, file or foreign.
    QTest::addColumn<QString>("own");
    // Whether the user's own place can hold a folder.
    QTest::addColumn<bool>("cacheUsable");
    // The folder taken: run, own, cache or none.
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("passedOver");

    const auto row = [](const char* name, const char* runtime, const char* own, const char* taken,
                         int passedOver, bool cacheUsable = true) {
        QTest::newRow(name) << QString::fromLatin1(runtime) << QString::fromLatin1(own) << cacheUsable
                            << QString::fromLatin1(taken) << passedOver;
    };
    row("private runtime folder", "private", "missing", "run", 0);
    row("no runtime folder: one is made", "unset", "missing", "own", 0);
    row("no runtime folder: the one made before", "unset", "private", "own", 0);
    row("runtime folder open to others", "open", "missing", "own", 1);
    row("runtime folder is a link", "link", "missing", "own", 1);
    row("runtime folder missing", "missing", "missing", "own", 1);
    row("runtime folder relative", "relative", "missing", "own", 1);
    row("fallback open to others", "unset", "open", "cache", 1);
    row("fallback is a planted link", "unset", "link", "cache", 1);
    row("fallback is a file", "unset", "file", "cache", 1);
    row("fallback of another user", "unset", "foreign", "cache", 1);
    row("neither", "open", "open", "cache", 2);
    row("nothing private anywhere", "open", "open", "none", 3, false);
}

void SingleInstanceTest::folderRules()
{
    QFETCH(QString, runtime);
    QFETCH(QString, own);
    QFETCH(bool, cacheUsable);
    QFETCH(QString, taken);
    QFETCH(int, passedOver);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString run = root.filePath(QStringLiteral("run"));
    const QString tmp = root.filePath(QStringLiteral("tmp"));
    const QString ownFolder = tmp + QLatin1Char('/') + ownFolderName();
    // What a link points to is a private folder of this user: only the link is wrong.
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(tmp));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), 0700) == 0);

    QString runtimeValue = run;
    if (runtime == QLatin1String("private") || runtime == QLatin1String("open")) {
        QVERIFY(QDir().mkpath(run));
        QVERIFY(
            ::chmod(QFile::encodeName(run).constData(), runtime == QLatin1String("open") ? 0755 : 0700) == 0);
    } else if (runtime == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, run));
    } else if (runtime == QLatin1String("relative")) {
        runtimeValue = QStringLiteral("run");
    } else if (runtime == QLatin1String("unset")) {
        runtimeValue.clear();
    }

    if (own == QLatin1String("private") || own == QLatin1String("open") || own == QLatin1String("foreign")) {
        QVERIFY(QDir().mkpath(ownFolder));
        QVERIFY(::chmod(QFile::encodeName(ownFolder).constData(), own == QLatin1String("open") ? 0777 : 0700)
            == 0);
        if (own == QLatin1String("foreign")) {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(::chown(QFile::encodeName(ownFolder).constData(), 65534, 65534) == 0);
        }
    } else if (own == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, ownFolder));
    } else if (own == QLatin1String("file")) {
        QVERIFY(putContents(ownFolder, "not a folder"));
    }

    // A file where the cache folder would be keeps any folder from being made in it.
    const QString cache = root.filePath(QStringLiteral("cache"));
    if (!cacheUsable)
        QVERIFY(putContents(cache, "not a folder"));
    const QString cacheFolder = cache + QStringLiteral("/Tovra/instance");

    const InstanceFolder::Found found = InstanceFolder::locate(runtimeValue, tmp, cacheFolder);
    QCOMPARE(found.passedOver.size(), passedOver);
    if (taken == QLatin1String("run")) {
        QCOMPARE(found.folder, std::optional<QString>(run));
        QVERIFY2(!QFileInfo::exists(ownFolder), "a fallback was made while the runtime folder served");
    } else if (taken == QLatin1String("own")) {
        QCOMPARE(found.folder, std::optional<QString>(ownFolder));
        QCOMPARE(modeOf(ownFolder), mode_t(0700));
    } else if (taken == QLatin1String("cache")) {
        QCOMPARE(found.folder, std::optional<QString>(cacheFolder));
        QCOMPARE(modeOf(cacheFolder), mode_t(0700));
    } else {
        QVERIFY(!found.folder);
    }
    // Nothing was followed or changed: a planted link still points where it did, and
    // the folder behind it holds nothing.
    QVERIFY(entries(elsewhere).isEmpty());
    if (own == QLatin1String("open"))
        QCOMPARE(modeOf(ownFolder), mode_t(0777));
    if (taken != QLatin1String("cache") && cacheUsable)
        QVERIFY2(!QFileInfo::exists(cache), "the last resort was made while another served");
}

// The lock and socket are in the runtime folder, named from the store's canonical
// path (a socket a killed run left there is replaced); nothing is made beside the store. The same store
// through another path is the same store; another store is not.
void SingleInstanceTest::secondClaimStopsAndRaisesTheFirst()
{
    QTemporaryDir runtime;
    QTemporaryDir data;
    QVERIFY(runtime.isValid() && data.isValid());
    QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), 0700) == 0);
    const ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Tovra")));
    const QString store = data.filePath(QStringLiteral("Tovra/data.json"));
    QVERIFY(QFile::link(data.filePath(QStringLiteral("Tovra")), data.filePath(QStringLiteral("linked"))));

    // A run that was killed left its socket: no one listens on it any more.
    const QString base = InstanceFolder::baseName(store);
    {
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(runtime.filePath(base + QStringLiteral(".socket")));
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        QVERIFY(stale >= 0 && ::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        ::close(stale);
    }

    std::unique_ptr<SingleInstance> first = SingleInstance::claim(store);
    QVERIFY(first);
    QVERIFY(first->holdsLock());
    QCOMPARE(first->lockPath(), runtime.filePath(base + QStringLiteral(".lock")));
    QCOMPARE(entries(runtime.path()),
        (QStringList {base + QStringLiteral(".lock"), base + QStringLiteral(".socket")}));
    QVERIFY(entries(data.filePath(QStringLiteral("Tovra"))).isEmpty());

    // The second launch's activation token comes along, for the window to come forward
    // with on Wayland; a launch without one asks all the same.
    QSignalSpy raised(first.get(), &SingleInstance::activationRequested);
    {
        const ScopedVariable token("XDG_ACTIVATION_TOKEN", "sway/1 ab%20c");
        QVERIFY(!SingleInstance::claim(store));
    }
    QTRY_COMPARE(raised.size(), 1);
    QCOMPARE(raised.at(0).at(0).toString(), QStringLiteral("sway/1 ab%20c"));
    {
        const ScopedVariable token("XDG_ACTIVATION_TOKEN", QByteArray());
        QVERIFY(!SingleInstance::claim(data.filePath(QStringLiteral("linked/data.json"))));
    }
    QTRY_COMPARE(raised.size(), 2);
    QCOMPARE(raised.at(1).at(0).toString(), QString());

    std::unique_ptr<SingleInstance> other
        = SingleInstance::claim(data.filePath(QStringLiteral("other.json")));
    QVERIFY(other && other->holdsLock());
    QVERIFY(other->lockPath() != first->lockPath());

    // Ended, the first leaves nothing of its own; the next claim holds the store.
    other.reset();
    first.reset();
    QVERIFY(entries(runtime.path()).isEmpty());
    first = SingleInstance::claim(store);
    QVERIFY(first && first->holdsLock());
}

// A launch that asks the holder to import files hands it the paths and gets its
// answer back; a holder that imports nothing (the command itself holding the store)
// answers at once that it is busy, and the asker is not kept waiting.
void SingleInstanceTest::importIsHandedToTheHolder()
{
    QTemporaryDir runtime;
    QTemporaryDir data;
    QVERIFY(runtime.isValid() && data.isValid());
    QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), 0700) == 0);
    const ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString store = data.filePath(QStringLiteral("data.json"));
    const QStringList paths {QStringLiteral("/tmp/a b.md"), QStringLiteral("/tmp/é.md")};
    const QByteArray request = *ImportRequest::encode(paths);

    std::unique_ptr<SingleInstance> first = SingleInstance::claim(store);
    QVERIFY(first && first->holdsLock());
    const auto ask = [&] {
        // The asker waits for the answer, which this thread's event loop gives.
        auto answer = std::make_shared<QByteArray>();
        auto claimed = std::make_shared<bool>(true);
        std::thread asker(
            [=] { *claimed = bool(SingleInstance::claimOrAsk(store, request, answer.get(), 20000)); });
        return std::make_tuple(std::move(asker), answer, claimed);
    };

    {
        auto [asker, answer, claimed] = ask();
        QDeadlineTimer deadline(20000);
        while (asker.joinable() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!answer->isEmpty() || !*claimed)
                break;
        }
        asker.join();
        QVERIFY(!*claimed);
        QCOMPARE(ImportRequest::decodeAnswer(*answer)->status, 1);
        QVERIFY(ImportRequest::decodeAnswer(*answer)->message.contains(QStringLiteral("busy")));
    }

    QSignalSpy asked(first.get(), &SingleInstance::importRequested);
    QSignalSpy raised(first.get(), &SingleInstance::activationRequested);
    connect(first.get(), &SingleInstance::importRequested, first.get(),
        [&first](const QStringList& received, quint64 id) {
            first->answerImport(id, ImportRequest::encodeAnswer({0, received.join(u'|')}));
        });
    auto [asker, answer, claimed] = ask();
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 20000);
    asker.join();
    QVERIFY(!*claimed);
    QCOMPARE(asked.at(0).at(0).toStringList(), paths);
    const std::optional<ImportRequest::Answer> told = ImportRequest::decodeAnswer(*answer);
    QVERIFY(told);
    QCOMPARE(told->status, 0);
    QCOMPARE(told->message, paths.join(u'|'));
    QVERIFY(raised.isEmpty());
}

// Another user made the app's folder in the shared temporary folder first and
// listens on the socket name of the user's store in it. Without a runtime folder,
// the app keeps its lock and socket in the user's own files instead: a second
// launch stops and brings the first forward, and the squatter is never asked.
void SingleInstanceTest::squatterInTheSharedFolderIsNeverAsked()
{
    if (::geteuid() != 0)
        QSKIP("a second user is needed: run as root to have one");
    constexpr uid_t squatterId = 65534;
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString tmp = root.filePath(QStringLiteral("tmp"));
    const QString run = root.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(tmp) && QDir().mkpath(run) && QDir().mkpath(root.filePath(QStringLiteral("data"))));
    // A shared folder like /tmp, and a runtime folder that is no use (open to all).
    QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(tmp).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(run).constData(), 0755) == 0);
    const ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", QFile::encodeName(run));
    const ScopedVariable tmpVariable("TMPDIR", QFile::encodeName(tmp));
    const ScopedVariable homeVariable("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    const QString store = root.filePath(QStringLiteral("data/data.json"));
    const QByteArray planted = QFile::encodeName(tmp + QLatin1Char('/') + ownFolderName() + QLatin1Char('/')
        + InstanceFolder::baseName(store) + QStringLiteral(".socket"));

    // The squatter, as another user: plants the folder and the socket, then counts
    // the connections it gets until told to stop.
    int ready[2];
    int stop[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(stop) == 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(stop[1]);
        if (::setgid(squatterId) != 0 || ::setuid(squatterId) != 0)
            ::_exit(2);
        const QByteArray folder = planted.left(planted.lastIndexOf('/'));
        if (::mkdir(folder.constData(), 0777) != 0 || ::chmod(folder.constData(), 0777) != 0)
            ::_exit(3);
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, planted.constData(), sizeof address.sun_path - 1);
        if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(server, 8) != 0)
            ::_exit(4);
        [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
        char asked = 0;
        for (;;) {
            pollfd fds[2] = {{server, POLLIN, 0}, {stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[0].revents & POLLIN) {
                ::close(::accept(server, nullptr, nullptr));
                asked = 1;
            }
            if (fds[1].revents)
                break;
        }
        n = ::write(ready[1], &asked, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(stop[0]);
    const auto reap = qScopeGuard([&] {
        ::close(stop[1]);
        ::close(ready[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    });
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("not using .*run is open to others")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("not using .*tovra-0 belongs to user 65534")));
    std::unique_ptr<SingleInstance> first = SingleInstance::claim(store);
    QVERIFY(first && first->holdsLock());
    QVERIFY2(
        first->lockPath().startsWith(root.filePath(QStringLiteral("home/"))), qPrintable(first->lockPath()));
    QSignalSpy raised(first.get(), &SingleInstance::activationRequested);
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("not using .*run is open to others")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("not using .*tovra-0 belongs to user 65534")));
    QVERIFY(!SingleInstance::claim(store));
    QTRY_COMPARE(raised.size(), 1);

    QCOMPARE(::write(stop[1], "s", 1), ssize_t(1));
    char asked = 1;
    QCOMPARE(::read(ready[0], &asked, 1), ssize_t(1));
    QCOMPARE(asked, char(0));
}

// Temporary files of saves that died are removed by the lock's holder only: a second
// launch, or one that could not try the lock, leaves them, as they may be a save in
// progress.
void SingleInstanceTest::onlyTheHolderSweepsLeftovers()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("run")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("data")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("tmp")));
    QVERIFY(::chmod(QFile::encodeName(root.filePath(QStringLiteral("run"))).constData(), 0700) == 0);
    const ScopedVariable runtimeVariable(
        "XDG_RUNTIME_DIR", QFile::encodeName(root.filePath(QStringLiteral("run"))));
    const ScopedVariable tmpVariable("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
    const QString store = root.filePath(QStringLiteral("data/data.json"));
    const QString leftover = root.filePath(QStringLiteral("data/.data.json.tmp-Ab12Cd"));

    QVERIFY(putLeftover(leftover));
    std::unique_ptr<SingleInstance> first = SingleInstance::claim(store);
    QVERIFY(first && first->holdsLock());
    QVERIFY(!QFile::exists(leftover));

    QVERIFY(putLeftover(leftover));
    QVERIFY(!SingleInstance::claim(store));
    QVERIFY(QFile::exists(leftover));
    first.reset();

    // No private folder at all: the app runs, but as if another might.
    QVERIFY(::chmod(QFile::encodeName(root.filePath(QStringLiteral("run"))).constData(), 0755) == 0);
    const QString own = root.filePath(QStringLiteral("tmp/")) + ownFolderName();
    QVERIFY(QDir().mkpath(own));
    QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
    // Nor in the user's own files: the test's cache folder lies in the home folder.
    const ScopedVariable homeVariable("HOME", QFile::encodeName(root.path()));
    QVERIFY(putContents(root.filePath(QStringLiteral(".qttest")), "not a folder"));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("not using .*run is open to others")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("not using .*tovra-\\d+ is open to others")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not using .*instance-")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no private folder for the lock")));
    std::unique_ptr<SingleInstance> unchecked = SingleInstance::claim(store);
    QVERIFY(unchecked);
    QVERIFY(!unchecked->holdsLock());
    QVERIFY(unchecked->lockPath().isEmpty());
    QVERIFY(QFile::exists(leftover));
    QVERIFY(entries(own).isEmpty());
}

// data.json.lock beside the store, as earlier versions left it (pid, program, host,
// machine id, boot id): never obeyed; removed when it is this machine's and its
// process has ended, else left alone with a line in the log.
void SingleInstanceTest::oldLockBesideTheStore_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("logged");

    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    // Above the highest number the kernel hands out: a process that cannot run.
    const QByteArray ended = QByteArray::number(
        qint64(contents(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed().toLongLong()) + 1);

    QTest::newRow("another host") << QByteArray("4242\ntovra\nlaptop-elsewhere\n") << false
                                  << "of process 4242 on host \"laptop-elsewhere\", is left alone";
    QTest::newRow("another host, its process number running here")
        << QByteArray(self + "\ntovra\nlaptop-elsewhere\nfeedface\nb00t\n") << false << "is left alone";
    if (!machine.isEmpty())
        QTest::newRow("another machine of the same host name")
            << QByteArray("4242\ntovra\n" + host + "\nfeedface\n" + boot + "\n") << false << "is left alone";
    QTest::newRow("this machine, its process ended")
        << QByteArray(ended + "\ntovra\n" + host + "\n" + machine + "\n" + boot + "\n") << true << "removed";
    QTest::newRow("this machine, an earlier boot")
        << QByteArray(self + "\n" + program + "\n" + host + "\n" + machine + "\nb00t\n") << true << "removed";
    QTest::newRow("this machine, its process running")
        << QByteArray(self + "\n" + program + "\n" + host + "\n" + machine + "\n" + boot + "\n") << false
        << "is left alone";
    QTest::newRow("not a lock") << QByteArray("synced garbage") << false << "is left alone";
}

void SingleInstanceTest::oldLockBesideTheStore()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, removed);
    QFETCH(QString, logged);

    QTemporaryDir runtime;
    QTemporaryDir data;
    QVERIFY(runtime.isValid() && data.isValid());
    QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), 0700) == 0);
    const ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString store = data.filePath(QStringLiteral("data.json"));
    const QString old = store + QStringLiteral(".lock");
    QVERIFY(putContents(old, lock));

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QRegularExpression::escape(logged)));
    std::unique_ptr<SingleInstance> instance = SingleInstance::claim(store);
    QVERIFY(instance && instance->holdsLock());
    if (removed) {
        QVERIFY(entries(data.path()).isEmpty());
    } else {
        QCOMPARE(entries(data.path()), QStringList {QStringLiteral("data.json.lock")});
        QCOMPARE(contents(old), lock);
    }
}

int runSingleInstanceTests(int argc, char** argv)
{
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"

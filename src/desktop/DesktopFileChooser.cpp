// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopFileChooser.h"
#include "DesktopLogging.h"
#include "FileDialogLook.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWindow>

namespace {
// Runs one file chooser at a time, over D-Bus through the desktop portal where possible and as a
// QFileDialog otherwise. open() picks the route. openPortal() only sends the request: the answer
// arrives later in onPortalResponse(), and a failed call switches to openDialog() from the pending
// call's handler. Both routes end in finish(), which marks the chooser closed and then emits
// either rejected() or the two accepted signals. Filter and GlobCondition serve only the D-Bus
// message and must be registered before it is built.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString fileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's filter types: a(sa(us)), where each condition is (0, glob).
struct GlobCondition {
    uint type = 0;
    QString pattern;
};
struct Filter {
    QString name;
    QList<GlobCondition> conditions;
};
}

// The macro specialises a Qt template and must stand outside the unnamed namespace, which is
// closed and reopened around it. QVariant::fromValue(filters) in openPortal() depends on it.
Q_DECLARE_METATYPE(GlobCondition)
Q_DECLARE_METATYPE(Filter)

namespace {
// Written as the D-Bus struct (us). The order of the fields is the wire format, so it must stay
// the same here and in the reading operator.
QDBusArgument& operator<<(QDBusArgument& out, const GlobCondition& condition)
{
    out.beginStructure();
    out << condition.type << condition.pattern;
    out.endStructure();
    return out;
}
// openPortal() only sends filters, but qDBusRegisterMetaType() needs the reading operator as well.
const QDBusArgument& operator>>(const QDBusArgument& in, GlobCondition& condition)
{
    in.beginStructure();
    in >> condition.type >> condition.pattern;
    in.endStructure();
    return in;
}
// Gives (sa(us)): the nested list goes through the GlobCondition operator, so a QList<Filter>
// becomes a(sa(us)).
QDBusArgument& operator<<(QDBusArgument& out, const Filter& filter)
{
    out.beginStructure();
    out << filter.name << filter.conditions;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, Filter& filter)
{
    in.beginStructure();
    in >> filter.name >> filter.conditions;
    in.endStructure();
    return in;
}

void registerTypes()
{
    // The initialiser of a static local runs once, so later opens skip the registration.
    static const bool registered = [] {
        qDBusRegisterMetaType<GlobCondition>();
        qDBusRegisterMetaType<QList<GlobCondition>>();
        qDBusRegisterMetaType<Filter>();
        qDBusRegisterMetaType<QList<Filter>>();
        return true;
    }();
    Q_UNUSED(registered);
}

}

DesktopFileChooser::DesktopFileChooser(QObject* parent)
    : QObject(parent)
{
}

DesktopFileChooser::~DesktopFileChooser()
{
    // The dialog has no parent to delete it. The pointer is null once a closed dialog has deleted
    // itself, and deleting null does nothing.
    delete m_dialog.data();
}

QList<DesktopFileChooser::PortalFilter> DesktopFileChooser::portalFilters(const QStringList& nameFilters)
{
    // "Name (*.a *.b)"; a bare list of patterns names itself.
    static const QRegularExpression shape(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    QList<PortalFilter> filters;
    for (const QString& entry : nameFilters) {
        // "Images (*.png *.jpg)" gives the name Images and two patterns. The first group is
        // greedy, so only the last brackets count: "Notes (old) (*.md)" is named "Notes (old)".
        const QRegularExpressionMatch match = shape.match(entry);
        const QString name = (match.hasMatch() ? match.captured(1) : entry).trimmed();
        const QString list = match.hasMatch() ? match.captured(2) : entry;
        const QStringList patterns = list.split(u' ', Qt::SkipEmptyParts);
        // An entry without patterns, such as "Images ()", is dropped, so the result can be shorter
        // than the input. "(*.png)" has an empty name and is named after its patterns.
        if (!patterns.isEmpty())
            filters.append({name.isEmpty() ? list.trimmed() : name, patterns});
    }
    return filters;
}

bool DesktopFileChooser::isPortalAvailable()
{
    // Without a session bus, asking for one could start a bus of its own
    // (dbus-launch) just to find no portal on it.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        // The usual socket of the user's bus; its presence is taken as a sign that a bus runs
        // although the variable is unset.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFile::exists(QString::fromLocal8Bit(runtime) + QStringLiteral("/bus")))
            return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(portalService))
        return true;
    // Names the bus can start on demand: the call in openPortal() then launches the portal. A
    // failed query counts as no portal.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(portalService);
}

void DesktopFileChooser::open(QWindow* parentWindow)
{
    // m_requestPath and m_dialog each hold one chooser, so a call while one is open is ignored.
    if (m_isOpen)
        return;
    m_parentWindow = parentWindow;
    // True from openPortal() means only that the request was sent; an error reply opens the dialog
    // later.
    if (isPortalAvailable() && openPortal(parentWindow))
        return;
    openDialog(parentWindow);
}

bool DesktopFileChooser::openPortal(QWindow* parentWindow)
{
    registerTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token = QStringLiteral("tovra%1").arg(QRandomGenerator::global()->generate());
    // The portal derives the request's path from the caller's unique bus name, without the colon
    // and with underscores for dots: ":1.42" becomes "1_42". Any difference here, and the Response
    // signal would go to a path nobody listens on.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    // Listen on the request's path before asking, so no answer can be missed.
    m_requestPath = portalPath + QStringLiteral("/request/") + sender + u'/' + token;
    bus.connect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
        SLOT(onPortalResponse(uint, QVariantMap)));

    QList<Filter> filters;
    for (const PortalFilter& filter : portalFilters(m_nameFilters)) {
        Filter entry {filter.name, {}};
        for (const QString& pattern : filter.patterns)
            entry.conditions.append({0, pattern});
        filters.append(entry);
    }
    const bool saving = m_mode == Mode::SaveFile;
    // handle_token must be the token that ends m_requestPath, as the portal builds its own path
    // from it.
    QVariantMap options {
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("modal"), true},
        {QStringLiteral("filters"), QVariant::fromValue(filters)},
    };
    // Saving is for one file, so the option is sent only when opening.
    if (!saving)
        options.insert(QStringLiteral("multiple"), m_mode == Mode::OpenFiles);
    if (!filters.isEmpty())
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filters.first()));
    // The portal takes the folder as bytes ending in a null byte, not as a string, as a file name
    // need not be valid UTF-8.
    if (m_currentFolder.isLocalFile())
        options.insert(
            QStringLiteral("current_folder"), QFile::encodeName(m_currentFolder.toLocalFile()) + '\0');
    if (!m_acceptLabel.isEmpty())
        options.insert(QStringLiteral("accept_label"), m_acceptLabel);
    if (saving && !m_currentName.isEmpty())
        options.insert(QStringLiteral("current_name"), m_currentName);

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, fileChooserInterface,
        saving ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
    call << parentWindowId(parentWindow) << m_title << options;
    // Asynchronous, so the interface does not freeze while the portal starts. As a child of the
    // chooser, the watcher goes when the chooser does.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, parentWindow](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            if (!reply.isError())
                return; // the answer comes as the request's Response
            QDBusConnection::sessionBus().disconnect(portalService, m_requestPath, requestInterface,
                QStringLiteral("Response"), this, SLOT(onPortalResponse(uint, QVariantMap)));
            // A portal without a file chooser behind it: the dialog instead.
            qCWarning(
                lcDesktop, "File chooser portal: %s; using the dialog", qPrintable(reply.error().message()));
            m_windowExport.reset();
            // Closed first, then opened again by openDialog() with usedPortal false, so
            // isOpenChanged is sent twice during a fallback.
            setOpen(false, false);
            openDialog(parentWindow);
        });
    // Set before any reply is in, so that another open() is refused while the portal works.
    setOpen(true, true);
    return true;
}

QString DesktopFileChooser::parentWindowId(QWindow* window)
{
    m_windowExport.reset();
    if (!window)
        return {};
    // The portal expects the X11 id in hexadecimal without a prefix: window 0x3a00007 gives
    // "x11:3a00007".
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:") + QString::number(window->winId(), 16);
    // The export lives until the chooser closes: the handle is good only so long.
    m_windowExport = WaylandWindowExport::exportWindow(window);
    // The portal accepts an empty id; its dialog is then not tied to a window.
    return m_windowExport ? QStringLiteral("wayland:") + m_windowExport->handle() : QString();
}

void DesktopFileChooser::onPortalResponse(uint response, const QVariantMap& results)
{
    // A request is answered once, so the subscription ends here whatever the answer.
    QDBusConnection::sessionBus().disconnect(portalService, m_requestPath, requestInterface,
        QStringLiteral("Response"), this, SLOT(onPortalResponse(uint, QVariantMap)));
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    // 0 is success; 1 cancelled by the user; 2 anything else.
    QList<QUrl> files;
    if (response == 0) {
        for (const QString& uri : uris)
            files.append(QUrl(uri));
    }
    if (m_mode != Mode::OpenFiles && files.size() > 1)
        files = files.first(1);
    if (m_mode == Mode::SaveFile && !files.isEmpty() && files.first().isLocalFile())
        files.first() = QUrl::fromLocalFile(withSuffix(files.first().toLocalFile(), m_defaultSuffix));
    // Cancelling and failing both leave the list empty, which finish() reports as rejected().
    finish(files);
}

void DesktopFileChooser::openDialog(QWindow* parentWindow)
{
    const QString folder = m_currentFolder.isLocalFile() ? m_currentFolder.toLocalFile() : QString();
    const bool saving = m_mode == Mode::SaveFile;
    auto* dialog = new QFileDialog(nullptr, m_title, folder);
    m_dialog = dialog;
    // Closing deletes the dialog, and the QPointer m_dialog then becomes null by itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(saving          ? QFileDialog::AnyFile
            : m_mode == Mode::OpenFiles ? QFileDialog::ExistingFiles
                                        : QFileDialog::ExistingFile);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setNameFilters(m_nameFilters);
    if (saving) {
        // QFileDialog adds the suffix itself, so this route does not call withSuffix().
        dialog->setDefaultSuffix(m_defaultSuffix);
        if (!m_currentName.isEmpty())
            dialog->selectFile(m_currentName);
    }
    if (!m_acceptLabel.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, m_acceptLabel);
    dialog->setWindowModality(Qt::WindowModal);
    // Asking for the id creates the native window; before that windowHandle() is null and no
    // transient parent could be set.
    dialog->winId();
    if (parentWindow && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(parentWindow);
    connect(dialog, &QFileDialog::finished, this, [this, dialog](int result) {
        QList<QUrl> files;
        if (result == QDialog::Accepted) {
            for (const QString& file : dialog->selectedFiles())
                files.append(QUrl::fromLocalFile(file));
        }
        finish(files);
    });
    setOpen(true, false);
    // Returns at once; the result comes through the finished handler above.
    dialog->open();
    FileDialogLook::apply(dialog, parentWindow);
}

QFileDialog* DesktopFileChooser::dialog() const
{
    return m_dialog.data();
}

QString DesktopFileChooser::withSuffix(const QString& path, const QString& suffix)
{
    // With "md", "notes" becomes "notes.md" and "notes.txt" stays. Whatever follows the last dot
    // counts as a suffix, so "release 1.2" stays too.
    if (suffix.isEmpty() || path.isEmpty() || path.endsWith(u'/') || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + suffix;
}

void DesktopFileChooser::setOpen(bool open, bool usedPortal)
{
    if (m_isOpen == open && m_usedPortal == usedPortal)
        return;
    // Both fields are set before the one signal they share, so a listener reads a matching pair.
    m_isOpen = open;
    m_usedPortal = usedPortal;
    Q_EMIT isOpenChanged();
}

void DesktopFileChooser::finish(const QList<QUrl>& chosen)
{
    // An answer that arrives when nothing is open is dropped.
    if (!m_isOpen)
        return;
    m_windowExport.reset();
    // Closed before the result is sent, so a handler of the signals below can call open() again.
    // usedPortal keeps its value for them to read.
    setOpen(false, m_usedPortal);
    QList<QUrl> files;
    for (const QUrl& file : chosen) {
        if (file.isValid() && !file.isEmpty())
            files.append(file);
    }
    if (files.isEmpty()) {
        Q_EMIT rejected();
        return;
    }
    // Both signals are sent in every mode, so a listener should act on only one of them.
    Q_EMIT accepted(files.first());
    Q_EMIT acceptedFiles(files);
}

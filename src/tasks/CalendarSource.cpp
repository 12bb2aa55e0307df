// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CalendarSource.h"

#include "TasksLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace {

// Where the module may be: beside the executable (the build folder), in the
// installed library folder, or where the build put it (the test programs).
QStringList moduleCandidates()
{
    const QString file = QStringLiteral(TOVRA_CALENDAR_MODULE_FILE);
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QDir appDir(QCoreApplication::applicationDirPath());
        candidates.append(appDir.filePath(file));
        candidates.append(appDir.filePath(QStringLiteral(TOVRA_CALENDAR_MODULE_INSTALL_DIR "/") + file));
    }
    candidates.append(QStringLiteral(TOVRA_CALENDAR_MODULE_BUILD_DIR "/") + file);
    return candidates;
}

CalendarSource* createFromModule()
{
    QString errors;
    for (const QString& path : moduleCandidates()) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: a query the service hangs on finishes on its own thread,
        // in the module's code, after its caller has given up.
        QLibrary module(path);
        if (const auto create
            = reinterpret_cast<CreateCalendarSource>(module.resolve(createCalendarSourceSymbol)))
            return create();
        errors += module.errorString() + QLatin1Char(' ');
    }
    qCWarning(lcTasks, "Calendar: no calendar module: %s",
        qPrintable(errors.isEmpty() ? QStringLiteral("not found") : errors));
    return nullptr;
}

// evolution-data-server pulls in some thirty libraries (GLib's object system, libical,
// libsoup, NSS, ...) whose loading and start-up code cost tens of milliseconds: they
// wait in the module until the tasks panel first asks for events.
class ModuleCalendarSource final : public CalendarSource {
public:
    QList<CalendarEvent> eventsOverlapping(const QDateTime& from, const QDateTime& to) override
    {
        std::call_once(m_loaded, [this] { m_source.reset(createFromModule()); });
        return m_source ? m_source->eventsOverlapping(from, to) : QList<CalendarEvent>();
    }

private:
    std::once_flag m_loaded;
    std::unique_ptr<CalendarSource> m_source;
};

} // namespace

std::shared_ptr<CalendarSource> makeSystemCalendarSource()
{
    return std::make_shared<ModuleCalendarSource>();
}

// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TasksPanelController.h"

#include "CalendarSource.h"
#include "RelativeDateText.h"
#include "TaskList.h"
#include "TaskListModel.h"
#include "TaskStreak.h"
#include "UpcomingEvents.h"
#include "WordTally.h"

#include <QLocale>
#include <QVariantMap>

namespace {
// The hour on a twelve-hour dial (1 to 12) and two-digit minutes, in the locale's digits.
QString twelveHourTime(const QTime& time)
{
    const QLocale locale = QLocale::system();
    // Hours 0 and 12 both leave a remainder of 0 and read as 12, while 13 becomes 1.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // Padding with the locale's own zero turns five minutes into two digits of the same script.
    return locale.toString(hour) + u':'
        + locale.toString(time.minute()).rightJustified(2, locale.zeroDigit().at(0));
}

QString dayPeriod(const QTime& time)
{
    const QLocale locale = QLocale::system();
    return time.hour() < 12 ? locale.amText() : locale.pmText();
}
}

TasksPanelController::TasksPanelController(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // Gives the time and date texts a valid moment to show even before start().
    m_currentTime = m_clock();
    // Each tick arms the timer anew with a freshly computed delay, so lateness does not add up as
    // it could with a fixed interval.
    m_minuteTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, up to three seconds in a minute, and
    // could fire before the minute turns.
    m_minuteTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_minuteTimer, &QTimer::timeout, this, &TasksPanelController::tick);
}

TasksPanelController::~TasksPanelController() = default;

void TasksPanelController::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_currentTime = m_clock();
    Q_EMIT currentTimeChanged();
}

void TasksPanelController::setSettingsFile(const QString& path)
{
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void TasksPanelController::setCalendarSource(std::shared_ptr<CalendarSource> source)
{
    m_calendarSource = std::move(source);
}

void TasksPanelController::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    // Without this, signals of the former state would still refresh the chip.
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = appState;
    // The assignment destroys the previous model, so pointers to it end here. appStateChanged goes
    // out only once the new model and tally are both in place.
    m_taskList = std::make_unique<TaskListModel>(appState);
    if (m_wordTally)
        disconnect(m_wordTally, nullptr, this, nullptr);
    m_wordTally = WordTally::of(appState);
    if (m_wordTally) {
        connect(m_wordTally, &WordTally::changed, this, [this] {
            Q_EMIT totalWordsChanged();
            refreshChip();
        });
    }
    if (m_appState) {
        connect(m_appState, &AppState::openDocumentIDChanged, this, &TasksPanelController::refreshChip);
        connect(m_appState, &AppState::documentChanged, this, [this](const QUuid& id) {
            // The chip describes the open document alone, so changes to others are passed over.
            if (m_appState->openDocumentID() == id)
                refreshChip();
        });
    }
    Q_EMIT appStateChanged();
    Q_EMIT totalWordsChanged();
    refreshChip();
}

void TasksPanelController::start()
{
    if (m_started)
        return;
    m_started = true;
    m_currentTime = m_clock();
    Q_EMIT currentTimeChanged();
    scheduleTick();
    refreshStreak();

    // A source given through setCalendarSource before this point is kept. One set later does not
    // reach m_upcoming, which is built once.
    if (!m_calendarSource)
        m_calendarSource = makeSystemCalendarSource();
    m_upcoming = std::make_unique<UpcomingEvents>(m_calendarSource);
    // Connected ahead of the fetch, so that no result can arrive unheard.
    connect(m_upcoming.get(), &UpcomingEvents::fetched, this, &TasksPanelController::setEvents);
    m_upcoming->fetch(m_currentTime);
}

void TasksPanelController::scheduleTick()
{
    m_minuteTimer.start(nextTickDelayMs(m_clock()));
}

int TasksPanelController::nextTickDelayMs(const QDateTime& now)
{
    const QTime time = now.toLocalTime().time();
    // At 12:34:56.789 this is 56789, which gives a delay of 3216 ms. The delay ranges from 6 ms
    // just before the turn to 60005 ms right on it.
    const int intoMinute = time.second() * 1000 + time.msec();
    // A few milliseconds late rather than early, when the old minute would show again.
    return 60'000 - intoMinute + 5;
}

void TasksPanelController::tick()
{
    // Taken before the clock is read again, as the old date is needed to notice that midnight has
    // passed.
    const QDate before = m_currentTime.date();
    m_currentTime = m_clock();
    Q_EMIT currentTimeChanged();
    refreshChip();
    // The streak counts days: past midnight it is looked at again.
    if (m_currentTime.date() != before)
        refreshStreak();
    scheduleTick();
}

void TasksPanelController::refreshStreak()
{
    // Created on first use, so a file chosen with setSettingsFile before start() is the one read
    // and written.
    if (!m_settings)
        m_settings = std::make_unique<QSettings>();
    // This call may also write: it records the day when the streak starts or grows.
    const int streak = TaskStreak::currentStreak(*m_settings, m_currentTime);
    if (streak == m_streak)
        return;
    m_streak = streak;
    Q_EMIT streakChanged();
}

void TasksPanelController::refreshChip()
{
    const TovraDocument* open = m_appState ? m_appState->openDocument() : nullptr;
    const bool hasOpen = open != nullptr;
    QString text;
    if (open) {
        // The count shows as 0 while there is no tally.
        const int words = m_wordTally ? m_wordTally->countOf(open->id) : 0;
        //: The open document's word count and age; English says "words" for every count.
        text = tr("%n words · %1", nullptr, words)
                   .arg(RelativeDateText::of(open->changedAt(), m_appState->now()));
    }
    // Runs on every tick and every tally change, often with the same outcome; comparing first
    // keeps chipChanged to real differences.
    if (hasOpen == m_hasOpenDocument && text == m_chipText)
        return;
    m_hasOpenDocument = hasOpen;
    m_chipText = text;
    Q_EMIT chipChanged();
}

QString TasksPanelController::timeText() const
{
    return twelveHourTime(m_currentTime.toLocalTime().time());
}

QString TasksPanelController::dayPeriodText() const
{
    return dayPeriod(m_currentTime.toLocalTime().time());
}

QString TasksPanelController::dateText() const
{
    const QLocale locale = QLocale::system();
    //: Today's date on the time card, as a QLocale date pattern.
    return locale.toUpper(locale.toString(m_currentTime.toLocalTime().date(), tr("dddd, MMM d")));
}

int TasksPanelController::totalWords() const
{
    return m_wordTally ? m_wordTally->total() : 0;
}

double TasksPanelController::goalProgress() const
{
    // Dividing as double keeps the fraction, and the cap holds the progress at 1.0 once the goal
    // is passed.
    return std::min(1.0, double(totalWords()) / dailyGoal);
}

QString TasksPanelController::streakUnit() const
{
    //: The unit after the streak's number of days (the number is shown apart).
    return tr("days", nullptr, m_streak);
}

QString TasksPanelController::eventTimeText(const QDateTime& start)
{
    const QTime time = start.toLocalTime().time();
    return twelveHourTime(time) + u' ' + dayPeriod(time);
}

QVariantList TasksPanelController::shownEvents() const
{
    QVariantList shown;
    // Both bounds are needed, since the list may be shorter than the limit.
    for (qsizetype i = 0; i < m_events.size() && i < shownEventLimit; ++i) {
        const CalendarEvent& event = m_events[i];
        shown.append(QVariantMap {
            {QStringLiteral("identifier"), event.identifier},
            {QStringLiteral("title"), event.title && !event.title->isEmpty() ? *event.title : tr("Untitled")},
            {QStringLiteral("time"), eventTimeText(event.start)},
        });
    }
    return shown;
}

void TasksPanelController::setEvents(const QList<CalendarEvent>& events)
{
    // The list is replaced whole, so an empty result clears the events shown before.
    m_events = events;
    Q_EMIT eventsChanged();
}

bool TasksPanelController::submitQuickTask(const QString& text)
{
    // The return value answers for the text alone; true does not depend on a document being open.
    if (!TaskList::isSubmittable(text))
        return false;
    // addQuickTask takes its own copy of the open document, and updateDocument then receives the
    // edited one.
    if (const TovraDocument* open = m_appState ? m_appState->openDocument() : nullptr)
        m_appState->updateDocument(TaskList::addQuickTask(*open, text));
    return true;
}

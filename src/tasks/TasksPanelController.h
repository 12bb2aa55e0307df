// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "CalendarEvent.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSettings>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <memory>

class CalendarSource;
class TaskListModel;
class UpcomingEvents;
class WordTally;

// Everything the tasks panel shows, for one showing of it: the open document's
// chip, the clock, the task list, the daily goal, the streak and the next events.
// Made when the panel appears and discarded when it goes, so each showing starts
// with the current time, an empty event list and a fresh calendar query.
class TasksPanelController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(TaskListModel* taskList READ taskList NOTIFY appStateChanged)

    // "12 words · 5m ago" for the open document; hasOpenDocument tells whether there is one.
    Q_PROPERTY(bool hasOpenDocument READ hasOpenDocument NOTIFY chipChanged)
    Q_PROPERTY(QString chipText READ chipText NOTIFY chipChanged)

    // The clock, moved on at the start of every minute.
    Q_PROPERTY(QString timeText READ timeText NOTIFY currentTimeChanged)
    Q_PROPERTY(QString dayPeriodText READ dayPeriodText NOTIFY currentTimeChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY currentTimeChanged)

    Q_PROPERTY(int totalWords READ totalWords NOTIFY totalWordsChanged)
    Q_PROPERTY(int goal READ goal CONSTANT)
    // Total words over the goal, at most 1.
    Q_PROPERTY(double goalProgress READ goalProgress NOTIFY totalWordsChanged)

    Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
    // "day" for a streak of exactly 1, else "days".
    Q_PROPERTY(QString streakUnit READ streakUnit NOTIFY streakChanged)

    // Every event found in the next 24 hours, and the first three as maps
    // { identifier, title, time } for the calendar card.
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)
    Q_PROPERTY(QVariantList shownEvents READ shownEvents NOTIFY eventsChanged)

public:
    using Clock = std::function<QDateTime()>;

    static constexpr int dailyGoal = 500;
    static constexpr int shownEventLimit = 3;

    explicit TasksPanelController(QObject* parent = nullptr);
    ~TasksPanelController() override;

    // Before start(): tests give their own clock, settings file and calendar.
    void setClock(Clock clock);
    void setSettingsFile(const QString& path);
    void setCalendarSource(std::shared_ptr<CalendarSource> source);
    // Reads the streak, starts the clock and the calendar query; QML calls it once
    // the panel is built.
    void start();

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] TaskListModel* taskList() const { return m_taskList.get(); }
    [[nodiscard]] bool hasOpenDocument() const { return m_hasOpenDocument; }
    [[nodiscard]] QString chipText() const { return m_chipText; }
    [[nodiscard]] QDateTime currentTime() const { return m_currentTime; }
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] QString dayPeriodText() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] int totalWords() const;
    [[nodiscard]] int goal() const { return dailyGoal; }
    [[nodiscard]] double goalProgress() const;
    [[nodiscard]] int streak() const { return m_streak; }
    [[nodiscard]] QString streakUnit() const;
    [[nodiscard]] int eventCount() const { return int(m_events.size()); }
    [[nodiscard]] QList<CalendarEvent> events() const { return m_events; }
    [[nodiscard]] QVariantList shownEvents() const;

    // The quick-add field's Return: adds its text, exactly as typed, to the open
    // document's first checklist card. True when the field is to be cleared (also
    // when no document is open and the text went nowhere).
    Q_INVOKABLE bool submitQuickTask(const QString& text);

    // How long from `now` until just after the next minute starts: the clock moves on
    // then, so it never shows a minute that has passed.
    [[nodiscard]] static int nextTickDelayMs(const QDateTime& now);
    // The events' time: the start as "h:mm" and the locale's AM/PM text.
    [[nodiscard]] static QString eventTimeText(const QDateTime& start);

    void classBegin() override { }
    void componentComplete() override { start(); }

Q_SIGNALS:
    void appStateChanged();
    void chipChanged();
    void currentTimeChanged();
    void totalWordsChanged();
    void streakChanged();
    void eventsChanged();

private:
    void refreshChip();
    void tick();
    void scheduleTick();
    void refreshStreak();
    void setEvents(const QList<CalendarEvent>& events);

    QPointer<AppState> m_appState;
    std::unique_ptr<TaskListModel> m_taskList;
    QPointer<WordTally> m_wordTally;
    std::unique_ptr<QSettings> m_settings;
    std::shared_ptr<CalendarSource> m_calendarSource;
    std::unique_ptr<UpcomingEvents> m_upcoming;
    Clock m_clock;
    QDateTime m_currentTime;
    QTimer m_minuteTimer;
    bool m_started = false;
    bool m_hasOpenDocument = false;
    QString m_chipText;
    int m_streak = 0;
    QList<CalendarEvent> m_events;
};

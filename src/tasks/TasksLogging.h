#pragma once

#include <QLoggingCategory>

// Failures of the tasks panel that it shows only as "Nothing scheduled" or not at
// all: the calendar service, the streak's settings.
Q_DECLARE_LOGGING_CATEGORY(lcTasks)

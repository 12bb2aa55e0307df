#include "CalendarSource.h"

#include "EdsCalendarSource.h"

Q_LOGGING_CATEGORY(lcTasks, "tovra.tasks")

CalendarSource::~CalendarSource() = default;

std::shared_ptr<CalendarSource> makeSystemCalendarSource()
{
    return std::make_shared<EdsCalendarSource>();
}

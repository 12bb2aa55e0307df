#include "CalendarSource.h"

#include "EdsCalendarSource.h"


CalendarSource::~CalendarSource() = default;

std::shared_ptr<CalendarSource> makeSystemCalendarSource()
{
    return std::make_shared<EdsCalendarSource>();
}

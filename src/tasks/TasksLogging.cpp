/*
 * Defines the lcTasks logging category under the name tovra.tasks.
 */
#include "TasksLogging.h"

Q_LOGGING_CATEGORY(lcTasks, "tovra.tasks")

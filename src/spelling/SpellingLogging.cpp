/*
 * Defines the logging category once for all users of its declaration.
 */
#include "SpellingLogging.h"

Q_LOGGING_CATEGORY(lcSpelling, "tovra.spelling")

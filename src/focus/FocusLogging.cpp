/*
 * Defines the logging category that filter rules address as "tovra.focus".
 */
#include "FocusLogging.h"

Q_LOGGING_CATEGORY(lcFocus, "tovra.focus")

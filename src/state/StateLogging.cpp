/*
 * Defines the lcState category under the name that logging rules match.
 */
#include "StateLogging.h"

Q_LOGGING_CATEGORY(lcState, "tovra.state")

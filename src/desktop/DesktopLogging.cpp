/*
 * Holds the single definition of lcDesktop; logging rules address it as "tovra.desktop".
 */
#include "DesktopLogging.h"

Q_LOGGING_CATEGORY(lcDesktop, "tovra.desktop")

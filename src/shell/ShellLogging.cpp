/*
 * Defines the logging category that the single-instance code writes its warnings to.
 */
#include "ShellLogging.h"

Q_LOGGING_CATEGORY(lcShell, "tovra.shell")

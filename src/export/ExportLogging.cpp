/*
 * Defines the category for export log messages, filtered by the name "tovra.export".
 */
#include "ExportLogging.h"

Q_LOGGING_CATEGORY(lcExport, "tovra.export")

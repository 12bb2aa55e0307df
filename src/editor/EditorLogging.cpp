/*
 * Defines the editor's logging category once, since its header only declares it.
 */
#include "EditorLogging.h"

Q_LOGGING_CATEGORY(lcEditor, "tovra.editor")

/*
 * Defines the category that the picture spill's warnings are logged under.
 */
#include "ModelLogging.h"

Q_LOGGING_CATEGORY(lcModel, "tovra.model")

#pragma once

#include <QLoggingCategory>

// Failures of Markdown export that the command line or the alert does not already show.
Q_DECLARE_LOGGING_CATEGORY(lcExport)

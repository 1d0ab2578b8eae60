#pragma once

#include <QLoggingCategory>

// "ekd500.windows": warnings on by default, debug with QT_LOGGING_RULES="ekd500.windows.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcWindows)

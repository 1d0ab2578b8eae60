#pragma once

#include <QLoggingCategory>

// "ekd500.history": warnings on by default, debug with QT_LOGGING_RULES="ekd500.history.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcHistory)

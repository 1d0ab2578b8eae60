#pragma once

#include <QLoggingCategory>

// "ekd500.schedule": warnings on by default, debug with QT_LOGGING_RULES="ekd500.schedule.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSchedule)

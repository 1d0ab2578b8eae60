#pragma once

#include <QLoggingCategory>

// "ekd500.web": warnings on by default, debug with QT_LOGGING_RULES="ekd500.web.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcWeb)

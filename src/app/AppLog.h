#pragma once

#include <QLoggingCategory>

// "ekd500.app": warnings on by default, debug with QT_LOGGING_RULES="ekd500.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)

#pragma once

#include <QLoggingCategory>

// "ekd500.panel": warnings on by default, debug with QT_LOGGING_RULES="ekd500.panel.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPanel)

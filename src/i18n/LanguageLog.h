#pragma once

#include <QLoggingCategory>

// "ekd500.i18n": warnings on by default, debug with QT_LOGGING_RULES="ekd500.i18n.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLanguage)

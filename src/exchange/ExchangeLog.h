#pragma once

#include <QLoggingCategory>

// "ekd500.exchange": warnings on by default, debug with
// QT_LOGGING_RULES="ekd500.exchange.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcExchange)

#pragma once

#include <QLoggingCategory>

// "ekd500.stations": warnings on by default, debug with QT_LOGGING_RULES="ekd500.stations.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStations)

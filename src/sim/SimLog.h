#pragma once

#include <QLoggingCategory>

// "ekd500.sim": warnings on by default, debug with QT_LOGGING_RULES="ekd500.sim.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSim)

#pragma once

#include <QLoggingCategory>

// The storage layer's log: why a station file is read-only or closed ("ekd500.storage").
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

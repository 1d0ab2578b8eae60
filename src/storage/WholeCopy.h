#pragma once

#include <QString>

struct sqlite3;

// The open database copied whole to `path` through SQLite's backup: written beside it first
// ("….part") and renamed only once complete, so nothing half-written is ever found at `path`.
// Returns why it failed (empty: done).
QString copyWhole(sqlite3 *from, const QString &path);

#pragma once

#include <QString>
#include <QtGlobal>

// The receiver's own names for its eight modes and eight filters, by their digit, in one table:
// the designations its keys show ("A3", "3100", "3000+") belong to no language; translations
// only add what they mean beside them ("A3 (AM)"). Any other digit has no name (empty, 0).
namespace ReceiverNames {
// "A1" … "F+".
QString modeDesignation(int digit);
// As the filter's key shows it: "150" … "6000", "3000+", "3000-".
QString bandwidthKey(int digit);
// A width with its unit, a sideband filter by its key: "3100 Hz", "3000+".
QString bandwidthDesignation(int digit);
// The designation with its meaning in the user's language: "A3 (AM)", "3000+ (oberes
// Seitenband)"; a plain width as "3100 Hz".
QString modeName(int digit);
QString bandwidthName(int digit);
// 150, 400, 750, 1750, 3100 and 6000 Hz, and the 3000 Hz sideband filters 3000+ (7) and 3000-
// (8).
qint64 bandwidthHz(int digit);
} // namespace ReceiverNames

using ReceiverNames::bandwidthHz;
using ReceiverNames::bandwidthName;
using ReceiverNames::modeName;

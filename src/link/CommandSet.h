#pragma once

#include <QString>

// Every command text the receiver is sent: "D01", items, "C01". This is the one place where
// values become text for the line, the decimal point included: numbers are written with ".",
// and a value the operator typed or a record holds goes in as given, its decimal comma turned
// into the receiver's point.
namespace CommandSet {
// kHz as the line carries it: two decimals (the receiver's 10 Hz step), a decimal point.
QString khz(double khz);
// A value as typed or stored ("980,5", "abc", ""): unchanged but for "," -> ".".
QString asTyped(const QString &value);

QString mode(int digit);      // "D01m<d>C01"
QString bandwidth(int digit); // "D01b<d>C01"
QString stepUp();             // "D01+C01"
QString stepDown();           // "D01-C01"
QString stepSize(double khz); // "D01d0.10eC01"
// Values already in line form (khz() or asTyped()).
QString frequency(const QString &value);
QString callChannel(const QString &channel);
QString storeChannel(const QString &channel);
QString agc(int code); // 1..4
// Frequency, mode and bandwidth in one command, as the station list tunes.
QString tune(const QString &value, const QString &mode, const QString &bandwidth);
QString tune(double khz, int mode, int bandwidth);
} // namespace CommandSet

#pragma once

#include <QString>

#include <optional>

// Every command text the panel forms: "D01", items, "C01". Values go in unchanged; the pacer
// turns "," into "." on the way out.
namespace CommandSet {
QString mode(int digit);      // "D01m<d>C01"
QString bandwidth(int digit); // "D01b<d>C01"
QString stepUp();             // "D01+C01"
QString stepDown();           // "D01-C01"
QString stepSize(const QString &entry);
QString frequency(const QString &qrg);
QString callChannel(const QString &channel);
QString storeChannel(const QString &channel);
// AGC by the entry of the list, first exact match in the receiver's order; none for others.
std::optional<QString> agc(const QString &entry);
// Frequency, mode and bandwidth in one command, as the station list tunes.
QString tune(const QString &qrg, const QString &mod, const QString &bw);
} // namespace CommandSet

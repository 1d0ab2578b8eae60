#pragma once

#include <QString>

#include <functional>

class QTableWidget;
class Receiver;

// Tuning from the extra windows, the same way in each: through the receiver's one queue, or a
// word of why not.
namespace Tuning {
// A broadcast as the schedule's windows tune it: A3 with the 6000 Hz filter.
inline constexpr int BroadcastMode = 2, BroadcastBandwidth = 6;

// Asks the receiver's gate for the tune; when the port is closed or the receiver holds no CTS,
// says so through `tell` instead. True when queued.
bool tune(Receiver &receiver, double khz, int mode, int bandwidth,
          const std::function<void(const QString &)> &tell);
// A double-click on a row, or Enter on the current one, calls `row` with the row's number.
void onRowChosen(QTableWidget *table, const std::function<void(int row)> &row);
} // namespace Tuning

/*
 * Passes tune requests from the windows to the receiver and gives their tables one shared way of
 * choosing a row.
 */
#include "Tuning.h"

#include "WindowsLog.h"

#include "Receiver.h"

#include <QShortcut>
#include <QTableWidget>

Q_LOGGING_CATEGORY(lcWindows, "ekd500.windows", QtInfoMsg)

namespace Tuning {
bool tune(Receiver &receiver, double khz, int mode, int bandwidth,
          const std::function<void(const QString &)> &tell) {
  qCDebug(lcWindows, "tune %.2f kHz, mode %d, bandwidth %d", khz, mode, bandwidth);
  const RequestOutcome outcome =
      receiver.submit(RequestOrigin::Window, ReceiverRequest::tune(khz, mode, bandwidth));
  // Only NotReady is explained here; any other failure shows just as false. tell may be left
  // empty.
  if (outcome.kind == RequestOutcome::Kind::NotReady && tell)
    tell(outcome.why);
  return outcome.ok();
}

void onRowChosen(QTableWidget *table, const std::function<void(int row)> &row) {
  QObject::connect(table, &QTableWidget::cellDoubleClicked, table, [row](int r, int) { row(r); });
  // Qt reports the main Enter key and the keypad's as different keys.
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto *enter = new QShortcut(QKeySequence(key), table);
    // Active only while the table itself has the focus.
    enter->setContext(Qt::WidgetShortcut);
    QObject::connect(enter, &QShortcut::activated, table,
                     [table, row] { row(table->currentRow()); });
  }
}
} // namespace Tuning

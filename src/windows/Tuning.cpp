#include "Tuning.h"

#include "WindowsLog.h"

#include "Receiver.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QTableWidget>

Q_LOGGING_CATEGORY(lcWindows, "ekd500.windows", QtInfoMsg)

namespace Tuning {
bool tune(Receiver &receiver, double khz, int mode, int bandwidth,
          const std::function<void(const QString &)> &tell) {
  if (!receiver.canSend()) {
    qCDebug(lcWindows, "not tuned to %.2f kHz: the receiver is not ready", khz);
    if (tell)
      tell(QCoreApplication::translate(
          "Tuning", "Der Empfänger ist nicht bereit (Schnittstelle zu oder kein CTS)."));
    return false;
  }
  qCDebug(lcWindows, "tune %.2f kHz, mode %d, bandwidth %d", khz, mode, bandwidth);
  receiver.tune(khz, mode, bandwidth);
  return true;
}

void onRowChosen(QTableWidget *table, const std::function<void(int row)> &row) {
  QObject::connect(table, &QTableWidget::cellDoubleClicked, table, [row](int r, int) { row(r); });
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto *enter = new QShortcut(QKeySequence(key), table);
    enter->setContext(Qt::WidgetShortcut);
    QObject::connect(enter, &QShortcut::activated, table,
                     [table, row] { row(table->currentRow()); });
  }
}
} // namespace Tuning

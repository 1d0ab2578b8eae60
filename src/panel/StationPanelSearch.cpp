#include "StationPanel.h"

#include "Announcer.h"

#include "Khz.h"
#include "Receiver.h"
#include "RecordSet.h"

#include <QLineEdit>
#include <QTableView>

#include <cmath>

// The station at the receiver's frequency, found by itself.
QString StationPanel::searchNumber(const QString &Suchfrequenz) {
  QString digits;
  for (const QChar ch : Suchfrequenz) {
    if (ch == QLatin1Char(' '))
      continue;
    if (!ch.isDigit() || ch.unicode() > '9')
      break;
    digits.append(ch);
  }
  while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
    digits.remove(0, 1);
  return digits.isEmpty() ? QStringLiteral("0") : digits;
}

void StationPanel::suchen(bool byHand) {
  m_searching = true;
  if (byHand || !Announcer::readerRunning())
    m_frame.Tabelle->setFocus(Qt::OtherFocusReason);
  const std::optional<qint64> shown = m_records->bookmark();
  m_records->setSort(QStringLiteral("QRG ASC"));
  m_records->moveFirst();
  const ReceiverState &s = m_receiver->state();
  // A station exactly at the receiver's frequency is the one it is tuned to, and the next edit
  // goes into it; elsewhere the whole kHz of the reply, as the original searched (its decoded
  // frequency where it has one, else its digits).
  if (const auto exact = s.frequencyKhz() ? exactlyAt(*s.frequencyKhz(), shown) : std::nullopt)
    m_records->setBookmark(*exact);
  else
    m_records->findAtLeast(s.frequencyKhz() ? std::floor(*s.frequencyKhz())
                                            : searchNumber(s.frequencyText()).toDouble());
  m_searching = false;
}

// The station at `khz` to the receiver's 10 Hz; the one shown where several are. The list is
// in frequency order.
std::optional<qint64> StationPanel::exactlyAt(double khz, std::optional<qint64> shown) const {
  std::optional<qint64> first;
  for (int row = 0; row < m_records->count(); ++row) {
    const Station &st = m_records->at(row);
    if (st.qrg && *st.qrg >= khz + 0.005)
      break; // in frequency order (the search sorted it): none further on
    if (!st.qrg || std::abs(*st.qrg - khz) >= 0.005)
      continue;
    if (st.id == shown)
      return st.id;
    if (!first)
      first = st.id;
  }
  return first;
}

/*
 * Reads the level history kept beside a recording and paints it over time. read() turns the file
 * into seconds, the constructor takes them over, and paintEvent() derives both scales from them
 * each time, so a resize needs no stored state. The first and last entries set the time axis, so
 * the seconds are expected in ascending order.
 */
#include "RecordingLevels.h"

#include <QFile>
#include <QPainter>

#include <algorithm>

std::vector<RecordingLevels::Second> RecordingLevels::read(const QString &path) {
  std::vector<Second> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    return out;
  while (!f.atEnd()) {
    const QList<QByteArray> cells = f.readLine().trimmed().split(';');
    if (cells.size() < 4)
      continue;
    Second s;
    s.utc = QDateTime::fromString(QString::fromLatin1(cells[0]), Qt::ISODate);
    bool ok[3] = {};
    s.min = cells[1].toFloat(&ok[0]);
    s.max = cells[2].toFloat(&ok[1]);
    s.held = cells[3].toFloat(&ok[2]);
    // The time and all three numbers must parse, which also drops a line of column titles.
    if (s.utc.isValid() && ok[0] && ok[1] && ok[2])
      out.push_back(s);
  }
  return out;
}

RecordingLevels::RecordingLevels(std::vector<Second> seconds, QWidget *parent)
    : QWidget(parent), m_seconds(std::move(seconds)) {
  setMinimumSize(320, 160);
}

void RecordingLevels::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x10, 0x14, 0x18));
  const QRect area = rect().adjusted(44, 10, -10, -24);
  p.setPen(QColor(0x70, 0x78, 0x80));
  if (m_seconds.empty()) {
    p.drawText(rect(), Qt::AlignCenter, tr("Kein Pegelverlauf"));
    return;
  }
  // Starting from 0 to 10 keeps the range above zero, so y() never divides by zero. Rounding up to
  // tens then gives a highest reading of 62, say, a top of 70.
  float top = 10, bottom = 0;
  for (const Second &s : m_seconds) {
    top = std::max({top, s.max, s.held});
    bottom = std::min(bottom, s.min);
  }
  top = std::ceil(top / 10) * 10;
  auto y = [&](float v) {
    return area.bottom() - int((v - bottom) / (top - bottom) * float(area.height()));
  };
  for (float v = bottom; v <= top; v += 10) {
    p.drawLine(area.left() - 4, y(v), area.left(), y(v));
    p.drawText(QRect(0, y(v) - 8, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v));
  }
  const qint64 first = m_seconds.front().utc.toSecsSinceEpoch();
  const qint64 span = std::max<qint64>(1, m_seconds.back().utc.toSecsSinceEpoch() - first);
  p.drawText(QRect(area.left(), area.bottom() + 4, 200, 18), Qt::AlignLeft,
             m_seconds.front().utc.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" UTC"));
  p.drawText(QRect(area.right() - 200, area.bottom() + 4, 200, 18), Qt::AlignRight,
             m_seconds.back().utc.toString(QStringLiteral("HH:mm:ss")));
  // One column a second, as wide as the span allows: a short recording reads as well as a night.
  const double step = double(area.width()) / double(span + 1);
  for (const Second &s : m_seconds) {
    const double x = area.left() + double(s.utc.toSecsSinceEpoch() - first) * step;
    // On a widget 720 pixels wide the area is 666: a recording of 60 s gives 11.1 pixels a second,
    // drawn as 10 to leave a gap, while eight hours give about 0.02, so many seconds share one
    // column.
    const int w = std::max(1, int(step) - (step > 3 ? 1 : 0));
    p.fillRect(QRect(int(x), y(s.max), w, std::max(1, y(s.min) - y(s.max))),
               QColor(0x3d, 0xd6, 0x8c));
    if (s.held > 0)
      p.fillRect(QRect(int(x), y(s.held), w, 2), QColor(0xe0, 0x6c, 0x3c));
  }
}

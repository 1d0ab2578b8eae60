/*
 * Draws the recorded level over time, with frequency changes marked, and lets the user zoom, pan,
 * read off one moment and save a picture or a CSV. The view keeps no readings of its own: a paint
 * asks the shared history for one column per pixel of a stretch m_span long that stops at end().
 * While live, that end is the newest reading; a press of the mouse or the check box freezes it in
 * m_end, which dragging then shifts. The window connects the controls to the view and repaints it
 * as the recorder reports readings. The CSV takes its end and span from the view, so it follows
 * the zoom and the pan.
 */
#include "HistoryWindow.h"

#include "PanelTexts.h"

#include "Language.h"
#include "LevelRecorder.h"

#include "Station.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// The top of the level scale: draw() clamps higher levels to it, so they lie on the plot's upper
// edge.
constexpr double TopDbuv = 126.0;
struct Range {
  const char *name;
  qint64 ms;
};
// The position here is the index in the range box, so the order counts for both. The names are
// only marked for translation; tr() looks them up when the box is filled.
constexpr Range Ranges[] = {{QT_TRANSLATE_NOOP("HistoryWindow", "5 Minuten"), 5 * 60000LL},
                            {QT_TRANSLATE_NOOP("HistoryWindow", "30 Minuten"), 30 * 60000LL},
                            {QT_TRANSLATE_NOOP("HistoryWindow", "1 Stunde"), 3600000LL},
                            {QT_TRANSLATE_NOOP("HistoryWindow", "6 Stunden"), 6 * 3600000LL},
                            {QT_TRANSLATE_NOOP("HistoryWindow", "24 Stunden"), 24 * 3600000LL}};
} // namespace

HistoryView::HistoryView(const LevelHistory *history, QWidget *parent)
    : QWidget(parent), m_history(history) {
  setMinimumSize(400, 200);
  // Qt does not clear the widget before a paint with this set, so draw() must fill the whole area
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true); // the readout follows the mouse
}

void HistoryView::setSpan(qint64 ms) {
  // Zooming ends at ten seconds on one side and at the time the history keeps on the other.
  m_span = std::clamp<qint64>(ms, 10000, LevelHistory::KeepMs);
  update();
}

// Pausing takes over the newest reading as the fixed end, so the picture stops where it was. A
// second call with false leaves m_end alone, and with it a place reached by dragging.
void HistoryView::setLive(bool live) {
  if (!live && m_live)
    m_end = m_history->lastMs();
  m_live = live;
  update();
}

qint64 HistoryView::end() const { return m_live ? m_history->lastMs() : m_end; }

namespace HistoryAxes {
// Takes the smallest step whose ticks lie at least minGap pixels apart. Five minutes on 600 pixels
// are 500 ms a pixel: with a minGap of 80, 30 s gives 60 pixels and is too tight, 1 minute gives
// 120 and is taken. If none is wide enough, the longest step, 12 hours, stays.
std::vector<Tick> timeTicks(qint64 from, qint64 to, int width, int minGap) {
  static const qint64 steps[] = {1000,    2000,    5000,     10000,    15000,   30000,
                                 60000,   120000,  300000,   600000,   900000,  1800000,
                                 3600000, 7200000, 10800000, 21600000, 43200000};
  std::vector<Tick> out;
  if (to <= from || width <= 0)
    return out;
  const double msPerPx = double(to - from) / width;
  qint64 step = steps[std::size(steps) - 1];
  for (const qint64 s : steps) {
    if (double(s) / msPerPx >= minGap) {
      step = s;
      break;
    }
  }
  const QString form = step < 60000 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
  // Starts at the first multiple of the step after `from`. Multiples count from the epoch, so
  // ticks fall on round UTC times and keep to them while the picture moves on.
  for (qint64 t = (from / step + 1) * step; t < to; t += step)
    out.push_back({t, QDateTime::fromMSecsSinceEpoch(t, Qt::UTC).toString(form)});
  return out;
}

// Goes from left to right and keeps a label if it starts clear of the last one kept; x must ascend
// and widths be as long as x. With x 0, 30, 60, widths of 40 and a gap of 5, the first blocks up
// to 45: the second is dropped, the third fits.
std::vector<bool> labelsThatFit(const std::vector<int> &x, const std::vector<int> &widths,
                                int gap) {
  std::vector<bool> fits(x.size(), false);
  int freeFrom = INT_MIN;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] >= freeFrom) {
      fits[i] = true;
      freeFrom = x[i] + widths[i] + gap;
    }
  }
  return fits;
}

QString sUnit(double dbuv) { return PanelTexts::sUnit(dbuv); }
} // namespace HistoryAxes

// Room for the level axis on the left (dBµV), the S-units on the right, the time below.
QRect HistoryView::plotArea(const QRect &area) const {
  const QFontMetrics fm(font());
  return area.adjusted(fm.horizontalAdvance(QStringLiteral("120 dBµV")) + 8, 4,
                       -(fm.horizontalAdvance(QStringLiteral("S9+60")) + 8), -(fm.height() + 6));
}

void HistoryView::draw(QPainter &p, const QRect &whole) const {
  p.fillRect(whole, Qt::black);
  const QRect area = plotArea(whole);
  const qint64 to = end() + 1, from = to - m_span; // the newest reading included
  // At least one pixel, as the time under the mouse is found by dividing by w.
  const int w = std::max(1, area.width());
  const auto cols = m_history->columns(from, to, w);
  // Level to pixel: 0 dBµV is the bottom row, TopDbuv the top one. In a plot 253 pixels high, 63
  // dBµV lies 126 above the bottom.
  auto y = [&](double dbuv) {
    return area.bottom() - int(std::clamp(dbuv, 0.0, TopDbuv) / TopDbuv * (area.height() - 1));
  };
  const QFontMetrics fm(p.font());
  const int half = fm.ascent() / 2;
  // Level axis: dBµV on the left, the S-units on the right.
  for (int level = 0; level <= 120; level += 20) {
    p.setPen(QColor(60, 60, 60));
    p.drawLine(area.left(), y(level), area.right(), y(level));
    p.setPen(QColor(200, 200, 200));
    p.drawText(QRect(whole.left(), y(level) - fm.height() / 2, area.left() - whole.left() - 4,
                     fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 dBµV").arg(level));
  }
  // These are only the places of the marks, 12 dB apart up to 34 dBµV and 20 dB apart above; the
  // words come from sUnit().
  for (const double s : {10.0, 22.0, 34.0, 54.0, 74.0, 94.0}) {
    p.setPen(QColor(120, 120, 160));
    p.drawLine(area.right() - 4, y(s), area.right(), y(s));
    p.drawText(area.right() + 4, y(s) + half, HistoryAxes::sUnit(s));
  }
  // Time axis, in UTC.
  p.setPen(QColor(200, 200, 200));
  for (const auto &tick : HistoryAxes::timeTicks(from, to, w)) {
    const int x = area.left() + int(double(tick.ms - from) / double(m_span) * w);
    p.drawLine(x, area.bottom(), x, area.bottom() + 3);
    p.drawText(x - fm.horizontalAdvance(tick.text) / 2, whole.bottom() - 2, tick.text);
  }
  p.drawText(
      QRect(area.right() + 4, area.bottom() + 2, whole.right() - area.right() - 4, fm.height() + 4),
      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("UTC"));

  QPen levelPen(QColor(0, 192, 0));
  QPen heldPen(QColor(192, 0, 0));
  // Each pixel gets a line from the lowest to the highest level of its column, so a short peak
  // still shows when many readings share it. Columns without readings stay black, which leaves
  // gaps visible.
  for (int x = 0; x < w; ++x) {
    const auto &c = cols[size_t(x)];
    if (c.empty)
      continue;
    p.setPen(levelPen);
    p.drawLine(area.left() + x, y(c.min), area.left() + x, y(c.max));
    // A held level of zero or less draws no point.
    if (c.held > 0) {
      p.setPen(heldPen);
      p.drawPoint(area.left() + x, y(c.held));
    }
  }
  // Frequency changes: a line and its frequency where there is room for the words; where
  // they crowd (a scan), a short tick at the top only.
  std::vector<int> xs, widths;
  std::vector<QString> texts;
  for (const auto &m : m_history->marks()) {
    if (m.ms < from || m.ms >= to)
      continue;
    xs.push_back(area.left() + int(double(m.ms - from) / double(m_span) * w));
    texts.push_back(QStringLiteral("%1 kHz").arg(Language::decimal(m.khz, 2)));
    widths.push_back(fm.horizontalAdvance(texts.back()) + 3);
  }
  // The fit works from left to right, so the history's marks have to be in order of time.
  const auto fits = HistoryAxes::labelsThatFit(xs, widths);
  for (size_t i = 0; i < xs.size(); ++i) {
    p.setPen(QColor(255, 255, 0));
    if (fits[i]) {
      p.drawLine(xs[i], area.top(), xs[i], area.bottom());
      // Near the right edge the words go left of their line, not under the scale or past it.
      const int x = xs[i] + widths[i] <= area.right() ? xs[i] + 3 : xs[i] - widths[i];
      p.drawText(x, area.top() + 7 + fm.ascent(), texts[i]);
    } else {
      p.drawLine(xs[i], area.top(), xs[i], area.top() + 5); // above the labels' row
    }
  }
  // The readout under the mouse.
  if (m_mouseX >= area.left() && m_mouseX <= area.right()) {
    // The way back from pixel to time: 300 pixels into a plot of 600 that spans five minutes is
    // 150 s after `from`.
    const qint64 at = from + qint64(double(m_mouseX - area.left()) / w * double(m_span));
    const QString text = readout(at);
    p.setPen(QColor(255, 255, 255, 140));
    p.drawLine(m_mouseX, area.top(), m_mouseX, area.bottom());
    if (!text.isEmpty()) {
      const QRect box(area.left() + 4, area.top() + fm.height() + 6,
                      fm.horizontalAdvance(text) + 10, fm.height() + 6);
      p.fillRect(box, QColor(0, 0, 0, 200));
      p.setPen(Qt::white);
      p.drawRect(box);
      p.drawText(box, Qt::AlignCenter, text);
    }
  }
}

QString HistoryView::readout(qint64 ms) const {
  // The reading nearest the time, within a second.
  const auto near = m_history->samples(ms - 1000, ms + 1000);
  // A gap in the recording gives an empty text; draw() then shows the line under the mouse without
  // a box.
  if (near.empty())
    return QString();
  const auto best = std::min_element(near.begin(), near.end(), [ms](const auto &a, const auto &b) {
    return std::llabs(a.ms - ms) < std::llabs(b.ms - ms);
  });
  QString text = QStringLiteral("%1 UTC   %2 dBµV (%3)")
                     .arg(QDateTime::fromMSecsSinceEpoch(best->ms, Qt::UTC)
                              .toString(QStringLiteral("HH:mm:ss")))
                     .arg(double(best->level), 0, 'f', 0)
                     .arg(HistoryAxes::sUnit(double(best->level)));
  // The last mark at or before the reading tells what was tuned then, even if it lies left of the
  // picture. Stopping at the first later mark relies on their order in time; a reading older than
  // all marks gets no frequency.
  const LevelHistory::Mark *tuned = nullptr;
  for (const auto &m : m_history->marks()) {
    if (m.ms > best->ms)
      break;
    tuned = &m;
  }
  if (tuned) {
    text += QStringLiteral("   %1 kHz").arg(Language::decimal(tuned->khz, 2));
    // The station's name is optional: without this callback, or with an empty answer, the text
    // ends at the frequency.
    if (stationAt) {
      const QString name = stationAt(tuned->khz, best->ms);
      if (!name.isEmpty())
        text += QStringLiteral("   ") + name;
    }
  }
  return text;
}

void HistoryView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  draw(p, rect());
}

// A turn up shows two thirds of the span, a turn down one and a half times it: 300 s becomes 200 s
// and then 300 s again. The right edge stays, as end() does not depend on the span.
void HistoryView::wheelEvent(QWheelEvent *e) {
  setSpan(e->angleDelta().y() > 0 ? m_span * 2 / 3 : m_span * 3 / 2);
}

void HistoryView::mousePressEvent(QMouseEvent *e) {
  m_dragX = int(e->position().x());
  // Pausing sets m_end to the newest reading, the point from which a drag then counts.
  if (m_live)
    setLive(false);
}

void HistoryView::mouseMoveEvent(QMouseEvent *e) {
  const int x = int(e->position().x());
  m_mouseX = x;
  if (m_dragX >= 0 && width() > 0) {
    // Dragging right goes back in time: 60 pixels of 600 at five minutes are 30 s. Each move
    // counts from the one before, hence the new m_dragX below.
    m_end -= qint64(double(x - m_dragX) / plotArea(rect()).width() * double(m_span));
    // The picture cannot be pulled past the newest reading.
    m_end = std::min(m_end, m_history->lastMs());
    m_dragX = x;
  }
  update();
}

void HistoryView::mouseReleaseEvent(QMouseEvent *) { m_dragX = -1; }

void HistoryView::leaveEvent(QEvent *) {
  m_mouseX = -1;
  update();
}

HistoryWindow::HistoryWindow(const LevelRecorder *recorder)
    : QWidget(nullptr, Qt::Window), m_history(&recorder->history()) {
  setWindowTitle(tr("Pegelverlauf"));
  resize(900, 420);
  m_view = new HistoryView(m_history);
  m_range = new QComboBox;
  for (const Range &r : Ranges)
    m_range->addItem(tr(r.name));
  m_range->setAccessibleName(tr("Zeitraum")); // on Windows not its current entry
  m_live = new QCheckBox(tr("laufend"));
  m_live->setChecked(true);
  auto *picture = new QPushButton(tr("Bild speichern …"));
  auto *csv = new QPushButton(tr("CSV speichern …"));
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_range);
  bar->addWidget(m_live);
  auto *hint = new QLabel(tr("Rad: Zeitspanne · ziehen: verschieben"));
  hint->setEnabled(false);
  bar->addWidget(hint);
  bar->addStretch(1);
  bar->addWidget(picture);
  bar->addWidget(csv);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_view, 1);
  // Without a choice the box reports -1, which would index before the table; it counts as the
  // first range.
  connect(m_range, &QComboBox::currentIndexChanged, this,
          [this](int i) { m_view->setSpan(Ranges[std::max(0, i)].ms); });
  connect(m_live, &QCheckBox::toggled, m_view, &HistoryView::setLive);
  // A cancelled dialog gives an empty path and nothing is written. grab() paints the view anew at
  // its present size, and the name's suffix picks the format.
  connect(picture, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("Bild speichern"), tr("pegel.png"));
    if (!path.isEmpty())
      m_view->grab().save(path);
  });
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("CSV speichern"), tr("pegel.csv"));
    if (!path.isEmpty())
      saveCsv(path);
  });
  connect(recorder, &LevelRecorder::recorded, this, &HistoryWindow::recorded);
}

void HistoryWindow::open() {
  show();
  raise();
  activateWindow();
}

// The pause is measured in the readings' own times: after a repaint at 0, readings at 100 and 200
// ms are passed over and one at 300 repaints. A hidden window does not repaint at all.
void HistoryWindow::recorded(qint64 ms) {
  // Four frames a second are plenty for a trace; the panel keeps its CPU.
  if (isVisible() && ms - m_lastRepaint >= 250) {
    m_lastRepaint = ms;
    m_view->update();
  }
}

bool HistoryWindow::saveCsv(const QString &path) const {
  const qint64 to = m_view->end();
  QByteArray out("utc;level_dbuv;held_dbuv\n");
  // One past the end, as in draw(), so that the newest reading is in the file too.
  for (const auto &s : m_history->samples(to - m_view->span(), to + 1))
    out += QDateTime::fromMSecsSinceEpoch(s.ms, Qt::UTC).toString(Qt::ISODateWithMs).toLatin1() +
           ';' + QByteArray::number(s.level) + ';' + QByteArray::number(s.held) + '\n';
  QSaveFile f(path);
  // QSaveFile replaces the target only on commit(), so a failed open or a short write leaves an
  // older file as it was and returns false.
  return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.commit();
}

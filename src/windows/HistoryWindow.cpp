#include "HistoryWindow.h"

#include "LevelRecorder.h"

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

namespace {
constexpr double TopDbuv = 126.0;
struct Range {
  const char *name;
  qint64 ms;
};
constexpr Range Ranges[] = {{"5 Minuten", 5 * 60000LL},
                            {"30 Minuten", 30 * 60000LL},
                            {"1 Stunde", 3600000LL},
                            {"6 Stunden", 6 * 3600000LL},
                            {"24 Stunden", 24 * 3600000LL}};
} // namespace

HistoryView::HistoryView(const LevelHistory *history, QWidget *parent)
    : QWidget(parent), m_history(history) {
  setMinimumSize(400, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void HistoryView::setSpan(qint64 ms) {
  m_span = std::clamp<qint64>(ms, 10000, LevelHistory::KeepMs);
  update();
}

void HistoryView::setLive(bool live) {
  if (!live && m_live)
    m_end = m_history->lastMs();
  m_live = live;
  update();
}

qint64 HistoryView::end() const { return m_live ? m_history->lastMs() : m_end; }

void HistoryView::draw(QPainter &p, const QRect &area) const {
  p.fillRect(area, Qt::black);
  const qint64 to = end() + 1, from = to - m_span; // the newest reading included
  const int w = area.width();
  const auto cols = m_history->columns(from, to, w);
  auto y = [&](double dbuv) {
    return area.bottom() - int(std::clamp(dbuv, 0.0, TopDbuv) / TopDbuv * (area.height() - 1));
  };
  p.setPen(QColor(60, 60, 60));
  for (int level = 20; level < int(TopDbuv); level += 20)
    p.drawLine(area.left(), y(level), area.right(), y(level));
  QPen levelPen(QColor(0, 192, 0));
  QPen heldPen(QColor(192, 0, 0));
  for (int x = 0; x < w; ++x) {
    const auto &c = cols[size_t(x)];
    if (c.empty)
      continue;
    p.setPen(levelPen);
    p.drawLine(area.left() + x, y(c.min), area.left() + x, y(c.max));
    if (c.held > 0) {
      p.setPen(heldPen);
      p.drawPoint(area.left() + x, y(c.held));
    }
  }
  p.setPen(QColor(255, 255, 0));
  for (const auto &m : m_history->marks()) {
    if (m.ms < from || m.ms >= to)
      continue;
    const int x = area.left() + int(double(m.ms - from) / double(m_span) * w);
    p.drawLine(x, area.top(), x, area.bottom());
    p.drawText(x + 3, area.top() + 12, QStringLiteral("%1 kHz").arg(m.khz, 0, 'f', 2));
  }
  p.setPen(Qt::white);
  p.drawText(area.adjusted(4, 0, -4, -2), Qt::AlignBottom | Qt::AlignLeft,
             QDateTime::fromMSecsSinceEpoch(from, Qt::UTC).toString(QStringLiteral("HH:mm:ss")));
  p.drawText(
      area.adjusted(4, 0, -4, -2), Qt::AlignBottom | Qt::AlignRight,
      QDateTime::fromMSecsSinceEpoch(to, Qt::UTC).toString(QStringLiteral("HH:mm:ss 'UTC'")));
}

void HistoryView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  draw(p, rect());
}

void HistoryView::wheelEvent(QWheelEvent *e) {
  setSpan(e->angleDelta().y() > 0 ? m_span * 2 / 3 : m_span * 3 / 2);
}

void HistoryView::mousePressEvent(QMouseEvent *e) {
  m_dragX = int(e->position().x());
  if (m_live)
    setLive(false);
}

void HistoryView::mouseMoveEvent(QMouseEvent *e) {
  if (m_dragX < 0 || width() <= 0)
    return;
  const int x = int(e->position().x());
  m_end -= qint64(double(x - m_dragX) / width() * double(m_span));
  m_end = std::min(m_end, m_history->lastMs());
  m_dragX = x;
  update();
}

HistoryWindow::HistoryWindow(const LevelRecorder *recorder)
    : QWidget(nullptr, Qt::Window), m_history(&recorder->history()) {
  setWindowTitle(QStringLiteral("Pegelverlauf"));
  resize(900, 420);
  m_view = new HistoryView(m_history);
  m_range = new QComboBox;
  for (const Range &r : Ranges)
    m_range->addItem(QString::fromUtf8(r.name));
  m_live = new QCheckBox(QStringLiteral("laufend"));
  m_live->setChecked(true);
  auto *picture = new QPushButton(QStringLiteral("Bild speichern …"));
  auto *csv = new QPushButton(QStringLiteral("CSV speichern …"));
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_range);
  bar->addWidget(m_live);
  bar->addStretch(1);
  bar->addWidget(picture);
  bar->addWidget(csv);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_view, 1);
  connect(m_range, &QComboBox::currentIndexChanged, this,
          [this](int i) { m_view->setSpan(Ranges[std::max(0, i)].ms); });
  connect(m_live, &QCheckBox::toggled, m_view, &HistoryView::setLive);
  connect(picture, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"),
                                                      QStringLiteral("pegel.png"));
    if (!path.isEmpty())
      m_view->grab().save(path);
  });
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV speichern"),
                                                      QStringLiteral("pegel.csv"));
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
  for (const auto &s : m_history->samples(to - m_view->span(), to + 1))
    out += QDateTime::fromMSecsSinceEpoch(s.ms, Qt::UTC).toString(Qt::ISODateWithMs).toLatin1() +
           ';' + QByteArray::number(s.level) + ';' + QByteArray::number(s.held) + '\n';
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.commit();
}

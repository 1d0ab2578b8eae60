#include "BandWindow.h"

#include "BroadcastBands.h"
#include "EibiCodes.h"
#include "Khz.h"
#include "Language.h"
#include "Receiver.h"
#include "Tuning.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr int Left = 46, Top = 22, Right = 8, Bottom = 14;
constexpr double MinSpanKhz = 10, MaxKhz = Khz::Max;

// A round step for about `count` labels over `span` kHz.
double niceStep(double span, int count) {
  // A span of 300 for 10 labels gives raw 30 and magnitude 10; 10 and 20 are too small, so the
  // step is 50. The span must be above zero for the logarithm, which setRange's minimum width
  // ensures.
  const double raw = span / std::max(1, count);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * magnitude >= raw)
      return m * magnitude;
  }
  // Reached only if rounding in the logarithm or the power leaves even ten times the magnitude
  // below raw.
  return 10 * magnitude;
}
} // namespace

BandView::BandView(Receiver *receiver, const Schedule *schedule)
    : m_receiver(receiver), m_schedule(schedule) {
  setMouseTracking(true);
  setMinimumSize(480, 360);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The glyphs are loaded here, before the window shows, not in its first paint: a frame of its
  // own, on the first open of the view.
  QImage warm(64, 16, QImage::Format_RGB32);
  QPainter(&warm).drawText(
      warm.rect(), 0,
      QStringLiteral(
          "0123456789 .,:-kHz UTC ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
  connect(receiver, &Receiver::changed, this, [this](const ReceiverView &, unsigned what) {
    if ((what & ReceiverState::Status) && isVisible())
      update();
  });
  // What is on the air, and the line of now, move on with the minutes.
  auto *minute = new QTimer(this);
  minute->setInterval(30000);
  connect(minute, &QTimer::timeout, this, [this] {
    if (isVisible())
      update();
  });
  minute->start();
}

QRect BandView::plotArea() const { return rect().adjusted(Left, Top, -Right, -Bottom); }

// The size is the plot's, not the widget's, so positions worked out from this view count from the
// plot's top left corner. Painting has to add that corner, hit-testing to subtract it.
BandPlan::View BandView::view() const { return {m_from, m_to, plotArea().size(), now()}; }

void BandView::setRange(double fromKhz, double toKhz) {
  const double span = std::clamp(toKhz - fromKhz, MinSpanKhz, MaxKhz);
  m_from = std::clamp(fromKhz, 0.0, MaxKhz - span);
  m_to = m_from + span;
  update();
  if (rangeChanged)
    rangeChanged();
}

std::vector<std::pair<const ScheduleEntry *, bool>> BandView::entriesShown() const {
  std::vector<std::pair<const ScheduleEntry *, bool>> out;
  for (const BandPlan::Bar &b : BandPlan::place(m_schedule->entries(), view())) {
    // One that runs over midnight has two bars: listed once, on the air if either is.
    auto same =
        std::find_if(out.begin(), out.end(), [&b](const auto &e) { return e.first == b.entry; });
    if (same == out.end())
      out.emplace_back(b.entry, b.onAir);
    else
      same->second = same->second || b.onAir;
  }
  return out;
}

const ScheduleEntry *BandView::entryAt(const QPoint &at) const {
  const QRect area = plotArea();
  const QPointF p = at - area.topLeft();
  // Later bars are drawn over earlier ones: the topmost first.
  const auto bars = BandPlan::place(m_schedule->entries(), view());
  for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
    // A pixel more on each side lets a very narrow bar be hit.
    if (it->rect.adjusted(-1, 0, 1, 0).contains(p))
      return it->entry;
  }
  return nullptr;
}

QString BandView::describe(const ScheduleEntry &e) {
  QStringList lines{QStringLiteral("%1 kHz  %2").arg(Language::decimal(e.khz), e.station),
                    QStringLiteral("%1 UTC, %2").arg(Schedule::hours(e), Schedule::days(e))};
  const QString names = EibiCodes::languageToTarget(e.language, e.target);
  if (!names.isEmpty())
    lines << names;
  if (!e.itu.isEmpty())
    lines << EibiCodes::name(EibiCodes::Kind::Country, e.itu);
  if (!e.remarks.isEmpty())
    lines << e.remarks;
  return lines.join(QLatin1Char('\n'));
}

// The hours down and the frequencies across, each with its faint line.
void BandView::drawScales(QPainter &p, const QRect &area, const BandPlan::View &v) const {
  const QFontMetrics fm = p.fontMetrics();
  // Hours down, every two hours, with a faint line.
  p.setPen(QColor(150, 150, 150));
  for (int h = 0; h <= 24; h += 2) {
    const int y = area.top() + int(std::lround(h * area.height() / 24.0));
    p.drawText(QRect(0, y - fm.height() / 2, Left - 6, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    p.setPen(QColor(45, 45, 45));
    p.drawLine(area.left(), y, area.right(), y);
    p.setPen(QColor(150, 150, 150));
  }
  // Frequencies across, at round steps that leave room for their labels.
  const double step =
      niceStep(m_to - m_from,
               std::max(2, area.width() / (fm.horizontalAdvance(QStringLiteral("00000")) + 24)));
  for (double f = std::ceil(m_from / step) * step; f <= m_to; f += step) {
    const int x = area.left() + int(std::lround(BandPlan::xOf(f, v)));
    p.setPen(QColor(45, 45, 45));
    p.drawLine(x, area.top(), x, area.bottom());
    p.setPen(QColor(150, 150, 150));
    // A label that would stick out of the plot's width (or into "UTC") is left out.
    // Rounded to what the step shows (a sum of steps drifts by a few ulps), in the language's form.
    const QString label = Language::decimal(std::round(f * 1000.0) / 1000.0);
    const int half = fm.horizontalAdvance(label) / 2 + 1;
    if (x - half >= area.left() && x + half <= width())
      p.drawText(QRect(x - half, 2, 2 * half, Top - 4), Qt::AlignHCenter | Qt::AlignBottom, label);
  }
  p.drawText(QRect(0, 2, Left - 6, Top - 4), Qt::AlignRight | Qt::AlignBottom,
             QStringLiteral("UTC"));
}

void BandView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), QColor(16, 16, 16));
  const QRect area = plotArea();
  const BandPlan::View v = view();
  drawScales(p, area, v);

  // The transmissions: today's dim, those on the air now bright.
  p.save();
  p.setClipRect(area);
  p.translate(area.topLeft());
  const auto bars = BandPlan::place(m_schedule->entries(), v);
  const QColor off(70, 110, 160), on(40, 220, 40);
  for (const BandPlan::Bar &b : bars)
    p.fillRect(b.rect, b.onAir ? on : off);
  // Now, across the day.
  const QDateTime t = v.now.toUTC();
  const double nowY = (t.time().hour() * 60 + t.time().minute()) * area.height() / 1440.0;
  p.setPen(QPen(QColor(255, 80, 80), 1, Qt::DashLine));
  p.drawLine(QPointF(0, nowY), QPointF(area.width(), nowY));
  // The receiver's frequency.
  if (const auto khz = m_receiver->state().frequencyKhz()) {
    const double x = BandPlan::xOf(*khz, v);
    p.setPen(QPen(QColor(255, 255, 0), 1));
    p.drawLine(QPointF(x, 0), QPointF(x, area.height()));
  }
  p.restore();
  // The station list under the scale.
  if (stationKhz) {
    p.setPen(QColor(255, 160, 0));
    for (const double khz : stationKhz()) {
      if (khz < m_from || khz > m_to)
        continue;
      const int x = area.left() + int(std::lround(BandPlan::xOf(khz, v)));
      p.drawLine(x, area.bottom() + 2, x, height() - 2);
    }
  }
  p.setPen(QColor(90, 90, 90));
  p.drawRect(area.adjusted(0, 0, -1, -1));
}

bool BandView::event(QEvent *e) {
  if (e->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(e);
    if (const ScheduleEntry *entry = entryAt(help->pos()))
      QToolTip::showText(help->globalPos(), describe(*entry), this);
    else
      QToolTip::hideText();
    // Handled here in both cases, so QWidget's own tooltip handling doesn't run as well.
    return true;
  }
  return QWidget::event(e);
}

void BandView::wheelEvent(QWheelEvent *e) {
  const QRect area = plotArea();
  const double x = e->position().x() - area.left();
  const double at = BandPlan::khzAt(x, view());
  const double factor = std::pow(0.8, e->angleDelta().y() / 120.0); // a notch: 20 % closer
  // Limited here already, because the new start is worked out from this span. Left to setRange
  // alone, further notches at the narrowest range would push it sideways.
  const double span = std::clamp((m_to - m_from) * factor, MinSpanKhz, MaxKhz);
  // The pointer's share of the width stays the same, so its frequency stays under it. With 6000
  // kHz a third of the way across 5900 to 6200, a notch closer gives a span of 240 and the range
  // 5920 to 6160. At the ends of the scale setRange may still shift it.
  const double share = area.width() > 0 ? x / area.width() : 0.5;
  setRange(at - share * span, at - share * span + span);
  e->accept();
}

void BandView::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton)
    return;
  m_pressed = true;
  m_dragging = false;
  // A drag is reckoned from this point and range, not from the previous move, so rounding doesn't
  // add up and moving back restores the old range.
  m_pressAt = e->position().toPoint();
  m_pressFrom = m_from;
  m_pressTo = m_to;
}

void BandView::mouseMoveEvent(QMouseEvent *e) {
  if (!m_pressed)
    return;
  const int dx = e->position().toPoint().x() - m_pressAt.x();
  if (!m_dragging && std::abs(dx) < 4)
    return; // a click that trembled is still a click
  m_dragging = true;
  // With 300 kHz over 600 px a pixel is 0.5 kHz: 40 px to the right moves the range 20 kHz down,
  // and the picture follows the hand.
  const double khzPerPx = (m_pressTo - m_pressFrom) / std::max(1, plotArea().width());
  setRange(m_pressFrom - dx * khzPerPx, m_pressTo - dx * khzPerPx);
  setCursor(Qt::ClosedHandCursor);
}

void BandView::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton || !m_pressed)
    return;
  m_pressed = false;
  unsetCursor();
  // Once past the threshold a press stays a drag, even if it ends where it began; the next press
  // clears the flag.
  if (m_dragging)
    return;
  if (const ScheduleEntry *entry = entryAt(e->position().toPoint()); entry && clicked)
    clicked(*entry);
}

// A transmission's own menu: tune it, or set a timer for it.
void BandView::contextMenuEvent(QContextMenuEvent *e) {
  const ScheduleEntry *entry = entryAt(e->pos());
  if (!entry)
    return;
  entryMenu(*entry, e->globalPos());
}

void BandView::entryMenu(const ScheduleEntry &entry, const QPoint &globalAt) {
  const ScheduleEntry chosen = entry; // the schedule may be replaced while the menu is open
  QMenu menu;
  QAction *tune = menu.addAction(tr("Einstellen"));
  QAction *record = menu.addAction(tr("Aufnehmen …"));
  record->setEnabled(bool(recordLater));
  QAction *picked = menu.exec(globalAt);
  if (picked == tune && clicked)
    clicked(chosen);
  else if (picked == record && recordLater)
    recordLater(chosen);
}

BandWindow::BandWindow(Receiver *receiver, const Schedule *schedule)
    : QWidget(nullptr, Qt::Window), m_receiver(receiver) {
  setWindowTitle(tr("Bandansicht"));
  resize(900, 620);
  m_view = new BandView(receiver, schedule);
  m_band = new QComboBox;
  for (const BroadcastBands::Band &b : BroadcastBands::All)
    m_band->addItem(BroadcastBands::name(b));
  auto *hint =
      new QLabel(tr("Rad: zoomen · ziehen: verschieben · Klick: einstellen · rechts: aufnehmen"));
  hint->setEnabled(false);
  m_status = new QLabel;
  m_band->setAccessibleName(tr("Band"));
  m_view->setAccessibleName(tr("Bandansicht als Bild"));
  makeList();
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_band);
  bar->addWidget(hint, 1);
  auto *middle = new QHBoxLayout;
  middle->addWidget(m_view, 1);
  middle->addWidget(m_list);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addLayout(middle, 1);
  layout->addWidget(m_status);
  setTabOrder(m_band, m_list);
  m_view->rangeChanged = [this] { fillList(); };
  wireList();
  tell = [this](const QString &m) { m_status->setText(m); };
  connect(m_band, &QComboBox::currentIndexChanged, this, &BandWindow::showBand);
  m_view->clicked = [this](const ScheduleEntry &e) {
    if (Tuning::tune(*m_receiver, e.khz, Tuning::BroadcastMode, Tuning::BroadcastBandwidth, tell))
      tell(tr("%1 kHz: %2").arg(Language::decimal(e.khz), e.station));
  };
  m_band->setCurrentIndex(BroadcastBands::Evening);
  // What is on the air moves on with the minutes, in the list as in the picture.
  auto *minute = new QTimer(this);
  minute->setInterval(60000);
  connect(minute, &QTimer::timeout, this, [this] {
    if (isVisible())
      fillList();
  });
  minute->start();
}

// The broadcasts shown, as a list a keyboard and a screen reader reach.
void BandWindow::makeList() {
  m_list = new QTreeWidget;
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->setHeaderLabels({tr("kHz"), tr("Station"), tr("UTC"), tr("Jetzt")});
  m_list->setAccessibleName(tr("Sendungen im Band"));
  m_list->setAccessibleDescription(tr("Enter stellt die Sendung ein; die Menütaste nimmt sie auf"));
  m_list->setMinimumWidth(300);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Enter tunes a broadcast of the list; its menu records it.
void BandWindow::wireList() {
  const auto entryOf = [this](QTreeWidgetItem *item) -> const ScheduleEntry * {
    if (!item)
      return nullptr;
    const int at = item->data(0, Qt::UserRole).toInt();
    const auto shown = m_view->entriesShown();
    return at >= 0 && at < int(shown.size()) ? shown[at].first : nullptr;
  };
  connect(m_list, &QTreeWidget::itemActivated, this, [this, entryOf](QTreeWidgetItem *item) {
    if (const ScheduleEntry *e = entryOf(item); e && m_view->clicked)
      m_view->clicked(*e);
  });
  connect(m_list, &QWidget::customContextMenuRequested, this, [this, entryOf](const QPoint &at) {
    QTreeWidgetItem *item = m_list->itemAt(at);
    if (!item) // the menu key: the current row
      item = m_list->currentItem();
    if (const ScheduleEntry *e = entryOf(item))
      m_view->entryMenu(*e, m_list->viewport()->mapToGlobal(m_list->visualItemRect(item).center()));
  });
}

void BandWindow::showBand(int index) {
  if (index < 0 || index >= int(std::size(BroadcastBands::All)))
    return;
  const BroadcastBands::Band &b = BroadcastBands::All[index];
  // Changing the box's index calls this method again through the signal. That inner call finds the
  // index already equal, so it ends there, and the range is merely set twice to the same values.
  if (m_band->currentIndex() != index)
    m_band->setCurrentIndex(index);
  // Cut off at the top of the scale: setRange would keep the full width and move the band's start
  // down instead.
  m_view->setRange(b.from, std::min(b.to, MaxKhz));
}

void BandWindow::fillList() {
  const auto shown = m_view->entriesShown();
  const QTreeWidgetItem *was = m_list->currentItem();
  const QString keep = was ? was->text(0) + was->text(1) : QString();
  m_list->clear();
  QTreeWidgetItem *current = nullptr;
  for (int i = 0; i < int(shown.size()); ++i) {
    const ScheduleEntry &e = *shown[i].first;
    auto *item = new QTreeWidgetItem({Language::decimal(e.khz), e.station, Schedule::hours(e),
                                      shown[i].second ? tr("auf Sendung") : QString()});
    item->setData(0, Qt::UserRole, i);
    item->setToolTip(1, BandView::describe(e));
    m_list->addTopLevelItem(item);
    if (!current && item->text(0) + item->text(1) == keep)
      current = item;
  }
  if (current)
    m_list->setCurrentItem(current);
  else if (m_list->topLevelItemCount() > 0)
    m_list->setCurrentItem(m_list->topLevelItem(0));
  for (int c = 0; c < m_list->columnCount(); ++c)
    m_list->resizeColumnToContents(c);
}

void BandWindow::open() {
  fillList(); // the schedule may have been loaded or changed since
  show();
  raise();
  activateWindow();
}

/*
 * Paints the level bar and its scale from prepared pictures and limits how often a changing widget
 * repaints. A new level is stored at once through the pacer, which repaints immediately if its
 * timer is idle and otherwise leaves the latest value to the timeout. The bar's gradient is
 * rebuilt on resize, while the label's picture is dropped on a change and redrawn at the next
 * paint.
 */
#include "LevelBar.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

RepaintPacer::RepaintPacer(QWidget *widget) : QObject(widget), m_widget(widget) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(IntervalMs);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (m_pending)
      repaint();
  });
}

void RepaintPacer::change(const std::function<void()> &change) {
  // Qt widgets repaint (or schedule a repaint of all of themselves) as they change: held back.
  const bool held = m_widget->testAttribute(Qt::WA_UpdatesDisabled);
  // Set as an attribute because setUpdatesEnabled(true) would itself schedule a full repaint;
  // restoring the old value keeps updates off if they were off before.
  m_widget->setAttribute(Qt::WA_UpdatesDisabled, true);
  change();
  m_widget->setAttribute(Qt::WA_UpdatesDisabled, held);
  if (m_timer.isActive())
    m_pending = true;
  else
    repaint();
}

void RepaintPacer::repaint() {
  m_pending = false;
  if (m_region.isEmpty())
    m_widget->update();
  else
    m_widget->update(m_region);
  // Each repaint opens a new interval; one that ends with nothing pending leaves the timer
  // stopped, so the next change shows without delay.
  m_timer.start();
}

LevelBar::LevelBar(QWidget *parent) : QProgressBar(parent) {
  // Qt no longer clears the background, so paintEvent must cover the whole width, filled and dark
  // part together.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setTextVisible(false);
}

void LevelBar::setLevel(int v) {
  v = std::clamp(v, minimum(), maximum());
  if (v != m_level)
    m_pacer.change([this, v] { m_level = v; });
}

void LevelBar::resizeEvent(QResizeEvent *event) {
  QProgressBar::resizeEvent(event);
  m_full = QPixmap(size() * devicePixelRatio());
  m_full.setDevicePixelRatio(devicePixelRatio());
  QPainter p(&m_full);
  QLinearGradient g(0, 0, width(), 0);
  g.setColorAt(0, QColor(0, 160, 0));
  g.setColorAt(0.7, QColor(224, 224, 0));
  g.setColorAt(1, QColor(224, 0, 0));
  p.fillRect(rect(), g);
}

void LevelBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const int span = maximum() - minimum();
  // Widened to qint64 so the product cannot overflow; width 200, range 0 to 80 and level 20 give
  // 50.
  const int filled =
      span > 0 ? static_cast<int>(qint64(width()) * (m_level - minimum()) / span) : 0;
  // The source rectangle counts device pixels: 50 filled at ratio 2 reads 100 from the picture.
  p.drawPixmap(QRect(0, 0, filled, height()), m_full,
               QRectF(0, 0, filled * m_full.devicePixelRatio(), m_full.height()));
  p.fillRect(QRect(filled, 0, width() - filled, height()), QColor(32, 32, 32));
}

void ScaleLabel::paintEvent(QPaintEvent *event) {
  // A null picture marks the cache as stale.
  if (m_picture.isNull()) {
    // As QLabel draws plain text without a frame: the background, then the text in its place.
    m_picture = QPixmap(size() * devicePixelRatio());
    m_picture.setDevicePixelRatio(devicePixelRatio());
    m_picture.fill(palette().color(backgroundRole()));
    QPainter p(&m_picture);
    p.setFont(font());
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
  }
  QPainter p(this);
  p.drawPixmap(event->rect(), m_picture,
               QRectF(QPointF(event->rect().topLeft()) * m_picture.devicePixelRatio(),
                      QSizeF(event->rect().size()) * m_picture.devicePixelRatio()));
}

void ScaleLabel::changeEvent(QEvent *event) {
  m_picture = QPixmap(); // text, font or palette changed: drawn afresh
  QLabel::changeEvent(event);
}

void ScaleLabel::resizeEvent(QResizeEvent *event) {
  m_picture = QPixmap();
  QLabel::resizeEvent(event);
}

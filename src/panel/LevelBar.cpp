#include "LevelBar.h"

#include <QLinearGradient>
#include <QPainter>

LevelBar::LevelBar(QWidget *parent) : QProgressBar(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setTextVisible(false);
  m_repaint.setSingleShot(true);
  m_repaint.setInterval(RepaintMs);
  connect(&m_repaint, &QTimer::timeout, this, [this] {
    if (m_level != value())
      showLevel(m_level);
  });
}

// The level comes 34 times a second, and each repaint of the bar also redraws the frames that
// overlap its lower edge: a change shows at once, further ones at most every RepaintMs.
void LevelBar::setLevel(int v) {
  m_level = v;
  if (v != value() && !m_repaint.isActive())
    showLevel(v);
}

void LevelBar::showLevel(int v) {
  setUpdatesEnabled(false); // QProgressBar would repaint at once, outside the paint cycle
  setValue(v);
  setUpdatesEnabled(true); // schedules one ordinary update
  m_repaint.start();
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
  const int filled =
      span > 0 ? static_cast<int>(qint64(width()) * (value() - minimum()) / span) : 0;
  p.drawPixmap(QRect(0, 0, filled, height()), m_full,
               QRectF(0, 0, filled * m_full.devicePixelRatio(), m_full.height()));
  p.fillRect(QRect(filled, 0, width() - filled, height()), QColor(32, 32, 32));
}

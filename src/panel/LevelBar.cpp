#include "LevelBar.h"

#include <QLinearGradient>
#include <QPainter>

LevelBar::LevelBar(QWidget *parent) : QProgressBar(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setTextVisible(false);
}

void LevelBar::setLevel(int v) {
  if (v == value())
    return;
  setUpdatesEnabled(false);
  setValue(v);
  setUpdatesEnabled(true); // schedules one ordinary update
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

/*
 * Draws the letters RFT in red on a white pixmap, sized to the height asked for; icon() is the
 * same drawing at 48 by 48.
 */
#include "RftLogo.h"

#include <QFont>
#include <QPainter>

namespace RftLogo {
QPixmap picture(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setItalic(true);
  f.setPixelSize(qMax(8, size.height() * 4 / 5));
  // From twice as wide as high on, the letters are widened, otherwise narrowed.
  f.setStretch(size.width() >= 2 * size.height() ? 130 : 90);
  p.setFont(f);
  p.setPen(QColor(200, 0, 0));
  p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("RFT"));
  return pm;
}

QIcon icon() { return QIcon(picture(QSize(48, 48))); }
} // namespace RftLogo

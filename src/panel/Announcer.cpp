#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
class NotificationInterface : public QAccessibleWidget {
public:
  explicit NotificationInterface(QWidget *w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Shown while it speaks, whatever its size: a reader skips what is off screen.
    s.invisible = !widget()->isVisible();
    s.offscreen = false;
    return s;
  }
};

QAccessibleInterface *notificationFactory(const QString &, QObject *object) {
  if (auto *a = qobject_cast<Announcer *>(object))
    return new NotificationInterface(a);
  return nullptr;
}
} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(notificationFactory);
    return true;
  }();
  Q_UNUSED(installed);
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  hide();
}

void Announcer::announce(const QString &sentence, bool again) {
  if (sentence.isEmpty() || (sentence == m_last && !again))
    return;
  m_last = sentence;
  // Hidden, named, shown: the reader hears the rise of "showing" and reads the new name.
  hide();
  setAccessibleName(sentence);
  show();
  Q_EMIT announced(sentence);
}

bool Announcer::readerRunning() { return QAccessible::isActive(); }

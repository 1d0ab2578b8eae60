#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QScrollBar>
#include <QWidget>

#include <vector>

// The controls of a window a screen reader lands on (those that take the focus, shown), each
// with the name it reads; a list's own viewport and headers speak for the list.
struct NamedControl {
  QWidget *widget;
  QString name;
};
inline std::vector<NamedControl> controlNames(QWidget *window) {
  std::vector<NamedControl> out;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) || !w->isEnabled() ||
        w->focusProxy() || qobject_cast<QScrollBar *>(w))
      continue;
    if (w->parentWidget() && qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget()))
      continue;
    out.push_back({w, QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name)});
  }
  return out;
}

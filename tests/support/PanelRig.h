/*
 * Builds a FrontPanel on the receiver that ReceiverRig makes first, waits for the panel to become
 * active, and gives tests look-ups by object name.
 */
#pragma once

#include "FrontPanel.h"
#include "ReceiverRig.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

// The panel on a hand-driven port, shown and active.
struct PanelRig : ReceiverRig {
  FrontPanel panel{&receiver};

  PanelRig() {
    panel.show();
    panel.activateWindow();
    QApplication::setActiveWindow(&panel);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&panel);
  }
  template <class W = QWidget> W *w(const char *name) const {
    return panel.findChild<W *>(QLatin1String(name));
  }
  // Empty when nothing has the focus, or the widget has no name.
  QString focus() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  }
};

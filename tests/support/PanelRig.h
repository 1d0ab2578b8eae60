#pragma once

#include "FakePort.h"
#include "FrontPanel.h"
#include "ReceiverLink.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

// The panel on a hand-driven port, shown and active, with the pause replaced so that a test
// never waits on the clock.
struct PanelRig {
  FakePort port;
  ReceiverLink link{&port};
  FrontPanel panel{&link, QStringLiteral("EKD 500     COM1  24007e2")};

  PanelRig() {
    link.setPause([](double) {});
    panel.show();
    panel.activateWindow();
    QApplication::setActiveWindow(&panel);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&panel);
  }
  template <class W = QWidget> W *w(const char *name) const {
    return panel.findChild<W *>(QLatin1String(name));
  }
  QString focus() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  }
  // Open the port and bring the cycle to "awaiting level".
  void bringUp() {
    link.clickRs232();
    link.getFRQ();
    sendAll();
    port.arriveNow("#05.08900152\r");
    sendAll();
    port.line.clear();
  }
  QString sendAll() {
    const auto before = port.line.size();
    for (int i = 0; i < 200 && link.pacerRunning(); ++i)
      link.tickSenden();
    return port.line.mid(before);
  }
};

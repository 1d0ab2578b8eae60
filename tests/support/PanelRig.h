#pragma once

#include "FakePort.h"
#include "FrontPanel.h"
#include "ReceiverLink.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

// A status reply as the receiver sends it for a frequency text (mode 2, bandwidth 5).
inline QByteArray statusReplyFor(const QString &freq) {
  QByteArray f = QString(freq).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1();
  std::reverse(f.begin(), f.end());
  return "#" + f + "152\r";
}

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

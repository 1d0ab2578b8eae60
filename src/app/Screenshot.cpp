#include "Screenshot.h"

#include "FrontPanel.h"

#include <QApplication>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

void takeScreenshotLater(FrontPanel *panel, const QString &file, int *rc) {
  QTimer::singleShot(100, panel, [panel] { panel->controls().RS232_switch->click(); });
  // Six seconds show a few replies; a test on a slow (sanitizer) build may ask for longer.
  const int after = qEnvironmentVariableIntValue("EKD_SCREENSHOT_MS");
  QTimer::singleShot(after > 0 ? after : 6000, panel, [panel, rc, file] {
    if (!panel->grab().save(file)) {
      QTextStream(stderr) << "ekd500: "
                          << QApplication::translate("Session",
                                                     "Das Bild ließ sich nicht nach %1 schreiben.")
                                 .arg(file)
                          << '\n';
      *rc = 1;
    }
    QApplication::quit();
  });
}

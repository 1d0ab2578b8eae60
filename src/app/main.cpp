// ekd500: remote control panel for the RFT EKD 500 receiver.
#include "FrontPanel.h"
#include "ReceiverLink.h"
#include "RecordSet.h"
#include "SerialDevicePort.h"
#include "SimulatedPort.h"
#include "StationPanel.h"
#include "StationStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ekd500"));
  QApplication::setApplicationVersion(QStringLiteral(EKD_VERSION));

  QCommandLineParser cli;
  cli.setApplicationDescription(
      QStringLiteral("Front panel and station list for the RFT EKD 500 receiver."));
  cli.addHelpOption();
  cli.addVersionOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("Serial device of the receiver (default %1).")
                                          .arg(SerialDevicePort::defaultDevice()),
                                      QStringLiteral("DEVICE"), SerialDevicePort::defaultDevice());
  const QCommandLineOption simulateOption(
      QStringLiteral("simulate"), QStringLiteral("Talk to the built-in simulated receiver."));
  const QCommandLineOption threeWireOption(
      QStringLiteral("three-wire"),
      QStringLiteral("The cable carries no CTS: treat CTS as always held."));
  const QCommandLineOption screenshotOption(
      QStringLiteral("screenshot"),
      QStringLiteral("Open the port, let the panel run for a few seconds, save a picture of "
                     "the window to FILE and quit."),
      QStringLiteral("FILE"));
  cli.addOptions({portOption, simulateOption, threeWireOption, screenshotOption});
  cli.process(app);

  std::unique_ptr<EkdPort> port;
  if (cli.isSet(simulateOption))
    port = std::make_unique<SimulatedPort>();
  else
    port = std::make_unique<SerialDevicePort>(
        SerialDevicePort::Options{cli.value(portOption), cli.isSet(threeWireOption)});

  ReceiverLink link(port.get());

  // The station list lives in the working directory, under the name the panel has always used.
  StationStore store;
  store.open(QDir::current().filePath(QStringLiteral("ekd500.mdb")));
  RecordSet records(&store);
  records.load();
  const QString caption = QStringLiteral("EKD 500     %1  24007e2").arg(port->portName());
  FrontPanel panel(&link, caption);

  auto *stations = new StationPanel(&panel, &records);
  panel.show();
  if (!store.problem().isEmpty()) {
    QTextStream(stderr) << "ekd500: " << store.problem() << '\n';
    stations->tell(store.problem());
  }
  if (cli.isSet(screenshotOption)) {
    const QString file = cli.value(screenshotOption);
    QTimer::singleShot(100, &panel, [&panel] { panel.controls().rs232->click(); });
    QTimer::singleShot(6000, &panel, [&panel, file] {
      if (!panel.grab().save(file))
        qWarning("cannot write %s", qPrintable(file));
      QApplication::quit();
    });
  }
  return QApplication::exec();
}

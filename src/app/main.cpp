// ekd500: remote control panel for the RFT EKD 500 receiver.
#include "AccessReader.h"
#include "CommandLine.h"
#include "FrontPanel.h"
#include "HistoryWindow.h"
#include "LogWindow.h"
#include "ReceiverLink.h"
#include "RecordSet.h"
#include "RigctlServer.h"
#include "ScanWindow.h"
#include "Schedule.h"
#include "ScheduleParser.h"
#include "ScheduleWindow.h"
#include "SerialDevicePort.h"
#include "SimulatedPort.h"
#include "StationExchange.h"
#include "StationPanel.h"
#include "StationStore.h"
#include "WireTrace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {
const QString PortKey = QStringLiteral("serial/port");
const QString RigctldKey = QStringLiteral("rigctld/listen");

void setNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("ekd500"));
  QCoreApplication::setApplicationName(QStringLiteral("ekd500"));
  QCoreApplication::setApplicationVersion(QStringLiteral(EKD_VERSION));
}

int listPorts() {
  QTextStream out(stdout);
  const auto ports = QSerialPortInfo::availablePorts();
  if (ports.isEmpty())
    out << "no serial ports found\n";
  for (const QSerialPortInfo &p : ports) {
    out << p.systemLocation();
    const QStringList details = {
        p.description(), p.manufacturer(),
        p.serialNumber().isEmpty() ? QString() : QStringLiteral("serial %1").arg(p.serialNumber())};
    for (const QString &d : details) {
      if (!d.isEmpty())
        out << "\t" << d;
    }
    out << '\n';
  }
  return 0;
}

QString listPath() { return QDir::current().filePath(QStringLiteral("ekd500.mdb")); }

int fail(const QString &why) {
  QTextStream(stderr) << "ekd500: " << why << '\n';
  return 1;
}

int importStations(const QString &file) {
  StationStore store;
  if (store.open(listPath()) != StationStore::State::ReadWrite)
    return fail(store.problem());
  store.loadAll(); // a damaged list is found before anything is added
  if (!store.writable())
    return fail(store.problem());
  const auto outcome = StationExchange::importFile(store, file);
  if (!outcome.ok())
    return fail(outcome.summary());
  QTextStream(stdout) << outcome.summary() << '\n';
  return 0;
}

int exportStations(const QString &file, const QString &format) {
  StationStore store;
  if (store.open(listPath()) == StationStore::State::Closed)
    return fail(store.problem());
  RecordSet records(&store);
  records.load();
  qsizetype written = 0;
  const auto f = format.isEmpty()                  ? StationExchange::formatForName(file)
                 : format == QLatin1String("gqrx") ? StationFormats::Format::Gqrx
                                                   : StationFormats::Format::Csv;
  const QString error = StationExchange::exportFile(file, records.stations(), f, &written);
  if (!error.isEmpty())
    return fail(error);
  QTextStream(stdout) << written << " stations written to " << file << '\n';
  return 0;
}

int loadSchedule(const QString &file) {
  StationStore store;
  if (store.open(listPath()) != StationStore::State::ReadWrite)
    return fail(store.problem());
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("%1: %2").arg(file, f.errorString()));
  const auto parsed = ScheduleParser::parse(f.readAll());
  if (!parsed.error.isEmpty())
    return fail(QStringLiteral("%1: %2").arg(file, parsed.error));
  if (parsed.entries.empty())
    return fail(QStringLiteral("%1: no schedule line could be read (%2 lines skipped)")
                    .arg(file)
                    .arg(parsed.bad.size()));
  const QString error = Schedule::replaceInStore(store, parsed.entries);
  if (!error.isEmpty())
    return fail(error);
  QTextStream out(stdout);
  out << parsed.entries.size() << " broadcasts loaded, " << parsed.bad.size() << " lines skipped\n";
  for (const auto &[line, why] : parsed.bad.mid(0, 5))
    out << "  line " << line << ": " << why << '\n';
  return 0;
}

// The old program's Access file where the list belongs: offer to bring its stations over.
void offerAccessMove(StationStore &store, QWidget *parent) {
  if (store.problemKind() != StationStore::Problem::NotStationFile ||
      !AccessReader::isAccessFile(store.path()))
    return;
  const auto answer = QMessageBox::question(
      parent, QStringLiteral("Stationsliste des alten Programms"),
      QStringLiteral("%1 ist die Access-Datenbank des alten EKD-500-Programms.\n\nSollen ihre "
                     "Stationen in eine neue Stationsliste übernommen werden? Die Access-Datei "
                     "bleibt Byte für Byte erhalten und heißt danach ekd500-access.mdb.")
          .arg(store.path()));
  if (answer != QMessageBox::Yes)
    return;
  QString keptAs;
  qsizetype copied = 0;
  const QString error = StationExchange::moveAccessAside(store.path(), &keptAs, &copied);
  if (!error.isEmpty()) {
    QMessageBox::warning(parent, QStringLiteral("Stationsliste"), error);
    return;
  }
  store.open(store.path());
  QMessageBox::information(parent, QStringLiteral("Stationsliste"),
                           QStringLiteral("%1 Stationen übernommen. Die Access-Datei liegt "
                                          "unverändert als %2 daneben.")
                               .arg(copied)
                               .arg(keptAs));
}

int runPanel(const CommandLine &cmd) {
  std::unique_ptr<EkdPort> port;
  if (cmd.simulate) {
    auto sim = std::make_unique<SimulatedPort>();
    sim->receiver().setFade(35 * 120, 20); // a signal that fades over two minutes
    if (const auto d =
            Delivery::parse(cmd.simDelivery.isEmpty() ? QStringLiteral("whole") : cmd.simDelivery))
      sim->setDelivery(*d);
    port = std::move(sim);
  } else {
    QString device = cmd.port;
    if (device.isEmpty())
      device = QSettings().value(PortKey, SerialDevicePort::defaultDevice()).toString();
    port = std::make_unique<SerialDevicePort>(SerialDevicePort::Options{device, cmd.threeWire});
  }
  if (cmd.quietMs >= 0)
    port->setQuietMs(cmd.quietMs);

  ReceiverLink link(port.get());

  // The station list lives in the working directory, under the name the panel has always used.
  StationStore store;
  store.open(listPath());
  if (cmd.screenshot.isEmpty())
    offerAccessMove(store, nullptr);
  RecordSet records(&store);
  records.load();
  FrontPanel panel(&link, FrontPanel::portCaption(port->portName()));
  if (!cmd.simulate) {
    QObject::connect(&panel, &FrontPanel::portOpened,
                     [](const QString &name) { QSettings().setValue(PortKey, name); });
  }

  // The rigctld server: off unless asked for, now or at an earlier start.
  RigctlServer server(&link);
  {
    QSettings settings;
    QString listen = cmd.rigctld.isEmpty() ? settings.value(RigctldKey).toString() : cmd.rigctld;
    if (!cmd.rigctld.isEmpty())
      settings.setValue(RigctldKey, cmd.rigctld);
    const bool on = !listen.isEmpty() && listen != QLatin1String("off");
    QHostAddress address(QHostAddress::LocalHost);
    quint16 serverPort = RigctlServer::DefaultPort;
    if (on)
      RigctlServer::parseListen(listen, &address, &serverPort);
    panel.setRemote(&server, address, serverPort);
    if (on)
      panel.switchRemote(true);
    QObject::connect(&panel, &FrontPanel::remoteSwitched, [address, serverPort](bool now) {
      QSettings().setValue(RigctldKey,
                           now ? QStringLiteral("%1:%2").arg(address.toString()).arg(serverPort)
                               : QStringLiteral("off"));
    });
  }

  auto *stations = new StationPanel(&panel, &records);
  ScheduleWindow schedule(&panel, &store);
  HistoryWindow history(&panel);
  LogWindow receptions(&panel, &store);
  ScanWindow scanner(&link);
  stations->scan = [&scanner](const std::vector<Station> &list) {
    std::vector<StationScan::Target> targets;
    for (const Station &s : list) {
      if (s.qrg)
        targets.push_back({s.station, formatQrg(s.qrg), s.m, s.b});
    }
    scanner.start(std::move(targets));
  };
  receptions.stationAt = [&records](double khz) {
    for (const Station &s : records.stations()) {
      if (s.qrg && std::abs(*s.qrg - khz) <= 0.5)
        return s.station;
    }
    return QString();
  };
  receptions.scheduleNow = [&schedule] {
    const auto here = schedule.onAirHere();
    return here.empty() ? QString() : ScheduleWindow::describe(*here.front());
  };
  schedule.addStation = [&records](const Station &s) {
    records.addNew();
    records.setText(RecordSet::FStation, s.station);
    records.setText(RecordSet::FQrg, formatQrg(s.qrg));
    records.setText(RecordSet::FM, s.m);
    records.setText(RecordSet::FB, s.b);
    return records.update();
  };
  panel.show();
  if (!store.problem().isEmpty()) {
    qCWarning(lcPort, "%s", qPrintable(store.problem()));
    stations->tell(store.problem());
  }
  int rc = 0;
  if (!cmd.screenshot.isEmpty()) {
    const QString file = cmd.screenshot;
    QTimer::singleShot(100, &panel, [&panel] { panel.controls().rs232->click(); });
    QTimer::singleShot(6000, &panel, [&panel, &rc, file] {
      if (!panel.grab().save(file)) {
        QTextStream(stderr) << "ekd500: cannot write the picture to " << file << '\n';
        rc = 1;
      }
      QApplication::quit();
    });
  }
  const int loop = QApplication::exec();
  return rc != 0 ? rc : loop;
}
} // namespace

int main(int argc, char *argv[]) {
  CommandLine cmd;
  {
    // The command line is read before any display is opened: --help over SSH must work.
    QCoreApplication core(argc, argv);
    setNames();
    cmd = CommandLine::parse(QCoreApplication::arguments());
    if (cmd.home && cmd.action != CommandLine::Action::Error) {
      const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/ekd500");
      if (!QDir().mkpath(dir) || !QDir::setCurrent(dir))
        return fail(QStringLiteral("cannot use the folder %1").arg(dir));
    }
    switch (cmd.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      QTextStream(stdout) << cmd.text;
      return 0;
    case CommandLine::Action::Error:
      QTextStream(stderr) << "ekd500: " << cmd.text << "\n(ekd500 --help lists the options)\n";
      return 2;
    case CommandLine::Action::ListPorts:
      return listPorts();
    case CommandLine::Action::Import:
      return importStations(cmd.file);
    case CommandLine::Action::Export:
      return exportStations(cmd.file, cmd.format);
    case CommandLine::Action::Schedule:
      return loadSchedule(cmd.file);
    case CommandLine::Action::RunPanel:
      break;
    }
  }
  QApplication app(argc, argv);
  setNames();
  return runPanel(cmd);
}

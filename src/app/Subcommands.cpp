#include "Subcommands.h"

#include "Counted.h"

#include "RecordSet.h"
#include "ScheduleImport.h"
#include "Settings.h"
#include "StationExchange.h"
#include "StationStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTextStream>

namespace Subcommands {
namespace {
QString tr(const char *text) { return QCoreApplication::translate("Subcommands", text); }
} // namespace

int fail(const QString &why) {
  QTextStream(stderr) << "ekd500: " << why << '\n';
  return 1;
}

int listPorts() {
  QTextStream out(stdout);
  const auto ports = QSerialPortInfo::availablePorts();
  if (ports.isEmpty())
    out << tr("keine seriellen Schnittstellen gefunden") << '\n';
  for (const QSerialPortInfo &p : ports) {
    out << p.systemLocation();
    const QStringList details = {p.description(), p.manufacturer(),
                                 p.serialNumber().isEmpty()
                                     ? QString()
                                     : tr("Seriennummer %1").arg(p.serialNumber())};
    for (const QString &d : details) {
      if (!d.isEmpty())
        out << "\t" << d;
    }
    out << '\n';
  }
  return 0;
}

int importStations(const QString &file) {
  const QString list = Settings::stationFilePath();
  const bool existed = QFileInfo::exists(list);
  QString refused;
  {
    StationStore store;
    if (store.open(list) != StationStore::State::ReadWrite)
      return fail(store.problem());
    store.loadAll(); // a damaged list is found before anything is added
    if (!store.writable())
      return fail(store.problem());
    const auto outcome = StationExchange::importFile(store, file);
    if (outcome.ok()) {
      QTextStream(stdout) << outcome.summary() << '\n';
      return 0;
    }
    refused = outcome.summary();
  }
  if (!existed)
    QFile::remove(list); // made only for this import: nothing was taken
  return fail(refused);
}

int exportStations(const QString &file, const QString &format) {
  StationStore store;
  if (store.open(Settings::stationFilePath()) == StationStore::State::Closed)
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
  QTextStream(stdout) << tr("%1 nach %2 geschrieben.")
                             .arg(Counted::stations(written), file)
                      << '\n';
  return 0;
}

int loadSchedule(const QString &file) {
  StationFile stationFile;
  if (stationFile.open(Settings::stationFilePath()) != StationFile::State::ReadWrite)
    return fail(stationFile.problem());
  const auto outcome = ScheduleImport::importFile(file, &stationFile);
  if (!outcome.ok)
    return fail(outcome.summary);
  QTextStream(stdout) << outcome.summary << '\n';
  return 0;
}
} // namespace Subcommands

#include "Subcommands.h"

#include "Counted.h"

#include "RecordSet.h"
#include "ScheduleImport.h"
#include "Settings.h"
#include "StationExchange.h"
#include "StationStore.h"
#include "WebAuth.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace Subcommands {
namespace {
QString tr(const char *text) { return QCoreApplication::translate("Subcommands", text); }

// One line from standard input; typed at a terminal, it is not echoed.
std::optional<QString> readSecretLine(const QString &prompt) {
  const bool terminal =
#ifdef Q_OS_UNIX
      isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal) {
    QTextStream(stderr) << prompt << Qt::flush;
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
#else
      false;
  Q_UNUSED(prompt);
#endif
  std::string line;
  bool got = false;
  for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    got = true;
    if (c == '\n')
      break;
    line.push_back(char(c));
  }
#ifdef Q_OS_UNIX
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    QTextStream(stderr) << '\n';
  }
#endif
  if (!got)
    return std::nullopt;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return QString::fromLocal8Bit(line.c_str());
}
} // namespace

int webPassword(const QString &role) {
  const auto password = readSecretLine(tr("Passwort (leer: keins): "));
  if (!password)
    return fail(tr("kein Passwort gelesen (es kommt von der Standardeingabe)"));
#ifdef Q_OS_UNIX
  if (isatty(STDIN_FILENO) && !password->isEmpty() &&
      readSecretLine(tr("Noch einmal: ")) != password)
    return fail(tr("die beiden Eingaben sind verschieden; nichts geändert"));
#endif
  Settings settings;
  if (password->isEmpty()) {
    settings.setWebPassword(role, QString());
    QTextStream(stdout) << (role == QLatin1String("listen")
                                ? tr("Das Passwort zum Zuhören ist entfernt.")
                                : tr("Das Passwort zum Bedienen ist entfernt."))
                        << '\n';
    return 0;
  }
  if (password->size() < 8)
    return fail(tr("das Passwort ist zu kurz (wenigstens 8 Zeichen); nichts geändert"));
  settings.setWebPassword(role, WebAuth::hashPassword(*password));
  QTextStream(stdout) << (role == QLatin1String("listen")
                              ? tr("Das Passwort zum Zuhören ist gesetzt (gespeichert nur als "
                                   "gesalzener Hash). Es gilt ab dem nächsten Start.")
                              : tr("Das Passwort zum Bedienen ist gesetzt (gespeichert nur als "
                                   "gesalzener Hash). Es gilt ab dem nächsten Start."))
                      << '\n';
  return 0;
}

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
    const QStringList details = {
        p.description(), p.manufacturer(),
        p.serialNumber().isEmpty() ? QString() : tr("Seriennummer %1").arg(p.serialNumber())};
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
  QTextStream(stdout) << tr("%1 nach %2 geschrieben.").arg(Counted::stations(written), file)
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

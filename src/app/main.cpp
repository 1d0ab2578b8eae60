// ekd500: remote control panel for the RFT EKD 500 receiver.
#include "AccessReader.h"
#include "CommandLine.h"
#include "Language.h"
#include "Session.h"
#include "Settings.h"
#include "Subcommands.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

namespace {
void setNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("ekd500"));
  QCoreApplication::setApplicationName(QStringLiteral("ekd500"));
  QCoreApplication::setApplicationVersion(QStringLiteral(EKD_VERSION));
}
} // namespace

int main(int argc, char *argv[]) {
  // The helper that reads an Access file for the program, in a process of its own.
  if (argc == 3 && qstrcmp(argv[1], "--read-access") == 0) {
    QCoreApplication helper(argc, argv);
    return AccessReader::helperMain(QString::fromLocal8Bit(argv[2]));
  }
  CommandLine cmd;
  {
    // The command line is read before any display is opened: --help over SSH must work.
    QCoreApplication core(argc, argv);
    setNames();
    // The language first: the help and the errors of the command line are spoken in it.
    Language::install(core, Language::choose(Language::fromArguments(core.arguments()),
                                             Settings().language(), Language::systemLocale()));
    cmd = CommandLine::parse(QCoreApplication::arguments());
    if (!cmd.language.isEmpty() && cmd.action != CommandLine::Action::Error)
      Settings().setLanguage(cmd.language);
    if (cmd.home && cmd.action != CommandLine::Action::Error) {
      const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/ekd500");
      if (!QDir().mkpath(dir) || !QDir::setCurrent(dir))
        return Subcommands::fail(
            QCoreApplication::translate("CommandLine",
                                        "Der Ordner %1 lässt sich nicht anlegen oder betreten.")
                .arg(dir));
    }
    switch (cmd.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      QTextStream(stdout) << cmd.text;
      return 0;
    case CommandLine::Action::Error:
      QTextStream(stderr) << "ekd500: " << cmd.text << '\n'
                          << QCoreApplication::translate("CommandLine",
                                                         "(ekd500 --help nennt die Optionen)")
                          << '\n';
      return 2;
    case CommandLine::Action::ListPorts:
      return Subcommands::listPorts();
    case CommandLine::Action::Import:
      return Subcommands::importStations(cmd.file);
    case CommandLine::Action::Export:
      return Subcommands::exportStations(cmd.file, cmd.format);
    case CommandLine::Action::Schedule:
      return Subcommands::loadSchedule(cmd.file);
    case CommandLine::Action::WebPassword:
      return Subcommands::webPassword(cmd.role);
    case CommandLine::Action::RunPanel:
      break;
    }
  }
  QApplication app(argc, argv);
  setNames();
  Language::install(
      app, Language::choose(cmd.language, Settings().language(), Language::systemLocale()));
  Session session(cmd);
  return session.run();
}

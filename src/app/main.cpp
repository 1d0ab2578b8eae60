// ekd500: remote control panel for the RFT EKD 500 receiver.
#include "AccessReader.h"
#include "CommandLine.h"
#include "Language.h"
#include "Service.h"
#include "Session.h"
#include "Settings.h"
#include "Subcommands.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#elif defined(Q_OS_WIN)
#include <cstdio>
#include <windows.h>
#endif

namespace {
void setNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("ekd500"));
  QCoreApplication::setApplicationName(QStringLiteral("ekd500"));
  QCoreApplication::setApplicationVersion(QStringLiteral(EKD_VERSION));
}
// The servers' places are bounded (the web page with its handshakes and downloads, rigctld: a
// few hundred descriptors at most), below this; a lower soft limit would let a full house make
// something else fail (a thread that cannot start ends the program), so it is raised.
void enoughFiles() {
#ifdef Q_OS_UNIX
  constexpr rlim_t Needed = 1024;
  rlimit l{};
  if (getrlimit(RLIMIT_NOFILE, &l) == 0 && l.rlim_cur < Needed) {
    l.rlim_cur = std::min(Needed, l.rlim_max);
    setrlimit(RLIMIT_NOFILE, &l);
  }
#endif
}

// The fonts shipped beside the program (on Windows, where no package brings the display's
// segment font), and on Windows the style that draws the panel's dark palette as it is: the
// native one draws entry fields white.
void lookAsEverywhere() {
  const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString &f :
       fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
    QFontDatabase::addApplicationFont(fonts.filePath(f));
#ifdef Q_OS_WIN
  QApplication::setStyle(QStringLiteral("Fusion"));
#endif
}

#ifdef Q_OS_WIN
// Qt on Windows sends its messages to the debugger unless a console window is there, and in the
// code page: the service's log, started on a pipe or by the Task Scheduler, would be lost, and
// its umlauts differ from the rest of the output. Everything goes to standard error as UTF-8,
// which the console shows as such.
void logAsUtf8(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  const QByteArray line = qFormatLogMessage(type, context, text).toUtf8() + '\n';
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  std::fflush(stderr);
  if (type == QtFatalMsg)
    std::abort();
}

UINT consoleCodePage = 0; // the console's own, given back at the end: the console outlives us

void speakUtf8() {
  consoleCodePage = GetConsoleOutputCP();
  if (consoleCodePage && SetConsoleOutputCP(CP_UTF8))
    std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
  qInstallMessageHandler(logAsUtf8);
}
#endif

QtMessageHandler qtHandler = nullptr;
QString noDisplayText; // in the user's language, made while the command line's translator stands

void noDisplayIsAnError(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (type == QtFatalMsg) {
    QTextStream(stderr) << "ekd500: " << noDisplayText << '\n' << Qt::flush;
    std::_Exit(1);
  }
  if (context.category && qstrncmp(context.category, "qt.qpa.", 7) == 0)
    return; // the plugin's own account of the same, just before its abort
  if (qtHandler)
    qtHandler(type, context, text);
  else
    QTextStream(stderr) << qFormatLogMessage(type, context, text) << '\n';
}
} // namespace

int main(int argc, char *argv[]) {
  enoughFiles();
#ifdef Q_OS_WIN
  speakUtf8();
#endif
  // The helper that reads an Access file for the program, in a process of its own.
  if (argc == 3 && qstrcmp(argv[1], "--read-access") == 0) {
    QCoreApplication helper(argc, argv);
    setNames();
    // Its messages reach the user as they stand: in the user's language.
    Language::install(helper,
                      Language::choose(QString(), Settings().language(), Language::systemLocale()));
    // The path from Qt's arguments: on Windows argv holds it in the code page, lossily.
    return AccessReader::helperMain(QCoreApplication::arguments().at(2));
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
    if (cmd.home && cmd.action != CommandLine::Action::Error) {
      const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/ekd500");
      if (!QDir().mkpath(dir) || !QDir::setCurrent(dir))
        return Subcommands::fail(
            QCoreApplication::translate("CommandLine",
                                        "Der Ordner %1 lässt sich nicht anlegen oder betreten.")
                .arg(dir));
    }
    // A command says what went wrong with the list itself, once, in its own words.
    if (cmd.action != CommandLine::Action::RunPanel && cmd.action != CommandLine::Action::Serve)
      QLoggingCategory::setFilterRules(QStringLiteral("ekd500.storage.warning=false"));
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
    case CommandLine::Action::ListAudioInputs:
      return Subcommands::listAudioInputs();
    case CommandLine::Action::Import:
      return Subcommands::importStations(cmd.file);
    case CommandLine::Action::Export:
      return Subcommands::exportStations(cmd.file, cmd.format);
    case CommandLine::Action::Schedule:
      return Subcommands::loadSchedule(cmd.file);
    case CommandLine::Action::WebPassword:
      return Subcommands::webPassword(cmd.role);
    case CommandLine::Action::IcecastPassword:
      return Subcommands::icecastPassword();
    case CommandLine::Action::Timers:
      return Subcommands::listTimers();
    case CommandLine::Action::Serve:
      break;
    case CommandLine::Action::RunPanel:
      noDisplayText = QCoreApplication::translate(
          "CommandLine",
          "Keine Anzeige gefunden: das Fenster braucht eine grafische Sitzung (DISPLAY oder "
          "WAYLAND_DISPLAY). Ohne Anzeige gehen --help, --version, --list-ports, "
          "--list-audio-inputs und die "
          "Befehle import, export, schedule, web-password und timers.");
      break;
    }
  }
  if (cmd.action == CommandLine::Action::Serve) {
    QCoreApplication core(argc, argv);
    setNames();
    Language::install(
        core, Language::choose(cmd.language, Settings().language(), Language::systemLocale()));
    Service service(cmd);
    return service.run();
  }
  // Without a display Qt aborts with its own words; the user gets ours and exit code 1.
  qtHandler = qInstallMessageHandler(noDisplayIsAnError);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  setNames();
  lookAsEverywhere();
  Language::install(
      app, Language::choose(cmd.language, Settings().language(), Language::systemLocale()));
  Session session(cmd);
  return session.run();
}

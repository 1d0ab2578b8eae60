/*
 * Runs the commands that need only a terminal or a pipe: listing ports, sound inputs and timers,
 * moving stations and schedules in and out, and setting passwords. Each command returns 0 after
 * writing its result to stdout, or ends through fail(), which writes to stderr and returns 1.
 * Commands that may write the station list take a NewList before opening it, so that a list
 * created by a failed attempt can be removed. The password commands share readSecretLine(), which
 * switches the terminal's echo off only while it reads.
 */
#include "Subcommands.h"

#include "SoundCapture.h"

#include "Counted.h"

#include "RecordSet.h"
#include "ScheduleImport.h"
#include "Settings.h"
#include "StationExchange.h"
#include "StationStore.h"
#include "TimerFeature.h"
#include "TimerTable.h"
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
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace Subcommands {
namespace {
// Texts are looked up under the fixed context "Subcommands"; without a matching entry translate()
// returns the German source text.
QString tr(const char *text) { return QCoreApplication::translate("Subcommands", text); }

// Standard input typed at a terminal (or a Windows console).
bool inputIsTerminal() {
#ifdef Q_OS_UNIX
  return isatty(STDIN_FILENO) != 0;
#elif defined(Q_OS_WIN)
  DWORD mode = 0;
  // The call fails for a pipe or a file, which is what tells them from a console; the mode itself
  // is not used.
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
  return false;
#endif
}

// While it lives, what is typed at the terminal is not shown.
class HiddenTyping {
public:
  HiddenTyping() {
    if (!inputIsTerminal())
      return;
#ifdef Q_OS_UNIX
    // Stays false when the attributes cannot be read or set, and the destructor then leaves the
    // terminal alone.
    m_hidden = tcgetattr(STDIN_FILENO, &m_saved) == 0;
    termios quiet = m_saved;
    // Only the echo bit is cleared; line editing and Ctrl+C work as before.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    m_hidden = m_hidden && tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
#elif defined(Q_OS_WIN)
    m_in = GetStdHandle(STD_INPUT_HANDLE);
    m_hidden =
        GetConsoleMode(m_in, &m_saved) && SetConsoleMode(m_in, m_saved & ~DWORD(ENABLE_ECHO_INPUT));
#endif
  }
  ~HiddenTyping() {
    if (!m_hidden)
      return;
#ifdef Q_OS_UNIX
    tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
#elif defined(Q_OS_WIN)
    SetConsoleMode(m_in, m_saved);
#endif
  }
  // A copy would restore the terminal when it dies, while the original is still meant to hide.
  HiddenTyping(const HiddenTyping &) = delete;
  HiddenTyping &operator=(const HiddenTyping &) = delete;

private:
  bool m_hidden = false;
#ifdef Q_OS_UNIX
  termios m_saved{};
#elif defined(Q_OS_WIN)
  HANDLE m_in = nullptr;
  DWORD m_saved = 0;
#endif
};

// One line from standard input; typed at a terminal, it is not echoed.
std::optional<QString> readSecretLine(const QString &prompt) {
  // Prompt and line break go to stderr, and only at a terminal, so stdout carries just the
  // command's result.
  const bool terminal = inputIsTerminal();
  if (terminal)
    QTextStream(stderr) << prompt << Qt::flush;
  std::string line;
  bool got = false;
  {
    // The inner block ends before the line break is written, so the echo is restored by then.
    const HiddenTyping hidden;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
      // Tells an empty line from no input: a lone line break gives an empty string, an immediate
      // end of input gives nullopt, and "abc" without a line break gives "abc".
      got = true;
      if (c == '\n')
        break;
      line.push_back(char(c));
    }
  }
  // The Enter key was not echoed, so the cursor still stands behind the prompt.
  if (terminal)
    QTextStream(stderr) << '\n';
  if (!got)
    return std::nullopt;
  // Input with CRLF line ends leaves a '\r' here, which would otherwise become part of the
  // password.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return QString::fromLocal8Bit(line.c_str());
}
// A station list made only for a command that then failed is taken away again: a failed
// command leaves no trace.
class NewList {
public:
  // Records whether the list exists, so it must be constructed before anything opens the list;
  // later, a file just created would count as old.
  NewList() : m_path(Settings::stationFilePath()), m_existed(QFileInfo::exists(m_path)) {}
  const QString &path() const { return m_path; }
  void removeIfMadeHere() const {
    if (!m_existed)
      QFile::remove(m_path);
  }

private:
  // Declared before m_existed, which is computed from it: members are initialised in the order of
  // declaration.
  QString m_path;
  bool m_existed;
};

// Why the list cannot take the command's changes, in the command line's words.
QString listProblem(const StationFile &file) {
  if (file.problemKind() == StationFile::Problem::OtherPanel)
    return tr("Die Stationsliste %1 ist in einem laufenden ekd500 offen: dort laden, oder das "
              "Programm erst beenden.")
        .arg(file.path());
  return file.problem();
}
} // namespace

int webPassword(const QString &role) {
  const auto password = readSecretLine(tr("Passwort (leer: keins): "));
  if (!password)
    return fail(tr("kein Passwort gelesen (es kommt von der Standardeingabe)"));
  // Asked twice at a terminal; from a pipe, a second line, where there is one, must match.
  const bool terminal = inputIsTerminal();
  if (!password->isEmpty()) {
    const auto again = readSecretLine(tr("Noch einmal: "));
    // At a terminal a missing second line is a mismatch, since nullopt equals no password. From a
    // pipe, one line alone passes and two different lines do not.
    if ((terminal || again) && again != password)
      return fail(tr("die beiden Eingaben sind verschieden; nichts geändert"));
  }
  Settings settings;
  if (password->isEmpty()) {
    settings.setWebPassword(role, QString());
    QTextStream(stdout) << (role == QLatin1String("listen")
                                ? tr("Das Passwort zum Zuhören ist entfernt.")
                                : tr("Das Passwort zum Bedienen ist entfernt."))
                        << '\n';
    return 0;
  }
  // Comes after the empty case, which means removal and not a short password. Seven characters are
  // refused, eight pass.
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

int icecastPassword() {
  const auto password = readSecretLine(tr("Quell-Passwort des Icecast-Servers (leer: keins): "));
  if (!password)
    return fail(tr("kein Passwort gelesen (es kommt von der Standardeingabe)"));
  Settings settings;
  // Handed over as typed, not hashed as the web password is, because an Icecast source has to
  // present the password itself.
  settings.setIcecastPassword(*password);
  QTextStream(stdout) << (password->isEmpty()
                              ? tr("Das Icecast-Passwort ist entfernt.")
                              : tr("Das Icecast-Passwort ist gesetzt (nur für dich lesbar). Es "
                                   "gilt ab dem nächsten Start."))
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
#ifdef Q_OS_WIN
    out << p.portName(); // "COM7", as --port takes it, not "\\.\COM7"
#else
    out << p.systemLocation();
#endif
    const QStringList details = {
        p.description(), p.manufacturer(),
        p.serialNumber().isEmpty() ? QString() : tr("Seriennummer %1").arg(p.serialNumber())};
    // An empty detail is left out together with its tab, so a later column has no fixed position.
    for (const QString &d : details) {
      if (!d.isEmpty())
        out << "\t" << d;
    }
    out << '\n';
  }
  return 0;
}

namespace {
// The handler that was active before listAudioInputs() put in withoutPulseNoise(), which passes
// other messages on to it.
QtMessageHandler beforeSoundQuiet = nullptr;
// Qt's PulseAudio backend writes its own "pa_context_connect() failed" when no server runs;
// the list says that in the user's words.
void withoutPulseNoise(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.startsWith(QLatin1String("PulseAudioService:")))
    return;
  if (beforeSoundQuiet)
    beforeSoundQuiet(type, context, text);
  else
    QTextStream(stderr) << qFormatLogMessage(type, context, text) << '\n';
}
} // namespace

int listAudioInputs() {
  QTextStream out(stdout);
  beforeSoundQuiet = qInstallMessageHandler(withoutPulseNoise);
  const auto inputs = SoundCapture::inputs();
  // Put back before anything is printed, so the filter covers only the search for inputs.
  qInstallMessageHandler(beforeSoundQuiet);
  if (inputs.isEmpty())
    out << tr("keine Toneingänge gefunden (läuft ein Sound-Server, PulseAudio oder PipeWire?)")
        << '\n';
  for (const SoundCapture::Input &i : inputs) {
    out << QString::fromUtf8(i.id) << '\t' << i.description;
    if (i.isDefault)
      out << '\t' << tr("Standard");
    out << '\n';
  }
  return 0;
}

int importStations(const QString &file) {
  const NewList list;
  QString refused;
  {
    // The inner block destroys the store before removeIfMadeHere() runs: Windows does not normally
    // delete a file that is still open.
    StationStore store;
    if (store.open(list.path()) == StationStore::State::ReadWrite)
      store.loadAll(); // a damaged list is found before anything is added
    if (!store.writable()) {
      refused = listProblem(store.file());
    } else {
      // Nothing new but twelve duplicates is a success, so a script may import the same file
      // twice; zero of both is refused.
      const auto outcome = StationExchange::importFile(store, file);
      // Nothing added and nothing there already (an empty file): a script must not take that
      // for success.
      if (outcome.ok() && (outcome.added.added > 0 || outcome.added.duplicates > 0)) {
        QTextStream(stdout) << outcome.summary() << '\n';
        return 0;
      }
      refused = outcome.ok()
                    ? tr("%1 enthält keinen Eintrag; es wurde nichts übernommen.").arg(file)
                    : outcome.summary();
    }
  }
  list.removeIfMadeHere(); // nothing was taken
  return fail(refused);
}

int exportStations(const QString &file, const QString &format) {
  const QString list = Settings::stationFilePath();
  if (!QFileInfo::exists(list)) // nothing to write, and no list to make for it
    return fail(tr("Hier gibt es keine Stationsliste (%1).").arg(list));
  StationStore store;
  // Reading is enough for an export, so only Closed is an error.
  if (store.open(list) == StationStore::State::Closed)
    return fail(store.problem());
  RecordSet records(&store);
  records.load();
  qsizetype written = 0;
  // Without a format the file name decides. "gqrx" selects Gqrx and any other word Csv, so an
  // unknown word is not reported here.
  const auto f = format.isEmpty()                  ? StationExchange::formatForName(file)
                 : format == QLatin1String("gqrx") ? StationFormats::Format::Gqrx
                                                   : StationFormats::Format::Csv;
  QStringList changed;
  const QString error =
      StationExchange::exportFile(file, records.stations(), f, &written, &changed);
  if (!error.isEmpty())
    return fail(error);
  QTextStream(stdout) << StationExchange::exportSummary(file, qsizetype(records.stations().size()),
                                                        written, changed)
                      << '\n';
  return 0;
}

int loadSchedule(const QString &file) {
  const NewList list;
  QString refused;
  {
    StationFile stationFile;
    // Anything short of ReadWrite is refused before the schedule is read.
    if (stationFile.open(list.path()) != StationFile::State::ReadWrite) {
      refused = listProblem(stationFile);
    } else {
      auto outcome = ScheduleImport::importFile(file, &stationFile);
      if (outcome.ok) {
        QTextStream(stdout) << outcome.summary << '\n';
        // Returns ahead of removeIfMadeHere(), so a list created for this schedule stays.
        return 0;
      }
      refused = outcome.summary;
    }
  }
  list.removeIfMadeHere();
  return fail(refused);
}
int listTimers() {
  const NewList list;
  std::vector<RecordingTimer> timers;
  if (QFileInfo::exists(list.path())) {
    StationFile stationFile;
    stationFile.open(list.path());
    timers = TimerTable(&stationFile).all();
  }
  list.removeIfMadeHere();
  QTextStream out(stdout);
  if (timers.empty()) {
    out << tr("keine Timer") << '\n';
    return 0;
  }
  // One moment serves both the next runs and the overlaps, so the two parts of the output agree.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (const RecordingTimer &t : timers) {
    const auto next = t.upcoming(now);
    out << t.name << '\t' << TimerFeature::describe(t) << '\t' << t.daysText() << '\t'
        << (next
                ? tr("nächste %1 UTC").arg(next->start.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                : tr("keine mehr"))
        << '\n';
  }
  // Overlaps carry ids, not names; an id that is not among the timers gives an empty name.
  auto nameOf = [&timers](qint64 id) {
    for (const RecordingTimer &t : timers) {
      if (t.id == id)
        return t.name;
    }
    return QString();
  };
  // Both names go in through a single arg() call: with chained calls, a name containing "%2" would
  // itself be filled in.
  for (const TimerOverlap &o : findOverlaps(timers, now))
    out << tr("Überschneidung: „%1“ und „%2“ ab %3 UTC")
               .arg(nameOf(o.first), nameOf(o.second),
                    o.from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        << '\n';
  return 0;
}
} // namespace Subcommands

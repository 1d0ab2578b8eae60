/*
 * Turns the program's arguments into one CommandLine value: an action to run, the settings that go
 * with it, or an error with its text. A table describes the options; describe() builds the Qt
 * parser from it, and Read looks results up by long name. parse() then decides in a fixed order,
 * with language first, then help, version, subcommand, the two lists, and last the four groups of
 * options for a normal or windowless run. Subcommand and group functions write into the same
 * CommandLine and return a reason for refusal, where an empty string means accepted. Values are
 * checked here, but nothing is opened, stored or started.
 */
#include "CommandLine.h"

#include "RecordingFile.h"

#include "IcecastLink.h"
#include "Language.h"
#include "ListenAddress.h"
#include "ServerFeature.h"
#include "WebPanel.h"

#include "EkdPort.h"
#include "ReceiverLine.h"
#include "RigctlServer.h"
#include "SerialDevicePort.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
// Serves the code outside Parts. It uses the same context as the tr() that Parts declares, so both
// find their words in one set of translations.
QString tr(const char *text) { return QCoreApplication::translate("CommandLine", text); }

// One option as --help shows it: its names, what it does (filled with the program's defaults
// where it names them), and its value's name (none: a switch).
struct Option {
  // Long name, also the key under which Read looks the option up; a rename here needs the same
  // rename in the calls of set() and value().
  const char *name;
  char shortName; // 0: none
  const char *help;
  // Marked with QT_TRANSLATE_NOOP where it is a word, so the table keeps the German source and
  // made() translates it when it runs.
  const char *value;               // nullptr: a switch
  bool valueTranslated;            // a word ("DATEI"), not a notation ("MS")
  // Receives the help already translated, so a translation must keep the %1, %2 and so on that the
  // function fills.
  QString (*filled)(QString help); // nullptr: the help as it stands
};

// In the order --help lists them.
// clang-format off
const Option Options[] = {
    {"help", 'h', QT_TRANSLATE_NOOP("CommandLine", "Diese Hilfe zeigen und beenden."), nullptr, false, nullptr},
    {"version", 'v', QT_TRANSLATE_NOOP("CommandLine", "Die Version zeigen und beenden."), nullptr, false, nullptr},
    {"port", 0, QT_TRANSLATE_NOOP("CommandLine", "Serielle Schnittstelle des Empfängers (sonst die zuletzt geöffnete, sonst %1)."),
     QT_TRANSLATE_NOOP("CommandLine", "GERÄT"), true,
     [](QString help) { return help.arg(SerialDevicePort::defaultDevice()); }},
    {"list-ports", 0, QT_TRANSLATE_NOOP("CommandLine", "Die vorhandenen seriellen Schnittstellen mit Beschreibung, Hersteller und Seriennummer auflisten und beenden."), nullptr, false, nullptr},
    {"simulate", 0, QT_TRANSLATE_NOOP("CommandLine", "Mit dem eingebauten simulierten Empfänger arbeiten."), nullptr, false, nullptr},
    {"three-wire", 0, QT_TRANSLATE_NOOP("CommandLine", "Das Kabel führt kein CTS: CTS gilt als immer gesetzt."), nullptr, false, nullptr},
    {"quiet-time", 0, QT_TRANSLATE_NOOP("CommandLine", "Millisekunden Ruhe auf der Leitung, bevor eine Statusantwort als vollständig gilt (sonst %1; für einen Adapter mit längerer Latenz höher setzen)."),
     "MS", false, [](QString help) { return help.arg(EkdPort::DefaultQuietMs); }},
    {"sim-delivery", 0, QT_TRANSLATE_NOOP("CommandLine", "Mit --simulate: wie Antworten ankommen: whole, char (Zeichen für Zeichen) oder usb:N:MS (N Zeichen alle MS ms)."),
     QT_TRANSLATE_NOOP("CommandLine", "ART"), true, nullptr},
    {"screenshot", 0, QT_TRANSLATE_NOOP("CommandLine", "Die Schnittstelle öffnen, die Frontplatte einige Sekunden laufen lassen, ein Bild des Fensters als DATEI speichern und beenden."),
     QT_TRANSLATE_NOOP("CommandLine", "DATEI"), true, nullptr},
    {"format", 0, QT_TRANSLATE_NOOP("CommandLine", "Mit export: csv oder gqrx (sonst gqrx für eine Datei namens bookmarks.csv, sonst csv)."),
     QT_TRANSLATE_NOOP("CommandLine", "FORMAT"), true, nullptr},
    {"rigctld", 0, QT_TRANSLATE_NOOP("CommandLine", "Das rigctld-Netzwerkprotokoll für andere Funkprogramme auf PORT anbieten (üblich ist 4532), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; für den nächsten Start gemerkt. \"off\" schaltet es ab."),
     QT_TRANSLATE_NOOP("CommandLine", "[ADRESSE:]PORT"), true, nullptr},
    {"rigctld-network", 0, QT_TRANSLATE_NOOP("CommandLine", "Mit --rigctld auf einer anderen Adresse als Loopback: ja, dort anbieten. Das Protokoll kennt keine Anmeldung; wer die Adresse erreicht, kann den Empfänger abstimmen (sicher ist ein SSH-Tunnel auf Loopback)."), nullptr, false, nullptr},
    {"web", 0, QT_TRANSLATE_NOOP("CommandLine", "Die Frontplatte als Web-Seite auf PORT anbieten (%1 ist üblich), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; jede andere Adresse nur mit Passwort (ekd500 web-password). Für den nächsten Start gemerkt; \"off\" schaltet sie ab."),
     QT_TRANSLATE_NOOP("CommandLine", "[ADRESSE:]PORT"), true,
     [](QString help) { return help.arg(WebPanel::DefaultPort); }},
    {"web-cert", 0, QT_TRANSLATE_NOOP("CommandLine", "Die Web-Seite über TLS (https) anbieten, mit diesem Zertifikat (PEM); mit --web-key. Für den nächsten Start gemerkt; \"off\" schaltet TLS ab."),
     QT_TRANSLATE_NOOP("CommandLine", "DATEI"), true, nullptr},
    {"web-key", 0, QT_TRANSLATE_NOOP("CommandLine", "Der private Schlüssel (PEM) zu --web-cert."), QT_TRANSLATE_NOOP("CommandLine", "DATEI"), true, nullptr},
    {"web-host", 0, QT_TRANSLATE_NOOP("CommandLine", "Weitere Namen, unter denen die Web-Seite erreicht wird (durch Kommas getrennt, etwa ein Name im Heimnetz); sonst nur dieser Rechner: localhost, sein Name und seine Adressen. Für den nächsten Start gemerkt; \"off\" vergisst sie."),
     QT_TRANSLATE_NOOP("CommandLine", "NAMEN"), true, nullptr},
    {"audio-input", 0, QT_TRANSLATE_NOOP("CommandLine", "Der Toneingang, an dem der Ton des Empfängers ankommt (Name oder Kennung, wie --list-audio-inputs sie nennt; sonst der Standardeingang des Systems). Für den nächsten Start gemerkt; \"off\" schaltet den Ton ab."),
     QT_TRANSLATE_NOOP("CommandLine", "NAME"), true, nullptr},
    {"list-audio-inputs", 0, QT_TRANSLATE_NOOP("CommandLine", "Die vorhandenen Toneingänge mit Kennung und Namen auflisten und beenden."), nullptr, false, nullptr},
    {"audio-bitrate", 0, QT_TRANSLATE_NOOP("CommandLine", "Bitrate des Tons für die Web-Seite in kbit/s, %1 bis %2 (sonst %3; weniger für ein Telefon an einer schwachen Verbindung). Für den nächsten Start gemerkt."),
     "KBIT", false,
     [](QString help) {
       // The constants are in bits per second and the option in kbit/s, hence the division, which
       // soundOptions() reverses with its factor of 1000.
       return help.arg(SoundStream::MinBitrate / 1000)
           .arg(SoundStream::MaxBitrate / 1000)
           .arg(SoundStream::DefaultBitrate / 1000);
     }},
    {"recordings", 0, QT_TRANSLATE_NOOP("CommandLine", "Der Ordner der Aufnahmen (sonst der Musikordner des Benutzers, ekd500/). Für den nächsten Start gemerkt."),
     QT_TRANSLATE_NOOP("CommandLine", "ORDNER"), true, nullptr},
    {"recording-format", 0, QT_TRANSLATE_NOOP("CommandLine", "Aufnahmen als opus (Ogg Opus, sonst) oder flac (verlustfrei, etwa zehnmal so groß). Für den nächsten Start gemerkt."),
     "opus|flac", false, nullptr},
    {"home", 0, QT_TRANSLATE_NOOP("CommandLine", "Im eigenen Ordner des Benutzers arbeiten (~/.local/share/ekd500, wird angelegt), damit ein Start aus dem Menü dieselbe Stationsliste findet."), nullptr, false, nullptr},
    {"language", 0, QT_TRANSLATE_NOOP("CommandLine", "Die Sprache des Programms: de oder en (für den nächsten Start gemerkt; ohne sie die des Systems: Deutsch bei deutscher oder schlichter C-Locale, sonst Englisch)."),
     QT_TRANSLATE_NOOP("CommandLine", "SPRACHE"), true, nullptr},
    {"headless", 0, QT_TRANSLATE_NOOP("CommandLine", "Ohne Fenster laufen, wie ekd500 serve: die Schnittstelle wird beim Start geöffnet, rigctld-Server und Web-Seite wie eingestellt; Meldungen auf stderr, Ende mit SIGTERM."), nullptr, false, nullptr},
    {"icecast", 0, QT_TRANSLATE_NOOP("CommandLine", "Den Ton des Empfängers als Ogg-Opus-Strom an einen Icecast-Server schicken (icecast://HOST:PORT/EINHÄNGEPUNKT; das Quell-Passwort setzt ekd500 icecast-password). Für den nächsten Start gemerkt; \"off\" schaltet ihn ab."),
     QT_TRANSLATE_NOOP("CommandLine", "URL"), true, nullptr},
};
// clang-format on

QCommandLineOption made(const Option &o) {
  // The short name goes in front of the long one in the list. Both name the same option, so a
  // lookup by "help" also finds -h.
  QStringList names{QString::fromLatin1(o.name)};
  if (o.shortName)
    names.prepend(QString(QLatin1Char(o.shortName)));
  // Translation comes before filling: the lookup needs the source text with its markers still in
  // it, and would not find a text that already holds the numbers.
  const QString help = o.filled ? o.filled(tr(o.help)) : tr(o.help);
  // Without a value name Qt treats the option as a switch; with one, the parser demands a value
  // and reports an error of its own if it is absent.
  if (!o.value)
    return QCommandLineOption(names, help);
  return QCommandLineOption(names, help,
                            o.valueTranslated ? tr(o.value) : QString::fromLatin1(o.value));
}

// What the options say, read from the parsed command line by their names.
struct Read {
  // Only a reference, so a Read must not outlive the parser it was made from; parse() keeps both
  // on its stack.
  const QCommandLineParser &cli;
  bool set(const char *name) const { return cli.isSet(QLatin1String(name)); }
  // Gives an empty string when the option is absent, since the table sets no defaults. An empty
  // field can therefore stand for "as remembered", and set() is needed to tell an absent option
  // from one given an empty value.
  QString value(const char *name) const { return cli.value(QLatin1String(name)); }
};
using Action = CommandLine::Action;

// The parts of the command line, with the program's words for them.
struct Parts {
  // This macro ends in a private section, so the public: after it is needed for parse() to reach
  // the functions below.
  Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
  static void describe(QCommandLineParser &cli);
  static QString subcommand(const Read &r, const QStringList &words, CommandLine &out);
  // This and the next three share one signature so that parse() can run them in a loop. On refusal
  // the result may be partly filled.
  static QString recordingOptions(const Read &r, CommandLine &out);
  static QString soundOptions(const Read &r, CommandLine &out);
  static QString lineOptions(const Read &r, CommandLine &out);
  static QString serverOptions(const Read &r, CommandLine &out);
};

// Has to run before the parser sees the arguments, or the options would be unknown to it. The
// texts are translated here, so the help comes out in the language installed at this moment.
void Parts::describe(QCommandLineParser &cli) {
  cli.setApplicationDescription(tr("Frontplatte und Stationsliste für den Empfänger RFT EKD 500."));
  for (const Option &o : Options)
    cli.addOption(made(o));
  // This only feeds the help text: Qt does not check the words against it, which is left to
  // subcommand() and parse().
  cli.addPositionalArgument(
      tr("BEFEHL"),
      tr("import DATEI: die Stationen einer Access-Datei (der des alten Programms), von "
         "gqrx-Lesezeichen oder einer CSV-Datei zu ekd500.mdb in diesem Ordner hinzufügen. "
         "export DATEI: die Liste als CSV oder gqrx-Lesezeichen schreiben. schedule DATEI: "
         "einen Sendeplan (EiBi sked-XNN.csv) neben den anderen laden; eine Datei gleichen Namens "
         "wird ersetzt. web-password [listen]: das Passwort der Web-Seite zum Bedienen (oder zum "
         "Zuhören) setzen, von der Standardeingabe gelesen (am Terminal zweimal gefragt, aus einer "
         "Pipe eine Zeile oder zwei gleiche); leer entfernt es. Ein Befehl, der scheitert, endet "
         "mit 1 und hinterlässt keine neue Liste; import endet auch mit 1, wenn nichts übernommen "
         "wurde und nichts schon da war. timers: die Aufnahme-Timer mit ihrer nächsten Aufnahme "
         "und ihren Überschneidungen zeigen. icecast-password: das Quell-Passwort des "
         "Icecast-Servers "
         "setzen, von der Standardeingabe gelesen wie bei web-password. serve: ohne Fenster "
         "laufen (siehe --headless)."),
      tr("[import|export|schedule DATEI | web-password [listen] | icecast-password | timers | "
         "serve]"));
}
} // namespace

namespace {

// A subcommand and its words; the reason it is refused, else empty.
QString Parts::subcommand(const Read &r, const QStringList &words, CommandLine &out) {
  // Needs at least one word; parse() calls this only when there is one.
  const QString command = words.first();
  if (command == QLatin1String("web-password")) {
    // Accepts the bare command or one of two roles: "web-password listen" passes, "web-password
    // foo" and "web-password listen operate" are refused.
    if (words.size() > 2 || (words.size() == 2 && words.at(1) != QLatin1String("listen") &&
                             words.at(1) != QLatin1String("operate")))
      return tr("web-password nimmt listen, operate oder nichts (operate)");
    out.action = Action::WebPassword;
    out.role = words.size() == 2 ? words.at(1) : QStringLiteral("operate");
    return {};
  }
  // Two commands that stand alone share this loop: "timers" passes, "timers x" has two words and
  // is refused.
  for (const auto &[word, action] : {std::pair{"icecast-password", Action::IcecastPassword},
                                     std::pair{"timers", Action::Timers}}) {
    if (command != QLatin1String(word))
      continue;
    if (words.size() != 1)
      return command == QLatin1String("timers") ? tr("timers nimmt nichts weiter")
                                                : tr("icecast-password nimmt nichts weiter");
    out.action = action;
    return {};
  }
  // Unknown words are turned away here, so the choice of action further down can take schedule as
  // the remaining case without testing for it.
  if (command != QLatin1String("import") && command != QLatin1String("export") &&
      command != QLatin1String("schedule"))
    return tr("unbekannter Befehl: %1").arg(command);
  if (words.size() != 2)
    return tr("%1 nimmt eine DATEI").arg(command);
  out.action = command == QLatin1String("import")   ? Action::Import
               : command == QLatin1String("export") ? Action::Export
                                                    : Action::Schedule;
  // Kept as typed; whether the file exists is not looked at here.
  out.file = words.at(1);
  // Lower-cased before the check, so CSV counts as csv. An empty format passes and leaves the
  // choice to the file's name. The check also applies to import and schedule, which share this
  // path.
  out.format = r.value("format").toLower();
  if (!out.format.isEmpty() && out.format != QLatin1String("csv") &&
      out.format != QLatin1String("gqrx"))
    return tr("--format nimmt csv oder gqrx, nicht „%1“").arg(out.format);
  return {};
}

QString Parts::recordingOptions(const Read &r, CommandLine &out) {
  out.recordings = r.value("recordings");
  // An empty value would read as "as remembered", so a blank one given on purpose is refused
  // instead of being silently ignored.
  if (r.set("recordings") && out.recordings.trimmed().isEmpty())
    return tr("--recordings braucht einen Ordner");
  out.recordingFormat = r.value("recording-format").toLower();
  // The check runs on the lower-cased name, while the message quotes what the user typed.
  if (r.set("recording-format") && !RecordingFile::formatNamed(out.recordingFormat))
    return tr("--recording-format nimmt opus oder flac, nicht „%1“")
        .arg(r.value("recording-format"));
  return {};
}

QString Parts::soundOptions(const Read &r, CommandLine &out) {
  out.audioInput = r.value("audio-input");
  // Blank is refused for the same reason as with --recordings; "off" is an ordinary value here and
  // passes through as text.
  if (r.set("audio-input") && out.audioInput.trimmed().isEmpty())
    return tr("--audio-input braucht den Namen eines Toneingangs oder off "
              "(ekd500 --list-audio-inputs nennt sie)");
  // When the option is absent audioBitrate stays 0, which means the remembered rate.
  if (r.set("audio-bitrate")) {
    bool ok = false;
    const int kbit = r.value("audio-bitrate").toInt(&ok);
    // The test for ok comes first because toInt() gives 0 for text that is no number. The bounds
    // themselves are allowed. In the message the typed text is filled in last, so a % sign in it
    // cannot be taken for a marker.
    if (!ok || kbit * 1000 < SoundStream::MinBitrate || kbit * 1000 > SoundStream::MaxBitrate)
      return tr("--audio-bitrate nimmt kbit/s von %1 bis %2, nicht „%3“")
          .arg(SoundStream::MinBitrate / 1000)
          .arg(SoundStream::MaxBitrate / 1000)
          .arg(r.value("audio-bitrate"));
    // Stored in bits per second: an accepted 64 becomes 64000.
    out.audioBitrate = kbit * 1000;
  }
  return {};
}

QString Parts::lineOptions(const Read &r, CommandLine &out) {
  out.port = r.value("port");
  // An empty port means the remembered one or the default, so a blank name has to be an error to
  // be noticed.
  if (r.set("port") && out.port.trimmed().isEmpty())
    return tr("--port braucht den Namen einer seriellen Schnittstelle, etwa /dev/ttyUSB0 "
              "(ekd500 --list-ports nennt sie)");
  out.simulate = r.set("simulate");
  out.threeWire = r.set("three-wire");
  out.screenshot = r.value("screenshot");
  // Without the option quietMs keeps its -1 for the default. A typed -1 is refused, as the range
  // is 0 to 10000 with both ends allowed.
  if (r.set("quiet-time")) {
    bool ok = false;
    // Written before the check, so after a refusal the field may hold a bad number; parse() then
    // returns Error.
    out.quietMs = r.value("quiet-time").toInt(&ok);
    if (!ok || out.quietMs < 0 || out.quietMs > 10000)
      return tr("--quiet-time nimmt Millisekunden von 0 bis 10000, nicht „%1“")
          .arg(r.value("quiet-time"));
  }
  return {};
}

QString Parts::serverOptions(const Read &r, CommandLine &out) {
  // A server's "[ADDRESS:]PORT", or "off"; empty when not given.
  const auto listenAt = [&r](const char *option, QString *into) {
    *into = r.value(option);
    // Empty and "off" are accepted before the address parser is asked, as neither is an address.
    // The text is stored in any case, so the caller can quote it when this returns false.
    return into->isEmpty() || *into == ServerFeature::Off || ListenAddress::parse(*into);
  };
  // Option name and typed text are filled in by one arg() call, which replaces both markers at
  // once, so a %2 inside the typed text stays as it is. The web option reuses the sentence, so it
  // needs translating only once.
  if (!listenAt("rigctld", &out.rigctld))
    return tr("%1 nimmt [ADRESSE:]PORT oder off, nicht „%2“")
        .arg(QStringLiteral("--rigctld"), out.rigctld);
  out.rigctldNetwork = r.set("rigctld-network");
  if (!listenAt("web", &out.web))
    return tr("%1 nimmt [ADRESSE:]PORT oder off, nicht „%2“").arg(QStringLiteral("--web"), out.web);
  out.webHosts = r.value("web-host");
  out.icecast = r.value("icecast");
  // The target parser is asked only for a real URL; its reason goes into the message.
  if (!out.icecast.isEmpty() && out.icecast != ServerFeature::Off) {
    QString why;
    if (!IcecastLink::Target::parse(out.icecast, &why))
      return tr("--icecast: %1").arg(why);
  }
  out.webCertificate = r.value("web-cert");
  out.webKey = r.value("web-key");
  // One without the other is refused, except that "off" as the certificate needs no key. So
  // "--web-cert off" alone passes, while --web-key alone does not.
  if (out.webCertificate.isEmpty() != out.webKey.isEmpty() &&
      out.webCertificate != ServerFeature::Off)
    return tr("--web-cert und --web-key gehören zusammen");
  // Checked whether or not --simulate is given.
  if (r.set("sim-delivery")) {
    out.simDelivery = r.value("sim-delivery");
    if (!Delivery::parse(out.simDelivery))
      return tr("--sim-delivery nimmt whole, char oder usb:N:MS, nicht „%1“").arg(out.simDelivery);
  }
  return {};
}
} // namespace

// The first argument must be the program's name, as Qt's parser skips it. The order of the steps
// below decides which request wins when several are given.
CommandLine CommandLine::parse(const QStringList &arguments) {
  QCommandLineParser cli;
  Parts::describe(cli);
  CommandLine out;
  // Returns a copy of what was read so far, marked as an error; fields set before the failure,
  // such as the language, stay in it.
  const auto fail = [&out](const QString &why) {
    out.action = Action::Error;
    out.text = why;
    return out;
  };
  // QCommandLineParser's parse() hands errors back, where its process() would print them and end
  // the program itself.
  if (!cli.parse(arguments))
    return fail(cli.errorText());
  const Read r{cli};
  // Comes before the early returns below, so the language is also known for help, version and the
  // subcommands.
  if (r.set("language")) {
    out.language = r.value("language");
    if (!Language::Known.contains(out.language))
      return fail(tr("--language nimmt de oder en, nicht „%1“").arg(out.language));
  }
  // Wins over --version and over bad values of the later groups: "--audio-bitrate x --help" still
  // shows the help. An unknown option or language has already failed above.
  if (r.set("help")) {
    out.action = Action::Help;
    out.text = cli.helpText();
    return out;
  }
  if (r.set("version")) {
    out.action = Action::Version;
    out.text = QStringLiteral("ekd500 %1\n").arg(QStringLiteral(EKD_VERSION));
    return out;
  }
  // Read before the subcommands return, because they need to know the folder too.
  out.home = r.set("home");
  const QStringList words = cli.positionalArguments();
  // value(0) gives an empty string when there are no words, where first() would need one.
  const bool serve = r.set("headless") || words.value(0) == QLatin1String("serve");
  // The word serve counts itself, so "serve x" makes two words and is refused.
  if (serve && words.size() > 1)
    return fail(tr("serve nimmt keine DATEI"));
  // A subcommand ends the parsing here, so the option groups below are neither read nor checked
  // for it and their fields keep their defaults.
  if (!words.isEmpty() && !serve) {
    const QString refused = Parts::subcommand(r, words, out);
    return refused.isEmpty() ? out : fail(refused);
  }
  if (r.set("list-ports") || r.set("list-audio-inputs")) {
    // With both lists asked for, the serial ports win.
    out.action = r.set("list-ports") ? Action::ListPorts : Action::ListAudioInputs;
    return out;
  }
  // Stops at the first refusal, so the order here settles which of several errors the user sees.
  for (const auto options :
       {Parts::recordingOptions, Parts::soundOptions, Parts::lineOptions, Parts::serverOptions}) {
    if (const QString refused = options(r, out); !refused.isEmpty())
      return fail(refused);
  }
  // Set only once the groups have passed. Without it the action is still RunPanel, the default.
  if (serve)
    out.action = Action::Serve;
  return out;
}

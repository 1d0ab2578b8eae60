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
QString tr(const char *text) { return QCoreApplication::translate("CommandLine", text); }
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments) {
  QCommandLineParser cli;
  cli.setApplicationDescription(tr("Frontplatte und Stationsliste für den Empfänger RFT EKD 500."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                tr("Diese Hilfe zeigen und beenden."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   tr("Die Version zeigen und beenden."));
  const QCommandLineOption port(
      QStringLiteral("port"),
      tr("Serielle Schnittstelle des Empfängers (sonst die zuletzt geöffnete, sonst %1).")
          .arg(SerialDevicePort::defaultDevice()),
      tr("GERÄT"));
  const QCommandLineOption listPorts(
      QStringLiteral("list-ports"),
      tr("Die vorhandenen seriellen Schnittstellen mit Beschreibung, Hersteller und "
         "Seriennummer auflisten und beenden."));
  const QCommandLineOption simulate(QStringLiteral("simulate"),
                                    tr("Mit dem eingebauten simulierten Empfänger arbeiten."));
  const QCommandLineOption threeWire(QStringLiteral("three-wire"),
                                     tr("Das Kabel führt kein CTS: CTS gilt als immer gesetzt."));
  const QCommandLineOption quiet(
      QStringLiteral("quiet-time"),
      tr("Millisekunden Ruhe auf der Leitung, bevor eine Statusantwort als vollständig gilt "
         "(sonst %1; für einen Adapter mit längerer Latenz höher setzen).")
          .arg(EkdPort::DefaultQuietMs),
      QStringLiteral("MS"));
  const QCommandLineOption delivery(
      QStringLiteral("sim-delivery"),
      tr("Mit --simulate: wie Antworten ankommen: whole, char (Zeichen für Zeichen) oder "
         "usb:N:MS (N Zeichen alle MS ms)."),
      tr("ART"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      tr("Die Schnittstelle öffnen, die Frontplatte einige Sekunden laufen lassen, ein Bild des "
         "Fensters als DATEI speichern und beenden."),
      tr("DATEI"));
  const QCommandLineOption format(
      QStringLiteral("format"),
      tr("Mit export: csv oder gqrx (sonst gqrx für eine Datei namens bookmarks.csv, "
         "sonst csv)."),
      tr("FORMAT"));
  const QCommandLineOption rigctld(
      QStringLiteral("rigctld"),
      tr("Das rigctld-Netzwerkprotokoll für andere Funkprogramme auf PORT anbieten (üblich ist "
         "4532), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; für den nächsten "
         "Start gemerkt. \"off\" schaltet es ab."),
      tr("[ADRESSE:]PORT"));
  const QCommandLineOption rigctldNetwork(
      QStringLiteral("rigctld-network"),
      tr("Mit --rigctld auf einer anderen Adresse als Loopback: ja, dort anbieten. Das "
         "Protokoll kennt keine Anmeldung; wer die Adresse erreicht, kann den Empfänger "
         "abstimmen (sicher ist ein SSH-Tunnel auf Loopback)."));
  const QCommandLineOption home(
      QStringLiteral("home"),
      tr("Im eigenen Ordner des Benutzers arbeiten (~/.local/share/ekd500, wird angelegt), "
         "damit ein Start aus dem Menü dieselbe Stationsliste findet."));
  const QCommandLineOption language(
      QStringLiteral("language"),
      tr("Die Sprache des Programms: de oder en (für den nächsten Start gemerkt; ohne sie die "
         "des Systems: Deutsch bei deutscher oder schlichter C-Locale, sonst Englisch)."),
      tr("SPRACHE"));
  const QCommandLineOption web(
      QStringLiteral("web"),
      tr("Die Frontplatte als Web-Seite auf PORT anbieten (%1 ist üblich), auf der "
         "Loopback-Adresse, wenn keine ADRESSE genannt ist; jede andere Adresse nur mit Passwort "
         "(ekd500 web-password). Für den nächsten Start gemerkt; \"off\" schaltet sie ab.")
          .arg(WebPanel::DefaultPort),
      tr("[ADRESSE:]PORT"));
  const QCommandLineOption icecast(
      QStringLiteral("icecast"),
      tr("Den Ton des Empfängers als Ogg-Opus-Strom an einen Icecast-Server schicken "
         "(icecast://HOST:PORT/EINHÄNGEPUNKT; das Quell-Passwort setzt ekd500 icecast-password). "
         "Für den nächsten Start gemerkt; \"off\" schaltet ihn ab."),
      tr("URL"));
  const QCommandLineOption webCert(
      QStringLiteral("web-cert"),
      tr("Die Web-Seite über TLS (https) anbieten, mit diesem Zertifikat (PEM); mit --web-key. "
         "Für den nächsten Start gemerkt; \"off\" schaltet TLS ab."),
      tr("DATEI"));
  const QCommandLineOption webKey(QStringLiteral("web-key"),
                                  tr("Der private Schlüssel (PEM) zu --web-cert."), tr("DATEI"));
  const QCommandLineOption webHost(
      QStringLiteral("web-host"),
      tr("Weitere Namen, unter denen die Web-Seite erreicht wird (durch Kommas getrennt, etwa "
         "ein Name im Heimnetz); sonst nur dieser Rechner: localhost, sein Name und seine "
         "Adressen. Für den nächsten Start gemerkt; \"off\" vergisst sie."),
      tr("NAMEN"));
  const QCommandLineOption audioInput(
      QStringLiteral("audio-input"),
      tr("Der Toneingang, an dem der Ton des Empfängers ankommt (Name oder Kennung, wie "
         "--list-audio-inputs sie nennt; sonst der Standardeingang des Systems). Für den "
         "nächsten Start gemerkt; \"off\" schaltet den Ton ab."),
      tr("NAME"));
  const QCommandLineOption listAudioInputs(
      QStringLiteral("list-audio-inputs"),
      tr("Die vorhandenen Toneingänge mit Kennung und Namen auflisten und beenden."));
  const QCommandLineOption audioBitrate(
      QStringLiteral("audio-bitrate"),
      tr("Bitrate des Tons für die Web-Seite in kbit/s, %1 bis %2 (sonst %3; weniger für ein "
         "Telefon an einer schwachen Verbindung). Für den nächsten Start gemerkt.")
          .arg(SoundStream::MinBitrate / 1000)
          .arg(SoundStream::MaxBitrate / 1000)
          .arg(SoundStream::DefaultBitrate / 1000),
      QStringLiteral("KBIT"));
  const QCommandLineOption recordings(
      QStringLiteral("recordings"),
      tr("Der Ordner der Aufnahmen (sonst der Musikordner des Benutzers, ekd500/). Für den "
         "nächsten Start gemerkt."),
      tr("ORDNER"));
  const QCommandLineOption recordingFormat(
      QStringLiteral("recording-format"),
      tr("Aufnahmen als opus (Ogg Opus, sonst) oder flac (verlustfrei, etwa zehnmal so groß). "
         "Für den nächsten Start gemerkt."),
      QStringLiteral("opus|flac"));
  const QCommandLineOption headless(
      QStringLiteral("headless"),
      tr("Ohne Fenster laufen, wie ekd500 serve: die Schnittstelle wird beim Start geöffnet, "
         "rigctld-Server und Web-Seite wie eingestellt; Meldungen auf stderr, Ende mit SIGTERM."));
  cli.addOptions({help,         version,    port,
                  listPorts,    simulate,   threeWire,
                  quiet,        delivery,   screenshot,
                  format,       rigctld,    rigctldNetwork,
                  web,          webCert,    webKey,
                  webHost,      audioInput, listAudioInputs,
                  audioBitrate, recordings, recordingFormat,
                  home,         language,   headless,
                  icecast});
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

  CommandLine out;
  auto fail = [&out](const QString &why) {
    out.action = Action::Error;
    out.text = why;
    return out;
  };
  if (!cli.parse(arguments))
    return fail(cli.errorText());
  if (cli.isSet(language)) {
    out.language = cli.value(language);
    if (!Language::Known.contains(out.language))
      return fail(tr("--language nimmt de oder en, nicht „%1“").arg(out.language));
  }
  if (cli.isSet(help)) {
    out.action = Action::Help;
    out.text = cli.helpText();
    return out;
  }
  if (cli.isSet(version)) {
    out.action = Action::Version;
    out.text = QStringLiteral("ekd500 %1\n").arg(QStringLiteral(EKD_VERSION));
    return out;
  }
  out.home = cli.isSet(home);
  const QStringList words = cli.positionalArguments();
  const bool serve = cli.isSet(headless) || words.value(0) == QLatin1String("serve");
  if (serve && words.size() > 1)
    return fail(tr("serve nimmt keine DATEI"));
  if (!words.isEmpty() && !serve) {
    const QString command = words.first();
    if (command == QLatin1String("web-password")) {
      if (words.size() > 2 || (words.size() == 2 && words.at(1) != QLatin1String("listen") &&
                               words.at(1) != QLatin1String("operate")))
        return fail(tr("web-password nimmt listen, operate oder nichts (operate)"));
      out.action = Action::WebPassword;
      out.role = words.size() == 2 ? words.at(1) : QStringLiteral("operate");
      return out;
    }
    if (command == QLatin1String("icecast-password")) {
      if (words.size() != 1)
        return fail(tr("icecast-password nimmt nichts weiter"));
      out.action = Action::IcecastPassword;
      return out;
    }
    if (command == QLatin1String("timers")) {
      if (words.size() != 1)
        return fail(tr("timers nimmt nichts weiter"));
      out.action = Action::Timers;
      return out;
    }
    if (command != QLatin1String("import") && command != QLatin1String("export") &&
        command != QLatin1String("schedule"))
      return fail(tr("unbekannter Befehl: %1").arg(command));
    if (words.size() != 2)
      return fail(tr("%1 nimmt eine DATEI").arg(command));
    out.action = command == QLatin1String("import")   ? Action::Import
                 : command == QLatin1String("export") ? Action::Export
                                                      : Action::Schedule;
    out.file = words.at(1);
    out.format = cli.value(format).toLower();
    if (!out.format.isEmpty() && out.format != QLatin1String("csv") &&
        out.format != QLatin1String("gqrx"))
      return fail(tr("--format nimmt csv oder gqrx, nicht „%1“").arg(out.format));
    return out;
  }
  if (cli.isSet(listPorts)) {
    out.action = Action::ListPorts;
    return out;
  }
  if (cli.isSet(listAudioInputs)) {
    out.action = Action::ListAudioInputs;
    return out;
  }
  out.recordings = cli.value(recordings);
  if (cli.isSet(recordings) && out.recordings.trimmed().isEmpty())
    return fail(tr("--recordings braucht einen Ordner"));
  out.recordingFormat = cli.value(recordingFormat).toLower();
  if (cli.isSet(recordingFormat) && !RecordingFile::formatNamed(out.recordingFormat))
    return fail(
        tr("--recording-format nimmt opus oder flac, nicht „%1“").arg(cli.value(recordingFormat)));
  out.audioInput = cli.value(audioInput);
  if (cli.isSet(audioInput) && out.audioInput.trimmed().isEmpty())
    return fail(tr("--audio-input braucht den Namen eines Toneingangs oder off "
                   "(ekd500 --list-audio-inputs nennt sie)"));
  if (cli.isSet(audioBitrate)) {
    bool ok = false;
    const int kbit = cli.value(audioBitrate).toInt(&ok);
    if (!ok || kbit * 1000 < SoundStream::MinBitrate || kbit * 1000 > SoundStream::MaxBitrate)
      return fail(tr("--audio-bitrate nimmt kbit/s von %1 bis %2, nicht „%3“")
                      .arg(SoundStream::MinBitrate / 1000)
                      .arg(SoundStream::MaxBitrate / 1000)
                      .arg(cli.value(audioBitrate)));
    out.audioBitrate = kbit * 1000;
  }
  out.port = cli.value(port);
  if (cli.isSet(port) && out.port.trimmed().isEmpty())
    return fail(tr("--port braucht den Namen einer seriellen Schnittstelle, etwa /dev/ttyUSB0 "
                   "(ekd500 --list-ports nennt sie)"));
  out.simulate = cli.isSet(simulate);
  out.threeWire = cli.isSet(threeWire);
  out.screenshot = cli.value(screenshot);
  if (cli.isSet(quiet)) {
    bool ok = false;
    out.quietMs = cli.value(quiet).toInt(&ok);
    if (!ok || out.quietMs < 0 || out.quietMs > 10000)
      return fail(
          tr("--quiet-time nimmt Millisekunden von 0 bis 10000, nicht „%1“").arg(cli.value(quiet)));
  }
  // A server's "[ADDRESS:]PORT", or "off"; empty when not given.
  const auto listenAt = [&cli](const QCommandLineOption &option, QString *into) {
    *into = cli.value(option);
    return into->isEmpty() || *into == ServerFeature::Off || ListenAddress::parse(*into);
  };
  if (!listenAt(rigctld, &out.rigctld))
    return fail(tr("%1 nimmt [ADRESSE:]PORT oder off, nicht „%2“")
                    .arg(QStringLiteral("--rigctld"), out.rigctld));
  out.rigctldNetwork = cli.isSet(rigctldNetwork);
  if (!listenAt(web, &out.web))
    return fail(
        tr("%1 nimmt [ADRESSE:]PORT oder off, nicht „%2“").arg(QStringLiteral("--web"), out.web));
  out.webHosts = cli.value(webHost);
  out.icecast = cli.value(icecast);
  if (!out.icecast.isEmpty() && out.icecast != ServerFeature::Off) {
    QString why;
    if (!IcecastLink::Target::parse(out.icecast, &why))
      return fail(tr("--icecast: %1").arg(why));
  }
  out.webCertificate = cli.value(webCert);
  out.webKey = cli.value(webKey);
  if (out.webCertificate.isEmpty() != out.webKey.isEmpty() &&
      out.webCertificate != ServerFeature::Off)
    return fail(tr("--web-cert und --web-key gehören zusammen"));
  if (cli.isSet(delivery)) {
    out.simDelivery = cli.value(delivery);
    if (!Delivery::parse(out.simDelivery))
      return fail(
          tr("--sim-delivery nimmt whole, char oder usb:N:MS, nicht „%1“").arg(out.simDelivery));
  }
  if (serve)
    out.action = Action::Serve;
  return out;
}

#include "CommandLine.h"

#include "Language.h"

#include "EkdPort.h"
#include "ReceiverLine.h"
#include "RigctlServer.h"
#include "SerialDevicePort.h"

#include <QCommandLineParser>

CommandLine CommandLine::parse(const QStringList &arguments) {
  QCommandLineParser cli;
  cli.setApplicationDescription(
      QStringLiteral("Front panel and station list for the RFT EKD 500 receiver."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption port(
      QStringLiteral("port"),
      QStringLiteral("Serial device of the receiver (default: the port that opened last, "
                     "else %1).")
          .arg(SerialDevicePort::defaultDevice()),
      QStringLiteral("DEVICE"));
  const QCommandLineOption listPorts(
      QStringLiteral("list-ports"),
      QStringLiteral("List the serial ports present, with description, maker and serial "
                     "number, and exit."));
  const QCommandLineOption simulate(QStringLiteral("simulate"),
                                    QStringLiteral("Talk to the built-in simulated receiver."));
  const QCommandLineOption threeWire(
      QStringLiteral("three-wire"),
      QStringLiteral("The cable carries no CTS: treat CTS as always held."));
  const QCommandLineOption quiet(
      QStringLiteral("quiet-time"),
      QStringLiteral("Milliseconds the line must be quiet before a status reply counts as "
                     "whole (default %1; raise it for an adapter with a longer latency timer).")
          .arg(EkdPort::DefaultQuietMs),
      QStringLiteral("MS"));
  const QCommandLineOption delivery(
      QStringLiteral("sim-delivery"),
      QStringLiteral("With --simulate: how replies reach the panel: whole, char (one "
                     "character at a time) or usb:N:MS (N characters every MS ms)."),
      QStringLiteral("MODE"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Open the port, let the panel run for a few seconds, save a picture of "
                     "the window to FILE and quit."),
      QStringLiteral("FILE"));
  const QCommandLineOption format(
      QStringLiteral("format"),
      QStringLiteral("With export: csv or gqrx (default: gqrx for a file named bookmarks.csv, "
                     "else csv)."),
      QStringLiteral("FORMAT"));
  const QCommandLineOption rigctld(
      QStringLiteral("rigctld"),
      QStringLiteral("Serve the rigctld network protocol for other radio programs on PORT "
                     "(4532 is usual), on the loopback address unless ADDRESS is given; "
                     "remembered for the next start. \"off\" switches it off."),
      QStringLiteral("[ADDRESS:]PORT"));
  const QCommandLineOption rigctldNetwork(
      QStringLiteral("rigctld-network"),
      QStringLiteral("With --rigctld on an address other than loopback: yes, serve it there. The "
                     "protocol has no sign-in; anyone who reaches that address can tune the "
                     "receiver (an SSH tunnel to loopback is the safe way)."));
  const QCommandLineOption home(
      QStringLiteral("home"),
      QStringLiteral("Work in the user's own folder (~/.local/share/ekd500, created when "
                     "missing), so a start from the desktop menu finds the same station list."));
  const QCommandLineOption language(
      QStringLiteral("language"),
      QStringLiteral("The program's language: de or en (remembered for the next start; without "
                     "it, the system's: German for a German or a plain C locale, else English)."),
      QStringLiteral("LANG"));
  cli.addOptions({help, version, port, listPorts, simulate, threeWire, quiet, delivery, screenshot,
                  format, rigctld, rigctldNetwork, home, language});
  cli.addPositionalArgument(
      QStringLiteral("command"),
      QStringLiteral("import FILE: add the stations of an Access file (the old program's), gqrx "
                     "bookmarks or CSV to ekd500.mdb in this folder. export FILE: write the "
                     "list as CSV or gqrx bookmarks. schedule FILE: load a broadcast schedule "
                     "(EiBi sked-XNN.csv) in place of the one before."),
      QStringLiteral("[import|export|schedule FILE]"));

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
      return fail(QStringLiteral("--language takes de or en, not \"%1\"").arg(out.language));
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
  if (!words.isEmpty()) {
    const QString command = words.first();
    if (command != QLatin1String("import") && command != QLatin1String("export") &&
        command != QLatin1String("schedule"))
      return fail(QStringLiteral("unknown command: %1").arg(command));
    if (words.size() != 2)
      return fail(QStringLiteral("%1 takes one FILE").arg(command));
    out.action = command == QLatin1String("import")   ? Action::Import
                 : command == QLatin1String("export") ? Action::Export
                                                      : Action::Schedule;
    out.file = words.at(1);
    out.format = cli.value(format).toLower();
    if (!out.format.isEmpty() && out.format != QLatin1String("csv") &&
        out.format != QLatin1String("gqrx"))
      return fail(QStringLiteral("--format takes csv or gqrx, not \"%1\"").arg(out.format));
    return out;
  }
  if (cli.isSet(listPorts)) {
    out.action = Action::ListPorts;
    return out;
  }
  out.port = cli.value(port);
  out.simulate = cli.isSet(simulate);
  out.threeWire = cli.isSet(threeWire);
  out.screenshot = cli.value(screenshot);
  if (cli.isSet(quiet)) {
    bool ok = false;
    out.quietMs = cli.value(quiet).toInt(&ok);
    if (!ok || out.quietMs < 0 || out.quietMs > 10000)
      return fail(QStringLiteral("--quiet-time takes milliseconds from 0 to 10000, not \"%1\"")
                      .arg(cli.value(quiet)));
  }
  if (cli.isSet(rigctld)) {
    out.rigctld = cli.value(rigctld);
    QHostAddress a;
    quint16 p = 0;
    if (out.rigctld != QLatin1String("off") && !RigctlServer::parseListen(out.rigctld, &a, &p))
      return fail(
          QStringLiteral("--rigctld takes [ADDRESS:]PORT or off, not \"%1\"").arg(out.rigctld));
  }
  out.rigctldNetwork = cli.isSet(rigctldNetwork);
  if (cli.isSet(delivery)) {
    out.simDelivery = cli.value(delivery);
    if (!Delivery::parse(out.simDelivery))
      return fail(QStringLiteral("--sim-delivery takes whole, char or usb:N:MS, not \"%1\"")
                      .arg(out.simDelivery));
  }
  return out;
}

/*
 * Settles the interface language, loads its translations and writes numbers, times and weekdays.
 * fromArguments() and systemLocale() supply two of the three inputs that choose() weighs, and its
 * result is a code that install() can load. install() keeps that code in one function-static
 * string, which current() and decimal() read, so both follow the latest call. weekday() depends
 * instead on the translators installed in the application.
 */
#include "Language.h"

#include "LanguageLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLanguage, "ekd500.i18n", QtInfoMsg)

namespace Language {
QString choose(const QString &commandLine, const QString &remembered, const QLocale &system) {
  // A value outside Known is passed over rather than refused: "fr" on the command line with "en"
  // remembered gives "en".
  for (const QString &asked : {commandLine, remembered}) {
    if (Known.contains(asked))
      return asked;
  }
  if (system.language() == QLocale::German || system.language() == QLocale::C)
    return QStringLiteral("de");
  return QStringLiteral("en");
}

QLocale systemLocale() {
  for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts as unset, and the first one with a value decides: LC_ALL=C gives
    // the C locale even when LANG is de_DE.
    if (value.isEmpty())
      continue;
    // "de_DE.UTF-8@euro": the part before the code set names the locale.
    const QString bare = value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (bare == QLatin1String("C") || bare == QLatin1String("POSIX"))
      return QLocale::c();
    return QLocale(bare);
  }
#ifdef Q_OS_WIN
  // Windows keeps the user's language in its own settings, not in the environment.
  return QLocale::system();
#else
  return QLocale::c();
#endif
}

QString fromArguments(const QStringList &arguments) {
  // Index 0 is the program's own name. The first match wins, and a bare --language at the very end
  // has no value to return, so it is passed over.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &a = arguments[i];
    if (a == QLatin1String("--language") && i + 1 < arguments.size())
      return arguments[i + 1];
    // The prefix "--language=" is 11 characters long, so mid(11) is what follows the equals sign.
    if (a.startsWith(QLatin1String("--language=")))
      return a.mid(11);
  }
  return QString();
}

namespace {
QString &installedLanguage() {
  static QString language = QStringLiteral("de");
  return language;
}
} // namespace

QString current() { return installedLanguage(); }

QString weekday(int day) {
  static const char *names[] = {
      QT_TRANSLATE_NOOP("Language", "Mo"), QT_TRANSLATE_NOOP("Language", "Di"),
      QT_TRANSLATE_NOOP("Language", "Mi"), QT_TRANSLATE_NOOP("Language", "Do"),
      QT_TRANSLATE_NOOP("Language", "Fr"), QT_TRANSLATE_NOOP("Language", "Sa"),
      QT_TRANSLATE_NOOP("Language", "So")};
  // Translated at each call, not when the table is built, so a later install() changes the names
  // too.
  return day >= 0 && day < 7 ? QCoreApplication::translate("Language", names[day]) : QString();
}

QString hoursMinutes(int minutes, const QString &separator) {
  return QStringLiteral("%1%2%3")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(separator)
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString duration(int seconds) {
  // A negative length shows as "0:00". Minutes are not carried into hours: 4500 seconds give
  // "75:00".
  const int s = std::max(seconds, 0);
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString decimal(double value, int decimals) {
  QString text =
      decimals < 0 ? QString::number(value, 'g', 12) : QString::number(value, 'f', decimals);
  // QString::number() writes a point whatever the locale, so only German needs the exchange.
  if (installedLanguage() == QLatin1String("de"))
    text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

bool install(QCoreApplication &app, const QString &language) {
  // Set before anything is loaded, so it stays in force even when the load below fails.
  installedLanguage() = language;
  // One language at a time: a second call (a test switching, main() installing for the core
  // application and again for the widgets) replaces what the first put in.
  static QList<QPointer<QTranslator>> installed;
  for (const QPointer<QTranslator> &t : std::as_const(installed)) {
    // The translators are children of the application. If that was destroyed in between, they went
    // with it and the QPointer reads null, which avoids a second delete.
    if (t) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
  installed.clear();
  auto *own = new QTranslator(&app);
  const bool loaded = own->load(QStringLiteral(":/i18n/ekd500_%1.qm").arg(language));
  if (loaded) {
    QCoreApplication::installTranslator(own);
    installed << own;
  } else {
    qCWarning(lcLanguage, "no translation for \"%s\" in the program", qPrintable(language));
    delete own;
  }
  // Qt's own texts: its dialogs' buttons, and the serial port's errors that reach the user
  // inside the program's sentences.
  for (const char *module : {"qtbase", "qtserialport"}) {
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("%1_%2").arg(QLatin1String(module), language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(qt);
      installed << qt;
    } else {
      // A missing Qt translation is dropped silently and does not affect the return value, which
      // tells only of the program's own texts.
      delete qt;
    }
  }
  return loaded;
}
} // namespace Language

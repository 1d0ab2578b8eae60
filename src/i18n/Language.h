#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the program speaks: German (the original's, and its texts as written in the
// code) or English. The command line's --language, then the remembered choice, then the
// system's locale: German for a German locale and for the plain C/POSIX one (a start without a
// locale shows the original's texts), English for every other.
namespace Language {
inline const QStringList Known = {QStringLiteral("de"), QStringLiteral("en")};

QString choose(const QString &commandLine, const QString &remembered, const QLocale &system);
// The locale the system gives the program, read from the environment as the C library would
// (LC_ALL, then LC_MESSAGES, then LANG): "C" when none is set.
QLocale systemLocale();
// The --language value in raw arguments, read before the command line is parsed (the help text
// itself is translated); empty when not given.
QString fromArguments(const QStringList &arguments);
// Loads the program's and Qt's own translations for `language` into the application; false
// when the program's could not be loaded.
bool install(QCoreApplication &app, const QString &language);
// The language installed last ("de" before any): for texts kept as data in both languages.
QString current();
// A number as the views write it in the language in force: a decimal comma in German, a point
// in English, no thousands separator ("6005,50" / "6005.50"). `decimals` < 0: as few as it
// needs ("70", "62,3"). The station list keeps its comma in both; files keep their own forms.
QString decimal(double value, int decimals = -1);
// A weekday's short name, Monday 0 to Sunday 6, in the language in force ("Mo", "Di" …).
QString weekday(int day);
// Minutes of the day as hours and minutes, both of two digits: "21:05" (24:00 stays so), or
// "2105" with no separator, as schedules write them.
QString hoursMinutes(int minutes, const QString &separator = QStringLiteral(":"));
// A length of time as every view writes it, minutes and seconds: "0:07", "12:30", "75:00".
QString duration(int seconds);
} // namespace Language

// Every test reads the program's texts as a German user sees them: counts take their German
// forms from the translations, as in the program. A test of the English switches by itself.
// Settings go to a folder of the test's own, so that what the developer's own ekd500 remembers
// (a language, a port, a server) reaches neither the test nor the helper processes it starts.
#include "Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

static void speakGerman() {
  static QTemporaryDir config;
  if (config.isValid())
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  Language::install(*QCoreApplication::instance(), QStringLiteral("de"));
}
Q_COREAPP_STARTUP_FUNCTION(speakGerman)

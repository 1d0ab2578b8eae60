// Every test reads the program's texts as a German user sees them: counts take their German
// forms from the translations, as in the program. A test of the English switches by itself.
#include "Language.h"

#include <QCoreApplication>

static void speakGerman() {
  Language::install(*QCoreApplication::instance(), QStringLiteral("de"));
}
Q_COREAPP_STARTUP_FUNCTION(speakGerman)

#pragma once

#include <QLoggingCategory>

// "ekd500.recording": warnings on by default, debug with
// QT_LOGGING_RULES="ekd500.recording.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcRecording)

#pragma once

#include <QString>

class FrontPanel;

// The panel's picture for the documentation: the port opened as by a click, a few replies
// shown, the picture written, the program ended. A failure to write sets *rc to 1.
void takeScreenshotLater(FrontPanel *panel, const QString &file, int *rc);

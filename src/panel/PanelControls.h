#pragma once

#include <QColor>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class LevelBar;
class QPushButton;
class QTableView;
class QWidget;

// Every control of the front panel, built with its place, size, texts, fonts and colours.
// Places are given in twips and scaled with the screen's logical dpi.
struct PanelControls {
  QGroupBox *frame10, *frame3, *frame2, *frame4, *frame1, *frame5, *frame6, *frame7, *frame8,
      *frame9, *frame11;
  QLabel *anzeige, *feldstaerke, *label1, *rftLogo;
  LevelBar *bar;
  QLineEdit *qrg, *channel;
  QPushButton *enter, *rs232, *chMinus, *chPlus, *store, *call, *call99, *call98, *down, *up;
  QComboBox *step, *regelung;
  std::array<QPushButton *, 8> bandwidth; // bandwidth digit 1..8
  std::array<QPushButton *, 8> mode;      // mode digit 1..8
  QLineEdit *dbStation, *dbFrequenz, *dbMod, *dbBw;
  QPushButton *deldate, *newdate, *neuVomRx, *suchen, *dbAktiv, *stationsort, *qrgsort;
  std::array<QPushButton *, 4> dummy;
  QTableView *tabelle;
  QWidget *dbVerbindung;

  // Builds everything on `window`; `portCaption` is the caption of the upper frame.
  static PanelControls build(QWidget *window, const QString &portCaption);
};

// Twips to device-independent pixels at the window's logical dpi.
int twips(const QWidget *w, double tw);
// A button's back colour as the indicators use it (invalid: the system button face).
void setBackColour(QPushButton *button, const QColor &colour);
QColor backColour(const QPushButton *button);

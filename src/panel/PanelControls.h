#pragma once

#include <QCoreApplication>

#include <QColor>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class FrequencyDisplay;
class LevelBar;
class QPushButton;
class QTableView;
class QWidget;

// The station frame's controls: what the station list fills, reads and listens to, and nothing
// else of the panel.
struct StationFrame {
  QGroupBox *Frame11;
  QLineEdit *DB_Stationsname, *DB_Frequenz, *DB_MOD, *DB_BW;
  QPushButton *deldate, *newdate, *neu_vom_rx, *suchen, *DB_AKTIV, *stationsort, *QRGsort;
  QTableView *Tabelle;
};

// Every control of the front panel, built with its place, size, texts, fonts and colours.
// Places are given in twips and scaled with the screen's logical dpi.
struct PanelControls {
  Q_DECLARE_TR_FUNCTIONS(PanelControls)

public:
  QGroupBox *Frame10, *Frame3, *Frame2, *Frame4, *Frame1, *Frame5, *Frame6, *Frame7, *Frame8,
      *Frame9, *Frame11;
  FrequencyDisplay *EKD_Frequenz_Anzeige;
  QLabel *Feldstaerke, *Label1, *rftLogo;
  LevelBar *Feldstaerke_Bar;
  QLineEdit *QRG, *Channel;
  QPushButton *ENTER, *RS232_switch, *CH_MINUS, *CH_PLUS, *Store, *Call, *Call99, *Call98, *down,
      *up;
  QComboBox *Step, *Regelung;
  std::array<QPushButton *, 8> bandwidth; // bandwidth digit 1..8
  std::array<QPushButton *, 8> mode;      // mode digit 1..8
  QLineEdit *DB_Stationsname, *DB_Frequenz, *DB_MOD, *DB_BW;
  QPushButton *deldate, *newdate, *neu_vom_rx, *suchen, *DB_AKTIV, *stationsort, *QRGsort;
  std::array<QPushButton *, 4> dummy;
  QTableView *Tabelle;
  QWidget *DB_Verbindung;

  StationFrame stationFrame() const {
    return {Frame11,    DB_Stationsname, DB_Frequenz, DB_MOD,      DB_BW,   deldate, newdate,
            neu_vom_rx, suchen,          DB_AKTIV,    stationsort, QRGsort, Tabelle};
  }

  // Builds everything on `window`; `portCaption` is the caption of the upper frame.
  static PanelControls build(QWidget *window, const QString &portCaption);
  // Names every control for a screen reader, in the language in force.
  void nameForScreenReaders();

private:
  void nameFrames();
  void nameKeys();
  void nameStationFields();
};

// Twips to device-independent pixels at the window's logical dpi.
int twips(const QWidget *w, double tw);
// A button's back colour as the indicators use it (invalid: the system button face).
void setBackColour(QPushButton *button, const QColor &colour);
QColor backColour(const QPushButton *button);
// The segment font that stands in for the panel's own is wider: squeezed (to `least` percent at
// most) to fit the field rather than lose characters off its edges ("OFF" read as "JFF").
void fitFont(QWidget *field, const QString &text, int least);
// A label's text, fitted; nothing done when it is unchanged.
void showFitted(QLabel *label, const QString &text);

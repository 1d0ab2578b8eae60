// The panel for a screen reader: every control named for what it does, in the session's
// language, unique within the window; the keys that need it described. The names never change
// the panel's look.
#include "PanelControls.h"

#include "ReceiverNames.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "FrequencyDisplay.h"
#include "LevelBar.h"

namespace {
void name(QWidget *w, const QString &n, const QString &description = {}) {
  w->setAccessibleName(n);
  if (!description.isEmpty())
    w->setAccessibleDescription(description);
}
} // namespace

void PanelControls::nameForScreenReaders() {
  nameFrames();
  nameKeys();
  nameStationFields();
}

void PanelControls::nameFrames() {
  // The frames as groups a reader announces on the way in: by their captions, and where a frame
  // has none by what it holds (Qt would name it after the frame around it, "EKD 500  COM1 …").
  name(Frame10, tr("Empfänger"));
  name(Frame3, tr("Empfangsfrequenz"));
  name(Frame2, tr("Feldstärke"));
  name(Frame4, tr("Frequenzeingabe"));
  name(Frame1, QStringLiteral("RS232"));
  name(Frame5, tr("Kanal"));
  name(Frame6, tr("Frequenzschritt"));
  name(Frame7, tr("Regelung"));
  name(Frame8, tr("Bandbreite"));
  name(Frame9, tr("Betriebsart"));
  name(Frame11, tr("Datenbank"));
}

void PanelControls::nameKeys() {
  // As the display names itself once the receiver answers.
  name(EKD_Frequenz_Anzeige, QCoreApplication::translate("FrontPanel", "Empfangsfrequenz"));
  name(Feldstaerke, tr("Gehaltenes Maximum"));
  name(Feldstaerke_Bar, tr("Feldstärke"));
  name(QRG, tr("Frequenz eingeben (kHz)"),
       tr("Ziffern, auch auf dem Ziffernblock; Enter sendet die Frequenz"));
  name(ENTER, tr("Frequenz senden"), tr("Taste E: sendet die eingegebene Frequenz"));
  name(RS232_switch, tr("Serielle Schnittstelle"),
       tr("Öffnet oder schließt die Schnittstelle zum Empfänger; das Kontextmenü wählt sie"));
  name(down, tr("Schritt abwärts"), tr("Stimmt um die gewählte Schrittweite tiefer ab"));
  name(up, tr("Schritt aufwärts"), tr("Stimmt um die gewählte Schrittweite höher ab"));
  name(Step, tr("Schrittweite (kHz)"));
  name(Regelung, tr("Regelung"));
  name(CH_MINUS, tr("Kanal abwärts"));
  name(CH_PLUS, tr("Kanal aufwärts"));
  name(Channel, tr("Kanalnummer"));
  name(Store, tr("Kanal speichern"), tr("Speichert die Einstellung unter der Kanalnummer"));
  name(Call, tr("Kanal aufrufen"),
       tr("Ruft die unter der Kanalnummer gespeicherte Einstellung auf"));
  name(Call99, tr("Kanal 99 aufrufen"));
  name(Call98, tr("Kanal 98 aufrufen"));
  for (int i = 0; i < 8; ++i) {
    name(mode[i], tr("Betriebsart %1").arg(ReceiverNames::modeDesignation(i + 1)),
         ReceiverNames::modeName(i + 1));
    name(bandwidth[i], tr("Bandbreite %1").arg(ReceiverNames::bandwidthDesignation(i + 1)),
         ReceiverNames::bandwidthName(i + 1));
  }
}

void PanelControls::nameStationFields() {
  name(DB_Stationsname, tr("Stationsname"));
  name(DB_Frequenz, tr("Frequenz der Station (kHz)"));
  name(DB_MOD, tr("Betriebsart der Station (M, Ziffer 1 bis 8)"));
  name(DB_BW, tr("Bandbreite der Station (B, Ziffer 1 bis 8)"));
  name(deldate, tr("Station löschen"));
  name(newdate, tr("Neue Station"));
  name(neu_vom_rx, tr("Neue Station vom Empfänger"));
  name(suchen, tr("Station suchen"));
  name(DB_AKTIV, tr("Datenbank aktiv"), tr("Gedrückt: Daten werden an den EKD500 gesendet"));
  name(Tabelle, tr("Stationsliste"),
       tr("Eine Zeile wählen (Pfeiltasten oder Klick) stimmt ihre Station ab"));
  name(stationsort, tr("Nach Stationsname sortieren"));
  name(QRGsort, tr("Nach Frequenz sortieren"));
  name(dummy[1], tr("Nach Betriebsart sortieren"));
  name(dummy[2], tr("Nach Bandbreite sortieren"));
}

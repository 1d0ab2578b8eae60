<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Frontplatte und Stationsliste für den Empfänger RFT EKD 500.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Hilfe zeigen und beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Version zeigen und beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serielle Schnittstelle des Empfängers (sonst die zuletzt geöffnete, sonst %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GERÄT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die vorhandenen seriellen Schnittstellen mit Beschreibung, Hersteller und Seriennummer auflisten und beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit dem eingebauten simulierten Empfänger arbeiten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Kabel führt kein CTS: CTS gilt als immer gesetzt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millisekunden Ruhe auf der Leitung, bevor eine Statusantwort als vollständig gilt (sonst %1; für einen Adapter mit längerer Latenz höher setzen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit --simulate: wie Antworten ankommen: whole, char (Zeichen für Zeichen) oder usb:N:MS (N Zeichen alle MS ms).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ART</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Schnittstelle öffnen, die Frontplatte einige Sekunden laufen lassen, ein Bild des Fensters als DATEI speichern und beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit export: csv oder gqrx (sonst gqrx für eine Datei namens bookmarks.csv, sonst csv).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das rigctld-Netzwerkprotokoll für andere Funkprogramme auf PORT anbieten (üblich ist 4532), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; für den nächsten Start gemerkt. &quot;off&quot; schaltet es ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ADRESSE:]PORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit --rigctld auf einer anderen Adresse als Loopback: ja, dort anbieten. Das Protokoll kennt keine Anmeldung; wer die Adresse erreicht, kann den Empfänger abstimmen (sicher ist ein SSH-Tunnel auf Loopback).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Im eigenen Ordner des Benutzers arbeiten (~/.local/share/ekd500, wird angelegt), damit ein Start aus dem Menü dieselbe Stationsliste findet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Sprache des Programms: de oder en (für den nächsten Start gemerkt; ohne sie die des Systems: Deutsch bei deutscher oder schlichter C-Locale, sonst Englisch).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>befehl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import DATEI: die Stationen einer Access-Datei (der des alten Programms), von gqrx-Lesezeichen oder einer CSV-Datei zu ekd500.mdb in diesem Ordner hinzufügen. export DATEI: die Liste als CSV oder gqrx-Lesezeichen schreiben. schedule DATEI: einen Sendeplan (EiBi sked-XNN.csv) anstelle des bisherigen laden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[import|export|schedule DATEI]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--language nimmt de oder en, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbekannter Befehl: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 nimmt eine DATEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format nimmt csv oder gqrx, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quiet-time nimmt Millisekunden von 0 bis 10000, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rigctld nimmt [ADRESSE:]PORT oder off, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sim-delivery nimmt whole, char oder usb:N:MS, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(ekd500 --help nennt die Optionen)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

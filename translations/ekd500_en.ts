<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Frontplatte und Stationsliste für den Empfänger RFT EKD 500.</source>
        <translation>Front panel and station list for the RFT EKD 500 receiver.</translation>
    </message>
    <message>
        <source>Diese Hilfe zeigen und beenden.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Die Version zeigen und beenden.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle des Empfängers (sonst die zuletzt geöffnete, sonst %1).</source>
        <translation>Serial device of the receiver (default: the port that opened last, else %1).</translation>
    </message>
    <message>
        <source>GERÄT</source>
        <translation>DEVICE</translation>
    </message>
    <message>
        <source>Die vorhandenen seriellen Schnittstellen mit Beschreibung, Hersteller und Seriennummer auflisten und beenden.</source>
        <translation>List the serial ports present, with description, maker and serial number, and exit.</translation>
    </message>
    <message>
        <source>Mit dem eingebauten simulierten Empfänger arbeiten.</source>
        <translation>Talk to the built-in simulated receiver.</translation>
    </message>
    <message>
        <source>Das Kabel führt kein CTS: CTS gilt als immer gesetzt.</source>
        <translation>The cable carries no CTS: treat CTS as always held.</translation>
    </message>
    <message>
        <source>Millisekunden Ruhe auf der Leitung, bevor eine Statusantwort als vollständig gilt (sonst %1; für einen Adapter mit längerer Latenz höher setzen).</source>
        <translation>Milliseconds the line must be quiet before a status reply counts as whole (default %1; raise it for an adapter with a longer latency timer).</translation>
    </message>
    <message>
        <source>Mit --simulate: wie Antworten ankommen: whole, char (Zeichen für Zeichen) oder usb:N:MS (N Zeichen alle MS ms).</source>
        <translation>With --simulate: how replies reach the panel: whole, char (one character at a time) or usb:N:MS (N characters every MS ms).</translation>
    </message>
    <message>
        <source>ART</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>Die Schnittstelle öffnen, die Frontplatte einige Sekunden laufen lassen, ein Bild des Fensters als DATEI speichern und beenden.</source>
        <translation>Open the port, let the panel run for a few seconds, save a picture of the window to FILE and quit.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Mit export: csv oder gqrx (sonst gqrx für eine Datei namens bookmarks.csv, sonst csv).</source>
        <translation>With export: csv or gqrx (default: gqrx for a file named bookmarks.csv, else csv).</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>Das rigctld-Netzwerkprotokoll für andere Funkprogramme auf PORT anbieten (üblich ist 4532), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; für den nächsten Start gemerkt. "off" schaltet es ab.</source>
        <translation>Serve the rigctld network protocol for other radio programs on PORT (4532 is usual), on the loopback address unless ADDRESS is given; remembered for the next start. "off" switches it off.</translation>
    </message>
    <message>
        <source>[ADRESSE:]PORT</source>
        <translation>[ADDRESS:]PORT</translation>
    </message>
    <message>
        <source>Mit --rigctld auf einer anderen Adresse als Loopback: ja, dort anbieten. Das Protokoll kennt keine Anmeldung; wer die Adresse erreicht, kann den Empfänger abstimmen (sicher ist ein SSH-Tunnel auf Loopback).</source>
        <translation>With --rigctld on an address other than loopback: yes, serve it there. The protocol has no sign-in; anyone who reaches that address can tune the receiver (an SSH tunnel to loopback is the safe way).</translation>
    </message>
    <message>
        <source>Im eigenen Ordner des Benutzers arbeiten (~/.local/share/ekd500, wird angelegt), damit ein Start aus dem Menü dieselbe Stationsliste findet.</source>
        <translation>Work in the user's own folder (~/.local/share/ekd500, created when missing), so a start from the desktop menu finds the same station list.</translation>
    </message>
    <message>
        <source>Die Sprache des Programms: de oder en (für den nächsten Start gemerkt; ohne sie die des Systems: Deutsch bei deutscher oder schlichter C-Locale, sonst Englisch).</source>
        <translation>The program's language: de or en (remembered for the next start; without it, the system's: German for a German or a plain C locale, else English).</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANG</translation>
    </message>
    <message>
        <source>befehl</source>
        <translation>command</translation>
    </message>
    <message>
        <source>import DATEI: die Stationen einer Access-Datei (der des alten Programms), von gqrx-Lesezeichen oder einer CSV-Datei zu ekd500.mdb in diesem Ordner hinzufügen. export DATEI: die Liste als CSV oder gqrx-Lesezeichen schreiben. schedule DATEI: einen Sendeplan (EiBi sked-XNN.csv) anstelle des bisherigen laden.</source>
        <translation>import FILE: add the stations of an Access file (the old program's), gqrx bookmarks or CSV to ekd500.mdb in this folder. export FILE: write the list as CSV or gqrx bookmarks. schedule FILE: load a broadcast schedule (EiBi sked-XNN.csv) in place of the one before.</translation>
    </message>
    <message>
        <source>[import|export|schedule DATEI]</source>
        <translation>[import|export|schedule FILE]</translation>
    </message>
    <message>
        <source>--language nimmt de oder en, nicht „%1“</source>
        <translation>--language takes de or en, not "%1"</translation>
    </message>
    <message>
        <source>unbekannter Befehl: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>%1 nimmt eine DATEI</source>
        <translation>%1 takes one FILE</translation>
    </message>
    <message>
        <source>--format nimmt csv oder gqrx, nicht „%1“</source>
        <translation>--format takes csv or gqrx, not "%1"</translation>
    </message>
    <message>
        <source>--quiet-time nimmt Millisekunden von 0 bis 10000, nicht „%1“</source>
        <translation>--quiet-time takes milliseconds from 0 to 10000, not "%1"</translation>
    </message>
    <message>
        <source>--rigctld nimmt [ADRESSE:]PORT oder off, nicht „%1“</source>
        <translation>--rigctld takes [ADDRESS:]PORT or off, not "%1"</translation>
    </message>
    <message>
        <source>--sim-delivery nimmt whole, char oder usb:N:MS, nicht „%1“</source>
        <translation>--sim-delivery takes whole, char or usb:N:MS, not "%1"</translation>
    </message>
    <message>
        <source>(ekd500 --help nennt die Optionen)</source>
        <translation>(ekd500 --help lists the options)</translation>
    </message>
</context>
</TS>
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>AccessReader</name>
    <message>
        <source>Diese Access-Datei lässt sich nicht lesen: %1 (beschädigt, gekürzt oder kein Jet-Format). Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist keine Access-Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 enthält keine Stationstabelle ekd500tab; gefunden: %2. Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Tabellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Tabelle ekd500tab in %1 hat die Felder %2; erwartet werden Station, QRG, M und B. Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M „%1“ / B „%2“ sind keine Ziffern 1 bis 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access-Dateien liest ekd500 mit einem Hilfsprogramm, und das lässt sich nicht starten (%1: %2). Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein Ja/Nein-Feld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein Währungsfeld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein Datum/Uhrzeit-Feld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein OLE-Objekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein Binärfeld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eine Replikations-ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein Feld einer Art, die das alte Programm nicht kannte (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Access-Datei lässt sich nicht lesen: %1. Das Feld %2 der Tabelle ekd500tab ist %3, keine Zahl und kein Text, wie das alte Programm sie schrieb. Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BandView</name>
    <message>
        <source>Einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnehmen …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BandWindow</name>
    <message>
        <source>Bandansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kHz: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rad: zoomen · ziehen: verschieben · Klick: einstellen · rechts: aufnehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandansicht als Bild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jetzt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendungen im Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter stellt die Sendung ein; die Menütaste nimmt sie auf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auf Sendung</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BroadcastBands</name>
    <message>
        <source>alle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
        <source>--sim-delivery nimmt whole, char oder usb:N:MS, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(ekd500 --help nennt die Optionen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen oder betreten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Frontplatte als Web-Seite auf PORT anbieten (%1 ist üblich), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; jede andere Adresse nur mit Passwort (ekd500 web-password). Für den nächsten Start gemerkt; &quot;off&quot; schaltet sie ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Web-Seite über TLS (https) anbieten, mit diesem Zertifikat (PEM); mit --web-key. Für den nächsten Start gemerkt; &quot;off&quot; schaltet TLS ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der private Schlüssel (PEM) zu --web-cert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>web-password nimmt listen, operate oder nichts (operate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--web-cert und --web-key gehören zusammen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 nimmt [ADRESSE:]PORT oder off, nicht „%2“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port braucht den Namen einer seriellen Schnittstelle, etwa /dev/ttyUSB0 (ekd500 --list-ports nennt sie)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weitere Namen, unter denen die Web-Seite erreicht wird (durch Kommas getrennt, etwa ein Name im Heimnetz); sonst nur dieser Rechner: localhost, sein Name und seine Adressen. Für den nächsten Start gemerkt; &quot;off&quot; vergisst sie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAMEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ohne Fenster laufen, wie ekd500 serve: die Schnittstelle wird beim Start geöffnet, rigctld-Server und Web-Seite wie eingestellt; Meldungen auf stderr, Ende mit SIGTERM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serve nimmt keine DATEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Toneingang, an dem der Ton des Empfängers ankommt (Name oder Kennung, wie --list-audio-inputs sie nennt; sonst der Standardeingang des Systems). Für den nächsten Start gemerkt; &quot;off&quot; schaltet den Ton ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die vorhandenen Toneingänge mit Kennung und Namen auflisten und beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate des Tons für die Web-Seite in kbit/s, %1 bis %2 (sonst %3; weniger für ein Telefon an einer schwachen Verbindung). Für den nächsten Start gemerkt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--audio-input braucht den Namen eines Toneingangs oder off (ekd500 --list-audio-inputs nennt sie)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--audio-bitrate nimmt kbit/s von %1 bis %2, nicht „%3“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Ordner der Aufnahmen (sonst der Musikordner des Benutzers, ekd500/). Für den nächsten Start gemerkt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--recordings braucht einen Ordner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timers nimmt nichts weiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Anzeige gefunden: das Fenster braucht eine grafische Sitzung (DISPLAY oder WAYLAND_DISPLAY). Ohne Anzeige gehen --help, --version, --list-ports, --list-audio-inputs und die Befehle import, export, schedule, web-password und timers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahmen als opus (Ogg Opus, sonst) oder flac (verlustfrei, etwa zehnmal so groß). Für den nächsten Start gemerkt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--recording-format nimmt opus oder flac, nicht „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BEFEHL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Ton des Empfängers als Ogg-Opus-Strom an einen Icecast-Server schicken (icecast://HOST:PORT/EINHÄNGEPUNKT; das Quell-Passwort setzt ekd500 icecast-password). Für den nächsten Start gemerkt; &quot;off&quot; schaltet ihn ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import DATEI: die Stationen einer Access-Datei (der des alten Programms), von gqrx-Lesezeichen oder einer CSV-Datei zu ekd500.mdb in diesem Ordner hinzufügen. export DATEI: die Liste als CSV oder gqrx-Lesezeichen schreiben. schedule DATEI: einen Sendeplan (EiBi sked-XNN.csv) neben den anderen laden; eine Datei gleichen Namens wird ersetzt. web-password [listen]: das Passwort der Web-Seite zum Bedienen (oder zum Zuhören) setzen, von der Standardeingabe gelesen (am Terminal zweimal gefragt, aus einer Pipe eine Zeile oder zwei gleiche); leer entfernt es. Ein Befehl, der scheitert, endet mit 1 und hinterlässt keine neue Liste; import endet auch mit 1, wenn nichts übernommen wurde und nichts schon da war. timers: die Aufnahme-Timer mit ihrer nächsten Aufnahme und ihren Überschneidungen zeigen. icecast-password: das Quell-Passwort des Icecast-Servers setzen, von der Standardeingabe gelesen wie bei web-password. serve: ohne Fenster laufen (siehe --headless).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[import|export|schedule DATEI | web-password [listen] | icecast-password | timers | serve]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>icecast-password nimmt nichts weiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--icecast: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Counted</name>
    <message numerus="yes">
        <source>%n Station(en)</source>
        <translation>
            <numerusform>%n Station</numerusform>
            <numerusform>%n Stationen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Zeile(n)</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Sendung(en)</source>
        <translation>
            <numerusform>%n Sendung</numerusform>
            <numerusform>%n Sendungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Stationsliste des alten Programms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist die Access-Datenbank des alten EKD-500-Programms.

Sollen ihre Stationen in eine neue Stationsliste übernommen werden? Die Access-Datei bleibt Byte für Byte erhalten und heißt danach ekd500-access.mdb.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationsliste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Woanders speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Später</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationsliste speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationsliste (*.mdb);;Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netzwerk-Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) soll auf %1 lauschen: von dort aus kann jeder, der den Rechner erreicht, ohne Anmeldung den Empfänger abstimmen.

Wirklich vom Netz aus erreichbar machen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendeplan laden (EiBi, sked-XNN.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EiBi-Sendeplan (*.csv);;Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EkdPort</name>
    <message>
        <source>Die Schnittstelle lässt sich nicht öffnen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeatureStatus</name>
    <message numerus="yes">
        <source>Netzwerk-Server (rigctld) auf %1: %n Programm(e) verbunden</source>
        <translation type="unfinished">
            <numerusform>Netzwerk-Server (rigctld) auf %1: %n Programm verbunden</numerusform>
            <numerusform>Netzwerk-Server (rigctld) auf %1: %n Programme verbunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Web-Seite auf %1: %n Browser verbunden</source>
        <translation type="unfinished">
            <numerusform>Web-Seite auf %1: %n Browser verbunden</numerusform>
            <numerusform>Web-Seite auf %1: %n Browser verbunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Icecast-Strom an %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Ton von %1: %n Zuhörer</source>
        <translation type="unfinished">
            <numerusform>Ton von %1: %n Zuhörer</numerusform>
            <numerusform>Ton von %1: %n Zuhörer</numerusform>
        </translation>
    </message>
    <message>
        <source>Aufnahme: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrontPanel</name>
    <message>
        <source>Öffnet/Schliesst die COM-Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendeplan … (F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendeplan laden …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pegelverlauf … (F10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfang eintragen (F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangslog … (F12)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandansicht … (Umschalt+F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnehmen / Aufnahme beenden (Umschalt+F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer … (Umschalt+F12)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangsfrequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangsfrequenz: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Empfänger ist wieder frei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme läuft: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme beendet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme beendet: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noch kein Pegel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Pegel: die Schnittstelle ist geschlossen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pegel über %1 dBµV (TX)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dBµV, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, gehalten %1 dBµV</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Pegelverlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>laufend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rad: Zeitspanne · ziehen: verschieben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pegel.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pegel.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Minuten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Minuten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Stunde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 Stunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 Stunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IcecastFeature</name>
    <message>
        <source>Icecast: %1 ist keine Adresse für den Strom (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icecast: kein Quell-Passwort gesetzt (ekd500 icecast-password)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icecast auf %1 nimmt das Quell-Passwort nicht an (ekd500 icecast-password); kein neuer Versuch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icecast auf %1: den Einhängepunkt belegt schon eine andere Quelle; kein neuer Versuch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icecast auf %1: die Verbindung ist abgebrochen (%2); neuer Versuch in %3 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icecast auf %1 antwortet nicht (%2); neuer Versuch in %3 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IcecastLink</name>
    <message>
        <source>erwartet: icecast://HOST:PORT/EINHÄNGEPUNKT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>das Passwort gehört nicht in die Adresse (ekd500 icecast-password)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Rechner in der Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein gültiger Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Einhängepunkt in der Adresse (…/ekd500.opus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Antwort in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>der Server nimmt nichts mehr an</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Mo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Di</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListCare</name>
    <message>
        <source>Stationsliste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 übernommen. Die Access-Datei liegt unverändert als %2 daneben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste liegt jetzt in %1; dort wird weiter gespeichert. Beim nächsten Start öffnet das Programm wieder %2: die Datei dorthin kopieren, um mit ihr weiterzuarbeiten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Empfangslog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppelklick: ändern (die Zeit als JJJJ-MM-TT hh:mm UTC); Entf: markierte Einträge löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einträge löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfang eintragen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empfangslog.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht schreiben: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Empfänger hat noch keine Frequenz gemeldet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Eintrag (Bemerkung „%1“) bleibt vorgemerkt und wird beim nächsten Eintrag wieder gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Einträge (zuletzt mit der Bemerkung „%2“) bleiben vorgemerkt und werden beim nächsten Eintrag wieder gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den markierten Eintrag löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die %1 markierten Einträge löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z. B. 45444</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemerkung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SINPO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fünf Ziffern (oder drei für SIO) von 1 bis 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station, Bemerkung …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heute (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>365 Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIF speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangsbericht …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIF speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empfangslog.adi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangsbericht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Suchlauf hat keine Station gehört.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gezeigten Einträge für Logbuchprogramme (ADIF, als SWL markiert; .adi in ASCII, .adx mit dem vollen Text)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIF (*.adi);;ADX, ADIF als XML mit Umlauten (*.adx);;Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme abspielen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordner der Aufnahme öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pegelverlauf der Aufnahme …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu diesem Eintrag gibt es keine Aufnahme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Aufnahme %1 ist nicht mehr da.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Ordner %1 ist nicht mehr da.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zur Aufnahme gibt es keinen Pegelverlauf (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pegelverlauf: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Programm zum Abspielen gefunden. Die Aufnahme liegt in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Dateimanager gefunden, der den Ordner öffnet. Die Aufnahmen liegen in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einträge filtern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einträge des Empfangslogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageChannels</name>
    <message>
        <source>Zu viele Befehle auf einmal: bitte kurz warten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSound</name>
    <message>
        <source>Dieses Programm gibt keinen Ton.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es hören schon %1 Seiten zu, mehr gehen nicht. Bitte später noch einmal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Bediener hört jetzt zu; sein Platz ging vor. Bitte später noch einmal.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelControls</name>
    <message>
        <source>Empfangsfrequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenzeingabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet/Schliesst die COM-Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenzschritt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regelung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand/Schnell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand/Langsam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schnell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langsam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vom Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbank aktiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gedrückt: Daten werden an den EKD500 gesendet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationsname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz (KHz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gehaltenes Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feldstärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz eingeben (kHz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ziffern, auch auf dem Ziffernblock; Enter sendet die Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz senden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taste E: sendet die eingegebene Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet oder schließt die Schnittstelle zum Empfänger; das Kontextmenü wählt sie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schritt abwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stimmt um die gewählte Schrittweite tiefer ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schritt aufwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stimmt um die gewählte Schrittweite höher ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schrittweite (kHz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal abwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal aufwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanalnummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichert die Einstellung unter der Kanalnummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal aufrufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruft die unter der Kanalnummer gespeicherte Einstellung auf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal 99 aufrufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal 98 aufrufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandbreite %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz der Station (kHz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart der Station (M, Ziffer 1 bis 8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandbreite der Station (B, Ziffer 1 bis 8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neue Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neue Station vom Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationsliste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Stationsname sortieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Frequenz sortieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Betriebsart sortieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Bandbreite sortieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Zeile wählen (Pfeiltasten oder Klick) stimmt ihre Station ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandbreite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelMirror</name>
    <message>
        <source>Diese Station gibt es nicht mehr in der Liste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nur zum Zuhören angemeldet: einstellen kann, wer sich zum Bedienen anmeldet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hier ist kein Empfänger.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelNotes</name>
    <message>
        <source>Aufnahme läuft: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz: der Empfänger blieb bei %2 kHz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (sein Bereich: %1 bis %2 kHz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eingegeben %1 kHz, der Empfänger stellte %2 kHz ein%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kHz statt %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Antwort vom Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letzter bekannter Stand: die Schnittstelle ist geschlossen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Der Empfänger antwortet nicht (%n Anfrage(n) ohne Antwort): Kabel, Stromversorgung und seine Schnittstelle (2400 Baud, 7E2) prüfen.</source>
        <translation>
            <numerusform>Der Empfänger antwortet nicht (%n Anfrage ohne Antwort): Kabel, Stromversorgung und seine Schnittstelle (2400 Baud, 7E2) prüfen.</numerusform>
            <numerusform>Der Empfänger antwortet nicht (%n Anfragen ohne Antwort): Kabel, Stromversorgung und seine Schnittstelle (2400 Baud, 7E2) prüfen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PanelTexts</name>
    <message>
        <source>Anzeige: Betriebsart %1, Bandbreite %2, Statuszeichen des Empfängers „%3“, Frequenz %4 kHz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortButton</name>
    <message>
        <source>Öffnet/Schliesst die COM-Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Der Empfänger antwortet nicht (%n Anfrage(n) ohne Antwort).</source>
        <translation>
            <numerusform>Der Empfänger antwortet nicht (%n Anfrage ohne Antwort).</numerusform>
            <numerusform>Der Empfänger antwortet nicht (%n Anfragen ohne Antwort).</numerusform>
        </translation>
    </message>
    <message>
        <source>Keine seriellen Schnittstellen gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulierter Empfänger in Betrieb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netzwerk-Server (rigctld) auf %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web-Seite auf %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toneingang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardeingang des Systems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (fehlt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web-Seite stattdessen auf %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serielle Schnittstelle: offen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serielle Schnittstelle: geschlossen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icecast-Strom an %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortHolder</name>
    <message>
        <source>PID %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (PID %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Port %1 hält schon ein anderes Programm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Port %1 hält schon %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frei ist etwa %1 (%2 %1); oder das andere Programm beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit %1 einen anderen Port wählen oder das andere Programm beenden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramCore</name>
    <message>
        <source>Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme; endete unerwartet (das Programm lief nicht weiter), beim nächsten Start gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Aufnahme endete unerwartet und steht jetzt im Log: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Receiver</name>
    <message>
        <source>CW, Telegrafie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einseitenband, reduzierter Träger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB, unterdrückter Träger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zwei unabhängige Seitenbänder, reduzierter Träger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zwei unabhängige Seitenbänder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oberes Seitenband</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unteres Seitenband</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReceiverControl</name>
    <message>
        <source>Der Empfänger ist nicht bereit (Schnittstelle zu oder kein CTS).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hier wird nicht aufgenommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vom Bediener beendet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReceptionLog</name>
    <message>
        <source>Die Stationsliste ist nicht geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangslog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Empfangslog ist schreibgeschützt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Zeit: bitte als JJJJ-MM-TT hh:mm (UTC) eingeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Eintrag ist nicht mehr da.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist kein SINPO: fünf Ziffern (oder drei für SIO) von 1 bis 5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfangsbericht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ich habe Ihre Sendung mit folgendem Ergebnis empfangen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unbekannt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz: %1 kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum und Zeit: %1 UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SINPO: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pegel am Empfänger: %1 dBµV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfänger: RFT EKD 500</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laut Sendeplan: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemerkung: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Über eine Bestätigung (QSL) würde ich mich sehr freuen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC;kHz;M;B;Pegel dBuV;Max dBuV;SINPO;Station;Sendeplan;Bemerkung;Betriebsart;Bandbreite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht ins Log geschrieben: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>„%1“ ist keine Frequenz. Bitte die Frequenz in kHz eingeben, z. B. 775,00.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Stationsliste geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Datensatz ausgewählt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz nicht gespeichert: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingFeature</name>
    <message>
        <source>Keine Aufnahme: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Aufnahme %1 ließ sich nicht abschließen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme beendet: %1 (%2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ton wieder da</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Aufnahmedatei ist verschwunden (Ordner gelöscht oder Datenträger entfernt).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 UTC: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Pegelverlauf neben %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme: %1 (die Frequenz ist noch nicht bekannt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme umbenannt nach der ersten Meldung des Empfängers: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingFile</name>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gibt es schon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht anlegen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Kodierer lässt sich nicht anlegen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Aufnahme endet nach %1 s: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>der Datenträger mit %1 ist voll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>der Kodierer meldet einen Fehler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingLevels</name>
    <message>
        <source>Kein Pegelverlauf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingTimer</name>
    <message>
        <source>Die Frequenz fehlt (kHz, bis 30000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart oder Bandbreite fehlt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginn und Ende sind Uhrzeiten (UTC) von 00:00 bis 24:00.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginn und Ende sind gleich: eine Aufnahme dauert weniger als einen Tag.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Tag fehlt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlauf und Nachlauf: 0 bis 600 Sekunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der letzte Tag liegt vor dem ersten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>einmal am %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>täglich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> bis %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RigctlFeature</name>
    <message>
        <source>Der Netzwerk-Server (rigctld) wurde nicht gestartet: %1 ist vom Netz aus erreichbar, und das Protokoll kennt keine Anmeldung. Mit --rigctld-network bestätigen oder über einen SSH-Tunnel auf 127.0.0.1 gehen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rigctld-Server: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achtung: der Netzwerk-Server (rigctld) ist auf %1 vom Netz aus erreichbar, ohne Anmeldung: wer ihn erreicht, kann den Empfänger abstimmen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RigctlService</name>
    <message>
        <source>Der Netzwerk-Server (rigctld) kann %1 nicht belegen: die Adresse ist schon in Gebrauch (läuft schon ein rigctld oder ein zweites ekd500?). Einen anderen Port wählen oder das andere Programm beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) darf %1 nicht belegen (Ports unter 1024 nur mit besonderen Rechten). Einen Port ab 1024 wählen, z. B. 4532.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) kann %1 nicht belegen: diese Adresse hat der Rechner nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) kann %1 nicht belegen (%2).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanWindow</name>
    <message>
        <source>Stationen abhören</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBµV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>noch %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppelklick oder Eingabetaste: Station einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Stationen abzuhören dauert etwa %2; der Empfänger wird dabei Station für Station umgestimmt. Jetzt starten?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fertig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ins Empfangslog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jede gehörte Station (über der Schwelle) mit ihrem Pegel ins Empfangslog schreiben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gehört heißt: über diesem Pegel. Vorgabe: 6 dB (eine S-Stufe) über dem Rauschen, das der Suchlauf gemessen hat (seine schwächste Station), sonst S1; 0 dBµV zeigt der Empfänger, wo er nichts hört.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gehört über</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rauschen: %1 dBµV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schwelle: gehört ab (dBµV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen und ihr Pegel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <source>täglich</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleImport</name>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: keine Zeile ließ sich als Sendeplan lesen (%2 übersprungen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sendeplan lässt sich nicht speichern: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 geladen, %2 übersprungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Saison %1 ist vorbei: ihre Zeiten gelten nicht mehr, die Sender senden inzwischen nach dem Plan der nächsten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saison %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleParser</name>
    <message>
        <source>%1 Felder, erwartet 11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Sendezeit HHMM-HHMM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum „%1“/„%2“ ist nicht ttmm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist keine Textdatei (sie enthält Binärdaten).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile länger als 4 KiB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleTable</name>
    <message>
        <source>Sendeplan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleWindow</name>
    <message>
        <source>Sendeplan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>jetzt auf Sendung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zielgebiet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nach Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nach Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ziel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppelklick oder Eingabetaste: einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu meinen Stationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Sendung(en)</source>
        <translation>
            <numerusform>%1 von %n Sendung</numerusform>
            <numerusform>%1 von %n Sendungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Bandansicht …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das gewählte Band als Bild: Frequenz gegen Uhrzeit (Umschalt+F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendepläne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die geladenen Sendeplan-Dateien; eine entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Sendeplan geladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(früher geladen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1, Saison %2: %n Sendung(en)</source>
        <translation>
            <numerusform>%1, Saison %2: %n Sendung</numerusform>
            <numerusform>%1, Saison %2: %n Sendungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n Sendung(en)</source>
        <translation>
            <numerusform>%1: %n Sendung</numerusform>
            <numerusform>%1: %n Sendungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Geladen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beendete Saisons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auch die Sendungen von Sendeplänen, deren Saison vorbei ist (grau; sie zählen nie als auf Sendung)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Sendungen aus „%1“ entfernen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnehmen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einen Timer für die gewählte Sendung stellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Sprache filtern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Zielgebiet filtern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Text filtern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sortierung</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Season</name>
    <message>
        <source>%1 (%2 bis %3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialDevicePort</name>
    <message>
        <source>%1: kein solches Gerät – ekd500 --list-ports zeigt die vorhandenen Schnittstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wird von einem anderen Programm benutzt – dieses schließen oder eine andere Schnittstelle wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wird von %2 benutzt – dieses schließen oder eine andere Schnittstelle wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: keine Berechtigung für das Gerät – sich in die Gruppe eintragen, der es gehört (meist dialout: sudo adduser $USER dialout), dann neu anmelden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: keine Berechtigung für das Gerät</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozess %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozess %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Verbindung über %1 ist abgerissen (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 meldet kein CTS; CTS gilt als gesetzt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2400 Baud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 Datenbits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gerade Parität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Stoppbits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Flusssteuerung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 nimmt %2 nicht an: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 – die Schnittstelle ist geschlossen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Service</name>
    <message numerus="yes">
        <source>Stationsliste %1: %n Station(en)</source>
        <translation>
            <numerusform>Stationsliste %1: %n Station</numerusform>
            <numerusform>Stationsliste %1: %n Stationen</numerusform>
        </translation>
    </message>
    <message>
        <source>Empfänger an %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weder rigctld-Server noch Web-Seite laufen: mit --rigctld oder --web einschalten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beendet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Dienst endet: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Netzwerk-Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Bild ließ sich nicht nach %1 schreiben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web-Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme läuft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trotzdem umstimmen? Die Aufnahme läuft weiter und nimmt auf, was dann zu hören ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Aufnahme des Timers beenden? Sie wird dann nicht fortgesetzt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Schnittstelle trotzdem schließen oder wechseln? Der Timer kann den Empfänger dann nicht mehr stimmen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trotzdem?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Ton ist ausgeschaltet (--audio-input off): die Timer nehmen nichts auf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Toneingang: die Timer nehmen nichts auf, bis der Rechner einen meldet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ fehlt: die Timer nehmen nichts auf, bis er wieder da ist.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sinpo</name>
    <message>
        <source>Signalstärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kaum hörbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>schlecht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>befriedigend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ausgezeichnet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Störung durch andere Sender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sehr stark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mäßig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rauschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausbreitungsstörung (Fading)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamteindruck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbrauchbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SINPO (oder SIO): je eine Ziffer von 1 (am schlechtesten) bis 5 (am besten)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundCapture</name>
    <message>
        <source>Der Ton ist ausgeschaltet (--audio-input off).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Toneingang: Der Rechner meldet keinen Eingang für den Empfängerton.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ fehlt. Sobald er wieder da ist, kommt der Ton.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ ist gestört oder verschwunden. Sobald er wieder da ist, kommt der Ton.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ lässt sich nicht öffnen. Es wird weiter versucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ton von „%1“ (%2 Hz, %3 Kanäle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ ist verschwunden. Sobald er wieder da ist, kommt der Ton.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vom Toneingang „%1“ kommt nichts mehr. Es wird weiter versucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ton von „%1“ (%2 Hz, ein Kanal)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StationExchange</name>
    <message>
        <source>%1 lässt sich nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gibt es nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist mit %2 MB zu groß für eine Stationsliste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import in die Stationsliste fehlgeschlagen, nichts übernommen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht schreiben: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht in %2 umbenennen; nichts wurde verändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die neue Stationsliste lässt sich nicht als %1 ablegen; nichts wurde verändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import abgebrochen: die Liste ist unverändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gelesen, %2 hinzugefügt, %3 schon vorhanden (gleicher Name und gleiche Frequenz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 außerhalb 14 kHz bis 30 MHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 ungültig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Zeile %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Zeilen %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 ohne Frequenz übernommen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 nach %2 geschrieben</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>; %n ohne Frequenz nicht geschrieben (ein gqrx-Lesezeichen braucht eine)</source>
        <translation>
            <numerusform>; %n ohne Frequenz nicht geschrieben (ein gqrx-Lesezeichen braucht eine)</numerusform>
            <numerusform>; %n ohne Frequenz nicht geschrieben (ein gqrx-Lesezeichen braucht eine)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ist keine Stationsliste von ekd500, sondern die SQLite-Datei eines anderen Programms. Es wurde nichts übernommen. Stationen aus anderen Programmen kommen als CSV (Station;QRG;M;B) oder als gqrx-Lesezeichen herein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Stationsliste: %2 Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist ein Sendeplan (EiBi), keine Stationsliste. Sendepläne lädt „Sendeplan laden …“ im Menü der Frequenzanzeige, oder „ekd500 schedule DATEI“. Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>und %n weitere</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Station(en) ohne Betriebsart und Bandbreite des Empfängers kommen als AM 6000 Hz zurück: %1.</source>
        <translation>
            <numerusform>%n Station ohne Betriebsart und Bandbreite des Empfängers kommt als AM 6000 Hz zurück: %1.</numerusform>
            <numerusform>%n Stationen ohne Betriebsart und Bandbreite des Empfängers kommen als AM 6000 Hz zurück: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StationFile</name>
    <message>
        <source>Die Tabelle %1 fehlt in der Stationsliste %2 und lässt sich hier nicht anlegen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Tabelle %1 in der Stationsliste %2 ist von anderer Art, als ekd500 sie anlegt (%3). Sie bleibt unverändert; was ekd500 dort ablegen würde, wird nicht gespeichert. Abhilfe: die Tabelle umbenennen oder löschen, dann legt ekd500 sie neu an.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>es fehlen %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht lesen (%2). Bitte die Zugriffsrechte der Datei prüfen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist %2, keine SQLite-Datei. Die Datei bleibt unverändert; die Liste ist leer und schreibgeschützt. Benennen Sie die Datei um, damit eine neue Stationsliste angelegt wird.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eine Access-Datenbank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eine unbekannte Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 kann nicht angelegt werden: der Ordner ist schreibgeschützt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht öffnen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm benutzt (%2). Die Datei ist unverändert; bitte das andere Programm schließen und ekd500 neu starten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist beschädigt und wird nicht verändert: %2. Bitte eine Sicherung zurückholen oder die Datei umbenennen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht lesen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist die SQLite-Datei eines anderen Programms (Tabellen: %2), keine Stationsliste. Die Datei bleibt unverändert; die Liste ist leer und schreibgeschützt. Benennen Sie die Datei um (oder den Verweis darauf), damit eine neue Stationsliste angelegt wird.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist beschädigt (%2) und wird nicht verändert: sie wird angezeigt, soweit sie sich lesen lässt. Bitte eine Sicherung zurückholen oder die Datei umbenennen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist schon in einem anderen ekd500-Fenster offen (Prozess %2). Hier wird sie nur angezeigt; Änderungen bitte im anderen Fenster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 %2: sie wird angezeigt, Änderungen werden nicht gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ist schreibgeschützt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>liegt in einem schreibgeschützten Ordner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Die letzten Änderungen der vorigen Sitzung liegen noch in %1 und fehlen hier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm geändert. Sie wird angezeigt, Änderungen werden nicht gespeichert; bitte ekd500 neu starten, wenn das andere Programm fertig ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht schreiben: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 stammt von einer neueren ekd500-Version (Schema %2): sie wird angezeigt, Änderungen werden nicht gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht anlegen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht auf den neuen Stand bringen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste ist nicht geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste lässt sich nicht als %1 speichern (%2).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StationFormats</name>
    <message>
        <source>Anführungszeichen nicht geschlossen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Feld statt Station;QRG;M;B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Felder statt Station;QRG;M;B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weder Name noch Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz in kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M und B sind Ziffern von 1 bis 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Lesezeichen (Frequenz in Hz; Name; Modulation; Bandbreite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modulation „%1“ hat beim EKD 500 keine Entsprechung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>als Windows-1252 gelesen (kein UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keiner der %1 Einträge ließ sich als Station lesen (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist keine Textdatei (sie enthält Binärdaten).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1 ist länger als %2 KiB: das ist keine Stationsliste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1 ist kein UTF-8-Text. Bitte die Datei als UTF-8 speichern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n außerhalb des Empfangsbereichs von 14 kHz bis 30 MHz</source>
        <translation>
            <numerusform>%n außerhalb des Empfangsbereichs von 14 kHz bis 30 MHz</numerusform>
            <numerusform>%n außerhalb des Empfangsbereichs von 14 kHz bis 30 MHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Der eine Eintrag ließ sich nicht als Station lesen (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StationPanel</name>
    <message>
        <source>Datenbank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationslisten (*.csv *.mdb);;Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stationen.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv);;gqrx-Lesezeichen (bookmarks.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbank aktiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbank inaktiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nur zum Lesen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Stationsliste geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name, M und B müssen ausgefüllt sein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der geänderte Datensatz kann nicht gespeichert werden: %1
Änderungen verwerfen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen importieren …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen exportieren …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen abhören …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste ist schreibgeschützt: kein Import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen werden übernommen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ auf %2 kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 steht schon in der Stationsliste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wurde nicht übernommen: ein geänderter Datensatz wartet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 steht jetzt in der Stationsliste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ließ sich nicht übernehmen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnehmen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neue Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neue Station vom Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Stationsname sortieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach Frequenz sortieren</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StationStore</name>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht lesen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm benutzt (%2); sie ist nur zum Teil gelesen und schreibgeschützt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist beschädigt: %2. Bitte eine Sicherung zurückholen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen gelöscht (von einem anderen Programm oder Fenster) und ist nicht gespeichert. Mit „Neu“ lässt sich der Datensatz wieder anlegen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen anderswo geändert; Ihre Änderung ist nicht gespeichert. Die Liste zeigt jetzt den gespeicherten Stand; noch einmal speichern überschreibt ihn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Subcommands</name>
    <message>
        <source>keine seriellen Schnittstellen gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seriennummer %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwort (leer: keins): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Passwort gelesen (es kommt von der Standardeingabe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noch einmal: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die beiden Eingaben sind verschieden; nichts geändert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Passwort zum Zuhören ist entfernt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Passwort zum Bedienen ist entfernt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>das Passwort ist zu kurz (wenigstens 8 Zeichen); nichts geändert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Passwort zum Zuhören ist gesetzt (gespeichert nur als gesalzener Hash). Es gilt ab dem nächsten Start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Passwort zum Bedienen ist gesetzt (gespeichert nur als gesalzener Hash). Es gilt ab dem nächsten Start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist in einem laufenden ekd500 offen: dort laden, oder das Programm erst beenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 enthält keinen Eintrag; es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hier gibt es keine Stationsliste (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Toneingänge gefunden (läuft ein Sound-Server, PulseAudio oder PipeWire?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nächste %1 UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine mehr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überschneidung: „%1“ und „%2“ ab %3 UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quell-Passwort des Icecast-Servers (leer: keins): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Icecast-Passwort ist entfernt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Icecast-Passwort ist gesetzt (nur für dich lesbar). Es gilt ab dem nächsten Start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimerDialog</name>
    <message>
        <source>Timer ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>einmal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>täglich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an Wochentagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandbreite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginn (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ende (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wiederholung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Am / ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Sendung läuft rund um die Uhr; ein Timer nimmt weniger als einen Tag auf. Vorgeschlagen ist die nächste volle Stunde: Beginn und Ende nach Wunsch ändern.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimerFeature</name>
    <message>
        <source>%1 kHz %2 %3, %4 UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Timer gibt es nicht mehr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>der Empfänger nahm für „%1“ auf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>das Programm lief nicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer „%1“ verpasst: %2 UTC, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Timer „%1“: %n Aufnahme(n) verpasst, zuletzt %2 UTC, %3.</source>
        <translation>
            <numerusform>Timer „%1“: %n Aufnahme verpasst, zuletzt %2 UTC, %3.</numerusform>
            <numerusform>Timer „%1“: %n Aufnahmen verpasst, zuletzt %2 UTC, %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>In einer Minute nimmt der Timer „%1“ den Empfänger: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Empfänger nimmt für den Timer „%1“ auf (bis %2 UTC).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 s zu spät begonnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer „%1“ nimmt auf: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abgebrochen um %1 UTC, geplant bis %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, fortgesetzt nach dem Abbruch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer „%1“ hat nicht aufgenommen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer „%1“: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimerTable</name>
    <message>
        <source>Die Stationsliste ist nicht geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Timer gibt es nicht mehr.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimersWindow</name>
    <message>
        <source>Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeit (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nächste Aufnahme (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überschneidung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ändern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahmeordner öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mit „%1“ am %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine mehr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>● nimmt auf, bis %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (läuft)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n Überschneidung(en): ein Empfänger kann nur eine davon aufnehmen; die spätere beginnt, wenn die frühere endet.</source>
        <translation>
            <numerusform>%n Überschneidung: ein Empfänger kann nur eine davon aufnehmen; die spätere beginnt, wenn die frühere endet.</numerusform>
            <numerusform>%n Überschneidungen: ein Empfänger kann nur eine davon aufnehmen; die spätere beginnt, wenn die frühere endet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Timer „%1“ (%2) löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahme-Timer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebFeature</name>
    <message>
        <source>Web-Seite: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achtung: die Web-Seite auf %1 ist nicht verschlüsselt: Passwörter und alles, was sie zeigt, gehen lesbar durchs Netz. Mit --web-cert und --web-key über TLS anbieten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine Adresse mit Port.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebListener</name>
    <message>
        <source>Zertifikat oder Schlüssel für die Web-Seite lassen sich nicht lesen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zertifikat oder Schlüssel für die Web-Seite sind kein PEM: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zertifikat und Schlüssel für die Web-Seite gehören nicht zusammen (oder taugen nicht für TLS): %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Web-Seite kann nicht auf %1 lauschen: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebMessages</name>
    <message>
        <source>Unverständliche Nachricht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannte Taste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannte Richtung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanäle gehen von 1 bis 99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Station gibt es nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Frequenz muss zwischen %1 und %2 kHz liegen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannte Tonart.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPanel</name>
    <message>
        <source>Anmelden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abmelden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequenz in kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feldstärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jetzt auf Sendung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf dieser Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schnittstelle geschlossen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schnittstelle offen, kein CTS vom Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verbunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warte auf CTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Empfänger antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Verbindung zum Programm: neuer Versuch …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zuhören</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bedienen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weitere Treffer: die Suche genauer fassen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nichts gefunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Anmeldung ist fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schnittstelle geschlossen: der letzte bekannte Stand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hören</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stumm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lautstärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzögerung %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verloren: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCM 12 kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ohne https: einfacher Weg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warte auf den Ton …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eingang: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieser Browser kann den Ton nicht abspielen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufnahmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pegelverlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Pegelverlauf zu dieser Aufnahme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empfänger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstimmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schritt abwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schritt aufwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal abwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanal aufwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart und Bandbreite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Zeile mit Enter oder Klick wählen: sie wird eingestellt oder, bei einer Aufnahme, abgespielt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betriebsart %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandbreite %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebRoutes</name>
    <message>
        <source>Ungültige Anfrage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gibt es hier nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unter diesem Namen nicht erreichbar (ekd500 --web-host NAME nimmt ihn auf).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ohne Passwort nur über localhost oder 127.0.0.1 erreichbar.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebService</name>
    <message>
        <source>Die Web-Seite wurde nicht gestartet: %1 ist vom Netz aus erreichbar, und es ist kein Passwort gesetzt (ekd500 web-password).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu viele Verbindungen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu viele Anfragen: bitte kurz warten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte anmelden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nur für diese Seite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Aufnahme ist nicht mehr da.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu viele Nachrichten: bitte später wieder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu viele Zuhörer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebSignIn</name>
    <message>
        <source>Anmeldung nur von dieser Seite aus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Zu viele Fehlversuche: bitte %n Sekunde(n) warten.</source>
        <translation>
            <numerusform>Zu viele Fehlversuche: bitte %n Sekunde warten.</numerusform>
            <numerusform>Zu viele Fehlversuche: bitte %n Sekunden warten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Falsches Passwort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abmelden nur von dieser Seite aus.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source> Das Eingegebene bleibt erhalten: die Datei zurücklegen und erneut speichern, oder die Liste woanders speichern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist nicht mehr da: sie wurde gelöscht oder verschoben, während das Programm lief.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist schreibgeschützt worden (die Datei oder ihr Ordner).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Datenträger von %1 ist voll.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm benutzt; bitte gleich noch einmal versuchen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ließ sich nicht schreiben.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

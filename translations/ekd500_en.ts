<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AccessReader</name>
    <message>
        <source>Diese Access-Datei lässt sich nicht lesen: %1 (beschädigt, gekürzt oder kein Jet-Format). Es wurde nichts übernommen.</source>
        <translation>This Access file cannot be read: %1 (damaged, truncated or not in Jet format). Nothing was imported.</translation>
    </message>
    <message>
        <source>%1 ist keine Access-Datei.</source>
        <translation>%1 is not an Access file.</translation>
    </message>
    <message>
        <source>%1 enthält keine Stationstabelle ekd500tab; gefunden: %2. Es wurde nichts übernommen.</source>
        <translation>%1 holds no station table ekd500tab; found: %2. Nothing was imported.</translation>
    </message>
    <message>
        <source>keine Tabellen</source>
        <translation>no tables</translation>
    </message>
    <message>
        <source>Die Tabelle ekd500tab in %1 hat die Felder %2; erwartet werden Station, QRG, M und B. Es wurde nichts übernommen.</source>
        <translation>The table ekd500tab in %1 has the fields %2; expected are Station, QRG, M and B. Nothing was imported.</translation>
    </message>
    <message>
        <source>M „%1“ / B „%2“ sind keine Ziffern 1 bis 8</source>
        <translation>M “%1” / B “%2” are not digits 1 to 8</translation>
    </message>
    <message>
        <source>Access-Dateien liest ekd500 mit einem Hilfsprogramm, und das lässt sich nicht starten (%1: %2). Es wurde nichts übernommen.</source>
        <translation>ekd500 reads Access files with a helper program, and it cannot be started (%1: %2). Nothing was imported.</translation>
    </message>
    <message>
        <source>ein Ja/Nein-Feld</source>
        <translation>a yes/no column</translation>
    </message>
    <message>
        <source>ein Währungsfeld</source>
        <translation>a currency column</translation>
    </message>
    <message>
        <source>ein Datum/Uhrzeit-Feld</source>
        <translation>a date/time column</translation>
    </message>
    <message>
        <source>ein OLE-Objekt</source>
        <translation>an OLE object</translation>
    </message>
    <message>
        <source>ein Binärfeld</source>
        <translation>a binary column</translation>
    </message>
    <message>
        <source>eine Replikations-ID</source>
        <translation>a replication ID</translation>
    </message>
    <message>
        <source>ein Feld einer Art, die das alte Programm nicht kannte (%1)</source>
        <translation>a kind of column the old program did not know (%1)</translation>
    </message>
    <message>
        <source>Diese Access-Datei lässt sich nicht lesen: %1. Das Feld %2 der Tabelle ekd500tab ist %3, keine Zahl und kein Text, wie das alte Programm sie schrieb. Es wurde nichts übernommen.</source>
        <translation>This Access file cannot be read: %1. The column %2 of the table ekd500tab is %3, not a number or text as the old program wrote them. Nothing was taken over.</translation>
    </message>
</context>
<context>
    <name>BandView</name>
    <message>
        <source>Einstellen</source>
        <translation>Tune</translation>
    </message>
    <message>
        <source>Aufnehmen …</source>
        <translation>Record …</translation>
    </message>
</context>
<context>
    <name>BandWindow</name>
    <message>
        <source>Bandansicht</source>
        <translation>Band view</translation>
    </message>
    <message>
        <source>%1 kHz: %2</source>
        <translation>%1 kHz: %2</translation>
    </message>
    <message>
        <source>Rad: zoomen · ziehen: verschieben · Klick: einstellen · rechts: aufnehmen</source>
        <translation>Wheel: zoom · drag: pan · click: tune · right: record</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Bandansicht als Bild</source>
        <translation>Band view as a picture</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Jetzt</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>Sendungen im Band</source>
        <translation>Broadcasts in the band</translation>
    </message>
    <message>
        <source>Enter stellt die Sendung ein; die Menütaste nimmt sie auf</source>
        <translation>Enter tunes the broadcast; the menu key records it</translation>
    </message>
    <message>
        <source>auf Sendung</source>
        <translation>on the air</translation>
    </message>
</context>
<context>
    <name>BroadcastBands</name>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
</context>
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
        <source>Das rigctld-Netzwerkprotokoll für andere Funkprogramme auf PORT anbieten (üblich ist 4532), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; für den nächsten Start gemerkt. &quot;off&quot; schaltet es ab.</source>
        <translation>Serve the rigctld network protocol for other radio programs on PORT (4532 is usual), on the loopback address unless ADDRESS is given; remembered for the next start. &quot;off&quot; switches it off.</translation>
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
        <translation>Work in the user&apos;s own folder (~/.local/share/ekd500, created when missing), so a start from the desktop menu finds the same station list.</translation>
    </message>
    <message>
        <source>Die Sprache des Programms: de oder en (für den nächsten Start gemerkt; ohne sie die des Systems: Deutsch bei deutscher oder schlichter C-Locale, sonst Englisch).</source>
        <translation>The program&apos;s language: de or en (remembered for the next start; without it, the system&apos;s: German for a German or a plain C locale, else English).</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANG</translation>
    </message>
    <message>
        <source>--language nimmt de oder en, nicht „%1“</source>
        <translation>--language takes de or en, not &quot;%1&quot;</translation>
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
        <translation>--format takes csv or gqrx, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--quiet-time nimmt Millisekunden von 0 bis 10000, nicht „%1“</source>
        <translation>--quiet-time takes milliseconds from 0 to 10000, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--sim-delivery nimmt whole, char oder usb:N:MS, nicht „%1“</source>
        <translation>--sim-delivery takes whole, char or usb:N:MS, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>(ekd500 --help nennt die Optionen)</source>
        <translation>(ekd500 --help lists the options)</translation>
    </message>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen oder betreten.</source>
        <translation>The folder %1 cannot be created or entered.</translation>
    </message>
    <message>
        <source>Die Frontplatte als Web-Seite auf PORT anbieten (%1 ist üblich), auf der Loopback-Adresse, wenn keine ADRESSE genannt ist; jede andere Adresse nur mit Passwort (ekd500 web-password). Für den nächsten Start gemerkt; &quot;off&quot; schaltet sie ab.</source>
        <translation>Serve the front panel as a web page on PORT (%1 is usual), on the loopback address unless an ADDRESS is given; any other address only with a password (ekd500 web-password). Remembered for the next start; &quot;off&quot; switches it off.</translation>
    </message>
    <message>
        <source>Die Web-Seite über TLS (https) anbieten, mit diesem Zertifikat (PEM); mit --web-key. Für den nächsten Start gemerkt; &quot;off&quot; schaltet TLS ab.</source>
        <translation>Serve the web page over TLS (https) with this certificate (PEM); with --web-key. Remembered for the next start; &quot;off&quot; switches TLS off.</translation>
    </message>
    <message>
        <source>Der private Schlüssel (PEM) zu --web-cert.</source>
        <translation>The private key (PEM) for --web-cert.</translation>
    </message>
    <message>
        <source>web-password nimmt listen, operate oder nichts (operate)</source>
        <translation>web-password takes listen, operate or nothing (operate)</translation>
    </message>
    <message>
        <source>--web-cert und --web-key gehören zusammen</source>
        <translation>--web-cert and --web-key go together</translation>
    </message>
    <message>
        <source>%1 nimmt [ADRESSE:]PORT oder off, nicht „%2“</source>
        <translation>%1 takes [ADDRESS:]PORT or off, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--port braucht den Namen einer seriellen Schnittstelle, etwa /dev/ttyUSB0 (ekd500 --list-ports nennt sie)</source>
        <translation>--port needs the name of a serial port, such as /dev/ttyUSB0 (ekd500 --list-ports lists them)</translation>
    </message>
    <message>
        <source>Weitere Namen, unter denen die Web-Seite erreicht wird (durch Kommas getrennt, etwa ein Name im Heimnetz); sonst nur dieser Rechner: localhost, sein Name und seine Adressen. Für den nächsten Start gemerkt; &quot;off&quot; vergisst sie.</source>
        <translation>Further names the web page is reached under (comma-separated, such as a name in the home network); otherwise only this computer: localhost, its name and its addresses. Remembered for the next start; &quot;off&quot; forgets them.</translation>
    </message>
    <message>
        <source>NAMEN</source>
        <translation>NAMES</translation>
    </message>
    <message>
        <source>Ohne Fenster laufen, wie ekd500 serve: die Schnittstelle wird beim Start geöffnet, rigctld-Server und Web-Seite wie eingestellt; Meldungen auf stderr, Ende mit SIGTERM.</source>
        <translation>Run without a window, as ekd500 serve: the port is opened at the start, the rigctld server and the web page as set; messages on stderr, ended by SIGTERM.</translation>
    </message>
    <message>
        <source>serve nimmt keine DATEI</source>
        <translation>serve takes no FILE</translation>
    </message>
    <message>
        <source>Der Toneingang, an dem der Ton des Empfängers ankommt (Name oder Kennung, wie --list-audio-inputs sie nennt; sonst der Standardeingang des Systems). Für den nächsten Start gemerkt; &quot;off&quot; schaltet den Ton ab.</source>
        <translation>The sound input the receiver&apos;s audio comes in on (name or id, as --list-audio-inputs lists them; default: the system&apos;s default input). Remembered for the next start; &quot;off&quot; switches the sound off.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Die vorhandenen Toneingänge mit Kennung und Namen auflisten und beenden.</source>
        <translation>List the sound inputs present, with id and name, and exit.</translation>
    </message>
    <message>
        <source>Bitrate des Tons für die Web-Seite in kbit/s, %1 bis %2 (sonst %3; weniger für ein Telefon an einer schwachen Verbindung). Für den nächsten Start gemerkt.</source>
        <translation>Bit rate of the sound for the web page in kbit/s, %1 to %2 (default %3; less for a phone on a weak link). Remembered for the next start.</translation>
    </message>
    <message>
        <source>--audio-input braucht den Namen eines Toneingangs oder off (ekd500 --list-audio-inputs nennt sie)</source>
        <translation>--audio-input needs the name of a sound input, or off (ekd500 --list-audio-inputs lists them)</translation>
    </message>
    <message>
        <source>--audio-bitrate nimmt kbit/s von %1 bis %2, nicht „%3“</source>
        <translation>--audio-bitrate takes kbit/s from %1 to %2, not &quot;%3&quot;</translation>
    </message>
    <message>
        <source>Der Ordner der Aufnahmen (sonst der Musikordner des Benutzers, ekd500/). Für den nächsten Start gemerkt.</source>
        <translation>The recordings&apos; folder (default: the user&apos;s music folder, ekd500/). Remembered for the next start.</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>--recordings braucht einen Ordner</source>
        <translation>--recordings needs a folder</translation>
    </message>
    <message>
        <source>timers nimmt nichts weiter</source>
        <translation>timers takes nothing more</translation>
    </message>
    <message>
        <source>Keine Anzeige gefunden: das Fenster braucht eine grafische Sitzung (DISPLAY oder WAYLAND_DISPLAY). Ohne Anzeige gehen --help, --version, --list-ports, --list-audio-inputs und die Befehle import, export, schedule, web-password und timers.</source>
        <translation>No display found: the window needs a graphical session (DISPLAY or WAYLAND_DISPLAY). Without a display, --help, --version, --list-ports, --list-audio-inputs and the commands import, export, schedule, web-password and timers work.</translation>
    </message>
    <message>
        <source>Aufnahmen als opus (Ogg Opus, sonst) oder flac (verlustfrei, etwa zehnmal so groß). Für den nächsten Start gemerkt.</source>
        <translation>Recordings as opus (Ogg Opus, the default) or flac (lossless, about ten times the size). Remembered for the next start.</translation>
    </message>
    <message>
        <source>--recording-format nimmt opus oder flac, nicht „%1“</source>
        <translation>--recording-format takes opus or flac, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>BEFEHL</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>Den Ton des Empfängers als Ogg-Opus-Strom an einen Icecast-Server schicken (icecast://HOST:PORT/EINHÄNGEPUNKT; das Quell-Passwort setzt ekd500 icecast-password). Für den nächsten Start gemerkt; &quot;off&quot; schaltet ihn ab.</source>
        <translation>Send the receiver&apos;s sound as an Ogg Opus stream to an Icecast server (icecast://HOST:PORT/MOUNT; ekd500 icecast-password sets the source password). Remembered for the next start; &quot;off&quot; switches it off.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>import DATEI: die Stationen einer Access-Datei (der des alten Programms), von gqrx-Lesezeichen oder einer CSV-Datei zu ekd500.mdb in diesem Ordner hinzufügen. export DATEI: die Liste als CSV oder gqrx-Lesezeichen schreiben. schedule DATEI: einen Sendeplan (EiBi sked-XNN.csv) neben den anderen laden; eine Datei gleichen Namens wird ersetzt. web-password [listen]: das Passwort der Web-Seite zum Bedienen (oder zum Zuhören) setzen, von der Standardeingabe gelesen (am Terminal zweimal gefragt, aus einer Pipe eine Zeile oder zwei gleiche); leer entfernt es. Ein Befehl, der scheitert, endet mit 1 und hinterlässt keine neue Liste; import endet auch mit 1, wenn nichts übernommen wurde und nichts schon da war. timers: die Aufnahme-Timer mit ihrer nächsten Aufnahme und ihren Überschneidungen zeigen. icecast-password: das Quell-Passwort des Icecast-Servers setzen, von der Standardeingabe gelesen wie bei web-password. serve: ohne Fenster laufen (siehe --headless).</source>
        <translation>import FILE: add the stations of an Access file (the old program&apos;s), of gqrx bookmarks or of a CSV file to ekd500.mdb in this folder. export FILE: write the list as CSV or gqrx bookmarks. schedule FILE: load a broadcast schedule (EiBi sked-XNN.csv) beside the others; a file of the same name is replaced. web-password [listen]: set the web page&apos;s password to operate (or to listen), read from standard input (asked twice at a terminal; from a pipe one line, or two equal ones); empty removes it. A command that fails ends with 1 and leaves no new list behind; import ends with 1 too when nothing was added and nothing was there already. timers: show the recording timers with their next recording and their overlaps. icecast-password: set the Icecast server&apos;s source password, read from standard input as with web-password. serve: run without a window (see --headless).</translation>
    </message>
    <message>
        <source>[import|export|schedule DATEI | web-password [listen] | icecast-password | timers | serve]</source>
        <translation>[import|export|schedule FILE | web-password [listen] | icecast-password | timers | serve]</translation>
    </message>
    <message>
        <source>icecast-password nimmt nichts weiter</source>
        <translation>icecast-password takes nothing more</translation>
    </message>
    <message>
        <source>--icecast: %1</source>
        <translation>--icecast: %1</translation>
    </message>
</context>
<context>
    <name>Counted</name>
    <message numerus="yes">
        <source>%n Station(en)</source>
        <translation>
            <numerusform>%n station</numerusform>
            <numerusform>%n stations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Zeile(n)</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Sendung(en)</source>
        <translation>
            <numerusform>%n broadcast</numerusform>
            <numerusform>%n broadcasts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Stationsliste des alten Programms</source>
        <translation>Station list of the old program</translation>
    </message>
    <message>
        <source>%1 ist die Access-Datenbank des alten EKD-500-Programms.

Sollen ihre Stationen in eine neue Stationsliste übernommen werden? Die Access-Datei bleibt Byte für Byte erhalten und heißt danach ekd500-access.mdb.</source>
        <translation>%1 is the Access database of the old EKD 500 program.

Should its stations be taken into a new station list? The Access file is kept byte for byte and is then called ekd500-access.mdb.</translation>
    </message>
    <message>
        <source>Stationsliste</source>
        <translation>Station list</translation>
    </message>
    <message>
        <source>Woanders speichern …</source>
        <translation>Save elsewhere …</translation>
    </message>
    <message>
        <source>Später</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Stationsliste speichern</source>
        <translation>Save station list</translation>
    </message>
    <message>
        <source>Stationsliste (*.mdb);;Alle Dateien (*)</source>
        <translation>Station list (*.mdb);;All files (*)</translation>
    </message>
    <message>
        <source>Netzwerk-Server</source>
        <translation>Network server</translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) soll auf %1 lauschen: von dort aus kann jeder, der den Rechner erreicht, ohne Anmeldung den Empfänger abstimmen.

Wirklich vom Netz aus erreichbar machen?</source>
        <translation>The network server (rigctld) is to listen on %1: from there anyone who reaches this computer can tune the receiver without signing in.

Really make it reachable from the network?</translation>
    </message>
    <message>
        <source>Sendeplan laden (EiBi, sked-XNN.csv)</source>
        <translation>Load schedule (EiBi, sked-XNN.csv)</translation>
    </message>
    <message>
        <source>EiBi-Sendeplan (*.csv);;Alle Dateien (*)</source>
        <translation>EiBi schedule (*.csv);;All files (*)</translation>
    </message>
</context>
<context>
    <name>EkdPort</name>
    <message>
        <source>Die Schnittstelle lässt sich nicht öffnen.</source>
        <translation>The port cannot be opened.</translation>
    </message>
</context>
<context>
    <name>FeatureStatus</name>
    <message numerus="yes">
        <source>Netzwerk-Server (rigctld) auf %1: %n Programm(e) verbunden</source>
        <translation>
            <numerusform>Network server (rigctld) on %1: %n program connected</numerusform>
            <numerusform>Network server (rigctld) on %1: %n programs connected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Web-Seite auf %1: %n Browser verbunden</source>
        <translation>
            <numerusform>Web page at %1: %n browser connected</numerusform>
            <numerusform>Web page at %1: %n browsers connected</numerusform>
        </translation>
    </message>
    <message>
        <source>Icecast-Strom an %1</source>
        <translation>Icecast stream to %1</translation>
    </message>
    <message numerus="yes">
        <source>Ton von %1: %n Zuhörer</source>
        <translation>
            <numerusform>Sound from %1: %n listener</numerusform>
            <numerusform>Sound from %1: %n listeners</numerusform>
        </translation>
    </message>
    <message>
        <source>Aufnahme: %1</source>
        <translation>Recording: %1</translation>
    </message>
</context>
<context>
    <name>FrontPanel</name>
    <message>
        <source>Öffnet/Schliesst die COM-Ports</source>
        <translation>Opens/closes the COM ports</translation>
    </message>
    <message>
        <source>Sendeplan … (F9)</source>
        <translation>Schedule … (F9)</translation>
    </message>
    <message>
        <source>Sendeplan laden …</source>
        <translation>Load schedule …</translation>
    </message>
    <message>
        <source>Pegelverlauf … (F10)</source>
        <translation>Level history … (F10)</translation>
    </message>
    <message>
        <source>Empfang eintragen (F11)</source>
        <translation>Log reception (F11)</translation>
    </message>
    <message>
        <source>Empfangslog … (F12)</source>
        <translation>Reception log … (F12)</translation>
    </message>
    <message>
        <source>Bandansicht … (Umschalt+F9)</source>
        <translation>Band view … (Shift+F9)</translation>
    </message>
    <message>
        <source>Aufnehmen / Aufnahme beenden (Umschalt+F11)</source>
        <translation>Record / end the recording (Shift+F11)</translation>
    </message>
    <message>
        <source>Timer … (Umschalt+F12)</source>
        <translation>Timers … (Shift+F12)</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>Empfangsfrequenz</source>
        <translation>Received frequency</translation>
    </message>
    <message>
        <source>Empfangsfrequenz: %1</source>
        <translation>Received frequency: %1</translation>
    </message>
    <message>
        <source>Der Empfänger ist wieder frei</source>
        <translation>The receiver is free again</translation>
    </message>
    <message>
        <source>Aufnahme läuft: %1</source>
        <translation>Recording: %1</translation>
    </message>
    <message>
        <source>Aufnahme beendet</source>
        <translation>Recording ended</translation>
    </message>
    <message>
        <source>Aufnahme beendet: %1</source>
        <translation>Recording ended: %1</translation>
    </message>
    <message>
        <source>Noch kein Pegel</source>
        <translation>No level yet</translation>
    </message>
    <message>
        <source>Kein Pegel: die Schnittstelle ist geschlossen</source>
        <translation>No level: the serial port is closed</translation>
    </message>
    <message>
        <source>Pegel über %1 dBµV (TX)</source>
        <translation>Level above %1 dBµV (TX)</translation>
    </message>
    <message>
        <source>%1 dBµV, %2</source>
        <translation>%1 dBµV, %2</translation>
    </message>
    <message>
        <source>, gehalten %1 dBµV</source>
        <translation>, held %1 dBµV</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Pegelverlauf</source>
        <translation>Level history</translation>
    </message>
    <message>
        <source>laufend</source>
        <translation>live</translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation>Save picture …</translation>
    </message>
    <message>
        <source>CSV speichern …</source>
        <translation>Save CSV …</translation>
    </message>
    <message>
        <source>Rad: Zeitspanne · ziehen: verschieben</source>
        <translation>Wheel: time span · drag: move</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>pegel.png</source>
        <translation>level.png</translation>
    </message>
    <message>
        <source>CSV speichern</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>pegel.csv</source>
        <translation>level.csv</translation>
    </message>
    <message>
        <source>5 Minuten</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>30 Minuten</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 Stunde</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>6 Stunden</source>
        <translation>6 hours</translation>
    </message>
    <message>
        <source>24 Stunden</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation>Time span</translation>
    </message>
</context>
<context>
    <name>IcecastFeature</name>
    <message>
        <source>Icecast: %1 ist keine Adresse für den Strom (%2)</source>
        <translation>Icecast: %1 is no address for the stream (%2)</translation>
    </message>
    <message>
        <source>Icecast: kein Quell-Passwort gesetzt (ekd500 icecast-password)</source>
        <translation>Icecast: no source password set (ekd500 icecast-password)</translation>
    </message>
    <message>
        <source>Icecast auf %1 nimmt das Quell-Passwort nicht an (ekd500 icecast-password); kein neuer Versuch</source>
        <translation>Icecast at %1 refuses the source password (ekd500 icecast-password); not tried again</translation>
    </message>
    <message>
        <source>Icecast auf %1: den Einhängepunkt belegt schon eine andere Quelle; kein neuer Versuch</source>
        <translation>Icecast at %1: another source already holds the mount; not tried again</translation>
    </message>
    <message>
        <source>Icecast auf %1: die Verbindung ist abgebrochen (%2); neuer Versuch in %3 s</source>
        <translation>Icecast at %1: the connection broke (%2); trying again in %3 s</translation>
    </message>
    <message>
        <source>Icecast auf %1 antwortet nicht (%2); neuer Versuch in %3 s</source>
        <translation>Icecast at %1 does not answer (%2); trying again in %3 s</translation>
    </message>
</context>
<context>
    <name>IcecastLink</name>
    <message>
        <source>erwartet: icecast://HOST:PORT/EINHÄNGEPUNKT</source>
        <translation>expected: icecast://HOST:PORT/MOUNT</translation>
    </message>
    <message>
        <source>das Passwort gehört nicht in die Adresse (ekd500 icecast-password)</source>
        <translation>the password does not belong in the address (ekd500 icecast-password)</translation>
    </message>
    <message>
        <source>kein Rechner in der Adresse</source>
        <translation>no host in the address</translation>
    </message>
    <message>
        <source>kein gültiger Port</source>
        <translation>no valid port</translation>
    </message>
    <message>
        <source>kein Einhängepunkt in der Adresse (…/ekd500.opus)</source>
        <translation>no mount point in the address (…/ekd500.opus)</translation>
    </message>
    <message>
        <source>keine Antwort in %1 s</source>
        <translation>no answer in %1 s</translation>
    </message>
    <message>
        <source>der Server nimmt nichts mehr an</source>
        <translation>the server takes nothing more</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Mo</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Di</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Do</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>So</source>
        <translation>Sun</translation>
    </message>
</context>
<context>
    <name>ListCare</name>
    <message>
        <source>Stationsliste</source>
        <translation>Station list</translation>
    </message>
    <message>
        <source>%1 übernommen. Die Access-Datei liegt unverändert als %2 daneben.</source>
        <translation>%1 taken over. The Access file lies unchanged beside it as %2.</translation>
    </message>
    <message>
        <source>Die Stationsliste liegt jetzt in %1; dort wird weiter gespeichert. Beim nächsten Start öffnet das Programm wieder %2: die Datei dorthin kopieren, um mit ihr weiterzuarbeiten.</source>
        <translation>The station list is now in %1 and is saved there from now on. At the next start the program opens %2 again: copy the file there to go on working with it.</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Empfangslog</source>
        <translation>Reception log</translation>
    </message>
    <message>
        <source>CSV speichern …</source>
        <translation>Save CSV …</translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Doppelklick: ändern (die Zeit als JJJJ-MM-TT hh:mm UTC); Entf: markierte Einträge löschen</source>
        <translation>Double-click: edit (the time as YYYY-MM-DD hh:mm UTC); Del: delete the selected entries</translation>
    </message>
    <message>
        <source>Einträge löschen</source>
        <translation>Delete entries</translation>
    </message>
    <message>
        <source>Empfang eintragen</source>
        <translation>Log reception</translation>
    </message>
    <message>
        <source>CSV speichern</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>empfangslog.csv</source>
        <translation>reception-log.csv</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht schreiben: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
    <message>
        <source>Der Empfänger hat noch keine Frequenz gemeldet.</source>
        <translation>The receiver has not reported a frequency yet.</translation>
    </message>
    <message>
        <source>Der Eintrag (Bemerkung „%1“) bleibt vorgemerkt und wird beim nächsten Eintrag wieder gespeichert.</source>
        <translation>The entry (remark “%1”) is kept and saved again with the next entry.</translation>
    </message>
    <message>
        <source>%1 Einträge (zuletzt mit der Bemerkung „%2“) bleiben vorgemerkt und werden beim nächsten Eintrag wieder gespeichert.</source>
        <translation>%1 entries (the last with the remark “%2”) are kept and saved again with the next entry.</translation>
    </message>
    <message>
        <source>Den markierten Eintrag löschen?</source>
        <translation>Delete the selected entry?</translation>
    </message>
    <message>
        <source>Die %1 markierten Einträge löschen?</source>
        <translation>Delete the %1 selected entries?</translation>
    </message>
    <message>
        <source>z. B. 45444</source>
        <translation>e.g. 45444</translation>
    </message>
    <message>
        <source>Bemerkung:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>SINPO:</source>
        <translation>SINPO:</translation>
    </message>
    <message>
        <source>fünf Ziffern (oder drei für SIO) von 1 bis 5</source>
        <translation>five digits (or three for SIO) from 1 to 5</translation>
    </message>
    <message>
        <source>Station, Bemerkung …</source>
        <translation>Station, remark …</translation>
    </message>
    <message>
        <source>alle Tage</source>
        <translation>all days</translation>
    </message>
    <message>
        <source>heute (UTC)</source>
        <translation>today (UTC)</translation>
    </message>
    <message>
        <source>7 Tage</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>30 Tage</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>365 Tage</source>
        <translation>365 days</translation>
    </message>
    <message>
        <source>ADIF speichern …</source>
        <translation>Save ADIF …</translation>
    </message>
    <message>
        <source>Empfangsbericht …</source>
        <translation>Reception report …</translation>
    </message>
    <message>
        <source>ADIF speichern</source>
        <translation>Save ADIF</translation>
    </message>
    <message>
        <source>empfangslog.adi</source>
        <translation>reception-log.adi</translation>
    </message>
    <message>
        <source>Empfangsbericht</source>
        <translation>Reception report</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Der Suchlauf hat keine Station gehört.</source>
        <translation>The scan heard no station.</translation>
    </message>
    <message>
        <source>Die gezeigten Einträge für Logbuchprogramme (ADIF, als SWL markiert; .adi in ASCII, .adx mit dem vollen Text)</source>
        <translation>The entries shown, for logging programs (ADIF, flagged SWL; .adi in ASCII, .adx with the full text)</translation>
    </message>
    <message>
        <source>ADIF (*.adi);;ADX, ADIF als XML mit Umlauten (*.adx);;Alle Dateien (*)</source>
        <translation>ADIF (*.adi);;ADX, ADIF as XML with the full text (*.adx);;All files (*)</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Aufnahme abspielen</source>
        <translation>Play the recording</translation>
    </message>
    <message>
        <source>Ordner der Aufnahme öffnen</source>
        <translation>Open the recording&apos;s folder</translation>
    </message>
    <message>
        <source>Pegelverlauf der Aufnahme …</source>
        <translation>Level history of the recording …</translation>
    </message>
    <message>
        <source>Zu diesem Eintrag gibt es keine Aufnahme.</source>
        <translation>This entry has no recording.</translation>
    </message>
    <message>
        <source>Die Aufnahme %1 ist nicht mehr da.</source>
        <translation>The recording %1 is gone.</translation>
    </message>
    <message>
        <source>Der Ordner %1 ist nicht mehr da.</source>
        <translation>The folder %1 is gone.</translation>
    </message>
    <message>
        <source>Zur Aufnahme gibt es keinen Pegelverlauf (%1).</source>
        <translation>The recording has no level history (%1).</translation>
    </message>
    <message>
        <source>Pegelverlauf: %1</source>
        <translation>Level history: %1</translation>
    </message>
    <message>
        <source>Kein Programm zum Abspielen gefunden. Die Aufnahme liegt in %1</source>
        <translation>No program found to play it. The recording is at %1</translation>
    </message>
    <message>
        <source>Kein Dateimanager gefunden, der den Ordner öffnet. Die Aufnahmen liegen in %1</source>
        <translation>No file manager found to open the folder. The recordings are in %1</translation>
    </message>
    <message>
        <source>Einträge filtern</source>
        <translation>Filter the entries</translation>
    </message>
    <message>
        <source>Einträge des Empfangslogs</source>
        <translation>Reception log entries</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation>Time span</translation>
    </message>
</context>
<context>
    <name>PageChannels</name>
    <message>
        <source>Zu viele Befehle auf einmal: bitte kurz warten.</source>
        <translation>Too many commands at once: please wait a moment.</translation>
    </message>
</context>
<context>
    <name>PageSound</name>
    <message>
        <source>Dieses Programm gibt keinen Ton.</source>
        <translation>This program gives no sound.</translation>
    </message>
    <message>
        <source>Es hören schon %1 Seiten zu, mehr gehen nicht. Bitte später noch einmal.</source>
        <translation>%1 pages are listening already, no more can. Please try again later.</translation>
    </message>
    <message>
        <source>Der Bediener hört jetzt zu; sein Platz ging vor. Bitte später noch einmal.</source>
        <translation>The operator is listening now and took this place first. Please try again later.</translation>
    </message>
</context>
<context>
    <name>PanelControls</name>
    <message>
        <source>Empfangsfrequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Frequenzeingabe</source>
        <translation>Frequency entry</translation>
    </message>
    <message>
        <source>Öffnet/Schliesst die COM-Ports</source>
        <translation>Opens/closes the COM ports</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Frequenzschritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Regelung</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Hand/Schnell</source>
        <translation>Manual/Fast</translation>
    </message>
    <message>
        <source>Hand/Langsam</source>
        <translation>Manual/Slow</translation>
    </message>
    <message>
        <source>Schnell</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Langsam</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Datenbank</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>vom Empfänger</source>
        <translation>from receiver</translation>
    </message>
    <message>
        <source>suchen</source>
        <translation>find</translation>
    </message>
    <message>
        <source>Datenbank aktiv</source>
        <translation>Database active</translation>
    </message>
    <message>
        <source>Gedrückt: Daten werden an den EKD500 gesendet</source>
        <translation>Pressed: data are sent to the EKD500</translation>
    </message>
    <message>
        <source>Stationsname</source>
        <translation>Station name</translation>
    </message>
    <message>
        <source>Frequenz (KHz)</source>
        <translation>Frequency (kHz)</translation>
    </message>
    <message>
        <source>Gehaltenes Maximum</source>
        <translation>Held maximum</translation>
    </message>
    <message>
        <source>Feldstärke</source>
        <translation>Field strength</translation>
    </message>
    <message>
        <source>Frequenz eingeben (kHz)</source>
        <translation>Enter frequency (kHz)</translation>
    </message>
    <message>
        <source>Ziffern, auch auf dem Ziffernblock; Enter sendet die Frequenz</source>
        <translation>Digits, on the keypad too; Enter sends the frequency</translation>
    </message>
    <message>
        <source>Frequenz senden</source>
        <translation>Send frequency</translation>
    </message>
    <message>
        <source>Taste E: sendet die eingegebene Frequenz</source>
        <translation>Key E: sends the frequency typed</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Öffnet oder schließt die Schnittstelle zum Empfänger; das Kontextmenü wählt sie</source>
        <translation>Opens or closes the port to the receiver; its context menu chooses it</translation>
    </message>
    <message>
        <source>Schritt abwärts</source>
        <translation>Step down</translation>
    </message>
    <message>
        <source>Stimmt um die gewählte Schrittweite tiefer ab</source>
        <translation>Tunes lower by the step chosen</translation>
    </message>
    <message>
        <source>Schritt aufwärts</source>
        <translation>Step up</translation>
    </message>
    <message>
        <source>Stimmt um die gewählte Schrittweite höher ab</source>
        <translation>Tunes higher by the step chosen</translation>
    </message>
    <message>
        <source>Schrittweite (kHz)</source>
        <translation>Step size (kHz)</translation>
    </message>
    <message>
        <source>Kanal abwärts</source>
        <translation>Channel down</translation>
    </message>
    <message>
        <source>Kanal aufwärts</source>
        <translation>Channel up</translation>
    </message>
    <message>
        <source>Kanalnummer</source>
        <translation>Channel number</translation>
    </message>
    <message>
        <source>Kanal speichern</source>
        <translation>Store channel</translation>
    </message>
    <message>
        <source>Speichert die Einstellung unter der Kanalnummer</source>
        <translation>Stores the setting under the channel number</translation>
    </message>
    <message>
        <source>Kanal aufrufen</source>
        <translation>Call channel</translation>
    </message>
    <message>
        <source>Ruft die unter der Kanalnummer gespeicherte Einstellung auf</source>
        <translation>Calls the setting stored under the channel number</translation>
    </message>
    <message>
        <source>Kanal 99 aufrufen</source>
        <translation>Call channel 99</translation>
    </message>
    <message>
        <source>Kanal 98 aufrufen</source>
        <translation>Call channel 98</translation>
    </message>
    <message>
        <source>Betriebsart %1</source>
        <translation>Mode %1</translation>
    </message>
    <message>
        <source>Bandbreite %1</source>
        <translation>Bandwidth %1</translation>
    </message>
    <message>
        <source>Frequenz der Station (kHz)</source>
        <translation>Station frequency (kHz)</translation>
    </message>
    <message>
        <source>Betriebsart der Station (M, Ziffer 1 bis 8)</source>
        <translation>Station mode (M, digit 1 to 8)</translation>
    </message>
    <message>
        <source>Bandbreite der Station (B, Ziffer 1 bis 8)</source>
        <translation>Station bandwidth (B, digit 1 to 8)</translation>
    </message>
    <message>
        <source>Station löschen</source>
        <translation>Delete station</translation>
    </message>
    <message>
        <source>Neue Station</source>
        <translation>New station</translation>
    </message>
    <message>
        <source>Neue Station vom Empfänger</source>
        <translation>New station from the receiver</translation>
    </message>
    <message>
        <source>Station suchen</source>
        <translation>Find station</translation>
    </message>
    <message>
        <source>Stationsliste</source>
        <translation>Station list</translation>
    </message>
    <message>
        <source>Nach Stationsname sortieren</source>
        <translation>Sort by station name</translation>
    </message>
    <message>
        <source>Nach Frequenz sortieren</source>
        <translation>Sort by frequency</translation>
    </message>
    <message>
        <source>Nach Betriebsart sortieren</source>
        <translation>Sort by mode</translation>
    </message>
    <message>
        <source>Nach Bandbreite sortieren</source>
        <translation>Sort by bandwidth</translation>
    </message>
    <message>
        <source>Eine Zeile wählen (Pfeiltasten oder Klick) stimmt ihre Station ab</source>
        <translation>Choosing a row (arrow keys or a click) tunes its station</translation>
    </message>
    <message>
        <source>Empfänger</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>Bandbreite</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation>Mode</translation>
    </message>
</context>
<context>
    <name>PanelMirror</name>
    <message>
        <source>Diese Station gibt es nicht mehr in der Liste.</source>
        <translation>This station is no longer in the list.</translation>
    </message>
    <message>
        <source>Nur zum Zuhören angemeldet: einstellen kann, wer sich zum Bedienen anmeldet.</source>
        <translation>Signed in to listen only: to set, sign in to operate.</translation>
    </message>
    <message>
        <source>Hier ist kein Empfänger.</source>
        <translation>There is no receiver here.</translation>
    </message>
</context>
<context>
    <name>PanelNotes</name>
    <message>
        <source>Aufnahme läuft: %1</source>
        <translation>Recording: %1</translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz: der Empfänger blieb bei %2 kHz.</source>
        <translation>“%1” is no frequency: the receiver stayed at %2 kHz.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz</source>
        <translation>“%1” is no frequency</translation>
    </message>
    <message>
        <source> (sein Bereich: %1 bis %2 kHz)</source>
        <translation> (its range: %1 to %2 kHz)</translation>
    </message>
    <message>
        <source>Eingegeben %1 kHz, der Empfänger stellte %2 kHz ein%3.</source>
        <translation>Typed %1 kHz, the receiver tuned %2 kHz%3.</translation>
    </message>
    <message>
        <source>%1 kHz statt %2</source>
        <translation>%1 kHz, not %2</translation>
    </message>
    <message>
        <source>keine Antwort vom Empfänger</source>
        <translation>no reply from the receiver</translation>
    </message>
    <message>
        <source>Letzter bekannter Stand: die Schnittstelle ist geschlossen.</source>
        <translation>Last known state: the port is closed.</translation>
    </message>
    <message numerus="yes">
        <source>Der Empfänger antwortet nicht (%n Anfrage(n) ohne Antwort): Kabel, Stromversorgung und seine Schnittstelle (2400 Baud, 7E2) prüfen.</source>
        <translation>
            <numerusform>The receiver does not answer (%n request without reply): check the cable, the power supply and its interface (2400 baud, 7E2).</numerusform>
            <numerusform>The receiver does not answer (%n requests without reply): check the cable, the power supply and its interface (2400 baud, 7E2).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PanelTexts</name>
    <message>
        <source>Anzeige: Betriebsart %1, Bandbreite %2, Statuszeichen des Empfängers „%3“, Frequenz %4 kHz</source>
        <translation>Display: mode %1, bandwidth %2, the receiver&apos;s status character “%3”, frequency %4 kHz</translation>
    </message>
</context>
<context>
    <name>PortButton</name>
    <message>
        <source>Öffnet/Schliesst die COM-Ports</source>
        <translation>Opens/closes the COM ports</translation>
    </message>
    <message numerus="yes">
        <source>Der Empfänger antwortet nicht (%n Anfrage(n) ohne Antwort).</source>
        <translation>
            <numerusform>The receiver does not answer (%n request without reply).</numerusform>
            <numerusform>The receiver does not answer (%n requests without reply).</numerusform>
        </translation>
    </message>
    <message>
        <source>Keine seriellen Schnittstellen gefunden</source>
        <translation>No serial ports found</translation>
    </message>
    <message>
        <source>Simulierter Empfänger in Betrieb</source>
        <translation>Simulated receiver in use</translation>
    </message>
    <message>
        <source>Netzwerk-Server (rigctld) auf %1</source>
        <translation>Network server (rigctld) on %1</translation>
    </message>
    <message>
        <source>Web-Seite auf %1</source>
        <translation>Web page at %1</translation>
    </message>
    <message>
        <source>Toneingang</source>
        <translation>Sound input</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Standardeingang des Systems</source>
        <translation>The system&apos;s default input</translation>
    </message>
    <message>
        <source>%1 (fehlt)</source>
        <translation>%1 (missing)</translation>
    </message>
    <message>
        <source>Web-Seite stattdessen auf %1</source>
        <translation>Web page on %1 instead</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle: offen</source>
        <translation>Serial port: open</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle: geschlossen</source>
        <translation>Serial port: closed</translation>
    </message>
    <message>
        <source>Icecast-Strom an %1</source>
        <translation>Icecast stream to %1</translation>
    </message>
</context>
<context>
    <name>PortHolder</name>
    <message>
        <source>PID %1</source>
        <translation>PID %1</translation>
    </message>
    <message>
        <source>%1 (PID %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>Den Port %1 hält schon ein anderes Programm.</source>
        <translation>Another program already holds port %1.</translation>
    </message>
    <message>
        <source>Den Port %1 hält schon %2.</source>
        <translation>Port %1 is already held by %2.</translation>
    </message>
    <message>
        <source>Frei ist etwa %1 (%2 %1); oder das andere Programm beenden.</source>
        <translation>Free is %1, for one (%2 %1); or end the other program.</translation>
    </message>
    <message>
        <source>Mit %1 einen anderen Port wählen oder das andere Programm beenden.</source>
        <translation>Choose another port with %1, or end the other program.</translation>
    </message>
</context>
<context>
    <name>ProgramCore</name>
    <message>
        <source>Aufnahme</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Aufnahme (%1)</source>
        <translation>Recording (%1)</translation>
    </message>
    <message>
        <source>Aufnahme; endete unerwartet (das Programm lief nicht weiter), beim nächsten Start gefunden</source>
        <translation>Recording; ended unexpectedly (the program did not go on), found at the next start</translation>
    </message>
    <message>
        <source>Eine Aufnahme endete unerwartet und steht jetzt im Log: %1 (%2)</source>
        <translation>A recording ended unexpectedly and is now in the log: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>Receiver</name>
    <message>
        <source>CW, Telegrafie</source>
        <translation>CW, telegraphy</translation>
    </message>
    <message>
        <source>AM</source>
        <translation>AM</translation>
    </message>
    <message>
        <source>Einseitenband, reduzierter Träger</source>
        <translation>single sideband, reduced carrier</translation>
    </message>
    <message>
        <source>SSB, unterdrückter Träger</source>
        <translation>SSB, suppressed carrier</translation>
    </message>
    <message>
        <source>zwei unabhängige Seitenbänder, reduzierter Träger</source>
        <translation>two independent sidebands, reduced carrier</translation>
    </message>
    <message>
        <source>zwei unabhängige Seitenbänder</source>
        <translation>two independent sidebands</translation>
    </message>
    <message>
        <source>oberes Seitenband</source>
        <translation>upper sideband</translation>
    </message>
    <message>
        <source>unteres Seitenband</source>
        <translation>lower sideband</translation>
    </message>
</context>
<context>
    <name>ReceiverControl</name>
    <message>
        <source>Der Empfänger ist nicht bereit (Schnittstelle zu oder kein CTS).</source>
        <translation>The receiver is not ready (port closed or no CTS).</translation>
    </message>
    <message>
        <source>Hier wird nicht aufgenommen.</source>
        <translation>No recordings here.</translation>
    </message>
    <message>
        <source>vom Bediener beendet</source>
        <translation>ended by the operator</translation>
    </message>
</context>
<context>
    <name>ReceptionLog</name>
    <message>
        <source>Die Stationsliste ist nicht geöffnet.</source>
        <translation>The station list is not open.</translation>
    </message>
    <message>
        <source>Empfangslog</source>
        <translation>Reception log</translation>
    </message>
    <message>
        <source>Das Empfangslog ist schreibgeschützt.</source>
        <translation>The reception log is read-only.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zeit: bitte als JJJJ-MM-TT hh:mm (UTC) eingeben.</source>
        <translation>“%1” is no time: please type it as YYYY-MM-DD hh:mm (UTC).</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl.</source>
        <translation>“%1” is no number.</translation>
    </message>
    <message>
        <source>Der Eintrag ist nicht mehr da.</source>
        <translation>The entry is gone.</translation>
    </message>
    <message>
        <source>„%1“ ist kein SINPO: fünf Ziffern (oder drei für SIO) von 1 bis 5.</source>
        <translation>“%1” is no SINPO: five digits (or three for SIO) from 1 to 5.</translation>
    </message>
    <message>
        <source>Empfangsbericht</source>
        <translation>Reception report</translation>
    </message>
    <message>
        <source>Ich habe Ihre Sendung mit folgendem Ergebnis empfangen:</source>
        <translation>I received your transmission as follows:</translation>
    </message>
    <message>
        <source>Station: %1</source>
        <translation>Station: %1</translation>
    </message>
    <message>
        <source>(unbekannt)</source>
        <translation>(unknown)</translation>
    </message>
    <message>
        <source>Frequenz: %1 kHz</source>
        <translation>Frequency: %1 kHz</translation>
    </message>
    <message>
        <source>Datum und Zeit: %1 UTC</source>
        <translation>Date and time: %1 UTC</translation>
    </message>
    <message>
        <source>SINPO: %1 (%2)</source>
        <translation>SINPO: %1 (%2)</translation>
    </message>
    <message>
        <source>Pegel am Empfänger: %1 dBµV</source>
        <translation>Level at the receiver: %1 dBµV</translation>
    </message>
    <message>
        <source>Empfänger: RFT EKD 500</source>
        <translation>Receiver: RFT EKD 500</translation>
    </message>
    <message>
        <source>Laut Sendeplan: %1</source>
        <translation>According to the schedule: %1</translation>
    </message>
    <message>
        <source>Bemerkung: %1</source>
        <translation>Remark: %1</translation>
    </message>
    <message>
        <source>Über eine Bestätigung (QSL) würde ich mich sehr freuen.</source>
        <translation>I would be very glad of a confirmation (QSL).</translation>
    </message>
    <message>
        <source>Suchlauf</source>
        <translation>scan</translation>
    </message>
    <message>
        <source>UTC;kHz;M;B;Pegel dBuV;Max dBuV;SINPO;Station;Sendeplan;Bemerkung;Betriebsart;Bandbreite</source>
        <translation>UTC;kHz;M;B;Level dBuV;Max dBuV;SINPO;Station;Schedule;Remark;Mode;Bandwidth</translation>
    </message>
    <message>
        <source>Nicht ins Log geschrieben: %1</source>
        <translation>Not written to the log: %1</translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>„%1“ ist keine Frequenz. Bitte die Frequenz in kHz eingeben, z. B. 775,00.</source>
        <translation>“%1” is no frequency. Please type the frequency in kHz, e.g. 775.00.</translation>
    </message>
    <message>
        <source>Keine Stationsliste geöffnet.</source>
        <translation>No station list open.</translation>
    </message>
    <message>
        <source>Kein Datensatz ausgewählt.</source>
        <translation>No record selected.</translation>
    </message>
    <message>
        <source>Datensatz nicht gespeichert: %1</source>
        <translation>Record not saved: %1</translation>
    </message>
</context>
<context>
    <name>RecordingFeature</name>
    <message>
        <source>Keine Aufnahme: %1</source>
        <translation>No recording: %1</translation>
    </message>
    <message>
        <source>Aufnahme: %1</source>
        <translation>Recording: %1</translation>
    </message>
    <message>
        <source>Die Aufnahme %1 ließ sich nicht abschließen.</source>
        <translation>The recording %1 could not be finished.</translation>
    </message>
    <message>
        <source>Aufnahme beendet: %1 (%2 s)</source>
        <translation>Recording ended: %1 (%2 s)</translation>
    </message>
    <message>
        <source>Ton wieder da</source>
        <translation>Sound back</translation>
    </message>
    <message>
        <source>Die Aufnahmedatei ist verschwunden (Ordner gelöscht oder Datenträger entfernt).</source>
        <translation>The recording&apos;s file has vanished (folder deleted or drive removed).</translation>
    </message>
    <message>
        <source>%1 UTC: %2</source>
        <translation>%1 UTC: %2</translation>
    </message>
    <message>
        <source>Kein Pegelverlauf neben %1: %2</source>
        <translation>No level history beside %1: %2</translation>
    </message>
    <message>
        <source>Aufnahme: %1 (die Frequenz ist noch nicht bekannt)</source>
        <translation>Recording: %1 (the frequency is not known yet)</translation>
    </message>
    <message>
        <source>Aufnahme umbenannt nach der ersten Meldung des Empfängers: %1</source>
        <translation>Recording renamed after the receiver&apos;s first report: %1</translation>
    </message>
</context>
<context>
    <name>RecordingFile</name>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen.</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>%1 gibt es schon.</source>
        <translation>%1 exists already.</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht anlegen: %2</source>
        <translation>%1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Der Kodierer lässt sich nicht anlegen: %1</source>
        <translation>The encoder cannot be created: %1</translation>
    </message>
    <message>
        <source>Die Aufnahme endet nach %1 s: %2</source>
        <translation>The recording ends after %1 s: %2</translation>
    </message>
    <message>
        <source>der Datenträger mit %1 ist voll</source>
        <translation>the disk holding %1 is full</translation>
    </message>
    <message>
        <source>der Kodierer meldet einen Fehler</source>
        <translation>the encoder reports an error</translation>
    </message>
</context>
<context>
    <name>RecordingLevels</name>
    <message>
        <source>Kein Pegelverlauf</source>
        <translation>No level history</translation>
    </message>
</context>
<context>
    <name>RecordingTimer</name>
    <message>
        <source>Die Frequenz fehlt (kHz, bis 30000).</source>
        <translation>The frequency is missing (kHz, up to 30000).</translation>
    </message>
    <message>
        <source>Betriebsart oder Bandbreite fehlt.</source>
        <translation>Mode or bandwidth is missing.</translation>
    </message>
    <message>
        <source>Beginn und Ende sind Uhrzeiten (UTC) von 00:00 bis 24:00.</source>
        <translation>Start and end are times of day (UTC) from 00:00 to 24:00.</translation>
    </message>
    <message>
        <source>Beginn und Ende sind gleich: eine Aufnahme dauert weniger als einen Tag.</source>
        <translation>Start and end are the same: a recording lasts less than a day.</translation>
    </message>
    <message>
        <source>Der Tag fehlt.</source>
        <translation>The day is missing.</translation>
    </message>
    <message>
        <source>Vorlauf und Nachlauf: 0 bis 600 Sekunden.</source>
        <translation>Lead and lag: 0 to 600 seconds.</translation>
    </message>
    <message>
        <source>Der letzte Tag liegt vor dem ersten.</source>
        <translation>The last day is before the first.</translation>
    </message>
    <message>
        <source>einmal am %1</source>
        <translation>once on %1</translation>
    </message>
    <message>
        <source>täglich</source>
        <translation>daily</translation>
    </message>
    <message>
        <source> bis %1</source>
        <translation> until %1</translation>
    </message>
</context>
<context>
    <name>RigctlFeature</name>
    <message>
        <source>Der Netzwerk-Server (rigctld) wurde nicht gestartet: %1 ist vom Netz aus erreichbar, und das Protokoll kennt keine Anmeldung. Mit --rigctld-network bestätigen oder über einen SSH-Tunnel auf 127.0.0.1 gehen.</source>
        <translation>The network server (rigctld) was not started: %1 can be reached from the network, and the protocol has no sign-in. Confirm with --rigctld-network, or use an SSH tunnel to 127.0.0.1.</translation>
    </message>
    <message>
        <source>rigctld-Server: %1</source>
        <translation>rigctld server: %1</translation>
    </message>
    <message>
        <source>Achtung: der Netzwerk-Server (rigctld) ist auf %1 vom Netz aus erreichbar, ohne Anmeldung: wer ihn erreicht, kann den Empfänger abstimmen.</source>
        <translation>Warning: the network server (rigctld) can be reached from the network on %1, without sign-in: whoever reaches it can tune the receiver.</translation>
    </message>
</context>
<context>
    <name>RigctlService</name>
    <message>
        <source>Der Netzwerk-Server (rigctld) kann %1 nicht belegen: die Adresse ist schon in Gebrauch (läuft schon ein rigctld oder ein zweites ekd500?). Einen anderen Port wählen oder das andere Programm beenden.</source>
        <translation>The network server (rigctld) cannot take %1: the address is already in use (is a rigctld or a second ekd500 running?). Choose another port or end the other program.</translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) darf %1 nicht belegen (Ports unter 1024 nur mit besonderen Rechten). Einen Port ab 1024 wählen, z. B. 4532.</source>
        <translation>The network server (rigctld) may not take %1 (ports below 1024 need special rights). Choose a port from 1024, e.g. 4532.</translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) kann %1 nicht belegen: diese Adresse hat der Rechner nicht.</source>
        <translation>The network server (rigctld) cannot take %1: this computer has no such address.</translation>
    </message>
    <message>
        <source>Der Netzwerk-Server (rigctld) kann %1 nicht belegen (%2).</source>
        <translation>The network server (rigctld) cannot take %1 (%2).</translation>
    </message>
</context>
<context>
    <name>ScanWindow</name>
    <message>
        <source>Stationen abhören</source>
        <translation>Listen to stations</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>dBµV</source>
        <translation>dBµV</translation>
    </message>
    <message>
        <source>noch %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>Doppelklick oder Eingabetaste: Station einstellen</source>
        <translation>Double-click or Enter: tune the station</translation>
    </message>
    <message>
        <source>%1 Stationen abzuhören dauert etwa %2; der Empfänger wird dabei Station für Station umgestimmt. Jetzt starten?</source>
        <translation>Listening to %1 stations takes about %2; the receiver is retuned station by station. Start now?</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>fertig</source>
        <translation>done</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>Ins Empfangslog</source>
        <translation>Into the reception log</translation>
    </message>
    <message>
        <source>Jede gehörte Station (über der Schwelle) mit ihrem Pegel ins Empfangslog schreiben</source>
        <translation>Write each station heard (above the threshold) with its level into the reception log</translation>
    </message>
    <message>
        <source>Gehört heißt: über diesem Pegel. Vorgabe: 6 dB (eine S-Stufe) über dem Rauschen, das der Suchlauf gemessen hat (seine schwächste Station), sonst S1; 0 dBµV zeigt der Empfänger, wo er nichts hört.</source>
        <translation>Heard means: above this level. Default: 6 dB (one S-unit) above the noise the scan measured (its weakest station), else S1; the receiver shows 0 dBµV where it hears nothing.</translation>
    </message>
    <message>
        <source>Gehört über</source>
        <translation>Heard above</translation>
    </message>
    <message>
        <source>Rauschen: %1 dBµV</source>
        <translation>Noise: %1 dBµV</translation>
    </message>
    <message>
        <source>Schwelle: gehört ab (dBµV)</source>
        <translation>Threshold: heard from (dBµV)</translation>
    </message>
    <message>
        <source>Stationen und ihr Pegel</source>
        <translation>Stations and their levels</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <source>täglich</source>
        <translation>daily</translation>
    </message>
</context>
<context>
    <name>ScheduleImport</name>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: keine Zeile ließ sich als Sendeplan lesen (%2 übersprungen).</source>
        <translation>%1: no line could be read as a schedule (%2 skipped).</translation>
    </message>
    <message>
        <source>Der Sendeplan lässt sich nicht speichern: %1</source>
        <translation>The schedule cannot be saved: %1</translation>
    </message>
    <message>
        <source>%1 geladen, %2 übersprungen</source>
        <translation>%1 loaded, %2 skipped</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Die Saison %1 ist vorbei: ihre Zeiten gelten nicht mehr, die Sender senden inzwischen nach dem Plan der nächsten.</source>
        <translation>The season %1 is over: its times no longer hold, the stations now broadcast to the next one&apos;s schedule.</translation>
    </message>
    <message>
        <source>Saison %1.</source>
        <translation>Season %1.</translation>
    </message>
</context>
<context>
    <name>ScheduleParser</name>
    <message>
        <source>%1 Felder, erwartet 11</source>
        <translation>%1 fields, 11 expected</translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz</source>
        <translation>“%1” is no frequency</translation>
    </message>
    <message>
        <source>„%1“ ist keine Sendezeit HHMM-HHMM</source>
        <translation>“%1” is no air time HHMM-HHMM</translation>
    </message>
    <message>
        <source>Datum „%1“/„%2“ ist nicht ttmm</source>
        <translation>date “%1”/“%2” is not ddmm</translation>
    </message>
    <message>
        <source>Die Datei ist keine Textdatei (sie enthält Binärdaten).</source>
        <translation>The file is no text file (it holds binary data).</translation>
    </message>
    <message>
        <source>Zeile länger als 4 KiB</source>
        <translation>line longer than 4 KiB</translation>
    </message>
</context>
<context>
    <name>ScheduleTable</name>
    <message>
        <source>Sendeplan</source>
        <translation>Schedule</translation>
    </message>
</context>
<context>
    <name>ScheduleWindow</name>
    <message>
        <source>Sendeplan</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>jetzt auf Sendung</source>
        <translation>on the air now</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Zielgebiet</source>
        <translation>Target area</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>nach Frequenz</source>
        <translation>by frequency</translation>
    </message>
    <message>
        <source>nach Station</source>
        <translation>by station</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Ziel</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Doppelklick oder Eingabetaste: einstellen</source>
        <translation>Double-click or Enter: tune</translation>
    </message>
    <message>
        <source>Zu meinen Stationen</source>
        <translation>Add to my stations</translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Sendung(en)</source>
        <translation>
            <numerusform>%1 of %n broadcast</numerusform>
            <numerusform>%1 of %n broadcasts</numerusform>
        </translation>
    </message>
    <message>
        <source>Bandansicht …</source>
        <translation>Band view …</translation>
    </message>
    <message>
        <source>Das gewählte Band als Bild: Frequenz gegen Uhrzeit (Umschalt+F9)</source>
        <translation>The chosen band as a picture: frequency against time (Shift+F9)</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Standort</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>kW</translation>
    </message>
    <message>
        <source>Sendepläne</source>
        <translation>Schedules</translation>
    </message>
    <message>
        <source>Die geladenen Sendeplan-Dateien; eine entfernen</source>
        <translation>The schedule files loaded; remove one</translation>
    </message>
    <message>
        <source>Kein Sendeplan geladen</source>
        <translation>No schedule loaded</translation>
    </message>
    <message>
        <source>(früher geladen)</source>
        <translation>(loaded before)</translation>
    </message>
    <message>
        <source>„%1“ entfernen</source>
        <translation>Remove “%1”</translation>
    </message>
    <message numerus="yes">
        <source>%1, Saison %2: %n Sendung(en)</source>
        <translation>
            <numerusform>%1, season %2: %n broadcast</numerusform>
            <numerusform>%1, season %2: %n broadcasts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n Sendung(en)</source>
        <translation>
            <numerusform>%1: %n broadcast</numerusform>
            <numerusform>%1: %n broadcasts</numerusform>
        </translation>
    </message>
    <message>
        <source>Geladen: %1</source>
        <translation>Loaded: %1</translation>
    </message>
    <message>
        <source>beendete Saisons</source>
        <translation>ended seasons</translation>
    </message>
    <message>
        <source>Auch die Sendungen von Sendeplänen, deren Saison vorbei ist (grau; sie zählen nie als auf Sendung)</source>
        <translation>The broadcasts of schedules whose season is over too (grey; they never count as on the air)</translation>
    </message>
    <message>
        <source>Alle Sendungen aus „%1“ entfernen?</source>
        <translation>Remove all broadcasts of “%1”?</translation>
    </message>
    <message>
        <source>Aufnehmen …</source>
        <translation>Record …</translation>
    </message>
    <message>
        <source>Einen Timer für die gewählte Sendung stellen</source>
        <translation>Set a timer for the chosen broadcast</translation>
    </message>
    <message>
        <source>Nach Sprache filtern</source>
        <translation>Filter by language</translation>
    </message>
    <message>
        <source>Nach Zielgebiet filtern</source>
        <translation>Filter by target area</translation>
    </message>
    <message>
        <source>Nach Text filtern</source>
        <translation>Filter by text</translation>
    </message>
    <message>
        <source>Sendungen</source>
        <translation>Broadcasts</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Sortierung</source>
        <translation>Sort order</translation>
    </message>
</context>
<context>
    <name>Season</name>
    <message>
        <source>%1 (%2 bis %3)</source>
        <translation>%1 (%2 to %3)</translation>
    </message>
</context>
<context>
    <name>SerialDevicePort</name>
    <message>
        <source>%1: kein solches Gerät – ekd500 --list-ports zeigt die vorhandenen Schnittstellen</source>
        <translation>%1: no such device - ekd500 --list-ports shows the ports present</translation>
    </message>
    <message>
        <source>%1 wird von einem anderen Programm benutzt – dieses schließen oder eine andere Schnittstelle wählen</source>
        <translation>%1 is in use by another program - close it, or choose another port</translation>
    </message>
    <message>
        <source>%1 wird von %2 benutzt – dieses schließen oder eine andere Schnittstelle wählen</source>
        <translation>%1 is in use by %2 - close it, or choose another port</translation>
    </message>
    <message>
        <source>%1: keine Berechtigung für das Gerät – sich in die Gruppe eintragen, der es gehört (meist dialout: sudo adduser $USER dialout), dann neu anmelden</source>
        <translation>%1: no permission for the device - add yourself to the group that owns it (usually dialout: sudo adduser $USER dialout), then log in again</translation>
    </message>
    <message>
        <source>%1: keine Berechtigung für das Gerät</source>
        <translation>%1: no permission for the device</translation>
    </message>
    <message>
        <source>Prozess %1</source>
        <translation>process %1</translation>
    </message>
    <message>
        <source>Prozess %1 (%2)</source>
        <translation>process %1 (%2)</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen (%2)</source>
        <translation>%1 cannot be opened (%2)</translation>
    </message>
    <message>
        <source>Die Verbindung über %1 ist abgerissen (%2)</source>
        <translation>The connection through %1 broke off (%2)</translation>
    </message>
    <message>
        <source>%1 meldet kein CTS; CTS gilt als gesetzt</source>
        <translation>%1 does not report CTS; CTS is taken as held</translation>
    </message>
    <message>
        <source>2400 Baud</source>
        <translation>2400 baud</translation>
    </message>
    <message>
        <source>7 Datenbits</source>
        <translation>7 data bits</translation>
    </message>
    <message>
        <source>gerade Parität</source>
        <translation>even parity</translation>
    </message>
    <message>
        <source>2 Stoppbits</source>
        <translation>2 stop bits</translation>
    </message>
    <message>
        <source>keine Flusssteuerung</source>
        <translation>no flow control</translation>
    </message>
    <message>
        <source>%1 nimmt %2 nicht an: %3</source>
        <translation>%1 refuses %2: %3</translation>
    </message>
    <message>
        <source>%1 – die Schnittstelle ist geschlossen.</source>
        <translation>%1 – the port is closed.</translation>
    </message>
</context>
<context>
    <name>Service</name>
    <message numerus="yes">
        <source>Stationsliste %1: %n Station(en)</source>
        <translation>
            <numerusform>Station list %1: %n station</numerusform>
            <numerusform>Station list %1: %n stations</numerusform>
        </translation>
    </message>
    <message>
        <source>Empfänger an %1</source>
        <translation>Receiver on %1</translation>
    </message>
    <message>
        <source>Weder rigctld-Server noch Web-Seite laufen: mit --rigctld oder --web einschalten.</source>
        <translation>Neither the rigctld server nor the web page is running: switch them on with --rigctld or --web.</translation>
    </message>
    <message>
        <source>Beendet.</source>
        <translation>Ended.</translation>
    </message>
    <message>
        <source>Der Dienst endet: %1</source>
        <translation>The service ends: %1</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Netzwerk-Server</source>
        <translation>Network server</translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Das Bild ließ sich nicht nach %1 schreiben.</source>
        <translation>The picture could not be written to %1.</translation>
    </message>
    <message>
        <source>Web-Seite</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Aufnahme läuft</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Trotzdem umstimmen? Die Aufnahme läuft weiter und nimmt auf, was dann zu hören ist.</source>
        <translation>Retune anyway? The recording goes on and records whatever is heard then.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>Die Aufnahme des Timers beenden? Sie wird dann nicht fortgesetzt.</source>
        <translation>End the timer&apos;s recording? It will not be continued.</translation>
    </message>
    <message>
        <source>Die Schnittstelle trotzdem schließen oder wechseln? Der Timer kann den Empfänger dann nicht mehr stimmen.</source>
        <translation>Close or change the port anyway? The timer can then no longer tune the receiver.</translation>
    </message>
    <message>
        <source>Trotzdem?</source>
        <translation>Anyway?</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Der Ton ist ausgeschaltet (--audio-input off): die Timer nehmen nichts auf.</source>
        <translation>The sound is switched off (--audio-input off): the timers record nothing.</translation>
    </message>
    <message>
        <source>Kein Toneingang: die Timer nehmen nichts auf, bis der Rechner einen meldet.</source>
        <translation>No sound input: the timers record nothing until the computer reports one.</translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ fehlt: die Timer nehmen nichts auf, bis er wieder da ist.</source>
        <translation>The sound input “%1” is missing: the timers record nothing until it is back.</translation>
    </message>
</context>
<context>
    <name>Sinpo</name>
    <message>
        <source>Signalstärke</source>
        <translation>Signal strength</translation>
    </message>
    <message>
        <source>kaum hörbar</source>
        <translation>barely audible</translation>
    </message>
    <message>
        <source>schlecht</source>
        <translation>poor</translation>
    </message>
    <message>
        <source>befriedigend</source>
        <translation>fair</translation>
    </message>
    <message>
        <source>gut</source>
        <translation>good</translation>
    </message>
    <message>
        <source>ausgezeichnet</source>
        <translation>excellent</translation>
    </message>
    <message>
        <source>Störung durch andere Sender</source>
        <translation>Interference from other stations</translation>
    </message>
    <message>
        <source>sehr stark</source>
        <translation>extreme</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>severe</translation>
    </message>
    <message>
        <source>mäßig</source>
        <translation>moderate</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>slight</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>nil</translation>
    </message>
    <message>
        <source>Rauschen</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Ausbreitungsstörung (Fading)</source>
        <translation>Propagation disturbance (fading)</translation>
    </message>
    <message>
        <source>Gesamteindruck</source>
        <translation>Overall merit</translation>
    </message>
    <message>
        <source>unbrauchbar</source>
        <translation>unusable</translation>
    </message>
    <message>
        <source>SINPO (oder SIO): je eine Ziffer von 1 (am schlechtesten) bis 5 (am besten)</source>
        <translation>SINPO (or SIO): one digit each from 1 (worst) to 5 (best)</translation>
    </message>
</context>
<context>
    <name>SoundCapture</name>
    <message>
        <source>Der Ton ist ausgeschaltet (--audio-input off).</source>
        <translation>The sound is switched off (--audio-input off).</translation>
    </message>
    <message>
        <source>Kein Toneingang: Der Rechner meldet keinen Eingang für den Empfängerton.</source>
        <translation>No sound input: this computer reports no input for the receiver&apos;s sound.</translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ fehlt. Sobald er wieder da ist, kommt der Ton.</source>
        <translation>The sound input &quot;%1&quot; is missing. The sound comes as soon as it is back.</translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ ist gestört oder verschwunden. Sobald er wieder da ist, kommt der Ton.</source>
        <translation>The sound input &quot;%1&quot; failed or went away. The sound comes as soon as it is back.</translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ lässt sich nicht öffnen. Es wird weiter versucht.</source>
        <translation>The sound input &quot;%1&quot; cannot be opened. Trying again.</translation>
    </message>
    <message>
        <source>Ton von „%1“ (%2 Hz, %3 Kanäle)</source>
        <translation>Sound from &quot;%1&quot; (%2 Hz, %3 channels)</translation>
    </message>
    <message>
        <source>Der Toneingang „%1“ ist verschwunden. Sobald er wieder da ist, kommt der Ton.</source>
        <translation>The sound input &quot;%1&quot; went away. The sound comes as soon as it is back.</translation>
    </message>
    <message>
        <source>Vom Toneingang „%1“ kommt nichts mehr. Es wird weiter versucht.</source>
        <translation>Nothing comes from the sound input &quot;%1&quot; any more. Trying again.</translation>
    </message>
    <message>
        <source>Ton von „%1“ (%2 Hz, ein Kanal)</source>
        <translation>Sound from &quot;%1&quot; (%2 Hz, one channel)</translation>
    </message>
</context>
<context>
    <name>StationExchange</name>
    <message>
        <source>%1 lässt sich nicht lesen.</source>
        <translation>%1 cannot be read.</translation>
    </message>
    <message>
        <source>%1 gibt es nicht.</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>%1 ist mit %2 MB zu groß für eine Stationsliste.</source>
        <translation>%1 is too large for a station list (%2 MB).</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: %2 Es wurde nichts übernommen.</source>
        <translation>%1: %2 Nothing was imported.</translation>
    </message>
    <message>
        <source>Import in die Stationsliste fehlgeschlagen, nichts übernommen: %1</source>
        <translation>Import into the station list failed, nothing taken: %1</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht schreiben: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht in %2 umbenennen; nichts wurde verändert.</source>
        <translation>%1 cannot be renamed to %2; nothing was changed.</translation>
    </message>
    <message>
        <source>Die neue Stationsliste lässt sich nicht als %1 ablegen; nichts wurde verändert.</source>
        <translation>The new station list cannot be put at %1; nothing was changed.</translation>
    </message>
    <message>
        <source>Import abgebrochen: die Liste ist unverändert.</source>
        <translation>Import cancelled: the list is unchanged.</translation>
    </message>
    <message>
        <source>%1 gelesen, %2 hinzugefügt, %3 schon vorhanden (gleicher Name und gleiche Frequenz)</source>
        <translation>%1 read, %2 added, %3 already there (same name and frequency)</translation>
    </message>
    <message>
        <source>, %1 außerhalb 14 kHz bis 30 MHz</source>
        <translation>, %1 outside 14 kHz to 30 MHz</translation>
    </message>
    <message>
        <source>, %1 ungültig</source>
        <translation>, %1 invalid</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source> (Zeile %1)</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source> (Zeilen %1)</source>
        <translation> (lines %1)</translation>
    </message>
    <message>
        <source>, %1 ohne Frequenz übernommen</source>
        <translation>, %1 taken without a frequency</translation>
    </message>
    <message>
        <source>%1 nach %2 geschrieben</source>
        <translation>%1 written to %2</translation>
    </message>
    <message numerus="yes">
        <source>; %n ohne Frequenz nicht geschrieben (ein gqrx-Lesezeichen braucht eine)</source>
        <translation>
            <numerusform>; %n without a frequency not written (a gqrx bookmark needs one)</numerusform>
            <numerusform>; %n without a frequency not written (a gqrx bookmark needs one)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ist keine Stationsliste von ekd500, sondern die SQLite-Datei eines anderen Programms. Es wurde nichts übernommen. Stationen aus anderen Programmen kommen als CSV (Station;QRG;M;B) oder als gqrx-Lesezeichen herein.</source>
        <translation>%1 is no ekd500 station list but another program&apos;s SQLite file. Nothing was imported. Stations from other programs come in as CSV (Station;QRG;M;B) or as gqrx bookmarks.</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Stationsliste: %2 Es wurde nichts übernommen.</source>
        <translation>%1 is no readable station list: %2 Nothing was imported.</translation>
    </message>
    <message>
        <source>%1 ist ein Sendeplan (EiBi), keine Stationsliste. Sendepläne lädt „Sendeplan laden …“ im Menü der Frequenzanzeige, oder „ekd500 schedule DATEI“. Es wurde nichts übernommen.</source>
        <translation>%1 is a broadcast schedule (EiBi), not a station list. Schedules are loaded with “Load schedule …” in the frequency display&apos;s menu, or with “ekd500 schedule FILE”. Nothing was taken over.</translation>
    </message>
    <message numerus="yes">
        <source>und %n weitere</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Station(en) ohne Betriebsart und Bandbreite des Empfängers kommen als AM 6000 Hz zurück: %1.</source>
        <translation>
            <numerusform>%n station without a mode and bandwidth of the receiver comes back as AM 6000 Hz: %1.</numerusform>
            <numerusform>%n stations without a mode and bandwidth of the receiver come back as AM 6000 Hz: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StationFile</name>
    <message>
        <source>Die Tabelle %1 fehlt in der Stationsliste %2 und lässt sich hier nicht anlegen.</source>
        <translation>The table %1 is missing from the station list %2 and cannot be created here.</translation>
    </message>
    <message>
        <source>Die Tabelle %1 in der Stationsliste %2 ist von anderer Art, als ekd500 sie anlegt (%3). Sie bleibt unverändert; was ekd500 dort ablegen würde, wird nicht gespeichert. Abhilfe: die Tabelle umbenennen oder löschen, dann legt ekd500 sie neu an.</source>
        <translation>The table %1 in the station list %2 is of another kind than ekd500 creates (%3). It stays unchanged; what ekd500 would put there is not saved. Remedy: rename or delete the table, and ekd500 creates it anew.</translation>
    </message>
    <message>
        <source>ein %1</source>
        <translation>a %1</translation>
    </message>
    <message>
        <source>es fehlen %1</source>
        <translation>missing: %1</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht lesen (%2). Bitte die Zugriffsrechte der Datei prüfen.</source>
        <translation>The station list %1 cannot be read (%2). Please check the file&apos;s permissions.</translation>
    </message>
    <message>
        <source>%1 ist %2, keine SQLite-Datei. Die Datei bleibt unverändert; die Liste ist leer und schreibgeschützt. Benennen Sie die Datei um, damit eine neue Stationsliste angelegt wird.</source>
        <translation>%1 is %2, not an SQLite file. The file stays unchanged; the list is empty and read-only. Rename the file so that a new station list is created.</translation>
    </message>
    <message>
        <source>eine Access-Datenbank</source>
        <translation>an Access database</translation>
    </message>
    <message>
        <source>eine unbekannte Datei</source>
        <translation>an unknown file</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 kann nicht angelegt werden: der Ordner ist schreibgeschützt.</source>
        <translation>The station list %1 cannot be created: the folder is read-only.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht öffnen: %2</source>
        <translation>The station list %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm benutzt (%2). Die Datei ist unverändert; bitte das andere Programm schließen und ekd500 neu starten.</source>
        <translation>The station list %1 is in use by another program (%2). The file is unchanged; please close the other program and start ekd500 again.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist beschädigt und wird nicht verändert: %2. Bitte eine Sicherung zurückholen oder die Datei umbenennen.</source>
        <translation>The station list %1 is damaged and is not changed: %2. Please restore a backup or rename the file.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht lesen: %2</source>
        <translation>The station list %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 ist die SQLite-Datei eines anderen Programms (Tabellen: %2), keine Stationsliste. Die Datei bleibt unverändert; die Liste ist leer und schreibgeschützt. Benennen Sie die Datei um (oder den Verweis darauf), damit eine neue Stationsliste angelegt wird.</source>
        <translation>%1 is another program&apos;s SQLite file (tables: %2), not a station list. The file stays unchanged; the list is empty and read-only. Rename the file (or the link to it) so that a new station list is created.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist beschädigt (%2) und wird nicht verändert: sie wird angezeigt, soweit sie sich lesen lässt. Bitte eine Sicherung zurückholen oder die Datei umbenennen.</source>
        <translation>The station list %1 is damaged (%2) and is not changed: it is shown as far as it can be read. Please restore a backup or rename the file.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist schon in einem anderen ekd500-Fenster offen (Prozess %2). Hier wird sie nur angezeigt; Änderungen bitte im anderen Fenster.</source>
        <translation>The station list %1 is already open in another ekd500 window (process %2). Here it is only shown; please make changes in the other window.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 %2: sie wird angezeigt, Änderungen werden nicht gespeichert.</source>
        <translation>The station list %1 %2: it is shown, changes are not saved.</translation>
    </message>
    <message>
        <source>ist schreibgeschützt</source>
        <translation>is read-only</translation>
    </message>
    <message>
        <source>liegt in einem schreibgeschützten Ordner</source>
        <translation>lies in a read-only folder</translation>
    </message>
    <message>
        <source> Die letzten Änderungen der vorigen Sitzung liegen noch in %1 und fehlen hier.</source>
        <translation> The last changes of the previous session are still in %1 and are missing here.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm geändert. Sie wird angezeigt, Änderungen werden nicht gespeichert; bitte ekd500 neu starten, wenn das andere Programm fertig ist.</source>
        <translation>The station list %1 is being changed by another program. It is shown, changes are not saved; please start ekd500 again when the other program is done.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht schreiben: %2</source>
        <translation>The station list %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 stammt von einer neueren ekd500-Version (Schema %2): sie wird angezeigt, Änderungen werden nicht gespeichert.</source>
        <translation>The station list %1 comes from a newer ekd500 version (schema %2): it is shown, changes are not saved.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht anlegen: %2</source>
        <translation>The station list %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht auf den neuen Stand bringen: %2</source>
        <translation>The station list %1 cannot be brought up to date: %2</translation>
    </message>
    <message>
        <source>Die Stationsliste ist nicht geöffnet.</source>
        <translation>The station list is not open.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht umbenennen</source>
        <translation>the file cannot be renamed</translation>
    </message>
    <message>
        <source>Die Stationsliste lässt sich nicht als %1 speichern (%2).</source>
        <translation>The station list cannot be saved as %1 (%2).</translation>
    </message>
</context>
<context>
    <name>StationFormats</name>
    <message>
        <source>Anführungszeichen nicht geschlossen</source>
        <translation>quotation mark not closed</translation>
    </message>
    <message>
        <source>1 Feld statt Station;QRG;M;B</source>
        <translation>1 field instead of Station;QRG;M;B</translation>
    </message>
    <message>
        <source>%1 Felder statt Station;QRG;M;B</source>
        <translation>%1 fields instead of Station;QRG;M;B</translation>
    </message>
    <message>
        <source>weder Name noch Frequenz</source>
        <translation>neither name nor frequency</translation>
    </message>
    <message>
        <source>„%1“ ist keine Frequenz in kHz</source>
        <translation>“%1” is no frequency in kHz</translation>
    </message>
    <message>
        <source>M und B sind Ziffern von 1 bis 8</source>
        <translation>M and B are digits from 1 to 8</translation>
    </message>
    <message>
        <source>kein Lesezeichen (Frequenz in Hz; Name; Modulation; Bandbreite)</source>
        <translation>no bookmark (frequency in Hz; name; modulation; bandwidth)</translation>
    </message>
    <message>
        <source>Modulation „%1“ hat beim EKD 500 keine Entsprechung</source>
        <translation>modulation “%1” has no match on the EKD 500</translation>
    </message>
    <message>
        <source>als Windows-1252 gelesen (kein UTF-8)</source>
        <translation>read as Windows-1252 (not UTF-8)</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Keiner der %1 Einträge ließ sich als Station lesen (%2).</source>
        <translation>None of the %1 entries could be read as a station (%2).</translation>
    </message>
    <message>
        <source>Die Datei ist keine Textdatei (sie enthält Binärdaten).</source>
        <translation>The file is no text file (it holds binary data).</translation>
    </message>
    <message>
        <source>Zeile %1 ist länger als %2 KiB: das ist keine Stationsliste.</source>
        <translation>Line %1 is longer than %2 KiB: this is no station list.</translation>
    </message>
    <message>
        <source>Zeile %1 ist kein UTF-8-Text. Bitte die Datei als UTF-8 speichern.</source>
        <translation>Line %1 is not UTF-8 text. Please save the file as UTF-8.</translation>
    </message>
    <message numerus="yes">
        <source>%n außerhalb des Empfangsbereichs von 14 kHz bis 30 MHz</source>
        <translation>
            <numerusform>%n outside the receiver&apos;s range of 14 kHz to 30 MHz</numerusform>
            <numerusform>%n outside the receiver&apos;s range of 14 kHz to 30 MHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Der eine Eintrag ließ sich nicht als Station lesen (%1).</source>
        <translation>The one entry could not be read as a station (%1).</translation>
    </message>
</context>
<context>
    <name>StationPanel</name>
    <message>
        <source>Datenbank</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Stationen importieren</source>
        <translation>Import stations</translation>
    </message>
    <message>
        <source>Stationslisten (*.csv *.mdb);;Alle Dateien (*)</source>
        <translation>Station lists (*.csv *.mdb);;All files (*)</translation>
    </message>
    <message>
        <source>Stationen exportieren</source>
        <translation>Export stations</translation>
    </message>
    <message>
        <source>stationen.csv</source>
        <translation>stations.csv</translation>
    </message>
    <message>
        <source>CSV (*.csv);;gqrx-Lesezeichen (bookmarks.csv)</source>
        <translation>CSV (*.csv);;gqrx bookmarks (bookmarks.csv)</translation>
    </message>
    <message>
        <source>Datenbank aktiv</source>
        <translation>Database active</translation>
    </message>
    <message>
        <source>Datenbank inaktiv</source>
        <translation>Database inactive</translation>
    </message>
    <message>
        <source>Nur zum Lesen: %1</source>
        <translation>Read-only: %1</translation>
    </message>
    <message>
        <source>keine Stationsliste geöffnet.</source>
        <translation>no station list open.</translation>
    </message>
    <message>
        <source>Name, M und B müssen ausgefüllt sein.</source>
        <translation>Name, M and B must be filled in.</translation>
    </message>
    <message>
        <source>Der geänderte Datensatz kann nicht gespeichert werden: %1
Änderungen verwerfen?</source>
        <translation>The changed record cannot be saved: %1
Discard the changes?</translation>
    </message>
    <message>
        <source>%1 löschen?</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <source>Datensatz Löschen</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Stationen importieren …</source>
        <translation>Import stations …</translation>
    </message>
    <message>
        <source>Stationen exportieren …</source>
        <translation>Export stations …</translation>
    </message>
    <message>
        <source>Stationen abhören …</source>
        <translation>Listen to stations …</translation>
    </message>
    <message>
        <source>Die Stationsliste ist schreibgeschützt: kein Import.</source>
        <translation>The station list is read-only: no import.</translation>
    </message>
    <message>
        <source>Stationen werden übernommen …</source>
        <translation>Taking stations over …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>„%1“ auf %2 kHz</source>
        <translation>“%1” on %2 kHz</translation>
    </message>
    <message>
        <source>%1 steht schon in der Stationsliste.</source>
        <translation>%1 is already in the station list.</translation>
    </message>
    <message>
        <source>%1 wurde nicht übernommen: ein geänderter Datensatz wartet.</source>
        <translation>%1 was not added: a changed record is waiting.</translation>
    </message>
    <message>
        <source>%1 steht jetzt in der Stationsliste.</source>
        <translation>%1 is now in the station list.</translation>
    </message>
    <message>
        <source>%1 ließ sich nicht übernehmen: %2</source>
        <translation>%1 could not be added: %2</translation>
    </message>
    <message>
        <source>Aufnehmen …</source>
        <translation>Record …</translation>
    </message>
    <message>
        <source>Neue Station</source>
        <translation>New station</translation>
    </message>
    <message>
        <source>Neue Station vom Empfänger</source>
        <translation>New station from the receiver</translation>
    </message>
    <message>
        <source>Station löschen</source>
        <translation>Delete station</translation>
    </message>
    <message>
        <source>Nach Stationsname sortieren</source>
        <translation>Sort by station name</translation>
    </message>
    <message>
        <source>Nach Frequenz sortieren</source>
        <translation>Sort by frequency</translation>
    </message>
</context>
<context>
    <name>StationStore</name>
    <message>
        <source>Die Stationsliste %1 lässt sich nicht lesen: %2</source>
        <translation>The station list %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm benutzt (%2); sie ist nur zum Teil gelesen und schreibgeschützt.</source>
        <translation>The station list %1 is in use by another program (%2); it is only partly read and read-only.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist beschädigt: %2. Bitte eine Sicherung zurückholen.</source>
        <translation>The station list %1 is damaged: %2. Please restore a backup.</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen gelöscht (von einem anderen Programm oder Fenster) und ist nicht gespeichert. Mit „Neu“ lässt sich der Datensatz wieder anlegen.</source>
        <translation>“%1” has been deleted meanwhile (by another program or window) and is not saved. “New” creates the record again.</translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen anderswo geändert; Ihre Änderung ist nicht gespeichert. Die Liste zeigt jetzt den gespeicherten Stand; noch einmal speichern überschreibt ihn.</source>
        <translation>“%1” has been changed elsewhere meanwhile; your change is not saved. The list now shows what is saved; saving again overwrites it.</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>Subcommands</name>
    <message>
        <source>keine seriellen Schnittstellen gefunden</source>
        <translation>no serial ports found</translation>
    </message>
    <message>
        <source>Seriennummer %1</source>
        <translation>serial number %1</translation>
    </message>
    <message>
        <source>Passwort (leer: keins): </source>
        <translation>Password (empty: none): </translation>
    </message>
    <message>
        <source>kein Passwort gelesen (es kommt von der Standardeingabe)</source>
        <translation>no password read (it comes from standard input)</translation>
    </message>
    <message>
        <source>Noch einmal: </source>
        <translation>Once more: </translation>
    </message>
    <message>
        <source>die beiden Eingaben sind verschieden; nichts geändert</source>
        <translation>the two entries differ; nothing changed</translation>
    </message>
    <message>
        <source>Das Passwort zum Zuhören ist entfernt.</source>
        <translation>The password to listen is removed.</translation>
    </message>
    <message>
        <source>Das Passwort zum Bedienen ist entfernt.</source>
        <translation>The password to operate is removed.</translation>
    </message>
    <message>
        <source>das Passwort ist zu kurz (wenigstens 8 Zeichen); nichts geändert</source>
        <translation>the password is too short (at least 8 characters); nothing changed</translation>
    </message>
    <message>
        <source>Das Passwort zum Zuhören ist gesetzt (gespeichert nur als gesalzener Hash). Es gilt ab dem nächsten Start.</source>
        <translation>The password to listen is set (stored only as a salted hash). It applies from the next start.</translation>
    </message>
    <message>
        <source>Das Passwort zum Bedienen ist gesetzt (gespeichert nur als gesalzener Hash). Es gilt ab dem nächsten Start.</source>
        <translation>The password to operate is set (stored only as a salted hash). It applies from the next start.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist in einem laufenden ekd500 offen: dort laden, oder das Programm erst beenden.</source>
        <translation>The station list %1 is open in a running ekd500: load it there, or quit that program first.</translation>
    </message>
    <message>
        <source>%1 enthält keinen Eintrag; es wurde nichts übernommen.</source>
        <translation>%1 holds no entry; nothing was imported.</translation>
    </message>
    <message>
        <source>Hier gibt es keine Stationsliste (%1).</source>
        <translation>There is no station list here (%1).</translation>
    </message>
    <message>
        <source>keine Toneingänge gefunden (läuft ein Sound-Server, PulseAudio oder PipeWire?)</source>
        <translation>no sound inputs found (is a sound server running, PulseAudio or PipeWire?)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>default</translation>
    </message>
    <message>
        <source>keine Timer</source>
        <translation>no timers</translation>
    </message>
    <message>
        <source>nächste %1 UTC</source>
        <translation>next %1 UTC</translation>
    </message>
    <message>
        <source>keine mehr</source>
        <translation>none left</translation>
    </message>
    <message>
        <source>Überschneidung: „%1“ und „%2“ ab %3 UTC</source>
        <translation>Overlap: “%1” and “%2” from %3 UTC</translation>
    </message>
    <message>
        <source>Quell-Passwort des Icecast-Servers (leer: keins): </source>
        <translation>The Icecast server&apos;s source password (empty: none): </translation>
    </message>
    <message>
        <source>Das Icecast-Passwort ist entfernt.</source>
        <translation>The Icecast password is removed.</translation>
    </message>
    <message>
        <source>Das Icecast-Passwort ist gesetzt (nur für dich lesbar). Es gilt ab dem nächsten Start.</source>
        <translation>The Icecast password is set (readable by you alone). It takes effect at the next start.</translation>
    </message>
</context>
<context>
    <name>TimerDialog</name>
    <message>
        <source>Timer ändern</source>
        <translation>Change timer</translation>
    </message>
    <message>
        <source>Aufnehmen</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>einmal</source>
        <translation>once</translation>
    </message>
    <message>
        <source>täglich</source>
        <translation>daily</translation>
    </message>
    <message>
        <source>an Wochentagen</source>
        <translation>on weekdays</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>until</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Bandbreite</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>Beginn (UTC)</source>
        <translation>Start (UTC)</translation>
    </message>
    <message>
        <source>Ende (UTC)</source>
        <translation>End (UTC)</translation>
    </message>
    <message>
        <source>Wiederholung</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Am / ab</source>
        <translation>On / from</translation>
    </message>
    <message>
        <source>Vorlauf</source>
        <translation>Lead</translation>
    </message>
    <message>
        <source>Nachlauf</source>
        <translation>Lag</translation>
    </message>
    <message>
        <source>Sendeplan</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Die Sendung läuft rund um die Uhr; ein Timer nimmt weniger als einen Tag auf. Vorgeschlagen ist die nächste volle Stunde: Beginn und Ende nach Wunsch ändern.</source>
        <translation>The broadcast is on the air round the clock; a timer records less than a day. The next full hour is offered: change the start and end as you wish.</translation>
    </message>
</context>
<context>
    <name>TimerFeature</name>
    <message>
        <source>%1 kHz %2 %3, %4 UTC</source>
        <translation>%1 kHz %2 %3, %4 UTC</translation>
    </message>
    <message>
        <source>Den Timer gibt es nicht mehr.</source>
        <translation>The timer no longer exists.</translation>
    </message>
    <message>
        <source>der Empfänger nahm für „%1“ auf</source>
        <translation>the receiver was recording for “%1”</translation>
    </message>
    <message>
        <source>das Programm lief nicht</source>
        <translation>the program was not running</translation>
    </message>
    <message>
        <source>Timer „%1“ verpasst: %2 UTC, %3.</source>
        <translation>Timer “%1” missed: %2 UTC, %3.</translation>
    </message>
    <message numerus="yes">
        <source>Timer „%1“: %n Aufnahme(n) verpasst, zuletzt %2 UTC, %3.</source>
        <translation>
            <numerusform>Timer “%1”: %n recording missed, the last %2 UTC, %3.</numerusform>
            <numerusform>Timer “%1”: %n recordings missed, the last %2 UTC, %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>In einer Minute nimmt der Timer „%1“ den Empfänger: %2.</source>
        <translation>In one minute the timer “%1” takes the receiver: %2.</translation>
    </message>
    <message>
        <source>Der Empfänger nimmt für den Timer „%1“ auf (bis %2 UTC).</source>
        <translation>The receiver is recording for the timer “%1” (until %2 UTC).</translation>
    </message>
    <message>
        <source>Timer „%1“</source>
        <translation>Timer “%1”</translation>
    </message>
    <message>
        <source>, %1 s zu spät begonnen</source>
        <translation>, begun %1 s late</translation>
    </message>
    <message>
        <source>Timer „%1“ nimmt auf: %2.</source>
        <translation>Timer “%1” records: %2.</translation>
    </message>
    <message>
        <source>abgebrochen um %1 UTC, geplant bis %2</source>
        <translation>cut short at %1 UTC, planned until %2</translation>
    </message>
    <message>
        <source>, fortgesetzt nach dem Abbruch</source>
        <translation>, taken up again after it was cut short</translation>
    </message>
    <message>
        <source>Timer „%1“ hat nicht aufgenommen: %2</source>
        <translation>Timer “%1” recorded nothing: %2</translation>
    </message>
    <message>
        <source>Timer „%1“: %2</source>
        <translation>Timer “%1”: %2</translation>
    </message>
</context>
<context>
    <name>TimerTable</name>
    <message>
        <source>Die Stationsliste ist nicht geöffnet.</source>
        <translation>The station list is not open.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>Den Timer gibt es nicht mehr.</source>
        <translation>The timer no longer exists.</translation>
    </message>
</context>
<context>
    <name>TimersWindow</name>
    <message>
        <source>Timer</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>Zeit (UTC)</source>
        <translation>Time (UTC)</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Nächste Aufnahme (UTC)</source>
        <translation>Next recording (UTC)</translation>
    </message>
    <message>
        <source>Überschneidung</source>
        <translation>Overlap</translation>
    </message>
    <message>
        <source>Neu …</source>
        <translation>New …</translation>
    </message>
    <message>
        <source>Ändern …</source>
        <translation>Change …</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Aufnahmeordner öffnen</source>
        <translation>Open the recordings folder</translation>
    </message>
    <message>
        <source>mit „%1“ am %2</source>
        <translation>with “%1” on %2</translation>
    </message>
    <message>
        <source>keine mehr</source>
        <translation>none left</translation>
    </message>
    <message>
        <source>● nimmt auf, bis %1</source>
        <translation>● recording, until %1</translation>
    </message>
    <message>
        <source> (läuft)</source>
        <translation> (running)</translation>
    </message>
    <message numerus="yes">
        <source>%n Überschneidung(en): ein Empfänger kann nur eine davon aufnehmen; die spätere beginnt, wenn die frühere endet.</source>
        <translation>
            <numerusform>%n overlap: one receiver can record only one of them; the later begins when the earlier ends.</numerusform>
            <numerusform>%n overlaps: one receiver can record only one of them; the later begins when the earlier ends.</numerusform>
        </translation>
    </message>
    <message>
        <source>Timer „%1“ (%2) löschen?</source>
        <translation>Delete timer “%1” (%2)?</translation>
    </message>
    <message>
        <source>Aufnahme-Timer</source>
        <translation>Recording timers</translation>
    </message>
</context>
<context>
    <name>WebFeature</name>
    <message>
        <source>Web-Seite: %1</source>
        <translation>Web page: %1</translation>
    </message>
    <message>
        <source>Achtung: die Web-Seite auf %1 ist nicht verschlüsselt: Passwörter und alles, was sie zeigt, gehen lesbar durchs Netz. Mit --web-cert und --web-key über TLS anbieten.</source>
        <translation>Warning: the web page at %1 is not encrypted: passwords and everything it shows cross the network readable. Serve it over TLS with --web-cert and --web-key.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Adresse mit Port.</source>
        <translation>&quot;%1&quot; is no address with a port.</translation>
    </message>
</context>
<context>
    <name>WebListener</name>
    <message>
        <source>Zertifikat oder Schlüssel für die Web-Seite lassen sich nicht lesen: %1</source>
        <translation>The web page&apos;s certificate or key cannot be read: %1</translation>
    </message>
    <message>
        <source>Zertifikat oder Schlüssel für die Web-Seite sind kein PEM: %1</source>
        <translation>The web page&apos;s certificate or key is not PEM: %1</translation>
    </message>
    <message>
        <source>Zertifikat und Schlüssel für die Web-Seite gehören nicht zusammen (oder taugen nicht für TLS): %1, %2</source>
        <translation>The web page&apos;s certificate and key do not belong together (or are no use for TLS): %1, %2</translation>
    </message>
    <message>
        <source>Die Web-Seite kann nicht auf %1 lauschen: %2</source>
        <translation>The web page cannot listen on %1: %2</translation>
    </message>
</context>
<context>
    <name>WebMessages</name>
    <message>
        <source>Unverständliche Nachricht.</source>
        <translation>A message not understood.</translation>
    </message>
    <message>
        <source>Unbekannte Taste.</source>
        <translation>Unknown key.</translation>
    </message>
    <message>
        <source>Unbekannte Richtung.</source>
        <translation>Unknown direction.</translation>
    </message>
    <message>
        <source>Kanäle gehen von 1 bis 99.</source>
        <translation>Channels go from 1 to 99.</translation>
    </message>
    <message>
        <source>Diese Station gibt es nicht.</source>
        <translation>There is no such station.</translation>
    </message>
    <message>
        <source>Die Frequenz muss zwischen %1 und %2 kHz liegen.</source>
        <translation>The frequency must lie between %1 and %2 kHz.</translation>
    </message>
    <message>
        <source>Unbekannte Tonart.</source>
        <translation>Unknown kind of sound.</translation>
    </message>
</context>
<context>
    <name>WebPanel</name>
    <message>
        <source>Anmelden</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Abmelden</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Frequenz in kHz</source>
        <translation>Frequency in kHz</translation>
    </message>
    <message>
        <source>Einstellen</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Feldstärke</source>
        <translation>Field strength</translation>
    </message>
    <message>
        <source>Maximum neu</source>
        <translation>New maximum</translation>
    </message>
    <message>
        <source>Stationen</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Jetzt auf Sendung</source>
        <translation>On the air now</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Auf dieser Frequenz</source>
        <translation>On this frequency</translation>
    </message>
    <message>
        <source>Schnittstelle geschlossen</source>
        <translation>Port closed</translation>
    </message>
    <message>
        <source>Schnittstelle offen, kein CTS vom Empfänger</source>
        <translation>Port open, no CTS from the receiver</translation>
    </message>
    <message>
        <source>Verbunden</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Warte auf CTS</source>
        <translation>Waiting for CTS</translation>
    </message>
    <message>
        <source>Der Empfänger antwortet nicht.</source>
        <translation>The receiver does not answer.</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Programm: neuer Versuch …</source>
        <translation>No connection to the program: trying again …</translation>
    </message>
    <message>
        <source>Zuhören</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Bedienen</source>
        <translation>Operate</translation>
    </message>
    <message>
        <source>Weitere Treffer: die Suche genauer fassen.</source>
        <translation>More matches: narrow the search.</translation>
    </message>
    <message>
        <source>Nichts gefunden.</source>
        <translation>Nothing found.</translation>
    </message>
    <message>
        <source>Die Anmeldung ist fehlgeschlagen.</source>
        <translation>Signing in failed.</translation>
    </message>
    <message>
        <source>Schnittstelle geschlossen: der letzte bekannte Stand</source>
        <translation>Port closed: the last known state</translation>
    </message>
    <message>
        <source>Ton</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Hören</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Stumm</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Lautstärke</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Verzögerung %1 ms</source>
        <translation>delay %1 ms</translation>
    </message>
    <message>
        <source>verloren: %1</source>
        <translation>lost: %1</translation>
    </message>
    <message>
        <source>PCM 12 kHz</source>
        <translation>PCM 12 kHz</translation>
    </message>
    <message>
        <source>ohne https: einfacher Weg</source>
        <translation>without https: the simple way</translation>
    </message>
    <message>
        <source>Warte auf den Ton …</source>
        <translation>Waiting for the sound …</translation>
    </message>
    <message>
        <source>Eingang: %1</source>
        <translation>Input: %1</translation>
    </message>
    <message>
        <source>Dieser Browser kann den Ton nicht abspielen.</source>
        <translation>This browser cannot play the sound.</translation>
    </message>
    <message>
        <source>Aufnehmen</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Aufnahmen</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Pegelverlauf</source>
        <translation>Level history</translation>
    </message>
    <message>
        <source>Kein Pegelverlauf zu dieser Aufnahme.</source>
        <translation>No level history for this recording.</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Empfänger</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>Abstimmen</source>
        <translation>Tuning</translation>
    </message>
    <message>
        <source>Schritt abwärts</source>
        <translation>Step down</translation>
    </message>
    <message>
        <source>Schritt aufwärts</source>
        <translation>Step up</translation>
    </message>
    <message>
        <source>Kanal abwärts</source>
        <translation>Channel down</translation>
    </message>
    <message>
        <source>Kanal aufwärts</source>
        <translation>Channel up</translation>
    </message>
    <message>
        <source>Betriebsart und Bandbreite</source>
        <translation>Mode and bandwidth</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>Eine Zeile mit Enter oder Klick wählen: sie wird eingestellt oder, bei einer Aufnahme, abgespielt.</source>
        <translation>Choose a row with Enter or a click: it is tuned, or a recording is played.</translation>
    </message>
    <message>
        <source>Betriebsart %1</source>
        <translation>Mode %1</translation>
    </message>
    <message>
        <source>Bandbreite %1</source>
        <translation>Bandwidth %1</translation>
    </message>
</context>
<context>
    <name>WebRoutes</name>
    <message>
        <source>Ungültige Anfrage.</source>
        <translation>Invalid request.</translation>
    </message>
    <message>
        <source>Gibt es hier nicht.</source>
        <translation>Not here.</translation>
    </message>
    <message>
        <source>Unter diesem Namen nicht erreichbar (ekd500 --web-host NAME nimmt ihn auf).</source>
        <translation>Not reachable under this name (ekd500 --web-host NAME adds it).</translation>
    </message>
    <message>
        <source>Ohne Passwort nur über localhost oder 127.0.0.1 erreichbar.</source>
        <translation>Without a password only reachable as localhost or 127.0.0.1.</translation>
    </message>
</context>
<context>
    <name>WebService</name>
    <message>
        <source>Die Web-Seite wurde nicht gestartet: %1 ist vom Netz aus erreichbar, und es ist kein Passwort gesetzt (ekd500 web-password).</source>
        <translation>The web page was not started: %1 can be reached from the network, and no password is set (ekd500 web-password).</translation>
    </message>
    <message>
        <source>Zu viele Verbindungen.</source>
        <translation>Too many connections.</translation>
    </message>
    <message>
        <source>Zu viele Anfragen: bitte kurz warten.</source>
        <translation>Too many requests: please wait a moment.</translation>
    </message>
    <message>
        <source>Bitte anmelden.</source>
        <translation>Please sign in.</translation>
    </message>
    <message>
        <source>Nur für diese Seite.</source>
        <translation>Only for this page.</translation>
    </message>
    <message>
        <source>Die Aufnahme ist nicht mehr da.</source>
        <translation>The recording is gone.</translation>
    </message>
    <message>
        <source>Zu viele Nachrichten: bitte später wieder.</source>
        <translation>Too many messages: please try again later.</translation>
    </message>
    <message>
        <source>Zu viele Zuhörer.</source>
        <translation>Too many listeners.</translation>
    </message>
</context>
<context>
    <name>WebSignIn</name>
    <message>
        <source>Anmeldung nur von dieser Seite aus.</source>
        <translation>Sign in only from this page.</translation>
    </message>
    <message numerus="yes">
        <source>Zu viele Fehlversuche: bitte %n Sekunde(n) warten.</source>
        <translation>
            <numerusform>Too many failed attempts: please wait %n second.</numerusform>
            <numerusform>Too many failed attempts: please wait %n seconds.</numerusform>
        </translation>
    </message>
    <message>
        <source>Falsches Passwort.</source>
        <translation>Wrong password.</translation>
    </message>
    <message>
        <source>Abmelden nur von dieser Seite aus.</source>
        <translation>Sign out only from this page.</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source> Das Eingegebene bleibt erhalten: die Datei zurücklegen und erneut speichern, oder die Liste woanders speichern.</source>
        <translation> What you typed is kept: put the file back and save again, or save the list elsewhere.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist nicht mehr da: sie wurde gelöscht oder verschoben, während das Programm lief.</source>
        <translation>The station list %1 is gone: it was deleted or moved while the program ran.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ist schreibgeschützt worden (die Datei oder ihr Ordner).</source>
        <translation>The station list %1 has become read-only (the file or its folder).</translation>
    </message>
    <message>
        <source>Der Datenträger von %1 ist voll.</source>
        <translation>The disk of %1 is full.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 wird gerade von einem anderen Programm benutzt; bitte gleich noch einmal versuchen.</source>
        <translation>The station list %1 is in use by another program; please try again in a moment.</translation>
    </message>
    <message>
        <source>Die Stationsliste %1 ließ sich nicht schreiben.</source>
        <translation>The station list %1 could not be written.</translation>
    </message>
</context>
</TS>

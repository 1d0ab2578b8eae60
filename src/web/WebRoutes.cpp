/*
 * Answers the web server's fixed paths and puts HTTP answers into bytes. fixed() matches a
 * request's path and takes the body from the program's embedded resources or from page(), which
 * fills the words of the current language into the HTML; the other builders make error and JSON
 * answers. Either kind becomes wire bytes through bytes(), or through head() when the body is sent
 * separately. Nothing is cached: resources are read and the page is filled in again for each
 * request, so a change of language shows at the next load.
 */
#include "WebRoutes.h"

#include "Language.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A status missing from this list still gives a well-formed line, such as "HTTP/1.1 418 Error".
QByteArray reason(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 204:
    return "No Content";
  case 206:
    return "Partial Content";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 403:
    return "Forbidden";
  case 404:
    return "Not Found";
  case 405:
    return "Method Not Allowed";
  case 408:
    return "Request Timeout";
  case 413:
    return "Content Too Large";
  case 416:
    return "Range Not Satisfiable";
  case 426:
    return "Upgrade Required";
  case 429:
    return "Too Many Requests";
  case 431:
    return "Request Header Fields Too Large";
  case 501:
    return "Not Implemented";
  case 503:
    return "Service Unavailable";
  case 505:
    return "HTTP Version Not Supported";
  default:
    return "Error";
  }
}

// The names come from literals in this file, never from the request's path. A resource that does
// not open gives the same empty array as an empty one.
QByteArray resource(const char *name) {
  QFile f(QStringLiteral(":/web/") + QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page's words: {{key}} in index.html, and the script's own under "texts".
struct PageText {
  const char *key;
  const char *text;
};
// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it as it is; page()
// translates it later. The context "WebPanel" must be the same in both places, or the lookup finds
// nothing and the German stays. "texts" and "lang" are not free as keys here, as page() fills
// those placeholders itself.
constexpr PageText PageTexts[] = {
    {"signInTitle", QT_TRANSLATE_NOOP("WebPanel", "Anmelden")},
    {"password", QT_TRANSLATE_NOOP("WebPanel", "Passwort")},
    {"signIn", QT_TRANSLATE_NOOP("WebPanel", "Anmelden")},
    {"signOut", QT_TRANSLATE_NOOP("WebPanel", "Abmelden")},
    {"frequency", QT_TRANSLATE_NOOP("WebPanel", "Frequenz in kHz")},
    {"set", QT_TRANSLATE_NOOP("WebPanel", "Einstellen")},
    {"step", QT_TRANSLATE_NOOP("WebPanel", "Schritt")},
    {"channel", QT_TRANSLATE_NOOP("WebPanel", "Kanal")},
    {"level", QT_TRANSLATE_NOOP("WebPanel", "Feldstärke")},
    {"clearHold", QT_TRANSLATE_NOOP("WebPanel", "Maximum neu")},
    {"stations", QT_TRANSLATE_NOOP("WebPanel", "Stationen")},
    {"onAirNow", QT_TRANSLATE_NOOP("WebPanel", "Jetzt auf Sendung")},
    {"search", QT_TRANSLATE_NOOP("WebPanel", "Suchen")},
    {"onAirHere", QT_TRANSLATE_NOOP("WebPanel", "Auf dieser Frequenz")},
    {"sound", QT_TRANSLATE_NOOP("WebPanel", "Ton")},
    {"listenKey", QT_TRANSLATE_NOOP("WebPanel", "Hören")},
    {"mute", QT_TRANSLATE_NOOP("WebPanel", "Stumm")},
    {"volume", QT_TRANSLATE_NOOP("WebPanel", "Lautstärke")},
    {"record", QT_TRANSLATE_NOOP("WebPanel", "Aufnehmen")},
    {"recordings", QT_TRANSLATE_NOOP("WebPanel", "Aufnahmen")},
    {"levelHistory", QT_TRANSLATE_NOOP("WebPanel", "Pegelverlauf")},
    {"port", QT_TRANSLATE_NOOP("WebPanel", "Serielle Schnittstelle")},
    {"receiver", QT_TRANSLATE_NOOP("WebPanel", "Empfänger")},
    {"tuning", QT_TRANSLATE_NOOP("WebPanel", "Abstimmen")},
    {"stepDown", QT_TRANSLATE_NOOP("WebPanel", "Schritt abwärts")},
    {"stepUp", QT_TRANSLATE_NOOP("WebPanel", "Schritt aufwärts")},
    {"channelDown", QT_TRANSLATE_NOOP("WebPanel", "Kanal abwärts")},
    {"channelUp", QT_TRANSLATE_NOOP("WebPanel", "Kanal aufwärts")},
    {"keys", QT_TRANSLATE_NOOP("WebPanel", "Betriebsart und Bandbreite")},
    {"lists", QT_TRANSLATE_NOOP("WebPanel", "Listen")},
    {"listHelp",
     QT_TRANSLATE_NOOP("WebPanel", "Eine Zeile mit Enter oder Klick wählen: sie wird eingestellt "
                                   "oder, bei einer Aufnahme, abgespielt.")},
};
// The keys include the words of linkName() in WebMessages.cpp and of roleName() below. A %1 goes
// out unfilled, since page() puts no value in.
constexpr PageText ScriptTexts[] = {
    {"closed", QT_TRANSLATE_NOOP("WebPanel", "Schnittstelle geschlossen")},
    {"lastKnown",
     QT_TRANSLATE_NOOP("WebPanel", "Schnittstelle geschlossen: der letzte bekannte Stand")},
    {"nocts", QT_TRANSLATE_NOOP("WebPanel", "Schnittstelle offen, kein CTS vom Empfänger")},
    {"running", QT_TRANSLATE_NOOP("WebPanel", "Verbunden")},
    {"waiting", QT_TRANSLATE_NOOP("WebPanel", "Warte auf CTS")},
    {"silent", QT_TRANSLATE_NOOP("WebPanel", "Der Empfänger antwortet nicht.")},
    {"offline", QT_TRANSLATE_NOOP("WebPanel", "Keine Verbindung zum Programm: neuer Versuch …")},
    {"listen", QT_TRANSLATE_NOOP("WebPanel", "Zuhören")},
    {"operate", QT_TRANSLATE_NOOP("WebPanel", "Bedienen")},
    {"more", QT_TRANSLATE_NOOP("WebPanel", "Weitere Treffer: die Suche genauer fassen.")},
    {"none", QT_TRANSLATE_NOOP("WebPanel", "Nichts gefunden.")},
    {"failed", QT_TRANSLATE_NOOP("WebPanel", "Die Anmeldung ist fehlgeschlagen.")},
    {"soundDelay", QT_TRANSLATE_NOOP("WebPanel", "Verzögerung %1 ms")},
    {"soundLost", QT_TRANSLATE_NOOP("WebPanel", "verloren: %1")},
    {"soundPcm", QT_TRANSLATE_NOOP("WebPanel", "PCM 12 kHz")},
    {"soundPlain", QT_TRANSLATE_NOOP("WebPanel", "ohne https: einfacher Weg")},
    {"soundWaiting", QT_TRANSLATE_NOOP("WebPanel", "Warte auf den Ton …")},
    {"soundInput", QT_TRANSLATE_NOOP("WebPanel", "Eingang: %1")},
    {"soundFailed", QT_TRANSLATE_NOOP("WebPanel", "Dieser Browser kann den Ton nicht abspielen.")},
    {"noLevels", QT_TRANSLATE_NOOP("WebPanel", "Kein Pegelverlauf zu dieser Aufnahme.")},
    {"modeKey", QT_TRANSLATE_NOOP("WebPanel", "Betriebsart %1")},
    {"bandwidthKey", QT_TRANSLATE_NOOP("WebPanel", "Bandbreite %1")},
};
} // namespace

// No answer means that the path is not one of these and the caller may look further; a known path
// with a wrong method is already answered, with 405. Paths are compared whole and by case.
std::optional<WebAnswer> WebRoutes::fixed(const HttpRequest &r) {
  const bool get = r.method == "GET";
  if (r.path == "/" || r.path == "/index.html")
    return get ? WebAnswer{200, "text/html; charset=utf-8", page(), {}} : notAllowed("GET");
  if (r.path == "/panel.js")
    return get ? WebAnswer{200, "text/javascript; charset=utf-8", resource("panel.js"), {}}
               : notAllowed("GET");
  // The path only chooses between two literal names; it is not itself used to open anything.
  if (r.path == "/sound.js" || r.path == "/sound-worklet.js")
    return get ? WebAnswer{200,
                           "text/javascript; charset=utf-8",
                           resource(r.path == "/sound.js" ? "sound.js" : "sound-worklet.js"),
                           {}}
               : notAllowed("GET");
  if (r.path == "/panel.css")
    return get ? WebAnswer{200, "text/css; charset=utf-8", resource("panel.css"), {}}
               : notAllowed("GET");
  // Answers with no content for any method, which settles a browser's own request for an icon
  // without one being shipped.
  if (r.path == "/favicon.ico")
    return WebAnswer{204, "image/x-icon", QByteArray(), {}};
  return std::nullopt;
}

WebAnswer WebRoutes::error(int status, const QString &text,
                           const QList<QPair<QByteArray, QByteArray>> &headers) {
  // The text goes through the JSON writer, so quotes or line breaks in a translation are escaped
  // and the body stays valid.
  return {status, "application/json",
          QJsonDocument(QJsonObject{{QLatin1String("error"), text}}).toJson(QJsonDocument::Compact),
          headers};
}

WebAnswer WebRoutes::badRequest(int status) { return error(status, tr("Ungültige Anfrage.")); }

// HTTP requires a 405 to name the methods that are allowed, hence the extra header.
WebAnswer WebRoutes::notAllowed(const char *method) {
  return error(405, tr("Ungültige Anfrage."), {{"Allow", method}});
}

WebAnswer WebRoutes::notFound() { return error(404, tr("Gibt es hier nicht.")); }

WebAnswer WebRoutes::hostRefused(bool password) {
  return error(403, password ? tr("Unter diesem Namen nicht erreichbar (ekd500 --web-host NAME "
                                  "nimmt ihn auf).")
                             : tr("Ohne Passwort nur über localhost oder 127.0.0.1 erreichbar."));
}

WebAnswer WebRoutes::json(const QByteArray &body,
                          const QList<QPair<QByteArray, QByteArray>> &headers) {
  return {200, "application/json", body, headers};
}

// The length is counted from the body's bytes, not characters: "ö" in UTF-8 counts as two. Meant
// for answers held whole in memory.
QByteArray WebRoutes::bytes(const WebAnswer &a, bool tls) {
  return head(a, a.body.size(), tls) + a.body;
}

// The length is a parameter because the body need not be in the answer: a caller that sends it in
// pieces gives the total here, and must then send exactly that many bytes.
QByteArray WebRoutes::head(const WebAnswer &a, qint64 length, bool tls) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
  out += "Content-Type: " + a.type + "\r\n";
  out += "Content-Length: " + QByteArray::number(length) + "\r\n";
  // The policy admits scripts and styles only from this server and none written inline, so new
  // page code belongs in a file with a route in fixed(). Connection: close tells the client that
  // each answer ends its connection.
  out += "Connection: close\r\n"
         "Cache-Control: no-store\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "X-Frame-Options: DENY\r\n"
         "Referrer-Policy: no-referrer\r\n"
         "Content-Security-Policy: default-src 'self'; connect-src 'self'; img-src 'self' data:; "
         "frame-ancestors 'none'; base-uri 'none'; form-action 'self'\r\n";
  // Browsers ignore this header over plain HTTP. The age is in seconds: 365 days of 86400 make
  // 31536000.
  if (tls)
    out += "Strict-Transport-Security: max-age=31536000\r\n";
  // Names and values are written as they are, so they must hold no line breaks. One that repeats a
  // header from above is sent in addition, not in its place.
  for (const auto &[name, value] : a.headers)
    out += name + ": " + value + "\r\n";
  // The empty line ends the head; what follows it is body.
  return out + "\r\n";
}

QByteArray WebRoutes::page() {
  QByteArray html = resource("index.html");
  // Escaped for HTML, double quotes included, so a word can stand in an element or in a
  // double-quoted attribute. Each occurrence of a placeholder is replaced, and a key that
  // index.html does not use changes nothing.
  for (const PageText &t : PageTexts)
    html.replace("{{" + QByteArray(t.key) + "}}",
                 QCoreApplication::translate("WebPanel", t.text).toHtmlEscaped().toUtf8());
  QJsonObject texts;
  for (const PageText &t : ScriptTexts)
    texts.insert(QLatin1String(t.key), QCoreApplication::translate("WebPanel", t.text));
  // Data in a script element: no "<" may end it early.
  const QByteArray json =
      QJsonDocument(texts).toJson(QJsonDocument::Compact).replace("<", "\\u003c");
  html.replace("{{texts}}", json);
  html.replace("{{lang}}", Language::current().toLatin1());
  return html;
}

// None leaves the switch and shares the last return with any value outside the enumerators, so an
// unknown role is never named as one with rights.
const char *WebRoutes::roleName(WebAuth::Role role) {
  switch (role) {
  case WebAuth::Role::Operate:
    return "operate";
  case WebAuth::Role::Listen:
    return "listen";
  case WebAuth::Role::None:
    break;
  }
  return "none";
}

#include "WebService.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrl>

// The recordings a signed-in page plays and downloads.
namespace {
// Whether a request comes from the page itself: another site's page gives itself away by
// Sec-Fetch-Site, by its Origin or by its Referer, whichever its browser sends.
bool fromThisPage(const HttpRequest &r, bool tls) {
  const QByteArray site = r.header("sec-fetch-site");
  if (!site.isEmpty() && site != "same-origin")
    return false;
  const QString host = QString::fromLatin1(r.header("host"));
  if (const QByteArray origin = r.header("origin");
      !origin.isEmpty() && !WebAuth::originAllowed(QString::fromLatin1(origin), host, tls))
    return false;
  if (const QByteArray referer = r.header("referer"); !referer.isEmpty()) {
    const QUrl from(QString::fromLatin1(referer));
    QUrl origin;
    origin.setScheme(from.scheme());
    origin.setHost(from.host());
    origin.setPort(from.port());
    if (!from.isValid() || !WebAuth::originAllowed(origin.toString(), host, tls))
      return false;
  }
  return true;
}

// A player asks for ranges to learn the length and to seek; one range is served as asked: the
// head says which, the file stands at its start, and its length is returned.
qint64 servedRange(const HttpRequest &asked, QFile &file, WebAnswer &head) {
  const qint64 size = file.size();
  head.headers.append({QByteArray("Accept-Ranges"), QByteArray("bytes")});
  const auto range = HttpRequest::byteRange(asked.header("range"), size);
  if (!range)
    return size;
  if (!range->satisfiable) {
    head.status = 416;
    head.headers.append({QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)});
    return 0;
  }
  head.status = 206;
  head.headers.append({QByteArray("Content-Range"), "bytes " + QByteArray::number(range->first) +
                                                        '-' + QByteArray::number(range->last) +
                                                        '/' + QByteArray::number(size)});
  file.seek(range->first);
  return range->last - range->first + 1;
}
} // namespace

// A file only by the name of one the log lists (the path is ours, never the page's), only to
// a page signed in, and only for this page: another site's page may not play it.
std::optional<WebService::Answer> WebService::recordingFile(const HttpRequest &r,
                                                            QTcpSocket *socket) {
  QString token;
  if (m_signIn.roleOf(r, &token) == WebAuth::Role::None)
    return WebRoutes::error(401, tr("Bitte anmelden."));
  if (!fromThisPage(r, tls()))
    return WebRoutes::error(403, tr("Nur für diese Seite."));
  const QString name =
      QString::fromUtf8(QByteArray::fromPercentEncoding(r.path.mid(int(qstrlen("/recordings/")))));
  if (name.isEmpty())
    return WebRoutes::notFound();
  // Nothing more is read from it while the program looks the name up.
  QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  m_pages.ask(
      [list = m_pages.program().recordings] {
        return list ? list() : std::vector<WebMessages::RecordingRow>{};
      },
      [this, r, socket = QPointer<QTcpSocket>(socket),
       name](const std::vector<WebMessages::RecordingRow> &rows) {
        if (socket)
          sendRecording(r, socket, name, rows);
      });
  return std::nullopt;
}

void WebService::sendRecording(const HttpRequest &r, QTcpSocket *socket, const QString &name,
                               const std::vector<WebMessages::RecordingRow> &rows) {
  // The last part of a path, without making a string of it: a long log is walked quickly.
  const auto fileName = [](const QString &path) {
    return QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  };
  for (const WebMessages::RecordingRow &row : rows) {
    if (fileName(row.path) == name) {
      sendFile(r, socket, row.path,
               row.path.endsWith(QLatin1String(".flac")) ? "audio/flac" : "audio/ogg");
      return;
    }
    if (!row.levels.isEmpty() && fileName(row.levels) == name) {
      sendFile(r, socket, row.levels, "text/csv; charset=utf-8");
      return;
    }
  }
  send(socket, WebRoutes::notFound());
}

// As the socket takes it: a recording of hours stays on the disk, not in memory. What it had
// when asked is sent (one still growing is sent as far as it was).
void WebService::sendFile(const HttpRequest &asked, QTcpSocket *socket, const QString &path,
                          const QByteArray &type) {
  auto file = std::make_shared<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) {
    send(socket, WebRoutes::error(404, tr("Die Aufnahme ist nicht mehr da.")));
    return;
  }
  forgetRequest(socket);
  QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  // Still a place taken, per address and in all, until it is sent or left unread too long.
  Request d{socket, {}};
  d.since.start();
  m_downloads.push_back(d);
  connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
    for (Request &r : m_downloads) {
      if (r.socket == socket)
        r.since.restart();
    }
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    std::erase_if(m_downloads,
                  [socket](const Request &r) { return r.socket == socket || !r.socket; });
  });
  WebAnswer head;
  head.type = type;
  auto left = std::make_shared<qint64>(servedRange(asked, *file, head));
  socket->write(WebRoutes::head(head, *left, tls()));
  static constexpr qint64 Chunk = 64 * 1024;
  auto pump = [socket, file, left] {
    while (*left > 0 && socket->bytesToWrite() < 4 * Chunk) {
      const QByteArray chunk = file->read(std::min(Chunk, *left));
      if (chunk.isEmpty()) {
        socket->abort(); // the file went short: the page sees a cut answer, not a wrong one
        return;
      }
      *left -= chunk.size();
      socket->write(chunk);
    }
    if (*left == 0) {
      QObject::disconnect(socket, &QTcpSocket::bytesWritten, socket, nullptr);
      socket->disconnectFromHost();
    }
  };
  connect(socket, &QTcpSocket::bytesWritten, socket, pump);
  pump();
}

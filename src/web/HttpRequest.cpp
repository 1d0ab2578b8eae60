#include "HttpRequest.h"

namespace {
bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView s) {
  if (s.isEmpty())
    return false;
  for (char c : s) {
    if (!isTokenChar(c))
      return false;
  }
  return true;
}

// Visible ASCII, and bytes of UTF-8 beyond it; no controls, no blanks.
bool isTargetChar(char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; }

bool isFieldValue(QByteArrayView v) {
  for (char c : v) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7f)
      return false;
  }
  return true;
}

HttpRequest::Parsed bad(int status) {
  HttpRequest::Parsed p;
  p.state = HttpRequest::State::Bad;
  p.status = status;
  return p;
}
} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const {
  for (const auto &[n, v] : headers) {
    if (n == name)
      return v;
  }
  return QByteArray();
}

bool HttpRequest::has(const QByteArray &name) const {
  for (const auto &h : headers) {
    if (h.first == name)
      return true;
  }
  return false;
}

bool HttpRequest::headerHasToken(const QByteArray &name, const QByteArray &token) const {
  for (const auto &[n, v] : headers) {
    if (n != name)
      continue;
    for (const QByteArray &part : v.split(',')) {
      if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
        return true;
    }
  }
  return false;
}

HttpRequest::Parsed HttpRequest::parse(const QByteArray &received) {
  const qsizetype end = received.indexOf("\r\n\r\n");
  if (end < 0 || end + 4 > MaxHead) {
    if (received.size() >= MaxHead)
      return bad(431);
    return {};
  }
  const QList<QByteArray> lines = received.left(end).split('\n');
  Parsed p;
  HttpRequest &r = p.request;

  // The request line: METHOD SP /target SP HTTP/1.x, with CRLF.
  QByteArray line = lines.front();
  if (!line.endsWith('\r') && lines.size() > 1)
    return bad(400);
  if (line.endsWith('\r'))
    line.chop(1);
  const QList<QByteArray> parts = line.split(' ');
  if (parts.size() != 3 || !isToken(parts[0]))
    return bad(400);
  if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0")
    return parts[2].startsWith("HTTP/") ? bad(505) : bad(400);
  const QByteArray &target = parts[1];
  if (!target.startsWith('/') || target.size() > MaxTarget)
    return bad(target.size() > MaxTarget ? 431 : 400);
  for (char c : target) {
    if (!isTargetChar(c))
      return bad(400);
  }
  r.method = parts[0];
  const qsizetype q = target.indexOf('?');
  r.path = q < 0 ? target : target.left(q);
  r.query = q < 0 ? QByteArray() : target.mid(q + 1);

  for (qsizetype i = 1; i < lines.size(); ++i) {
    QByteArray h = lines[i];
    if (!h.endsWith('\r') && i + 1 < lines.size())
      return bad(400);
    if (h.endsWith('\r'))
      h.chop(1);
    // A continued (folded) line, or a name with blanks before its colon, is refused outright:
    // read one way here and another way by a proxy, it smuggles requests.
    const qsizetype colon = h.indexOf(':');
    if (colon <= 0 || !isToken(QByteArrayView(h).first(colon)))
      return bad(400);
    const QByteArray value = h.mid(colon + 1).trimmed();
    if (!isFieldValue(value))
      return bad(400);
    r.headers.append({h.left(colon).toLower(), value});
  }
  if (r.has("transfer-encoding"))
    return bad(501); // bodies here are small and have a length
  if (parts[2] == "HTTP/1.1" && !r.has("host"))
    return bad(400);

  qsizetype length = 0;
  QByteArray lengthSeen;
  for (const auto &[n, v] : r.headers) {
    if (n != "content-length")
      continue;
    if (!lengthSeen.isNull() && v != lengthSeen)
      return bad(400);
    lengthSeen = v;
    if (v.isEmpty() || v.size() > 9)
      return v.size() > 9 ? bad(413) : bad(400);
    for (char c : v) {
      if (c < '0' || c > '9')
        return bad(400);
    }
    length = v.toLongLong();
  }
  if (length > MaxBody)
    return bad(413);
  const qsizetype bodyStart = end + 4;
  if (received.size() < bodyStart + length)
    return {};
  r.body = received.mid(bodyStart, length);
  p.state = State::Complete;
  p.consumed = bodyStart + length;
  return p;
}

/*
 * Reads one HTTP/1.x request from the front of a receive buffer, and on its own the value of a
 * Range header. Parsing keeps nothing between calls: each starts again at the first byte and gives
 * a default Parsed while bytes are missing, Bad with a status at the first broken rule, or
 * Complete with the bytes used. Header names are stored in lower case, so the lookups must be
 * given lower-case names.
 */
#include "HttpRequest.h"

#include <algorithm>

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

// The unsigned cast lets UTF-8 bytes from 0x80 up pass; as a signed char they would be negative
// and count as controls.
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

// The first header of that name wins; a missing one gives a null array, and has() tells it from an
// empty one.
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

// Looks through repeated headers and comma lists alike: "keep-alive, Upgrade" holds the token
// "upgrade".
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
  // The blank line counts towards the limit. A head ending beyond MaxHead means at least that many
  // bytes were received, so it gets 431 too; a shorter unfinished one waits for more.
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
  // Cutting at end took the last line's CRLF away, so only the last line may lack its \r;
  // elsewhere a bare \n ended the line.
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
    // A blank is no token character, so the name test catches both cases; a colon at 0 is an empty
    // name.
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
    // Repeated lengths must agree as text: 5 and 5 pass, 5 and 05 do not.
    if (!lengthSeen.isNull() && v != lengthSeen)
      return bad(400);
    lengthSeen = v;
    // At most nine digits, so the value stays below 1000000000 and the conversion cannot overflow.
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
  // With the blank line found at 96 and a length of 5, the body starts at 100 and 105 bytes are
  // needed; bytes after those are left for the caller through consumed.
  if (received.size() < bodyStart + length)
    return {};
  r.body = received.mid(bodyStart, length);
  p.state = State::Complete;
  p.consumed = bodyStart + length;
  return p;
}

// Gives nullopt for a header that is malformed or asks for several ranges, and the range 0 to -1
// with false for a well-formed one that no byte of the file meets.
std::optional<HttpRequest::ByteRange> HttpRequest::byteRange(const QByteArray &header,
                                                             qint64 size) {
  const QByteArray h = header.trimmed();
  if (!h.startsWith("bytes=") || h.contains(','))
    return std::nullopt;
  const QByteArray spec = h.mid(6);
  const qsizetype dash = spec.indexOf('-');
  if (dash < 0)
    return std::nullopt;
  const QByteArray a = spec.left(dash).trimmed(), b = spec.mid(dash + 1).trimmed();
  // Digits only, and few enough to be a file's size.
  const auto number = [](const QByteArray &digits) -> std::optional<qint64> {
    if (digits.isEmpty() || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return digits.toLongLong();
  };
  const std::optional<qint64> from = number(a), to = number(b);
  if ((!a.isEmpty() && !from) || (!b.isEmpty() && !to) || (!from && !to))
    return std::nullopt;
  if (!from) { // the last n bytes
    if (*to == 0 || size == 0)
      return ByteRange{0, -1, false};
    // Of 1000 bytes, "bytes=-200" gives 800 to 999; "bytes=-5000" is held at 0 and gives the whole
    // file.
    return ByteRange{std::max<qint64>(0, size - *to), size - 1, true};
  }
  if (to && *to < *from)
    return std::nullopt;
  if (*from >= size)
    return ByteRange{0, -1, false};
  // An end past the file is cut to its last byte: "bytes=900-2000" of 1000 gives 900 to 999, as
  // does "bytes=900-".
  return ByteRange{*from, to ? std::min(*to, size - 1) : size - 1, true};
}

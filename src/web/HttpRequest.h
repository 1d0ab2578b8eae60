#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

// One HTTP/1.x request as the web page's server takes it: the head and a small body, read from
// whatever has arrived so far, within fixed bounds. Anything it does not understand is a bad
// request, answered with its status and forgotten; nothing here allocates beyond the bounds.
struct HttpRequest {
  static constexpr qsizetype MaxHead = 8 * 1024;
  static constexpr qsizetype MaxBody = 2 * 1024;
  static constexpr qsizetype MaxTarget = 2 * 1024;

  enum class State { Incomplete, Complete, Bad };
  struct Parsed;

  QByteArray method;
  QByteArray path;                              // the target up to "?"
  QByteArray query;                             // after "?", undecoded
  QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, values trimmed
  QByteArray body;

  // The first header of that (lower-case) name; empty when absent.
  QByteArray header(const QByteArray &name) const;
  bool has(const QByteArray &name) const;
  // A header's comma-separated tokens hold this one (any case): "Connection: keep-alive, Upgrade".
  bool headerHasToken(const QByteArray &name, const QByteArray &token) const;

  // The one range of bytes a "Range" header asks of a body of `size` bytes: first to last, both
  // within the body, or unsatisfiable (416). None: the whole body is sent (no header, another
  // unit, several ranges or a malformed one, which a server may ignore).
  struct ByteRange {
    qint64 first = 0, last = -1;
    bool satisfiable = true;
  };
  static std::optional<ByteRange> byteRange(const QByteArray &header, qint64 size);

  // Reads the bytes received so far. Incomplete asks for more (the bounds are not reached yet);
  // Bad comes with the status to answer (400, 413, 431, 501, 505).
  static Parsed parse(const QByteArray &received);
};

struct HttpRequest::Parsed {
  State state = State::Incomplete;
  int status = 0; // with Bad
  HttpRequest request;
  qsizetype consumed = 0; // head and body, with Complete
};

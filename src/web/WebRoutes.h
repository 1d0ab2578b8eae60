#pragma once

#include "HttpRequest.h"
#include "WebAuth.h"

#include <QCoreApplication>

#include <optional>

// One answer to one request; the connection closes after it.
struct WebAnswer {
  int status = 200;
  QByteArray type, body;
  QList<QPair<QByteArray, QByteArray>> headers;
};

// The page's fixed routes and the form of every answer: the page in the user's language, its
// script and style (built into the program), the errors as JSON, and the headers that keep a
// browser from doing more with them than showing the page.
class WebRoutes {
  Q_DECLARE_TR_FUNCTIONS(WebRoutes)

public:
  // The page and its parts, or a wrong method for them; empty for any other path.
  static std::optional<WebAnswer> fixed(const HttpRequest &r);
  static WebAnswer error(int status, const QString &text,
                         const QList<QPair<QByteArray, QByteArray>> &headers = {});
  static WebAnswer badRequest(int status = 400);
  static WebAnswer notAllowed(const char *method);
  static WebAnswer notFound();
  static WebAnswer hostRefused(bool password);
  static WebAnswer json(const QByteArray &body,
                        const QList<QPair<QByteArray, QByteArray>> &headers = {});
  // The bytes on the wire, with the security headers (HSTS over TLS).
  static QByteArray bytes(const WebAnswer &a, bool tls);
  // The head alone, for a body of `length` bytes sent after it.
  static QByteArray head(const WebAnswer &a, qint64 length, bool tls);
  // index.html with its texts filled in.
  static QByteArray page();
  static const char *roleName(WebAuth::Role role);
};

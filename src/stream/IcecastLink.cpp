#include "IcecastLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>

#include <shout/shout.h>

namespace {
// libshout keeps global state; set up once for the program's life.
void shoutOnce() {
  static const bool ready = [] {
    shout_init();
    return true;
  }();
  Q_UNUSED(ready);
}
} // namespace

std::optional<IcecastLink::Target> IcecastLink::Target::parse(const QString &url, QString *why) {
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  const auto bad = [why](const QString &text) {
    if (why)
      *why = text;
    return std::nullopt;
  };
  if (!u.isValid() || (scheme != QLatin1String("icecast") && scheme != QLatin1String("http")))
    return bad(tr("erwartet: icecast://HOST:PORT/EINHÄNGEPUNKT"));
  if (!u.userInfo().isEmpty())
    return bad(tr("das Passwort gehört nicht in die Adresse (ekd500 icecast-password)"));
  if (u.host().isEmpty())
    return bad(tr("kein Rechner in der Adresse"));
  Target t;
  t.host = u.host();
  const int port = u.port(8000);
  if (port <= 0 || port > 65535)
    return bad(tr("kein gültiger Port"));
  t.port = quint16(port);
  t.mount = u.path();
  if (t.mount.size() < 2)
    return bad(tr("kein Einhängepunkt in der Adresse (…/ekd500.opus)"));
  return t;
}

QString IcecastLink::Target::shown() const {
  return QStringLiteral("%1:%2%3").arg(host).arg(port).arg(mount);
}

class IcecastLink::Worker : public QObject {
  Q_DECLARE_TR_FUNCTIONS(IcecastLink)

public:
  static constexpr int ConnectMs = 10000;      // a connection and the server's answer
  static constexpr ssize_t MaxBehind = 256000; // bytes libshout may hold back (~60 s of sound)

  explicit Worker(IcecastLink *link) : m_link(link) {}
  ~Worker() override { shut(); }

  void open(const Target &target, const QString &password, const Meta &meta) {
    const quint64 mine = m_link->m_generation.load();
    shut();
    shoutOnce();
    m_shout = shout_new();
    const QByteArray host = target.host.toUtf8(), mount = target.mount.toUtf8(),
                     secret = password.toUtf8(), name = meta.name.toUtf8(),
                     description = meta.description.toUtf8(), genre = meta.genre.toUtf8();
    shout_set_host(m_shout, host.constData());
    shout_set_port(m_shout, target.port);
    shout_set_protocol(m_shout, SHOUT_PROTOCOL_HTTP);
    shout_set_user(m_shout, "source");
    shout_set_password(m_shout, secret.constData());
    shout_set_mount(m_shout, mount.constData());
    shout_set_content_format(m_shout, SHOUT_FORMAT_OGG, SHOUT_USAGE_AUDIO, nullptr);
    shout_set_agent(m_shout, "ekd500");
    shout_set_meta(m_shout, SHOUT_META_NAME, name.constData());
    shout_set_meta(m_shout, SHOUT_META_DESCRIPTION, description.constData());
    shout_set_meta(m_shout, SHOUT_META_GENRE, genre.constData());
    // No TLS asked: a plain source on the loopback or the house's network, as Icecast's own
    // source port is.
    shout_set_tls(m_shout, SHOUT_TLS_DISABLED);
    // Without blocking: a server that takes the connection and never answers (or stops reading)
    // must not hold this thread, nor the program's end, which waits for it.
    shout_set_nonblocking(m_shout, 1);
    int err = shout_open(m_shout);
    QDeadlineTimer deadline(ConnectMs);
    while (err == SHOUTERR_BUSY) {
      if (m_link->m_generation.load() != mine) { // closed, or opened anew, meanwhile
        shut();
        return;
      }
      if (deadline.hasExpired()) {
        shut();
        Q_EMIT m_link->failed(Failure::Unreachable,
                              tr("keine Antwort in %1 s").arg(ConnectMs / 1000));
        return;
      }
      QThread::msleep(20);
      err = shout_get_connected(m_shout);
    }
    if (err != SHOUTERR_SUCCESS && err != SHOUTERR_CONNECTED) {
      const QString detail = QString::fromUtf8(shout_get_error(m_shout));
      shut();
      Failure kind = kindOf(err);
      // libshout says "login failed" both for a wrong password and for a mount that another
      // source holds; a listener's look at the mount tells them apart.
      if (kind == Failure::Refused && mountPlays(target))
        kind = Failure::MountInUse;
      Q_EMIT m_link->failed(kind, detail);
      return;
    }
    Q_EMIT m_link->opened();
  }

  void send(const QByteArray &pages) {
    m_link->m_queued -= pages.size();
    if (!m_shout)
      return;
    // What the socket does not take now waits in libshout's queue and goes with the next call.
    int err = shout_send_raw(m_shout, reinterpret_cast<const unsigned char *>(pages.constData()),
                             size_t(pages.size())) < 0
                  ? shout_get_errno(m_shout)
                  : SHOUTERR_SUCCESS;
    if (err == SHOUTERR_BUSY)
      err = SHOUTERR_SUCCESS;
    QString detail =
        err == SHOUTERR_SUCCESS ? QString() : QString::fromUtf8(shout_get_error(m_shout));
    // A server that stopped reading: its queue would only grow.
    if (err == SHOUTERR_SUCCESS && shout_queuelen(m_shout) > MaxBehind) {
      err = SHOUTERR_SOCKET;
      detail = tr("der Server nimmt nichts mehr an");
    }
    if (err != SHOUTERR_SUCCESS) {
      shut();
      Q_EMIT m_link->failed(Failure::Lost, detail);
    }
  }

  void shut() {
    if (!m_shout)
      return;
    shout_close(m_shout);
    shout_free(m_shout);
    m_shout = nullptr;
  }

private:
  // A listener's request for the mount: "200" while a source plays there.
  static bool mountPlays(const Target &target) {
    QTcpSocket s;
    s.connectToHost(target.host, target.port);
    if (!s.waitForConnected(2000))
      return false;
    s.write("GET " + QUrl::toPercentEncoding(target.mount, "/") +
            " HTTP/1.0\r\nHost: " + target.host.toUtf8() + "\r\nUser-Agent: ekd500\r\n\r\n");
    QByteArray head;
    while (!head.contains('\n') && s.waitForReadyRead(2000))
      head += s.read(256);
    s.abort();
    return head.startsWith("HTTP/1.0 200") || head.startsWith("HTTP/1.1 200");
  }

  static Failure kindOf(int err) {
    switch (err) {
    case SHOUTERR_NOCONNECT:
      return Failure::Unreachable;
    case SHOUTERR_NOLOGIN:
      return Failure::Refused;
    case SHOUTERR_SOCKET:
      return Failure::Lost;
    default:
      return Failure::Other;
    }
  }

  IcecastLink *m_link;
  shout_t *m_shout = nullptr;
};

IcecastLink::IcecastLink() : m_worker(new Worker(this)) {
  qRegisterMetaType<IcecastLink::Failure>();
  m_worker->moveToThread(&m_thread);
  connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
  m_thread.setObjectName(QStringLiteral("icecast"));
  m_thread.start();
}

IcecastLink::~IcecastLink() {
  close();
  m_thread.quit();
  m_thread.wait();
}

void IcecastLink::open(const Target &target, const QString &password, const Meta &meta) {
  ++m_generation;
  QMetaObject::invokeMethod(
      m_worker, [w = m_worker, target, password, meta] { w->open(target, password, meta); });
}

void IcecastLink::send(const QByteArray &pages) {
  m_queued += pages.size();
  QMetaObject::invokeMethod(m_worker, [w = m_worker, pages] { w->send(pages); });
}

void IcecastLink::close() {
  ++m_generation; // a connection under way gives up at once
  QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->shut(); });
}

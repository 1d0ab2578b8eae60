#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <optional>

// One source connection to an Icecast server through libshout, on a thread of its own:
// connecting and sending block on the network, and neither the receiver's poll nor the pages'
// sound may wait for them. Everything is asked for here and done there; the answers come back
// as signals, in the asker's thread.
class IcecastLink : public QObject {
  Q_OBJECT
public:
  // Where the source goes: "icecast://host:port/mount" (http:// is taken too; port 8000 when
  // none is given).
  struct Target {
    QString host;
    quint16 port = 8000;
    QString mount;
    static std::optional<Target> parse(const QString &url, QString *why = nullptr);
    QString shown() const; // "host:port/mount", never a password
    bool operator==(const Target &) const = default;
  };
  struct Meta {
    QString name, description, genre;
  };
  enum class Failure {
    Unreachable, // nothing answers there (yet): tried again
    Lost,        // the connection broke while sending: tried again
    Refused,     // the password is wrong: not tried again until it changes
    MountInUse,  // another source has the mount: not tried again by itself
    Other,       // anything else libshout says: tried again
  };

  IcecastLink();
  ~IcecastLink() override;

  void open(const Target &target, const QString &password, const Meta &meta);
  // Pages of the Ogg stream; dropped while no connection is open.
  void send(const QByteArray &pages);
  void close();
  // What waits to be sent (a slow server makes it grow; the sender drops rather than hoards).
  qint64 queued() const { return m_queued.load(); }

Q_SIGNALS:
  void opened();
  void failed(IcecastLink::Failure failure, const QString &detail);

private:
  class Worker;
  QThread m_thread;
  Worker *m_worker;
  std::atomic<qint64> m_queued{0};
  std::atomic<quint64> m_generation{0}; // each open() and close(): a connection under way ends
};

#pragma once

#include "SoundPackets.h"
#include "SoundStream.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class PageChannel;

// The receiver's sound for the pages that listen: each page's wish (Opus, the PCM fallback, or
// nothing) asked of the stream, and the stream's packets handed to each listening page through
// its channel. A page's backlog is kept short: what does not fit waits here, bounded,
// the oldest lost first, so that a slow page never holds the others back or grows a queue.
// The stream lives on the program's thread: what it is is told here, its packets come queued,
// and the pages' wishes go to it through `wish`.
class PageSound : public QObject {
  Q_OBJECT
public:
  // Pages listening at once; one more is told so.
  static constexpr int MaxListeners = 12;
  // At most this many packets in a page's socket, and this many more waiting.
  static constexpr int InSocket = 8;
  static constexpr int Waiting = 25;

  explicit PageSound(QObject *parent = nullptr);
  ~PageSound() override;

  // The stream as its thread last told of it; none: this program gives no sound.
  struct Stream {
    SoundStream::State state;
    SoundStream::Format opus, pcm;
    SoundStream::Format format(SoundPackets::Codec codec) const {
      return codec == SoundPackets::Codec::Opus ? opus : pcm;
    }
  };
  void setStream(const std::optional<Stream> &stream);
  const std::optional<Stream> &stream() const { return m_stream; }
  // A page starts (true) or stops listening to a codec, for the stream's thread to hear.
  std::function<void(SoundPackets::Codec codec, bool on)> wish;
  // One of the stream's packets, for the pages that listen to its codec.
  void packet(SoundPackets::Codec codec, const QByteArray &wire);
  int listeners() const { return int(m_pages.size()); }

  // Who asks to listen: the operator may always (a listener yields, one from the network with
  // the most pages listening); `network` is the page's (WebAuth::failureKey).
  struct Listener {
    bool operate = false;
    QString network;
  };
  // A page's wish ("opus", "pcm", "off"): the messages to answer it with (the format that
  // follows, or why nothing does).
  QList<QByteArray> listen(PageChannel *page, const QString &codec, const Listener &who);
  // The page's channel is gone.
  void forget(PageChannel *page);
  // The codec a page listens to, if it does.
  std::optional<SoundPackets::Codec> codecOf(const PageChannel *page) const;

Q_SIGNALS:
  // For every page: the sound's state changed.
  void stateChanged(const QByteArray &json);
  // For one page: the format of what it listens to changed.
  void formatChanged(PageChannel *page, const QByteArray &json);

private:
  struct Page {
    QPointer<PageChannel> channel;
    SoundPackets::Codec codec = SoundPackets::Codec::Opus;
    Listener who;
    std::deque<QByteArray> waiting; // frames not yet in the socket
    qint64 frameBytes = 0;          // the last frame's size, to bound the socket's share
  };
  void pump(Page &p);
  void ask(SoundPackets::Codec codec, bool on) {
    if (wish)
      wish(codec, on);
  }
  Page *pageOf(const PageChannel *page);
  // A listener's place given up for the operator; false: every place is an operator's.
  bool makeRoomForOperator();

  std::optional<Stream> m_stream;
  std::vector<Page> m_pages;
  QTimer m_pump; // sound that waits for a slow page
};

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Ogg Opus pages (RFC 7845) around Opus packets that were encoded elsewhere, so that the one
// encoder the pages use feeds a streaming server too. A logical stream begins with OpusHead
// and OpusTags on pages of their own; a new title begins a new logical stream after the old
// one's end (a chained stream): that is how Ogg carries a title change, and how Icecast and the
// players learn it.
class OggOpusWriter {
public:
  // Samples the decoder drops at the start of each logical stream (the encoder's look-ahead).
  static constexpr int PreSkip = 312;

  // Audio pages go out every `packetsPerPage` packets (5 of 20 ms: 100 ms a page).
  explicit OggOpusWriter(int packetsPerPage = 5);
  ~OggOpusWriter();
  OggOpusWriter(const OggOpusWriter &) = delete;
  OggOpusWriter &operator=(const OggOpusWriter &) = delete;

  // Ends the logical stream under way, if any, and begins one with this title: the end's page
  // and the new stream's two header pages.
  QByteArray begin(const QString &title);
  // One Opus packet of `samples` samples at 48 kHz; the pages completed by it (often none).
  QByteArray packet(const QByteArray &opus, int samples);
  // Ends the logical stream: its last packet marked as the end, the rest flushed.
  QByteArray end();

  bool open() const { return m_open; }
  int serial() const { return m_serial; }
  static QByteArray opusHead(int preSkip);
  static QByteArray opusTags(const QString &title);

private:
  QByteArray pages(bool flush);
  void put(const QByteArray &data, bool bos, bool eos, qint64 granule);

  struct State;
  std::unique_ptr<State> m;
  int m_packetsPerPage;
  bool m_open = false;
  int m_serial = 0;
  qint64 m_granule = 0;  // samples of the logical stream so far
  qint64 m_packetNo = 0; // within the logical stream
  int m_sincePage = 0;   // packets since the last page went out
  QByteArray m_held;     // the newest packet, held so that an end can mark it
  int m_heldSamples = 0;
};

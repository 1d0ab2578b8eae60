#include "OggOpusWriter.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <ogg/ogg.h>

struct OggOpusWriter::State {
  ogg_stream_state os{};
};

namespace {
void appendLe32(QByteArray &b, quint32 v) {
  char bytes[4];
  qToLittleEndian(v, bytes);
  b.append(bytes, 4);
}
} // namespace

OggOpusWriter::OggOpusWriter(int packetsPerPage)
    : m(std::make_unique<State>()), m_packetsPerPage(std::max(1, packetsPerPage)) {}

OggOpusWriter::~OggOpusWriter() {
  if (m_open)
    ogg_stream_clear(&m->os);
}

QByteArray OggOpusWriter::opusHead(int preSkip) {
  QByteArray b("OpusHead");
  b.append(char(1)); // version
  b.append(char(1)); // channels: the receiver's one
  char two[2];
  qToLittleEndian(quint16(preSkip), two);
  b.append(two, 2);
  appendLe32(b, 48000); // the input's rate, for information
  b.append(2, '\0');    // output gain
  b.append(char(0));    // channel mapping family 0: mono or stereo
  return b;
}

QByteArray OggOpusWriter::opusTags(const QString &title) {
  const QByteArray vendor = QByteArrayLiteral("ekd500 (libopus)");
  QByteArray b("OpusTags");
  appendLe32(b, quint32(vendor.size()));
  b.append(vendor);
  const QByteArray tag = QByteArrayLiteral("TITLE=") + title.toUtf8();
  appendLe32(b, title.isEmpty() ? 0 : 1);
  if (!title.isEmpty()) {
    appendLe32(b, quint32(tag.size()));
    b.append(tag);
  }
  return b;
}

void OggOpusWriter::put(const QByteArray &data, bool bos, bool eos, qint64 granule) {
  ogg_packet p{};
  p.packet = reinterpret_cast<unsigned char *>(const_cast<char *>(data.constData()));
  p.bytes = static_cast<decltype(p.bytes)>(data.size()); // a packet: kilobytes at most
  p.b_o_s = bos ? 1 : 0;
  p.e_o_s = eos ? 1 : 0;
  p.granulepos = granule;
  p.packetno = m_packetNo++;
  ogg_stream_packetin(&m->os, &p);
}

QByteArray OggOpusWriter::pages(bool flush) {
  QByteArray out;
  ogg_page page;
  while (flush ? ogg_stream_flush(&m->os, &page) : ogg_stream_pageout(&m->os, &page)) {
    out.append(reinterpret_cast<const char *>(page.header), page.header_len);
    out.append(reinterpret_cast<const char *>(page.body), page.body_len);
  }
  return out;
}

QByteArray OggOpusWriter::begin(const QString &title) {
  QByteArray out = end();
  // A serial of its own for each logical stream of the chain.
  int serial = 0;
  do
    serial = int(QRandomGenerator::global()->generate() & 0x7fffffff);
  while (serial == m_serial);
  m_serial = serial;
  ogg_stream_init(&m->os, m_serial);
  m_open = true;
  m_granule = 0;
  m_packetNo = 0;
  m_sincePage = 0;
  // Each header on a page of its own, as RFC 7845 asks.
  put(opusHead(PreSkip), true, false, 0);
  out += pages(true);
  put(opusTags(title), false, false, 0);
  out += pages(true);
  return out;
}

QByteArray OggOpusWriter::packet(const QByteArray &opus, int samples) {
  if (!m_open || opus.isEmpty())
    return {};
  QByteArray out;
  if (!m_held.isEmpty()) {
    m_granule += m_heldSamples;
    put(m_held, false, false, m_granule);
    if (++m_sincePage >= m_packetsPerPage) {
      m_sincePage = 0;
      out = pages(true);
    }
  }
  m_held = opus;
  m_heldSamples = samples;
  return out;
}

QByteArray OggOpusWriter::end() {
  if (!m_open)
    return {};
  QByteArray out;
  if (!m_held.isEmpty()) {
    m_granule += m_heldSamples;
    put(m_held, false, true, m_granule);
  } // else headers alone: no sound to mark as the end, and a player takes the next one all the same
  m_held.clear();
  out = pages(true);
  ogg_stream_clear(&m->os);
  m_open = false;
  return out;
}

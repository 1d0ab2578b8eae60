/*
 * Finds out what sound an Ogg Opus or FLAC file holds and, when asked to, completes one that was
 * cut short. repair() and seconds() both go through look(), which tells the format by the first
 * four bytes and hands over to opus() or flac(); the `write` flag is the one difference between
 * them. The Ogg side works on the file read into memory, the FLAC side has libFLAC decode it and
 * counts. repair() does not check the mark that markWriting() sets, so beingWritten() has to be
 * asked first: a file still growing can look torn.
 */
#include "RecordingRepair.h"

#include "CFileName.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <FLAC/metadata.h>
#include <FLAC/stream_decoder.h>

#include <array>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#endif

namespace {
// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, over the page with its
// checksum field zero.
quint32 oggCrc(const uchar *data, qsizetype n) {
  // Built once, on the first call. Entry i is what byte i leaves after eight shifts out of the
  // top: for 1, seven shifts give 0x80000000, and the eighth drops that bit and leaves 0x04c11db7.
  static const std::array<quint32, 256> table = [] {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
      quint32 r = i << 24;
      for (int b = 0; b < 8; ++b)
        r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  quint32 crc = 0;
  for (qsizetype i = 0; i < n; ++i)
    crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
  return crc;
}

// One page as it lies in the file; offset and length let opus() rewrite the last one in place. A
// granule of -1 means that no packet ends on the page.
struct OggPage {
  qint64 offset = 0, length = 0;
  quint8 type = 0;
  qint64 granule = -1;
  QByteArray firstPacket; // of the page's data, up to its first packet's end
};

// A packet's text field: a 32-bit little-endian length, then the bytes.
std::optional<QByteArray> lengthPrefixed(const QByteArray &b, qsizetype &at) {
  if (at + 4 > b.size())
    return std::nullopt;
  const quint32 n = qFromLittleEndian<quint32>(b.constData() + at);
  at += 4;
  // Compared with what is left, as mid() would hand back a shorter field without complaint for a
  // damaged length such as 0xffffffff.
  if (n > quint32(b.size() - at))
    return std::nullopt;
  const QByteArray out = b.mid(at, qsizetype(n));
  at += qsizetype(n);
  return out;
}

QString titleFromOpusTags(const QByteArray &tags) {
  if (!tags.startsWith("OpusTags"))
    return {};
  qsizetype at = 8;
  if (!lengthPrefixed(tags, at) || at + 4 > tags.size()) // the vendor
    return {};
  const quint32 count = qFromLittleEndian<quint32>(tags.constData() + at);
  at += 4;
  // `count` comes from the file and is not relied on: the loop ends at the first comment that does
  // not fit, as when the header runs on into a further page. The first TITLE wins, in upper or
  // lower case.
  for (quint32 i = 0; i < count; ++i) {
    const auto comment = lengthPrefixed(tags, at);
    if (!comment)
      break;
    if (comment->left(6).toUpper() == "TITLE=")
      return QString::fromUtf8(comment->mid(6));
  }
  return {};
}

// The pages that are whole and carry a right checksum, from the start; `at` is where they end.
std::vector<OggPage> wholePages(const QByteArray &all, qint64 &at) {
  const auto *b = reinterpret_cast<const uchar *>(all.constData());
  std::vector<OggPage> pages;
  // 27 bytes are the fixed part of a page's head; the last of them tells how many length bytes
  // follow.
  while (at + 27 <= all.size() && std::memcmp(b + at, "OggS", 4) == 0) {
    const int segments = b[at + 26];
    if (at + 27 + segments > all.size())
      break;
    // A packet's length bytes are 255 until the one that ends it: 255, 255, 10 make a first packet
    // of 520 bytes. When all are 255 the packet goes on in the next page, `first` stays -1 and the
    // whole body is taken.
    qint64 body = 0, first = -1;
    for (int i = 0; i < segments; ++i) {
      body += b[at + 27 + i];
      if (first < 0 && b[at + 27 + i] < 255)
        first = body;
    }
    const qint64 length = 27 + segments + body;
    if (at + length > all.size())
      break; // torn: the program ended while writing it
    // The checksum was made with its own four bytes at zero, so they are cleared in a copy; `b`
    // still has the stored value to compare with.
    QByteArray page = all.mid(at, length);
    std::memset(page.data() + 22, 0, 4);
    if (oggCrc(reinterpret_cast<const uchar *>(page.constData()), length) !=
        qFromLittleEndian<quint32>(b + at + 22))
      break;
    OggPage p;
    p.offset = at;
    p.length = length;
    p.type = b[at + 5];
    p.granule = qFromLittleEndian<qint64>(b + at + 6);
    p.firstPacket = all.mid(at + 27 + segments, first < 0 ? body : first);
    pages.push_back(p);
    at += length;
  }
  return pages;
}

// Ogg Opus: the whole pages with a right checksum, from the start; the length from the last
// page's granule position less the pre-skip.
std::optional<RecordingRepair::Found> opus(QFile &f, bool write) {
  const QByteArray all = f.readAll();
  qint64 at = 0; // where the whole pages end
  const std::vector<OggPage> pages = wholePages(all, at);
  // The first page has to hold the identification header; the second is taken for the tags. Twelve
  // bytes reach just past the 16-bit pre-skip at byte 10.
  if (pages.size() < 2 || !pages[0].firstPacket.startsWith("OpusHead") ||
      pages[0].firstPacket.size() < 12)
    return std::nullopt;
  const quint16 preSkip = qFromLittleEndian<quint16>(pages[0].firstPacket.constData() + 10);
  RecordingRepair::Found found;
  found.title = titleFromOpusTags(pages[1].firstPacket);
  // From the back, as the last pages may carry -1. Opus counts at 48 kHz: a granule of 480312 less
  // a pre-skip of 312 is 480000 samples, or 10 s.
  for (auto p = pages.rbegin(); p != pages.rend(); ++p) {
    if (p->granule >= 0) {
      found.seconds = double(std::max<qint64>(0, p->granule - preSkip)) / 48000.0;
      break;
    }
  }
  const OggPage &last = pages.back();
  // 0x04 in the type byte is Ogg's end-of-stream bit. A file of just the two header pages is not
  // given one.
  const bool torn = at < all.size(), open = (last.type & 0x04) == 0 && pages.size() > 2;
  if (!write || (!torn && !open))
    return found;
  // Whole pages only, the last one marking the stream's end.
  if (torn && !f.resize(at))
    return found;
  if (open) {
    // Taken from the copy in memory, which the resize left alone. The checksum covers the changed
    // type byte, so it is made anew; both lie within the first 27 bytes, so only those are written
    // back.
    QByteArray page = all.mid(last.offset, last.length);
    page[5] = char(last.type | 0x04);
    std::memset(page.data() + 22, 0, 4);
    const quint32 crc = oggCrc(reinterpret_cast<const uchar *>(page.constData()), page.size());
    qToLittleEndian(crc, page.data() + 22);
    if (!f.seek(last.offset) || f.write(page.left(27)) != 27)
      return found;
  }
  found.repaired = true;
  return found;
}

// FLAC: decoded whole, counting the samples and their checksum as the head should say them.
struct FlacCount {
  quint64 samples = 0;
  QCryptographicHash md5{QCryptographicHash::Md5};
  unsigned bits = 16;
  // Set by decodeError(); flac() then leaves the head's checksum as it is.
  bool failed = false;
};

// Called by libFLAC with each decoded frame. Puts together the bytes FLAC's MD5 is made over: the
// channels in turn for each sample, every value in whole bytes. 20 bits take 3 bytes; a 16-bit -2
// goes in as fe ff.
FLAC__StreamDecoderWriteStatus counted(const FLAC__StreamDecoder *, const FLAC__Frame *frame,
                                       const FLAC__int32 *const buffer[], void *data) {
  auto *c = static_cast<FlacCount *>(data);
  const unsigned bytes = (frame->header.bits_per_sample + 7) / 8;
  QByteArray raw;
  raw.reserve(qsizetype(frame->header.blocksize * frame->header.channels * bytes));
  for (unsigned i = 0; i < frame->header.blocksize; ++i) {
    for (unsigned ch = 0; ch < frame->header.channels; ++ch) {
      const FLAC__int32 v = buffer[ch][i];
      for (unsigned k = 0; k < bytes; ++k)
        raw.append(char((v >> (8 * k)) & 0xff)); // as libFLAC sums them: little-endian
    }
  }
  c->md5.addData(raw);
  c->samples += frame->header.blocksize;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}
void noMetadata(const FLAC__StreamDecoder *, const FLAC__StreamMetadata *, void *) {}
// Only notes the error: libFLAC looks for the next good frame, so samples after a damaged spot are
// still counted.
void decodeError(const FLAC__StreamDecoder *, FLAC__StreamDecoderErrorStatus, void *data) {
  static_cast<FlacCount *>(data)->failed = true;
}

std::optional<RecordingRepair::Found> flac(const QString &path, bool write) {
  const QByteArray name = utf8FileName(path);
  FLAC__StreamMetadata info;
  if (!FLAC__metadata_get_streaminfo(name.constData(), &info))
    return std::nullopt;
  RecordingRepair::Found found;
  const auto &si = info.data.stream_info;
  FLAC__StreamMetadata *tags = nullptr;
  if (FLAC__metadata_get_tags(name.constData(), &tags) && tags) {
    const auto &vc = tags->data.vorbis_comment;
    for (FLAC__uint32 i = 0; i < vc.num_comments; ++i) {
      const QByteArray c(reinterpret_cast<const char *>(vc.comments[i].entry),
                         qsizetype(vc.comments[i].length));
      if (c.left(6).toUpper() == "TITLE=")
        found.title = QString::fromUtf8(c.mid(6));
    }
    FLAC__metadata_object_delete(tags);
  }
  static constexpr FLAC__byte NoSum[16] = {};
  // Zero stands for "not known" in both fields until an encoder finishes. With both filled in, the
  // head is taken at its word and nothing is decoded. A sample rate of 0 also ends here, as the
  // division further down could not use it.
  const bool whole = si.total_samples > 0 && std::memcmp(si.md5sum, NoSum, 16) != 0;
  if (whole || si.sample_rate == 0) {
    found.seconds = si.sample_rate ? double(si.total_samples) / si.sample_rate : 0;
    return found;
  }
  FlacCount count;
  FLAC__StreamDecoder *decoder = FLAC__stream_decoder_new();
  if (!decoder)
    return std::nullopt;
  if (FLAC__stream_decoder_init_file(decoder, name.constData(), counted, noMetadata, decodeError,
                                     &count) == FLAC__STREAM_DECODER_INIT_STATUS_OK)
    FLAC__stream_decoder_process_until_end_of_stream(decoder);
  FLAC__stream_decoder_finish(decoder);
  FLAC__stream_decoder_delete(decoder);
  found.seconds = double(count.samples) / si.sample_rate;
  if (!write || count.samples == 0)
    return found;
  // The head's length and checksum, in place (the block keeps its size).
  FLAC__Metadata_SimpleIterator *it = FLAC__metadata_simple_iterator_new();
  // STREAMINFO is the first block of a FLAC file, so the iterator already stands on it. `false`
  // asks for write access, `true` keeps the file's times and owner.
  if (it && FLAC__metadata_simple_iterator_init(it, name.constData(), false, true) &&
      FLAC__metadata_simple_iterator_get_block_type(it) == FLAC__METADATA_TYPE_STREAMINFO) {
    if (FLAC__StreamMetadata *block = FLAC__metadata_simple_iterator_get_block(it)) {
      block->data.stream_info.total_samples = count.samples;
      const QByteArray sum = count.md5.result();
      // After a decoding error the sum covers only what could be read, so it is left out; the
      // counted length is written either way.
      if (!count.failed)
        std::memcpy(block->data.stream_info.md5sum, sum.constData(), 16);
      found.repaired = FLAC__metadata_simple_iterator_set_block(it, block, false);
      FLAC__metadata_object_delete(block);
    }
  }
  if (it)
    FLAC__metadata_simple_iterator_delete(it);
  return found;
}

std::optional<RecordingRepair::Found> look(const QString &path, bool write) {
  QFile f(path);
  if (!f.open(write ? QIODevice::ReadWrite : QIODevice::ReadOnly))
    return std::nullopt;
  // peek() leaves the position at the start, so opus() reads from the first byte. For FLAC the
  // file is closed first, as libFLAC opens it again by name.
  const QByteArray magic = f.peek(4);
  if (magic == "OggS")
    return opus(f, write);
  f.close();
  if (magic == "fLaC")
    return flac(path, write);
  return std::nullopt;
}
} // namespace

std::optional<RecordingRepair::Found> RecordingRepair::repair(const QString &path) {
  return look(path, true);
}

// Not always quick: an Ogg file is read in full, and a FLAC file whose head lacks length or
// checksum is decoded to its end.
std::optional<double> RecordingRepair::seconds(const QString &path) {
  const auto found = look(path, false);
  return found ? std::optional(found->seconds) : std::nullopt;
}

#ifdef Q_OS_UNIX
void RecordingRepair::markWriting(int fd) {
  if (fd >= 0)
    ::flock(fd, LOCK_EX | LOCK_NB); // a mark only: writing goes on without it
}

bool RecordingRepair::beingWritten(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  // flock() belongs to the opened file, not the process, so this separate open meets the mark even
  // if this very program set it. Only EWOULDBLOCK means held; other errors count as not being
  // written. A shared lock gained here goes with the close.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}
#elif defined(Q_OS_WIN)
namespace {
// Windows' locks hold bytes against reading: the mark is a byte far beyond any recording's end,
// which nobody reads. The system lets it go when the writer ends, killed or not.
constexpr DWORD MarkHigh = 0x7fff0000;
// Asks for a shared lock unless LOCKFILE_EXCLUSIVE_LOCK is passed, and returns at once rather than
// wait for the holder.
bool lockMark(HANDLE h, DWORD flags) {
  OVERLAPPED at{};
  at.OffsetHigh = MarkHigh;
  return LockFileEx(h, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}
} // namespace

void RecordingRepair::markWriting(int fd) {
  if (fd >= 0)
    lockMark(HANDLE(_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK);
}

bool RecordingRepair::beingWritten(const QString &path) {
  // Sharing for writing has to be allowed, or the open would fail while the writer has the file
  // and the answer would be false.
  const HANDLE h =
      CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                  GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  // The error is read right after the failed lock, before another call can change it.
  const bool held = !lockMark(h, 0) && GetLastError() == ERROR_LOCK_VIOLATION;
  if (!held) {
    OVERLAPPED at{};
    at.OffsetHigh = MarkHigh;
    UnlockFileEx(h, 0, 1, 0, &at);
  }
  CloseHandle(h);
  return held;
}
#else
void RecordingRepair::markWriting(int) {}

// The file's age decides: changed 4 s ago it is being written, 10 s ago it is not.
bool RecordingRepair::beingWritten(const QString &path) {
  return QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < 10;
}
#endif

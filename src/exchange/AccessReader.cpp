/*
 * Reads the station table of an Access database through libmdb and turns its rows into stations.
 * read() starts a helper process, by default this same program; there helperMain() calls
 * readHere() and sends the ImportResult over standard output with writeResult(), and read()
 * decodes it with readResult(). A crash or a hang in the library thus ends the helper and becomes
 * an error text for the caller. tables() takes no such detour and calls libmdb in its caller's
 * process.
 */
#include "AccessReader.h"

#include "CFileName.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>

#include <mdbtools.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include <memory>

namespace AccessReader {
namespace {
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("AccessReader", text, disambiguation, n);
}
} // namespace

namespace {
struct Handle {
  MdbHandle *mdb = nullptr;
  explicit Handle(const QString &path) {
    // libmdb converts a Jet 3 file's text from this code page: the old program wrote cp1252.
    if (!qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
      qputenv("MDB_JET3_CHARSET", "CP1252");
    QByteArray name = narrowFileName(path);
    mdb = mdb_open(name.data(), MDB_NOFLAGS);
  }
  ~Handle() {
    if (mdb)
      mdb_close(mdb);
  }
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;
};

// Owns the table definition. Declare it after its Handle, so that it is freed before the database
// is closed.
struct Table {
  MdbTableDef *t = nullptr;
  ~Table() {
    if (t)
      mdb_free_tabledef(t);
  }
};

// Needs a catalogue already filled by mdb_read_catalog(). Names beginning with MSys are Access's
// own system tables and are left out.
QStringList userTables(MdbHandle *mdb) {
  QStringList out;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    const auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
    const QString name = QString::fromUtf8(e->object_name);
    if (e->object_type == MDB_TABLE && !name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
      out << name;
  }
  return out;
}

QString cannotRead(const QString &path) {
  return tr("Diese Access-Datei lässt sich nicht lesen: %1 (beschädigt, gekürzt oder "
            "kein Jet-Format). Es wurde nichts übernommen.")
      .arg(path);
}
} // namespace

// Looks for the signature behind the first four bytes. A file that cannot be opened gives false
// too, so read() reports it as no Access file.
bool isAccessFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray head = f.read(32);
  return head.mid(4).startsWith("Standard Jet DB") || head.mid(4).startsWith("Standard ACE DB");
}

// error must not be null and is written only on failure; an empty list without it means there are
// no user tables.
QStringList tables(const QString &path, QString *error) {
  Handle h(path);
  if (!h.mdb || !mdb_read_catalog(h.mdb, MDB_TABLE)) {
    *error = cannotRead(path);
    return {};
  }
  return userTables(h.mdb);
}

Station mapRow(const QString &station, const QString &qrg, const QString &m, const QString &b) {
  Station s;
  s.station = station;
  bool ok = false;
  // The trimmed text is parsed, but on failure the original goes into qrgText and qrg stays
  // without a value, so the entry is kept.
  s.qrg = RecordSet::parseQrg(qrg.trimmed(), &ok);
  if (!ok) {
    s.qrg.reset();
    s.qrgText = qrg;
  }
  s.m = m.trimmed();
  s.b = b.trimmed();
  return s;
}

// What Access calls a kind of column, in the user's words rather than libmdb's number.
QString columnKind(int type) {
  switch (type) {
  case MDB_BOOL:
    return tr("ein Ja/Nein-Feld");
  case MDB_MONEY:
    return tr("ein Währungsfeld");
  case MDB_DATETIME:
    return tr("ein Datum/Uhrzeit-Feld");
  case MDB_OLE:
    return tr("ein OLE-Objekt");
  case MDB_BINARY:
    return tr("ein Binärfeld");
  case MDB_REPID:
    return tr("eine Replikations-ID");
  default:
    return tr("ein Feld einer Art, die das alte Programm nicht kannte (%1)").arg(type);
  }
}

// Parses in the calling process. Table and columns are checked before the first row is fetched, so
// a result with an error holds no stations.
ImportResult readHere(const QString &path) {
  ImportResult r;
  if (!isAccessFile(path)) {
    r.error = tr("%1 ist keine Access-Datei.").arg(path);
    return r;
  }
  Handle h(path);
  if (!h.mdb || !mdb_read_catalog(h.mdb, MDB_TABLE)) {
    r.error = cannotRead(path);
    return r;
  }
  const QStringList found = userTables(h.mdb);
  QString tableName;
  for (const QString &t : found) {
    if (t.compare(QLatin1String("ekd500tab"), Qt::CaseInsensitive) == 0)
      tableName = t;
  }
  if (tableName.isEmpty()) {
    r.error =
        tr("%1 enthält keine Stationstabelle ekd500tab; gefunden: %2. Es wurde "
           "nichts übernommen.")
            .arg(path, found.isEmpty() ? tr("keine Tabellen") : found.join(QStringLiteral(", ")));
    return r;
  }
  Table table;
  QByteArray tn = tableName.toUtf8();
  table.t = mdb_read_table_by_name(h.mdb, tn.data(), MDB_TABLE);
  if (!table.t || !mdb_read_columns(table.t)) {
    r.error = cannotRead(path);
    return r;
  }
  // Columns by name, as the old program addressed them.
  const char *wanted[] = {"Station", "QRG", "M", "B"};
  // Zero-based position of each wanted field, -1 until found. With the fields ID, Station, QRG, M,
  // B it becomes 1, 2, 3, 4; mdb_bind_column() counts from 1 and gets 2, 3, 4, 5.
  int column[4] = {-1, -1, -1, -1};
  QStringList fields;
  for (unsigned j = 0; j < table.t->num_cols; ++j) {
    const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table.t->columns, j));
    const QString name = QString::fromUtf8(col->name);
    fields << name;
    for (int k = 0; k < 4; ++k) {
      if (name.compare(QLatin1String(wanted[k]), Qt::CaseInsensitive) == 0)
        column[k] = int(j);
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (column[k] < 0) {
      r.error = tr("Die Tabelle ekd500tab in %1 hat die Felder %2; erwartet werden "
                   "Station, QRG, M und B. Es wurde nichts übernommen.")
                    .arg(path, fields.join(QStringLiteral(", ")));
      return r;
    }
  }
  // Only the kinds of column the old program wrote are read: libmdb's conversion of the others
  // (dates above all) trusts offsets in the file.
  for (int k = 0; k < 4; ++k) {
    const auto *col =
        static_cast<MdbColumn *>(g_ptr_array_index(table.t->columns, guint(column[k])));
    const int type = col->col_type;
    const bool text = type == MDB_TEXT || type == MDB_MEMO;
    const bool number = type == MDB_BYTE || type == MDB_INT || type == MDB_LONGINT ||
                        type == MDB_FLOAT || type == MDB_DOUBLE || type == MDB_NUMERIC;
    // Station (k = 0) must be text; QRG, M and B may also be numbers.
    if (!(text || (number && k != 0))) {
      r.error = tr("Diese Access-Datei lässt sich nicht lesen: %1. Das Feld %2 der "
                   "Tabelle ekd500tab ist %3, keine Zahl und kein Text, wie das alte "
                   "Programm sie schrieb. Es wurde nichts übernommen.")
                    .arg(path, QString::fromUtf8(col->name), columnKind(type));
      return r;
    }
  }
  const size_t bindSize = MDB_BIND_SIZE;
  std::vector<std::unique_ptr<char[]>> buffers;
  // Sized up front because libmdb keeps the address of each element, which growth would
  // invalidate. The buffers are separate heap blocks, so push_back moves only the pointers to
  // them.
  std::vector<int> lengths(4, 0);
  for (int k = 0; k < 4; ++k) {
    buffers.push_back(std::make_unique<char[]>(bindSize));
    mdb_bind_column(table.t, column[k] + 1, buffers.back().get(), &lengths[size_t(k)]);
  }
  mdb_rewind_table(table.t);
  auto text = [&](int k) {
    // A negative length would make fromUtf8() look for a terminating zero instead, hence the
    // clamp.
    return QString::fromUtf8(buffers[size_t(k)].get(), qMax(0, lengths[size_t(k)]));
  };
  // mapRow() has trimmed the codes: an empty one and "3 " pass, "0", "9" and "12" do not.
  auto isCode = [](const QString &c) {
    return c.isEmpty() ||
           (c.size() == 1 && c.at(0) >= QLatin1Char('1') && c.at(0) <= QLatin1Char('8'));
  };
  while (mdb_fetch_row(table.t)) {
    ++r.read;
    Station st = mapRow(text(0), text(1), text(2), text(3));
    if (!isCode(st.m) || !isCode(st.b)) {
      r.invalid << ImportResult::Skipped{r.read, tr("M „%1“ / B „%2“ sind keine "
                                                    "Ziffern 1 bis 8")
                                                     .arg(st.m.left(20), st.b.left(20))};
      continue;
    }
    r.stations.push_back(std::move(st));
  }
  return r;
}

namespace {
QString helperProgram;
QStringList helperArguments{QStringLiteral("--read-access")};
int helperTimeoutMs = HelperTimeoutMs;
constexpr quint32 Magic = 0x454b4441; // "EKDA"

// Order and types must match readResult(), since the stream carries no field names. Each list
// follows its own length.
void writeResult(QDataStream &out, const ImportResult &r) {
  out << Magic << r.error << qint64(r.read) << qint64(r.outOfRange) << qint64(r.invalid.size());
  for (const auto &bad : r.invalid)
    out << qint64(bad.line) << bad.why;
  out << qint64(r.stations.size());
  // A missing qrg is sent as false and 0, so each station has the same six fields.
  for (const Station &s : r.stations)
    out << s.station << s.qrg.has_value() << s.qrg.value_or(0) << s.qrgText << s.m << s.b;
}

// Gives nullopt for an answer that is cut short, lacks Magic at its start or holds a list length
// outside 0 to 10,000,000. Lengths are checked before reserve(), where a negative one would become
// a huge size.
std::optional<ImportResult> readResult(QDataStream &in) {
  ImportResult r;
  quint32 magic = 0;
  qint64 read = 0, outOfRange = 0, invalid = 0, stations = 0;
  in >> magic >> r.error >> read >> outOfRange >> invalid;
  if (in.status() != QDataStream::Ok || magic != Magic || invalid < 0 || invalid > 10'000'000)
    return std::nullopt;
  r.read = qsizetype(read);
  r.outOfRange = qsizetype(outOfRange);
  // Also stops at the first failed read, so a large count in a truncated answer does not keep the
  // loop running.
  for (qint64 i = 0; i < invalid && in.status() == QDataStream::Ok; ++i) {
    qint64 line = 0;
    QString why;
    in >> line >> why;
    r.invalid << ImportResult::Skipped{qsizetype(line), why};
  }
  in >> stations;
  if (in.status() != QDataStream::Ok || stations < 0 || stations > 10'000'000)
    return std::nullopt;
  r.stations.reserve(size_t(stations));
  for (qint64 i = 0; i < stations && in.status() == QDataStream::Ok; ++i) {
    Station s;
    bool hasQrg = false;
    double qrg = 0;
    in >> s.station >> hasQrg >> qrg >> s.qrgText >> s.m >> s.b;
    if (hasQrg)
      s.qrg = qrg;
    r.stations.push_back(std::move(s));
  }
  // The last round may have stored a half-read station, so the whole result is dropped.
  if (in.status() != QDataStream::Ok)
    return std::nullopt;
  return r;
}
} // namespace

// Takes effect with the next read(). The arguments replace the default --read-access, and read()
// appends the path; an empty program means this executable.
void setHelper(const QString &program, const QStringList &arguments, int timeoutMs) {
  helperProgram = program;
  helperArguments = arguments;
  helperTimeoutMs = timeoutMs;
}

// Exit code 0 means an answer was written, which may itself hold an error text; 2 means the output
// could not be set up or written.
int helperMain(const QString &path) {
  // libmdb writes its own remarks to standard output now and then: the answer goes through a
  // copy of it taken first, and the library's words to standard error.
#ifdef Q_OS_WIN
  // What a limit and a lost core file do on Linux: a job bounds its memory, and a crash shows
  // no dialog (the program reports it). The answer is bytes: no text mode on the pipe.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  if (HANDLE job = CreateJobObjectW(nullptr, nullptr)) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limit.ProcessMemoryLimit = SIZE_T(HelperMemoryBytes);
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limit, sizeof limit);
    AssignProcessToJobObject(job, GetCurrentProcess());
  }
  _setmode(1, _O_BINARY);
#endif
  const int answerFd = dup(1);
  if (answerFd < 0 || dup2(2, 1) < 0)
    return 2;
  const ImportResult result = readHere(path);
  QFile out;
  if (!out.open(answerFd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
    return 2;
  QDataStream stream(&out);
  writeResult(stream, result);
  // QFile buffers its output, so success is known only after the flush.
  return out.flush() ? 0 : 2;
}

// Blocks until the helper ends or the time is up. end may be null; it tells how the helper ended,
// while error holds the text for the user.
ImportResult read(const QString &path, HelperEnd *end) {
  ImportResult r;
  HelperEnd ignored;
  if (!end)
    end = &ignored;
  *end = HelperEnd::Answered;
  // Saves starting a process; end stays Answered here.
  if (!isAccessFile(path)) {
    r.error = tr("%1 ist keine Access-Datei.").arg(path);
    return r;
  }
  QProcess helper;
#ifdef Q_OS_UNIX
  // Runs in the child before the helper program is loaded, so the limits bind the helper and not
  // this process.
  helper.setChildProcessModifier([] {
#ifndef EKD_SANITIZED
    const rlimit memory{rlim_t(HelperMemoryBytes), rlim_t(HelperMemoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore); // a crash here is expected now and then: no core file
  });
#endif
  helper.setProcessChannelMode(QProcess::SeparateChannels);
  helper.setStandardErrorFile(QProcess::nullDevice());
  const QString program =
      helperProgram.isEmpty() ? QCoreApplication::applicationFilePath() : helperProgram;
  helper.start(program, helperArguments + QStringList{path});
  if (!helper.waitForStarted(helperTimeoutMs)) {
    *end = HelperEnd::NotStarted;
    r.error = tr("Access-Dateien liest ekd500 mit einem Hilfsprogramm, und das lässt "
                 "sich nicht starten (%1: %2). Es wurde nichts übernommen.")
                  .arg(program, helper.errorString());
    return r;
  }
  // The timeout counts anew after the start: with 5000 ms a call can take up to 5000 to start,
  // 5000 to finish and 2000 after the kill, about 12 seconds.
  const bool finished = helper.waitForFinished(helperTimeoutMs);
  if (!finished) {
    helper.kill();
    helper.waitForFinished(2000);
  }
  // A non-zero exit code counts as Crashed too, such as the 2 from helperMain().
  if (!finished || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) {
    *end = !finished ? HelperEnd::TimedOut : HelperEnd::Crashed;
    r.error = cannotRead(path);
    return r;
  }
  QByteArray bytes = helper.readAllStandardOutput();
  QDataStream in(&bytes, QIODevice::ReadOnly);
  // A decoded result is returned even when its error is set: the helper did answer.
  if (auto result = readResult(in))
    return *result;
  *end = HelperEnd::Garbled;
  r.error = cannotRead(path);
  return r;
}
} // namespace AccessReader

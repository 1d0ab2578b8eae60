#include "AccessReader.h"

#include "RecordSet.h"

#include <QFile>

#include <mdbtools.h>

#include <memory>

namespace AccessReader {
namespace {
struct Handle {
  MdbHandle *mdb = nullptr;
  explicit Handle(const QString &path) {
    // libmdb converts a Jet 3 file's text from this code page: the old program wrote cp1252.
    if (!qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
      qputenv("MDB_JET3_CHARSET", "CP1252");
    QByteArray name = QFile::encodeName(path);
    mdb = mdb_open(name.data(), MDB_NOFLAGS);
  }
  ~Handle() {
    if (mdb)
      mdb_close(mdb);
  }
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;
};

struct Table {
  MdbTableDef *t = nullptr;
  ~Table() {
    if (t)
      mdb_free_tabledef(t);
  }
};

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
  return QStringLiteral("%1 lässt sich nicht als Access-Datei lesen (beschädigt, gekürzt oder "
                        "kein Jet-Format).")
      .arg(path);
}
} // namespace

bool isAccessFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray head = f.read(32);
  return head.mid(4).startsWith("Standard Jet DB") || head.mid(4).startsWith("Standard ACE DB");
}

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
  s.qrg = RecordSet::parseQrg(qrg.trimmed(), &ok);
  if (!ok) {
    s.qrg.reset();
    s.qrgText = qrg;
  }
  s.m = m.trimmed();
  s.b = b.trimmed();
  return s;
}

ImportResult read(const QString &path) {
  ImportResult r;
  if (!isAccessFile(path)) {
    r.error = QStringLiteral("%1 ist keine Access-Datei.").arg(path);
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
    r.error = QStringLiteral("%1 enthält keine Stationstabelle ekd500tab; gefunden: %2. Es wurde "
                             "nichts übernommen.")
                  .arg(path, found.isEmpty() ? QStringLiteral("keine Tabellen")
                                             : found.join(QStringLiteral(", ")));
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
      r.error = QStringLiteral("Die Tabelle ekd500tab in %1 hat die Felder %2; erwartet werden "
                               "Station, QRG, M und B. Es wurde nichts übernommen.")
                    .arg(path, fields.join(QStringLiteral(", ")));
      return r;
    }
  }
  const size_t bindSize = MDB_BIND_SIZE;
  std::vector<std::unique_ptr<char[]>> buffers;
  std::vector<int> lengths(4, 0);
  for (int k = 0; k < 4; ++k) {
    buffers.push_back(std::make_unique<char[]>(bindSize));
    mdb_bind_column(table.t, column[k] + 1, buffers.back().get(), &lengths[size_t(k)]);
  }
  mdb_rewind_table(table.t);
  auto text = [&](int k) {
    return QString::fromUtf8(buffers[size_t(k)].get(), qMax(0, lengths[size_t(k)]));
  };
  while (mdb_fetch_row(table.t)) {
    ++r.read;
    r.stations.push_back(mapRow(text(0), text(1), text(2), text(3)));
  }
  return r;
}
} // namespace AccessReader

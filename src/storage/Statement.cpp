/*
 * Carries one SQLite statement from prepare to finalize. Parameters, numbered from 1, are bound
 * first; next() or run() then steps, and the column readers, numbered from 0, read the current
 * row. Each step keeps its result code in m_code.
 */
#include "Statement.h"

#include "StationFile.h"

#include <sqlite3.h>

Statement::Statement(StationFile &file, const char *sql) : m_file(file) {
  if (file.m_db && sqlite3_prepare_v2(file.m_db, sql, -1, &m_st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_st);
    m_st = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(m_st); }

void Statement::reset() { sqlite3_reset(m_st); }

void Statement::bind(int i, const QString &text) {
  // Mode and bandwidth are one digit nearly always: no conversion for those.
  static const char digits[] = "0123456789";
  if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) {
    // The digits are static, so SQLite may keep the pointer: "7" binds digits + 7, length 1.
    sqlite3_bind_text(m_st, i, digits + (text.at(0).unicode() - '0'), 1, SQLITE_STATIC);
    return;
  }
  const QByteArray u = text.toUtf8();
  // u is gone when this returns, so SQLITE_TRANSIENT makes SQLite copy it.
  sqlite3_bind_text(m_st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void Statement::bind(int i, double value) { sqlite3_bind_double(m_st, i, value); }
void Statement::bindInt(int i, qint64 value) { sqlite3_bind_int64(m_st, i, value); }
void Statement::bindNull(int i) { sqlite3_bind_null(m_st, i); }

bool Statement::next() {
  m_code = m_st ? sqlite3_step(m_st) : SQLITE_MISUSE;
  return m_code == SQLITE_ROW;
}

bool Statement::run() {
  m_code = m_st ? sqlite3_step(m_st) : SQLITE_MISUSE;
  // A returned row gives false, so this suits statements that yield none.
  return m_code == SQLITE_DONE;
}

Statement::Type Statement::type(int col) const {
  switch (sqlite3_column_type(m_st, col)) {
  case SQLITE_NULL:
    return Type::Null;
  case SQLITE_INTEGER:
  case SQLITE_FLOAT:
    return Type::Number;
  default:
    return Type::Text;
  }
}

double Statement::number(int col) const { return sqlite3_column_double(m_st, col); }
qint64 Statement::integer(int col) const { return sqlite3_column_int64(m_st, col); }

const char *Statement::utf8(int col) const {
  return reinterpret_cast<const char *>(sqlite3_column_text(m_st, col));
}

QString Statement::text(int col) const {
  const char *p = utf8(col);
  // Length is asked after utf8(), since converting to UTF-8 can change it.
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_st, col)) : QString();
}

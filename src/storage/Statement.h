#pragma once

#include <QString>

#include <optional>

class StationFile;
struct sqlite3_stmt;

// One prepared SQL statement on the station file. Values go in as bound parameters, never as
// text in the SQL; texts are UTF-8 both ways.
class Statement {
public:
  Statement(StationFile &file, const char *sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  // Prepared: the SQL read and the file open.
  bool ok() const { return m_st != nullptr; }
  void reset();

  void bind(int i, const QString &text);
  void bind(int i, double value);
  void bindInt(int i, qint64 value);
  void bindNull(int i);

  // Steps once: true while a row is there.
  bool next();
  // Steps to the end: true when the statement ran through.
  bool run();
  // The SQLite result code of the last step (for telling busy from damaged).
  int lastCode() const { return m_code; }

  enum class Type { Null, Number, Text };
  Type type(int col) const;
  double number(int col) const;
  qint64 integer(int col) const;
  QString text(int col) const;
  // The column's UTF-8 bytes without a copy, valid until the next step (null for NULL).
  const char *utf8(int col) const;

private:
  StationFile &m_file;
  sqlite3_stmt *m_st = nullptr;
  int m_code = 0;
};

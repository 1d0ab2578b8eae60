#pragma once

#include <QString>

// How every storage call reports: ok, or what went wrong in the program's own words (with the
// database's text in it where that helps). A write that did not happen is never reported ok.
class StorageResult {
public:
  enum class Code {
    Ok,
    Failed,    // the write or read did not happen (read-only list, disk, SQLite error)
    Gone,      // the row was deleted meanwhile
    Changed,   // the row was changed meanwhile
    Cancelled, // the caller stopped it; nothing was written
    Lost,      // the file went away or turned read-only under the program: saving it elsewhere
               // (or putting it back) helps, so callers keep what was typed
  };

  StorageResult() = default;
  static StorageResult ok() { return {}; }
  static StorageResult failed(const QString &message) { return {Code::Failed, message}; }
  static StorageResult of(Code code, const QString &message) { return {code, message}; }

  bool isOk() const { return m_code == Code::Ok; }
  explicit operator bool() const { return isOk(); }
  Code code() const { return m_code; }
  QString message() const { return m_message; }

private:
  StorageResult(Code code, QString message) : m_code(code), m_message(std::move(message)) {}
  Code m_code = Code::Ok;
  QString m_message;
};

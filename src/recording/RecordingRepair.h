#pragma once

#include <QString>

#include <optional>

// A recording the program did not end itself (killed, the power gone): what it holds and how
// to make it whole. An Ogg Opus file keeps its whole pages (a torn last one is cut off) and
// gets its end-of-stream mark; a FLAC file gets its length and checksum written into its
// head. Nothing else in the file is touched.
struct RecordingRepair {
  struct Found {
    double seconds = 0;    // of sound a player plays
    QString title;         // the station it was tagged with (TITLE); may be empty
    bool repaired = false; // something had to be made whole
  };
  // Reads the file, makes it whole where that is needed and safe; none when it is no
  // recording this program writes (or unreadable).
  static std::optional<Found> repair(const QString &path);
  // Its length alone, changing nothing.
  static std::optional<double> seconds(const QString &path);

  // A file being written carries a mark that the system takes away when the writer ends, in
  // whatever way (an advisory lock), so that a start right after a crash finds the file left
  // and never one another program still writes. Where the system has no such lock, a file
  // changed in the last ten seconds counts as being written.
  static void markWriting(int fd);
  static bool beingWritten(const QString &path);
};

#pragma once

#include "RecordSet.h"
#include "Settings.h"
#include "StationFile.h"

#include <QCoreApplication>

#include <functional>

// The station list's file where it cannot simply be used: the old program's Access file at the
// list's place (its stations offered, and not offered again for a file that could not be read
// until it changes), or a file that went away or turned read-only (saved elsewhere, and the work
// goes on there). The questions and the messages are the caller's.
class ListCare {
  Q_DECLARE_TR_FUNCTIONS(ListCare)

public:
  using Ask = std::function<bool(const QString &path)>;
  using AskPath = std::function<QString(const QString &why)>;
  using Inform = std::function<void(const QString &title, const QString &text)>;

  ListCare(StationFile *file, RecordSet *records, Settings *settings)
      : m_file(file), m_records(records), m_settings(settings) {}

  // True when the stations came over (the file is open anew).
  bool offerAccessMove(const Ask &ask, const Inform &inform);
  // True when the list can be written again.
  bool rescue(const QString &why, const AskPath &askPath, const Inform &inform);

private:
  StationFile *m_file;
  RecordSet *m_records;
  Settings *m_settings;
};

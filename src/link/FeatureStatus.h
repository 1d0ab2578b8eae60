#pragma once

#include <QCoreApplication>
#include <QString>

// A capability beside the panel (rigctld, the page, the Icecast stream, the sound, the
// recordings) as it tells of itself; every place that shows it (the RS-232 key's tooltip and
// menu, the page, the service's log) renders this one value.
struct FeatureStatus {
  Q_DECLARE_TR_FUNCTIONS(FeatureStatus)

public:
  enum class Feature { Rigctl, Web, Icecast, Sound, Recording };
  Feature feature = Feature::Rigctl;
  bool offered = true;    // offered at all (the Icecast stream only once it is set up)
  bool wanted = false;    // switched on, running or waiting for its server to come back
  bool listening = false; // running: serving, streaming, capturing
  QString where;          // "127.0.0.1:4532", the page's address, host:port/mount, the input
  int clients = 0;        // programs, browsers, listeners
  QString problem;        // why it does not run, else a warning while it does
  QString instead;        // where it could listen when its port is taken ("127.0.0.1:8081")
  QString chosen;         // the sound input as chosen ("" the system's default, "off", an id)

  // What it does now, in the user's language ("Web-Seite auf http://…: 2 Browser verbunden");
  // empty while it does nothing worth telling.
  QString doing() const;
  // That and what is wrong, a line each; empty when it has nothing to tell.
  QString lines() const;
};

// A recording now: its file, its length so far, and why it ended or could not begin.
struct RecordingStatus {
  bool recording = false;
  QString file;
  int seconds = 0;
  QString problem;
};

#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The questions the session asks the operator, as message boxes; tests put their own answers
// in their place.
class Dialogs {
  Q_DECLARE_TR_FUNCTIONS(Dialogs)

public:
  // The old program's Access file at the list's place: bring its stations over?
  static bool askAccessMove(QWidget *parent, const QString &path);
  // The list cannot be written (why): where to save it instead; empty: later.
  static QString askRescuePath(QWidget *parent, const QString &why, const QString &fileName);
  // A broadcast schedule to load; empty: none.
  static QString askSchedulePath(QWidget *parent);
  // The rigctld server is to listen beyond loopback (where), where anyone can tune.
  static bool confirmNetwork(QWidget *parent, const QString &where);

  // The program is ending (a logout, a service manager's stop): every dialog, menu and message
  // open now or opened while it ends is closed as its close box would close it, so that no
  // nested event loop holds the end back.
  static void closeAllWhileEnding(QObject *owner);
};

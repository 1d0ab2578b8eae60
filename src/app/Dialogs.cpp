/*
 * Puts modal questions to the operator and hands the answer back as a plain value: a bool, or a
 * path that is empty when nothing was chosen. Each question holds its caller in a nested event
 * loop until it is answered. When the program ends, closeAllWhileEnding closes what is open at
 * once and then sweeps again on a timer, so that those loops return.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

bool Dialogs::askAccessMove(QWidget *parent, const QString &path) {
  return QMessageBox::question(
             parent, tr("Stationsliste des alten Programms"),
             tr("%1 ist die Access-Datenbank des alten EKD-500-Programms.\n\nSollen "
                "ihre Stationen in eine neue Stationsliste übernommen werden? Die "
                "Access-Datei bleibt Byte für Byte erhalten und heißt danach "
                "ekd500-access.mdb.")
                 .arg(path)) == QMessageBox::Yes;
}

QString Dialogs::askRescuePath(QWidget *parent, const QString &why, const QString &fileName) {
  QMessageBox box(QMessageBox::Warning, tr("Stationsliste"), why, QMessageBox::NoButton, parent);
  QPushButton *elsewhere = box.addButton(tr("Woanders speichern …"), QMessageBox::AcceptRole);
  box.addButton(tr("Später"), QMessageBox::RejectRole);
  box.setDefaultButton(elsewhere);
  box.exec();
  // exec() gives an opaque value for buttons added by hand, so the clicked button itself is
  // compared. Closing the box counts as later; a cancelled file dialog gives an empty string as
  // well.
  if (box.clickedButton() != elsewhere)
    return QString();
  return QFileDialog::getSaveFileName(parent, tr("Stationsliste speichern"), fileName,
                                      tr("Stationsliste (*.mdb);;Alle Dateien (*)"));
}

bool Dialogs::confirmNetwork(QWidget *parent, const QString &where) {
  // No is the default button, so a hasty Enter does not open the server to the network.
  return QMessageBox::question(parent, tr("Netzwerk-Server"),
                               tr("Der Netzwerk-Server (rigctld) soll auf %1 lauschen: von dort "
                                  "aus kann jeder, der den Rechner erreicht, ohne Anmeldung den "
                                  "Empfänger abstimmen.\n\nWirklich vom Netz aus erreichbar "
                                  "machen?")
                                   .arg(where),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

QString Dialogs::askSchedulePath(QWidget *parent) {
  return QFileDialog::getOpenFileName(parent, tr("Sendeplan laden (EiBi, sked-XNN.csv)"), QString(),
                                      tr("EiBi-Sendeplan (*.csv);;Alle Dateien (*)"));
}

namespace {
// Closes what holds an event loop of its own, innermost first. A message box without a button
// that its close box stands for ignores the close: it is rejected all the same.
void closeOpen() {
  // Bounded, since a widget that stays active after being closed would otherwise keep this loop
  // running for ever.
  for (int guard = 0; guard < 64; ++guard) {
    QWidget *w = QApplication::activePopupWidget();
    if (!w)
      w = QApplication::activeModalWidget();
    if (!w)
      return;
    w->close();
    if (w->isVisible()) {
      if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
      else
        w->hide();
    }
  }
}
} // namespace

void Dialogs::closeAllWhileEnding(QObject *owner) {
  closeOpen();
  // A dialog's caller may go on to ask or tell something else once its loop returns.
  auto *sweep = new QTimer(owner);
  // The timer fires inside nested loops too, so a dialog opened later is closed after about 50 ms.
  // It sweeps until owner is destroyed.
  sweep->setInterval(50);
  QObject::connect(sweep, &QTimer::timeout, owner, closeOpen);
  sweep->start();
}

/*
 * Turns a status value into user text: doing() words the running feature, and lines() puts the
 * problem beneath it, or alone when doing() is empty.
 */
#include "FeatureStatus.h"

QString FeatureStatus::doing() const {
  using F = FeatureStatus::Feature;
  const FeatureStatus &s = *this;
  if (!s.listening)
    return {};
  switch (s.feature) {
  case F::Rigctl:
    // tr() fills in %n and picks the plural form from the count; arg() then replaces %1.
    return tr("Netzwerk-Server (rigctld) auf %1: %n Programm(e) verbunden", nullptr, s.clients)
        .arg(s.where);
  case F::Web:
    return tr("Web-Seite auf %1: %n Browser verbunden", nullptr, s.clients).arg(s.where);
  case F::Icecast:
    return tr("Icecast-Strom an %1").arg(s.where);
  case F::Sound:
    return s.clients > 0 ? tr("Ton von %1: %n Zuhörer", nullptr, s.clients).arg(s.where)
                         : QString();
  case F::Recording:
    return tr("Aufnahme: %1").arg(s.where);
  }
  return {};
}

QString FeatureStatus::lines() const {
  QString text = doing();
  if (!problem.isEmpty())
    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + problem;
  return text;
}

#include "PortButton.h"

#include "Receiver.h"

#include <QMenu>
#include <QPushButton>
#include <QSerialPortInfo>

PortButton::PortButton(QPushButton *button, Receiver *receiver, QObject *parent)
    : QObject(parent), m_button(button), m_receiver(receiver),
      m_tip(tr("Öffnet/Schliesst die COM-Ports")) {
  button->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(button, &QWidget::customContextMenuRequested, this, &PortButton::showMenu);
}

void PortButton::setTip(const QString &tip) {
  m_tip = tip;
  refresh();
}

void PortButton::showSilence(int unanswered) {
  m_unanswered = unanswered;
  refresh();
}

void PortButton::showRemote(const ServerStatus &status) {
  m_remote = status;
  refresh();
}

void PortButton::showWeb(const ServerStatus &status) {
  m_web = status;
  refresh();
}

void PortButton::showIcecast(const ServerStatus &status) {
  m_icecast = status;
  refresh();
}

void PortButton::showSound(const ServerStatus &status, const QString &chosen) {
  m_sound = status;
  m_soundChosen = chosen;
  refresh();
}

// The button's own tip, and below it who is connected over the network.
void PortButton::refresh() {
  QString text = m_tip;
  if (m_remote.listening)
    text += QLatin1Char('\n') + tr("Netzwerk-Server (rigctld) auf %1: %n Programm(e) verbunden",
                                   nullptr, m_remote.clients)
                                    .arg(m_remote.where);
  if (!m_remote.error.isEmpty())
    text += QStringLiteral("\n") + m_remote.error;
  if (m_web.listening)
    text += QLatin1Char('\n') +
            tr("Web-Seite auf %1: %n Browser verbunden", nullptr, m_web.clients).arg(m_web.where);
  if (!m_web.error.isEmpty())
    text += QStringLiteral("\n") + m_web.error;
  if (m_icecast.listening)
    text += QLatin1Char('\n') + tr("Icecast-Strom an %1").arg(m_icecast.where);
  if (!m_icecast.error.isEmpty())
    text += QStringLiteral("\n") + m_icecast.error;
  if (m_sound.listening && m_sound.clients > 0)
    text += QLatin1Char('\n') +
            tr("Ton von %1: %n Zuhörer", nullptr, m_sound.clients).arg(m_sound.where);
  if (!m_sound.error.isEmpty())
    text += QStringLiteral("\n") + m_sound.error;
  if (m_unanswered >= ReceiverState::SilentAfter)
    text += QLatin1Char('\n') + tr("Der Empfänger antwortet nicht (%n Anfrage(n) ohne Antwort).",
                                   nullptr, m_unanswered);
  m_button->setToolTip(text);
  // Heard as it is seen: the port's state in the name, the rest as its description.
  const QString name = spokenState(m_receiver->portOpen());
  if (m_button->accessibleName() != name)
    m_button->setAccessibleName(name);
  if (m_button->accessibleDescription() != text)
    m_button->setAccessibleDescription(text);
}

QString PortButton::spokenState(bool open) {
  return open ? tr("Serielle Schnittstelle: offen") : tr("Serielle Schnittstelle: geschlossen");
}

// The ports present now, to choose from; the chosen one is opened at once.
void PortButton::showMenu(const QPoint &at) {
  const bool choosable = m_receiver->canChoosePort();
  QMenu menu(m_button);
  const auto ports = QSerialPortInfo::availablePorts();
  if (ports.isEmpty())
    menu.addAction(tr("Keine seriellen Schnittstellen gefunden"))->setEnabled(false);
  for (const QSerialPortInfo &info : ports) {
    QString text = info.portName();
    if (!info.description().isEmpty())
      text += QStringLiteral("  (%1)").arg(info.description());
    QAction *a = menu.addAction(text);
    a->setCheckable(true);
    a->setChecked(choosable && m_receiver->portName() == info.systemLocation());
    a->setEnabled(choosable);
    const QString device = info.systemLocation();
    connect(a, &QAction::triggered, this, [this, device] { choose(device); });
  }
  if (!choosable)
    menu.addAction(tr("Simulierter Empfänger in Betrieb"))->setEnabled(false);
  if (m_remote.available) {
    menu.addSeparator();
    QAction *server = menu.addAction(tr("Netzwerk-Server (rigctld) auf %1").arg(m_remote.where));
    server->setCheckable(true);
    server->setChecked(m_remote.listening);
    connect(server, &QAction::toggled, this, &PortButton::remoteSwitchRequested);
  }
  if (m_web.available) {
    if (!m_remote.available)
      menu.addSeparator();
    QAction *web = menu.addAction(tr("Web-Seite auf %1").arg(m_web.where));
    web->setCheckable(true);
    web->setChecked(m_web.listening);
    connect(web, &QAction::toggled, this, &PortButton::webSwitchRequested);
    // Its port held by another program: a free one offered beside it.
    if (!m_web.listening && !m_web.instead.isEmpty()) {
      const QString where = m_web.instead;
      connect(menu.addAction(tr("Web-Seite stattdessen auf %1").arg(where)), &QAction::triggered,
              this, [this, where] { Q_EMIT webMoveRequested(where); });
    }
  }
  if (m_icecast.available) {
    // Checked while it is meant to run: a server away for a while does not switch it off.
    QAction *ice = menu.addAction(tr("Icecast-Strom an %1").arg(m_icecast.where));
    ice->setCheckable(true);
    ice->setChecked(m_icecast.listening || m_icecast.clients > 0);
    connect(ice, &QAction::toggled, this, &PortButton::icecastSwitchRequested);
  }
  if (m_sound.available && soundInputs) {
    if (!m_remote.available && !m_web.available)
      menu.addSeparator();
    // The input the receiver's audio comes in on; kept for the next start.
    QMenu *inputs = menu.addMenu(tr("Toneingang"));
    const auto offer = [&](const QString &text, const QString &input) {
      QAction *a = inputs->addAction(text);
      a->setCheckable(true);
      a->setChecked(m_soundChosen == input);
      connect(a, &QAction::triggered, this, [this, input] { Q_EMIT soundInputRequested(input); });
    };
    offer(tr("Aus"), QStringLiteral("off"));
    offer(tr("Standardeingang des Systems"), QString());
    const auto present = soundInputs();
    if (!present.isEmpty())
      inputs->addSeparator();
    bool chosenPresent = m_soundChosen.isEmpty() || m_soundChosen == QLatin1String("off");
    for (const auto &[id, name] : present) {
      offer(name, id);
      chosenPresent = chosenPresent || id == m_soundChosen || name == m_soundChosen;
    }
    if (!chosenPresent) // chosen and gone (a USB sound card pulled out): shown as such
      inputs->addAction(tr("%1 (fehlt)").arg(m_soundChosen))->setEnabled(false);
  }
  if (!m_language.isEmpty()) {
    // Named in their own language, so that either can be found.
    QMenu *languages = menu.addMenu(QStringLiteral("Sprache / Language"));
    for (const auto &[code, name] : {std::pair{"de", "Deutsch"}, {"en", "English"}}) {
      QAction *a = languages->addAction(QString::fromUtf8(name));
      a->setCheckable(true);
      a->setChecked(m_language == QLatin1String(code));
      const QString chosen = QString::fromLatin1(code);
      connect(a, &QAction::triggered, this, [this, chosen] { Q_EMIT languageRequested(chosen); });
    }
  }
  menu.exec(m_button->mapToGlobal(at));
}

void PortButton::choose(const QString &device) {
  const RequestOutcome outcome =
      m_receiver->submit(RequestOrigin::Panel, ReceiverRequest::port(device));
  if (outcome.kind == RequestOutcome::Kind::Declined)
    return; // a timer's run keeps its port
  setTip(outcome.kind == RequestOutcome::Kind::Failed ? outcome.why
                                                      : tr("Öffnet/Schliesst die COM-Ports"));
  Q_EMIT portChosen();
}

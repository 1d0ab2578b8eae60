#include "PortButton.h"

#include "Receiver.h"

#include <QMenu>
#include <QPushButton>
#include <QSerialPortInfo>

#include <utility>

// `button` and `receiver` are kept as plain pointers and used by each later refresh() and menu, so
// both must outlive this object. The tip is only stored here and reaches the button with the first
// refresh().
PortButton::PortButton(QPushButton *button, Receiver *receiver, QObject *parent)
    : QObject(parent), m_button(button), m_receiver(receiver),
      m_tip(tr("Öffnet/Schliesst die COM-Ports")) {
  // Without this policy Qt does not emit customContextMenuRequested.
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

void PortButton::showFeature(const FeatureStatus &status) {
  m_features[status.feature] = status;
  refresh();
}

// The button's own tip, and below it who is connected over the network.
void PortButton::refresh() {
  QString text = m_tip;
  for (const auto &[feature, status] : m_features) {
    if (const QString lines = status.lines(); !lines.isEmpty())
      text += QLatin1Char('\n') + lines;
  }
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
  bool first = true;
  for (const auto &[feature, status] : m_features) {
    if (!status.offered || feature == FeatureStatus::Feature::Recording ||
        (feature == FeatureStatus::Feature::Sound && !soundInputs))
      continue;
    if (std::exchange(first, false))
      menu.addSeparator();
    if (feature == FeatureStatus::Feature::Sound)
      offerInputs(menu, status);
    else
      offerSwitch(menu, status);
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

// A server's or the stream's switch; checked while it is meant to run (a stream's server away
// for a while does not switch it off).
void PortButton::offerSwitch(QMenu &menu, const FeatureStatus &status) {
  using F = FeatureStatus::Feature;
  const F feature = status.feature;
  const QString text = feature == F::Rigctl ? tr("Netzwerk-Server (rigctld) auf %1")
                       : feature == F::Web  ? tr("Web-Seite auf %1")
                                            : tr("Icecast-Strom an %1");
  QAction *a = menu.addAction(text.arg(status.where));
  a->setCheckable(true);
  a->setChecked(status.listening || status.wanted);
  connect(a, &QAction::toggled, this,
          [this, feature](bool on) { Q_EMIT featureSwitched(feature, on); });
  // Its port held by another program: a free one offered beside it.
  if (feature == F::Web && !status.listening && !status.instead.isEmpty()) {
    const QString where = status.instead;
    connect(menu.addAction(tr("Web-Seite stattdessen auf %1").arg(where)), &QAction::triggered,
            this, [this, where] { Q_EMIT featureMoved(F::Web, where); });
  }
}

// The input the receiver's audio comes in on; kept for the next start.
void PortButton::offerInputs(QMenu &menu, const FeatureStatus &sound) {
  QMenu *inputs = menu.addMenu(tr("Toneingang"));
  const QString chosen = sound.chosen;
  const auto offer = [&](const QString &text, const QString &input) {
    QAction *a = inputs->addAction(text);
    a->setCheckable(true);
    a->setChecked(chosen == input);
    connect(a, &QAction::triggered, this,
            [this, input] { Q_EMIT featureMoved(FeatureStatus::Feature::Sound, input); });
  };
  offer(tr("Aus"), QStringLiteral("off"));
  offer(tr("Standardeingang des Systems"), QString());
  const auto present = soundInputs();
  if (!present.isEmpty())
    inputs->addSeparator();
  bool chosenPresent = chosen.isEmpty() || chosen == QLatin1String("off");
  for (const auto &[id, name] : present) {
    offer(name, id);
    chosenPresent = chosenPresent || id == chosen || name == chosen;
  }
  if (!chosenPresent) // chosen and gone (a USB sound card pulled out): shown as such
    inputs->addAction(tr("%1 (fehlt)").arg(chosen))->setEnabled(false);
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

#include "FrontPanel.h"

#include "ChannelStepper.h"
#include "CommandSet.h"
#include "EkdPort.h"
#include "Farbe.h"
#include "KeyMap.h"
#include "LevelBar.h"
#include "ReceiverLink.h"
#include "RftLogo.h"
#include "SerialDevicePort.h"
#include "StatusReply.h"
#include "WireTrace.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTableView>

FrontPanel::FrontPanel(ReceiverLink *link, const QString &portCaption, QWidget *parent)
    : QWidget(parent), m_link(link) {
  setObjectName(QStringLiteral("RFT"));
  setWindowTitle(QStringLiteral("RFT EKD 500"));
  setWindowIcon(RftLogo::icon());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  c = PanelControls::build(this, portCaption);
  setFixedSize(twips(this, 9465), twips(this, 10560));
  wireControls();
  setAcceptDrops(true);
  qApp->installEventFilter(this);
  c.store->setFocus(Qt::OtherFocusReason);
}

FrontPanel::~FrontPanel() { qApp->removeEventFilter(this); }

void FrontPanel::queue(const QString &text) { m_link->queueCommand(text); }

void FrontPanel::toEnter() { c.enter->setFocus(Qt::OtherFocusReason); }

void FrontPanel::wireControls() {
  connect(m_link, &ReceiverLink::stateChanged, this, &FrontPanel::render);
  connect(m_link->port(), &EkdPort::portLost, this,
          [this](const QString &reason) { setRs232Tip(reason); });

  for (int i = 0; i < 8; ++i) {
    connect(c.mode[i], &QPushButton::clicked, this, [this, i] {
      queue(CommandSet::mode(i + 1));
      toEnter();
    });
    connect(c.bandwidth[i], &QPushButton::clicked, this, [this, i] {
      queue(CommandSet::bandwidth(i + 1));
      if (i != 7) // "3000-" leaves the focus where it is
        toEnter();
    });
  }
  connect(c.up, &QPushButton::clicked, this, [this] {
    queue(CommandSet::stepUp());
    toEnter();
  });
  connect(c.down, &QPushButton::clicked, this, [this] {
    queue(CommandSet::stepDown());
    toEnter();
  });
  connect(c.step, &QComboBox::activated, this, [this](int index) {
    queue(CommandSet::stepSize(c.step->itemText(index)));
    toEnter();
  });
  connect(c.regelung, &QComboBox::activated, this, [this](int index) {
    if (auto command = CommandSet::agc(c.regelung->itemText(index)))
      queue(*command);
    toEnter();
  });
  connect(c.enter, &QPushButton::clicked, this, &FrontPanel::clickEnter);
  connect(c.chMinus, &QPushButton::clicked, this, [this] { stepChannel(false); });
  connect(c.chPlus, &QPushButton::clicked, this, [this] { stepChannel(true); });
  connect(c.call, &QPushButton::clicked, this, [this] {
    queue(CommandSet::callChannel(c.channel->text()));
    toEnter();
  });
  connect(c.store, &QPushButton::clicked, this, [this] {
    queue(CommandSet::storeChannel(c.channel->text()));
    toEnter();
  });
  connect(c.call98, &QPushButton::clicked, this, [this] { callFixed(QStringLiteral("98")); });
  connect(c.call99, &QPushButton::clicked, this, [this] { callFixed(QStringLiteral("99")); });
  connect(c.channel, &QLineEdit::textChanged, this, [this] { m_link->raiseBefehlNeu(); });
  onFocus(
      c.qrg, [this] { qrgFokus = true; }, [this] { qrgFokus = false; });
  onFocus(
      c.channel,
      [this] {
        kanalFokus = true;
        c.channel->setText(QString());
      },
      [this] { kanalFokus = false; });

  connect(c.rs232, &QPushButton::clicked, this, &FrontPanel::clickRs232);
  c.rs232->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(c.rs232, &QWidget::customContextMenuRequested, this, &FrontPanel::showPortMenu);
  for (QPushButton *dummy : c.dummy)
    connect(dummy, &QPushButton::clicked, this, &FrontPanel::toEnter);
}

// The button's own tip, and below it who is connected over the network.
void FrontPanel::setRs232Tip(const QString &tip) {
  m_rs232Tip = tip;
  QString text = tip;
  if (m_remote && m_remote->isListening())
    text += QStringLiteral("\nNetzwerk-Server (rigctld) auf Port %1: %2 Programm(e) verbunden")
                .arg(m_remote->port())
                .arg(m_remote->clientCount());
  c.rs232->setToolTip(text);
}

void FrontPanel::setRemote(RigctlServer *server, const QHostAddress &address, quint16 port) {
  m_remote = server;
  m_remoteAddress = address;
  m_remotePort = port;
  connect(server, &RigctlServer::clientsChanged, this, [this] { setRs232Tip(m_rs232Tip); });
  setRs232Tip(m_rs232Tip);
}

void FrontPanel::switchRemote(bool on) {
  if (!m_remote)
    return;
  if (on && !m_remote->listen(m_remoteAddress, m_remotePort)) {
    qCWarning(lcPort, "rigctld server: %s", qPrintable(m_remote->error()));
    setRs232Tip(m_remote->error());
    return;
  }
  if (!on)
    m_remote->close();
  setRs232Tip(m_rs232Tip);
  Q_EMIT remoteSwitched(on);
}

QString FrontPanel::portCaption(const QString &port) {
  return QStringLiteral("EKD 500     %1  24007e2").arg(port);
}

void FrontPanel::clickRs232() {
  const bool wasOpen = m_link->port()->portOpen();
  if (m_link->clickRs232()) {
    setRs232Tip(QStringLiteral("Öffnet/Schliesst die COM-Ports"));
    Q_EMIT portOpened(m_link->port()->portName());
  } else if (!wasOpen && !m_link->port()->lastError().isEmpty()) {
    const QString reason = m_link->port()->lastError();
    setRs232Tip(reason);
    qCWarning(lcPort, "%s", qPrintable(reason));
  } else {
    setRs232Tip(QStringLiteral("Öffnet/Schliesst die COM-Ports"));
  }
  toEnter();
}

// The ports present now, to choose from; the chosen one is opened at once.
void FrontPanel::showPortMenu(const QPoint &at) {
  auto *serial = qobject_cast<SerialDevicePort *>(m_link->port());
  QMenu menu(this);
  const auto ports = QSerialPortInfo::availablePorts();
  if (ports.isEmpty())
    menu.addAction(QStringLiteral("Keine seriellen Schnittstellen gefunden"))->setEnabled(false);
  for (const QSerialPortInfo &info : ports) {
    QString text = info.portName();
    if (!info.description().isEmpty())
      text += QStringLiteral("  (%1)").arg(info.description());
    QAction *a = menu.addAction(text);
    a->setCheckable(true);
    a->setChecked(serial && serial->portName() == info.systemLocation());
    a->setEnabled(serial != nullptr);
    const QString device = info.systemLocation();
    connect(a, &QAction::triggered, this, [this, device] { choosePort(device); });
  }
  if (!serial)
    menu.addAction(QStringLiteral("Simulierter Empfänger in Betrieb"))->setEnabled(false);
  if (m_remote) {
    menu.addSeparator();
    QAction *server = menu.addAction(QStringLiteral("Netzwerk-Server (rigctld) auf %1:%2")
                                         .arg(m_remoteAddress.toString())
                                         .arg(m_remotePort));
    server->setCheckable(true);
    server->setChecked(m_remote->isListening());
    connect(server, &QAction::toggled, this, &FrontPanel::switchRemote);
  }
  menu.exec(c.rs232->mapToGlobal(at));
}

void FrontPanel::choosePort(const QString &device) {
  auto *serial = qobject_cast<SerialDevicePort *>(m_link->port());
  if (!serial)
    return;
  if (serial->portOpen())
    m_link->clickRs232(); // close the old one first
  serial->setDevice(device);
  c.frame10->setTitle(portCaption(device));
  clickRs232();
}

void FrontPanel::clickEnter() {
  queue(CommandSet::frequency(c.qrg->text()));
  m_link->startPacer();
  c.qrg->setText(QString());
}

void FrontPanel::stepChannel(bool up) {
  const QString text = c.channel->text();
  c.channel->setText(up ? ChannelStepper::up(text) : ChannelStepper::down(text));
  queue(CommandSet::callChannel(c.channel->text()));
  toEnter();
}

void FrontPanel::callFixed(const QString &channel) {
  c.channel->setText(channel);
  queue(CommandSet::callChannel(channel));
  toEnter();
}

namespace {
// The segment font that stands in for the panel's own is wider: squeeze it to fit the label
// rather than lose digits off its edges.
void showFitted(QLabel *label, const QString &text) {
  if (label->text() == text)
    return; // the level repeats 34 times a second: nothing to lay out or paint
  QFont f = label->font();
  f.setStretch(QFont::Unstretched);
  const int need = QFontMetrics(f).horizontalAdvance(text);
  const int room = label->width() - 4;
  if (need > room && need > 0)
    f.setStretch(qBound(30, 100 * room / need, 100));
  if (f != label->font())
    label->setFont(f);
  label->setText(text);
}
} // namespace

void FrontPanel::render(const ReceiverState &state, unsigned what) {
  if (what & ReceiverState::Line)
    setBackColour(c.rs232, Farbe::of(state.colour));
  if (what & ReceiverState::Status) {
    const StatusReply &r = state.status;
    showFitted(c.anzeige, r.display);
    if (const auto lit = modeIndicator(r.rxMod)) {
      for (int i = 0; i < 8; ++i)
        setBackColour(c.mode[i], i + 1 == *lit ? Farbe::gruen : Farbe::grau);
    }
    if (const auto lit = bandwidthIndicator(r.rxBw)) {
      for (int i = 0; i < 8; ++i)
        setBackColour(c.bandwidth[i], i + 1 == *lit ? Farbe::gruen : Farbe::grau);
    }
  }
  if (what & ReceiverState::Level) {
    c.bar->setLevel(state.meter.bar);
    showFitted(c.feldstaerke, state.meter.label);
    c.frame2->setTitle(state.meter.holdCaption);
  }
}

void FrontPanel::keyDown(int qtKey, bool keypad) {
  const KeyAction a = keyAction(qtKey, keypad, {qrgFokus, kanalFokus, dbFokus});
  switch (a.kind) {
  case KeyAction::Click:
    if (auto *b = findChild<QPushButton *>(a.target))
      b->click();
    break;
  case KeyAction::AppendToQrg:
    c.qrg->setText(c.qrg->text() + a.target);
    break;
  case KeyAction::None:
    break;
  }
}

void FrontPanel::onFocus(QWidget *field, std::function<void()> gotFocus,
                         std::function<void()> lostFocus) {
  // The application-wide filter sees the field's focus events; no filter of its own.
  m_focusHooks.push_back({field, std::move(gotFocus), std::move(lostFocus)});
}

// Enter clicks the default button ENTER, or the push button that has the focus; a toggle
// ("Datenbank aktiv") is no push button and is not flipped by Enter.
bool FrontPanel::handleDefaultButton(QKeyEvent *key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
    return false;
  if (auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
      b && b->isEnabled() && !b->isCheckable())
    b->click();
  else
    c.enter->click();
  return true;
}

bool FrontPanel::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress: {
    auto *w = qobject_cast<QWidget *>(watched);
    // Once per key: at the widget that has the focus (or the window), not again as the
    // key travels up to the parents.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (!w || w != target || w->window() != this)
      break;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
    keyDown(physicalKey(key->key(), keypad, key->nativeScanCode(), key->nativeVirtualKey()),
            keypad);
    if (key->key() >= Qt::Key_F9 && key->key() <= Qt::Key_F12 && !key->isAutoRepeat())
      Q_EMIT freeKey(key->key());
    return handleDefaultButton(key);
  }
  case QEvent::FocusIn:
  case QEvent::FocusOut: {
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Switching to another program or opening a popup is no change of focus on the panel.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
      break;
    for (const auto &h : m_focusHooks) {
      if (h.field != watched)
        continue;
      if (event->type() == QEvent::FocusIn && h.got)
        h.got();
      else if (event->type() == QEvent::FocusOut && h.lost)
        h.lost();
    }
    break;
  }
  case QEvent::Wheel:
    // A wheel passing over a closed list must not send a step or AGC command.
    if ((watched == c.step || watched == c.regelung) &&
        !static_cast<QWidget *>(watched)->hasFocus())
      return true;
    break;
  case QEvent::MouseButtonRelease:
    if (watched == c.feldstaerke)
      m_link->clickLevel();
    break;
  default:
    break;
  }
  return QWidget::eventFilter(watched, event);
}

void FrontPanel::dragEnterEvent(QDragEnterEvent *event) {
  const auto urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.first().isLocalFile())
    event->acceptProposedAction();
}

void FrontPanel::dropEvent(QDropEvent *event) {
  const auto urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile())
    return;
  event->acceptProposedAction();
  const QString path = urls.first().toLocalFile();
  // Not from inside the drop: the import may show a dialog of its own.
  QMetaObject::invokeMethod(
      this, [this, path] { Q_EMIT fileDropped(path); }, Qt::QueuedConnection);
}

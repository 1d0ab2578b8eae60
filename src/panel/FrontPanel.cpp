#include "FrontPanel.h"

#include "PanelLog.h"

#include "Announcer.h"
#include "ChannelStepper.h"
#include "Farbe.h"
#include "FrequencyDisplay.h"
#include "KeyMap.h"
#include "Khz.h"
#include "Language.h"
#include "LevelBar.h"
#include "PanelTexts.h"
#include "PortButton.h"
#include "Receiver.h"
#include "ReceiverNames.h"
#include "RftLogo.h"

#include "Station.h"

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
#include <QMouseEvent>

#include <QPushButton>
#include <QRegion>
#include <QTableView>
#include <cmath>
#include <optional>

Q_LOGGING_CATEGORY(lcPanel, "ekd500.panel", QtInfoMsg)

FrontPanel::FrontPanel(Receiver *receiver, QWidget *parent)
    : QWidget(parent), m_receiver(receiver) {
  setObjectName(QStringLiteral("RFT"));
  setWindowTitle(QStringLiteral("RFT EKD 500"));
  setWindowIcon(RftLogo::icon());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  // Before the displays exist: Qt keeps the first interface it made for a widget.
  installDisplayAccess();
  c = PanelControls::build(this, portCaption(receiver->portName()));
  setFixedSize(twips(this, 9465), twips(this, 10560));
  wireControls();
  wireMenus();
  // As the port stands now, so that its first opening is said as well.
  m_portShownOpen = receiver->portOpen();
  setAcceptDrops(true);
  // Keys and focus changes of this window's own controls only: the window sees a key before
  // the control that has the focus.
  installEventFilter(this);
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
  c.Store->setFocus(Qt::OtherFocusReason);
  // The level bar repaints ten times a second. The frames below it cover its lowest row and it
  // covers the scale's lower edge: pixels never seen, left out of each, so that a repaint of the
  // bar redraws neither the frames nor the scale.
  QWidget *bar = c.Feldstaerke_Bar;
  QRegion seen(bar->geometry());
  bool above = false;
  for (QObject *o : bar->parentWidget()->children()) {
    auto *sibling = qobject_cast<QWidget *>(o);
    if (sibling == bar)
      above = true;
    else if (above && sibling)
      seen -= QRegion(sibling->geometry());
  }
  c.Feldstaerke_Bar->pacer().setRegion(seen.translated(-bar->pos()));
  m_levelPacer = new RepaintPacer(c.Feldstaerke);
  m_announcer = new Announcer(this);
  c.Feldstaerke_Bar->words = [this] { return spokenLevel(); };

  fitFont(c.EKD_Frequenz_Anzeige, c.EKD_Frequenz_Anzeige->text(), 30);
  fitFont(c.Feldstaerke, c.Feldstaerke->text(), 30);
  // A long entry is squeezed (to half its width) before it scrolls out of sight.
  connect(c.QRG, &QLineEdit::textChanged, this,
          [this](const QString &text) { fitFont(c.QRG, text, 50); });
}

// After a key, the focus goes to ENTER, where the key map answers every key; with a screen
// reader it stays where the user put it (the key map answers there too, but where one types),
// so that the reader says the key's effect and not a walk through the frames.
void FrontPanel::toEnter() {
  if (!Announcer::readerRunning())
    c.ENTER->setFocus(Qt::OtherFocusReason);
}

void FrontPanel::wireControls() {
  Receiver *rx = m_receiver;
  connect(rx, &Receiver::changed, this, &FrontPanel::follow);
  connect(rx, &Receiver::portLost, this, [this](const QString &reason) { m_port->setTip(reason); });
  connect(rx, &Receiver::portChosen, this,
          [this](const QString &device) { c.Frame10->setTitle(portCaption(device)); });

  for (int i = 0; i < 8; ++i) {
    connect(c.mode[i], &QPushButton::clicked, this, [this, i] {
      keepLit(c.mode[i]);
      ask(ReceiverRequest::mode(i + 1));
      toEnter();
    });
    connect(c.bandwidth[i], &QPushButton::clicked, this, [this, i] {
      keepLit(c.bandwidth[i]);
      ask(ReceiverRequest::bandwidth(i + 1));
      if (i != 7) // "3000-" leaves the focus where it is
        toEnter();
    });
  }
  connect(c.up, &QPushButton::clicked, this, [this] {
    ask(ReceiverRequest::step(true));
    toEnter();
  });
  connect(c.down, &QPushButton::clicked, this, [this] {
    ask(ReceiverRequest::step(false));
    toEnter();
  });
  connect(c.Step, &QComboBox::activated, this, [this](int index) {
    if (const QVariant step = c.Step->itemData(index); step.isValid())
      ask(ReceiverRequest::stepSize(step.toDouble()));
    toEnter();
  });
  connect(c.Regelung, &QComboBox::activated, this, [this](int index) {
    if (const QVariant code = c.Regelung->itemData(index); code.isValid())
      ask(ReceiverRequest::agc(code.toInt()));
    toEnter();
  });
  connect(c.ENTER, &QPushButton::clicked, this, &FrontPanel::clickEnter);
  wireChannels();
  connect(c.RS232_switch, &QPushButton::clicked, this, &FrontPanel::clickRs232);
  m_port = new PortButton(c.RS232_switch, m_receiver, this);
  connect(m_port, &PortButton::portChosen, this, &FrontPanel::toEnter);
  connect(m_port, &PortButton::featureSwitched, this, &FrontPanel::featureSwitched);
  connect(m_port, &PortButton::featureMoved, this, &FrontPanel::featureMoved);
  connect(m_port, &PortButton::languageRequested, this, &FrontPanel::languageRequested);
  for (QPushButton *dummy : c.dummy)
    connect(dummy, &QPushButton::clicked, this, &FrontPanel::toEnter);
}

// The memory channels: stepped, called, stored; the number typed anew each time it is entered.
void FrontPanel::wireChannels() {
  connect(c.CH_MINUS, &QPushButton::clicked, this, [this] { stepChannel(false); });
  connect(c.CH_PLUS, &QPushButton::clicked, this, [this] { stepChannel(true); });
  connect(c.Call, &QPushButton::clicked, this, [this] {
    ask(ReceiverRequest::callChannel(c.Channel->text()));
    toEnter();
  });
  connect(c.Store, &QPushButton::clicked, this, [this] {
    ask(ReceiverRequest::storeChannel(c.Channel->text()));
    toEnter();
  });
  connect(c.Call98, &QPushButton::clicked, this, [this] { callFixed(QStringLiteral("98")); });
  connect(c.Call99, &QPushButton::clicked, this, [this] { callFixed(QStringLiteral("99")); });
  connect(c.Channel, &QLineEdit::textChanged, this, [this] { ask(ReceiverRequest::repeat()); });
  onFocus(
      c.QRG, [this] { QRG_Fokus = true; }, [this] { QRG_Fokus = false; });
  onFocus(
      c.Channel,
      [this] {
        Kanal_Fokus = true;
        c.Channel->setText(QString());
      },
      [this] { Kanal_Fokus = false; });
}

RequestOutcome FrontPanel::ask(const ReceiverRequest &request) {
  return m_receiver->submit(RequestOrigin::Panel, request);
}

QString FrontPanel::portCaption(const QString &port) {
  return QStringLiteral("EKD 500     %1  24007e2").arg(port);
}

void FrontPanel::clickRs232() {
  // A declined request returns early and leaves the tooltip, the focus and the remembered failure
  // as they were.
  const RequestOutcome outcome = ask(ReceiverRequest::port());
  if (outcome.kind == RequestOutcome::Kind::Declined)
    return; // a timer's run keeps its port
  const QString error = outcome.kind == RequestOutcome::Kind::Failed ? outcome.why : QString();
  // Success puts the help text back, replacing a reason left by an earlier failure or a lost port.
  m_port->setTip(error.isEmpty() ? tr("Öffnet/Schliesst die COM-Ports") : error);
  toEnter();
  // The same reason is told once in a row. Two clicks failing alike warn once; a successful click
  // empties m_portWarned, so the same failure after it warns again.
  if (!error.isEmpty() && error != m_portWarned && warnPort)
    warnPort(error);
  m_portWarned = error;
}

// The labels' own menus lead to the windows that extend them.
void FrontPanel::wireMenus() {
  // The entries are captured by value because the menu opens long after wireMenus() has returned.
  // Each opening builds a fresh menu.
  auto menuOn = [this](QWidget *label, std::vector<std::pair<QString, Request>> entries) {
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label, entries](const QPoint &at) {
              QMenu menu;
              std::vector<std::pair<QAction *, Request>> actions;
              for (const auto &[text, request] : entries)
                actions.emplace_back(menu.addAction(text), request);
              // Waits until the menu closes. Dismissing it gives null, which matches no action, so
              // nothing is requested.
              QAction *chosen = menu.exec(label->mapToGlobal(at));
              for (const auto &[action, request] : actions) {
                if (action == chosen)
                  Q_EMIT requested(request);
              }
            });
  };
  menuOn(c.EKD_Frequenz_Anzeige,
         {{tr("Sendeplan … (F9)"), Request::ShowSchedule},
          {tr("Bandansicht … (Umschalt+F9)"), Request::ShowBand},
          {tr("Sendeplan laden …"), Request::LoadSchedule},
          {tr("Aufnehmen / Aufnahme beenden (Umschalt+F11)"), Request::Record},
          {tr("Timer … (Umschalt+F12)"), Request::ShowTimers}});
  menuOn(c.Feldstaerke, {{tr("Pegelverlauf … (F10)"), Request::ShowHistory},
                         {tr("Empfang eintragen (F11)"), Request::LogNow},
                         {tr("Empfangslog … (F12)"), Request::ShowLog}});
}

void FrontPanel::clickEnter() {
  // The text must be read before the field is emptied. It is emptied whatever the outcome;
  // checkTyped() later receives the typed text together with its answer.
  ask(ReceiverRequest::typedFrequency(c.QRG->text()));
  c.QRG->setText(QString());
}

void FrontPanel::stepChannel(bool up) {
  const QString text = c.Channel->text();
  // The field is set first and read back for the call, so the channel called is the one shown.
  c.Channel->setText(up ? ChannelStepper::up(text) : ChannelStepper::down(text));
  ask(ReceiverRequest::callChannel(c.Channel->text()));
  toEnter();
}

void FrontPanel::callFixed(const QString &channel) {
  c.Channel->setText(channel);
  ask(ReceiverRequest::callChannel(channel));
  toEnter();
}

void FrontPanel::render(const ReceiverState &state, unsigned what) {
  if (what & ReceiverState::Line) {
    setBackColour(c.RS232_switch, linkColour(state.line()));
    // The port opening or closing is said (its key's new name is not read again while it
    // keeps the focus).
    if (m_portShownOpen && *m_portShownOpen != state.portOpen)
      announce(PortButton::spokenState(state.portOpen));
    m_portShownOpen = state.portOpen;
  }
  if ((what & (ReceiverState::Line | ReceiverState::Silence)) &&
      m_notes.setSilence(state.portOpen ? state.unanswered : 0))
    showNotes();
  // Tuned elsewhere since a typed frequency was answered: its note is history.
  if ((what & ReceiverState::Status) && !m_receiver->view().requested.frequency &&
      m_notes.tunedTo(state.frequencyKhz()))
    showNotes();
  if (what & ReceiverState::Status) {
    const StatusReply &r = state.status;
    showFitted(c.EKD_Frequenz_Anzeige, r.display);
    // Read as a frequency, not as the display's row of digits; said again only when it changes.
    const QString heard = spokenFrequency();
    c.EKD_Frequenz_Anzeige->setSpoken(heard, r.khz.value_or(0));
    const QString name =
        heard.isEmpty() ? tr("Empfangsfrequenz") : tr("Empfangsfrequenz: %1").arg(heard);
    if (c.EKD_Frequenz_Anzeige->accessibleName() != name)
      c.EKD_Frequenz_Anzeige->setAccessibleName(name);
    if (const auto lit = modeIndicator(r)) {
      for (int i = 0; i < 8; ++i)
        light(c.mode[i], i + 1 == *lit);
    }
    if (const auto lit = bandwidthIndicator(r)) {
      for (int i = 0; i < 8; ++i)
        light(c.bandwidth[i], i + 1 == *lit);
    }
    if (m_notes.setDisplayNote(
            PanelTexts::displayExplained(r, r.khz ? Language::decimal(*r.khz, 2) : QString())))
      showNotes();
  }
  if (what & (ReceiverState::Line | ReceiverState::Status))
    showStale(!state.portOpen && state.statusReplies > 0);
  if (what & ReceiverState::Level) {
    c.Feldstaerke_Bar->setLevel(state.meter.bar());
    if (const QString text = PanelTexts::levelLabel(state.meter); text != c.Feldstaerke->text())
      m_levelPacer->change([this, &text] { showFitted(c.Feldstaerke, text); });
    c.Frame2->setTitle(PanelTexts::holdCaption(state.meter));
  }
}

// With the port closed the panel keeps the last frequency, keys and level, dimmed and named
// as such: nothing there is live.
void FrontPanel::showStale(bool stale) {
  // Goes on only when the stale state flips, so repeated calls cost no recolouring.
  if (!m_notes.setStale(stale))
    return;
  auto colour = [](QLabel *label, const QColor &fg) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, fg);
    label->setPalette(pal);
  };
  colour(c.EKD_Frequenz_Anzeige, stale ? LastKnownYellow : DisplayYellow);
  colour(c.Feldstaerke, stale ? LastKnownRed : LevelRed);
  for (const auto &keys : {c.mode, c.bandwidth}) {
    for (QPushButton *key : keys) {
      // The key's own property tells lit from grey. Both greens count as lit, so the switch works
      // in either direction and grey keys stay grey.
      const QColor now = key->property("backColour").value<QColor>();
      if (now == Farbe_gruen || now == LastKnownGreen)
        setBackColour(key, stale ? LastKnownGreen : Farbe_gruen);
    }
  }
  showNotes();
}

// The step and regulation this program set last, from whichever control: the receiver does
// not report them. Shown without a command (activated() is the operator's alone).
void FrontPanel::showSettings() {
  const RequestedSettings &state = m_receiver->view().requested;
  if (state.stepKhz) {
    for (int i = 0; i < c.Step->count(); ++i) {
      if (std::abs(c.Step->itemData(i).toDouble() - *state.stepKhz) < 1e-9)
        c.Step->setCurrentIndex(i);
    }
  }
  // Two entries share a code: the one chosen stays shown.
  if (state.agc && c.Regelung->currentData() != QVariant(*state.agc))
    c.Regelung->setCurrentIndex(c.Regelung->findData(*state.agc));
}

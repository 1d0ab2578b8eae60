/*
 * Edits one recording timer in a form and returns the result as a new RecordingTimer. The
 * constructor spreads the given timer over the fields and keeps as members the id, doneUntil and
 * schedule, which cannot be edited; timer() puts both together again. OK runs accept(), which
 * keeps the dialog open as long as the timer is invalid, and ask() wraps the whole as one modal
 * call. fromSchedule() and startingSoon() propose a timer to begin with. Times are minutes of the
 * UTC day, with 1440 for midnight as an end.
 */
#include "TimerDialog.h"

#include "DecimalSpinBox.h"
#include "Language.h"

#include "ReceiverNames.h"
#include "ScheduleEntry.h"
#include "Tuning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

namespace {
// These are the indices of the entries in m_repeat, so their order must match; they are not the
// day masks of RecordingTimer, which has its own Once and Daily.
enum Repeat { Once, Daily, Weekdays };
// The hours wrap because QTime has no 24:00: 1440 becomes 00:00, which timer() turns back into
// 1440 for the end.
QTime timeOf(int minutes) { return QTime(minutes / 60 % 24, minutes % 60); }
int minutesOf(const QTime &t) { return t.hour() * 60 + t.minute(); }
} // namespace

TimerDialog::TimerDialog(const RecordingTimer &t, QWidget *parent)
    : QDialog(parent), m_id(t.id), m_doneUntil(t.doneUntil), m_schedule(t.schedule) {
  // An id of 0 marks a timer that is new.
  setWindowTitle(t.id ? tr("Timer ändern") : tr("Aufnehmen"));
  m_name = new QLineEdit(t.name);
  m_khz = new DecimalSpinBox;
  m_khz->setRange(0, 30000);
  m_khz->setDecimals(2);
  m_khz->setSuffix(QStringLiteral(" kHz"));
  m_khz->setValue(t.khz);
  m_mode = new QComboBox;
  m_bandwidth = new QComboBox;
  for (int d = 1; d <= 8; ++d) {
    // The number is kept as the entry's data, so that it is found and read back by value and not
    // by position.
    m_mode->addItem(modeName(d), d);
    m_bandwidth->addItem(bandwidthName(d), d);
  }
  // findData() gives -1 for an unknown value; the first entry is then chosen.
  m_mode->setCurrentIndex(std::max(0, m_mode->findData(t.mode)));
  m_bandwidth->setCurrentIndex(std::max(0, m_bandwidth->findData(t.bandwidth)));
  m_start = new QTimeEdit(timeOf(t.startMin));
  m_stop = new QTimeEdit(timeOf(t.stopMin));
  for (QTimeEdit *e : {m_start, m_stop}) {
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->installEventFilter(this);
  }
  m_repeat = new QComboBox;
  m_repeat->addItems({tr("einmal"), tr("täglich"), tr("an Wochentagen")});
  // Any mask that is neither Once nor Daily counts as a choice of weekdays.
  m_repeat->setCurrentIndex(t.days == RecordingTimer::Once    ? Once
                            : t.days == RecordingTimer::Daily ? Daily
                                                              : Weekdays);
  auto *days = new QHBoxLayout;
  for (int d = 0; d < 7; ++d) {
    m_day[d] = new QCheckBox(Language::weekday(d));
    // Bit d stands for weekday d, as in timer(): a mask of 5 ticks the boxes 0 and 2.
    m_day[d]->setChecked(t.days & (1u << d));
    days->addWidget(m_day[d]);
  }
  const QDate today = QDateTime::currentDateTimeUtc().date();
  m_first = new QDateEdit(t.first.isValid() ? t.first : today);
  // Without an end date, 30 days from today is only a suggestion; it counts once the box beside it
  // is ticked.
  m_last = new QDateEdit(t.last.isValid() ? t.last : today.addDays(30));
  for (QDateEdit *e : {m_first, m_last}) {
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
  }
  m_hasLast = new QCheckBox(tr("bis"));
  m_hasLast->setChecked(t.last.isValid());
  auto *lastRow = new QHBoxLayout;
  lastRow->addWidget(m_hasLast);
  lastRow->addWidget(m_last, 1);
  m_before = new QSpinBox;
  m_after = new QSpinBox;
  for (QSpinBox *s : {m_before, m_after}) {
    s->setRange(0, 600);
    s->setSuffix(tr(" s"));
  }
  m_before->setValue(t.beforeS);
  m_after->setValue(t.afterS);
  m_problem = new QLabel;
  m_problem->setWordWrap(true);
  m_problem->setStyleSheet(QStringLiteral("color: #c0392b"));
  m_note = new QLabel(t.note);
  m_note->setWordWrap(true);
  // The note is for display: timer() does not carry it over.
  m_note->setVisible(!t.note.isEmpty());

  auto *form = new QFormLayout;
  form->addRow(tr("Station"), m_name);
  form->addRow(tr("Frequenz"), m_khz);
  form->addRow(tr("Betriebsart"), m_mode);
  form->addRow(tr("Bandbreite"), m_bandwidth);
  form->addRow(tr("Beginn (UTC)"), m_start);
  form->addRow(tr("Ende (UTC)"), m_stop);
  form->addRow(tr("Wiederholung"), m_repeat);
  form->addRow(tr("Tage"), days);
  form->addRow(tr("Am / ab"), m_first);
  form->addRow(QString(), lastRow);
  form->addRow(tr("Vorlauf"), m_before);
  form->addRow(tr("Nachlauf"), m_after);
  if (!t.schedule.isEmpty())
    form->addRow(tr("Sendeplan"), new QLabel(t.schedule));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TimerDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_note);
  layout->addWidget(m_problem);
  layout->addWidget(buttons);
  connect(m_repeat, &QComboBox::currentIndexChanged, this, &TimerDialog::showDays);
  connect(m_hasLast, &QCheckBox::toggled, this, &TimerDialog::showDays);
  // The fields were set before the signals were connected, so the first state has to be made by
  // hand.
  showDays();
}

// A time typed into a field clicked into goes in whole ("01:10"), from the hours: where the
// click left the cursor behind the hours' digits, Qt's field kept them ("21:10").
bool TimerDialog::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusIn) {
    // Delayed by a zero timer so that it runs after the field has dealt with the focus itself;
    // with the field as context, the call is dropped if the field is gone by then.
    if (auto *e = qobject_cast<QTimeEdit *>(watched))
      QTimer::singleShot(0, e, [e] { e->setSelectedSection(QDateTimeEdit::HourSection); });
  }
  return QDialog::eventFilter(watched, event);
}

// Only enables and disables: ticks and dates are kept, so switching the repetition there and back
// loses nothing. timer() skips the disabled fields by the same conditions.
void TimerDialog::showDays() {
  const int repeat = m_repeat->currentIndex();
  for (QCheckBox *d : m_day)
    d->setEnabled(repeat == Weekdays);
  m_hasLast->setEnabled(repeat != Once);
  m_last->setEnabled(repeat != Once && m_hasLast->isChecked());
}

RecordingTimer TimerDialog::timer() const {
  RecordingTimer t;
  t.id = m_id;
  t.doneUntil = m_doneUntil;
  t.schedule = m_schedule;
  t.name = m_name->text().trimmed();
  t.khz = m_khz->value();
  t.mode = m_mode->currentData().toInt();
  t.bandwidth = m_bandwidth->currentData().toInt();
  t.startMin = minutesOf(m_start->time());
  t.stopMin = minutesOf(m_stop->time());
  if (t.stopMin == 0)
    t.stopMin = 1440; // "00:00" as the end is midnight
  switch (m_repeat->currentIndex()) {
  case Once:
    t.days = RecordingTimer::Once;
    break;
  case Daily:
    t.days = RecordingTimer::Daily;
    break;
  default:
    t.days = 0;
    for (int d = 0; d < 7; ++d)
      t.days = quint8(t.days | (m_day[d]->isChecked() ? 1u << d : 0u));
    if (t.days == 0) // no day ticked is not "once"
      t.days = RecordingTimer::Daily;
  }
  t.first = m_first->date();
  // Otherwise the end date keeps its default, whatever the disabled field shows.
  if (t.days != RecordingTimer::Once && m_hasLast->isChecked())
    t.last = m_last->date();
  t.beforeS = m_before->value();
  t.afterS = m_after->value();
  return t;
}

void TimerDialog::accept() {
  // Checks the timer exactly as ask() would return it; the reason appears in the form and the
  // input stays.
  if (const QString why = timer().invalid(); !why.isEmpty()) {
    m_problem->setText(why);
    return;
  }
  QDialog::accept();
}

RecordingTimer TimerDialog::fromSchedule(const ScheduleEntry &e, const QString &described,
                                         const QDateTime &now) {
  const QDate today = now.toUTC().date();
  RecordingTimer t;
  t.name = e.station;
  t.khz = e.khz;
  t.mode = Tuning::BroadcastMode;
  t.bandwidth = Tuning::BroadcastBandwidth;
  t.startMin = e.startMin;
  t.stopMin = e.endMin;
  // Unknown days count as daily; known ones are cut down to the bits of weekdays.
  t.days = e.daysKnown ? quint8(e.days & RecordingTimer::Daily) : RecordingTimer::Daily;
  if (t.days == 0)
    t.days = RecordingTimer::Daily;
  t.first = today;
  t.last = e.seasonEnd;
  t.schedule = described;
  // Equal after the wrap means round the clock: 0 to 1440 as well as 300 to 300.
  if (t.startMin % 1440 == t.stopMin % 1440) {
    const QDateTime utc = now.toUTC();
    // The next full hour: at 14:20 the timer runs from 900 to 960. At 23:20 the hour is 24, so it
    // starts tomorrow at 0. At 22:20 it ends at 1440, which is midnight.
    const int hour = utc.time().hour() + 1;
    t.first = hour == 24 ? today.addDays(1) : today;
    t.startMin = hour % 24 * 60;
    t.stopMin = t.startMin + 60;
    t.days = RecordingTimer::Once;
    t.last = {};
    t.note = tr("Die Sendung läuft rund um die Uhr; ein Timer nimmt weniger als einen Tag auf. "
                "Vorgeschlagen ist die nächste volle Stunde: Beginn und Ende nach Wunsch ändern.");
  }
  return t;
}

RecordingTimer TimerDialog::startingSoon(const QString &name, double khz, int mode, int bandwidth,
                                         const QDateTime &now) {
  RecordingTimer t;
  t.name = name;
  t.khz = khz;
  // The dialog offers 1 to 8; anything else falls back to the broadcast setting.
  t.mode = mode >= 1 && mode <= 8 ? mode : Tuning::BroadcastMode;
  t.bandwidth = bandwidth >= 1 && bandwidth <= 8 ? bandwidth : Tuning::BroadcastBandwidth;
  const QDateTime utc = now.toUTC();
  const int minute = utc.time().hour() * 60 + utc.time().minute();
  // The next quarter of an hour, strictly later than the current minute: 14:07 is 847, giving 57 *
  // 15 = 855 or 14:15, and 14:15 itself gives 14:30.
  const int start = (minute / 15 + 1) * 15;
  // From 23:45 on the start is 1440, which becomes minute 0 of the next day.
  t.first = start >= 1440 ? utc.date().addDays(1) : utc.date();
  t.startMin = start % 1440;
  // An hour later, past midnight if need be: 23:30 ends at 30, while 23:00 gives 0 and is set to
  // 1440 below.
  t.stopMin = (t.startMin + 60) % 1440;
  if (t.stopMin == 0)
    t.stopMin = 1440;
  return t;
}

std::optional<RecordingTimer> TimerDialog::ask(QWidget *parent, const RecordingTimer &t) {
  TimerDialog dialog(t, parent);
  // Cancelling gives no timer, which the caller must tell apart from an unchanged one.
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.timer();
}

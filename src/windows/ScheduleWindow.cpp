/*
 * Filters the loaded broadcast schedule into a table from which a row can be tuned, copied to the
 * station list or handed on for a timer. A changed filter runs refill(), which gathers pointers to
 * the matching entries in m_shown and builds the table from them, so that table row r is
 * m_shown[r]. The pointers hold for one generation of the schedule, and the row actions check
 * stale() before they follow one. The matcher gives both the time and the receiver's frequency;
 * its change signal leads either to a refill or to a new selection. What reaches beyond the window
 * goes through the std::function hooks.
 */
#include "ScheduleWindow.h"

#include "BroadcastBands.h"
#include "EibiCodes.h"
#include "Language.h"
#include "ScheduleImport.h"
#include "Season.h"
#include "Tuning.h"

#include "OnAirMatcher.h"
#include "Receiver.h"
#include "Station.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

ScheduleWindow::ScheduleWindow(Receiver *receiver, const Schedule *schedule, OnAirMatcher *matcher)
    : QWidget(nullptr, Qt::Window), m_receiver(receiver), m_schedule(schedule), m_matcher(matcher) {
  setWindowTitle(tr("Sendeplan"));
  resize(900, 500);
  auto *filters = new QHBoxLayout;
  m_nowOnly = new QCheckBox(tr("jetzt auf Sendung"));
  // Set before the signals are connected below, so that building the window does not refill a
  // half-made table.
  m_nowOnly->setChecked(true);
  m_ended = new QCheckBox(tr("beendete Saisons"));
  m_ended->setToolTip(tr("Auch die Sendungen von Sendeplänen, deren Saison vorbei ist "
                         "(grau; sie zählen nie als auf Sendung)"));
  m_band = new QComboBox;
  // Added in the order of BroadcastBands::All, because refill() uses the box's index directly as
  // an index into that array.
  for (const BroadcastBands::Band &b : BroadcastBands::All)
    m_band->addItem(BroadcastBands::name(b));
  m_language = new QLineEdit;
  m_language->setPlaceholderText(tr("Sprache"));
  m_target = new QLineEdit;
  m_target->setPlaceholderText(tr("Zielgebiet"));
  m_text = new QLineEdit;
  m_text->setPlaceholderText(tr("Text"));
  // Named for a screen reader, which does not read a placeholder as a name.
  m_language->setAccessibleName(tr("Nach Sprache filtern"));
  m_target->setAccessibleName(tr("Nach Zielgebiet filtern"));
  m_text->setAccessibleName(tr("Nach Text filtern"));
  m_sort = new QComboBox;
  // refill() tests for index 1, the station order; index 0 leaves the entries in the schedule's
  // own order.
  m_sort->addItems({tr("nach Frequenz"), tr("nach Station")});
  // A list box's name on Windows is its own, not its current entry as on Linux.
  m_band->setAccessibleName(tr("Band"));
  m_sort->setAccessibleName(tr("Sortierung"));
  for (QWidget *w : std::initializer_list<QWidget *>{m_nowOnly, m_ended, m_band, m_language,
                                                     m_target, m_text, m_sort})
    filters->addWidget(w);
  m_table = new QTableWidget(0, Columns);
  m_table->setAccessibleName(tr("Sendungen"));
  m_table->setHorizontalHeaderLabels({QStringLiteral("kHz"), QStringLiteral("UTC"), tr("Tage"),
                                      tr("Station"), tr("Sprache"), tr("Ziel"), tr("Land"),
                                      tr("Standort"), tr("kW"), tr("Bemerkung")});
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setWordWrap(false); // a name on one line; the remarks take what is left
  m_table->setToolTip(tr("Doppelklick oder Eingabetaste: einstellen"));
  auto *add = new QPushButton(tr("Zu meinen Stationen"));
  auto *record = new QPushButton(tr("Aufnehmen …"));
  record->setToolTip(tr("Einen Timer für die gewählte Sendung stellen"));
  auto *band = new QPushButton(tr("Bandansicht …"));
  band->setToolTip(tr("Das gewählte Band als Bild: Frequenz gegen Uhrzeit (Umschalt+F9)"));
  auto *files = new QPushButton(tr("Sendepläne"));
  files->setToolTip(tr("Die geladenen Sendeplan-Dateien; eine entfernen"));
  auto *filesMenu = new QMenu(files);
  files->setMenu(filesMenu);
  // Built anew each time it opens, so that it lists the files loaded at that moment, also after
  // one was removed.
  connect(filesMenu, &QMenu::aboutToShow, this, [this, filesMenu] {
    filesMenu->clear();
    const auto sources = loadedSources();
    if (sources.isEmpty())
      filesMenu->addAction(tr("Kein Sendeplan geladen"))->setEnabled(false);
    for (const auto &[source, count] : sources) {
      // Only the label is replaced for entries without a source; removeSource still gets the empty
      // string they are stored under.
      const QString name = source.isEmpty() ? tr("(früher geladen)") : source;
      // Source and name are captured by value, since the list they come from is gone by the time
      // the entry is clicked.
      connect(filesMenu->addAction(tr("„%1“ entfernen").arg(name)), &QAction::triggered, this,
              [this, source, name] {
                if (removeSource && confirm(tr("Alle Sendungen aus „%1“ entfernen?").arg(name)))
                  removeSource(source);
              });
    }
  });
  m_status = new QLabel;
  m_sources = new QLabel;
  m_sources->setWordWrap(true);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(m_status, 1);
  bottom->addWidget(files);
  bottom->addWidget(band);
  bottom->addWidget(record);
  bottom->addWidget(add);
  // Installing the layouts makes the window the parent of the widgets created above without one,
  // so they are deleted with it.
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(m_table, 1);
  layout->addWidget(m_sources);
  layout->addLayout(bottom);

  connect(m_nowOnly, &QCheckBox::toggled, this, &ScheduleWindow::refill);
  connect(m_ended, &QCheckBox::toggled, this, &ScheduleWindow::refill);
  connect(m_band, &QComboBox::currentIndexChanged, this, &ScheduleWindow::refill);
  connect(m_sort, &QComboBox::currentIndexChanged, this, &ScheduleWindow::refill);
  for (QLineEdit *e : {m_language, m_target, m_text})
    connect(e, &QLineEdit::textChanged, this, &ScheduleWindow::refill);
  Tuning::onRowChosen(m_table, [this](int row) { tuneRow(row); });
  connect(add, &QPushButton::clicked, this, &ScheduleWindow::addRow);
  connect(record, &QPushButton::clicked, this, &ScheduleWindow::recordRow);
  connect(band, &QPushButton::clicked, this, [this] {
    // Index 0, or -1 when nothing is selected, opens the evening band; an index such as 3 is
    // passed on as it is.
    if (showBand)
      showBand(m_band->currentIndex() > 0 ? m_band->currentIndex() : BroadcastBands::Evening);
  });
  // Every status reply brings a change: the list is made again only when the minute (and so
  // what is on the air) moved on, otherwise the row nearest the receiver is chosen.
  connect(matcher, &OnAirMatcher::changed, this, [this] {
    // A hidden window is left as it is; open() refills before showing it.
    if (!isVisible())
      return;
    const QDateTime now = m_matcher->now();
    // A replaced schedule has to lead to a refill, because selectNearest() gives up while the rows
    // are stale. The minute counts only with the on-air filter set: a reply at 12:00:59 after a
    // fill at 12:00:05 just moves the selection, one at 12:01:00 fills again.
    if (stale() || (m_nowOnly->isChecked() && now.toSecsSinceEpoch() / 60 != m_filledMinute))
      refill();
    else
      selectNearest();
  });
  // Defaults for the two hooks that are called without a test for being set; whoever replaces them
  // must put in a callable function.
  tell = [this](const QString &m) { m_status->setText(m); };
  confirm = [this](const QString &question) {
    // No is the default button, so a hasty Enter removes nothing.
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
}

void ScheduleWindow::open() {
  // Needed before showing, as the changes that came while the window was hidden were skipped.
  refill();
  show();
  raise();
  activateWindow();
}

// Works in three steps: choose the entries into m_shown, sort them if asked, then make the table's
// rows from them. An entry must pass every filter that is set; an empty text field lets all pass.
void ScheduleWindow::refill() {
  // A box without a selection gives -1, which is taken as the first band.
  const BroadcastBands::Band &band = BroadcastBands::All[std::max(0, m_band->currentIndex())];
  // Read once, so that all entries and the minute noted below are judged by the same moment.
  const QDateTime when = m_matcher->now();
  const QString lang = m_language->text().trimmed(), target = m_target->text().trimmed(),
                text = m_text->text().trimmed();
  const QDate utcDay = when.toUTC().date();
  m_shown.clear();
  // Noted together with the new pointers: from here on stale() tells whether they still point into
  // the current schedule.
  m_generation = m_schedule->generation();
  bool anyEnded = false;
  for (const ScheduleEntry &e : m_schedule->entries()) {
    const bool over = e.seasonOver(utcDay);
    // Counted before any filter applies, so that the box for ended seasons is offered even when
    // those entries lie in another band.
    anyEnded = anyEnded || over;
    // Both ends of the band belong to it.
    if (e.khz < band.from || e.khz > band.to || (over && !m_ended->isChecked()))
      continue;
    if (m_nowOnly->isChecked() && !e.onAir(when))
      continue;
    // A broadcast that two current files list, once (the list is in frequency order here).
    bool listed = false;
    // Walks back over the entries already taken, only as long as the frequency is equal: with
    // 6070, 6070 and 6075, the second 6070 is compared with the first, and 6075 stops at once.
    // This relies on m_shown still being in schedule order, so the sorting must stay after the
    // loop. Entries of ended seasons are neither dropped as doubles nor hide a current one.
    for (auto o = m_shown.rbegin(); !over && !listed && o != m_shown.rend() && (*o)->khz == e.khz;
         ++o)
      listed = !(*o)->seasonOver(utcDay) && (*o)->sameBroadcast(e);
    if (listed)
      continue;
    // A filter finds the code as well as its name ("A" or "Arab").
    if (!lang.isEmpty() && !e.language.contains(lang, Qt::CaseInsensitive) &&
        !EibiCodes::name(EibiCodes::Kind::Language, e.language).contains(lang, Qt::CaseInsensitive))
      continue;
    if (!target.isEmpty() && !e.target.contains(target, Qt::CaseInsensitive) &&
        !EibiCodes::name(EibiCodes::Kind::Target, e.target).contains(target, Qt::CaseInsensitive))
      continue;
    if (!text.isEmpty() && !e.station.contains(text, Qt::CaseInsensitive) &&
        !e.remarks.contains(text, Qt::CaseInsensitive) &&
        !e.itu.contains(text, Qt::CaseInsensitive))
      continue;
    // The address of the schedule's own entry, not of a copy; it must not be followed after the
    // schedule was replaced.
    m_shown.push_back(&e);
  }
  // The stable sort keeps the broadcasts of one station in the order they had, which is by
  // frequency.
  if (m_sort->currentIndex() == 1)
    std::stable_sort(m_shown.begin(), m_shown.end(),
                     [](const ScheduleEntry *a, const ScheduleEntry *b) {
                       return a->station.compare(b->station, Qt::CaseInsensitive) < 0;
                     });
  // The table shows the first 20000 at most, while m_shown keeps all: with 25000 matches the
  // status line says 25000 and the table has 20000 rows. Row numbers still fit m_shown, as only
  // its end is cut off.
  const int rows = int(std::min<size_t>(m_shown.size(), 20000)); // a window's worth to read
  // Compared by the matcher's handler to see whether the minute has moved on since this fill.
  m_filledMinute = when.toSecsSinceEpoch() / 60;
  m_table->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const ScheduleEntry &e = *m_shown[size_t(r)];
    // The codes' names in the cells, the codes themselves in their tooltips.
    const QString cells[] = {Language::decimal(e.khz),
                             Schedule::hours(e),
                             Schedule::days(e),
                             e.station,
                             EibiCodes::name(EibiCodes::Kind::Language, e.language),
                             EibiCodes::name(EibiCodes::Kind::Target, e.target),
                             EibiCodes::name(EibiCodes::Kind::Country, e.itu),
                             e.site,
                             e.power,
                             e.remarks};
    // Runs parallel to cells: both need exactly Columns entries in the order of the header labels,
    // so a new column has to be added in all of these places.
    const QString codes[] = {QString(), QString(), QString(), QString(), e.language,
                             e.target,  e.itu,     QString(), QString(), QString()};
    const bool over = e.seasonOver(utcDay);
    for (int c = 0; c < Columns; ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      // A code "A" shown as "Arabic" gets the tooltip "Arabic (A)"; where name and code are the
      // same, there is nothing to add.
      if (!codes[c].isEmpty() && codes[c] != cells[c])
        item->setToolTip(cells[c] + QStringLiteral(" (") + codes[c] + QLatin1Char(')'));
      if (over)
        item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
      // The table takes ownership of the item and deletes the one it replaces.
      m_table->setItem(r, c, item);
    }
  }
  // Site and power only where a loaded file has them (EiBi's keeps its sites in the remarks).
  bool sites = false, powers = false;
  // Looks at the whole schedule, not at the rows shown, so that the columns do not come and go
  // with each filter.
  for (const ScheduleEntry &e : m_schedule->entries()) {
    sites = sites || !e.site.isEmpty();
    powers = powers || !e.power.isEmpty();
  }
  // Stays visible while ticked, even without ended entries; otherwise it could not be unticked.
  m_ended->setVisible(anyEnded || m_ended->isChecked());
  m_table->setColumnHidden(SiteColumn, !sites);
  m_table->setColumnHidden(PowerColumn, !powers);
  // The last column is left out, because it stretches over the remaining width.
  for (int c = 0; c < Columns - 1; ++c)
    m_table->resizeColumnToContents(c);
  // The names' columns are bounded (a long one elided, whole in its tooltip), so that the
  // remarks keep room in the window's size in both languages: German names run long
  // ("Vereinigte Arabische Emirate", "östliches Nordamerika").
  m_table->setColumnWidth(3, std::min(m_table->columnWidth(3), 240));
  // Language, target and country: a width of 90 stays, one of 200 becomes 130.
  for (int c = 4; c <= 6; ++c)
    m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 130));
  // Has to come after the rows and the generation are set, since it reads both.
  selectNearest();
  m_status->setText(
      tr("%1 von %n Sendung(en)", nullptr, int(m_schedule->entries().size())).arg(m_shown.size()));
  showSources();
}

// The window follows the receiver's frequency.
void ScheduleWindow::selectNearest() {
  // Without a known frequency the value is -1, and the selection stays where it is.
  const double khz = m_matcher->khz().value_or(-1);
  if (khz < 0 || stale())
    return;
  int nearest = -1;
  double best = 1e300;
  // Looks at every row, as the table may be sorted by station and then has no order of frequency
  // to search by.
  for (int r = 0; r < m_table->rowCount(); ++r) {
    const double d = std::fabs(m_shown[size_t(r)]->khz - khz);
    // The strict comparison keeps the first of equally near rows: at 6072.5 with rows 6070 and
    // 6075, both 2.5 away, the upper one is chosen.
    if (d < best) {
      best = d;
      nearest = r;
    }
  }
  // Selecting only on a change keeps the repeated status replies from touching a selection that is
  // already right.
  if (nearest >= 0 && nearest != m_table->currentRow())
    m_table->selectRow(nearest);
}

void ScheduleWindow::tuneRow(int row) {
  // The staleness check must come before m_shown is followed; after a replaced schedule the choice
  // does nothing until the next refill.
  if (row < 0 || row >= int(m_shown.size()) || stale())
    return;
  Tuning::tune(*m_receiver, m_shown[size_t(row)]->khz, Tuning::BroadcastMode,
               Tuning::BroadcastBandwidth, tell);
}

void ScheduleWindow::addRow() {
  const int row = m_table->currentRow();
  // currentRow() is -1 when no row is current.
  if (row < 0 || row >= int(m_shown.size()) || !addStation || stale())
    return;
  const ScheduleEntry &e = *m_shown[size_t(row)];
  Station s;
  s.station = e.station;
  s.qrg = e.khz;
  s.m = QString::number(Tuning::BroadcastMode);
  s.b = QString::number(Tuning::BroadcastBandwidth);
  // The hook returns what came of it as a text, which goes straight to the operator.
  tell(addStation(s));
}

void ScheduleWindow::recordRow() {
  const int row = m_table->currentRow();
  if (row < 0 || row >= int(m_shown.size()) || !recordLater || stale())
    return;
  // Passes a reference to the schedule's own entry, good only until the schedule is replaced.
  recordLater(*m_shown[size_t(row)]);
}

QList<QPair<QString, int>> ScheduleWindow::loadedSources() const {
  QList<QPair<QString, int>> sources;
  for (const ScheduleEntry &e : m_schedule->entries()) {
    // Entries of one file need not stand together: sources a, b, a give (a, 2) and (b, 1).
    const auto it = std::find_if(sources.begin(), sources.end(),
                                 [&e](const auto &s) { return s.first == e.source; });
    if (it == sources.end())
      sources.append({e.source, 1});
    else
      ++it->second;
  }
  return sources;
}

// Derived from the HTML so that both forms say the same; the colour is lost and the line breaks
// stay.
QString ScheduleWindow::sourcesText() const {
  return QTextDocumentFragment::fromHtml(sourcesHtml()).toPlainText();
}

// A season that is over is the one thing here that must not be missed: it alone is red, the
// files beside it are not.
QString ScheduleWindow::sourcesHtml() const {
  // Puts the text in as it is, so callers must escape it first.
  const auto red = [](const QString &text) {
    return QStringLiteral("<span style=\"color: #c00000;\">%1</span>").arg(text);
  };
  QStringList parts, warnings;
  for (const auto &[source, count] : loadedSources()) {
    const QString name = source.isEmpty() ? tr("(früher geladen)") : source;
    const auto season = Season::ofFile(source);
    // Escaped after name and season are filled in, so that a "<" or "&" in a file name appears as
    // a character and not as markup.
    const QString part =
        (season ? tr("%1, Saison %2: %n Sendung(en)", nullptr, count).arg(name, season->describe())
                : tr("%1: %n Sendung(en)", nullptr, count).arg(name))
            .toHtmlEscaped();
    const QString warning = season ? ScheduleImport::seasonWarning(*season, today()) : QString();
    parts << (warning.isEmpty() ? part : red(part));
    if (!warning.isEmpty())
      warnings << red(warning.toHtmlEscaped());
  }
  // The empty text makes showSources() hide the label.
  if (parts.isEmpty())
    return QString();
  // Here only the template is escaped, before the parts go in: they are escaped already and may
  // carry the red span, which a second escaping would show as text.
  QStringList lines{tr("Geladen: %1").toHtmlEscaped().arg(parts.join(QStringLiteral("; ")))};
  lines << warnings;
  return lines.join(QStringLiteral("<br>"));
}

void ScheduleWindow::showSources() {
  const QString html = sourcesHtml();
  // Set explicitly, since a text with an escaped character but no tag could otherwise be taken for
  // plain.
  m_sources->setTextFormat(Qt::RichText);
  m_sources->setText(html);
  m_sources->setVisible(!html.isEmpty());
}

#include "PanelControls.h"

#include "Farbe.h"
#include "FrequencyDisplay.h"
#include "Language.h"
#include "LevelBar.h"
#include "ReceiverNames.h"
#include "RftLogo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace {
// The station grid: keys belong to the key map, so typing never jumps to a station by name
// (a jump is a row change, which would tune the receiver instead of the key's own command).
class StationGrid : public QTableView {
public:
  using QTableView::QTableView;
  void keyboardSearch(const QString &) override {}
};
} // namespace

namespace {
// Colours by the desktop's scheme, for the system colour numbers the panel uses.
QString systemColour(const QWidget *w, int number) {
  const QPalette &p = w->palette();
  switch (number) {
  case 5: // window background
    return p.color(QPalette::Base).name();
  case 7: // menu text
  case 8: // window text
    return p.color(QPalette::Text).name();
  case 10: // active window border
    return p.color(QPalette::Button).name();
  case 14: // highlighted text
    return p.color(QPalette::HighlightedText).name();
  default:
    return p.color(QPalette::WindowText).name();
  }
}

QFont windowFont() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9.75);
  return f;
}

QFont sansSerif() {
  QFont f;
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(9.75);
  return f;
}

QFont arial(double pt, bool bold = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(pt);
  f.setBold(bold);
  return f;
}

// The display font is asked for by name; a free segment font stands in where it is missing.
QFont displayFont(double pt) {
  QFont f;
  f.setFamilies({QStringLiteral("EKD-500"), QStringLiteral("DSEG14 Classic"),
                 QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
  f.setPointSizeF(pt);
  f.setItalic(true);
  f.setStyleHint(QFont::Monospace);
  return f;
}

// The RS-232 button's "@": the segment font that stands in for the panel's own has no such
// sign (it draws strokes that read as "ld"), so the button asks for the panel's font and then
// for a font that has one.
QFont symbolFont(double pt) {
  QFont f;
  f.setFamilies({QStringLiteral("EKD-500"), QStringLiteral("DejaVu Sans"),
                 QStringLiteral("Liberation Sans")});
  f.setPointSizeF(pt);
  f.setItalic(true);
  return f;
}

struct Builder {
  QWidget *window;

  void place(QWidget *w, int left, int top, int width, int height) const {
    w->setGeometry(twips(window, left), twips(window, top), twips(window, width),
                   twips(window, height));
  }

  template <class W> W *make(QWidget *parent, const char *name, int l, int t, int wd, int h) const {
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    place(w, l, t, wd, h);
    w->setFont(windowFont());
    return w;
  }

  QGroupBox *frame(QWidget *parent, const char *name, int l, int t, int wd, int h,
                   const QString &caption, const QString &captionColour,
                   const QFont &font = windowFont()) const {
    auto *g = make<QGroupBox>(parent, name, l, t, wd, h);
    g->setTitle(caption);
    g->setFont(font);
    g->setStyleSheet(
        QStringLiteral("QGroupBox { background-color: black; border: 1px solid #5a5a5a;"
                       " border-radius: 2px; margin-top: 0.5em; color: %1; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                       " padding: 0 2px; background-color: black; }")
            .arg(captionColour));
    return g;
  }

  template <class L = QLabel>
  L *label(QWidget *parent, const char *name, int l, int t, int wd, int h, const QString &text,
           const QFont &font, const QString &bg, const QString &fg, Qt::Alignment align) const {
    auto *lb = make<L>(parent, name, l, t, wd, h);
    lb->setText(text);
    lb->setFont(font);
    lb->setAlignment(align | Qt::AlignVCenter);
    // A palette, not a style sheet: the level display repaints 30 times a second, and an
    // opaque label spares its parents the repaint beneath it.
    QPalette pal = lb->palette();
    pal.setColor(QPalette::Window, QColor(bg));
    pal.setColor(QPalette::WindowText, QColor(fg));
    lb->setPalette(pal);
    lb->setAutoFillBackground(true);
    return lb;
  }

  QPushButton *button(QWidget *parent, const char *name, int l, int t, int wd, int h,
                      const QString &text, bool tabStop = true) const {
    auto *b = make<QPushButton>(parent, name, l, t, wd, h);
    b->setText(text);
    b->setAutoDefault(false);
    b->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return b;
  }

  QLineEdit *edit(QWidget *parent, const char *name, int l, int t, int wd, int h, const QFont &font,
                  Qt::Alignment align, const QString &style = {}) const {
    auto *e = make<QLineEdit>(parent, name, l, t, wd, h);
    e->setFont(font);
    e->setAlignment(align);
    if (!style.isEmpty())
      e->setStyleSheet(style);
    return e;
  }

  QComboBox *list(QWidget *parent, const char *name, int l, int t, int wd, int h,
                  const QStringList &entries) const {
    auto *c = make<QComboBox>(parent, name, l, t, wd, h);
    c->addItems(entries);
    c->setCurrentIndex(-1);
    c->setFocusPolicy(Qt::StrongFocus); // a wheel passing over it neither focuses nor chooses
    c->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; color: %2; }")
                         .arg(systemColour(c, 10), c->palette().color(QPalette::Text).name()));
    return c;
  }
};
} // namespace

// The panel's parts, each as the original lays it out (twips on the form).
struct Sections {
  Q_DECLARE_TR_FUNCTIONS(PanelControls)

public:
  static void upper(const Builder &b, PanelControls &c, QWidget *window,
                    const QString &portCaption);
  static void channel(const Builder &b, PanelControls &c, QWidget *window);
  static void steps(const Builder &b, PanelControls &c);
  static void keys(const Builder &b, PanelControls &c, QWidget *window);
  static void stations(const Builder &b, PanelControls &c, QWidget *window);
  static void order(PanelControls &c, QWidget *window);
};

// The receive frequency, the level, the frequency entry and the RS-232 key.
void Sections::upper(const Builder &b, PanelControls &c, QWidget *window,
                     const QString &portCaption) {
  const QString white = QStringLiteral("white");
  const QString black = QStringLiteral("black");
  c.Frame10 = b.frame(window, "Frame10", 120, 0, 9195, 3555, portCaption, systemColour(window, 5),
                      sansSerif());
  c.Frame3 = b.frame(c.Frame10, "Frame3", 120, 240, 5295, 1095, tr("Empfangsfrequenz"), white);
  c.EKD_Frequenz_Anzeige = b.label<FrequencyDisplay>(
      c.Frame3, "EKD_Frequenz_Anzeige", 120, 240, 4935, 735, QStringLiteral("EKD 500"),
      displayFont(36), black, DisplayYellow.name(), Qt::AlignHCenter);
  c.Frame2 = b.frame(c.Frame10, "Frame2", 5520, 240, 1455, 1095, QString(), white);
  c.Feldstaerke = b.label(c.Frame2, "Feldstaerke", 120, 240, 1215, 735, QStringLiteral("OFF"),
                          displayFont(36), black, LevelRed.name(), Qt::AlignHCenter);
  c.Label1 = b.label<ScaleLabel>(
      c.Frame10, "Label1", 120, 1320, 7095, 375,
      QStringLiteral("S1 2 3  4  5  6  7  8  9    +10      20      30     40     "
                     "50      60    70     80    90dB"),
      windowFont(), systemColour(window, 8), systemColour(window, 14), Qt::AlignLeft);
  c.Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  c.Feldstaerke_Bar = b.make<LevelBar>(c.Frame10, "Feldstaerke_Bar", 120, 1560, 6855, 135);
  c.Feldstaerke_Bar->setRange(0, 126);
  c.Feldstaerke_Bar->setValue(0);

  c.Frame4 = b.frame(c.Frame10, "Frame4", 120, 1680, 3135, 855, tr("Frequenzeingabe"), white);
  c.QRG = b.edit(c.Frame4, "QRG", 120, 240, 1935, 495, displayFont(24), Qt::AlignRight,
                 QStringLiteral("QLineEdit { background-color: %1; color: #c00000; }")
                     .arg(systemColour(window, 8)));
  c.QRG->setMaxLength(32767);
  c.ENTER = b.button(c.Frame4, "ENTER", 2280, 240, 700, 500, QStringLiteral("E"));
  setBackColour(c.ENTER, QColor(192, 64, 0));

  c.Frame1 = b.frame(c.Frame10, "Frame1", 3360, 1680, 975, 855, QStringLiteral(" RS232 "), white,
                     sansSerif());
  c.RS232_switch = b.button(c.Frame1, "RS232_switch", 120, 240, 735, 495, QStringLiteral("@"));
  c.RS232_switch->setFont(symbolFont(24));
  c.RS232_switch->setToolTip(tr("Öffnet/Schliesst die COM-Ports"));
  setBackColour(c.RS232_switch, Farbe_hellgruen);
}

// The memory channels.
void Sections::channel(const Builder &b, PanelControls &c, QWidget *window) {
  const QString white = QStringLiteral("white");
  c.Frame5 = b.frame(c.Frame10, "Frame5", 4440, 1680, 2535, 1695, tr("Kanal"), white);
  c.CH_MINUS = b.button(c.Frame5, "CH_MINUS", 120, 240, 700, 500, QStringLiteral("-"));
  c.Channel = b.edit(c.Frame5, "Channel", 960, 240, 615, 480, displayFont(18), Qt::AlignHCenter,
                     QStringLiteral("QLineEdit { background-color: %1; color: #ff0000; }")
                         .arg(systemColour(window, 7)));
  c.Channel->setMaxLength(8);
  c.CH_PLUS = b.button(c.Frame5, "CH_PLUS", 1680, 240, 700, 500, QStringLiteral("+"));
  c.Store = b.button(c.Frame5, "Store", 120, 790, 700, 345, QStringLiteral("&Store"));
  c.rftLogo = b.make<QLabel>(c.Frame5, "RFT", 885, 790, 705, 345);
  c.rftLogo->setPixmap(RftLogo::picture(QSize(191, 61)));
  c.rftLogo->setScaledContents(true);
  c.rftLogo->setFrameShape(QFrame::Box);
  c.rftLogo->setToolTip(QStringLiteral("RFT-Power!"));
  c.Call = b.button(c.Frame5, "Call", 1680, 790, 700, 345, QStringLiteral("Call"));
  c.Call99 = b.button(c.Frame5, "Call99", 120, 1200, 1050, 375, QStringLiteral("&Call 99"));
  setBackColour(c.Call99, QColor(192, 0, 0));
  c.Call98 = b.button(c.Frame5, "Call98", 1320, 1200, 1050, 375, QStringLiteral("Call 98"));
}

// The frequency step and the regulation.
void Sections::steps(const Builder &b, PanelControls &c) {
  const QString white = QStringLiteral("white");
  c.Frame6 = b.frame(c.Frame10, "Frame6", 120, 2520, 2175, 855, tr("Frequenzschritt"), white);
  c.down = b.button(c.Frame6, "down", 120, 360, 360, 360, QStringLiteral("-"));
  c.down->setFont(arial(15.75));
  // The step in kHz as the language writes numbers ("0,10" in German); the value is the item's
  // data.
  c.Step = b.list(c.Frame6, "Step", 600, 360, 975, 360, {});
  for (const double khz : {0.01, 0.05, 0.10, 0.25, 0.50, 1.00, 2.50, 5.00, 10.00})
    c.Step->addItem(Language::decimal(khz, 2), khz);
  c.Step->setCurrentIndex(-1);
  c.up = b.button(c.Frame6, "up", 1680, 360, 360, 360, QStringLiteral("+"));
  c.up->setFont(arial(15.75));

  c.Frame7 =
      b.frame(c.Frame10, "Frame7", 2400, 2520, 1935, 855, tr("Regelung"), white, sansSerif());
  // The regulation's entries in the user's language, each with the receiver's code as its data
  // (manual and fast are the same code).
  static const std::pair<const char *, int> regelung[] = {
      {QT_TRANSLATE_NOOP("PanelControls", "Hand"), 1},
      {QT_TRANSLATE_NOOP("PanelControls", "Hand/Schnell"), 3},
      {QT_TRANSLATE_NOOP("PanelControls", "Hand/Langsam"), 4},
      {QT_TRANSLATE_NOOP("PanelControls", "Schnell"), 1},
      {QT_TRANSLATE_NOOP("PanelControls", "Langsam"), 2}};
  QStringList regelungShown;
  for (const auto &[name, code] : regelung)
    regelungShown << tr(name);
  c.Regelung = b.list(c.Frame7, "Regelung", 120, 360, 1695, 360, regelungShown);
  for (int i = 0; i < c.Regelung->count(); ++i)
    c.Regelung->setItemData(i, regelung[i].second);
}

// The bandwidth and mode keys.
void Sections::keys(const Builder &b, PanelControls &c, QWidget *window) {
  c.Frame8 = b.frame(c.Frame10, "Frame8", 8100, 240, 930, 3135, QStringLiteral("BW"),
                     systemColour(window, 14));
  c.Frame9 = b.frame(window, "Frame9", 7200, 240, 930, 3135, QStringLiteral("Mod"),
                     systemColour(window, 14));
  static const char *bwNames[] = {"ekd_150HZ",  "EKD_400HZ",  "EKD_750HZ", "EKD_1750HZ",
                                  "EKD_3100HZ", "EKD_6000HZ", "EKD_USB3K", "EKD_LSB3K"};
  static const char *modeNames[] = {"EKD_MOD_A1",  "EKD_MOD_A3", "EKD_MOD_R3", "EKD_MOD_J3",
                                    "EKD_MOD_Br8", "EKD_MOD_B8", "EKD_MOD_F0", "EKD_MOD_Fu"};
  for (int i = 0; i < 8; ++i) {
    const int top = 240 + 360 * i;
    c.bandwidth[i] =
        b.button(c.Frame8, bwNames[i], 120, top, 700, 315, ReceiverNames::bandwidthKey(i + 1));
    c.bandwidth[i]->setFont(sansSerif());
    c.mode[i] =
        b.button(c.Frame9, modeNames[i], 120, top, 700, 315, ReceiverNames::modeDesignation(i + 1));
    c.mode[i]->setFont(sansSerif());
    // Checked while lit, for a screen reader (the look is the colour alone).
    c.bandwidth[i]->setCheckable(true);
    c.mode[i]->setCheckable(true);
    c.bandwidth[i]->setToolTip(bandwidthName(i + 1));
    c.mode[i]->setToolTip(modeName(i + 1));
  }
}

// The station frame and the header row above the grid.
void Sections::stations(const Builder &b, PanelControls &c, QWidget *window) {
  const QString white = QStringLiteral("white");
  c.Frame11 = b.frame(window, "Frame11", 120, 3600, 9195, 6855, tr("Datenbank"), white);
  c.DB_Stationsname =
      b.edit(c.Frame11, "DB_Stationsname", 120, 240, 6375, 400, arial(14.25, true), Qt::AlignLeft);
  c.DB_Frequenz =
      b.edit(c.Frame11, "DB_Frequenz", 6600, 240, 1575, 400, arial(14.25), Qt::AlignRight);
  c.DB_MOD = b.edit(c.Frame11, "DB_MOD", 8280, 240, 375, 400, arial(14.25), Qt::AlignHCenter);
  c.DB_BW = b.edit(c.Frame11, "DB_BW", 8760, 240, 375, 400, arial(14.25), Qt::AlignHCenter);
  c.deldate = b.button(c.Frame11, "deldate", 120, 720, 1300, 300, tr("Löschen"), false);
  c.newdate = b.button(c.Frame11, "newdate", 1680, 720, 1300, 300, tr("Neu"), false);
  c.neu_vom_rx =
      b.button(c.Frame11, "neu_vom_rx", 3240, 720, 1545, 300, tr("vom Empfänger"), false);
  c.suchen = b.button(c.Frame11, "suchen", 5040, 720, 1575, 300, tr("suchen"));
  c.DB_AKTIV = b.button(c.Frame11, "DB_AKTIV", 7440, 720, 1695, 300, tr("Datenbank aktiv"), false);
  c.DB_AKTIV->setCheckable(true);
  c.DB_AKTIV->setChecked(true);
  c.DB_AKTIV->setToolTip(tr("Gedrückt: Daten werden an den EKD500 gesendet"));
  c.DB_Verbindung = b.make<QWidget>(c.Frame11, "DB_Verbindung", 7080, 600, 1455, 525);
  c.DB_Verbindung->hide();
  c.Tabelle = b.make<StationGrid>(c.Frame11, "Tabelle", 120, 1320, 9015, 5415);
  c.Tabelle->setTabKeyNavigation(false);
  c.Tabelle->setFrameStyle(QFrame::Box | QFrame::Plain); // one pixel: the columns fit exactly
  c.Tabelle->setLineWidth(1);
  c.Tabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bar stands under the blank header button, as wide as it.
  c.Tabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  c.Tabelle->verticalScrollBar()->setFixedWidth(twips(window, 230));
  c.Tabelle->horizontalHeader()->hide(); // the button row above is the header
  c.Tabelle->verticalHeader()->setFixedWidth(twips(window, 320));
  c.Tabelle->verticalHeader()->setDefaultSectionSize(twips(window, 270));
  c.Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  c.Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  c.Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);

  c.dummy[0] = b.button(c.Frame11, "dummybutton1(0)", 130, 1080, 320, 270, QString(), false);
  c.stationsort =
      b.button(c.Frame11, "stationsort", 450, 1080, 6250, 270, tr("Stationsname"), false);
  c.QRGsort = b.button(window, "QRGsort", 6830, 4680, 1600, 270, tr("Frequenz (KHz)"), false);
  c.dummy[1] =
      b.button(window, "dummybutton1(1)", 8430, 4680, 300, 270, QStringLiteral("M"), false);
  c.dummy[2] =
      b.button(window, "dummybutton1(2)", 8730, 4680, 300, 270, QStringLiteral("B"), false);
  c.dummy[3] = b.button(window, "dummybutton1(3)", 9030, 4680, 230, 270, QString(), false);
  c.dummy[0]->setEnabled(false);
  c.dummy[3]->setEnabled(false);
}

// What is drawn above what, what takes the focus, and the Tab order.
void Sections::order(PanelControls &c, QWidget *window) {
  // Controls on the window over a group box are drawn above it.
  c.Frame9->raise();
  for (QWidget *w : {static_cast<QWidget *>(c.QRGsort), static_cast<QWidget *>(c.dummy[1]),
                     static_cast<QWidget *>(c.dummy[2]), static_cast<QWidget *>(c.dummy[3])})
    w->raise();

  // Labels and frames never take the focus.
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w) ||
        qobject_cast<QProgressBar *>(w))
      w->setFocusPolicy(Qt::NoFocus);
  }

  // Tab order: Store ... QRG, and round again. The station fields go as they stand on the
  // screen, M before B (the original went to B first, and a record typed in with Tab got its
  // mode and filter swapped).
  QWidget *order[] = {c.Store,           c.Call,         c.Call99,       c.Call98,
                      c.CH_PLUS,         c.CH_MINUS,     c.Regelung,     c.ENTER,
                      c.RS232_switch,    c.down,         c.Step,         c.up,
                      c.mode[5],         c.mode[7],      c.mode[6],      c.mode[4],
                      c.mode[3],         c.mode[2],      c.mode[1],      c.mode[0],
                      c.bandwidth[7],    c.bandwidth[6], c.bandwidth[5], c.bandwidth[4],
                      c.bandwidth[3],    c.bandwidth[2], c.bandwidth[1], c.bandwidth[0],
                      c.DB_Stationsname, c.DB_Frequenz,  c.DB_MOD,       c.DB_BW,
                      c.Tabelle,         c.Channel,      c.suchen,       c.QRG};
  for (size_t i = 0; i + 1 < std::size(order); ++i)
    QWidget::setTabOrder(order[i], order[i + 1]);
  QWidget::setTabOrder(c.QRG, c.Store);
}

PanelControls PanelControls::build(QWidget *window, const QString &portCaption) {
  const Builder b{window};
  PanelControls c{};
  Sections::upper(b, c, window, portCaption);
  Sections::channel(b, c, window);
  Sections::steps(b, c);
  Sections::keys(b, c, window);
  Sections::stations(b, c, window);
  Sections::order(c, window);
  c.nameForScreenReaders();
  return c;
}

/*
 * Turns a typed comma or point into the decimal sign of the session's locale before Qt's spin box
 * parses the text, in validation and in fixup alike.
 */
#include "DecimalSpinBox.h"

#include "Language.h"

namespace {
// The other sign becomes the session's: "5940.5" typed in German reads 5940,5.
void ownSign(QString &text, const QLocale &locale) {
  const QString mine = locale.decimalPoint();
  const QString other = mine == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
  text.replace(other, mine);
}
} // namespace

DecimalSpinBox::DecimalSpinBox(QWidget *parent) : QDoubleSpinBox(parent) {
  QLocale locale = Language::current() == QLatin1String("de")
                       ? QLocale(QLocale::German, QLocale::Germany)
                       : QLocale(QLocale::English, QLocale::UnitedKingdom);
  // With grouping off both ways, 5940 shows without a separator and the sign in a number can only
  // be the decimal one.
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  setLocale(locale);
}

QValidator::State DecimalSpinBox::validate(QString &text, int &pos) const {
  ownSign(text, locale());
  return QDoubleSpinBox::validate(text, pos);
}

void DecimalSpinBox::fixup(QString &text) const {
  ownSign(text, locale());
  QDoubleSpinBox::fixup(text);
}

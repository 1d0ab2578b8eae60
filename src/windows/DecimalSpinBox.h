#pragma once

#include <QDoubleSpinBox>

// A number field in the session's language: it shows the decimal sign the views write (a comma
// in German, a point in English) and takes either one, as the frequency entry does. Qt's own
// field follows the system's locale instead, and in German dropped a typed comma's decimals.
class DecimalSpinBox : public QDoubleSpinBox {
public:
  explicit DecimalSpinBox(QWidget *parent = nullptr);

protected:
  QValidator::State validate(QString &text, int &pos) const override;
  void fixup(QString &text) const override;
};

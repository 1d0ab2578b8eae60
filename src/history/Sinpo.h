#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// A reception report's code: SINPO (signal, interference, noise, propagation, overall merit)
// or the shorter SIO, each figure 1 (worst) to 5 (best).
class Sinpo {
  Q_DECLARE_TR_FUNCTIONS(Sinpo)

public:
  // The code as the log keeps it ("45444", "434"); empty for none; nullopt for anything else.
  // Blanks and dashes between the figures are dropped ("4-5-4-4-4").
  static std::optional<QString> parse(const QString &typed);
  // Each figure of a code with its meaning: "S 4 gut, I 5 keine, …".
  static QString explain(const QString &code);
  // The scales, for a tooltip beside the field.
  static QString scales();
};

#include "ServerFeature.h"

#include "FeatureLog.h"

Q_LOGGING_CATEGORY(lcFeatures, "ekd500.features")

bool ServerFeature::meansOn(const QString &listen, ListenAddress *where) {
  if (listen.isEmpty() || listen == Off)
    return false;
  const auto parsed = ListenAddress::parse(listen);
  if (parsed)
    *where = *parsed;
  return parsed.has_value();
}

void ServerFeature::setProblem(const QString &problem, bool alreadyLogged) {
  m_problem = problem;
  if (!problem.isEmpty() && !alreadyLogged)
    qCWarning(lcFeatures, "%s", qPrintable(problem));
}

// Said once a run: a server switched off and on again from the menu does not repeat it.
void ServerFeature::setWarning(const QString &warning) {
  if (!warning.isEmpty() && warning != m_warned)
    qCWarning(lcFeatures, "%s", qPrintable(warning));
  if (!warning.isEmpty())
    m_warned = warning;
  m_warning = warning;
}

void ServerFeature::clearProblems() {
  m_problem.clear();
  m_warning.clear();
}

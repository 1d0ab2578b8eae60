#pragma once

#include "StationPanel.h"

#include <QStringList>

// The station frame's operator, as a test answers for them: every question and message kept.
struct FakeStationQuestions : StationQuestions {
  QStringList told, asked, reports;
  bool answerDelete = true, answerDiscard = true;
  QString importPath, exportPath; // what the file dialogs give

  bool confirmDelete(const QString &text, const QString &title) override {
    asked << text + QLatin1Char('|') + title;
    return answerDelete;
  }
  bool confirmDiscard(const QString &message) override {
    asked << message;
    return answerDiscard;
  }
  void tell(const QString &message) override { told << message; }
  void report(const QString &summary) override { reports << summary; }
  QString importFile() override { return importPath; }
  QString exportFile() override { return exportPath; }

  // Put in the place of the panel's own; the panel keeps it.
  static FakeStationQuestions &on(StationPanel &panel) {
    auto fake = std::make_unique<FakeStationQuestions>();
    FakeStationQuestions &kept = *fake;
    panel.setQuestions(std::move(fake));
    return kept;
  }
};

#pragma once

#include "FrontPanel.h"
#include "Settings.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// The extra windows: each comes back where the operator left it, and takes the panel's free
// keys, so that F9 to F12 work wherever the program has the focus.
class WindowPlaces {
public:
  using KeyRequest = std::function<void(FrontPanel::Request)>;
  explicit WindowPlaces(Settings *settings) : m_settings(settings) {}

  void adopt(QWidget *window, const QString &name, const KeyRequest &request);
  void closeAll();
  // Where each window is now, for the next start.
  void keepAll();

private:
  Settings *m_settings;
  std::vector<std::pair<QPointer<QWidget>, QString>> m_windows;
};

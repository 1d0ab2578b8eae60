/*
 * Ties the extra windows to the stored geometry and the shared function keys. adopt() must come
 * first for a window; closeAll() and keepAll() then go through the adopted ones, and the name
 * given to adopt() is the key for both restoring and storing. Windows are held by QPointer, so one
 * deleted meanwhile is skipped.
 */
#include "WindowPlaces.h"

#include <QShortcut>

void WindowPlaces::adopt(QWidget *window, const QString &name, const KeyRequest &request) {
  // With nothing stored the array is empty, and the window keeps its own initial place.
  window->restoreGeometry(m_settings->geometry(name));
  m_windows.emplace_back(window, name);
  const std::pair<QKeySequence, FrontPanel::Request> keys[] = {
      {QKeySequence(Qt::Key_F9), FrontPanel::Request::ShowSchedule},
      {QKeySequence(Qt::SHIFT | Qt::Key_F9), FrontPanel::Request::ShowBand},
      {QKeySequence(Qt::Key_F10), FrontPanel::Request::ShowHistory},
      {QKeySequence(Qt::Key_F11), FrontPanel::Request::LogNow},
      {QKeySequence(Qt::SHIFT | Qt::Key_F11), FrontPanel::Request::Record},
      {QKeySequence(Qt::Key_F12), FrontPanel::Request::ShowLog},
      {QKeySequence(Qt::SHIFT | Qt::Key_F12), FrontPanel::Request::ShowTimers}};
  for (const auto &[key, r] : keys) {
    // The window is the shortcut's parent and the connection's context, so both end with it; the
    // lambda holds its own copy of request.
    auto *shortcut = new QShortcut(key, window);
    // Queued, as on the panel: a dialog opened inside the key's delivery would take it again.
    QObject::connect(
        shortcut, &QShortcut::activated, window, [request, r = r] { request(r); },
        Qt::QueuedConnection);
  }
}

void WindowPlaces::closeAll() {
  for (const auto &[window, name] : m_windows) {
    if (window)
      window->close();
  }
}

void WindowPlaces::keepAll() {
  for (const auto &[window, name] : m_windows) {
    if (window)
      m_settings->setGeometry(name, window->saveGeometry());
  }
}

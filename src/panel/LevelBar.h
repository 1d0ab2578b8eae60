#pragma once

#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

// The level bar under the S-meter scale: a progress bar that paints itself cheaply, since it
// changes with nearly every reading (a cached gradient, clipped to the level).
class LevelBar : public QProgressBar {
  Q_OBJECT
public:
  explicit LevelBar(QWidget *parent = nullptr);
  // Like setValue, but the repaint waits for the event loop, together with the level label,
  // instead of QProgressBar's immediate one; changes closer than RepaintMs are shown together.
  void setLevel(int value);
  int level() const { return m_level; }
  static constexpr int RepaintMs = 80;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void showLevel(int value);

  QPixmap m_full;
  QTimer m_repaint;
  int m_level = 0;
};

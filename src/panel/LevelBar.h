#pragma once

#include <QPixmap>
#include <QProgressBar>

// The level bar under the S-meter scale: a progress bar that paints itself cheaply, since it
// changes with nearly every reading (a cached gradient, clipped to the level).
class LevelBar : public QProgressBar {
  Q_OBJECT
public:
  explicit LevelBar(QWidget *parent = nullptr);
  // Like setValue, but the repaint waits for the event loop, together with the level label,
  // instead of QProgressBar's immediate one.
  void setLevel(int value);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QPixmap m_full;
};

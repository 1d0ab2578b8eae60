#pragma once

#include <QDateTime>
#include <QWidget>

#include <vector>

// A recording's level history as it was kept beside its file (one line a second: the UTC
// second, the lowest and highest reading, the held maximum), drawn as a band of min to max.
class RecordingLevels : public QWidget {
  Q_OBJECT
public:
  struct Second {
    QDateTime utc;
    float min = 0, max = 0, held = 0;
  };
  // The seconds of a level history file; lines that are no such second are passed over.
  static std::vector<Second> read(const QString &path);

  explicit RecordingLevels(std::vector<Second> seconds, QWidget *parent = nullptr);
  QSize sizeHint() const override { return {720, 260}; }

protected:
  void paintEvent(QPaintEvent *) override;

private:
  std::vector<Second> m_seconds;
};

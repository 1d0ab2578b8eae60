#include "PageChannels.h"

#include <QElapsedTimer>

#include <limits>

// Searches are paced per page and for all pages together: pages asking as fast as they can must
// not take the program's thread (and the poll cycle) from the rest, however many they are.
void PageChannels::search(PageChannel *socket, const WebMessages::Command &command) {
  Channel *c = channelOf(socket);
  if (!c)
    return;
  c->waitingSearch = command; // a newer one takes the place of one not yet answered
  m_searchTurns.ask(socket);
  runSearches();
}

void PageChannels::runSearches() {
  while (!m_searching) {
    const SearchTurns::Next next = m_searchTurns.next();
    if (!next.page) {
      if (next.waitMs >= 0) // the earliest due: a wait set before may have been longer
        m_searchTimer.start(int(std::min<qint64>(next.waitMs, std::numeric_limits<int>::max())));
      return;
    }
    const auto *page = static_cast<const PageChannel *>(*next.page);
    Channel *c = channelOf(page);
    if (!c || !c->waitingSearch)
      continue; // gone meanwhile: the next in turn
    const WebMessages::Command command = *std::exchange(c->waitingSearch, std::nullopt);
    // What it looks in is taken on the program's thread; the search itself is made here. Its
    // cost, both parts told, paces the next.
    struct Taken {
      SearchSources sources;
      std::vector<WebMessages::RecordingRow> recordings;
      qint64 spentUs = 0;
    };
    const bool recordings = command.kind == WebMessages::Command::Recordings;
    m_searching = true;
    ask(
        [recordings, program = m_program] {
          QElapsedTimer cost;
          cost.start();
          Taken taken;
          if (recordings)
            taken.recordings = program.recordings ? program.recordings()
                                                  : std::vector<WebMessages::RecordingRow>{};
          else
            taken.sources = program.searchSources();
          taken.spentUs = cost.nsecsElapsed() / 1000;
          return taken;
        },
        [this, page, command](const Taken &taken) {
          QElapsedTimer cost;
          cost.start();
          QByteArray answer;
          if (command.kind == WebMessages::Command::Recordings)
            answer = recordingsFound(taken.recordings, command.text);
          else if (command.kind == WebMessages::Command::Stations)
            answer = PageSearch::stations(taken.sources, command.text);
          else
            answer = m_search.onAirNow(taken.sources, command.text);
          const qint64 spentUs = taken.spentUs + cost.nsecsElapsed() / 1000;
          m_searchSpentUs += spentUs;
          m_searchTurns.spent(spentUs);
          m_searching = false;
          if (Channel *asked = channelOf(page); asked && !answer.isEmpty())
            post(*asked, answer);
          if (m_searchTurns.waiting() && !m_searchTimer.isActive())
            m_searchTimer.start(0);
        });
  }
}

QByteArray PageChannels::recordingsFound(const std::vector<WebMessages::RecordingRow> &rows,
                                         const QString &text) {
  std::vector<WebMessages::RecordingRow> found;
  bool more = false;
  const QString wanted = text.trimmed();
  for (const WebMessages::RecordingRow &row : rows) {
    const QStringView file = QStringView(row.path).mid(row.path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!wanted.isEmpty() && !row.station.contains(wanted, Qt::CaseInsensitive) &&
        !row.remark.contains(wanted, Qt::CaseInsensitive) &&
        !file.contains(wanted, Qt::CaseInsensitive))
      continue;
    if (int(found.size()) == MaxRecordingsListed) {
      more = true;
      break;
    }
    found.push_back(row);
  }
  return WebMessages::recordings(found, more);
}

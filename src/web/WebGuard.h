#pragma once

#include "HttpRequest.h"

#include <QHostAddress>
#include <QStringList>

#include <unordered_map>

// Who may reach the page at all, before any session is looked at: the Host a request names
// (this computer, or a name given for it, so that no other site reaches it through a name that
// points here) and how many places one network may hold.
class WebGuard {
public:
  static constexpr int MaxClients = 32; // requests being read and open channels
  // From one address (an IPv6 /64 counting as one): no one client takes the page from the rest.
  // Room for a dozen tabs on one computer; two such addresses still leave 8 places free.
  static constexpr int MaxPerAddress = 12;
  // Kept for addresses that hold nothing yet, however full the rest is.
  static constexpr int KeptForNewAddresses = 4;

  // Requests from one network (a live channel's opening among them): this many in a burst,
  // then this many a second; a browser loading the page asks for a handful.
  static constexpr int RequestBurst = 100;
  static constexpr int RequestsPerSecond = 50;

  // Names the page is reached under beyond this computer's own.
  void setHostNames(const QStringList &names);
  // The address the page listens on, itself a name for it.
  void setServedAddress(const QHostAddress &address) { m_address = address; }

  // Without a password by loopback alone; with one also by this computer's names and
  // addresses, and the names given.
  bool hostAllowed(const HttpRequest &r, bool password) const;
  // A new connection given that `total` places are taken, `mine` by its network.
  static bool admits(int total, int mine);
  // A request from the network at `nowMs` within its pace; false: it asks too fast and is
  // answered 429.
  bool paced(const QString &network, qint64 nowMs);

private:
  QHostAddress m_address;
  QStringList m_hostNames; // lower case
  struct Bucket {
    double requests = RequestBurst; // still allowed now
    qint64 at = 0;
  };
  std::unordered_map<QString, Bucket> m_pace; // by network
};

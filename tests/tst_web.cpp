// The web page's guard: passwords kept as salted slow hashes, sign-in by role, failures slowed
// per address, sessions that end, the Origin a live channel must come from, the cookie.
#include "WebAuth.h"

#include <QtTest>

using Role = WebAuth::Role;

class TestWeb : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Hashes: the same password with the same salt gives the same form, another salt another;
  // a wrong password, and malformed or tampered forms, never verify.
  void passwordHash() {
    const QByteArray salt("0123456789abcdef");
    const QString stored = WebAuth::hashPassword(QStringLiteral("geheim"), 1000, salt);
    QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
    QVERIFY(!stored.contains(QLatin1String("geheim")));
    QCOMPARE(WebAuth::hashPassword(QStringLiteral("geheim"), 1000, salt), stored);
    QVERIFY(WebAuth::hashPassword(QStringLiteral("geheim"), 1000) != stored); // a random salt
    QVERIFY(WebAuth::verify(QStringLiteral("geheim"), stored));
    QVERIFY(WebAuth::verify(QStringLiteral("geheim"),
                            WebAuth::hashPassword(QStringLiteral("geheim"), 1000)));
    QVERIFY(!WebAuth::verify(QStringLiteral("Geheim"), stored));
    QVERIFY(!WebAuth::verify(QString(), stored));
    QVERIFY(WebAuth::verify(QStringLiteral("Grüße ✓"),
                            WebAuth::hashPassword(QStringLiteral("Grüße ✓"), 1000)));
  }
  void malformedStoredForms_data() {
    QTest::addColumn<QString>("stored");
    const QString good = WebAuth::hashPassword(QStringLiteral("x"), 1000, "saltsaltsaltsalt");
    const QStringList p = good.split(QLatin1Char('$'));
    QTest::newRow("empty") << QString();
    QTest::newRow("plain text") << QStringLiteral("x");
    QTest::newRow("other scheme") << QString(good).replace(QLatin1String("pbkdf2-sha256"),
                                                           QLatin1String("md5"));
    QTest::newRow("too few rounds") << QStringList{p[0], QStringLiteral("1"), p[2], p[3]}.join('$');
    QTest::newRow("rounds for hours")
        << QStringList{p[0], QStringLiteral("999999999"), p[2], p[3]}.join('$');
    QTest::newRow("bad base64") << QStringList{p[0], p[1], QStringLiteral("!!"), p[3]}.join('$');
    QTest::newRow("short hash") << QStringList{p[0], p[1], p[2], QStringLiteral("AAAA")}.join('$');
    QTest::newRow("extra part") << good + QStringLiteral("$x");
  }
  void malformedStoredForms() {
    QFETCH(QString, stored);
    QVERIFY(!WebAuth::verify(QStringLiteral("x"), stored));
  }

  // Operate's password opens an operating session, listen's a listening one; no password set:
  // nobody signs in.
  void rolesBySignIn() {
    WebAuth auth;
    const QHostAddress from(QStringLiteral("192.168.1.20"));
    QVERIFY(!auth.hasPassword());
    QCOMPARE(auth.signIn(QString(), from, 0).role, Role::None);
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("operate"), 1000));
    auth.setStored(Role::Listen, WebAuth::hashPassword(QStringLiteral("listen"), 1000));
    const auto op = auth.signIn(QStringLiteral("operate"), from, 0);
    const auto li = auth.signIn(QStringLiteral("listen"), from, 0);
    QCOMPARE(op.role, Role::Operate);
    QCOMPARE(li.role, Role::Listen);
    QVERIFY(op.token.size() >= 40 && op.token != li.token);
    QCOMPARE(auth.roleOf(op.token, 1000), Role::Operate);
    QCOMPARE(auth.roleOf(li.token, 1000), Role::Listen);
    QCOMPARE(auth.roleOf(QStringLiteral("guessed"), 1000), Role::None);
    QCOMPARE(auth.roleOf(QString(), 1000), Role::None);
    auth.signOut(op.token);
    QCOMPARE(auth.roleOf(op.token, 2000), Role::None);
    // A session unused for longer than its idle time ends; one in use lives on.
    QCOMPARE(auth.roleOf(li.token, WebAuth::SessionIdleMs), Role::Listen);
    QCOMPARE(auth.roleOf(li.token, 2 * WebAuth::SessionIdleMs), Role::Listen);
    QCOMPARE(auth.roleOf(li.token, 3 * WebAuth::SessionIdleMs + 1), Role::None);
    QCOMPARE(auth.sessions(), 0);
  }

  // Failures from one address: three free, then 1 s, 2 s, 4 s … to wait, a try in the wait
  // refused unchecked (even the right password); another address is not held up; a success
  // clears the count.
  void failuresAreSlowedDown() {
    WebAuth auth;
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("right"), 1000));
    const QHostAddress a(QStringLiteral("10.0.0.5")), b(QStringLiteral("10.0.0.6"));
    qint64 t = 0;
    for (int i = 0; i < 2; ++i)
      QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).retryAfterMs, 0);
    QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).retryAfterMs, 0); // the third: now wait
    const auto held = auth.signIn(QStringLiteral("right"), a, t + 500);
    QCOMPARE(held.role, Role::None);
    QCOMPARE(held.retryAfterMs, 500);
    QCOMPARE(auth.signIn(QStringLiteral("right"), b, t + 500).role, Role::Operate);
    t += 1000;
    QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).role, Role::None); // the fourth
    QCOMPARE(auth.signIn(QStringLiteral("right"), a, t + 1999).retryAfterMs, 1);
    t += 2000;
    QCOMPARE(auth.signIn(QStringLiteral("right"), a, t).role, Role::Operate);
    // Cleared: three free failures again.
    for (int i = 0; i < 2; ++i)
      auth.signIn(QStringLiteral("wrong"), a, t);
    QCOMPARE(auth.signIn(QStringLiteral("right"), a, t).role, Role::Operate);
    // The wait doubles and stops growing at a minute.
    qint64 wait = 0;
    for (int i = 0; i < 40; ++i) {
      QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).role, Role::None);
      // Asked again at once: the wait now due (a try with no wait due counts as a failure).
      const qint64 next = auth.signIn(QStringLiteral("wrong"), a, t).retryAfterMs;
      QVERIFY(next >= wait && next <= WebAuth::MaxWaitMs);
      wait = next;
      t += wait;
    }
    QCOMPARE(wait, WebAuth::MaxWaitMs);
  }

  // The Origin a request carries against the Host it was sent to.
  void origin_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same") << "http://192.168.1.5:8080"
                          << "192.168.1.5:8080" << false << true;
    QTest::newRow("same, by name") << "http://Funk.local:8080"
                                   << "funk.local:8080" << false << true;
    QTest::newRow("default port") << "https://funk.local"
                                  << "funk.local:443" << true << true;
    QTest::newRow("IPv6") << "http://[::1]:8080"
                          << "[::1]:8080" << false << true;
    QTest::newRow("other host") << "http://evil.example:8080"
                                << "192.168.1.5:8080" << false << false;
    QTest::newRow("other port") << "http://192.168.1.5:9090"
                                << "192.168.1.5:8080" << false << false;
    QTest::newRow("http to https") << "http://funk.local"
                                   << "funk.local" << true << false;
    QTest::newRow("no origin") << ""
                               << "192.168.1.5:8080" << false << false;
    QTest::newRow("null") << "null"
                          << "192.168.1.5:8080" << false << false;
    QTest::newRow("no host") << "http://192.168.1.5:8080"
                             << "" << false << false;
    QTest::newRow("with a path") << "http://192.168.1.5:8080/x"
                                 << "192.168.1.5:8080" << false << false;
  }
  void origin() {
    QFETCH(QString, origin);
    QFETCH(QString, host);
    QFETCH(bool, tls);
    QFETCH(bool, allowed);
    QCOMPARE(WebAuth::originAllowed(origin, host, tls), allowed);
  }

  // The cookie keeps the token from scripts and other sites, and is read back from a header.
  void cookie() {
    const QByteArray plain = WebAuth::cookie(QStringLiteral("abc"), false);
    QVERIFY(plain.contains("HttpOnly") && plain.contains("SameSite=Strict") &&
            plain.contains("Path=/") && !plain.contains("Secure"));
    QVERIFY(WebAuth::cookie(QStringLiteral("abc"), true).contains("; Secure"));
    QVERIFY(WebAuth::clearingCookie(false).contains("Max-Age=0"));
    QCOMPARE(WebAuth::tokenFrom("theme=dark; ekd500_session=abc-_1; x=y"),
             QStringLiteral("abc-_1"));
    QCOMPARE(WebAuth::tokenFrom("theme=dark"), QString());
    QCOMPARE(WebAuth::tokenFrom("xekd500_session=abc"), QString());
  }
};

QTEST_GUILESS_MAIN(TestWeb)
#include "tst_web.moc"

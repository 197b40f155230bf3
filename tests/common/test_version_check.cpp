/*
 * Runs the version query over HTTP against a server on the loopback address and checks the web
 * links built for a model. A query test starts the server with a canned reply, points the program
 * at it with Scoped_Web_Server and then calls Check_Version, which returns true when a valid
 * answer is above the current version. The server address is process-wide state, so each test sets
 * it in a scope of its own.
 */
#include "common/VersionCheck.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QtPrinters.h"

#include <QElapsedTimer>
#include <QMap>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace tess;
using tess::test::Loopback_Http_Server;
using tess::test::Scoped_Web_Server;

namespace {

struct Request_Head {
    QByteArray line;
    QMap<QByteArray, QByteArray> headers;  // lower-case names
    QByteArrayList names;
};

// Takes the text before the blank line and splits each header at its first colon, so a host value
// with a port stays whole. names keeps repeated headers that the map would merge, which lets the
// caller notice one sent twice.
Request_Head Parse(const QByteArray& raw)
{
    Request_Head r;
    QByteArrayList lines = raw.left(raw.indexOf("\r\n\r\n")).split('\n');
    for (QByteArray& l : lines) l = l.trimmed();
    if (lines.isEmpty()) return r;
    r.line = lines.takeFirst();
    for (const QByteArray& l : lines) {
        const qsizetype colon = l.indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = l.left(colon).trimmed().toLower();
        r.names << name;
        r.headers[name] = l.mid(colon + 1).trimmed();
    }
    return r;
}

// A loopback port on which nothing listens.
quint16 Closed_Port()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Port 0 made the system pick a free port. Its number must be read before close(), after which
    // serverPort() returns 0.
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace

TEST(VersionCheck, RequestLineAndHeaders)
{
    struct Case { int model; const char* code; };
    // Model 50 maps to PKQ4K00, a code without its own number, and the query is still sent.
    const Case cases[] = {{9, "PKQ4K09"}, {103, "PKQ4M10"}, {50, "PKQ4K00"}};
    for (const auto& c : cases) {
        Loopback_Http_Server server(Loopback_Http_Server::Reply("VER. 1.001"));
        Scoped_Web_Server web(server.Base());
        EXPECT_TRUE(Check_Version(c.model)) << c.model;
        const Request_Head r = Parse(server.Request());
        EXPECT_EQ(r.line.toStdString(),
                  "GET /home/download/GetversionSW.asp?nomesw=" + std::string(c.code) + " HTTP/1.0");
        QByteArrayList names = r.names;
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (QByteArrayList{"accept", "host", "user-agent"})) << names.join(',').toStdString();
        EXPECT_EQ(r.headers.value("accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        EXPECT_EQ(r.headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    }
}

TEST(VersionCheck, AnswersThatNameANewerVersion)
{
    struct Case { QByteArray reply; bool newer; const char* what; };
    // Once trimmed this would read as 1.001, so the size limit is what has to refuse it.
    const QByteArray huge = "VER. 1.001" + QByteArray(2 * 1024 * 1024, ' ');
    // The current version counts as 1.000 here: 1.001 gives 1001 > 1000, while 1.000 is equal and
    // so not newer. The error, redirect and broken-transfer cases carry the same 1.001 text, so
    // they fail if the status or length goes unchecked; the broken one announces 40 bytes and
    // sends 10.
    const Case cases[] = {
        {Loopback_Http_Server::Reply("VER. 1.001"), true, "newer"},
        {Loopback_Http_Server::Reply("  ver. 1.001 \r\n"), true, "small letters, blanks around"},
        {Loopback_Http_Server::Reply("VER. 1.000"), false, "same version"},
        {Loopback_Http_Server::Reply("VER. 0.999"), false, "older"},
        {Loopback_Http_Server::Reply("VER. 0.000"), false, "no version known"},
        {Loopback_Http_Server::Reply(""), false, "empty body"},
        {Loopback_Http_Server::Reply("VER. 12.00"), false, "two digits before the point"},
        {Loopback_Http_Server::Reply("VER. 2.x00"), false, "not digits"},
        {Loopback_Http_Server::Reply("VER. 1.001", "404 Not Found"), false, "error status"},
        {Loopback_Http_Server::Reply("VER. 1.001", "302 Found"), false, "redirect"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\nVER. 1.001", false, "broken transfer"},
        {Loopback_Http_Server::Reply(huge), false, "body over the limit"},
    };
    for (const auto& c : cases) {
        Loopback_Http_Server server(c.reply);
        Scoped_Web_Server web(server.Base());
        EXPECT_EQ(Check_Version(9), c.newer) << c.what;
    }
}

TEST(VersionCheck, NoConnectionAndTimeOutGiveNoAnswer)
{
    {
        Scoped_Web_Server web(QStringLiteral("http://127.0.0.1:%1").arg(Closed_Port()));
        EXPECT_FALSE(Check_Version(9));
    }
    // A server that accepts but does not answer in time.
    Loopback_Http_Server server(Loopback_Http_Server::Reply("VER. 1.001"), 1500);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Version_Query_Answer(server.Base() + "/home/download/GetversionSW.asp?nomesw=PKQ4K09", {3000, 300}),
              QString());
    // The server holds its reply for 1500 ms, so ending below 1200 shows that the call gave up by
    // itself. The limit of 3000 could not do that; the one of 300 has to.
    EXPECT_LT(t.elapsed(), 1200);
}

TEST(VersionCheck, WebServerSetting)
{
    struct Case { const char* value; const char* base; };
    // A trailing slash is cut because the paths appended later begin with one. A path, user data,
    // a query, a missing scheme or ftp gives an empty base.
    const Case cases[] = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://127.0.0.1", "https://127.0.0.1"},
        {"ftp://127.0.0.1", ""},
        {"http://127.0.0.1/x", ""},
        {"http://user:pw@127.0.0.1", ""},
        {"http://127.0.0.1?a=1", ""},
        {"127.0.0.1", ""},
    };
    for (const auto& c : cases) {
        Scoped_Web_Server web(QString::fromLatin1(c.value));
        EXPECT_EQ(Web_Server_Base(), QString::fromLatin1(c.base)) << c.value;
    }
    {
        // No usable server: no query, no page.
        Scoped_Web_Server web(QStringLiteral("not an address"));
        EXPECT_FALSE(Check_Version(9));
        EXPECT_EQ(Download_Page_Url(9), QString());
        EXPECT_EQ(Product_Page_Url(9), QString());
    }
    const QByteArray saved = qgetenv("TESS_WEB_SERVER");
    // The built-in address is used when the variable is absent, so it has to leave the environment
    // for the next check.
    qunsetenv("TESS_WEB_SERVER");
    EXPECT_EQ(Web_Server_Base(), QString("http://www.kavrix.com"));
    qputenv("TESS_WEB_SERVER", saved);
}

TEST(VersionCheck, LinkTargets)
{
    Scoped_Web_Server web(QStringLiteral("http://127.0.0.1:1"));
    const QString base = QStringLiteral("http://127.0.0.1:1");
    struct Case { int model; const char* periodic; const char* manual; const char* product; };
    // The targets fall back separately: 103 has its own manual anchor but the general DVQ4K00 for
    // the periodic link. A null product stands for an empty URL, so model 50 gets no product page
    // although the version query does send a code for it.
    const Case cases[] = {
        {9, "DVQ4K09", "DVQ4K09", "PKQ4K09"},
        {27, "DVQ4K27", "DVQ4K27", "PKQ4K27"},
        {103, "DVQ4K00", "DVQ4M10", "PKQ4M10"},
        {50, "DVQ4K00", "DVQ4K00", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Download_Page_Url(Periodic_Link_Anchor(c.model)), base + "/Home/download/download.asp#" + c.periodic);
        EXPECT_EQ(Download_Page_Url(Manual_Link_Anchor(c.model)), base + "/Home/download/download.asp#" + c.manual);
        EXPECT_EQ(Product_Page_Url(c.model), c.product ? base + "/HOME/default.asp?frompg=" + c.product : QString());
    }
    EXPECT_EQ(Link_Caption("http://h/p?a=1&b=2#X", "A <new> one"),
              QString("<a href=\"http://h/p?a=1&amp;b=2#X\">A &lt;new&gt; one</a>"));
}

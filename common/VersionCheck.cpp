/*
 * Builds the addresses of the version query and the web pages, and finds out whether the server
 * names a newer version. The addresses start from Web_Server_Base, and an empty base travels on as
 * an empty address, which leads to no request. Check_Version chains the steps: address, reply
 * text, number, comparison; a failure in one of them ends as false.
 */
#include "common/VersionCheck.h"
#include "common/Http.h"
#include "common/Models.h"
#include "common/TextHelpers.h"
#include "common/Version.h"

#include <QByteArray>
#include <QUrl>

namespace tess {

namespace {

constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

// Scheme and host (and port) of an address; empty when it is not a plain web-server address.
QString Server_Base_Of(const QString& text)
{
    const QUrl u(text.trimmed(), QUrl::StrictMode);
    if (!u.isValid()) return {};
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    if (u.host().isEmpty() || !u.userInfo().isEmpty() || u.hasQuery() || u.hasFragment()) return {};
    if (!u.path().isEmpty() && u.path() != QLatin1String("/")) return {};
    QString base = scheme + QStringLiteral("://") + u.host(QUrl::FullyEncoded);
    // port() is -1 when the address names none, and the base then carries no port either.
    if (u.port() >= 0) base += QLatin1Char(':') + QString::number(u.port());
    return base;
}

} // namespace

QString Web_Server_Base()
{
    if (qEnvironmentVariableIsSet("TESS_WEB_SERVER")) return Server_Base_Of(qEnvironmentVariable("TESS_WEB_SERVER"));
    return QString::fromLatin1(kDefaultWebServer);
}

QString Download_Page_Url(int anchor_model)
{
    const QString base = Web_Server_Base();
    return base.isEmpty() ? QString() : base + Download_Page_Path(anchor_model);
}

QString Product_Page_Url(int model)
{
    const QString base = Web_Server_Base();
    return Is_Valid_Model(model) && !base.isEmpty() ? base + Product_Page_Path(model) : QString();
}

int Periodic_Link_Anchor(int model) { return Is_Broker_Series(model) ? model : 0; }
int Manual_Link_Anchor(int model) { return Is_Valid_Model(model) ? model : 0; }

QString Link_Caption(const QString& target, const QString& text)
{
    // Both texts are escaped because a quote in the address would end the attribute early and a
    // "<" in the text would start a tag.
    return QStringLiteral("<a href=\"") + target.toHtmlEscaped() + QStringLiteral("\">") + text.toHtmlEscaped() +
           QStringLiteral("</a>");
}

QString Version_Query_Url(int model)
{
    const QString base = Web_Server_Base();
    if (base.isEmpty()) return {};
    const int m = Is_Valid_Model(model) ? model : 0;
    return base + QStringLiteral("/home/download/GetversionSW.asp?nomesw=") + Software_Code_Of(m);
}

QString Version_Query_Answer(const QString& url, const Http_Limits& limits)
{
    if (url.isEmpty()) return {};
    Http_Request req;
    req.url = url;
    req.tls = url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ? Tls_Kind::Verified : Tls_Kind::Plain;
    req.http_1_0 = true;
    req.headers << QByteArray("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    req.user_agent = "Mozilla/3.0 (compatible; Indy Library)";
    req.direct = true;  // never through a proxy from the environment
    req.connect_timeout_ms = int(limits.connect_ms);
    req.stall_timeout_ms = int(limits.total_ms);
    req.total_timeout_ms = int(limits.total_ms);
    req.max_body = kMaxAnswerBytes;
    // Makes a reply over the limit count as failed, so it comes back as an empty text and not as a
    // cut-off one.
    req.fail_over_max_body = true;
    const Http_Result res = Curl_Client().Perform(req);
    return res.ok() ? QString::fromUtf8(res.body) : QString();
}

int Answer_Version(const QString& answer)
{
    // Capitals first, so that "ver. 0.000" is also recognised as naming no version.
    const QString a = Trim_Blanks(answer).toUpper();
    if (a.isEmpty() || a == QLatin1String("VER. 0.000")) return -1;
    return Conv_Version(a);
}

bool Is_Newer_Version_Answer(const QString& answer)
{
    const int local = Conv_Version(QString::fromLatin1(kConfiguratorVersion));
    const int remote = Answer_Version(answer);
    // With a local "1.000", the answer "VER. 1.001" compares 1000 with 1001 and is newer. The test
    // of `local` matters: a local -1 would lie below every valid remote number.
    return local != -1 && remote != -1 && local < remote;
}

bool Check_Version(int model) { return Is_Newer_Version_Answer(Version_Query_Answer(Version_Query_Url(model))); }

} // namespace tess

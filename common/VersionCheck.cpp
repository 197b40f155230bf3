#include "common/VersionCheck.h"
#include "common/Models.h"
#include "common/TextHelpers.h"
#include "common/Version.h"

#include <QByteArray>
#include <QUrl>
#include <curl/curl.h>

namespace tess {

namespace {

constexpr size_t kMaxAnswerBytes = 1024 * 1024;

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
    if (u.port() >= 0) base += QLatin1Char(':') + QString::number(u.port());
    return base;
}

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<QByteArray*>(user);
    const size_t n = size * count;
    if (size_t(body->size()) + n > kMaxAnswerBytes) return 0;  // aborts the transfer
    body->append(data, qsizetype(n));
    return n;
}

struct Curl_Global {
    Curl_Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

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
    static Curl_Global global;
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    QByteArray body;
    const QByteArray url_bytes = url.toUtf8();
    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    curl_easy_setopt(curl, CURLOPT_URL, url_bytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // direct, never through a proxy from the environment
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_ms);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.total_ms);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    if (rc != CURLE_OK || status < 200 || status > 299) return {};
    return QString::fromUtf8(body);
}

bool Is_Newer_Version_Answer(const QString& answer)
{
    const QString a = Trim_Blanks(answer).toUpper();
    if (a.isEmpty() || a == QLatin1String("VER. 0.000")) return false;
    const int local = Conv_Version(QString::fromLatin1(kConfiguratorVersion));
    const int remote = Conv_Version(a);
    return local != -1 && remote != -1 && local < remote;
}

bool Check_Version(int model) { return Is_Newer_Version_Answer(Version_Query_Answer(Version_Query_Url(model))); }

} // namespace tess

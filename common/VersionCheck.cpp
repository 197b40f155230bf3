#include "common/VersionCheck.h"
#include "common/Models.h"
#include "common/TextHelpers.h"
#include "common/Version.h"

#include <QByteArray>
#include <QLibrary>
#include <QMutex>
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

// The HTTP library is loaded at the first version query, not at program start.
struct Curl_Api {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    bool loaded = false;
};

template <class F> bool Resolve(QLibrary& lib, const char* name, F* out)
{
    *out = reinterpret_cast<F>(lib.resolve(name));
    return *out != nullptr;
}

const Curl_Api& Curl()
{
    static Curl_Api api;
    static QMutex mutex;
    static bool tried = false;
    QMutexLocker lock(&mutex);
    if (tried) return api;
    tried = true;
    QLibrary lib(QStringLiteral("curl"), 4);
    if (!lib.load()) {
        lib.setFileName(QStringLiteral("curl"));
        if (!lib.load()) {
            lib.setFileName(QStringLiteral("libcurl"));
            if (!lib.load()) return api;
        }
    }
    api.loaded = Resolve(lib, "curl_global_init", &api.global_init) && Resolve(lib, "curl_easy_init", &api.easy_init) &&
                 Resolve(lib, "curl_easy_setopt", &api.easy_setopt) &&
                 Resolve(lib, "curl_easy_perform", &api.easy_perform) &&
                 Resolve(lib, "curl_easy_getinfo", &api.easy_getinfo) &&
                 Resolve(lib, "curl_easy_cleanup", &api.easy_cleanup) &&
                 Resolve(lib, "curl_slist_append", &api.slist_append) &&
                 Resolve(lib, "curl_slist_free_all", &api.slist_free_all);
    if (api.loaded) api.loaded = api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return api;  // the library stays loaded for the rest of the run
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
    const Curl_Api& c = Curl();
    if (!c.loaded) return {};
    CURL* curl = c.easy_init();
    if (!curl) return {};
    QByteArray body;
    const QByteArray url_bytes = url.toUtf8();
    curl_slist* headers = c.slist_append(nullptr, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    c.easy_setopt(curl, CURLOPT_URL, url_bytes.constData());
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    c.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    c.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    c.easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    c.easy_setopt(curl, CURLOPT_PROXY, "");  // direct, never through a proxy from the environment
    c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_ms);
    c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.total_ms);
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = c.easy_perform(curl);
    long status = 0;
    c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    c.easy_cleanup(curl);
    c.slist_free_all(headers);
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

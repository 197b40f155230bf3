#pragma once
#include <QString>

namespace tess {

// Base address (scheme and host, no trailing "/") of the maker's web server: the version query,
// the download page and the product page. A setting, changeable without touching Tessarel.xml:
// the environment variable TESS_WEB_SERVER ("http://host" or "http://host:port") overrides
// the default; a value that is not such an address gives an empty base (no query, no page).
QString Web_Server_Base();
inline constexpr const char* kDefaultWebServer = "http://www.kavrix.com";
// The maker's web address as shown on the web labels.
inline constexpr const char* kMakerWebAddress = "www.kavrix.com";

// Download page of the model whose hardware code is the anchor.
QString Download_Page_Url(int anchor_model);
// Product page of the model; empty for a number outside the model table.
QString Product_Page_Url(int model);
// Anchor model of the new-version link of the periodic check (own code for 0..27, else model 0)
// and of the manual check (own code for every model of the table, else model 0).
int Periodic_Link_Anchor(int model);
int Manual_Link_Anchor(int model);
// Link caption as the link labels show it: <a href="target">text</a>.
QString Link_Caption(const QString& target, const QString& text);

// Address of the version query of the model (model 0's code for a number outside the table).
QString Version_Query_Url(int model);

// Time limits of the version request; a time-out counts as no answer.
struct Http_Limits {
    long connect_ms = 3000;
    long total_ms = 10000;
};
// Plain HTTP/1.0 GET of the version query: the reply body, or an empty text on any failure
// (no connection, time-out, a status outside 2xx, a broken transfer, a body over 1 MiB).
QString Version_Query_Answer(const QString& url, const Http_Limits& limits = {});
// The version an answer of the version query names (Conv_Version of it, trimmed and upper-cased);
// -1 when it names none: empty, "VER. 0.000" or no version text.
int Answer_Version(const QString& answer);
// True when the answer names a newer version than "1.000".
bool Is_Newer_Version_Answer(const QString& answer);

// Asks the web server for the newest version of the model's configurator;
// true when it names a newer one than "1.000". Failures count as no answer.
bool Check_Version(int model);

} // namespace tess

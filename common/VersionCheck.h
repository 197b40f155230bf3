#pragma once
#include <QString>

namespace tess {

// Base address (scheme and host, no trailing "/") of the maker's web server: the version query,
// the download page and the product page. A setting, changeable without touching Tessarel.xml.
QString Web_Server_Base();
// Download page of the model whose hardware code is the anchor.
QString Download_Page_Url(int anchor_model);
// Product page of the model; empty for a number outside the model table.
QString Product_Page_Url(int model);
// Asks the web server for the newest version of the model's configurator;
// true when it names a newer one than "1.000". Failures count as no answer.
bool Check_Version(int model);

} // namespace tess

#include "common/VersionCheck.h"
#include "common/Models.h"

namespace tess {

QString Web_Server_Base() { return QStringLiteral("http://www.kavrix.com"); }
QString Download_Page_Url(int anchor_model) { return Web_Server_Base() + Download_Page_Path(anchor_model); }
QString Product_Page_Url(int model) { return Is_Valid_Model(model) ? Web_Server_Base() + Product_Page_Path(model) : QString(); }
bool Check_Version(int) { return false; }

} // namespace tess

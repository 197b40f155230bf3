#pragma once
// The check of the HTTP/REST rules, over plain row data.
#include <QString>
#include <QStringList>
#include <vector>

namespace tess {

// One rule row: the cells of columns 1..5 (Enable, Endpoint, Method, Template, Mnemonic).
using HTTP_Rows = std::vector<QStringList>;
namespace http_rule {
enum Col { Enable, Endpoint, Method, Template, Mnemonic, Count };
}
inline constexpr int kHTTP_Rows = 512;

struct HTTP_Check_Result {
    bool ok = true;
    QString message;
    int slot = 0;
    int row = 0;
};

// True when every character is a path character (letters, digits and - . _ ~ ! $ & ' ( ) * + , ; = : / % @).
bool Is_Endpoint_Text(const QString& endpoint);

// Validates the rows up to the first empty endpoint; disabled rows are skipped.
HTTP_Check_Result Check_HTTP_Rules(const HTTP_Rows& rows);

} // namespace tess

/*
 * Builds the product codes of a model and reads options back out of a code text. Each code is the
 * hardware code, an optional variant, an option and the ending -B2, and its place in the list is
 * its index.
 */
#include "common/ProductCodes.h"
#include "common/Models.h"

namespace tess {

namespace {
QStringList Variants_Of(int model, bool* has_list)
{
    *has_list = true;
    // An empty result has two meanings, which has_list tells apart: models such as 7 have codes
    // without a variant, while models such as 8 have no codes.
    switch (model) {
    case 9: case 105: case 106: return {QStringLiteral("IP"), QStringLiteral("MSTP")};
    case 100: case 101: case 102: case 117: return {QStringLiteral("2"), QStringLiteral("5")};
    case 7: case 103: case 104: return {};
    default:
        if (model >= 107 && model <= 131) return {};
        *has_list = false;
        return {};
    }
}
} // namespace

QStringList Product_Codes(int model)
{
    bool has_list = false;
    const QStringList variants = Variants_Of(model, &has_list);
    if (!has_list) return {};
    static const char* const kOptions[5] = {"", "-R71", "-R71-E", "-R71-VPN", "-R71-E-VPN"};
    const QString hw = Hardware_Code_Of(model);
    QStringList out;
    const QStringList vs = variants.isEmpty() ? QStringList{QString()} : variants;
    // Variants form the outer loop, so model 9 has ten codes and index 5 is DVQ4K09-MSTP-B2.
    for (const QString& v : vs)
        for (const char* o : kOptions)
            out << hw + (v.isEmpty() ? QString() : QStringLiteral("-") + v) + QString::fromLatin1(o) + QStringLiteral("-B2");
    return out;
}

Code_Options Options_Of_Code(const QString& code)
{
    QString rest = code.trimmed().toUpper();
    const int dash = rest.indexOf('-');
    if (dash >= 0) rest = rest.mid(dash);
    Code_Options o;
    o.R71 = rest.contains(QStringLiteral("-R71"));
    o.ESim = rest.contains(QStringLiteral("-E"));
    o.VPN = rest.contains(QStringLiteral("-VPN"));
    return o;
}

int Product_Code_Index(int model, const QString& code)
{
    const QStringList codes = Product_Codes(model);
    for (int i = 0; i < codes.size(); ++i)
        if (codes[i].compare(code, Qt::CaseInsensitive) == 0) return i;
    // Also the index of the first code, so the result alone does not show a miss.
    return 0;
}

bool Is_BACnet_IP_Code(const QString& code) { return code.contains(QStringLiteral("-IP-")); }

} // namespace tess

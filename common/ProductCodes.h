#pragma once
#include <QString>
#include <QStringList>

namespace tess {

struct Code_Options {
    bool R71 = false;   // mobile Internet modem
    bool ESim = false;  // eSIM
    bool VPN = false;   // VPN function
};

// The product codes of a model in list order (index 5 x variant + option); empty for models without a list.
QStringList Product_Codes(int model);
// Options of a code text (trimmed, upper-cased, hardware code cut away).
Code_Options Options_Of_Code(const QString& code);
// Index of `code` in the model's list, compared without regard to case; 0 when absent.
int Product_Code_Index(int model, const QString& code);
// True for a BACnet/IP code ("-IP-" present); MS/TP otherwise.
bool Is_BACnet_IP_Code(const QString& code);
// 1 for MS/TP, 0 for BACnet/IP (the project's BACnet type).
inline int BACnet_Type_Of_Code(const QString& code) { return Is_BACnet_IP_Code(code) ? 0 : 1; }

} // namespace tess

#pragma once
// The BACnet objects tables as plain row data: type lists, Length presets and the check.
#include <QString>
#include <QStringList>
#include <vector>

namespace tess {

// One object row: the cells of columns 1..8 in column order.
using BACnet_Rows = std::vector<QStringList>;
namespace bacnet_col {
enum Col { Data_Type, Eng_Unit, Position, Bit, Length, Swap, SwapWord, Mnemonic, Count };
}

inline constexpr int kBACnet_Area_Size = 1500;  // NByte_IN and NByte_OUT

// Data-type lists of the Read and Write grids, in list order.
const QStringList& BACnet_Read_Types();
const QStringList& BACnet_Write_Types();

// Data rows per grid, and the objects allowed in both grids together: 1000 with 32-character
// descriptions, else 2000.
int BACnet_Max_Objects(bool long_desc);

// The Length a data type picked in a Write row presets (compared upper-cased); empty when none.
QString BACnet_Write_Length_Preset(const QString& data_type);

// True for the types whose object is one bit of the byte at Position.
bool Is_BACnet_Binary_Type(const QString& data_type, bool write);

struct BACnet_Check_Result {
    bool ok = true;
    QString message;
    int slot = 0;  // 0 for the rules without a text slot
    int row = 0;
};

// The EDE export writes Eng_Unit and Mnemonic as fields of its lines: for a row whose unit or
// mnemonic holds ";" or a line break, the rule's text as the check shows it after the row number
// (*slot: its text slot, 0 for a fixed text); empty when both are clean.
QString BACnet_EDE_Field_Rule(const QStringList& row, bool write, int* slot = nullptr);

// Validates the Read rows, then the Write rows, each up to the first empty Data Type,
// then the number of objects of both.
BACnet_Check_Result Check_BACnet_Tables(const BACnet_Rows& read, const BACnet_Rows& write, bool long_desc,
                                        int nbyte_in = kBACnet_Area_Size, int nbyte_out = kBACnet_Area_Size);

// Before writing: a binary object's empty Length becomes "1". Returns the rows changed.
int Fill_Binary_Lengths(BACnet_Rows& rows, bool write);

} // namespace tess

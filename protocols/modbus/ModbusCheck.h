#pragma once
// The check of the Modbus TCP master tables, over plain row data.
#include <QString>
#include <QStringList>
#include <vector>

namespace tess {

// One table row: the cells of columns 1.. in column order.
using Modbus_Rows = std::vector<QStringList>;

// Read table columns (cell index = column - 1).
namespace modbus_read {
enum Col { Enable, IP_Address, Port, Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit, Swap,
           SwapWord, Topic, Mnemonic, Count };
}
// Write table columns (cell index = column - 1).
namespace modbus_write {
enum Col { Enable, IP_Address, Port, Slave_ID, Type, Address, NPoint, PollTime, OnChange, OnCMD, MaxError,
           Position, Bit, Swap, SwapWord, Mnemonic, Count };
}

inline constexpr int kModbus_Rows = 512;
inline constexpr int kModbus_Area_Size = 1500;  // NByte_IN and NByte_OUT

// False (valid) only for exactly four dot-separated decimal parts 0..255.
bool Check_IP_Address(const QString& ip);

struct Modbus_Check_Result {
    bool ok = true;
    QString message;  // the error box text of the first failing rule
    int slot = 0;     // its rule text
    int row = 0;
};

// Validates the read table, then the write table, each up to the first row whose trimmed
// Slave IP Address is empty; disabled rows are skipped. Stops at the first failing rule.
Modbus_Check_Result Check_Modbus_Tables(const Modbus_Rows& read, const Modbus_Rows& write,
                                        int nbyte_in = kModbus_Area_Size, int nbyte_out = kModbus_Area_Size,
                                        bool topic_shown = false);

} // namespace tess

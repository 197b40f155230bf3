#pragma once
// The object tables of bank2.bin: BACnet objects (model 9) and Modbus TCP master requests (model 103).
#include "devicefiles/Bank1.h"  // kBank2_Base_Address, kBACnet_Type_Count, the counter offsets
#include "projectfiles/RuleFiles.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <pugixml.hpp>
#include <vector>

namespace tess {

// ---- BACnet object table ----------------------------------------------------------

inline constexpr int kBACnet_Entry_Size = 16;
inline constexpr int kBACnet_String_Area_Size = 0x8800;
inline constexpr int kBACnet_Bank2_Size = 0x10800;

// The 19 object types (upper-cased Data_Type) in scan order; their counts go to
// bank1::kBACnet_Counter_Offsets in the same order.
extern const std::array<const char*, kBACnet_Type_Count> kBACnet_Type_Names;

struct BACnet_Entry {
    quint32 Position = 0;
    quint16 Eng_Unit = 0;
    quint8 Length = 0;
    quint8 Flags = 0;        // bit 0 write object, bit 1 Swap, bit 2 SwapWord
    quint32 Desc_Address = 0;
    quint16 Row = 0;         // row number in the editor
    quint8 Bit = 0;
};

struct BACnet_Table {
    bool Long_Desc = false;  // 32-character descriptions: 1023 entries, else 2047
    std::vector<BACnet_Entry> Entries;  // the filled entries, in table order
    QByteArray Strings = QByteArray(kBACnet_String_Area_Size, '\0');
    std::array<uint32_t, kBACnet_Type_Count> Counters{};  // in scan order
};

// Capacity and description length of the option.
int BACnet_Capacity(bool long_desc);
int BACnet_Desc_Limit(bool long_desc);

void Clear_BACnet_Table(BACnet_Table& table);
void Clear_BACnet_Counters(BACnet_Table& table);
// Fills entries, string area and counters from BACnet_Slave.xml (root given).
// False with the error text on a read error or when the rows do not fit the table.
bool Fill_BACnet_Table(BACnet_Table& table, const pugi::xml_node& root, bool long_desc, quint32 base, QString* error);
// The same from the rows already read.
bool Fill_BACnet_Table(BACnet_Table& table, const Rule_File& file, bool long_desc, quint32 base, QString* error);
// The same from the file; a missing file leaves the table empty.
bool Fill_BACnet_Table_From_File(BACnet_Table& table, const QString& path, bool long_desc, quint32 base,
                                 QString* error);
// The bank2 image: entries, string area, zero bytes; 0x10800 bytes.
QByteArray Serialize_BACnet_Table(const BACnet_Table& table);

// ---- Modbus TCP master table ------------------------------------------------------

inline constexpr int kModbus_Capacity = 1024;
inline constexpr int kModbus_Entry_Size = 32;
inline constexpr int kModbus_Bank2_Size = kModbus_Capacity * kModbus_Entry_Size;

struct Modbus_Entry {
    quint16 Position = 0;
    quint16 Bit = 0;
    quint32 PollTime = 0;
    quint8 Slave_ID = 0;
    quint8 Function = 0;
    quint16 Address = 0;
    quint16 NPoint = 0;
    quint16 Port = 0;
    quint32 IP = 0;          // a.b.c.d as (a << 24) + (b << 16) + (c << 8) + d
    quint16 Index_Topic = 0;
    quint32 MaxError = 0;
    quint8 Data_Bytes = 0;
    quint8 Flags = 0;        // 0x01 OnChange, 0x04 Swap, 0x08 SwapWord, 0x10 OnCMD
};

struct Modbus_Table {
    std::vector<Modbus_Entry> Entries;  // one per enabled row, in file order
};

// Function code of a request type; write types depend on NPoint.
quint8 Modbus_Function_Code(const QString& type, bool write, quint16 npoint);

void Clear_Modbus_Table(Modbus_Table& table);
// Fills the table from ModbusTCPM_SetAccess.xml (root given); false with the error text.
bool Fill_Modbus_Table(Modbus_Table& table, const pugi::xml_node& root, QString* error);
bool Fill_Modbus_Table(Modbus_Table& table, const Rule_File& file, QString* error);
bool Fill_Modbus_Table_From_File(Modbus_Table& table, const QString& path, QString* error);
// The count stored at bank1 offset 72.
inline quint32 Modbus_Entry_Count(const Modbus_Table& table) { return quint32(table.Entries.size()); }
// The bank2 image of the 1024 entries; 0x8000 bytes.
QByteArray Serialize_Modbus_Table(const Modbus_Table& table);

} // namespace tess

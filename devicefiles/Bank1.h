#pragma once
// The 2048-byte little-endian parameter block of the device's microcontroller (bank1.bin).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace tess {

class ParGen_File;

inline constexpr uint32_t kBank2_Base_Address = 0x80000;
inline constexpr int kBACnet_Type_Count = 19;

// Block offsets that other parts of the build store into.
namespace bank1 {
inline constexpr int kModbus_Entry_Count = 72;
inline constexpr int kTable_Address_Modbus = 196;  // model 103
inline constexpr int kTable_Address_BACnet = 248;  // model 9
inline constexpr int kVersion = 1644;
inline constexpr int kChecksum = 2044;
// Counter offsets of the BACnet object types, in the object table's scan order.
inline constexpr std::array<int, kBACnet_Type_Count> kBACnet_Counter_Offsets = {
    312, 316, 324, 328, 336, 340, 344, 348, 352, 356, 360, 364, 320, 332, 368, 372, 376, 380, 1792};
} // namespace bank1

class Bank1 {
public:
    static constexpr int kSize = 2048;

    Bank1() { Init(); }

    // Sets every field to its reset value and clears the description option.
    void Init();

    void Set_U8(int offset, uint32_t v);
    void Set_U16(int offset, uint32_t v);
    void Set_U32(int offset, uint32_t v);
    // A field of 1, 2 or 4 bytes.
    void Set_Field(int offset, int width, uint32_t v);
    // One byte per character (low byte of the UTF-16 unit), cut to field_size - 1, zero-filled.
    void Set_Text(int offset, int field_size, const QString& text);
    uint8_t U8(int offset) const;
    uint16_t U16(int offset) const;
    uint32_t U32(int offset) const;

    // The 8-byte version field: cleared, then the text.
    void Set_Version(const QString& text);

    // The 19 BACnet counters, given in scan order.
    void Store_BACnet_Counters(const std::array<uint32_t, kBACnet_Type_Count>& counts);
    void Set_Modbus_Entry_Count(uint32_t n) { Set_U32(bank1::kModbus_Entry_Count, n); }
    void Set_BACnet_Table_Address(uint32_t a) { Set_U32(bank1::kTable_Address_BACnet, a); }
    void Set_Modbus_Table_Address(uint32_t a) { Set_U32(bank1::kTable_Address_Modbus, a); }

    // Sum of bytes 0..2043, modulo 2^32.
    uint32_t Checksum() const;
    // Stores the checksum at 2044; call after every other field is final.
    void Finish() { Set_U32(bank1::kChecksum, Checksum()); }

    const QByteArray& Bytes() const { return bytes_; }

    // The 32-character BACnet description option read with the block (not part of the block).
    bool BACnet_Long_Desc = false;

private:
    QByteArray bytes_;
};

// Fills the block from ParGen.xml for `model` (missing file: reset values stay).
void Fill_Bank1(const ParGen_File& pargen, int model, Bank1& block);

} // namespace tess

/*
 * Builds the parameter block in memory and fills it from ParGen.xml. Wider writes break down into
 * Set_U8 calls, so the byte order does not depend on the host. What goes where is held in Field
 * rows: Fill_Bank1 takes the common rows and then those of the model, and Fill_Field applies each
 * to the current content of the block. Places without a row keep what Init or other callers
 * stored, and the checksum has to be stored after the last change.
 */
#include "devicefiles/Bank1.h"
#include "common/Models.h"
#include "common/PublicDefaults.h"
#include "projectfiles/ParGenReader.h"

#include <optional>
#include <vector>

namespace tess {

namespace {

// Reset values: `count` fields of `width` bytes from `offset`; every other byte is 0.
struct Reset_Run {
    int offset;
    int width;
    uint32_t value;
    int count;
};

// The run {44, 1, 255, 3} sets bytes 44 to 46 to 255 and leaves 47 at 0, which reads as the mask
// 255.255.255.0. The run {436, 1, 8, 8} sets bytes 436 to 443 to 8.
const Reset_Run kReset[] = {
    {0, 4, 250000, 1}, {4, 4, 250000, 1}, {12, 4, 9600, 1}, {44, 1, 255, 3}, {48, 1, 255, 4},
    {52, 2, 10000, 1}, {54, 2, 10001, 1}, {56, 2, 10001, 1}, {436, 1, 8, 8},
};

} // namespace

void Bank1::Init()
{
    bytes_ = QByteArray(kSize, '\0');
    BACnet_Long_Desc = false;
    for (const Reset_Run& r : kReset)
        for (int i = 0; i < r.count; ++i) Set_Field(r.offset + i * r.width, r.width, r.value);
}

void Bank1::Set_Field(int offset, int width, uint32_t v)
{
    // Any width other than 1 or 2 writes four bytes, so a row must not give 3.
    switch (width) {
    case 1: Set_U8(offset, v); break;
    case 2: Set_U16(offset, v); break;
    default: Set_U32(offset, v); break;
    }
}

void Bank1::Set_U8(int offset, uint32_t v)
{
    // The assertion is absent from release builds; callers must keep the whole field within
    // 0..2047 themselves.
    Q_ASSERT(offset >= 0 && offset < kSize);
    bytes_[offset] = char(v & 0xFF);
}

void Bank1::Set_U16(int offset, uint32_t v)
{
    // Low byte first: 10001 is 0x2711 and is stored as 0x11, 0x27.
    Set_U8(offset, v);
    Set_U8(offset + 1, v >> 8);
}

void Bank1::Set_U32(int offset, uint32_t v)
{
    Set_U16(offset, v);
    Set_U16(offset + 2, v >> 16);
}

void Bank1::Set_Text(int offset, int field_size, const QString& text)
{
    // One byte is kept for the closing zero, so a field of 16 takes at most 15 characters. The
    // loop runs over the whole field and thereby wipes the rest of a longer earlier text.
    const int n = int(std::min<qsizetype>(text.size(), field_size - 1));
    for (int i = 0; i < field_size; ++i) Set_U8(offset + i, i < n ? text[i].unicode() : 0);
}

// The cast to an unsigned byte keeps values above 127 from becoming negative and spoiling the
// wider reads built on this one.
uint8_t Bank1::U8(int offset) const { return uint8_t(bytes_[offset]); }
uint16_t Bank1::U16(int offset) const { return uint16_t(U8(offset) | (U8(offset + 1) << 8)); }
uint32_t Bank1::U32(int offset) const { return uint32_t(U16(offset)) | (uint32_t(U16(offset + 2)) << 16); }

// Unlike Set_Text, no byte is kept for a closing zero. "1.000" fills bytes 1644 to 1648 and leaves
// 1649 to 1651 at zero; characters after the eighth are dropped.
void Bank1::Set_Version(const QString& text)
{
    // The full 8 bytes hold the text; the device reads it up to the first zero.
    for (int i = 0; i < 8; ++i) Set_U8(bank1::kVersion + i, i < text.size() ? text[i].unicode() : 0);
}

void Bank1::Store_BACnet_Counters(const std::array<uint32_t, kBACnet_Type_Count>& counts)
{
    // The offsets are not in rising order: index 11 goes to 364, index 12 back to 320 and index 18
    // to 1792. The counts must therefore come in the order of kBACnet_Type_Names.
    for (int i = 0; i < kBACnet_Type_Count; ++i) Set_U32(bank1::kBACnet_Counter_Offsets[size_t(i)], counts[size_t(i)]);
}

uint32_t Bank1::Checksum() const
{
    uint32_t sum = 0;
    // Stops before offset 2044, so an earlier stored checksum does not enter the new one. The cast
    // is needed because char may be signed.
    for (int i = 0; i < bank1::kChecksum; ++i) sum += uint8_t(bytes_[i]);
    return sum;
}

namespace {

enum class Rule {
    Number,     // the element's decimal value, kept to the field's width
    Text,       // one byte per character, cut to the field's size - 1, zero-filled
    Baud_Rate,  // the list index as bit/s
    Parity,     // the list index as the parity code
    Flag_Bit,   // `bit` set when the element is "1", cleared otherwise
    Computed,   // `compute` of the whole file, kept to the field's width
};

// Par::Count names no element here; it means "no condition" in `only_if` and "no source" in a
// computed row.
constexpr Par kAlways = Par::Count;

// One field of the block filled from one ParGen.xml element.
struct Field {
    int offset = 0;
    int width = 1;               // 1, 2 or 4 bytes; for a text its size
    Par source = kAlways;
    Rule rule = Rule::Number;
    std::optional<qint64> def = {};  // the block's own default where it differs from the table's value
    int copy_to = -1;            // a second offset that receives the same value
    Par only_if = kAlways;       // a flag that must be "1" for the element to count
    std::optional<uint32_t> otherwise = {};  // stored when `only_if` is not "1"; none leaves the field
    uint32_t bit = 0;
    uint32_t (*compute)(const ParGen_File&) = nullptr;
};

// Address, mask and gateway of the field-bus side at 40..51; the gateway becomes 255.255.255.255
// unless `gate_flag` is "1".
void Add_Field_Bus_Address(std::vector<Field>& fields, Par ip1, Par sm1, Par gat1, Par gate_flag)
{
    // Octet i of the three addresses lands four bytes apart: i = 1 fills 41, 45 and 49. With the
    // flag off, the four gateway bytes each become 255.
    for (int i = 0; i < 4; ++i) {
        fields.push_back({.offset = 40 + i, .width = 1, .source = ParGen_File::Octet(ip1, i)});
        fields.push_back({.offset = 44 + i, .width = 1, .source = ParGen_File::Octet(sm1, i)});
        fields.push_back({.offset = 48 + i, .width = 1, .source = ParGen_File::Octet(gat1, i), .only_if = gate_flag,
                          .otherwise = 255});
    }
}

// The fields every model with a ParGen.xml fills.
std::vector<Field> Common_Fields()
{
    // Both DHCP flags share the field at 1256; they can stand as separate rows because
    // Rule::Flag_Bit changes its own bit alone.
    std::vector<Field> f{
        {.offset = 1300, .width = 32, .source = Par::Eth_Conn_Device_Name, .rule = Rule::Text},
        {.offset = 1256, .width = 2, .source = Par::Eth_Conn_DHCP_Cable, .rule = Rule::Flag_Bit, .bit = 0x01},
        {.offset = 1256, .width = 2, .source = Par::Eth_Conn_DHCP_WiFi, .rule = Rule::Flag_Bit, .bit = 0x02},
    };
    const Public_Defaults& pub = Public_Service_Defaults();
    for (int i = 0; i < 4; ++i) {
        // These rows have no `otherwise`, so with Eth_Conn_Enable_DNS off the address bytes keep
        // what the block already holds, 0 after Init.
        f.push_back({.offset = 1420 + i, .width = 1, .source = ParGen_File::Octet(Par::Eth_Conn_Primary_DNS1, i),
                     .def = pub.Primary_DNS[i], .only_if = Par::Eth_Conn_Enable_DNS});
        f.push_back({.offset = 1340 + i, .width = 1, .source = ParGen_File::Octet(Par::Eth_Conn_Secondary_DNS1, i),
                     .def = pub.Secondary_DNS[i], .only_if = Par::Eth_Conn_Enable_DNS});
    }
    return f;
}

// The model's own fields; model 9 by its BACnet type (0 BACnet/IP, 1 MS/TP).
std::vector<Field> Model_Fields(int model, int bacnet_type)
{
    std::vector<Field> f;
    switch (model) {
    case 103:
        Add_Field_Bus_Address(f, Par::Modbus_TCP_Master_IP1, Par::Modbus_TCP_Master_SM1, Par::Modbus_TCP_Master_GAT1,
                              Par::Modbus_TCP_Master_EN_GAT);
        f.insert(f.end(), {{.offset = 32, .width = 4, .source = Par::Modbus_TCP_Master_TimeOut},
                           {.offset = 36, .width = 4, .source = Par::Modbus_TCP_Master_Cyclic}});
        break;
    case 7: {
        Add_Field_Bus_Address(f, Par::Modbus_TCP_Slave_IP1, Par::Modbus_TCP_Slave_SM1, Par::Modbus_TCP_Slave_GAT1,
                              Par::Modbus_TCP_Slave_EN_GAT);
        // The port is stored at 54 and again at 56; both hold 10001 after a reset, so changing one
        // alone would leave them apart.
        f.insert(f.end(), {{.offset = 54, .width = 2, .source = Par::Modbus_TCP_Slave_Port, .copy_to = 56},
                           {.offset = 97, .width = 1, .source = Par::Modbus_TCP_Slave_Read_Input_Register,
                            .rule = Rule::Flag_Bit, .bit = 0x40}});
        break;
    }
    case 9:
        if (bacnet_type == 0) {
            Add_Field_Bus_Address(f, Par::BACnet_IP1, Par::BACnet_SM1, Par::BACnet_GAT1, Par::BACnet_EN_GAT);
            f.insert(f.end(), {{.offset = 58, .width = 2, .source = Par::BACnet_PORT},
                               {.offset = 80, .width = 16, .source = Par::BACnet_NAME_STA, .rule = Rule::Text},
                               {.offset = 308, .width = 4, .rule = Rule::Computed,
                                .compute = [](const ParGen_File& p) { return BACnet_Device_Instance(p, true); }}});
        } else {
            // The serial variant has no address rows, so bytes 40 to 51 keep their reset values.
            // Baud rate and parity are each stored at two offsets.
            f = {{.offset = 412, .width = 4, .source = Par::BACnet_Ser_Baudrate, .rule = Rule::Baud_Rate, .copy_to = 400},
                 {.offset = 427, .width = 1, .source = Par::BACnet_Ser_Parity, .rule = Rule::Parity, .copy_to = 424},
                 {.offset = 256, .width = 1, .source = Par::BACnet_Ser_ID},
                 {.offset = 80, .width = 16, .source = Par::BACnet_Ser_NAME_STA, .rule = Rule::Text},
                 {.offset = 257, .width = 1, .source = Par::BACnet_Ser_Max_Master},
                 {.offset = 258, .width = 1, .source = Par::BACnet_Ser_Max_Info_Frames},
                 {.offset = 300, .width = 4, .rule = Rule::Computed,
                  .compute = [](const ParGen_File& p) { return BACnet_Device_Instance(p, false); }},
                 {.offset = 270, .width = 2, .source = Par::BACnet_Ser_Network}};
        }
        break;
    case 23:
        Add_Field_Bus_Address(f, Par::PROFINET_IP1, Par::PROFINET_SM1, Par::PROFINET_GAT1, Par::PROFINET_EN_GAT);
        f.insert(f.end(), {{.offset = 80, .width = 16, .source = Par::PROFINET_NAME_STA, .rule = Rule::Text},
                           {.offset = 116, .width = 4, .source = Par::PROFINET_NB_IN},
                           {.offset = 120, .width = 4, .source = Par::PROFINET_NB_OUT}});
        break;
    default:
        // Other models have no rows of their own and get the common fields alone.
        break;
    }
    return f;
}

uint32_t Baud_Rate_Of_Index(qint64 index)
{
    static const uint32_t kRates[6] = {9600, 19200, 38400, 57600, 76800, 115200};
    // Index 3 gives 57600; an index outside the list gives 9600, which is also the reset value at
    // offset 12.
    return index >= 0 && index < 6 ? kRates[index] : 9600;
}

// NONE 0, ODD 2, EVEN 1; any other index is stored as it is.
uint32_t Parity_Code_Of_Index(qint64 index)
{
    if (index == 1) return 2;
    if (index == 2) return 1;
    return uint32_t(index);
}

void Fill_Field(const ParGen_File& p, const Field& f, Bank1& b)
{
    // Decided before the element is read, so a switched-off element has no effect. The field then
    // gets `otherwise` or stays untouched.
    if (f.only_if != kAlways && !p.Flag(f.only_if)) {
        if (f.otherwise) b.Set_Field(f.offset, f.width, *f.otherwise);
        return;
    }
    uint32_t value = 0;
    switch (f.rule) {
    case Rule::Text: b.Set_Text(f.offset, f.width, p.Text(f.source)); return;
    case Rule::Flag_Bit: {
        // The old value is read back to keep its other bits: with both DHCP flags on, the field at
        // 1256 goes from 0 to 1 and then to 3.
        const uint32_t old = f.width == 1 ? b.U8(f.offset) : f.width == 2 ? b.U16(f.offset) : b.U32(f.offset);
        value = p.Flag(f.source) ? old | f.bit : old & ~f.bit;
        break;
    }
    // Set_Field keeps the low bytes that fit: 70000 in a field of two bytes is stored as 4464.
    case Rule::Number: value = uint32_t(f.def ? p.Number(f.source, *f.def) : p.Number(f.source)); break;
    case Rule::Baud_Rate: value = Baud_Rate_Of_Index(p.Number(f.source)); break;
    case Rule::Parity: value = Parity_Code_Of_Index(p.Number(f.source)); break;
    // A computed row must set `compute`, since it is called without a test for null.
    case Rule::Computed: value = f.compute(p); break;
    }
    b.Set_Field(f.offset, f.width, value);
    // A text row has returned by now, so `copy_to` has no effect on it.
    if (f.copy_to >= 0) b.Set_Field(f.copy_to, f.width, value);
}

} // namespace

void Fill_Bank1(const ParGen_File& p, int model, Bank1& b)
{
    // Cleared before the early return, so a missing file does not leave the option of an earlier
    // fill behind.
    b.BACnet_Long_Desc = false;
    if (!p.Exists()) return;

    // A number outside the model table clears the version field.
    b.Set_Version(Is_Valid_Model(model) ? QString::fromLatin1(kConfiguratorVersion) : QString());
    const bool bacnet_model = model == 8 || model == 9 || model == 105 || model == 106;
    // Stays 0 for models without BACnet. Of the models named here, Model_Fields uses it for 9
    // alone.
    const int bacnet_type = bacnet_model && !BACnet_IP_Selected(p) ? 1 : 0;
    if (model == 9) b.BACnet_Long_Desc = p.Flag(Par::BACnet_Desc_Chars_Limit);

    // Built on the first call and then kept, since these rows do not depend on the model. The
    // model's rows depend on model and type and are built anew; being applied later, they would
    // win on a shared offset.
    static const std::vector<Field> kCommon = Common_Fields();
    for (const Field& f : kCommon) Fill_Field(p, f, b);
    for (const Field& f : Model_Fields(model, bacnet_type)) Fill_Field(p, f, b);
}

} // namespace tess

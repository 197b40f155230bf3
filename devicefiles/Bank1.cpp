#include "devicefiles/Bank1.h"
#include "common/Models.h"
#include "common/ProductCodes.h"
#include "common/PublicDefaults.h"
#include "devicefiles/ParGenReader.h"

namespace tess {

void Bank1::Init()
{
    bytes_ = QByteArray(kSize, '\0');
    BACnet_Long_Desc = false;
    Set_U32(0, 250000);
    Set_U32(4, 250000);
    Set_U32(12, 9600);
    for (int o = 44; o <= 46; ++o) Set_U8(o, 255);
    for (int o = 48; o <= 51; ++o) Set_U8(o, 255);
    Set_U16(52, 10000);
    Set_U16(54, 10001);
    Set_U16(56, 10001);
    for (int o = 436; o <= 443; ++o) Set_U8(o, 8);
}

void Bank1::Set_U8(int offset, uint32_t v)
{
    Q_ASSERT(offset >= 0 && offset < kSize);
    bytes_[offset] = char(v & 0xFF);
}

void Bank1::Set_U16(int offset, uint32_t v)
{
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
    const int n = int(std::min<qsizetype>(text.size(), field_size - 1));
    for (int i = 0; i < field_size; ++i) Set_U8(offset + i, i < n ? text[i].unicode() : 0);
}

uint8_t Bank1::U8(int offset) const { return uint8_t(bytes_[offset]); }
uint16_t Bank1::U16(int offset) const { return uint16_t(U8(offset) | (U8(offset + 1) << 8)); }
uint32_t Bank1::U32(int offset) const { return uint32_t(U16(offset)) | (uint32_t(U16(offset + 2)) << 16); }

void Bank1::Set_Version(const QString& text)
{
    // The full 8 bytes hold the text; the device reads it up to the first zero.
    for (int i = 0; i < 8; ++i) Set_U8(bank1::kVersion + i, i < text.size() ? text[i].unicode() : 0);
}

void Bank1::Store_BACnet_Counters(const std::array<uint32_t, kBACnet_Type_Count>& counts)
{
    for (int i = 0; i < kBACnet_Type_Count; ++i) Set_U32(bank1::kBACnet_Counter_Offsets[size_t(i)], counts[size_t(i)]);
}

uint32_t Bank1::Checksum() const
{
    uint32_t sum = 0;
    for (int i = 0; i < bank1::kChecksum; ++i) sum += uint8_t(bytes_[i]);
    return sum;
}

namespace {

// Address, mask and gateway of the field-bus side at 40..51: <prefix>IP1..4, SM1..4, GAT1..4;
// the gateway becomes 255.255.255.255 unless <gate_flag> is "1".
void Fill_Field_Bus_Address(const ParGen_File& p, Bank1& b, const char* prefix, const char* gate_flag)
{
    static const int kIp[4] = {192, 168, 0, 5};
    static const int kMask[4] = {255, 255, 255, 0};
    static const int kGate[4] = {192, 168, 0, 1};
    const QString pre = QString::fromLatin1(prefix);
    auto octet = [&](const char* kind, int i, int def) {
        const QByteArray name = (pre + QLatin1String(kind) + QString::number(i + 1)).toLatin1();
        return uint32_t(p.Number(name.constData(), def));
    };
    for (int i = 0; i < 4; ++i) {
        b.Set_U8(40 + i, octet("IP", i, kIp[i]));
        b.Set_U8(44 + i, octet("SM", i, kMask[i]));
        b.Set_U8(48 + i, octet("GAT", i, kGate[i]));
    }
    if (!p.Flag(gate_flag))
        for (int i = 0; i < 4; ++i) b.Set_U8(48 + i, 255);
}

uint32_t Baud_Rate_Of_Index(qint64 index)
{
    static const uint32_t kRates[6] = {9600, 19200, 38400, 57600, 76800, 115200};
    return index >= 0 && index < 6 ? kRates[index] : 9600;
}

// NONE 0, ODD 2, EVEN 1; any other index is stored as it is.
uint32_t Parity_Code_Of_Index(qint64 index)
{
    if (index == 1) return 2;
    if (index == 2) return 1;
    return uint32_t(index);
}

int BACnet_Type(const ParGen_File& p)
{
    if (!p.Has("Select_Product_Code")) return 0;
    return BACnet_Type_Of_Code(p.Text("Select_Product_Code"));
}

} // namespace

void Fill_Bank1(const ParGen_File& p, int model, Bank1& b)
{
    b.BACnet_Long_Desc = false;
    if (!p.Exists()) return;

    b.Set_Version(Is_Valid_Model(model) ? QString::fromLatin1(kConfiguratorVersion) : QString());
    const bool bacnet_model = Model_Info(model).bacnet_type;
    const int bacnet_type = bacnet_model ? BACnet_Type(p) : 0;

    b.Set_Text(1300, 32, p.Text("Eth_Conn_Device_Name"));
    uint32_t conn = 0;
    if (p.Flag("Eth_Conn_DHCP_Cable")) conn |= 1;
    if (p.Flag("Eth_Conn_DHCP_WiFi")) conn |= 2;
    b.Set_U16(1256, conn);
    if (p.Flag("Eth_Conn_Enable_DNS")) {
        const Public_Defaults& pub = Public_Service_Defaults();
        for (int i = 0; i < 4; ++i) {
            const QByteArray pri = "Eth_Conn_Primary_DNS" + QByteArray::number(i + 1);
            const QByteArray sec = "Eth_Conn_Secondary_DNS" + QByteArray::number(i + 1);
            b.Set_U8(1420 + i, uint32_t(p.Number(pri.constData(), pub.Primary_DNS[i])));
            b.Set_U8(1340 + i, uint32_t(p.Number(sec.constData(), pub.Secondary_DNS[i])));
        }
    }

    switch (model) {
    case 103:
        Fill_Field_Bus_Address(p, b, "Modbus_TCP_Master_", "Modbus_TCP_Master_EN_GAT");
        b.Set_U32(32, uint32_t(p.Number("Modbus_TCP_Master_TimeOut", 1000)));
        b.Set_U32(36, uint32_t(p.Number("Modbus_TCP_Master_Cyclic", 100)));
        break;
    case 7: {
        Fill_Field_Bus_Address(p, b, "Modbus_TCP_Slave_", "Modbus_TCP_Slave_EN_GAT");
        const uint32_t port = uint32_t(p.Number("Modbus_TCP_Slave_Port", 502));
        b.Set_U16(54, port);
        b.Set_U16(56, port);
        if (p.Flag("Modbus_TCP_Slave_Read_Input_Register")) b.Set_U8(97, b.U8(97) | 0x40);
        break;
    }
    case 9:
        b.BACnet_Long_Desc = p.Flag("BACnet_Desc_Chars_Limit");
        if (bacnet_type == 0) {
            Fill_Field_Bus_Address(p, b, "BACnet_", "BACnet_EN_GAT");
            b.Set_U16(58, uint32_t(p.Number("BACnet_PORT", 47808)));
            b.Set_Text(80, 16, p.Text("BACnet_NAME_STA", QStringLiteral("devicename1")));
            b.Set_U32(308, uint32_t(p.Number("BACnet_DEV_IDE", 1)));
        } else {
            const uint32_t baud = Baud_Rate_Of_Index(p.Number("BACnet_Ser_Baudrate", 3));
            b.Set_U32(412, baud);
            b.Set_U32(400, baud);
            const uint32_t parity = Parity_Code_Of_Index(p.Number("BACnet_Ser_Parity", 0));
            b.Set_U8(427, parity);
            b.Set_U8(424, parity);
            b.Set_U8(256, uint32_t(p.Number("BACnet_Ser_ID", 0)));
            b.Set_Text(80, 16, p.Text("BACnet_Ser_NAME_STA", QStringLiteral("devicename1")));
            b.Set_U8(257, uint32_t(p.Number("BACnet_Ser_Max_Master", 1)));
            b.Set_U8(258, uint32_t(p.Number("BACnet_Ser_Max_Info_Frames", 1)));
            b.Set_U32(300, uint32_t(p.Number("BACnet_Ser_DEV_IDE", 0)));
            b.Set_U16(270, uint32_t(p.Number("BACnet_Ser_Network", 1)));
        }
        break;
    case 23:
        Fill_Field_Bus_Address(p, b, "PROFINET_", "PROFINET_EN_GAT");
        b.Set_Text(80, 16, p.Text("PROFINET_NAME_STA", QStringLiteral("devicename1")));
        b.Set_U32(116, uint32_t(p.Number("PROFINET_NB_IN", 1438)));
        b.Set_U32(120, uint32_t(p.Number("PROFINET_NB_OUT", 1438)));
        break;
    default:
        break;
    }
}

} // namespace tess

/*
 * Validates a parameter set against a fixed sequence of rules and reports the first one broken, as
 * a text slot plus its ready message. Check_ParGen builds a Checker over the data, and Run walks
 * the rules: Ethernet, then those of the model's number range, then those of its field group. The
 * helpers share one convention: they record the failure in the Checker's result before returning
 * false, and Run returns at once, so a later rule cannot overwrite an earlier failure. Later rules
 * also rely on earlier ones having passed, so their order matters.
 */
#include "pargen/ParGenCheck.h"

#include "common/LangTexts.h"
#include "common/Models.h"
#include "common/ProductCodes.h"
#include "common/TextHelpers.h"

namespace tess {

qint64 Field_Number(const QString& text)
{
    // The parsed number counts only if Parse_Decimal succeeds. The -1 given otherwise lies below
    // the lower bounds used here (0 or 1), so a single range test rejects both bad text and
    // numbers that are too small.
    qint64 v = 0;
    return Parse_Decimal(text, &v) ? v : -1;
}

namespace {

// Holds a reference to the data, not a copy, so the ParGen_Data must outlive the Checker.
// Check_ParGen meets this by keeping the Checker local.
class Checker {
public:
    Checker(const ParGen_Data& d) : d_(d) {}

    bool Failed() const { return !result.ok; }
    Check_Result result;

    void Fail(int slot, const QString& text)
    {
        result.ok = false;
        result.slot = slot;
        result.message = text;
    }
    void Fail(int slot) { Fail(slot, Txt(slot)); }
    // For messages whose limit is not fixed text: the number replaces "%d" in the slot's text.
    void Fail_With(int slot, qint64 n) { Fail(slot, Txt(slot).replace(QLatin1String("%d"), QString::number(n))); }

    qint64 N(Par p) const { return Field_Number(d_[p]); }
    // A field holding nothing but blanks counts as not filled.
    bool Filled(Par p) const { return !Trim_Blanks(d_[p]).isEmpty(); }

    // Octet rule: the four fields from `first`, messages from `slot` on.
    bool Octets(Par first, int slot)
    {
        // Each octet has its own message: with slot 489, a bad third octet reports 491. The four
        // slots from the given one must therefore be consecutive and in octet order.
        for (int i = 0; i < 4; ++i) {
            const qint64 v = Field_Number(d_.Octet(first, i));
            if (v < 0 || v > 255) {
                Fail(slot + i);
                return false;
            }
        }
        return true;
    }
    bool Range(Par p, qint64 lo, qint64 hi, int slot)
    {
        const qint64 v = N(p);
        if (v < lo || v > hi) {
            Fail(slot);
            return false;
        }
        return true;
    }
    // (address AND mask) equals (gateway AND mask) for each octet.
    bool Same_Subnet(Par ip, Par sm, Par gat, int slot)
    {
        for (int i = 0; i < 4; ++i) {
            const qint64 m = Field_Number(d_.Octet(sm, i));
            if ((Field_Number(d_.Octet(ip, i)) & m) != (Field_Number(d_.Octet(gat, i)) & m)) {
                Fail(slot);
                return false;
            }
        }
        return true;
    }

    // The ip, sm, gat and dns members are each the first of four consecutive slots, one per octet;
    // host and subnet are single slots.
    struct Eth_Slots { int ip, sm, host, gat, subnet, dns; };
    bool Ethernet(Par dhcp, Par ip, Par sm, Par en_gat, Par gat, Par en_dns, Par dns, Par host, const Eth_Slots& s)
    {
        // Address and mask must be valid even when DHCP is on. Modbus TCP slave checks later
        // compare against these octets.
        if (!Octets(ip, s.ip) || !Octets(sm, s.sm)) return false;
        // DHCP requires a host name and skips the gateway and DNS rules, whatever their enable
        // flags say.
        if (d_.Flag(dhcp)) {
            if (!Filled(host)) {
                Fail(s.host);
                return false;
            }
            return true;
        }
        // The subnet comparison stands after the gateway's octet check so that it works on valid
        // numbers.
        if (d_.Flag(en_gat) && (!Octets(gat, s.gat) || !Same_Subnet(ip, sm, gat, s.subnet))) return false;
        if (d_.Flag(en_dns) && !Octets(dns, s.dns)) return false;
        return true;
    }

    // Address, mask and (when enabled) gateway of a field-bus side.
    bool Address_Block(Par ip, int ip_slot, Par sm, int sm_slot, Par en_gat, Par gat, int gat_slot)
    {
        if (!Octets(ip, ip_slot) || !Octets(sm, sm_slot)) return false;
        // A gateway that is not enabled passes, whatever its fields contain.
        return !d_.Flag(en_gat) || Octets(gat, gat_slot);
    }

    bool Device_Name(Par p, int slot)
    {
        if (Has_Non_Alnum(d_[p])) {
            Fail(slot);
            return false;
        }
        return true;
    }

    const ParGen_Data& d_;
};

bool Station_Name_Char_Ok(QChar c)
{
    const char16_t u = c.unicode();
    // Upper-case letters are rejected: "plc-1" passes, "PLC-1" does not.
    return u == '-' || u == '.' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z');
}

bool Run(Checker& c, const ParGen_Data& d, int model, const Check_Context& ctx)
{
    // Ethernet 0, then Ethernet 1 in separate mode.
    if (!c.Ethernet(Par::Ethernet_Interfaces_Eth0_En_DHCP, Par::Ethernet_Interfaces_Eth0_IP1,
                    Par::Ethernet_Interfaces_Eth0_SM1, Par::Ethernet_Interfaces_Eth0_En_GAT,
                    Par::Ethernet_Interfaces_Eth0_GAT1, Par::Ethernet_Interfaces_Eth0_En_DNS,
                    Par::Ethernet_Interfaces_Eth0_DNS1, Par::Ethernet_Interfaces_Eth0_HostName,
                    {489, 493, 505, 497, 766, 501}))
        return false;
    const QStringList modes = Items_Of(Item_List::Interface_Mode, model);
    // Separate mode is the first entry of the model's mode list, the same index 0 the layout code
    // tests. The empty test keeps an unset mode from counting as separate, whatever index the
    // lookup gives for it.
    const bool separate = Item_Index(modes, d[Par::Ethernet_Interfaces_Configuration]) == 0 &&
                          !d[Par::Ethernet_Interfaces_Configuration].isEmpty();
    if (separate &&
        !c.Ethernet(Par::Ethernet_Interfaces_Eth1_En_DHCP, Par::Ethernet_Interfaces_Eth1_IP1,
                    Par::Ethernet_Interfaces_Eth1_SM1, Par::Ethernet_Interfaces_Eth1_En_GAT,
                    Par::Ethernet_Interfaces_Eth1_GAT1, Par::Ethernet_Interfaces_Eth1_En_DNS,
                    Par::Ethernet_Interfaces_Eth1_DNS1, Par::Ethernet_Interfaces_Eth1_HostName,
                    {506, 510, 522, 514, 767, 518}))
        return false;

    const Field_Group group = Model_Info(model).field_group;
    if (model < 100) {
        if (!c.Range(Par::MQTT_Broker_Port, 0, 65535, 523)) return false;
        // Certificate and key go together: both filled or both empty passes, one without the other
        // fails.
        if (c.Filled(Par::MQTT_Broker_Client_Certificate) != c.Filled(Par::MQTT_Broker_Client_Key)) {
            c.Fail(765);
            return false;
        }
        if (!c.Range(Par::MQTT_Broker_Client_Persistence, 0, 2000000000, 524)) return false;
    }
    if (model >= 100 && model <= 199) {
        if (d.Flag(Par::HTTP_REST_En_User_Pass)) {
            if (!c.Filled(Par::HTTP_REST_Username)) { c.Fail(842); return false; }
            if (!c.Filled(Par::HTTP_REST_Password)) { c.Fail(843); return false; }
        }
        if (d.Flag(Par::HTTP_REST_Use_Custom_Cert)) {
            if (!c.Filled(Par::HTTP_REST_TLS_Certificate)) { c.Fail(844); return false; }
            if (!c.Filled(Par::HTTP_REST_TLS_Key)) { c.Fail(845); return false; }
        }
    }
    if (group == Field_Group::Modbus_TCP_Master) {
        if (!c.Address_Block(Par::Modbus_TCP_Master_IP1, 811, Par::Modbus_TCP_Master_SM1, 815,
                             Par::Modbus_TCP_Master_EN_GAT, Par::Modbus_TCP_Master_GAT1, 819))
            return false;
        if (!c.Range(Par::Modbus_TCP_Master_TimeOut, 0, 100000, 823)) return false;
        if (!c.Range(Par::Modbus_TCP_Master_Cyclic, 0, 10000, 824)) return false;
    }
    if (group == Field_Group::Modbus_TCP_Slave) {
        if (!c.Octets(Par::Modbus_TCP_Slave_IP1, 546)) return false;
        auto same_as = [&](Par first, bool present) {
            for (int i = 0; i < 4; ++i) {
                const qint64 other = present ? Field_Number(d.Octet(first, i)) : 255;
                if (Field_Number(d.Octet(Par::Modbus_TCP_Slave_IP1, i)) != other) return false;
            }
            return true;
        };
        if (same_as(Par::Ethernet_Interfaces_Eth0_IP1, true) || same_as(Par::Ethernet_Interfaces_Eth1_IP1, separate)) {
            c.Fail(768);
            return false;
        }
        if (!c.Octets(Par::Modbus_TCP_Slave_SM1, 550)) return false;
        if (d.Flag(Par::Modbus_TCP_Slave_EN_GAT) && !c.Octets(Par::Modbus_TCP_Slave_GAT1, 554)) return false;
        const qint64 port = c.N(Par::Modbus_TCP_Slave_Port);
        // Port 0 is accepted and 10000 is refused; text that is not a number arrives as -1 and
        // fails the first test.
        if (port < 0 || port > 65535 || port == 10000) {
            c.Fail(558);
            return false;
        }
    }
    if (group == Field_Group::BACnet_Slave) {
        // The product code decides which of the two field sets is checked. Values left in the
        // other set are ignored.
        if (!Is_BACnet_IP_Code(d[Par::Select_Product_Code])) {
            if (!c.Device_Name(Par::BACnet_Ser_NAME_STA, 861)) return false;
            if (!c.Range(Par::BACnet_Ser_ID, 0, 127, 862)) return false;
            if (!c.Range(Par::BACnet_Ser_Max_Master, 1, 127, 863)) return false;
            if (!c.Range(Par::BACnet_Ser_Max_Info_Frames, 1, 100, 864)) return false;
            if (!c.Range(Par::BACnet_Ser_DEV_IDE, 0, 4194303, 865)) return false;
            if (!c.Range(Par::BACnet_Ser_Network, 1, 65534, 866)) return false;
        } else {
            if (!c.Address_Block(Par::BACnet_IP1, 846, Par::BACnet_SM1, 850, Par::BACnet_EN_GAT, Par::BACnet_GAT1, 854))
                return false;
            const qint64 port = c.N(Par::BACnet_PORT);
            if (port < 0 || port > 65535 || port == 10000 || port == 10001) {
                c.Fail(858);
                return false;
            }
            if (!c.Device_Name(Par::BACnet_NAME_STA, 859)) return false;
            if (!c.Range(Par::BACnet_DEV_IDE, 0, 4194303, 860)) return false;
        }
    }
    if (group == Field_Group::PROFINET) {
        if (!c.Address_Block(Par::PROFINET_IP1, 749, Par::PROFINET_SM1, 753, Par::PROFINET_EN_GAT, Par::PROFINET_GAT1, 757))
            return false;
        // The tunnel port is tested only while its field is shown, so a user is not stopped by a
        // value that cannot be seen. With the default context this rule and the diagnostic one are
        // skipped.
        if (ctx.tunnel_port_visible) {
            const qint64 p = c.N(Par::PROFINET_PORT);
            if (p < 1 || p > 65535 || p == 5000 || p == 10000 || p == 10001 || (p >= 34962 && p <= 34964)) {
                c.Fail(761);
                return false;
            }
        }
        const qint64 in = c.N(Par::PROFINET_NB_IN);
        if (in < 0 || in > 1438) { c.Fail_With(762, 1438); return false; }
        const qint64 out = c.N(Par::PROFINET_NB_OUT);
        if (out < 0 || out > 1438) { c.Fail_With(763, 1438); return false; }
        if (ctx.diagnostic_visible && d.Flag(Par::PROFINET_ENABLE_DIAGNOSTIC)) {
            const qint64 a = c.N(Par::PROFINET_DIAGNOSTIC_ADDRESS);
            // The upper limit comes from the output byte count validated just above: 64 output
            // bytes allow addresses 0 to 56. With fewer than 8 the limit is negative and no
            // address passes.
            if (a < 0 || a > out - 8) { c.Fail_With(764, out - 8); return false; }
        }
    }
    if (group == Field_Group::PROFINET_Master) {
        if (!c.Address_Block(Par::PROFINET_Master_IP1, 776, Par::PROFINET_Master_SM1, 780, Par::PROFINET_Master_EN_GAT,
                             Par::PROFINET_Master_GAT1, 784))
            return false;
        const QString& name = d[Par::PROFINET_Master_NAME_STA];
        // A name made of blanks is not empty here, so it fails on the character rule with 789
        // rather than 788.
        if (name.isEmpty()) { c.Fail(788); return false; }
        for (QChar ch : name)
            if (!Station_Name_Char_Ok(ch)) { c.Fail(789); return false; }
    }
    return true;
}

} // namespace

Check_Result Check_ParGen(const ParGen_Data& data, int model, const Check_Context& ctx)
{
    Checker c(data);
    // Run's return value can be dropped because each path that returns false has already stored
    // its failure in the result.
    Run(c, data, model, ctx);
    return c.result;
}

} // namespace tess

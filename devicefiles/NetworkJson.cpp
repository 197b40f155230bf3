/*
 * Builds the device's network.json from the project's parameters. Write_Network_Json first gets a
 * TNetwork record, from Read_Network when the parameter file exists and from Default_Network
 * otherwise, and Network_Document then turns that record into a JSON tree. The record keeps
 * addresses as plain settings; the object builders decide which JSON member they go to, mainly by
 * the DHCP, gateway and DNS flags. The functions share no state besides the record handed along.
 */
#include "devicefiles/NetworkJson.h"
#include "common/PublicDefaults.h"
#include "devicefiles/CodeOptions.h"
#include "projectfiles/ParGenReader.h"

namespace tess {

namespace {

QString Dotted(const int (&o)[4])
{
    return QStringLiteral("%1.%2.%3.%4").arg(o[0]).arg(o[1]).arg(o[2]).arg(o[3]);
}

// Four octet elements from `first` joined with dots as they stand; each missing one takes its default.
QString Read_Address(const ParGen_File& p, Par first)
{
    QString out;
    for (int i = 0; i < 4; ++i) {
        // The dot goes in front of every octet but the first. The octet texts are not checked or
        // trimmed here, so whatever the parameter holds ends up in the address.
        if (i) out.append(QLatin1Char('.'));
        out.append(p.Text(ParGen_File::Octet(first, i)));
    }
    return out;
}

// Parameter ids of one Ethernet port. IP, SM, GAT and DNS name only the first octet's parameter;
// Read_Address derives the other three from it.
struct Eth_Pars {
    Par En_DHCP, IP, SM, En_GAT, GAT, En_DNS, DNS, HostName;
};

TEthernet Read_Ethernet(const ParGen_File& p, int index)
{
    // The rows are filled by position and all members have the same type, so two swapped entries
    // would still compile. Keep them in the order of Eth_Pars.
    static const Eth_Pars kEth[2] = {
        {Par::Ethernet_Interfaces_Eth0_En_DHCP, Par::Ethernet_Interfaces_Eth0_IP1, Par::Ethernet_Interfaces_Eth0_SM1,
         Par::Ethernet_Interfaces_Eth0_En_GAT, Par::Ethernet_Interfaces_Eth0_GAT1, Par::Ethernet_Interfaces_Eth0_En_DNS,
         Par::Ethernet_Interfaces_Eth0_DNS1, Par::Ethernet_Interfaces_Eth0_HostName},
        {Par::Ethernet_Interfaces_Eth1_En_DHCP, Par::Ethernet_Interfaces_Eth1_IP1, Par::Ethernet_Interfaces_Eth1_SM1,
         Par::Ethernet_Interfaces_Eth1_En_GAT, Par::Ethernet_Interfaces_Eth1_GAT1, Par::Ethernet_Interfaces_Eth1_En_DNS,
         Par::Ethernet_Interfaces_Eth1_DNS1, Par::Ethernet_Interfaces_Eth1_HostName}};
    // Index 0 selects the first port; any other index selects the second, so the table is never
    // read out of range.
    const Eth_Pars& k = kEth[index == 0 ? 0 : 1];
    TEthernet e;
    e.EnDHCP = p.Flag(k.En_DHCP);
    // Address and mask are read even with DHCP on, because Lease_Fallback then writes them as the
    // address to use without a lease.
    e.IP = Read_Address(p, k.IP);
    e.SM = Read_Address(p, k.SM);
    e.EnGAT = p.Flag(k.En_GAT);
    if (e.EnGAT) e.GAT = Read_Address(p, k.GAT);
    e.EnDNS = p.Flag(k.En_DNS);
    if (e.EnDNS) e.DNS = Read_Address(p, k.DNS);
    e.HostName = p.Text(k.HostName);
    return e;
}

Json_Value Address_Pair(const QString& ip, const QString& sm)
{
    Json_Value o = Json_Value::Object();
    o.Add(QStringLiteral("ip"), Json_Value::Str(ip));
    o.Add(QStringLiteral("sm"), Json_Value::Str(sm));
    return o;
}

// The array has exactly one entry in both cases. With DHCP on, that entry has empty "ip" and "sm"
// texts rather than the array being empty.
Json_Value Static_Addresses(const TEthernet& e)
{
    Json_Value a = Json_Value::Array();
    a.Push(e.EnDHCP ? Address_Pair(QString(), QString()) : Address_Pair(e.IP, e.SM));
    return a;
}

Json_Value Lease_Fallback(const TEthernet& e)
{
    return e.EnDHCP ? Address_Pair(e.IP, e.SM) : Address_Pair(QString(), QString());
}

Json_Value Ethernet_Object(const TEthernet& e, int index)
{
    Json_Value o = Json_Value::Object();
    o.Add(QStringLiteral("address_methods"), Json_Value::Array());
    o.Add(QStringLiteral("cellular"), Json_Value::Null());
    o.Add(QStringLiteral("dhcp"), Json_Value::Bool(e.EnDHCP));
    // The flags are tested here as well as in Read_Ethernet, because Default_Network fills DNS and
    // GAT while leaving both flags off; such values come out as "".
    o.Add(QStringLiteral("dns"), Json_Value::Str(e.EnDNS ? e.DNS : QString()));
    o.Add(QStringLiteral("gateway"), Json_Value::Str(e.EnGAT ? e.GAT : QString()));
    o.Add(QStringLiteral("gateway_metric"), Json_Value::Int(5));
    o.Add(QStringLiteral("hostname"), Json_Value::Str(e.EnDHCP ? e.HostName : QString()));
    o.Add(QStringLiteral("if_name"), Json_Value::Str(QStringLiteral("eth%1").arg(index)));
    o.Add(QStringLiteral("ip_addresses"), Static_Addresses(e));
    o.Add(QStringLiteral("ip_if_no_lease"), Lease_Fallback(e));
    o.Add(QStringLiteral("name"), Json_Value::Str(QStringLiteral("Ethernet %1").arg(index)));
    o.Add(QStringLiteral("type"), Json_Value::Str(QStringLiteral("ethernet")));
    return o;
}

// The single interface made of both ports. It takes all its settings from one record and has the
// fixed names "br0" and "Ethernet", so no index is needed.
Json_Value Bridge_Object(const TEthernet& e)
{
    Json_Value o = Json_Value::Object();
    o.Add(QStringLiteral("dhcp"), Json_Value::Bool(e.EnDHCP));
    o.Add(QStringLiteral("gateway_metric"), Json_Value::Int(5));
    o.Add(QStringLiteral("hostname"), Json_Value::Str(e.EnDHCP ? e.HostName : QString()));
    o.Add(QStringLiteral("if_name"), Json_Value::Str(QStringLiteral("br0")));
    o.Add(QStringLiteral("dns"), Json_Value::Str(e.EnDNS ? e.DNS : QString()));
    o.Add(QStringLiteral("gateway"), Json_Value::Str(e.EnGAT ? e.GAT : QString()));
    o.Add(QStringLiteral("ip_addresses"), Static_Addresses(e));
    o.Add(QStringLiteral("ip_if_no_lease"), Lease_Fallback(e));
    o.Add(QStringLiteral("name"), Json_Value::Str(QStringLiteral("Ethernet")));
    o.Add(QStringLiteral("type"), Json_Value::Str(QStringLiteral("ethernet")));
    return o;
}

Json_Value Sim_Object(const TSimStruct& s, const char* type)
{
    Json_Value o = Json_Value::Object();
    o.Add(QStringLiteral("type"), Json_Value::Str(QString::fromLatin1(type)));
    o.Add(QStringLiteral("apn"), Json_Value::Str(s.APN));
    o.Add(QStringLiteral("pin"), Json_Value::Str(s.Pin));
    o.Add(QStringLiteral("username"), Json_Value::Str(s.User));
    o.Add(QStringLiteral("password"), Json_Value::Str(s.Password));
    return o;
}

Json_Value Cellular_Object(const TNetwork& n)
{
    Json_Value cell = Json_Value::Object();
    // The number matches the position in the "sim" array built below: 0 for the card, 1 for the
    // eSIM. When both are enabled the eSIM wins.
    cell.Add(QStringLiteral("active_sim"), Json_Value::Int(n.eSimPresent && n.eSim.EnabledSim ? 1 : 0));
    // Add returns a reference to the stored array, so the pushes land inside cell. They are
    // finished before cell gets its next member.
    Json_Value& sims = cell.Add(QStringLiteral("sim"), Json_Value::Array());
    sims.Push(Sim_Object(n.Sim, "card"));
    if (n.eSimPresent) sims.Push(Sim_Object(n.eSim, "esim"));
    // The mode is taken from the card's record even when the eSIM is active, since Read_Network
    // sets NetMode only there.
    cell.Add(QStringLiteral("network_mode"), Json_Value::Str(n.Sim.NetMode));

    Json_Value o = Json_Value::Object();
    o.Add(QStringLiteral("name"), Json_Value::Str(QStringLiteral("Cellular")));
    o.Add(QStringLiteral("type"), Json_Value::Str(QStringLiteral("cellular")));
    o.Add(QStringLiteral("if_name"), Json_Value::Str(QStringLiteral("usb0")));
    o.Add(QStringLiteral("ip_addresses"), Json_Value::Array());
    o.Add(QStringLiteral("dhcp"), Json_Value::Bool(true));
    o.Add(QStringLiteral("cellular"), std::move(cell));
    o.Add(QStringLiteral("gateway_metric"), Json_Value::Int(5));
    return o;
}

// NetMode is not read here and stays at its default "all"; Read_Network sets it afterwards for the
// physical SIM.
TSimStruct Read_Sim(const ParGen_File& p, Par enable, Par pin, Par apn, Par user, Par password)
{
    TSimStruct s;
    s.EnabledSim = p.Flag(enable);
    s.Pin = p.Text(pin);
    s.APN = p.Text(apn);
    s.User = p.Text(user);
    s.Password = p.Text(password);
    return s;
}

} // namespace

TNetwork Default_Network()
{
    const Public_Defaults& pub = Public_Service_Defaults();
    TNetwork n;
    n.Interface_Conf = 1;
    for (TEthernet* e : {&n.Eth0, &n.Eth1}) {
        e->SM = QStringLiteral("255.255.255.0");
        e->DNS = Dotted(pub.Primary_DNS);
        e->GAT = QStringLiteral("192.168.2.1");
    }
    n.Eth0.IP = QStringLiteral("192.168.2.206");
    n.Eth1.IP = QStringLiteral("192.168.2.207");
    n.Ntp_Server = QString::fromLatin1(pub.Ntp_Host);
    return n;
}

TNetwork Read_Network(const ParGen_File& p)
{
    TNetwork n;
    const Code_Options opt = Product_Code_Options(p.Text(Par::Select_Product_Code));
    // The product code, not the SIM parameters, decides which hardware counts as present.
    n.SimPresent = opt.R71;
    n.eSimPresent = opt.ESim;
    n.VPNPresent = opt.VPN;
    n.Ntp_Server = p.Text(Par::NTP_Server_URL);
    // A missing parameter means one bridged interface, the same mode as in Default_Network.
    n.Interface_Conf = p.Has(Par::Ethernet_Interfaces_Configuration)
                           ? Interface_Conf_From_Text(p.Text(Par::Ethernet_Interfaces_Configuration))
                           : 1;
    n.Eth0 = Read_Ethernet(p, 0);
    n.Eth1 = Read_Ethernet(p, 1);
    // Without the modem neither SIM is read, even if the code reports an eSIM; both records then
    // stay disabled.
    if (n.SimPresent) {
        n.Sim = Read_Sim(p, Par::GSM_GPRS_ENABLE_PHYSICAL_SIM, Par::GSM_GPRS_PIN, Par::GSM_GPRS_APN,
                         Par::GSM_GPRS_USERNAME, Par::GSM_GPRS_PASSWORD);
        // Only the exact text "4G Only" restricts the mode; any other text, including an empty
        // one, gives "all".
        n.Sim.NetMode = p.Text(Par::GSM_GPRS_NETWORK_MODE) == QLatin1String("4G Only") ? QStringLiteral("lte_only")
                                                                                      : QStringLiteral("all");
        if (n.eSimPresent)
            n.eSim = Read_Sim(p, Par::GSM_GPRS_ENABLE_E_SIM, Par::GSM_GPRS_E_SIM_PIN, Par::GSM_GPRS_E_SIM_APN,
                              Par::GSM_GPRS_E_SIM_USERNAME, Par::GSM_GPRS_E_SIM_PASSWORD);
    }
    return n;
}

Json_Value Network_Document(const TNetwork& n)
{
    Json_Value doc = Json_Value::Object();
    // Both references point into doc. Each is used for the last time before its parent gets
    // another member, so keep this order when adding members.
    Json_Value& combination = doc.Add(QStringLiteral("interface_combination"), Json_Value::Object());
    Json_Value& interfaces = combination.Add(QStringLiteral("interfaces"), Json_Value::Object());
    // Only 0 gives two separate entries. Every other value takes the bridge branch, where the
    // settings of Eth1 are ignored.
    if (n.Interface_Conf == 0) {
        interfaces.Add(QStringLiteral("eth0"), Ethernet_Object(n.Eth0, 0));
        interfaces.Add(QStringLiteral("eth1"), Ethernet_Object(n.Eth1, 1));
    } else {
        interfaces.Add(QStringLiteral("eth0-eth1"), Bridge_Object(n.Eth0));
    }
    // The modem entry needs both the hardware and at least one enabled SIM.
    if (n.SimPresent && (n.Sim.EnabledSim || n.eSim.EnabledSim))
        interfaces.Add(QStringLiteral("usb0"), Cellular_Object(n));
    QString name;
    // The modem takes precedence in the name, so with SimPresent set the Ethernet mode is not
    // reflected in it.
    if (n.SimPresent) name = QStringLiteral("Mobile Internet");
    else if (n.Interface_Conf == 0) name = QStringLiteral("Separate Ethernet interfaces");
    else name = QStringLiteral("Single Ethernet interface");
    combination.Add(QStringLiteral("name"), Json_Value::Str(name));
    doc.Add(QStringLiteral("ntp_server"), Json_Value::Str(n.Ntp_Server));
    return doc;
}

bool Write_Network_Json(const Build_Context& ctx)
{
    const TNetwork n = ctx.pargen.Exists() ? Read_Network(ctx.pargen) : Default_Network();
    return Write_Json_File(ctx, QStringLiteral("network.json"), Network_Document(n));
}

} // namespace tess

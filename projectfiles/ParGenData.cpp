/*
 * Converts ParGen.xml to a record of stored strings and back, with one descriptor table driving
 * both directions. Reading walks the table, skips groups the model does not have, and passes what
 * it found, or the table's value for a missing element, through a single normaliser. New projects
 * send the table's other default column through the same normaliser. Writing walks the same table
 * with the same group test, so the element order of the file is the table's order. The model
 * number matters throughout, since groups and product codes depend on it.
 */
#include "projectfiles/ParGenData.h"

#include "common/Models.h"
#include "common/ProductCodes.h"
#include "common/PublicDefaults.h"
#include "common/TextHelpers.h"
#include "platform/XmlFile.h"

#include <QFileInfo>
#include <pugixml.hpp>

namespace tess {

namespace {

struct Quad { int v[4]; };
// The default columns of the header's table call Q, Dns1, Dns2, S, Off, First_Code and Ntp_Host by
// name, so these helpers must stand before the expansion in Build_Table.
Quad Q(int a, int b, int c, int d) { return Quad{{a, b, c, d}}; }
Quad Dns1()
{
    const auto& p = Public_Service_Defaults().Primary_DNS;
    return Quad{{p[0], p[1], p[2], p[3]}};
}
Quad Dns2()
{
    const auto& p = Public_Service_Defaults().Secondary_DNS;
    return Quad{{p[0], p[1], p[2], p[3]}};
}
QString S(const char* s) { return QString::fromLatin1(s); }
QString Off() { return QStringLiteral("0"); }
QString First_Code() { return QString(); }  // no match: the list's first item is selected
QString Ntp_Host() { return QString::fromLatin1(Public_Service_Defaults().Ntp_Host); }
QString Oct(const Quad& q, int i) { return QString::number(q.v[i]); }

std::vector<Par_Descriptor> Build_Table()
{
    std::vector<Par_Descriptor> t;
// The table's first column becomes both the enum value and, through #el, the XML element name, so
// renaming an entry changes the file format. Rows are pushed in the order in which Par is
// declared, which is what lets Descriptor_Of index the vector by id.
#define TESS_PAR_ROW(el, ct, form, grp, list, m, n)                                                             \
    t.push_back({Par::el, #el, #ct, Par_Form::form, Par_Group::grp, Item_List::list, m, n});
// One address row yields four descriptors: Ethernet_Interfaces_Eth0_IP gets the suffixes 1 to 4
// with the missing values 192, 168, 0 and 10. Their ids are consecutive, as ParGen_Data::Octet
// needs.
#define TESS_PAR_ROW4(el, ct, grp, m, n)                                                                        \
    t.push_back({Par::el##1, #el "1", #ct "1", Par_Form::Octet, Par_Group::grp, Item_List::None, Oct(m, 0), Oct(n, 0)}); \
    t.push_back({Par::el##2, #el "2", #ct "2", Par_Form::Octet, Par_Group::grp, Item_List::None, Oct(m, 1), Oct(n, 1)}); \
    t.push_back({Par::el##3, #el "3", #ct "3", Par_Form::Octet, Par_Group::grp, Item_List::None, Oct(m, 2), Oct(n, 2)}); \
    t.push_back({Par::el##4, #el "4", #ct "4", Par_Form::Octet, Par_Group::grp, Item_List::None, Oct(m, 3), Oct(n, 3)});
    TESS_PARGEN_TABLE(TESS_PAR_ROW, TESS_PAR_ROW4)
#undef TESS_PAR_ROW
#undef TESS_PAR_ROW4
    return t;
}

} // namespace

const std::vector<Par_Descriptor>& ParGen_Descriptors()
{
    static const std::vector<Par_Descriptor> table = Build_Table();
    return table;
}

bool Group_Written(Par_Group group, int model)
{
    switch (group) {
    case Par_Group::Common:
    case Par_Group::NTP:
    case Par_Group::Mobile:
    case Par_Group::VPN:
    case Par_Group::Eth_Conn: return true;
    // Model 99 has the broker group, 100 to 199 have HTTP_REST instead, and 200 has neither.
    case Par_Group::MQTT_Broker: return model < 100;
    case Par_Group::HTTP_REST: return model >= 100 && model <= 199;
    case Par_Group::Modbus_Master: return Model_Info(model).field_group == Field_Group::Modbus_TCP_Master;
    case Par_Group::Modbus_Slave: return Model_Info(model).field_group == Field_Group::Modbus_TCP_Slave;
    case Par_Group::BACnet: return Model_Info(model).field_group == Field_Group::BACnet_Slave;
    case Par_Group::PROFINET: return Model_Info(model).field_group == Field_Group::PROFINET;
    case Par_Group::PROFINET_Master: return Model_Info(model).field_group == Field_Group::PROFINET_Master;
    }
    return false;
}

QStringList Items_Of(Item_List list, int model)
{
    // Positions matter as much as texts: entry 0 is the fallback for unknown Item text, and Index
    // parameters store the position, so the baud rate default "3" means 57600.
    switch (list) {
    case Item_List::None: return {};
    case Item_List::Product_Code: return Product_Codes(model);
    case Item_List::Interface_Mode:
        return {QStringLiteral("Separate Ethernet Interfaces"), QStringLiteral("Single Ethernet Interface")};
    case Item_List::Eth_Port: return {QStringLiteral("Ethernet 0"), QStringLiteral("Ethernet 1")};
    case Item_List::Mqtt_Interface: return {QStringLiteral("All"), QStringLiteral("Ethernet 0"), QStringLiteral("Ethernet 1")};
    case Item_List::Http_Protocol: return {QStringLiteral("HTTPS"), QStringLiteral("HTTP + HTTPS")};
    case Item_List::Network_Mode: return {QStringLiteral("All"), QStringLiteral("4G Only")};
    case Item_List::Baud_Rate:
        return {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                QStringLiteral("76800"), QStringLiteral("115200")};
    case Item_List::Parity: return {QStringLiteral("NONE"), QStringLiteral("ODD"), QStringLiteral("EVEN")};
    }
    return {};
}

int Item_Index(const QStringList& items, const QString& text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString Normalise_Read_Value(const Par_Descriptor& d, const QString& found_text, bool found, int model)
{
    const QString text = found ? found_text : d.missing;
    switch (d.form) {
    case Par_Form::Flag: return text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    case Par_Form::Write_Only: return QStringLiteral("0");
    case Par_Form::Item: {
        // The list's own spelling is stored, so "https" becomes "HTTPS". Unknown text selects the
        // first item, and an empty list gives an empty string.
        const QStringList items = Items_Of(d.list, model);
        int i = Item_Index(items, text);
        if (i < 0 && !items.isEmpty()) i = 0;
        return i < 0 ? QString() : items[i];
    }
    case Par_Form::Index: {
        const int count = int(Items_Of(d.list, model).size());
        if (text == QLatin1String("-1")) return QStringLiteral("-1");  // the writer's "nothing selected"
        qint64 v = 0;
        // Text that Parse_Decimal rejects falls back to the table's value. An index at or beyond
        // the end means no selection: with six baud rates, "5" is kept and "6" becomes "-1".
        if (!Parse_Decimal(text, &v)) v = d.missing.toInt();
        return v < count ? QString::number(v) : QStringLiteral("-1");
    }
    case Par_Form::File: return Is_Bare_File_Name(text) ? text : QString();
    case Par_Form::Octet:
    case Par_Form::Text: return text;
    }
    return text;
}

namespace {

// Text of the first child element `name`: found only when it holds no node or one text node.
// An element holding other nodes (child elements, comments, mixed content) cannot be read as text.
QString Element_Text(const pugi::xml_node& root, const char* name, bool* found)
{
    *found = false;
    const pugi::xml_node n = root.child(name);
    if (!n) return QString();
    const pugi::xml_node first = n.first_child();
    // An element without content counts as found, so an emptied field stays empty instead of
    // taking the table's missing value.
    if (!first) {
        *found = true;
        return QString();
    }
    if (first.next_sibling() || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata))
        return QString();
    *found = true;
    return Qs(first.value());
}

// Ticking one SIM box unticks the other; the reader sets the physical SIM first.
void Apply_Sim_Rule_After_Read(ParGen_Data& data)
{
    if (data.Flag(Par::GSM_GPRS_ENABLE_E_SIM)) data.Set_Flag(Par::GSM_GPRS_ENABLE_PHYSICAL_SIM, false);
}

ParGen_Data Defaults(int model, bool fresh)
{
    ParGen_Data d;
    // `found` is passed as true so that an empty entry in the chosen column is not replaced by the
    // missing column. All groups are filled, including those the model does not write.
    for (const Par_Descriptor& p : ParGen_Descriptors())
        d[p.id] = Normalise_Read_Value(p, fresh ? p.fresh : p.missing, true, model);
    return d;
}

} // namespace

ParGen_Data New_ParGen_Data(int model) { return Defaults(model, true); }
ParGen_Data Missing_ParGen_Data(int model) { return Defaults(model, false); }

void Read_ParGen_Root(const pugi::xml_node& root, int model, ParGen_Data& data)
{
    for (const Par_Descriptor& p : ParGen_Descriptors()) {
        if (!Group_Written(p.group, model)) continue;
        bool found = false;
        const QString text = p.form == Par_Form::Write_Only ? QString() : Element_Text(root, p.element, &found);
        data[p.id] = Normalise_Read_Value(p, text, found, model);
    }
    Apply_Sim_Rule_After_Read(data);
}

ParGen_Load Read_ParGen(const QString& path, int model, ParGen_Data& data, QString* error)
{
    // A path that names a directory also counts as no file.
    if (!QFileInfo(path).isFile()) {
        const ParGen_Data fresh = New_ParGen_Data(model);
        for (const Par_Descriptor& p : ParGen_Descriptors())
            if (Group_Written(p.group, model)) data[p.id] = fresh[p.id];
        return ParGen_Load::No_File;
    }
    pugi::xml_document doc;
    pugi::xml_node root;
    // By default pugixml drops text made only of blanks; this option keeps it when it is the
    // element's only child, so a value of spaces survives.
    if (!Load_Xml_File(path, doc, &root, error, pugi::parse_ws_pcdata_single)) return ParGen_Load::Failed;
    Read_ParGen_Root(root, model, data);
    return ParGen_Load::Read;
}

// Gives the raw text, without the group test or the normaliser, so a flag may be something other
// than "0" or "1". The file is parsed on each call; Read_ParGen suits reading several values.
QString Read_ParGen_Element(const QString& path, Par p, bool* found, QString* error)
{
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path, doc, &root, error)) {
        if (found) *found = false;
        return QString();
    }
    return Child_Text(root, Descriptor_Of(p).element, found);
}

void Build_ParGen_Document(pugi::xml_document& doc, const ParGen_Data& data, int model)
{
    pugi::xml_node root = New_Project_Document(doc, "Par_Gen");
    for (const Par_Descriptor& p : ParGen_Descriptors()) {
        if (!Group_Written(p.group, model)) continue;
        QString value;
        switch (p.form) {
        // Flag() turns a stored text other than "1", an empty one included, into "0"; the
        // remaining forms below are written exactly as the record holds them.
        case Par_Form::Flag: value = data.Flag(p.id) ? QStringLiteral("1") : QStringLiteral("0"); break;
        case Par_Form::Write_Only: value = QStringLiteral("0"); break;
        default: value = data[p.id]; break;
        }
        Add_Text_Element(root, p.element, value);
    }
}

bool Write_ParGen(const QString& path, const ParGen_Data& data, int model, QString* error)
{
    pugi::xml_document doc;
    Build_ParGen_Document(doc, data, model);
    // Passwords and PINs inside: the file is the owner's only.
    return Save_Project_Xml(path, doc, error, QStringLiteral("1.000"), true);
}

} // namespace tess

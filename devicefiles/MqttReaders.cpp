#include "devicefiles/MqttReaders.h"
#include "devicefiles/CodeOptions.h"
#include "devicefiles/ParGenReader.h"
#include "devicefiles/RuleRows.h"
#include "platform/XmlFile.h"

namespace tess {

namespace {

bool Upper_Is(const QString& text, const char* value) { return text.toUpper() == QLatin1String(value); }
bool Flag_True(const QString& text) { return text.trimmed().toUpper() == QLatin1String("TRUE"); }

// Reads the enabled topic rights of one user from its MQTT_Topics.
bool Read_User_Topics(const pugi::xml_node& user, TMQTT_Broker_User& out)
{
    const pugi::xml_node topics = Child_Element(user, "MQTT_Topics");
    if (!topics) return false;
    for (pugi::xml_node t = topics.first_child(); t; t = t.next_sibling()) {
        if (t.type() != pugi::node_element) continue;
        QString enable;
        if (!Row_Attr(t, "Enable", &enable)) return false;
        if (!Upper_Is(enable, "TRUE")) continue;
        TMQTT_Broker_Topic topic;
        if (!Row_Attr(t, "Topic", &topic.Topic) || !Row_Attr(t, "AccessType", &topic.Permission)) return false;
        topic.Permission = topic.Permission.toLower();
        out.Topic_List.push_back(topic);
    }
    return true;
}

// The optional attributes of a rule row fall back to their defaults.
QString Attr_Or(const pugi::xml_node& row, const char* name, const QString& fallback)
{
    QString text;
    return Row_Attr(row, name, &text) ? text : fallback;
}

bool Read_Rule_Common(const pugi::xml_node& row, QString& topic, QString& qos, QString& data_type,
                      QString& size, QString& position, QString& templ)
{
    if (!Row_Attr(row, "Topic", &topic) || !Row_Attr(row, "QoS", &qos)) return false;
    QString type;
    data_type = Row_Attr(row, "DataType", &type) ? Data_Type_Code(type) : QStringLiteral("0");
    size = Attr_Or(row, "Dimension", QStringLiteral("4"));
    position = Attr_Or(row, "Position", QStringLiteral("0"));
    templ = Attr_Or(row, "Template", QStringLiteral("$VALUE$"));
    return true;
}

} // namespace

QString QoS_Code(const QString& text)
{
    const QString u = text.toUpper();
    if (u == QLatin1String("QOS1")) return QStringLiteral("1");
    if (u == QLatin1String("QOS2")) return QStringLiteral("2");
    return QStringLiteral("0");
}

QString Data_Type_Code(const QString& text)
{
    static const char* const kNames[] = {"SINT", "FLOAT", "STRING", "BINARY", "HEX", "BASE64"};
    const QString u = text.toUpper();
    for (int i = 0; i < 6; ++i)
        if (u == QLatin1String(kNames[i])) return QString::number(i + 1);
    return QStringLiteral("0");
}

QString Bind_Interface_Name(const QString& associated, bool separate_interfaces)
{
    if (!separate_interfaces) return {};
    const QString u = associated.trimmed().toUpper();
    if (u == QLatin1String("ETHERNET 0") || u == QLatin1String("ETH0")) return QStringLiteral("eth0");
    if (u == QLatin1String("ETHERNET 1") || u == QLatin1String("ETH1")) return QStringLiteral("eth1");
    return {};
}

TMQTT_ParGen Read_MQTT_ParGen(const ParGen_File& pargen, const Cert_Loader& load_cert)
{
    TMQTT_ParGen p;
    p.Port = pargen.Text("MQTT_Broker_Port", p.Port);
    const bool separate = pargen.Has("Ethernet_Interfaces_Configuration") &&
                          Interface_Conf_From_Text(pargen.Text("Ethernet_Interfaces_Configuration")) == 0;
    p.BindInterface = Bind_Interface_Name(pargen.Text("MQTT_Broker_Associated_Interface"), separate);
    if (pargen.Has("MQTT_Broker_Client_Certificate")) p.CertFile = load_cert(pargen.Text("MQTT_Broker_Client_Certificate"));
    if (pargen.Has("MQTT_Broker_Client_Key")) p.KeyFile = load_cert(pargen.Text("MQTT_Broker_Client_Key"));
    if (pargen.Has("MQTT_Broker_CA_Certificate")) p.CAFile = load_cert(pargen.Text("MQTT_Broker_CA_Certificate"));
    p.PersistentClient = pargen.Text("MQTT_Broker_Client_Persistence", p.PersistentClient);
    return p;
}

bool Read_MQTT_Broker(const pugi::xml_document& doc, TMQTT_Broker& broker)
{
    broker = TMQTT_Broker();
    const pugi::xml_node users = Child_Element(Document_Element(doc, "MQTT_Users_Topics"), "MQTT_Users");
    if (!users) return false;
    bool first = true;
    for (pugi::xml_node u = users.first_child(); u; u = u.next_sibling()) {
        if (u.type() != pugi::node_element) continue;
        if (first) {
            // The first user is the anonymous one; only its topics count.
            first = false;
            if (!Read_User_Topics(u, broker.AnonymousUser)) return false;
            continue;
        }
        QString enable;
        if (!Row_Attr(u, "Enable", &enable)) return false;
        if (!Upper_Is(enable, "TRUE")) continue;
        TMQTT_Broker_User user;
        if (!Row_Attr(u, "UserName", &user.Username) || !Row_Attr(u, "Password", &user.Password)) return false;
        if (!Read_User_Topics(u, user)) return false;
        if (!user.Topic_List.empty()) broker.User_List.push_back(std::move(user));
    }
    return true;
}

bool Read_MQTT_Bridges(const pugi::xml_document& doc, const Cert_Loader& load_cert, TMQTT_Bridges& bridges)
{
    bridges = TMQTT_Bridges();
    const pugi::xml_node list = Child_Element(Document_Element(doc, "MQTT_Bridges_Topics"), "MQTT_Bridges");
    if (!list) return false;
    for (pugi::xml_node b = list.first_child(); b; b = b.next_sibling()) {
        if (b.type() != pugi::node_element) continue;
        TMQTT_Bridges_Bridge bridge;
        QString clean, retain, unsecure, tls, ca, cert, key;
        if (!Row_Attr(b, "Address", &bridge.Address) || !Row_Attr(b, "Port", &bridge.Port) ||
            !Row_Attr(b, "Version", &bridge.Version) || !Row_Attr(b, "CleanSession", &clean) ||
            !Row_Attr(b, "KeepAlive", &bridge.KeepAliveInterval) || !Row_Attr(b, "Retain", &retain) ||
            !Row_Attr(b, "Unsecure", &unsecure) || !Row_Attr(b, "RemoteIDClient", &bridge.RemoteIDClient) ||
            !Row_Attr(b, "User", &bridge.Username) || !Row_Attr(b, "Password", &bridge.Password) ||
            !Row_Attr(b, "EnTLS", &tls) || !Row_Attr(b, "CACert", &ca) ||
            !Row_Attr(b, "ClientCert", &cert) || !Row_Attr(b, "PrivateKey", &key))
            return false;
        bridge.Version = bridge.Version.toLower();
        bridge.CleanSession = Flag_True(clean);
        bridge.Retain = Flag_True(retain);
        bridge.Unsecure = Flag_True(unsecure);
        bridge.EnableTLS = Flag_True(tls);
        bridge.CAFile = load_cert(ca);
        bridge.CertFile = load_cert(cert);
        bridge.KeyFile = load_cert(key);

        const pugi::xml_node topics = Child_Element(b, "MQTT_Topics");
        if (!topics) return false;
        for (pugi::xml_node t = topics.first_child(); t; t = t.next_sibling()) {
            if (t.type() != pugi::node_element) continue;
            QString enable;
            if (!Row_Attr(t, "Enable", &enable)) return false;
            if (!Flag_True(enable)) continue;
            TMQTT_Bridges_Topic topic;
            QString qos;
            if (!Row_Attr(t, "LocalTopic", &topic.LocalTopic) || !Row_Attr(t, "RemoteTopic", &topic.RemoteTopic) ||
                !Row_Attr(t, "Direction", &topic.Direction) || !Row_Attr(t, "QoS", &qos) ||
                !Row_Attr(t, "Mnemonic", &topic.Description))
                return false;
            topic.Direction = topic.Direction.toLower();
            topic.QoS = QoS_Code(qos);
            bridge.Topic_List.push_back(topic);
        }
        if (!bridge.Topic_List.empty()) bridges.Bridge_List.push_back(std::move(bridge));
    }
    return true;
}

bool Read_MQTT_Client(const pugi::xml_node& root, TMQTT_Client& client)
{
    client = TMQTT_Client();
    const pugi::xml_node pub = Child_Element(root, "MQTT_Publish");
    const pugi::xml_node sub = Child_Element(root, "MQTT_Subscribe");
    if (!pub || !sub) return false;
    for (pugi::xml_node row = pub.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        TMQTT_Publish p;
        QString retained;
        if (!Read_Rule_Common(row, p.Topic, p.QoS, p.DataType, p.Size, p.Position, p.Template)) return false;
        if (!Row_Attr(row, "Retained", &retained)) return false;
        p.Retained = Upper_Is(retained, "Y");
        p.OnChange = Upper_Is(Attr_Or(row, "OnChange", {}), "Y");
        p.OnCommand = Upper_Is(Attr_Or(row, "OnCMD", {}), "Y");
        p.OnTimer = QStringLiteral("0");
        if (Upper_Is(Attr_Or(row, "OnTimer", {}), "Y")) p.OnTimer = Attr_Or(row, "Time", QStringLiteral("0"));
        client.Publish_List.push_back(p);
    }
    for (pugi::xml_node row = sub.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        TMQTT_Subscribe s;
        if (!Read_Rule_Common(row, s.Topic, s.QoS, s.DataType, s.Size, s.Position, s.Template)) return false;
        client.Subscribe_List.push_back(s);
    }
    return true;
}

} // namespace tess

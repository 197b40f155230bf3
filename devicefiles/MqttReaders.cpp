#include "devicefiles/MqttReaders.h"
#include "devicefiles/CodeOptions.h"
#include "devicefiles/ParGenReader.h"
#include "projectfiles/RuleFiles.h"
#include "platform/XmlFile.h"

namespace tess {

namespace {

bool Upper_Is(const QString& text, const char* value) { return text.toUpper() == QLatin1String(value); }
bool Flag_True(const QString& text) { return text.trimmed().toUpper() == QLatin1String("TRUE"); }

bool Cell_Of(const Section_Spec& section, const Rule_Row& row, const char* name, QString* text)
{
    return Row_Cell(section, row, name, text);
}

QString Cell_Or(const Section_Spec& section, const Rule_Row& row, const char* name, const QString& fallback)
{
    QString text;
    return Cell_Of(section, row, name, &text) ? text : fallback;
}

// The enabled topic rights of one user.
bool Read_User_Topics(const Section_Spec& topics, const Rule_Row& user, TMQTT_Broker_User& out)
{
    for (const Rule_Row& t : user.Children) {
        QString enable;
        if (!Cell_Of(topics, t, "Enable", &enable)) return false;
        if (!Upper_Is(enable, "TRUE")) continue;
        TMQTT_Broker_Topic topic;
        if (!Cell_Of(topics, t, "Topic", &topic.Topic) || !Cell_Of(topics, t, "AccessType", &topic.Permission))
            return false;
        topic.Permission = topic.Permission.toLower();
        out.Topic_List.push_back(topic);
    }
    return true;
}

bool Read_Rule_Common(const Section_Spec& s, const Rule_Row& row, QString& topic, QString& qos, QString& data_type,
                      QString& size, QString& position, QString& templ)
{
    if (!Cell_Of(s, row, "Topic", &topic) || !Cell_Of(s, row, "QoS", &qos)) return false;
    QString type;
    data_type = Cell_Of(s, row, "DataType", &type) ? Data_Type_Code(type) : QStringLiteral("0");
    size = Cell_Or(s, row, "Dimension", QStringLiteral("4"));
    position = Cell_Or(s, row, "Position", QStringLiteral("0"));
    templ = Cell_Or(s, row, "Template", QStringLiteral("$VALUE$"));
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
    p.Port = pargen.Text(Par::MQTT_Broker_Port);
    const bool separate = pargen.Has(Par::Ethernet_Interfaces_Configuration) &&
                          Interface_Conf_From_Text(pargen.Text(Par::Ethernet_Interfaces_Configuration)) == 0;
    p.BindInterface = Bind_Interface_Name(pargen.Text(Par::MQTT_Broker_Associated_Interface, {}), separate);
    if (pargen.Has(Par::MQTT_Broker_Client_Certificate)) p.CertFile = load_cert(pargen.Text(Par::MQTT_Broker_Client_Certificate));
    if (pargen.Has(Par::MQTT_Broker_Client_Key)) p.KeyFile = load_cert(pargen.Text(Par::MQTT_Broker_Client_Key));
    if (pargen.Has(Par::MQTT_Broker_CA_Certificate)) p.CAFile = load_cert(pargen.Text(Par::MQTT_Broker_CA_Certificate));
    p.PersistentClient = pargen.Text(Par::MQTT_Broker_Client_Persistence);
    return p;
}

bool Read_MQTT_Broker(const pugi::xml_document& doc, TMQTT_Broker& broker)
{
    broker = TMQTT_Broker();
    const File_Spec& spec = MQTT_Broker_File();
    Rule_File file;
    if (!Read_Rule_Document(spec, doc, &file, nullptr, Rule_Read::Structure)) return false;
    const Section_Spec& users = spec.Sections[rule_sections::kBroker_Users];
    bool first = true;
    for (const Rule_Row& u : file.Rows(rule_sections::kBroker_Users)) {
        if (first) {
            // The first user is the anonymous one; only its topics count.
            first = false;
            if (!Read_User_Topics(*users.Nested, u, broker.AnonymousUser)) return false;
            continue;
        }
        QString enable;
        if (!Cell_Of(users, u, "Enable", &enable)) return false;
        if (!Upper_Is(enable, "TRUE")) continue;
        TMQTT_Broker_User user;
        if (!Cell_Of(users, u, "UserName", &user.Username) || !Cell_Of(users, u, "Password", &user.Password))
            return false;
        if (!Read_User_Topics(*users.Nested, u, user)) return false;
        if (!user.Topic_List.empty()) broker.User_List.push_back(std::move(user));
    }
    return true;
}

bool Read_MQTT_Bridges(const pugi::xml_document& doc, const Cert_Loader& load_cert, TMQTT_Bridges& bridges)
{
    bridges = TMQTT_Bridges();
    const File_Spec& spec = MQTT_Bridges_File();
    Rule_File file;
    if (!Read_Rule_Document(spec, doc, &file, nullptr, Rule_Read::Structure)) return false;
    const Section_Spec& bs = spec.Sections[rule_sections::kBridges];
    const Section_Spec& ts = *bs.Nested;
    for (const Rule_Row& b : file.Rows(rule_sections::kBridges)) {
        TMQTT_Bridges_Bridge bridge;
        QString clean, retain, unsecure, tls, ca, cert, key;
        if (!Cell_Of(bs, b, "Address", &bridge.Address) || !Cell_Of(bs, b, "Port", &bridge.Port) ||
            !Cell_Of(bs, b, "Version", &bridge.Version) || !Cell_Of(bs, b, "CleanSession", &clean) ||
            !Cell_Of(bs, b, "KeepAlive", &bridge.KeepAliveInterval) || !Cell_Of(bs, b, "Retain", &retain) ||
            !Cell_Of(bs, b, "Unsecure", &unsecure) || !Cell_Of(bs, b, "RemoteIDClient", &bridge.RemoteIDClient) ||
            !Cell_Of(bs, b, "User", &bridge.Username) || !Cell_Of(bs, b, "Password", &bridge.Password) ||
            !Cell_Of(bs, b, "EnTLS", &tls) || !Cell_Of(bs, b, "CACert", &ca) ||
            !Cell_Of(bs, b, "ClientCert", &cert) || !Cell_Of(bs, b, "PrivateKey", &key))
            return false;
        bridge.Version = bridge.Version.toLower();
        bridge.CleanSession = Flag_True(clean);
        bridge.Retain = Flag_True(retain);
        bridge.Unsecure = Flag_True(unsecure);
        bridge.EnableTLS = Flag_True(tls);
        bridge.CAFile = load_cert(ca);
        bridge.CertFile = load_cert(cert);
        bridge.KeyFile = load_cert(key);

        for (const Rule_Row& t : b.Children) {
            QString enable;
            if (!Cell_Of(ts, t, "Enable", &enable)) return false;
            if (!Flag_True(enable)) continue;
            TMQTT_Bridges_Topic topic;
            QString qos;
            if (!Cell_Of(ts, t, "LocalTopic", &topic.LocalTopic) || !Cell_Of(ts, t, "RemoteTopic", &topic.RemoteTopic) ||
                !Cell_Of(ts, t, "Direction", &topic.Direction) || !Cell_Of(ts, t, "QoS", &qos) ||
                !Cell_Of(ts, t, "Mnemonic", &topic.Description))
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
    const File_Spec& spec = MQTT_Set_Topic_File();
    Rule_File file;
    if (!Read_Rule_Root(spec, root, &file, nullptr, Rule_Read::Structure)) return false;
    const Section_Spec& ps = spec.Sections[rule_sections::kTopics_Publish];
    for (const Rule_Row& row : file.Rows(rule_sections::kTopics_Publish)) {
        TMQTT_Publish p;
        QString retained;
        if (!Read_Rule_Common(ps, row, p.Topic, p.QoS, p.DataType, p.Size, p.Position, p.Template)) return false;
        if (!Cell_Of(ps, row, "Retained", &retained)) return false;
        p.Retained = Upper_Is(retained, "Y");
        p.OnChange = Upper_Is(Cell_Or(ps, row, "OnChange", {}), "Y");
        p.OnCommand = Upper_Is(Cell_Or(ps, row, "OnCMD", {}), "Y");
        p.OnTimer = QStringLiteral("0");
        if (Upper_Is(Cell_Or(ps, row, "OnTimer", {}), "Y")) p.OnTimer = Cell_Or(ps, row, "Time", QStringLiteral("0"));
        client.Publish_List.push_back(p);
    }
    const Section_Spec& ss = spec.Sections[rule_sections::kTopics_Subscribe];
    for (const Rule_Row& row : file.Rows(rule_sections::kTopics_Subscribe)) {
        TMQTT_Subscribe s;
        if (!Read_Rule_Common(ss, row, s.Topic, s.QoS, s.DataType, s.Size, s.Position, s.Template)) return false;
        client.Subscribe_List.push_back(s);
    }
    return true;
}

} // namespace tess

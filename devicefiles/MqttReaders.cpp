/*
 * Reads the MQTT tables and ParGen settings into the plain records from which the JSON documents
 * are written. Each table reader follows the same path: reset the output, parse the rows against a
 * section specification with a list of wanted attributes, then pick cells by column indexes looked
 * up once and kept in statics. Enabled flags filter the broker and bridge rows, and codes replace
 * names such as "QOS1" or "FLOAT". Numbers stay texts and are not checked here. A false result
 * means the output may be partly filled and should not be used.
 */
#include "devicefiles/MqttReaders.h"
#include "devicefiles/CodeOptions.h"
#include "devicefiles/ParGenReader.h"
#include "projectfiles/RuleFiles.h"
#include "platform/XmlFile.h"

namespace tess {

namespace {

// True when `text` in capitals is `upper` (itself in capitals, 7-bit); 7-bit texts are compared in place.
bool Upper_Is(const QString& text, const char* upper)
{
    const QChar* c = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = c[i].unicode();
        // Capitals outside 7 bits need Unicode rules, since the length may change or a letter may
        // map into ASCII: a dotless i becomes a plain "I". The whole text is then compared again
        // from its start.
        if (u >= 0x80) return text.toUpper() == QLatin1String(upper);
        if (u >= 'a' && u <= 'z') u = char16_t(u - 'a' + 'A');
        // The test for the terminator comes first, so a longer text stops there: "TRUEX" against
        // "TRUE" ends at index 4 without reading past it.
        if (!upper[i] || u != char16_t(upper[i])) return false;
    }
    // Rejects a text that is only a beginning: "TRU" leaves "E" at index 3.
    return upper[n] == 0;
}
// Unlike Upper_Is this trims first, so " true " counts as true here but would not match there.
bool Flag_True(const QString& text) { return text.trimmed().toUpper() == QLatin1String("TRUE"); }

// Attribute indexes, looked up once.
struct Broker_Cols {
    // The first three index a user row, the topic ones a nested topic row. Both sections have an
    // Enable, so mixing up the two would read the wrong cell. The section must have a nested one,
    // as the constructor dereferences it.
    int enable, user, password, topic_enable, topic, access;
    explicit Broker_Cols(const Section_Spec& u)
        : enable(u.Index_Of("Enable")), user(u.Index_Of("UserName")), password(u.Index_Of("Password")),
          topic_enable(u.Nested->Index_Of("Enable")), topic(u.Nested->Index_Of("Topic")),
          access(u.Nested->Index_Of("AccessType")) {}
};

struct Bridge_Cols {
    int address, port, version, clean, keep_alive, retain, unsecure, remote_id, user, password, tls, ca, cert, key;
    // These index the nested topic rows, not the bridge row.
    int topic_enable, local, remote, direction, qos, mnemonic;
    explicit Bridge_Cols(const Section_Spec& b)
        : address(b.Index_Of("Address")), port(b.Index_Of("Port")), version(b.Index_Of("Version")),
          clean(b.Index_Of("CleanSession")), keep_alive(b.Index_Of("KeepAlive")), retain(b.Index_Of("Retain")),
          unsecure(b.Index_Of("Unsecure")), remote_id(b.Index_Of("RemoteIDClient")), user(b.Index_Of("User")),
          password(b.Index_Of("Password")), tls(b.Index_Of("EnTLS")), ca(b.Index_Of("CACert")),
          cert(b.Index_Of("ClientCert")), key(b.Index_Of("PrivateKey")), topic_enable(b.Nested->Index_Of("Enable")),
          local(b.Nested->Index_Of("LocalTopic")), remote(b.Nested->Index_Of("RemoteTopic")),
          direction(b.Nested->Index_Of("Direction")), qos(b.Nested->Index_Of("QoS")),
          mnemonic(b.Nested->Index_Of("Mnemonic")) {}
};

// Publish and subscribe rows; the subscribe section has no OnChange, OnCMD, OnTimer and Time (-1).
struct Topic_Cols {
    int topic, retained, qos, data_type, dimension, position, templ, on_change, on_cmd, on_timer, time;
    explicit Topic_Cols(const Section_Spec& s)
        : topic(s.Index_Of("Topic")), retained(s.Index_Of("Retained")), qos(s.Index_Of("QoS")),
          data_type(s.Index_Of("DataType")), dimension(s.Index_Of("Dimension")), position(s.Index_Of("Position")),
          templ(s.Index_Of("Template")), on_change(s.Index_Of("OnChange")), on_cmd(s.Index_Of("OnCMD")),
          on_timer(s.Index_Of("OnTimer")), time(s.Index_Of("Time")) {}
};

// The enabled topic rights of one user.
bool Read_User_Topics(const Section_Spec& topics, const Broker_Cols& k, const Rule_Row& user, TMQTT_Broker_User& out)
{
    for (const Rule_Row& t : user.Children) {
        const Row_Cells c(topics, t);
        QString enable;
        // A topic without a readable Enable fails the whole table; only a readable value other
        // than TRUE skips the row.
        if (!c.Get(k.topic_enable, &enable)) return false;
        if (!Upper_Is(enable, "TRUE")) continue;
        TMQTT_Broker_Topic topic;
        if (!c.Get(k.topic, &topic.Topic) || !c.Get(k.access, &topic.Permission))
            return false;
        // The permission goes into the JSON unchanged, so the lower-case form is set here.
        topic.Permission = topic.Permission.toLower();
        out.Topic_List.push_back(std::move(topic));
    }
    return true;
}

bool Read_Rule_Common(const Row_Cells& c, const Topic_Cols& k, QString& topic, QString& qos, QString& data_type,
                      QString& size, QString& position, QString& templ)
{
    // Topic and QoS are the only cells a row must have; the rest fall back to defaults. QoS is
    // passed on as written, without QoS_Code, so a text that is no number is reported later when
    // the client document is built.
    if (!c.Get(k.topic, &topic) || !c.Get(k.qos, &qos)) return false;
    QString type;
    // A missing type and an unknown name both end as "0".
    data_type = c.Get(k.data_type, &type) ? Data_Type_Code(type) : QStringLiteral("0");
    size = c.Get_Or(k.dimension, QStringLiteral("4"));
    position = c.Get_Or(k.position, QStringLiteral("0"));
    templ = c.Get_Or(k.templ, QStringLiteral("$VALUE$"));
    return true;
}

} // namespace

// Matches the whole text in either case: "qos1" gives "1", while a bare "1" or an empty text gives
// "0".
QString QoS_Code(const QString& text)
{
    const QString u = text.toUpper();
    if (u == QLatin1String("QOS1")) return QStringLiteral("1");
    if (u == QLatin1String("QOS2")) return QStringLiteral("2");
    return QStringLiteral("0");
}

QString Data_Type_Code(const QString& text)
{
    // The two arrays are paired by position, so a new name needs its code at the same index and a
    // higher loop bound. "hex" matches index 4 and returns "5".
    static const char* const kNames[] = {"SINT", "FLOAT", "STRING", "BINARY", "HEX", "BASE64"};
    static const QString kCodes[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    for (int i = 0; i < 6; ++i)
        if (Upper_Is(text, kNames[i])) return kCodes[i];
    return QStringLiteral("0");
}

// An empty result makes the broker document write null for bind_interface. That happens for
// unknown names, and for every name while the interfaces are not separate. With separate
// interfaces " Eth1 " is trimmed and capitalised to "ETH1" and returns "eth1".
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
    // Has is asked first so that an absent setting never counts as separate interfaces; only a
    // present one that converts to 0 does.
    const bool separate = pargen.Has(Par::Ethernet_Interfaces_Configuration) &&
                          Interface_Conf_From_Text(pargen.Text(Par::Ethernet_Interfaces_Configuration)) == 0;
    p.BindInterface = Bind_Interface_Name(pargen.Text(Par::MQTT_Broker_Associated_Interface, {}), separate);
    // Each of the three files is optional by itself; for an absent one the loader is not called
    // and the text stays empty.
    if (pargen.Has(Par::MQTT_Broker_Client_Certificate)) p.CertFile = load_cert(pargen.Text(Par::MQTT_Broker_Client_Certificate));
    if (pargen.Has(Par::MQTT_Broker_Client_Key)) p.KeyFile = load_cert(pargen.Text(Par::MQTT_Broker_Client_Key));
    if (pargen.Has(Par::MQTT_Broker_CA_Certificate)) p.CAFile = load_cert(pargen.Text(Par::MQTT_Broker_CA_Certificate));
    p.PersistentClient = pargen.Text(Par::MQTT_Broker_Client_Persistence);
    return p;
}

bool Read_MQTT_Broker(const pugi::xml_document& doc, TMQTT_Broker& broker)
{
    // Starting afresh keeps users from an earlier read out of the result.
    broker = TMQTT_Broker();
    const File_Spec& spec = MQTT_Broker_File();
    Rule_File file;
    const Section_Spec& users = spec.Sections[rule_sections::kBroker_Users];
    // The static list stores pointers into the specification, which must therefore outlive this
    // call and be the same object on later ones.
    static const Wanted_List kWanted{{&users, Attr_Mask(users, {"Enable", "UserName", "Password"})},
                                     {users.Nested, Attr_Mask(*users.Nested, {"Enable", "Topic", "AccessType"})}};
    if (!Read_Rule_Document(spec, doc, &file, nullptr, Rule_Read::Structure, &kWanted)) return false;
    static const Broker_Cols k(users);
    bool first = true;
    for (const Rule_Row& u : file.Rows(rule_sections::kBroker_Users)) {
        // Position alone marks the anonymous row, and its own Enable is not looked at. Reordering
        // the rows would change which user is anonymous.
        if (first) {
            // The first user is the anonymous one; only its topics count.
            first = false;
            if (!Read_User_Topics(*users.Nested, k, u, broker.AnonymousUser)) return false;
            continue;
        }
        const Row_Cells c(users, u);
        QString enable;
        if (!c.Get(k.enable, &enable)) return false;
        if (!Upper_Is(enable, "TRUE")) continue;
        TMQTT_Broker_User user;
        if (!c.Get(k.user, &user.Username) || !c.Get(k.password, &user.Password))
            return false;
        if (!Read_User_Topics(*users.Nested, k, u, user)) return false;
        // An enabled user without a single enabled topic is left out, so it does not appear in
        // user_list.
        if (!user.Topic_List.empty()) broker.User_List.push_back(std::move(user));
    }
    return true;
}

bool Read_MQTT_Bridges(const pugi::xml_document& doc, const Cert_Loader& load_cert, TMQTT_Bridges& bridges)
{
    bridges = TMQTT_Bridges();
    const File_Spec& spec = MQTT_Bridges_File();
    Rule_File file;
    const Section_Spec& bs = spec.Sections[rule_sections::kBridges];
    const Section_Spec& ts = *bs.Nested;
    // The bridge's own Mnemonic is not used.
    static const Wanted_List kWanted{{&bs, ~Attr_Mask(bs, {"Mnemonic"})}};
    if (!Read_Rule_Document(spec, doc, &file, nullptr, Rule_Read::Structure, &kWanted)) return false;
    static const Bridge_Cols k(bs);
    for (const Rule_Row& b : file.Rows(rule_sections::kBridges)) {
        const Row_Cells c(bs, b);
        TMQTT_Bridges_Bridge bridge;
        QString clean, retain, unsecure, tls, ca, cert, key;
        // No cell has a default here: a bridge lacking any of them fails the whole table, even a
        // certificate cell while TLS is off.
        if (!c.Get(k.address, &bridge.Address) || !c.Get(k.port, &bridge.Port) ||
            !c.Get(k.version, &bridge.Version) || !c.Get(k.clean, &clean) ||
            !c.Get(k.keep_alive, &bridge.KeepAliveInterval) || !c.Get(k.retain, &retain) ||
            !c.Get(k.unsecure, &unsecure) || !c.Get(k.remote_id, &bridge.RemoteIDClient) ||
            !c.Get(k.user, &bridge.Username) || !c.Get(k.password, &bridge.Password) ||
            !c.Get(k.tls, &tls) || !c.Get(k.ca, &ca) ||
            !c.Get(k.cert, &cert) || !c.Get(k.key, &key))
            return false;
        bridge.Version = bridge.Version.toLower();
        bridge.CleanSession = Flag_True(clean);
        bridge.Retain = Flag_True(retain);
        bridge.Unsecure = Flag_True(unsecure);
        bridge.EnableTLS = Flag_True(tls);
        // Certificates are loaded whatever EnableTLS says; MqttBroker_Json decides whether they
        // are written.
        bridge.CAFile = load_cert(ca);
        bridge.CertFile = load_cert(cert);
        bridge.KeyFile = load_cert(key);

        for (const Rule_Row& t : b.Children) {
            const Row_Cells tc(ts, t);
            QString enable;
            if (!tc.Get(k.topic_enable, &enable)) return false;
            // Skipping comes before the required cells, so a disabled topic may lack them.
            if (!Flag_True(enable)) continue;
            TMQTT_Bridges_Topic topic;
            QString qos;
            if (!tc.Get(k.local, &topic.LocalTopic) || !tc.Get(k.remote, &topic.RemoteTopic) ||
                !tc.Get(k.direction, &topic.Direction) || !tc.Get(k.qos, &qos) ||
                !tc.Get(k.mnemonic, &topic.Description))
                return false;
            topic.Direction = topic.Direction.toLower();
            // Turns the name into the digit the document writes, for example "QOS2" into "2".
            topic.QoS = QoS_Code(qos);
            bridge.Topic_List.push_back(std::move(topic));
        }
        // A bridge needs at least one enabled topic to be kept. With three bridges of which the
        // second has none, the list holds two.
        if (!bridge.Topic_List.empty()) bridges.Bridge_List.push_back(std::move(bridge));
    }
    return true;
}

bool Read_MQTT_Client(const pugi::xml_node& root, TMQTT_Client& client)
{
    client = TMQTT_Client();
    const File_Spec& spec = MQTT_Set_Topic_File();
    Rule_File file;
    const Section_Spec& ps = spec.Sections[rule_sections::kTopics_Publish];
    const Section_Spec& ss = spec.Sections[rule_sections::kTopics_Subscribe];
    static const Wanted_List kWanted{
        {&ps, Attr_Mask(ps, {"Topic", "Retained", "QoS", "DataType", "Dimension", "Position", "Template", "OnChange",
                             "OnCMD", "OnTimer", "Time"})},
        {&ss, Attr_Mask(ss, {"Topic", "QoS", "DataType", "Dimension", "Position", "Template"})}};
    if (!Read_Rule_Root(spec, root, &file, nullptr, Rule_Read::Structure, &kWanted)) return false;
    // Two instances, because the same attribute can sit at different indexes in the publish and
    // subscribe sections.
    static const Topic_Cols kp(ps), ks(ss);
    client.Publish_List.reserve(file.Rows(rule_sections::kTopics_Publish).size());
    client.Subscribe_List.reserve(file.Rows(rule_sections::kTopics_Subscribe).size());
    for (const Rule_Row& row : file.Rows(rule_sections::kTopics_Publish)) {
        const Row_Cells c(ps, row);
        TMQTT_Publish p;
        QString retained;
        if (!Read_Rule_Common(c, kp, p.Topic, p.QoS, p.DataType, p.Size, p.Position, p.Template)) return false;
        // Retained must be present, while the three send flags below count as off when missing.
        if (!c.Get(kp.retained, &retained)) return false;
        p.Retained = Upper_Is(retained, "Y");
        p.OnChange = Upper_Is(c.Get_Or(kp.on_change, {}), "Y");
        p.OnCommand = Upper_Is(c.Get_Or(kp.on_cmd, {}), "Y");
        p.OnTimer = QStringLiteral("0");
        // Time matters only with the timer flag on: "Y" with "500" gives "500", "N" with "500"
        // keeps "0", and "Y" without a Time also gives "0".
        if (Upper_Is(c.Get_Or(kp.on_timer, {}), "Y")) p.OnTimer = c.Get_Or(kp.time, QStringLiteral("0"));
        client.Publish_List.push_back(std::move(p));
    }
    // These rows have no enable test: each one is kept or fails the read. Row numbers in later
    // error texts therefore follow the rows as read, as they do for publish rows.
    for (const Rule_Row& row : file.Rows(rule_sections::kTopics_Subscribe)) {
        TMQTT_Subscribe s;
        if (!Read_Rule_Common(Row_Cells(ss, row), ks, s.Topic, s.QoS, s.DataType, s.Size, s.Position, s.Template)) return false;
        client.Subscribe_List.push_back(std::move(s));
    }
    return true;
}

} // namespace tess

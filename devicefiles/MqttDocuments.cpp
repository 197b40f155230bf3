/*
 * Builds the MQTT broker and client converter documents in two layers. The Make_ functions load
 * the project's tables through the readers into plain records, then hand these to MqttBroker_Json
 * or MqttClientConverter_Json, which only format them. Numeric fields travel as text up to that
 * point and are converted by a Numbers collector, which lets building run on after a bad field and
 * reports the first one at the end. The caller's document is therefore replaced only after the
 * whole conversion has succeeded.
 */
#include "devicefiles/MqttDocuments.h"
#include "devicefiles/BuildContext.h"
#include "platform/XmlFile.h"
#include "projectfiles/ParGenData.h"
#include "projectfiles/RuleFiles.h"

#include <QFileInfo>

namespace tess {

namespace {

// Collects number fields; the first text that is no decimal number is remembered.
struct Numbers {
    // Empty means no bad field so far. Each writer tests this first, so later failures never
    // replace the first.
    QString bad;
    // A bad text yields 0 as a filler so that the caller can carry on without a check per field.
    // With "abc" the result is 0 and `bad` is set; a document built that way must be dropped.
    Json_Value Of(const QString& text, const QString& what)
    {
        if (auto n = Json_Number_Of_Text(text)) return *n;
        if (bad.isEmpty()) bad = Not_A_Number_Text(what, text);
        return Json_Value::Int(0);
    }
    // A field of row `row` of `list`, named "<list> row <row>: <field>" (the name is made only when reported).
    Json_Value Of(const QString& text, const char* list, int row, const char* field)
    {
        if (auto n = Json_Number_Of_Text(text)) return *n;
        // Arguments "List", 3 and "QoS" give the name "List row 3: QoS".
        if (bad.isEmpty())
            bad = Not_A_Number_Text(QStringLiteral("%1 row %2: %3").arg(QLatin1String(list)).arg(row).arg(QLatin1String(field)), text);
        return Json_Value::Int(0);
    }
};

// Wraps the topics as an object with a single topic_list key, the shape used for both the
// anonymous user and named users. A user without topics gives an empty array, not a missing key.
Json_Value Topic_List(const TMQTT_Broker_User& user)
{
    Json_Value list = Json_Value::Array();
    list.Reserve(user.Topic_List.size());
    for (const TMQTT_Broker_Topic& t : user.Topic_List) {
        Json_Value o = Json_Value::Object(2);
        o.Add(QStringLiteral("permission"), Json_Value::Str(t.Permission));
        o.Add(QStringLiteral("topic"), Json_Value::Str(t.Topic));
        list.Push(std::move(o));
    }
    Json_Value acl = Json_Value::Object(1);
    acl.Add(QStringLiteral("topic_list"), std::move(list));
    return acl;
}

Json_Value Str(const QString& s) { return Json_Value::Str(s); }
// Overload for literals, read as Latin-1; texts beyond that range have to come in as QString.
Json_Value Str(const char* s) { return Json_Value::Str(QString::fromLatin1(s)); }

// An empty path or a folder counts as missing, so the callers below keep their default records
// instead of failing.
bool File_Exists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace

// Fills `doc` even when it returns false, with 0 in the place of each bad number. Callers must
// look at the result before using the document.
bool MqttBroker_Json(const TMQTT_ParGen& pargen, const TMQTT_Broker& broker, const TMQTT_Bridges& bridges,
                     Json_Value& doc, QString* bad)
{
    Numbers num;
    Json_Value listener = Json_Value::Object();
    // The descriptor's element name labels the field, so an error names the ParGen element to
    // correct.
    listener.Add(QStringLiteral("port"), num.Of(pargen.Port, QLatin1String(Descriptor_Of(Par::MQTT_Broker_Port).element)));
    // An empty name means no binding to one interface and is written as JSON null, not as an empty
    // text.
    listener.Add(QStringLiteral("bind_interface"),
                 pargen.BindInterface.isEmpty() ? Json_Value::Null() : Str(pargen.BindInterface));
    listener.Add(QStringLiteral("cert_file"), Str(pargen.CertFile));
    listener.Add(QStringLiteral("key_file"), Str(pargen.KeyFile));
    listener.Add(QStringLiteral("client_ca_file"), Str(pargen.CAFile));
    // The anonymous user contributes only its topic rights here and does not appear in user_list.
    listener.Add(QStringLiteral("anonymous_user_acl"), Topic_List(broker.AnonymousUser));
    Json_Value users = Json_Value::Array();
    users.Reserve(broker.User_List.size());
    for (const TMQTT_Broker_User& u : broker.User_List) {
        Json_Value o = Json_Value::Object(3);
        o.Add(QStringLiteral("username"), Str(u.Username));
        o.Add(QStringLiteral("password"), Str(u.Password));
        o.Add(QStringLiteral("acl"), Topic_List(u));
        users.Push(std::move(o));
    }
    listener.Add(QStringLiteral("user_list"), std::move(users));

    doc = Json_Value::Object();
    // Add hands back the array just stored, so the listener is pushed straight into the document.
    // It is moved from here, so all its keys must be set before this line.
    doc.Add(QStringLiteral("listeners"), Json_Value::Array()).Push(std::move(listener));
    doc.Add(QStringLiteral("persistent_client_expiration_hours"),
            num.Of(pargen.PersistentClient, QLatin1String(Descriptor_Of(Par::MQTT_Broker_Client_Persistence).element)));

    Json_Value list = Json_Value::Array();
    list.Reserve(bridges.Bridge_List.size());
    int index = 0;
    for (const TMQTT_Bridges_Bridge& b : bridges.Bridge_List) {
        // Counts from 1 over the bridges in the record, not over the table rows. The reader drops
        // bridges without an enabled topic, so if the table's first bridge is dropped, its second
        // is reported as "Bridge 1".
        ++index;
        const QString where = QStringLiteral("Bridge %1: ").arg(index);
        Json_Value o = Json_Value::Object(16);
        o.Add(QStringLiteral("address"), Str(b.Address));
        o.Add(QStringLiteral("port"), num.Of(b.Port, where + QStringLiteral("Port")));
        o.Add(QStringLiteral("bridge_protocol_version"), Str(b.Version));
        o.Add(QStringLiteral("cleansession"), Json_Value::Bool(b.CleanSession));
        o.Add(QStringLiteral("keepalive_interval"), num.Of(b.KeepAliveInterval, where + QStringLiteral("KeepAlive")));
        o.Add(QStringLiteral("remote_clientid"), Str(b.RemoteIDClient));
        o.Add(QStringLiteral("remote_username"), Str(b.Username));
        o.Add(QStringLiteral("remote_password"), Str(b.Password));
        o.Add(QStringLiteral("bridge_outgoing_retain"), Json_Value::Bool(b.Retain));
        o.Add(QStringLiteral("bridge_insecure"), Json_Value::Bool(b.Unsecure));
        // The record can hold certificate values even with TLS off; this condition, repeated for
        // the next two keys, is what keeps them out of the document.
        o.Add(QStringLiteral("bridge_cafile"), Str(b.EnableTLS ? b.CAFile : QString()));
        o.Add(QStringLiteral("bridge_certfile"), Str(b.EnableTLS ? b.CertFile : QString()));
        o.Add(QStringLiteral("bridge_keyfile"), Str(b.EnableTLS ? b.KeyFile : QString()));
        Json_Value topics = Json_Value::Array();
        topics.Reserve(b.Topic_List.size());
        for (const TMQTT_Bridges_Topic& t : b.Topic_List) {
            Json_Value to = Json_Value::Object(6);
            to.Add(QStringLiteral("description"), Str(t.Description));
            to.Add(QStringLiteral("topic"), Str(t.Topic));
            to.Add(QStringLiteral("direction"), Str(t.Direction));
            // Here QoS stays a text, already reduced to "0", "1" or "2" by the reader. The client
            // document writes it as a number instead.
            to.Add(QStringLiteral("qos"), Str(t.QoS));
            to.Add(QStringLiteral("local_prefix"), Str(t.LocalTopic));
            to.Add(QStringLiteral("remote_prefix"), Str(t.RemoteTopic));
            topics.Push(std::move(to));
        }
        o.Add(QStringLiteral("topic_list"), std::move(topics));
        list.Push(std::move(o));
    }
    doc.Add(QStringLiteral("bridges"), std::move(list));
    // Written on success too, which clears any text left in the caller's variable.
    if (bad) *bad = num.bad;
    return num.bad.isEmpty();
}

// Only the publish and subscribe rules depend on `client`; the client_settings block is the same
// on each call. As with the broker document, `doc` is filled even when the result is false.
bool MqttClientConverter_Json(const TMQTT_Client& client, Json_Value& doc, QString* bad)
{
    Numbers num;
    Json_Value settings = Json_Value::Object();
    settings.Add(QStringLiteral("broker_address"), Str(""));
    settings.Add(QStringLiteral("client_id"), Str(""));
    settings.Add(QStringLiteral("username"), Str(""));
    settings.Add(QStringLiteral("password"), Str(""));
    settings.Add(QStringLiteral("keepalive_seconds"), Json_Value::Int(30));
    settings.Add(QStringLiteral("clean_session"), Json_Value::Bool(false));
    Json_Value will = Json_Value::Object();
    will.Add(QStringLiteral("topic_name"), Str("test"));
    will.Add(QStringLiteral("payload"), Str("test payload"));
    will.Add(QStringLiteral("retained"), Json_Value::Bool(false));
    will.Add(QStringLiteral("qos"), Json_Value::Int(0));
    settings.Add(QStringLiteral("will"), std::move(will));
    Json_Value tls = Json_Value::Object();
    tls.Add(QStringLiteral("server_certificate"), Str(""));
    tls.Add(QStringLiteral("client_certificate"), Str(""));
    tls.Add(QStringLiteral("client_key"), Str(""));
    tls.Add(QStringLiteral("client_key_password"), Str(""));
    settings.Add(QStringLiteral("tls"), std::move(tls));

    // The section names from the table specification serve as list names in error texts, so a
    // message points to the table and row.
    const char* const kPublish = MQTT_Set_Topic_File().Sections[rule_sections::kTopics_Publish].Name;
    const char* const kSubscribe = MQTT_Set_Topic_File().Sections[rule_sections::kTopics_Subscribe].Name;
    Json_Value pubs = Json_Value::Array();
    pubs.Reserve(client.Publish_List.size());
    int row = 0;
    for (const TMQTT_Publish& p : client.Publish_List) {
        ++row;
        Json_Value o = Json_Value::Object(10);
        o.Add(QStringLiteral("topic"), Str(p.Topic));
        o.Add(QStringLiteral("retained"), Json_Value::Bool(p.Retained));
        o.Add(QStringLiteral("qos"), num.Of(p.QoS, kPublish, row, "QoS"));
        o.Add(QStringLiteral("data_type"), num.Of(p.DataType, kPublish, row, "DataType"));
        // Errors use the table's attribute name, "Dimension", while the JSON key is "size". The
        // timer below differs likewise: "Time" in the table, send_on_timer in the document.
        o.Add(QStringLiteral("size"), num.Of(p.Size, kPublish, row, "Dimension"));
        o.Add(QStringLiteral("position"), num.Of(p.Position, kPublish, row, "Position"));
        o.Add(QStringLiteral("template_string"), Str(p.Template));
        o.Add(QStringLiteral("send_on_change"), Json_Value::Bool(p.OnChange));
        o.Add(QStringLiteral("send_on_command"), Json_Value::Bool(p.OnCommand));
        // Carries the time itself rather than a flag; the reader has already set it to "0" for
        // rows whose timer is off.
        o.Add(QStringLiteral("send_on_timer"), num.Of(p.OnTimer, kPublish, row, "Time"));
        pubs.Push(std::move(o));
    }
    Json_Value subs = Json_Value::Array();
    subs.Reserve(client.Subscribe_List.size());
    // Numbering starts again for the second list, so each row number belongs to its own section.
    row = 0;
    for (const TMQTT_Subscribe& s : client.Subscribe_List) {
        ++row;
        Json_Value o = Json_Value::Object(6);
        o.Add(QStringLiteral("topic"), Str(s.Topic));
        o.Add(QStringLiteral("qos"), num.Of(s.QoS, kSubscribe, row, "QoS"));
        o.Add(QStringLiteral("data_type"), num.Of(s.DataType, kSubscribe, row, "DataType"));
        o.Add(QStringLiteral("size"), num.Of(s.Size, kSubscribe, row, "Dimension"));
        o.Add(QStringLiteral("position"), num.Of(s.Position, kSubscribe, row, "Position"));
        o.Add(QStringLiteral("template_string"), Str(s.Template));
        subs.Push(std::move(o));
    }

    Json_Value c = Json_Value::Object();
    c.Add(QStringLiteral("client_settings"), std::move(settings));
    c.Add(QStringLiteral("publish_rules"), std::move(pubs));
    c.Add(QStringLiteral("subscribe_rules"), std::move(subs));
    doc = Json_Value::Object();
    doc.Add(QStringLiteral("clients"), Json_Value::Array()).Push(std::move(c));
    if (bad) *bad = num.bad;
    return num.bad.isEmpty();
}

// Reads the ParGen settings, then the user table, then the bridge table, and stops at the first
// failure. An unreadable table gives the fixed text alone; a bad number adds a second line naming
// the field.
bool Make_MqttBroker_Json(const Mqtt_Project_Files& files, const ParGen_File& pargen_file, Json_Value* doc,
                         QString* error)
{
    const QString box = QString::fromUtf16(kError_MqttBroker_Json);
    const TMQTT_ParGen pargen = Read_MQTT_ParGen(pargen_file, files.load_cert);
    TMQTT_Broker broker;
    // When the file is absent the default record stands, and the document has an empty user_list.
    if (File_Exists(files.broker)) {
        pugi::xml_document xml;
        if (!Load_Xml_File(files.broker, xml, nullptr) || !Read_MQTT_Broker(xml, broker)) {
            if (error) *error = box;
            return false;
        }
    }
    TMQTT_Bridges bridges;
    if (File_Exists(files.bridges)) {
        pugi::xml_document xml;
        if (!Load_Xml_File(files.bridges, xml, nullptr) || !Read_MQTT_Bridges(xml, files.load_cert, bridges)) {
            if (error) *error = box;
            return false;
        }
    }
    // A local target keeps a document with filler zeros from reaching the caller.
    Json_Value json;
    QString bad;
    if (!MqttBroker_Json(pargen, broker, bridges, json, &bad)) {
        if (error) *error = box + QLatin1Char('\n') + bad;
        return false;
    }
    if (doc) *doc = std::move(json);
    return true;
}

bool Make_MqttClientConverter_Json(const Mqtt_Project_Files& files, Json_Value* doc, QString* error)
{
    const QString box = QString::fromUtf16(kError_MqttClient_Json);
    TMQTT_Client client;
    if (File_Exists(files.topics)) {
        pugi::xml_document xml;
        pugi::xml_node root;
        // `root` is a handle into `xml`, so `xml` has to stay alive until the reader has copied
        // the rows into `client`.
        if (!Load_Xml_File(files.topics, xml, &root) || !Read_MQTT_Client(root, client)) {
            if (error) *error = box;
            return false;
        }
    }
    Json_Value json;
    QString bad;
    if (!MqttClientConverter_Json(client, json, &bad)) {
        // For a QoS text that is no number, the second line names the section, the row and "QoS".
        if (error) *error = box + QLatin1Char('\n') + bad;
        return false;
    }
    if (doc) *doc = std::move(json);
    return true;
}

} // namespace tess

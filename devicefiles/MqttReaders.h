#pragma once
// Records of the two MQTT documents and their readers of the project files.
#include <QString>
#include <functional>
#include <pugixml.hpp>
#include <vector>

namespace tess {

class ParGen_File;

// Text of a certificate or key file of the project, given its stored name.
using Cert_Loader = std::function<QString(const QString& name)>;

struct TMQTT_Publish {
    QString Topic;
    bool Retained = false;
    QString QoS, DataType, Size, Position, Template;
    bool OnChange = false;
    bool OnCommand = false;
    QString OnTimer;
};

struct TMQTT_Subscribe {
    QString Topic, QoS, DataType, Size, Position, Template;
};

struct TMQTT_Client {
    std::vector<TMQTT_Publish> Publish_List;
    std::vector<TMQTT_Subscribe> Subscribe_List;
};

// Broker listener settings; the three file fields hold certificate texts.
struct TMQTT_ParGen {
    QString Port = QStringLiteral("1883");
    QString BindInterface, CertFile, KeyFile, CAFile;
    QString PersistentClient = QStringLiteral("10000");
};

struct TMQTT_Bridges_Topic {
    QString LocalTopic, RemoteTopic, Direction, QoS, Description, Topic;
};

struct TMQTT_Bridges_Bridge {
    QString Address, Port, Version;
    bool CleanSession = false;
    QString KeepAliveInterval;
    bool Retain = false;
    bool Unsecure = false;
    QString RemoteIDClient, Username, Password;
    bool EnableTLS = false;
    QString CAFile, CertFile, KeyFile;
    std::vector<TMQTT_Bridges_Topic> Topic_List;
};

struct TMQTT_Bridges {
    std::vector<TMQTT_Bridges_Bridge> Bridge_List;
};

struct TMQTT_Broker_Topic {
    QString Permission, Topic;
};

struct TMQTT_Broker_User {
    QString Username, Password;
    std::vector<TMQTT_Broker_Topic> Topic_List;
};

struct TMQTT_Broker {
    TMQTT_Broker_User AnonymousUser;
    std::vector<TMQTT_Broker_User> User_List;
};

// "QOS0".."QOS2" in any case give "0".."2"; anything else "0".
QString QoS_Code(const QString& text);
// The data type list text as the client converter's code ("0".."6").
QString Data_Type_Code(const QString& text);
// Listener interface of the broker: "eth0"/"eth1" for "Ethernet 0"/"Ethernet 1" when the
// interfaces are separate; empty (no binding) for "All", any other text and the single mode.
QString Bind_Interface_Name(const QString& associated, bool separate_interfaces);

// ParGen.xml; never fails (a missing file gives the defaults).
TMQTT_ParGen Read_MQTT_ParGen(const ParGen_File& pargen, const Cert_Loader& load_cert);
// MQTTBroker.xml; false on any read error.
bool Read_MQTT_Broker(const pugi::xml_document& doc, TMQTT_Broker& broker);
// MQTT_Bridges.xml; false on any read error.
bool Read_MQTT_Bridges(const pugi::xml_document& doc, const Cert_Loader& load_cert, TMQTT_Bridges& bridges);
// MQTT_Set_Topic.xml (root given); false on a read error.
bool Read_MQTT_Client(const pugi::xml_node& root, TMQTT_Client& client);

} // namespace tess

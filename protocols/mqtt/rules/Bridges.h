#pragma once
// Bridges of the MQTT broker to remote servers (MQTT_Bridges.xml).
#include "protocols/mqtt/rules/MqttText.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tess {

struct TBridgeTopic {
    bool fEnable = true;
    QString fLocalTopic;
    QString fRemoteTopic;
    QString fDirection = QStringLiteral("IN");
    QString fQoS = QStringLiteral("QoS0");
    QString fMnemonic;
};

struct TBridge {
    QString fAddress;  // empty: the entry is not a bridge (neither checked nor written)
    QString fPort;
    QString fVersion;
    bool fCleanSession = false;
    QString fKeepAlive;
    bool fRetain = false;
    bool fUnsecure = false;
    QString fRemoteIDClient;
    QString fUser;
    QString fPassword;
    bool fEnTLS = false;
    QString fCACert;
    QString fClientCert;
    QString fPrivateKey;
    QString fMnemonic;
    std::vector<TBridgeTopic> Topics_List;

    void DeleteTopicList() { Topics_List.clear(); }
};

using Bridge_List = std::vector<TBridge>;

// Topic rows of the topic table of one bridge.
inline constexpr int kBridge_Topic_Rows = 512;

// "MQTTV31", "MQTTV311", "MQTTV50".
QStringList Versioni_SL();
QStringList Direction_Items();
QStringList Bridge_QoS_Items();

// A certificate or key name as the bridges keep it: a bare file name, anything else empty.
QString Bare_Certificate_Name(const QString& name);

// Check_Data: every bridge with an address, in list order, then its enabled topics.
Mqtt_Check Check_Bridges(const Bridge_List& bridges);

// Load_Configuration: one empty bridge, filled by the file's first bridge, then the others appended.
// Certificate names that are not bare file names are dropped. A missing file gives one empty
// bridge; a file that cannot be read gives false with a reason naming the file.
bool Load_Bridges(const QString& path, Bridge_List* bridges, QString* error);
// Save_Configuration: the bridges with an address, written atomically and owner-only (a certificate
// name that is not a bare file name is never written).
bool Save_Bridges(const QString& path, const Bridge_List& bridges, int model, QString* error);

} // namespace tess

#pragma once
// Users and topic rights of the MQTT broker (MQTTBroker.xml).
#include "protocols/mqtt/rules/MqttText.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tess {

// One topic right.
struct TTopic {
    bool fEnable = true;
    QString fTopic;
    QString fAccessType = QStringLiteral("Read");
    QString fMnemonic;
};

// One broker user; entry 0 of a user list is the anonymous user.
struct TUser {
    bool fEnable = true;
    QString fUserName;
    QString fPassword;
    QString fMnemonic;
    std::vector<TTopic> TopicList;

    void DeleteTopicList() { TopicList.clear(); }
};

using User_List = std::vector<TUser>;

// Topic rows of the topic table of one user.
inline constexpr int kUser_Topic_Rows = 512;

// The access types of the topic table, in list order.
QStringList Access_Type_Items();

// A list holding only the anonymous user.
User_List Anonymous_Only();

// True when no named user but the one shown in users row `index` is called `user`
// (`index` -1 when adding). Names are compared case-sensitively; the password is not compared.
bool CheckUserPass(const User_List& users, const QString& user, int index);

// Check_data: enabled topics of enabled users, anonymous user first.
Mqtt_Check Check_Broker_Users(const User_List& users);

// Topics offered by the topics dialog: readable ones for publishing, writable ones for subscribing.
// The anonymous user always counts, a named user only when enabled; only enabled topics count.
void Broker_Topic_Lists(const User_List& users, QStringList* publish, QStringList* subscribe);

// The same lists read from MQTTBroker.xml (a missing file gives none); false with the reason.
bool Load_Broker_Topic_Lists(const QString& path, QStringList* publish, QStringList* subscribe, QString* error);

// Load_Configuration: the anonymous user, then the file's users (MQTTBroker.xml). A missing file gives
// the anonymous user alone; a file that cannot be read gives false with a reason naming the file.
bool Load_Broker_Users(const QString& path, User_List* users, QString* error);
// Save_Configuration: the whole list, anonymous user first, written atomically and owner-only.
bool Save_Broker_Users(const QString& path, const User_List& users, int model, QString* error);

} // namespace tess

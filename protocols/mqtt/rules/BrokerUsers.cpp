/*
 * Loads, checks and saves the broker's users with their topic rights, and works out which topics
 * can be offered for publishing and subscribing. Position 0 carries meaning: loading takes only
 * the topics of the first row, and saving writes fixed cells for the first entry. The offered
 * topics can come from a list in memory or straight from the file; the two routines repeat the
 * same rules and have to be changed together. Cell positions are likewise shared between the
 * loaders and the save.
 */
#include "protocols/mqtt/rules/BrokerUsers.h"
#include "common/LangTexts.h"
#include "common/TextHelpers.h"
#include "projectfiles/RuleFiles.h"

namespace tess {

namespace {

// Case does not matter, so "true" counts as well; other text, such as "1" or an empty cell, reads
// as false.
bool File_True(const QString& text) { return text.toUpper() == QLatin1String("TRUE"); }

} // namespace

QStringList Access_Type_Items()
{
    return {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("ReadWrite"), QStringLiteral("Deny")};
}

User_List Anonymous_Only() { return User_List(1); }

bool CheckUserPass(const User_List& users, const QString& user, int index)
{
    // Starts at 1 because entry 0 is the anonymous user and has no name to clash with.
    for (size_t e = 1; e < users.size(); ++e) {
        // Entry e is shown in row e + 1, so when row 3 is modified entry 2 is not compared with
        // itself. With -1 nothing is skipped.
        if (int(e) + 1 == index) continue;
        if (users[e].fUserName == user) return false;
    }
    return true;
}

Mqtt_Check Check_Broker_Users(const User_List& users)
{
    Mqtt_Check r;
    for (const TUser& u : users) {
        if (!u.fEnable) continue;
        for (size_t k = 0; k < u.TopicList.size(); ++k) {
            const TTopic& t = u.TopicList[k];
            if (!t.fEnable) continue;
            // Slot 0 means no error. The template is tested first: "a/$VALUE" has one "$" and
            // gives 1449 even if the access type is blank too.
            int slot = 0;
            if (Error_In_Topic_Template(t.fTopic)) slot = 1449;
            else if (Trim_Blanks(t.fAccessType).isEmpty()) slot = 1450;
            if (slot) {
                r.ok = false;
                r.slot = slot;
                r.message = Format_Text(Txt(slot), {u.fUserName, QString::number(k + 1)});
                return r;
            }
        }
    }
    return r;
}

void Broker_Topic_Lists(const User_List& users, QStringList* publish, QStringList* subscribe)
{
    for (size_t e = 0; e < users.size(); ++e) {
        if (e > 0 && !users[e].fEnable) continue;
        for (const TTopic& t : users[e].TopicList) {
            if (!t.fEnable) continue;
            const QString access = t.fAccessType.toUpper();
            // ReadWrite enters both lists, Deny neither. Topics are appended, so anything the
            // caller's lists already held stays in front.
            if (access == QLatin1String("READ") || access == QLatin1String("READWRITE")) publish->append(t.fTopic);
            if (access == QLatin1String("WRITE") || access == QLatin1String("READWRITE")) subscribe->append(t.fTopic);
        }
    }
}


bool Load_Broker_Topic_Lists(const QString& path, QStringList* publish, QStringList* subscribe, QString* error)
{
    Rule_File file;
    // When reading fails, both lists are left as they were.
    if (!Read_Rule_File(MQTT_Broker_File(), path, &file, error)) return false;
    const std::vector<Rule_Row>& rows = file.Rows(rule_sections::kBroker_Users);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first row counts whatever its flag says, as entry 0 does in Broker_Topic_Lists.
        if (i > 0 && !File_True(rows[i].Cell(0))) continue;
        // Rows are used directly, without building users, so the limit of kUser_Topic_Rows is not
        // applied here.
        for (const Rule_Row& c : rows[i].Children) {
            if (!File_True(c.Cell(0))) continue;
            const QString access = c.Cell(2).toUpper();
            if (access == QLatin1String("READ") || access == QLatin1String("READWRITE")) publish->append(c.Cell(1));
            if (access == QLatin1String("WRITE") || access == QLatin1String("READWRITE")) subscribe->append(c.Cell(1));
        }
    }
    return true;
}

bool Load_Broker_Users(const QString& path, User_List* users, QString* error)
{
    *users = Anonymous_Only();
    Rule_File file;
    if (!Read_Rule_File(MQTT_Broker_File(), path, &file, error)) return false;
    const std::vector<Rule_Row>& rows = file.Rows(rule_sections::kBroker_Users);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rule_Row& row = rows[i];
        // Anonymous_Only has supplied entry 0, so front() is valid. Later rows point u at the
        // entry just appended, since growing the vector can move the earlier ones.
        TUser* u = &users->front();
        // The first user is the anonymous one: only its topics are read.
        if (i > 0) {
            users->emplace_back();
            u = &users->back();
            u->fEnable = File_True(row.Cell(0));
            u->fUserName = row.Cell(1);
            u->fPassword = row.Cell(2);
            u->fMnemonic = row.Cell(3);
        }
        // 512 topics are accepted. One more refuses the whole file and resets the list to the
        // anonymous user, dropping the users already read.
        if (row.Children.size() > size_t(kUser_Topic_Rows)) {
            if (error)
                *error = Too_Many_Rows(QLatin1String(MQTT_Broker_File().File_Name),
                                       Rule_Row_Location(MQTT_Broker_File(), rule_sections::kBroker_Users, int(i)) +
                                           QStringLiteral(" MQTT_Topics"),
                                       int(row.Children.size()), kUser_Topic_Rows);
            *users = Anonymous_Only();
            return false;
        }
        u->TopicList.reserve(row.Children.size());
        for (const Rule_Row& c : row.Children) {
            TTopic t;
            t.fEnable = File_True(c.Cell(0));
            t.fTopic = c.Cell(1);
            t.fAccessType = c.Cell(2);
            t.fMnemonic = c.Cell(3);
            u->TopicList.push_back(std::move(t));
        }
    }
    return true;
}

bool Save_Broker_Users(const QString& path, const User_List& users, int model, QString* error)
{
    Rule_File file(MQTT_Broker_File());
    std::vector<Rule_Row>& rows = file.Rows(rule_sections::kBroker_Users);
    rows.reserve(users.size());
    for (size_t i = 0; i < users.size(); ++i) {
        const TUser& u = users[i];
        Rule_Row row;
        // A name, password or flag held by entry 0 is not written; its topics are, like those of
        // the other users.
        if (i == 0)
            row.Cells = {True_False_Text(true), QString(), QString(), QString()};
        else
            row.Cells = {True_False_Text(u.fEnable), u.fUserName, u.fPassword, u.fMnemonic};
        row.Children.reserve(u.TopicList.size());
        for (const TTopic& t : u.TopicList) {
            Rule_Row c;
            c.Cells = {True_False_Text(t.fEnable), t.fTopic, t.fAccessType, t.fMnemonic};
            row.Children.push_back(std::move(c));
        }
        rows.push_back(std::move(row));
    }
    // The first row is read back as the anonymous user, so even an empty list has to write that
    // row.
    if (rows.empty()) rows.push_back(Rule_Row{{True_False_Text(true), QString(), QString(), QString()}, 0, {}});
    return Write_Rule_File(file, path, model, error);
}

} // namespace tess

/*
 * Checks the MQTT rules directly, without a dialog: topic tables, broker users, bridges and
 * template keywords. The checks go through their rows in order and return either ok or the message
 * of the first rule that fails, so the table-driven tests start from data that passes and break it
 * at chosen places. Messages are compared word for word, which is why the default texts are loaded
 * before the tests. The other tests pin what the dialogs take from the same rules, such as column
 * widths, hidden columns and topic lists.
 */
#include "protocols/mqtt/rules/Bridges.h"
#include "protocols/mqtt/rules/BrokerUsers.h"
#include "protocols/mqtt/rules/TemplateKeywords.h"
#include "protocols/mqtt/rules/TopicRows.h"
#include "tests/protocols/mqtt/MqttFixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tess;

namespace {

class MqttChecks : public ::testing::Test {
protected:
    // The texts must be registered and loaded first, as the checks build their messages from the
    // text store.
    void SetUp() override { test::Load_Mqtt_Texts(); }
};

// A publish row that passes every rule.
QStringList Good_Pub()
{
    // A row list leaves out column 0, the row number, so it has Count - 1 cells and column c sits
    // at index c - 1. Cells not set here, such as Template, Time and the IP address, stay empty
    // and pass.
    QStringList r(pub_col::Count - 1);
    r[pub_col::Topic - 1] = "plant/temp";
    r[pub_col::Retained - 1] = "N";
    r[pub_col::QoS - 1] = "0";
    r[pub_col::DataType - 1] = "Int";
    r[pub_col::Dimension - 1] = "2";
    r[pub_col::Position - 1] = "0";
    r[pub_col::FormatHex - 1] = "N";
    r[pub_col::OnTimer - 1] = "N";
    r[pub_col::Swap - 1] = "N";
    r[pub_col::Swap_Word - 1] = "N";
    return r;
}

// The subscribe counterpart. Its position 1439 is the highest value allowed, so the upper limit is
// covered by the good row itself.
QStringList Good_Sub()
{
    QStringList r(sub_col::Count - 1);
    r[sub_col::Topic - 1] = "plant/set";
    r[sub_col::QoS - 1] = "1";
    r[sub_col::DataType - 1] = "Float";
    r[sub_col::Dimension - 1] = "4";
    r[sub_col::Position - 1] = "1439";
    return r;
}

using Row_Edit = std::function<void(QStringList&)>;
// Takes the column number as the constants give it and does the shift to the list index.
void P(QStringList& r, int col, const char* v) { r[col - 1] = QString::fromUtf8(v); }

} // namespace

// Each case edits fresh copies of good rows and names the one message expected, which also fixes
// the order in which the rules are tried.
TEST_F(MqttChecks, TopicTablesFirstFailingRule)
{
    struct Case {
        const char* what;
        int model;
        Row_Edit pub2;  // applied to publish row 2 (row 1 stays good)
        Row_Edit sub1;  // applied to subscribe row 1
        const char* message;  // nullptr: passes
    };
    // Leaves a row unchanged, for cases that break only the other table or none.
    const Row_Edit none = [](QStringList&) {};
    // Data types are compared without regard to case or outer blanks, so " int " follows the Int
    // rule, while SInt falls under the general rule that the dimension exceeds 0. Numbers must be
    // plain digits: "+2" and "0x10" are rejected. Position 1439 passes and 1440 fails. Time is
    // looked at only when OnTimer is "Y" or "y", and then 1000000000 passes and 1000000001 fails.
    // Model 11 fails already at row 1, because the good rows name no channel.
    const Case cases[] = {
        {"good rows", 9, none, none, nullptr},
        {"no data type", 9, [](QStringList& r) { P(r, pub_col::DataType, " "); }, none,
         "Error row 2!! [MQTT Publish] Data Type must be selected"},
        {"Int of 3 bytes", 9, [](QStringList& r) { P(r, pub_col::Dimension, "3"); }, none,
         "Error row 2!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"int in small letters", 9, [](QStringList& r) { P(r, pub_col::DataType, " int "); P(r, pub_col::Dimension, "8"); },
         none, nullptr},
        {"Float of 2 bytes", 9, [](QStringList& r) { P(r, pub_col::DataType, "Float"); P(r, pub_col::Dimension, "2"); }, none,
         "Error row 2!! [MQTT Publish] Dimension must be equal to 4 or 8"},
        {"String of 0", 9, [](QStringList& r) { P(r, pub_col::DataType, "String"); P(r, pub_col::Dimension, "0"); }, none,
         "Error row 2!! [MQTT Publish] Dimension must be major of 0"},
        {"String without dimension", 9, [](QStringList& r) { P(r, pub_col::DataType, "String"); P(r, pub_col::Dimension, ""); },
         none, "Error row 2!! [MQTT Publish] Dimension must be major of 0"},
        {"SInt of 3 counts as other", 9, [](QStringList& r) { P(r, pub_col::DataType, "SInt"); P(r, pub_col::Dimension, "3"); },
         none, nullptr},
        {"signed dimension is no number", 9, [](QStringList& r) { P(r, pub_col::Dimension, "+2"); }, none,
         "Error row 2!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"hex dimension is no number", 9, [](QStringList& r) { P(r, pub_col::DataType, "String"); P(r, pub_col::Dimension, "0x10"); },
         none, "Error row 2!! [MQTT Publish] Dimension must be major of 0"},
        {"position at the end", 9, [](QStringList& r) { P(r, pub_col::Position, "1439"); }, none, nullptr},
        {"position beyond", 9, [](QStringList& r) { P(r, pub_col::Position, "1440"); }, none,
         "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1439"},
        {"empty position", 9, [](QStringList& r) { P(r, pub_col::Position, ""); }, none,
         "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1439"},
        {"hidden IP and input template are not checked", 9,
         [](QStringList& r) { P(r, pub_col::IPAddress, "1.2.3"); P(r, pub_col::InputTemplate, "$x"); }, none, nullptr},
        {"template with one $", 9, [](QStringList& r) { P(r, pub_col::Template, "{\"v\":$VALUE}"); }, none,
         "Error row 2!! [MQTT Publish] Template not Correct, Check the Keywords"},
        {"timer at its maximum", 9, [](QStringList& r) { P(r, pub_col::OnTimer, "y"); P(r, pub_col::Time, "1000000000"); }, none,
         nullptr},
        {"timer of 0", 9, [](QStringList& r) { P(r, pub_col::OnTimer, "Y"); P(r, pub_col::Time, "0"); }, none,
         "Error row 2!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"timer above the maximum", 9, [](QStringList& r) { P(r, pub_col::OnTimer, "Y"); P(r, pub_col::Time, "1000000001"); },
         none, "Error row 2!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"time not checked without timer", 9, [](QStringList& r) { P(r, pub_col::Time, "abc"); }, none, nullptr},
        {"channel of model 11", 11, none, none, "Error row 1!! [MQTT Publish] Channel must be selected"},
        {"subscribe data type", 9, none, [](QStringList& r) { P(r, sub_col::DataType, ""); },
         "Error row 1!! [MQTT Subscribe] Data Type must be selected"},
        {"subscribe Int", 9, none, [](QStringList& r) { P(r, sub_col::DataType, "Int"); P(r, sub_col::Dimension, "5"); },
         "Error row 1!! [MQTT Subscribe] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"subscribe Float", 9, none, [](QStringList& r) { P(r, sub_col::Dimension, "1"); },
         "Error row 1!! [MQTT Subscribe] Dimension must be equal to 4 or 8"},
        {"subscribe Base64", 9, none, [](QStringList& r) { P(r, sub_col::DataType, "Base64"); P(r, sub_col::Dimension, "-1"); },
         "Error row 1!! [MQTT Subscribe] Dimension must be major of 0"},
        {"subscribe position", 9, none, [](QStringList& r) { P(r, sub_col::Position, "1440"); },
         "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1439"},
        {"subscribe hidden port", 9, none, [](QStringList& r) { P(r, sub_col::Port, "70000"); }, nullptr},
        {"subscribe template", 9, none, [](QStringList& r) { P(r, sub_col::Template, "$VALUE$ $"); },
         "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
        {"model 14 has no subscribe check", 14, none, [](QStringList& r) { P(r, sub_col::DataType, ""); }, nullptr},
        {"publish is checked before subscribe", 9, [](QStringList& r) { P(r, pub_col::Position, "x"); },
         [](QStringList& r) { P(r, sub_col::DataType, ""); }, "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1439"},
    };
    for (const Case& c : cases) {
        // Publish row 1 stays good and row 2 is edited, so "row 2" in a message shows that the
        // failing row is counted correctly and from 1.
        std::vector<QStringList> pub{Good_Pub(), Good_Pub()}, sub{Good_Sub()};
        c.pub2(pub[1]);
        c.sub1(sub[0]);
        const Mqtt_Check r = Check_Topic_Tables(pub, sub, c.model);
        if (!c.message) {
            // The message is printed on failure, as it tells which rule objected unexpectedly.
            EXPECT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        } else {
            EXPECT_FALSE(r.ok) << c.what;
            EXPECT_EQ(r.message.toStdString(), c.message) << c.what;
        }
    }
}

// The first row without a topic ends the table, and a topic of blanks counts as empty.
TEST_F(MqttChecks, TopicRowsAfterTheFirstEmptyTopicAreNotChecked)
{
    QStringList bad = Good_Pub();
    bad[pub_col::DataType - 1].clear();
    QStringList gap = Good_Pub();
    gap[pub_col::Topic - 1] = "  ";
    const std::vector<QStringList> pub{Good_Pub(), gap, bad};
    // Only the row before the gap is in use, so the missing data type in the third row goes
    // unreported. The empty subscribe list in the next call passes as well.
    EXPECT_EQ(Rows_In_Use(pub), 1);
    EXPECT_TRUE(Check_Topic_Tables(pub, {}, 9).ok);
}

TEST_F(MqttChecks, TopicColumnsOfTheLayout)
{
    const std::vector<Topic_Column> pub = Publish_Columns(9), sub = Subscribe_Columns(9);
    // Column lists include the row number at index 0, so they have Count entries, one more than
    // the row lists above.
    ASSERT_EQ(int(pub.size()), pub_col::Count);
    ASSERT_EQ(int(sub.size()), sub_col::Count);
    std::vector<int> widths, hidden;
    for (size_t c = 0; c < pub.size(); ++c) {
        // Widths are collected for hidden columns too, since a column keeps its width when it is
        // not shown.
        widths.push_back(pub[c].width);
        if (!pub[c].shown) hidden.push_back(int(c));
    }
    EXPECT_EQ(widths, (std::vector<int>{40, 300, 60, 80, 80, 80, 80, 100, 40, 120, 130, 75, 55, 64, 70, 90, 40, 80, 170}));
    // Hidden columns still belong to the row and keep their index. Hiding one must not shift the
    // others, because the checks address cells by column number.
    EXPECT_EQ(hidden, (std::vector<int>{7, 8, 9, 15, 16, 17}));
    widths.clear();
    hidden.clear();
    for (size_t c = 0; c < sub.size(); ++c) {
        widths.push_back(sub[c].width);
        if (!sub[c].shown) hidden.push_back(int(c));
    }
    EXPECT_EQ(widths, (std::vector<int>{40, 300, 60, 80, 80, 80, 80, 100, 50, 64, 130, 40, 130, 40, 80, 220}));
    EXPECT_EQ(hidden, (std::vector<int>{2, 7, 8, 9, 10, 11, 13, 14}));
    // The same columns for every model; the subscribe table and its template editor depend on it.
    for (int model : {0, 4, 11, 14, 24}) {
        const std::vector<Topic_Column> p = Publish_Columns(model);
        // Compares only which columns are shown, with model 9 as the reference.
        for (size_t c = 0; c < p.size(); ++c) EXPECT_EQ(p[c].shown, pub[c].shown) << model << " " << c;
    }
    // Matches the check above, where a subscribe row without a data type passes for model 14.
    EXPECT_FALSE(Has_Subscribe_Table(14));
    EXPECT_TRUE(Has_Subscribe_Table(9));
    // Having a template editor for subscribe rows also depends on the model: 9 has it, 1 and 11 do
    // not.
    EXPECT_FALSE(Subscribe_Template_Editor(1));
    EXPECT_FALSE(Subscribe_Template_Editor(11));
    EXPECT_TRUE(Subscribe_Template_Editor(9));
}

// Removes one error after another to show the order of the search: users in list order, then their
// topics in list order. Disabled users and disabled topics are passed over.
TEST_F(MqttChecks, BrokerUsersFirstFailingTopic)
{
    // The first user keeps an empty name: it is the anonymous user.
    User_List users(3);
    users[1].fUserName = "bob";
    users[2].fUserName = "eve";
    users[0].TopicList = {TTopic{true, "a/#", "Read", ""}};
    // The disabled "$bad" is not checked but still counts as a row, so the faulty keyword in
    // "c/$VALUE" is reported at row 3, not 2.
    users[1].TopicList = {TTopic{true, "b", "Write", ""}, TTopic{false, "$bad", "", ""}, TTopic{true, "c/$VALUE", "Read", ""}};
    users[2].TopicList = {TTopic{true, "d", " ", ""}};

    Mqtt_Check r = Check_Broker_Users(users);
    EXPECT_EQ(r.message, "User : bob - Row Number : 3 - Error in Topic");
    // With bob switched off the search reaches eve, whose access type is a single blank and counts
    // as not selected.
    users[1].fEnable = false;
    r = Check_Broker_Users(users);
    EXPECT_EQ(r.message, "User : eve - Row Number : 1 - Select an Access Type");
    users[0].TopicList.push_back(TTopic{true, "x", "", ""});
    r = Check_Broker_Users(users);
    // The anonymous user comes first in the list, so its new error hides that of eve. Its empty
    // name leaves two blanks after the colon.
    EXPECT_EQ(r.message, "User :  - Row Number : 2 - Select an Access Type");
    users[0].TopicList.pop_back();
    users[2].TopicList[0].fEnable = false;
    EXPECT_TRUE(Check_Broker_Users(users).ok);
}

// CheckUserPass returns true when the name may be used. The last argument is the row being edited,
// counted from 1, which is left out of the comparison; -1 compares with all rows.
TEST_F(MqttChecks, UserNamesArePlacedOnce)
{
    User_List users(3);
    users[1].fUserName = "bob";
    users[2].fUserName = "eve";
    EXPECT_FALSE(CheckUserPass(users, "bob", -1));
    // Names are compared with regard to case, so "Bob" does not clash with "bob".
    EXPECT_TRUE(CheckUserPass(users, "Bob", -1));
    EXPECT_TRUE(CheckUserPass(users, "bob", 2));   // its own row
    // Row 2 is bob's, so the name of eve in row 3 still clashes.
    EXPECT_FALSE(CheckUserPass(users, "eve", 2));
    EXPECT_TRUE(CheckUserPass(users, "", -1));     // the anonymous user has no name to clash with
    // A name with a format sequence is inserted as it stands.
    users[1].fUserName = "%d%s";
    // A single "$" is not a complete keyword, so it brings up a message that contains the name.
    users[1].TopicList = {TTopic{true, "$", "Read", ""}};
    EXPECT_EQ(Check_Broker_Users(users).message, "User : %d%s - Row Number : 1 - Error in Topic");
}

// The lists are seen from the topics dialog: what a broker user may read is offered for
// publishing, what it may write for subscribing. "readwrite" goes into both and "Deny" into
// neither.
TEST_F(MqttChecks, BrokerTopicListsOfTheTopicsDialog)
{
    User_List users(3);
    users[0].fEnable = false;  // the anonymous user always counts
    users[0].TopicList = {TTopic{true, "anon/rw", "readwrite", ""}, TTopic{false, "anon/off", "Read", ""}};
    users[1].TopicList = {TTopic{true, "u/r", "Read", ""}, TTopic{true, "u/w", "Write", ""}, TTopic{true, "u/d", "Deny", ""},
                          TTopic{true, "u/r", "READ", ""}};
    users[2].fEnable = false;
    // A named user who is disabled adds nothing, even if the topic itself is enabled.
    users[2].TopicList = {TTopic{true, "off/r", "Read", ""}};
    QStringList pub, sub;
    Broker_Topic_Lists(users, &pub, &sub);
    // Access types are matched without regard to case, so "READ" counts, and a topic listed twice
    // is kept twice.
    EXPECT_EQ(pub, (QStringList{"anon/rw", "u/r", "u/r"}));
    EXPECT_EQ(sub, (QStringList{"anon/rw", "u/w"}));
}

TEST_F(MqttChecks, BridgesFirstFailingRule)
{
    // Builds a new passing bridge on each call, with one topic, so the edits of one case cannot
    // reach the next.
    auto good = [] {
        TBridge b;
        b.fAddress = "broker.example";
        b.fPort = "8883";
        b.fVersion = "MQTTV311";
        b.fKeepAlive = "60";
        b.fRemoteIDClient = "gw1";
        b.Topics_List = {TBridgeTopic{true, "l/#", "r/", "BOTH", "QoS1", ""}};
        return b;
    };
    using Edit = std::function<void(TBridge&)>;
    struct Case { const char* what; Edit edit; const char* message; };
    // An empty address means that there is no bridge, and the rest is not checked; an address of
    // blanks is an error. The port is not trimmed, so "1883 " fails, and 65536 is one above the
    // limit. With TLS on, the three certificate names may be all set, all empty or only the CA;
    // with TLS off they are ignored. A password needs a user, but a user needs no password. Topics
    // that are disabled are passed over.
    const Case cases[] = {
        {"good", [](TBridge&) {}, nullptr},
        {"no address is no bridge", [](TBridge& b) { b.fAddress.clear(); b.fPort = "x"; }, nullptr},
        {"blank address", [](TBridge& b) { b.fAddress = "  "; }, "Error Bridge 2!! Address cannot be Empty"},
        {"port too big", [](TBridge& b) { b.fPort = "65536"; },
         "Error Bridge 2!! Port must be between 0 and 65535, default port are 1883 and 8883 (TLS)"},
        {"port with a blank", [](TBridge& b) { b.fPort = "1883 "; },
         "Error Bridge 2!! Port must be between 0 and 65535, default port are 1883 and 8883 (TLS)"},
        {"no version", [](TBridge& b) { b.fVersion = " "; }, "Error Bridge 2!! Version cannot be Empty"},
        {"keepalive 0", [](TBridge& b) { b.fKeepAlive = "0"; }, nullptr},
        {"keepalive above", [](TBridge& b) { b.fKeepAlive = "1000000001"; },
         "Error Bridge 2!! KeepAlive must be between 0 and 1000000000 Seconds, default port are 1883 and 8883 (TLS)"},
        {"no client id", [](TBridge& b) { b.fRemoteIDClient = ""; }, "Error Bridge 2!! Remote ID Client cannot be Empty"},
        {"password without user", [](TBridge& b) { b.fPassword = "pw"; },
         "Error Bridge 2!! Password cannot be set if User is Empty"},
        {"user without password", [](TBridge& b) { b.fUser = "u"; }, nullptr},
        {"TLS with CA only", [](TBridge& b) { b.fEnTLS = true; b.fCACert = "ca.pem"; }, nullptr},
        {"TLS with all", [](TBridge& b) { b.fEnTLS = true; b.fCACert = "ca.pem"; b.fClientCert = "c.pem"; b.fPrivateKey = "k.pem"; },
         nullptr},
        {"TLS without key", [](TBridge& b) { b.fEnTLS = true; b.fCACert = "ca.pem"; b.fClientCert = "c.pem"; },
         "Error Bridge 2!! Error in CA Certificate, Client Certificate and Private Key. The allowed combinations are, either "
         "all, or none, or only CA certificate present"},
        {"TLS with a key alone", [](TBridge& b) { b.fEnTLS = true; b.fPrivateKey = "k.pem"; },
         "Error Bridge 2!! Error in CA Certificate, Client Certificate and Private Key. The allowed combinations are, either "
         "all, or none, or only CA certificate present"},
        {"no TLS: names not checked", [](TBridge& b) { b.fPrivateKey = "k.pem"; }, nullptr},
        {"topic local", [](TBridge& b) { b.Topics_List.push_back(TBridgeTopic{true, " ", "r", "IN", "QoS0", ""}); },
         "Error Bridge 2, Topic 2!! Local Topic cannot be Empty"},
        {"topic remote", [](TBridge& b) { b.Topics_List.push_back(TBridgeTopic{true, "l", "", "IN", "QoS0", ""}); },
         "Error Bridge 2, Topic 2!! Remote Topic cannot be Empty"},
        {"topic direction", [](TBridge& b) { b.Topics_List.push_back(TBridgeTopic{true, "l", "r", "", "QoS0", ""}); },
         "Error Bridge 2, Topic 2!! Direction cannot be Empty"},
        {"topic QoS", [](TBridge& b) { b.Topics_List.push_back(TBridgeTopic{true, "l", "r", "IN", "", ""}); },
         "Error Bridge 2, Topic 2!! QoS cannot be Empty"},
        {"disabled topic", [](TBridge& b) { b.Topics_List.push_back(TBridgeTopic{false, "l", "", "", "", ""}); }, nullptr},
    };
    for (const Case& c : cases) {
        // The edited bridge is the second, hence "Bridge 2" in the messages. It already has a good
        // topic, so one added by a case is "Topic 2".
        Bridge_List list{good(), good()};
        c.edit(list[1]);
        const Mqtt_Check r = Check_Bridges(list);
        if (!c.message) {
            EXPECT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        } else {
            EXPECT_EQ(r.message.toStdString(), c.message) << c.what;
        }
    }
}

TEST_F(MqttChecks, TemplateKeywordsByModel)
{
    // Joins each keyword with its description, so one comparison covers the words, their texts and
    // their order.
    auto words = [](int model, int pub_sub) {
        QStringList l;
        for (const Template_Keyword& k : Keyword_List(model, 1, pub_sub)) l << k.keyword + "=" + Txt(k.description_slot);
        return l;
    };
    EXPECT_TRUE(words(9, 0).isEmpty());
    EXPECT_TRUE(words(103, 0).isEmpty());
    // The same model with 0 as the second argument offers no keywords at all.
    EXPECT_TRUE(Keyword_List(3, 0, 0).empty());
    // For model 3 the last argument decides the choice: 1 leaves only the value, while 0 also
    // offers description and time.
    EXPECT_EQ(words(3, 1), (QStringList{"$VALUE$=Modbus Values of Registers/Status"}));
    EXPECT_EQ(words(3, 0), (QStringList{"$VALUE$=Modbus Values of Registers/Status", "$DESC$=Modbus Description",
                                        "$TIME$=Modbus Timestamp of Frame"}));
    EXPECT_EQ(words(6, 1), (QStringList{"$VALUE$=Modbus TCP Values of Registers/Status"}));
    EXPECT_EQ(words(2, 0), (QStringList{"$TIME$=date and time of the M-Bus reading",
                                        QString::fromUtf8("$DESC$=Description for the M-Bus meter (defined in the section "
                                                          "\u201CM-Bus\u201D)")}));
    EXPECT_EQ(words(24, 1), (QStringList{"$TIME$=Date and Time of the SNMP Request", "$VALUE$=SNMP Values",
                                         "$DESC$=Description for the SNMP Agent"}));
    const std::vector<Template_Keyword> dali = Keyword_List(11, 1, 1);
    // Fatal, because the accesses to front(), index 12 and back() below need the 15 entries.
    ASSERT_EQ(dali.size(), 15u);
    EXPECT_EQ(dali.front().keyword, "$CHANNEL$");
    EXPECT_EQ(dali[12].keyword, "$INSTANCE$");
    EXPECT_EQ(Txt(dali.back().description_slot), "DALI Sensor");
}

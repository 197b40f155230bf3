/*
 * Checks the model table and the texts derived from it. The first test compares codes,
 * descriptions and captions of sample models with literals, and the second walks all models for
 * rules they share. The third collects the models that have a given property and compares the
 * whole list, so giving a property to one more model fails until its list is updated.
 */
#include "common/Models.h"
#include <QStringList>
#include <gtest/gtest.h>

using namespace tess;

TEST(Models, IdentityTexts)
{
    struct Case { int model; const char* sw; const char* hw; const char* desc; const char* caption; };
    // The number in a code equals the model number for 0, 9 and 27, but not from 100 on: 100 gives
    // M04 and 107 gives M21. A caption drops the " - Converter" ending of the description and
    // keeps one blank. The double blank inside the texts of 130 is expected as it stands.
    const Case cases[] = {
        {0, "PKQ4K00", "DVQ4K00", "MQTT Broker", "Kavrix - Configurator PKQ4K00 - MQTT Broker "},
        {9, "PKQ4K09", "DVQ4K09", "BACnet Slave / MQTT Broker - Converter", "Kavrix - Configurator PKQ4K09 - BACnet Slave / MQTT Broker "},
        {27, "PKQ4K27", "DVQ4K27", "PROFINET Master / MQTT Broker - Converter", "Kavrix - Configurator PKQ4K27 - PROFINET Master / MQTT Broker "},
        {100, "PKQ4M04", "DVQ4M04", "Serial / HTTP/REST Server - Converter", "Kavrix - Configurator PKQ4M04 - Serial / HTTP/REST Server "},
        {106, "PKQ4M16", "DVQ4M16", "BACnet Slave / HTTP/REST Server - Converter", "Kavrix - Configurator PKQ4M16 - BACnet Slave / HTTP/REST Server "},
        {107, "PKQ4M21", "DVQ4M21", "CAN / HTTP/REST Server - Converter", "Kavrix - Configurator PKQ4M21 - CAN / HTTP/REST Server "},
        {130, "PKQ4M67", "DVQ4M67", "MQTT  / HTTP/REST Server - Converter", "Kavrix - Configurator PKQ4M67 - MQTT  / HTTP/REST Server "},
        {131, "PKQ4M69", "DVQ4M69", "MQTT Broker / HTTP/REST Server - Converter", "Kavrix - Configurator PKQ4M69 - MQTT Broker / HTTP/REST Server "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Software_Code_Of(c.model), QString(c.sw)) << c.model;
        EXPECT_EQ(Hardware_Code_Of(c.model), QString(c.hw)) << c.model;
        EXPECT_EQ(Description_Of(c.model), QString(c.desc)) << c.model;
        EXPECT_EQ(Caption_Of(c.model), QString(c.caption)) << c.model;
    }
    // The three results share the tail Q4K09 and differ in the prefix: the product page takes the
    // software code, the download page the hardware code.
    EXPECT_EQ(Manual_Code_Of(9), QString("DCQ4K09"));
    EXPECT_EQ(Product_Page_Path(9), QString("/HOME/default.asp?frompg=PKQ4K09"));
    EXPECT_EQ(Download_Page_Path(9), QString("/Home/download/download.asp#DVQ4K09"));
}

TEST(Models, EveryModelHasUniqueCodesAndOneTrailingBlank)
{
    QStringList seen;
    for (int m : All_Models()) {
        const QString sw = Software_Code_Of(m);
        // Looking before adding means a duplicate is reported at the second model that uses the
        // code.
        EXPECT_FALSE(seen.contains(sw)) << m;
        seen << sw;
        EXPECT_TRUE(Caption_Of(m).endsWith(" ")) << m;
        // Two blanks are refused at the end alone; the inner pair in the caption of 130 passes.
        EXPECT_FALSE(Caption_Of(m).endsWith("  ")) << m;
        // Model 0 is the one model that may have an empty field bus text.
        EXPECT_FALSE(Field_Bus_Of(m).isEmpty() && m != 0) << m;
    }
    // The count fits 0 to 27 plus 100 to 131, 28 + 32 = 60, and the three refused numbers lie just
    // outside these ranges.
    EXPECT_EQ(All_Models().size(), 60u);
    EXPECT_FALSE(Is_Valid_Model(28));
    EXPECT_FALSE(Is_Valid_Model(99));
    EXPECT_FALSE(Is_Valid_Model(132));
}

TEST(Models, OneRowPerModelWithWhatItHas)
{
    // The result keeps the order of All_Models, so the expected lists below must be written in
    // that same order.
    auto models_where = [](auto pred) {
        std::vector<int> v;
        for (int m : All_Models())
            if (pred(Model_Info(m))) v.push_back(m);
        return v;
    };
    for (int m : All_Models()) EXPECT_EQ(Model_Info(m).model, m);
    // An unknown number still gets a row, marked by model -1 and without device files, so reading
    // its fields needs no null check.
    EXPECT_EQ(Model_Info(28).model, -1);
    EXPECT_EQ(Model_Info(28).files, Device_File_Set::None);

    using V = std::vector<int>;
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.files != Device_File_Set::None; }), (V{0, 7, 9, 23, 103}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.bank2; }), (V{9, 103}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.bacnet_type; }), (V{8, 9, 105, 106}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.ede_export; }), (V{9, 106}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.catalog; }), (V{27}));
    // This test is inverted: it lists the models whose bit is clear, as naming the exceptions is
    // shorter.
    EXPECT_EQ(models_where([](const Model_Row& r) { return !(r.editors & kEditor_Modbus_Master); }), (V{4, 101}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return (r.editors & kEditor_BACnet_Objects) != 0; }), (V{9, 106}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.frame_hints == Frame_Hints::J1939; }), (V{17, 115}));
    EXPECT_EQ(models_where([](const Model_Row& r) { return r.frame_hints == Frame_Hints::Nmea2000; }), (V{20, 118}));

    struct Group_Case { Field_Group group; V models; };
    for (const Group_Case& c : {Group_Case{Field_Group::Modbus_TCP_Master, {6, 103}},
                                Group_Case{Field_Group::Modbus_TCP_Slave, {7, 104}},
                                Group_Case{Field_Group::BACnet_Slave, {9, 106}},
                                Group_Case{Field_Group::PROFINET, {23, 122}},
                                Group_Case{Field_Group::PROFINET_Master, {27, 121}}})
        EXPECT_EQ(models_where([&](const Model_Row& r) { return r.field_group == c.group; }), c.models);

    // A step layout always ends with Update Device; the broker series starts with the three MQTT steps.
    for (int m : All_Models()) {
        const QStringList steps = QString::fromLatin1(Model_Info(m).steps).split(' ', Qt::SkipEmptyParts);
        // Models without a step layout are passed over, because back() and front() need a list
        // that is not empty.
        if (steps.isEmpty()) continue;
        EXPECT_EQ(steps.back(), "Btn_CreateBin") << m;
        EXPECT_EQ(steps.front(), Is_Broker_Series(m) ? "Btn_Set_MQTT_Broker" : "Btn_HTTP_REST") << m;
    }
}

#include "common/Models.h"
#include <QStringList>
#include <gtest/gtest.h>

using namespace tess;

TEST(Models, IdentityTexts)
{
    struct Case { int model; const char* sw; const char* hw; const char* desc; const char* caption; };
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
    EXPECT_EQ(Manual_Code_Of(9), QString("DCQ4K09"));
    EXPECT_EQ(Product_Page_Path(9), QString("/HOME/default.asp?frompg=PKQ4K09"));
    EXPECT_EQ(Download_Page_Path(9), QString("/Home/download/download.asp#DVQ4K09"));
}

TEST(Models, EveryModelHasUniqueCodesAndOneTrailingBlank)
{
    QStringList seen;
    for (int m : All_Models()) {
        const QString sw = Software_Code_Of(m);
        EXPECT_FALSE(seen.contains(sw)) << m;
        seen << sw;
        EXPECT_TRUE(Caption_Of(m).endsWith(" ")) << m;
        EXPECT_FALSE(Caption_Of(m).endsWith("  ")) << m;
        EXPECT_FALSE(Field_Bus_Of(m).isEmpty() && m != 0) << m;
    }
    EXPECT_EQ(All_Models().size(), 60u);
    EXPECT_FALSE(Is_Valid_Model(28));
    EXPECT_FALSE(Is_Valid_Model(99));
    EXPECT_FALSE(Is_Valid_Model(132));
}

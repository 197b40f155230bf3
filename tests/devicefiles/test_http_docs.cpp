/*
 * Checks the two web server documents, httpServerConverter.json and webserver.json, mostly by
 * building whole projects for model 103 and comparing the output bytes. User, protocol and
 * certificate settings come from ParGen.xml, and the rules from a separate table. The inputs have
 * to be in place before BuildDeviceFiles runs. The model limits are checked directly on the
 * settings readers, without a project.
 */
#include "devicefiles/DeviceFiles.h"
#include "devicefiles/HttpDocuments.h"
#include "projectfiles/ParGenReader.h"
#include "tests/support/Recorders.h"
#include "tests/devicefiles/ProjectFixture.h"

#include <gtest/gtest.h>

using namespace tess;
using namespace tess::test;

namespace {

// Just the rows with exactly Enable="Y" count, which leaves the first and the last: "N", a missing
// attribute and a lower-case "y" are skipped. The XML parser turns &quot; into a plain quote,
// which the JSON writer then escapes again.
const QByteArray kRules = R"X(<HTTP_REST_Server>
  <row Enable="Y" Endpoint="/api/values" Method="GET" Template="{&quot;v&quot;:$VALUE$}" Mnemonic="first"/>
  <row Enable="N" Endpoint="/api/off" Method="POST" Template="x" Mnemonic=""/>
  <row Endpoint="/api/no-enable" Method="GET" Template="y" Mnemonic=""/>
  <row Enable="y" Endpoint="/api/lower" Method="GET" Template="z" Mnemonic=""/>
  <row Enable="Y" Endpoint="/api/set" Method="POST" Template="a\b" Mnemonic=""/>
</HTTP_REST_Server><!--SW_VERSION = 1.000-->)X";

} // namespace

// Turns on each setting, with characters in the password, endpoint and template that JSON has to
// escape.
TEST(HttpDocs, BasicAuthHttpsOnlyAndCustomCertificate)
{
    Scoped_Recorders rec;
    Temp_Project p(103);
    p.Write_ParGen({{"HTTP_REST_En_User_Pass", "1"},
                    {"HTTP_REST_Username", "admin"},
                    {"HTTP_REST_Password", "p\"w/1"},
                    {"HTTP_REST_Protocol", "HTTPS"},
                    {"HTTP_REST_Use_Custom_Cert", "1"},
                    {"HTTP_REST_TLS_Certificate", "web.pem"},
                    {"HTTP_REST_TLS_Key", "web.key"}});
    ASSERT_TRUE(Write_All(p.Path("Certificates/web.pem"), "A\r\nB"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/web.key"), "K\n"));
    ASSERT_TRUE(Write_All(p.state.HTTP_REST_Server_Path, kRules));
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_EQ(p.Bin_Bytes("httpServerConverter.json").toStdString(),
              std::string(R"J({"basic_auth":{"username":"admin","password":"p\"w\/1"},"https_only":true,"rules":[)J"
                          R"J({"endpoint":"\/api\/values","method":"GET","template_string":"{\"v\":$VALUE$}"},)J"
                          R"J({"endpoint":"\/api\/set","method":"POST","template_string":"a\\b"}]})J"
                          "\r\n"));
    // The certificate passes two steps: the loader turns line ends into backslash and n and
    // completes the last line, then the JSON writer doubles the backslash. So A, CR LF, B ends up
    // as A\\nB\\n.
    EXPECT_EQ(p.Bin_Bytes("webserver.json").toStdString(),
              std::string(R"J({"certificate":"A\\nB\\n","key":"K\\n","port":443,"insecure_port":80,"bind_local":false})J"
                          "\r\n"));
    // The user name and password stand in this file as plain text, so group and others must have
    // no access.
    EXPECT_EQ(int(QFileInfo(p.Bin("httpServerConverter.json")).permissions() & 0x0777), 0x0600);
}

// With the switches off, the names and password left in ParGen.xml must not reach the output. The
// basic_auth key is left out altogether, whereas certificate and key stay as empty texts.
TEST(HttpDocs, WithoutBasicAuthOrCustomCertificate)
{
    Scoped_Recorders rec;
    Temp_Project p(103);
    p.Write_ParGen({{"HTTP_REST_En_User_Pass", "0"},
                    {"HTTP_REST_Username", "admin"},
                    {"HTTP_REST_Password", "secret"},
                    {"HTTP_REST_Protocol", "HTTP + HTTPS"},
                    {"HTTP_REST_Use_Custom_Cert", "0"},
                    {"HTTP_REST_TLS_Certificate", "web.pem"},
                    {"HTTP_REST_TLS_Key", "web.key"}});
    // The certificate exists, so its empty text in the result comes from the switch and not from a
    // missing file. The rules table is not written, which gives an empty list.
    ASSERT_TRUE(Write_All(p.Path("Certificates/web.pem"), "A\r\nB"));
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    EXPECT_EQ(p.Bin_Bytes("httpServerConverter.json"), QByteArray("{\"https_only\":false,\"rules\":[]}\r\n"));
    EXPECT_EQ(p.Bin_Bytes("webserver.json"),
              QByteArray("{\"certificate\":\"\",\"key\":\"\",\"port\":443,\"insecure_port\":80,\"bind_local\":false}\r\n"));
}

TEST(HttpDocs, NoParGenAndModelsOutsideTheHttpSeriesGiveDefaults)
{
    {
        Scoped_Recorders rec;
        Temp_Project p(103);
        ASSERT_TRUE(BuildDeviceFiles(p.state));
        EXPECT_EQ(p.Bin_Bytes("httpServerConverter.json"), QByteArray("{\"https_only\":false,\"rules\":[]}\r\n"));
    }
    ParGen_File pg;
    pg.Set("HTTP_REST_En_User_Pass", "1");
    pg.Set("HTTP_REST_Username", "u");
    pg.Set("HTTP_REST_Protocol", "HTTPS");
    pg.Set("HTTP_REST_Use_Custom_Cert", "1");
    pg.Set("HTTP_REST_TLS_Certificate", "c.pem");
    // Returns the name it is given, so the result shows whether a certificate was requested
    // without needing a file.
    const auto loader = [](const QString& n) { return n; };
    // The same settings are ignored for model 9 but read for models 100 and 199 below.
    EXPECT_EQ(HttpServerConverter_Json(Read_HTTP_Settings(pg, 9)).To_Text(), "{\"https_only\":false,\"rules\":[]}");
    EXPECT_EQ(Read_Web_Certificates(pg, 9, loader).Certificate, "");
    EXPECT_EQ(Read_Web_Certificates(pg, 199, loader).Certificate, "c.pem");
    EXPECT_TRUE(Read_HTTP_Settings(pg, 100).EnUserPass);
}

// The disabled first row lacks the same attributes without causing an error, so rows are checked
// after the Enable test. It still counts in the numbering, which is why the message says row 2.
TEST(HttpDocs, CountingRuleWithoutTemplateStopsTheBuild)
{
    Scoped_Recorders rec;
    Temp_Project p(103);
    ASSERT_TRUE(Write_All(p.state.HTTP_REST_Server_Path,
                          "<HTTP_REST_Server><row Enable=\"N\" Mnemonic=\"\"/>"
                          "<row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\" Mnemonic=\"\"/></HTTP_REST_Server>"));
    QString failure;
    EXPECT_FALSE(BuildDeviceFiles(p.state, &failure));
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_EQ(failure, "HTTP_REST_Server.xml, row 2: attribute \"Template\" is missing");
    // Written before the rules are read, so it remains after the failure; the files listed below
    // come later and must be absent.
    EXPECT_TRUE(p.Bin_Exists("network.json"));
    for (const char* name : {"httpServerConverter.json", "webserver.json", "bank1.bin", "bank2.bin"})
        EXPECT_FALSE(p.Bin_Exists(name)) << name;
}

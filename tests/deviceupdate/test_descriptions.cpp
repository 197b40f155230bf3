/*
 * Checks the text and files that describe a device update: first the building blocks, such as
 * Base64 text, model names, protection codes and address octets, then the two XML descriptions
 * that use them. The description tests set up an Update_Folder, take an Update_Run from it, change
 * a few fields and hand it to a builder or to Write_Update_Descriptions. Results are flattened to
 * indented text with Tree and compared with a golden text, or one value per Operation is collected
 * with Operation_Values. Folders and runs are local to a test, so the tests do not depend on each
 * other's order.
 */
#include "common/Models.h"
#include "deviceupdate/UpdateDescriptions.h"
#include "platform/XmlFile.h"
#include "tests/deviceupdate/DeviceupdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tess;
using tess::test::Tree;
using tess::test::Update_Folder;

namespace {
// Turns a QString into a type that gtest prints as readable text and that compares directly with a
// C string.
std::string S(const QString& s) { return s.toStdString(); }

// Values of one child of every Operation, in document order.
QStringList Operation_Values(const pugi::xml_document& doc, const char* child)
{
    // An Operation without the child still adds an empty entry, because pugixml answers a missing
    // node with an empty text. The index in the list therefore stays the index of the Operation.
    QStringList v;
    for (pugi::xml_node o : doc.first_child().child("Operations").children("Operation")) v << Qs(o.child(child).text().get());
    return v;
}
} // namespace

TEST(Base64, PaddingAndLengths)
{
    struct Case { QByteArray in; const char* out; };
    // One byte leaves two padding signs, two bytes leave one and three leave none. The last two
    // inputs reach the signs at the end of the alphabet: FB FF splits into 62, 63 and 60, which
    // gives "+/8=". Inputs with raw bytes pass their length, since a QByteArray made from a plain
    // C string would stop at the zero byte.
    const Case cases[] = {
        {QByteArray(), ""},
        {QByteArray("M"), "TQ=="},
        {QByteArray("Ma"), "TWE="},
        {QByteArray("Man"), "TWFu"},
        {QByteArray("\xff\xfe\xfd\x00", 4), "//79AA=="},
        {QByteArray("\xfb\xff", 2), "+/8="},
    };
    for (const Case& c : cases) EXPECT_EQ(S(Base64_Encode_Bytes(c.in)), c.out) << test::Hex(c.in);
}

TEST(Base64, BankSizedBlockMatchesReferenceInOneLine)
{
    // The three sizes leave the remainders 2, 0 and 1 when divided by three, so a long block is
    // tried with each kind of padding.
    for (int size : {2048, 2049, 2050}) {
        QByteArray bank(size, '\0');
        // The factor 37 is odd, so the pattern runs through all 256 byte values before it repeats.
        for (int i = 0; i < size; ++i) bank[i] = char((i * 37 + 11) & 0xFF);
        const QString text = Base64_Encode_Bytes(bank);
        EXPECT_EQ(text.toLatin1(), bank.toBase64()) << size;
        // MIME style encoders break long text into lines; the description needs the block as one
        // unbroken value.
        EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    }
}

TEST(Base64, FileMissingIsEmptyUnreadableIsAnError)
{
    QTemporaryDir dir;
    // The output starts with a text, so finding it empty afterwards proves that the call cleared
    // it and did not just leave it alone.
    QString out = QStringLiteral("x"), err;
    EXPECT_TRUE(Base64_Encode_File(dir.filePath("none.bin"), &out, &err));
    EXPECT_TRUE(out.isEmpty());
    // A folder where a file is expected cannot be read.
    EXPECT_FALSE(Base64_Encode_File(dir.path(), &out, &err));
    // The failure has to come with a message, not just a false result.
    EXPECT_FALSE(err.isEmpty());
}

TEST(UpdateHelpers, GetModelTypeBySuffixIndex)
{
    // Indexes 0 to 4 select the suffix. The others tried here fall back to the bare model, among
    // them 9, which Get_Product_Code_Index can return.
    const std::pair<int, const char*> cases[] = {
        {0, "DVQ4K09"}, {1, "DVQ4K09-R71"}, {2, "DVQ4K09-R71-E"}, {3, "DVQ4K09-R71-VPN"},
        {4, "DVQ4K09-R71-E-VPN"}, {5, "DVQ4K09"}, {9, "DVQ4K09"}, {-1, "DVQ4K09"},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(S(GetModelType("DVQ4K09", index)), expected) << index;
}

TEST(UpdateHelpers, ProductCodeIndexFromParGen)
{
    Update_Folder f;
    const QString pargen = QDir(f.project_dir).filePath("ParGen.xml");
    // This has to run before the first Put_ParGen, while the folder still has no such file.
    EXPECT_EQ(Get_Product_Code_Index(pargen, 9), 0);  // no file
    // The index follows from the parts of the product code in any letter case:
    // "DVQ4K09-IP-R71-E-B2" gives 2, which GetModelType turns into "DVQ4K09-R71-E". A code of
    // another model, here DVQ4K99 asked for as model 9, gives 0 just like an empty one.
    const std::pair<const char*, int> cases[] = {
        {"DVQ4K09-IP-R71-E-B2", 2}, {"dvq4k09-ip-r71-vpn-b2", 3}, {"DVQ4K09-MSTP-R71-E-VPN-B2", 9},
        {"DVQ4K99-IP-B2", 0}, {"", 0},
    };
    for (const auto& [code, index] : cases) {
        f.Put_ParGen(code);
        EXPECT_EQ(Get_Product_Code_Index(pargen, 9), index) << code;
    }
    // A well-formed file without the product code element counts as index 0.
    test::Write_All(pargen, "<Par_Gen><Other>1</Other></Par_Gen>");
    EXPECT_EQ(Get_Product_Code_Index(pargen, 9), 0);
    // The elements are left open, so the file does not parse. That too gives 0 and no failure.
    test::Write_All(pargen, "<Par_Gen><Select_Product_Code>");
    EXPECT_EQ(Get_Product_Code_Index(pargen, 9), 0);
}

TEST(UpdateHelpers, ProtectionCodesHaveTheBootLoaderForm)
{
    // Anchored at both ends: exactly three upper-case hex digits after a lower-case "0x", as in
    // 0x189.
    const QRegularExpression form(QStringLiteral("^0x[0-9A-F]{3}$"));
    for (int model : All_Models())
        for (int bacnet : {0, 1}) EXPECT_TRUE(form.match(Protection_Code(model, bacnet)).hasMatch()) << model;
    // Models 0 and 1 share a code, unknown models use it too; only the BACnet products have a second code.
    EXPECT_EQ(Protection_Code(0, 0), Protection_Code(1, 0));
    // Model 55 stands for a number without an entry of its own.
    EXPECT_EQ(Protection_Code(55, 0), Protection_Code(1, 0));
    for (int model : All_Models()) {
        // The comparison works both ways: it fails if one of these four models loses its second
        // code, and also if a further model gains one.
        const bool two = model == 8 || model == 9 || model == 105 || model == 106;
        EXPECT_EQ(Protection_Code(model, 1) != Protection_Code(model, 0), two) << model;
    }
    EXPECT_NE(Protection_Code(9, 0), Protection_Code(8, 0));
}

TEST(UpdateHelpers, FirmwareImageNames)
{
    // The number in the file name is not derived from the model number by a plain rule: 27 gives
    // K27, but 100 gives M04 and 131 gives M69. The unknown model 50 gets the same image as model
    // 0.
    const std::pair<int, const char*> cases[] = {
        {9, "SimQ4K09.sim"}, {0, "SimQ4K01.sim"}, {27, "SimQ4K27.sim"}, {100, "SimQ4M04.sim"},
        {131, "SimQ4M69.sim"}, {50, "SimQ4K01.sim"},
    };
    for (const auto& [model, name] : cases)
        EXPECT_EQ(Firmware_Image_Path("M", model), QStringLiteral("M") + QDir::separator() + QString::fromLatin1(name));
}

TEST(UpdateHelpers, CanonicalAddressOrRefusal)
{
    struct Case { const char* o[4]; const char* canonical; };
    // Octets are read as decimal after outer blanks are dropped, so "010" is 10 and not octal 8,
    // and " 001" is 1. Refused are values over 255, an empty octet, signs, hex, a dot or blank
    // inside an octet, and text after the number. A null canonical marks a refusal.
    const Case cases[] = {
        {{"192", "168", "2", "205"}, "192.168.2.205"},
        {{"010", " 001", "0", "00255 "}, "10.1.0.255"},
        {{"0", "0", "0", "0"}, "0.0.0.0"},
        {{"256", "1", "1", "1"}, nullptr},
        {{"1", "1", "1", ""}, nullptr},
        {{"1a", "1", "1", "1"}, nullptr},
        {{"-1", "1", "1", "1"}, nullptr},
        {{"+1", "1", "1", "1"}, nullptr},
        {{"0x1", "1", "1", "1"}, nullptr},
        {{"1.2", "3", "4", "5"}, nullptr},
        {{"1", "1", "1", "1 1"}, nullptr},
        {{"1", "1", "1", "1?x=y"}, nullptr},
    };
    for (const Case& c : cases) {
        QString out;
        const bool ok = Canonical_IP_Address(c.o[0], c.o[1], c.o[2], c.o[3], &out);
        EXPECT_EQ(ok, c.canonical != nullptr) << c.o[0] << "." << c.o[1] << "." << c.o[2] << "." << c.o[3];
        // After a refusal the content of the output is left open, so it is compared on success
        // alone.
        if (c.canonical) {
            EXPECT_EQ(S(out), c.canonical);
        }
    }
}

TEST(UpdateHelpers, FirmwareCacheIsPerUserWithTrailingSeparator)
{
    const QString dir = Firmware_Cache_Dir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(dir.endsWith(QStringLiteral("Kavrix") + QDir::separator() + QStringLiteral("SitaraFW") + QDir::separator()));
    // Qt returns this path with forward slashes on each platform, while the cache folder uses
    // native separators. Without the conversion the prefix would not match on Windows.
    const QString user_data = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    EXPECT_TRUE(dir.startsWith(user_data)) << S(dir);
}

TEST(EthernetUpdate, Model9GoldenTree)
{
    // The folder supplies small known contents, which show up in Base64 below: QUJDRA== is the
    // four letters ABCD, AQID the bytes 1, 2, 3 and eHk= the letters xy.
    Update_Folder f(9);
    Update_Run run = f.Run(9);
    run.bacnet_type = 1;  // MS/TP product: the second protection code
    pugi::xml_document doc;
    QString err;
    ASSERT_TRUE(Build_Ethernet_Update(run, doc, &err)) << S(err);
    // The order is image, first bank, second bank. Just the image operation writes the CSS, and
    // just the last operation leaves the boot loader for the application; leaving earlier would
    // cut off the operations after it. The protection code stands in the header and again in each
    // operation. Blanks count here: two per level, and a line end after the last entry.
    const char* golden = R"(Ethernet_Update
  Version=1000
  Title=Kavrix - DVQ4K09 Ethernet Update
  IP_Address_Dev=192.168.2.205
  Application_Port=10000
  Boot_Port=2008
  Boot_Port_Sec=2007
  Address_Protection=0x07800
  Protections
    Protection=0x189
  Operations
    Operation
      Ope_Protection_Enabled=0x189
      Ope_GoToBoot_Before=0
      Ope_GoToApp_Before=0
      Ope_IP_Address=
      Ope_Port=2008
      Ope_Port_Sec=2007
      Ope_Erase_Memory=0
      Ope_FileData=QUJDRA==
      Ope_Start_Address=0x8000
      Ope_Memory_Type=0
      Ope_Bank_Type=1
      Ope_Read_Back=1
      Ope_Write_CSS=1
      Ope_Address_CSS=0x07A00
      Ope_Command_CSS=0x02
      Ope_Write_Internal_Data=0
      Ope_WID_Address=0x07810
      Ope_WID_Command=0x02
      Ope_WID_Data=0x00, 0x00, 0x00, 0x01
      Ope_GoToApp_After=0
    Operation
      Ope_Protection_Enabled=0x189
      Ope_GoToBoot_Before=0
      Ope_GoToApp_Before=0
      Ope_IP_Address=
      Ope_Port=2008
      Ope_Port_Sec=2007
      Ope_Erase_Memory=0
      Ope_FileData=AQID
      Ope_Start_Address=0x07000
      Ope_Memory_Type=0
      Ope_Bank_Type=2
      Ope_Read_Back=1
      Ope_Write_CSS=0
      Ope_Address_CSS=0x07A00
      Ope_Command_CSS=0x02
      Ope_Write_Internal_Data=0
      Ope_WID_Address=0x07810
      Ope_WID_Command=0x02
      Ope_WID_Data=0x00, 0x00, 0x00, 0x01
      Ope_GoToApp_After=0
    Operation
      Ope_Protection_Enabled=0x189
      Ope_GoToBoot_Before=0
      Ope_GoToApp_Before=0
      Ope_IP_Address=
      Ope_Port=2008
      Ope_Port_Sec=2007
      Ope_Erase_Memory=0
      Ope_FileData=eHk=
      Ope_Start_Address=0x80000
      Ope_Memory_Type=0
      Ope_Bank_Type=2
      Ope_Read_Back=1
      Ope_Write_CSS=0
      Ope_Address_CSS=0x07A00
      Ope_Command_CSS=0x02
      Ope_Write_Internal_Data=0
      Ope_WID_Address=0x07810
      Ope_WID_Command=0x02
      Ope_WID_Data=0x00, 0x00, 0x00, 0x01
      Ope_GoToApp_After=1
)";
    // Compared as std::string, because gtest then shows a line by line difference for long texts.
    EXPECT_EQ(S(Tree(doc.first_child())), golden);
}

TEST(EthernetUpdate, OperationsByOptionAndModel)
{
    struct Case {
        int model, option;
        bool read_back;
        const char* start;    // Ope_Start_Address of each operation
        const char* go_app;   // Ope_GoToApp_After
        const char* css;      // Ope_Write_CSS
    };
    // Each text lists one value per operation. Model 9 with the configuration alone has the two
    // banks at 0x07000 and 0x80000, so GoToApp_After is "0 1" and no CSS is written. Models 7 and
    // 23 have one bank. Whatever the option, the 1 in go_app belongs to the last operation that is
    // really there.
    const Case cases[] = {
        {9, kUpdateFirmwareAndConfig, true, "0x8000 0x07000 0x80000", "0 0 1", "1 0 0"},
        {9, kUpdateFirmwareOnly, true, "0x8000", "1", "1"},
        {9, kUpdateConfigOnly, false, "0x07000 0x80000", "0 1", "0 0"},
        {7, kUpdateConfigOnly, true, "0x07000", "1", "0"},
        {7, kUpdateFirmwareAndConfig, false, "0x8000 0x07000", "0 1", "1 0"},
        {103, kUpdateFirmwareAndConfig, true, "0x8000 0x07000 0x80000", "0 0 1", "1 0 0"},
        {23, kUpdateConfigOnly, true, "0x07000", "1", "0"},
    };
    for (const Case& c : cases) {
        Update_Folder f(c.model);
        Update_Run run = f.Run(c.model, c.option);
        run.read_back = c.read_back;
        pugi::xml_document doc;
        // The error pointer may be null when the caller does not want the text.
        ASSERT_TRUE(Build_Ethernet_Update(run, doc, nullptr));
        const QString label = QStringLiteral("model %1 option %2").arg(c.model).arg(c.option);
        EXPECT_EQ(S(Operation_Values(doc, "Ope_Start_Address").join(' ')), c.start) << S(label);
        EXPECT_EQ(S(Operation_Values(doc, "Ope_GoToApp_After").join(' ')), c.go_app) << S(label);
        EXPECT_EQ(S(Operation_Values(doc, "Ope_Write_CSS").join(' ')), c.css) << S(label);
        // This loop would pass on an empty list, but the start addresses checked above already fix
        // the number of operations.
        for (const QString& rb : Operation_Values(doc, "Ope_Read_Back")) EXPECT_EQ(rb, c.read_back ? "1" : "0") << S(label);
        // The number of children is the same for each model and option: a setting that is switched
        // off is written as 0, not left out.
        for (pugi::xml_node o : doc.first_child().child("Operations").children("Operation"))
            EXPECT_EQ(std::distance(o.children().begin(), o.children().end()), 20) << S(label);
    }
}

TEST(EthernetUpdate, MissingBankGivesEmptyDataUnknownModelGetsDefaults)
{
    // The folder is made for model 1 and the run asks for 50, which has no entry of its own.
    Update_Folder f(1);
    QFile::remove(QDir(f.bin_dir).filePath("bank1.bin"));
    Update_Run run = f.Run(50);
    pugi::xml_document doc;
    ASSERT_TRUE(Build_Ethernet_Update(run, doc, nullptr));
    EXPECT_EQ(Qs(doc.first_child().child("Title").text().get()), "Kavrix - Ethernet Update");
    EXPECT_EQ(Qs(doc.first_child().child("Protections").child("Protection").text().get()), Protection_Code(1, 0));
    // A missing bank file is no error, unlike a missing image. Its operation stays in the list
    // with empty data, so the order of the others is kept.
    EXPECT_EQ(Operation_Values(doc, "Ope_FileData"), (QStringList{"QUJDRA==", ""}));
}

TEST(EthernetUpdate, MissingOrEmptyImageNamesTheFileAndWritesNothing)
{
    // An image of zero length is treated like a missing one.
    for (bool empty : {false, true}) {
        Update_Folder f(9);
        const QString image = Firmware_Image_Path(f.master_dir, 9);
        if (empty) test::Write_All(image, QByteArray());
        else QFile::remove(image);
        const Update_Run run = f.Run(9);
        QString err;
        EXPECT_FALSE(Write_Update_Descriptions(run, &err));
        EXPECT_TRUE(err.contains(image)) << S(err);
        // The refusal comes before the first save, so neither description is left behind.
        EXPECT_FALSE(QFile::exists(Ethernet_Update_Path(run)));
        EXPECT_FALSE(QFile::exists(Ethernet_Update_Sitara_Path(run)));
        // Without the firmware in the run the image is not needed.
        EXPECT_TRUE(Write_Update_Descriptions(f.Run(9, kUpdateConfigOnly), &err)) << S(err);
    }
}

TEST(EthernetUpdateSitara, Model9GoldenTree)
{
    Update_Folder f(9);
    Update_Run run = f.Run(9);
    // Index 2 adds "-R71-E" to HardwareName below.
    run.product_code_index = 2;
    pugi::xml_document doc;
    Build_Ethernet_Update_Sitara(run, doc);
    // The operation for the microcontroller sends the other description, Ethernet_Update.xml, so
    // the two files belong together. The configuration documents follow in sending order, with the
    // network one last. <P> stands for the folder of this run.
    const char* golden = R"(Ethernet_Update_Sitara
  Version=1000
  Title=Kavrix - PKQ4K09 Ethernet Update
  IP_Address_Dev=192.168.2.205
  PathFirmwareSitara=/home/u/.local/share/Kavrix/SitaraFW/
  SoftwareName=PKQ4K09
  SoftwareVersion=1.000
  HardwareName=DVQ4K09-R71-E
  OperationsKinetis
    Operation
      EndPoint=/api/microcontrollers/0/updateFile
      FileName=<P>/bin/Ethernet_Update.xml
      EndPointStatus=/api/microcontrollers/0/updateFileProgress
      Description=
  OperationsSitara
    Operation
      EndPoint=/api/configuration/mqttBroker
      FileName=<P>/bin/mqttBroker.json
      EndPointStatus=
      Description=MQTT Broker
    Operation
      EndPoint=/api/configuration/mqttClientConverter
      FileName=<P>/bin/mqttClientConverter.json
      EndPointStatus=
      Description=MQTT Client
    Operation
      EndPoint=/api/configuration/network
      FileName=<P>/bin/network.json
      EndPointStatus=
      Description=Network
)";
    // Marks replaces the temporary folder, whose name differs in each run, so that the text can be
    // compared with a fixed one.
    EXPECT_EQ(S(Tree(doc.first_child(), f.Marks())), golden);
}

TEST(EthernetUpdateSitara, HttpSeriesModelGoldenTree)
{
    Update_Folder f(103);
    Update_Run run = f.Run(103);
    // Index 4 gives the longest suffix, "-R71-E-VPN".
    run.product_code_index = 4;
    pugi::xml_document doc;
    Build_Ethernet_Update_Sitara(run, doc);
    // Same frame as for model 9, but the two MQTT documents give way to the HTTP server and
    // webserver ones.
    const char* golden = R"(Ethernet_Update_Sitara
  Version=1000
  Title=Kavrix - PKQ4M10 Ethernet Update
  IP_Address_Dev=192.168.2.205
  PathFirmwareSitara=/home/u/.local/share/Kavrix/SitaraFW/
  SoftwareName=PKQ4M10
  SoftwareVersion=1.000
  HardwareName=DVQ4M10-R71-E-VPN
  OperationsKinetis
    Operation
      EndPoint=/api/microcontrollers/0/updateFile
      FileName=<P>/bin/Ethernet_Update.xml
      EndPointStatus=/api/microcontrollers/0/updateFileProgress
      Description=
  OperationsSitara
    Operation
      EndPoint=/api/configuration/httpServerConverter
      FileName=<P>/bin/httpServerConverter.json
      EndPointStatus=
      Description=HTTP Server
    Operation
      EndPoint=/api/configuration/webserver
      FileName=<P>/bin/webserver.json
      EndPointStatus=
      Description=webserver
    Operation
      EndPoint=/api/configuration/network
      FileName=<P>/bin/network.json
      EndPointStatus=
      Description=Network
)";
    EXPECT_EQ(S(Tree(doc.first_child(), f.Marks())), golden);
}

TEST(EthernetUpdate, HttpSeriesModelHeaderAndData)
{
    Update_Folder f(103);
    pugi::xml_document doc;
    ASSERT_TRUE(Build_Ethernet_Update(f.Run(103), doc, nullptr));
    const QString tree = Tree(doc.first_child());
    // Cuts the text before the list of operations, so the header can be compared alone.
    const QString header = tree.left(tree.indexOf(QStringLiteral("  Operations\n")));
    EXPECT_EQ(S(header), S(QStringLiteral("Ethernet_Update\n  Version=1000\n  Title=Kavrix - DVQ4M10 Ethernet Update\n"
                                          "  IP_Address_Dev=192.168.2.205\n  Application_Port=10000\n  Boot_Port=2008\n"
                                          "  Boot_Port_Sec=2007\n  Address_Protection=0x07800\n  Protections\n"
                                          "    Protection=%1\n").arg(Protection_Code(103, 0))));
    EXPECT_EQ(Operation_Values(doc, "Ope_FileData"), (QStringList{"QUJDRA==", "AQID", "eHk="}));
    // Three operations, each with the same code as the header.
    EXPECT_EQ(Operation_Values(doc, "Ope_Protection_Enabled"), QStringList(3, Protection_Code(103, 0)));
}

TEST(EthernetUpdateSitara, UnknownModelNamesAndAbsolutePaths)
{
    // Model 60 is unknown. Its title drops the model name, while the software and hardware names
    // fall back to the K07 names; the suffix from the product code index is still added.
    Update_Folder f(1);
    Update_Run run = f.Run(60);
    run.product_code_index = 1;
    pugi::xml_document doc;
    Build_Ethernet_Update_Sitara(run, doc);
    const pugi::xml_node root = doc.first_child();
    EXPECT_EQ(Qs(root.child("Title").text().get()), "Kavrix - Ethernet Update");
    EXPECT_EQ(Qs(root.child("SoftwareName").text().get()), "PKQ4K07");
    EXPECT_EQ(Qs(root.child("HardwareName").text().get()), "DVQ4K07-R71");
    // Relative paths would depend on the working directory of the program that reads the
    // description.
    for (pugi::xml_node list : {root.child("OperationsKinetis"), root.child("OperationsSitara")})
        for (pugi::xml_node o : list.children("Operation"))
            EXPECT_TRUE(QDir::isAbsolutePath(Qs(o.child("FileName").text().get())));
    // Also shows that the Sitara list is not empty, which the loop above would not notice.
    EXPECT_STREQ(root.child("OperationsSitara").last_child().child("Description").text().get(), "Network");
}

TEST(UpdateDescriptions, WrittenFilesHaveNoDeclarationNoCommentAndAreRewrittenWhole)
{
    Update_Folder f(9);
    Update_Run run = f.Run(9);
    ASSERT_TRUE(Write_Update_Descriptions(run, nullptr));
    for (const QString& path : {Ethernet_Update_Path(run), Ethernet_Update_Sitara_Path(run)}) {
        const QByteArray bytes = test::Read_All(path);
        // A reader finds the root element at the very start of the file.
        EXPECT_FALSE(bytes.contains("<?xml"));
        EXPECT_FALSE(bytes.contains("<!--"));
    }
    EXPECT_EQ(Ethernet_Update_Sitara_Path(run), QDir(f.program_dir).filePath("Ethernet_Update_Sitara.xml").replace('/', QDir::separator()));
    // A second run with fewer operations leaves nothing of the first.
    run.ip_address = QStringLiteral("10.0.0.1");
    run.update_option = kUpdateFirmwareOnly;
    ASSERT_TRUE(Write_Update_Descriptions(run, nullptr));
    const QString boot = test::Tree_Of_File(Ethernet_Update_Path(run));
    // The four leading blanks and the line end match an Operation entry and not the Operations
    // list around it, so the count is the number of operations.
    EXPECT_EQ(boot.count(QStringLiteral("\n    Operation\n")), 1);
    // The address of the first run must be gone from the boot description, and the line below
    // expects the new one in the other file.
    EXPECT_FALSE(boot.contains(QStringLiteral("192.168.2.205")));
    EXPECT_TRUE(test::Tree_Of_File(Ethernet_Update_Sitara_Path(run)).contains(QStringLiteral("IP_Address_Dev=10.0.0.1\n")));
}

TEST(UpdateDescriptions, SaveFailureIsReported)
{
    Update_Folder f(9);
    Update_Run run = f.Run(9);
    // This folder does not exist and saving does not create it, so the write has to fail although
    // the image and banks are in place.
    run.program_dir = QDir(f.program_dir).filePath("missing/folder");
    QString err;
    EXPECT_FALSE(Write_Update_Descriptions(run, &err));
    EXPECT_FALSE(err.isEmpty());
}

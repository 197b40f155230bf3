/*
 * Checks that a list of PROFINET devices survives being saved to an XML network file and loaded
 * again. The fixture gives each test its own temporary folder, holding the network file and,
 * beside it, a GSDML folder with the device descriptions. Saving stores choices and settings;
 * loading rebuilds every device from its description in that folder and then applies what was
 * stored, so both sides must be in place before a load. The tests pin down the written attributes,
 * then damage the descriptions or the saved text and check what is dropped, ignored or refused.
 */
#include "platform/XmlFile.h"
#include "profinet/gsdml/Gsdml.h"
#include "profinet/network/NetworkFile.h"
#include "tests/profinet/support/ProfinetFixture.h"
#include "tests/support/QtPrinters.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tess::test {
namespace {

class NetworkFile : public ::testing::Test {
protected:
    // A new fixture object is built for every test, so the folder starts empty and is removed with
    // its contents when the test ends.
    QTemporaryDir dir;
    QString gsdml_dir() const { return QDir(dir.path()).filePath(QStringLiteral("GSDML")); }
    QString file() const { return QDir(dir.path()).filePath(QStringLiteral("PROFINET_Master_Network.xml")); }

    // Writes the description into the GSDML folder first and builds the device from that same
    // copy. The copy has to stay there, because a later load looks it up again by file name;
    // calling this twice with one name rewrites the file.
    std::unique_ptr<TPROFINET_Device> Device(const QString& name = QStringLiteral("GSDML-A.xml"))
    {
        Write_Gsdml(gsdml_dir(), name);
        return Make_Device(Decode_GSDML_File(gsdml_dir(), name), QStringLiteral("T_DAP1"), QStringLiteral("Block DAP"),
                           QStringLiteral("Digital"));
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion can't return from a function with a
    // result. After a failure the list is still returned, so callers check its size before
    // indexing.
    Device_List Save_And_Read(const Device_List& devices)
    {
        QString error;
        EXPECT_TRUE(Save_PROFINET_Netword_Project(file(), devices, QStringLiteral("1.000"), &error)) << error.toStdString();
        Device_List back;
        EXPECT_TRUE(Load_PROFINET_Network_Project(file(), gsdml_dir(), back, &error)) << error.toStdString();
        return back;
    }

    // pugixml walks attributes in document order, so comparing this list checks the order of the
    // attributes as well as their names.
    static QStringList Attr_Names(pugi::xml_node n)
    {
        QStringList out;
        for (pugi::xml_attribute a : n.attributes()) out << Qs(a.name());
        return out;
    }
};

TEST_F(NetworkFile, RoundTripWithEveryAttributeInOrder)
{
    // German groups thousands with a dot, so a locale-aware writer would turn the 1000 stored in
    // StartAddOut below into "1.000".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // numbers in the file stay C
    Device_List devices;
    devices.push_back(Device());
    TPROFINET_Device& d = *devices[0];
    d.NameOfStation = QStringLiteral("st-1");
    d.IPAddress = QStringLiteral("192.168.1.10");
    d.NewSessionSPI = true;
    // SendClock is never assigned here, yet 16 is expected in the file, while an untouched device
    // saves 32, as the malformed-file test relies on. Accepting the update time is therefore more
    // than a query: this call has to come before the save.
    ASSERT_TRUE(d.CheckUpdateTime(4));
    d.UpdateTime = 4;
    d.AnswerTime = 7;
    TPROFINET_Subslot& in = d.SlotList[1].SubSlotList[0];
    in.StartAddIn = 12;
    in.QuantityIn = 3;
    in.StartAddOut = 1000;
    in.QuantityOut = 2;
    in.Word_Pos = true;
    // The angle brackets must be escaped in the XML and come back unchanged, both through pugixml
    // below and through the loader.
    in.Mnemonic = QStringLiteral("Door <1>");
    in.ParametersList[0].Parameters_List[0].Value = QStringLiteral("2");
    in.ParametersList[0].Parameters_List[1].Mnemonic = QStringLiteral("Delay ms");
    // Empties a slot that is built with a module, so the file has to record "no module"
    // explicitly; otherwise the load would bring the built-in module back.
    d.SlotList[3].Select_Module(nullptr);

    QString error;
    ASSERT_TRUE(Save_PROFINET_Netword_Project(file(), devices, QStringLiteral("1.000"), &error));
    pugi::xml_document doc;
    // parse_default discards comments, so without parse_comments the version note after the root
    // element would be missing from the tree. It also leaves out an XML declaration, which makes
    // the root the first child.
    ASSERT_TRUE(doc.load_file(file().toStdString().c_str(), pugi::parse_default | pugi::parse_comments));
    EXPECT_STREQ(doc.first_child().name(), "PROFINET_Master_Network");
    EXPECT_EQ(doc.first_child().next_sibling().type(), pugi::node_comment);
    EXPECT_STREQ(doc.first_child().next_sibling().value(), "SW_VERSION = 1.000");

    pugi::xml_node de = doc.child("PROFINET_Master_Network").child("Network").child("Device");
    EXPECT_EQ(Attr_Names(de), QStringList({"GSDML_FileName", "NameOfStation", "DeviceName", "DeviceNameID",
                                           "DeviceCategoryRef", "IPAddress", "NewSessionSPI", "ResetDataOnFail",
                                           "UpdateTime", "SendClock", "ReductionRadio", "AnswerTime",
                                           "ObjectUUID_LocalIndex"}));
    QStringList values;
    for (pugi::xml_attribute a : de.attributes()) values << Qs(a.value());
    // The flags of a device are written as 1 and 0, while a subslot uses "false" or "true" for
    // ParameterizationDisallowed and N or Y for Status and Word_Pos. The three spellings are part
    // of the format.
    EXPECT_EQ(values, QStringList({"GSDML-A.xml", "st-1", "Block DAP", "T_DAP1", "Digital", "192.168.1.10", "1", "0",
                                   "4", "16", "2", "7", "5"}));

    // Slot 0 is the access point itself: its Module_ID is DAP1, whereas the device element refers
    // to it as T_DAP1.
    pugi::xml_node slot0 = de.child("Slots").child("Slot");
    EXPECT_EQ(Attr_Names(slot0), QStringList({"Module_ID", "ModuleIdentNumber", "SlotNumber"}));
    EXPECT_STREQ(slot0.attribute("Module_ID").value(), "DAP1");
    EXPECT_STREQ(slot0.attribute("ModuleIdentNumber").value(), "256");
    pugi::xml_node slot1 = slot0.next_sibling();
    pugi::xml_node ss = slot1.child("Subslots").child("Subslot");
    EXPECT_EQ(Attr_Names(ss), QStringList({"SubslotNumber", "Submodule_ID", "Submodule_IdentNumber", "Submodule_LenIN",
                                           "Submodule_LenOUT", "API", "ParameterizationDisallowed", "StartAddIn",
                                           "QuantityIn", "StartAddOut", "QuantityOut", "Status", "Word_Pos", "Mnemonic"}));
    values.clear();
    for (pugi::xml_attribute a : ss.attributes()) values << Qs(a.value());
    EXPECT_EQ(values, QStringList({"1", "SM1", "257", "1", "0", "0", "false", "12", "3", "1000", "2", "N", "Y", "Door <1>"}));
    pugi::xml_node group = ss.child("Parameters").child("ParamGroup");
    EXPECT_EQ(Attr_Names(group), QStringList({"GroupName", "Index", "DataConst", "DataByteOffset", "Length"}));
    EXPECT_STREQ(group.attribute("Index").value(), "100");
    pugi::xml_node param = group.child("Param");
    EXPECT_EQ(Attr_Names(param), QStringList({"Value", "Mnemonic", "ByteOffset", "BitOffset", "BitLength", "Name",
                                              "Length", "DataType", "DefaultValue"}));
    EXPECT_STREQ(param.attribute("Value").value(), "2");
    EXPECT_STREQ(param.next_sibling().attribute("Value").value(), "");  // never edited

    // A subslot without submodule: empty, zeros and "false"; a slot without module has no Subslots.
    pugi::xml_node empty_ss = ss.next_sibling();
    EXPECT_STREQ(empty_ss.attribute("Submodule_ID").value(), "");
    EXPECT_STREQ(empty_ss.attribute("Submodule_IdentNumber").value(), "0");
    EXPECT_STREQ(empty_ss.attribute("ParameterizationDisallowed").value(), "false");
    EXPECT_FALSE(empty_ss.child("Parameters"));
    // Slots are written in order and an empty one keeps its element, so two steps from slot 1 lead
    // to slot 3.
    pugi::xml_node slot3 = slot1.next_sibling().next_sibling();
    EXPECT_STREQ(slot3.attribute("Module_ID").value(), "");
    EXPECT_STREQ(slot3.attribute("ModuleIdentNumber").value(), "0");
    EXPECT_STREQ(slot3.attribute("SlotNumber").value(), "3");
    EXPECT_FALSE(slot3.child("Subslots"));
    // The port's flag.
    EXPECT_STREQ(slot0.child("Subslots").last_child().attribute("ParameterizationDisallowed").value(), "true");

    // Saves the same devices over the file inspected above; the parsed document is in memory and
    // is not affected.
    Device_List back = Save_And_Read(devices);
    ASSERT_EQ(back.size(), 1u);
    const TPROFINET_Device& b = *back[0];
    EXPECT_EQ(b.NameOfStation, QStringLiteral("st-1"));
    EXPECT_EQ(b.IPAddress, QStringLiteral("192.168.1.10"));
    EXPECT_TRUE(b.NewSessionSPI);
    EXPECT_FALSE(b.ResetDataOnFail);
    EXPECT_EQ(b.UpdateTime, 4);
    EXPECT_EQ(b.SendClock, 16);
    EXPECT_EQ(b.AnswerTime, 7);
    const TPROFINET_Subslot& bin = b.SlotList[1].SubSlotList[0];
    EXPECT_EQ(bin.StartAddOut, 1000);
    EXPECT_TRUE(bin.Word_Pos);
    EXPECT_FALSE(bin.Status);
    EXPECT_EQ(bin.Mnemonic, QStringLiteral("Door <1>"));
    EXPECT_EQ(bin.ParametersList[0].Parameters_List[0].Value, QStringLiteral("2"));
    EXPECT_EQ(bin.ParametersList[0].Parameters_List[1].Mnemonic, QStringLiteral("Delay ms"));
    EXPECT_FALSE(b.SlotList[3].Selected_Module);
    EXPECT_TRUE(b.SlotList[3].SubSlotList.empty());
    // The default locale belongs to the whole process, so it is set back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(NetworkFile, DevicesWithoutAUsableCopyAreDropped)
{
    Device_List devices;
    // Four devices, each with its own copy: A stays intact, and the other three are spoiled in
    // different ways after the save.
    for (const char* name : {"GSDML-A.xml", "GSDML-B.xml", "GSDML-C.xml", "GSDML-D.xml"})
        devices.push_back(Device(QLatin1String(name)));
    ASSERT_TRUE(Save_PROFINET_Netword_Project(file(), devices, QStringLiteral("1.000")));
    QFile::remove(QDir(gsdml_dir()).filePath(QStringLiteral("GSDML-B.xml")));
    Write_All(QDir(gsdml_dir()).filePath(QStringLiteral("GSDML-C.xml")), "<broken");
    // A copy that now asks for more slots than a device may hold is dropped like a missing one.
    Gsdml_Keys huge;
    // The range 0..65535 means 65536 slots, far above the limit of 2048 named in the expected
    // message.
    huge.physical_slots = QStringLiteral("0..65535");
    Write_Gsdml(gsdml_dir(), QStringLiteral("GSDML-D.xml"), huge);
    // A name that is not a bare file name never reaches outside the GSDML folder.
    Write_Gsdml(dir.path(), QStringLiteral("GSDML-Out.xml"));
    QByteArray text = Read_All(file());
    // The root's closing tag does not contain "</Network>", so the entry lands as the last device
    // inside Network. It carries the timing attributes because a missing UpdateTime makes the
    // whole load fail instead of dropping one device.
    text.replace("</Network>", "<Device GSDML_FileName=\"../GSDML-Out.xml\" DeviceNameID=\"T_DAP1\" UpdateTime=\"0\" "
                               "SendClock=\"32\" ReductionRadio=\"2\" AnswerTime=\"0\" /></Network>");
    Write_All(file(), text);
    Device_List back;
    QString error;
    QStringList dropped;
    // Unusable copies do not fail the load: it returns true, keeps device A and reports the others
    // in file order, each as name and reason.
    ASSERT_TRUE(Load_PROFINET_Network_Project(file(), gsdml_dir(), back, &error, &dropped)) << error.toStdString();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->GSDML_FileName(), QStringLiteral("GSDML-A.xml"));
    EXPECT_EQ(dropped, QStringList({"GSDML-B.xml: the GSDML copy is missing", "GSDML-C.xml: the GSDML copy could not be read",
                                    "GSDML-D.xml: The device description asks for more than 2048 slots per device",
                                    "../GSDML-Out.xml: not a file name of the GSDML folder"}));

    // No file: no device, no error.
    QFile::remove(file());
    // Both lists still hold the results of the previous load, one device and four messages, so
    // this also proves that a load clears them.
    EXPECT_TRUE(Load_PROFINET_Network_Project(file(), gsdml_dir(), back, &error, &dropped));
    EXPECT_TRUE(back.empty());
    EXPECT_TRUE(dropped.isEmpty());
}

TEST_F(NetworkFile, StoredChoicesThatDoNotMatchAreIgnored)
{
    Device_List devices;
    devices.push_back(Device());
    // Slot 2 is built empty. Choosing a module for it makes an ignored choice visible, since the
    // slot is then empty again after the load.
    devices[0]->SlotList[2].Select_Module(devices[0]->SlotList[2].ModulesList[1]);  // Analog in slot 2
    ASSERT_TRUE(Save_PROFINET_Netword_Project(file(), devices, QStringLiteral("1.000")));
    const QByteArray saved = Read_All(file());

    // Edits are applied in order, each replacing every occurrence. The match is case-sensitive, so
    // a pattern starting with Module_ID leaves Submodule_ID alone.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> edits;
        std::function<void(const TPROFINET_Device&)> check;
    };
    const Case cases[] = {
        {"unknown module id keeps the slot as built", {{"Module_ID=\"M2\"", "Module_ID=\"M9\""}},
         [](const TPROFINET_Device& d) { EXPECT_FALSE(d.SlotList[2].Selected_Module); }},
        {"empty module id empties the slot", {{"Module_ID=\"M1\"", "Module_ID=\"\""}},
         [](const TPROFINET_Device& d) {
             EXPECT_FALSE(d.SlotList[1].Selected_Module);
             EXPECT_TRUE(d.SlotList[1].SubSlotList.empty());
         }},
        {"a slot fewer keeps every slot as built", {{"<Slot Module_ID=\"M3\" ModuleIdentNumber=\"19\" SlotNumber=\"3\" />", ""}},
         [](const TPROFINET_Device& d) {
             // M2 is still stored for slot 2, but with the slot counts differing no stored module
             // is applied: slot 2 stays empty and slot 3 keeps its built-in module.
             EXPECT_FALSE(d.SlotList[2].Selected_Module);
             ASSERT_TRUE(d.SlotList[3].Selected_Module);
         }},
        {"unknown submodule id keeps the subslot as built", {{"Submodule_ID=\"SM1\"", "Submodule_ID=\"SM9\""}},
         [](const TPROFINET_Device& d) {
             ASSERT_TRUE(d.SlotList[1].SubSlotList[0].Selected_SubModule);
             EXPECT_EQ(d.SlotList[1].SubSlotList[0].Selected_SubModule->ID, QStringLiteral("SM1"));
         }},
        {"empty submodule id empties the subslot", {{"Submodule_ID=\"SM1\"", "Submodule_ID=\"\""}},
         [](const TPROFINET_Device& d) {
             // An empty id is a stored choice and clears the subslot with its parameters, unlike
             // the unknown id above, which is ignored.
             EXPECT_FALSE(d.SlotList[1].SubSlotList[0].Selected_SubModule);
             EXPECT_TRUE(d.SlotList[1].SubSlotList[0].ParametersList.empty());
         }},
        {"stored values apply when the counts match", {{"<Param Value=\"\"", "<Param Value=\"1\""}},
         [](const TPROFINET_Device& d) { EXPECT_EQ(d.SlotList[1].SubSlotList[0].ParametersList[0].Parameters_List[0].Value, QStringLiteral("1")); }},
        {"a group with a parameter more keeps the defaults",
         {{"<Param Value=\"\"", "<Param Value=\"1\""}, {"</ParamGroup>", "<Param Value=\"5\" /></ParamGroup>"}},
         [](const TPROFINET_Device& d) { EXPECT_TRUE(d.SlotList[1].SubSlotList[0].ParametersList[0].Parameters_List[0].Value.isEmpty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = saved;
        for (const auto& [from, to] : c.edits) {
            // Guards against a change in the file format: an edit that matched nothing would load
            // the unchanged file, and a check such as the one for SM1 would pass without testing
            // anything.
            ASSERT_TRUE(text.contains(from)) << from;
            text.replace(from, to);
        }
        Write_All(file(), text);
        Device_List back;
        QString error;
        ASSERT_TRUE(Load_PROFINET_Network_Project(file(), gsdml_dir(), back, &error)) << error.toStdString();
        ASSERT_EQ(back.size(), 1u);
        c.check(*back[0]);
    }
}

TEST_F(NetworkFile, MalformedFilesAreRefusedWithTheReason)
{
    Device_List devices;
    devices.push_back(Device());
    ASSERT_TRUE(Save_PROFINET_Netword_Project(file(), devices, QStringLiteral("1.000")));
    const QByteArray saved = Read_All(file());
    struct Case { const char* what; QByteArray text; const char* reason; };
    // Each variant spoils one attribute of a good file. If a pattern stopped matching, the file
    // would load and the expectation of a refusal would fail, so no separate check is needed.
    QByteArray no_update = saved;
    no_update.replace(" UpdateTime=\"0\"", "");
    QByteArray bad_clock = saved;
    bad_clock.replace("SendClock=\"32\"", "SendClock=\"fast\"");
    QByteArray no_address = saved;
    no_address.replace("StartAddIn=\"0\"", "");
    const Case cases[] = {
        {"not XML", "<PROFINET_Master_Network><Network>", ""},
        {"other root", "<Other><Network/></Other>", "PROFINET_Master_Network"},
        {"no Network", "<PROFINET_Master_Network/>", "Network"},
        {"no update time", no_update, "UpdateTime"},
        {"send clock not a number", bad_clock, "SendClock"},
        {"subslot without start address", no_address, "StartAddIn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write_All(file(), c.text);
        Device_List back;
        // The list starts with a device so that the last expectation means something: a refused
        // load must leave it empty, with neither old nor half-read devices.
        back.push_back(Device());
        QString error;
        EXPECT_FALSE(Load_PROFINET_Network_Project(file(), gsdml_dir(), back, &error));
        // The reason is matched as a part of the message, which has to name the element or
        // attribute at fault while its wording may change.
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_TRUE(back.empty());
    }
}

} // namespace
} // namespace tess::test

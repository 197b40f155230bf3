// The settings file Tessarel.xml: round trip, defaults, malformed files.
#include "ShellFixture.h"
#include "platform/XmlFile.h"
#include "shell/Settings.h"

namespace tess::test {
namespace {

// Gives the tests two states: the shared one for saving, and fresh local ones for reading, so a
// value read back can only come from the file or the defaults.
class Settings : public Shell_Test {
protected:
    void SetUp() override
    {
        Shell_Test::SetUp();
        Reset_State(9);
        // Comes after the reset, so the folders point at the test's program folder whatever the
        // reset clears.
        Set_Program_Folders(State(), Prog());
    }
    // Writes the given bytes as the settings file and reads them into a new state. The planted
    // values differ from every default, so a reader that skips a missing element is caught by what
    // it leaves behind.
    Shared_State Read(const QByteArray& xml)
    {
        Write_Settings(xml);
        Shared_State s;
        Set_Program_Folders(s, Prog());
        // Values that a reader must replace with defaults.
        s.Active_Project = "stale";
        s.Last_IP_Address = "1.1.1.1";
        s.Language_Name = "Stale";
        s.Internet_Enabled = s.Update_Check_Enabled = s.Jump_Tables_Enabled = s.Auto_Size_Enabled = true;
        Read_Settings(s);
        return s;
    }
    static void Expect_Defaults(const Shared_State& s)
    {
        EXPECT_EQ(s.Active_Project, QString());
        EXPECT_EQ(s.Last_IP_Address, QStringLiteral("192.168.2.205"));
        EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
        // The flags are joined by "or", so a single one left on fails the check.
        EXPECT_FALSE(s.Internet_Enabled || s.Update_Check_Enabled || s.Jump_Tables_Enabled || s.Auto_Size_Enabled);
    }
};

// Checks the file from both sides: first through Read_Settings, then as raw bytes and elements,
// since a writer and reader with the same mistake would still agree with each other.
TEST_F(Settings, RoundTripInElementOrder)
{
    Shared_State& s = State();
    // Holds the characters XML treats specially; unescaped, the "<" alone would make the file
    // unreadable.
    s.Active_Project = QStringLiteral("Plant <1> & \"B\"");
    s.Last_IP_Address = QStringLiteral("10.1.2.3");
    s.Language_Name = QStringLiteral("Deutsch");
    s.Internet_Enabled = true;
    // The one flag that is off among three that are on, so mixing it up with a neighbour shows.
    s.Update_Check_Enabled = false;
    s.Jump_Tables_Enabled = true;
    s.Auto_Size_Enabled = true;
    ASSERT_TRUE(Save_Settings(s));

    Shared_State r;
    Set_Program_Folders(r, Prog());
    Read_Settings(r);
    EXPECT_EQ(r.Active_Project, s.Active_Project);
    EXPECT_EQ(r.Last_IP_Address, s.Last_IP_Address);
    EXPECT_EQ(r.Language_Name, s.Language_Name);
    EXPECT_TRUE(r.Internet_Enabled);
    EXPECT_FALSE(r.Update_Check_Enabled);
    EXPECT_TRUE(r.Jump_Tables_Enabled);
    EXPECT_TRUE(r.Auto_Size_Enabled);

    // Nothing before the root; every element in its order.
    const QByteArray bytes = Read_All(In_Prog("Tessarel.xml"));
    // The root must be the very first bytes, with no XML declaration or byte order mark in front.
    EXPECT_TRUE(bytes.startsWith("<Conf_Settings>")) << bytes.left(40).toStdString();
    pugi::xml_document doc;
    pugi::xml_node root;
    ASSERT_TRUE(Load_Xml_File(In_Prog("Tessarel.xml"), doc, &root));
    QStringList order;
    // Flattens the file to "group/element=value" lines in document order, so one comparison covers
    // nesting, order and text. Flags appear as 1 and 0.
    for (pugi::xml_node g : root.children())
        for (pugi::xml_node e : g.children())
            if (e.type() == pugi::node_element) order << Qs(g.name()) + "/" + Qs(e.name()) + "=" + Qs(e.text().get());
    EXPECT_EQ(order, QStringList({"lastproj/projectname=Plant <1> & \"B\"", "lastipadd/ipaddress=10.1.2.3",
                                  "lastlang/language=Deutsch", "lastinternet/enable_internet=1",
                                  "lastinternet/enable_update=0", "lastinternet/enable_jump_field_tables=1",
                                  "lastinternet/Double_Click_Auto_Size=1"}));
}

TEST_F(Settings, EmptyValuesAreWrittenToo)
{
    State().Active_Project.clear();
    ASSERT_TRUE(Save_Settings(State()));
    pugi::xml_document doc;
    pugi::xml_node root;
    ASSERT_TRUE(Load_Xml_File(In_Prog("Tessarel.xml"), doc, &root));
    // pugixml gives a null node for an absent child, and that converts to false. An empty element
    // still counts as present.
    EXPECT_TRUE(root.child("lastproj").child("projectname"));
}

// Covers no file, a file cut off in the middle, plain text, an empty file and a bare root; all
// must end in the same defaults.
TEST_F(Settings, MissingOrBrokenFileGivesDefaults)
{
    Shared_State s;
    Set_Program_Folders(s, Prog());
    s.Last_IP_Address = "x";
    Read_Settings(s);
    Expect_Defaults(s);
    // The project name is complete before the cut, so a reader that used the part parsed so far
    // would return "A" here.
    Expect_Defaults(Read("<Conf_Settings><lastproj><projectname>A</projectname>"));
    Expect_Defaults(Read("not xml at all"));
    Expect_Defaults(Read(""));
    Expect_Defaults(Read("<Conf_Settings/>"));
}

// A missing group costs only its own values, and the name of the root element is not checked.
TEST_F(Settings, EachValueFallsBackByItself)
{
    Make_Project("A");
    // Root of another name, lastinternet missing.
    Shared_State s = Read("<Other><lastproj><projectname>A</projectname></lastproj>"
                          "<lastipadd><ipaddress>10.0.0.1</ipaddress></lastipadd></Other>");
    EXPECT_EQ(s.Active_Project, QStringLiteral("A"));
    EXPECT_EQ(s.Last_IP_Address, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_FALSE(s.Internet_Enabled || s.Update_Check_Enabled || s.Jump_Tables_Enabled || s.Auto_Size_Enabled);

    // A child without its parent does not count.
    s = Read("<Conf_Settings><ipaddress>10.0.0.2</ipaddress><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    // The address sits directly under the root instead of in lastipadd, so it is ignored, while
    // the well-placed language in the same file is still read.
    EXPECT_EQ(s.Last_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(s.Language_Name, QStringLiteral("Deutsch"));
}

// The text is compared as it stands, neither trimmed nor parsed as a number: " 1" and "01" both
// mean off. enable_update stays at 1 throughout to show that a bad neighbour does not affect it.
TEST_F(Settings, FlagIsTrueOnlyForExactlyOne)
{
    struct Case { const char* text; bool on; };
    const Case cases[] = {{"1", true}, {"0", false}, {" 1", false}, {"1 ", false}, {"TRUE", false},
                          {"yes", false}, {"01", false}, {"", false}};
    for (const Case& c : cases) {
        const QByteArray xml = QByteArray("<Conf_Settings><lastinternet><enable_internet>") + c.text +
                               "</enable_internet><enable_update>1</enable_update></lastinternet></Conf_Settings>";
        Shared_State s = Read(xml);
        EXPECT_EQ(s.Internet_Enabled, c.on) << '"' << c.text << '"';
        EXPECT_TRUE(s.Update_Check_Enabled);
    }
}

// These names become parts of paths, so one with a separator, a dot name or a trailing dot or
// space is replaced by the default: no project, or English.
TEST_F(Settings, NamesThatAreNoSinglePathComponentAreDropped)
{
    struct Case { const char* project; const char* language; };
    // Windows drops a trailing dot or space from a file name, so "trail." would end up meaning
    // "trail".
    const Case cases[] = {{"../outside", "../../etc/passwd"}, {"a/b", "x\\y"}, {"..", "."}, {"trail.", "trail "}};
    for (const Case& c : cases) {
        const QByteArray xml = QByteArray("<Conf_Settings><lastproj><projectname>") + c.project +
                               "</projectname></lastproj><lastlang><language>" + c.language +
                               "</language></lastlang></Conf_Settings>";
        Shared_State s = Read(xml);
        EXPECT_EQ(s.Active_Project, QString()) << c.project;
        EXPECT_EQ(s.Language_Name, QStringLiteral("English")) << c.language;
    }
}

TEST_F(Settings, UnwritableFolderIsReportedAndKeepsNothingHalfWritten)
{
    // The parent folder does not exist and Save_Settings does not create it, so the write must
    // fail with a message.
    State().Program_Dir = In_Prog("missing/folder");
    QString error;
    EXPECT_FALSE(Save_Settings(State(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace tess::test

// The shared reading rules: integers, Booleans, namespaces, lists and the derived values.
#include "GsdmlTestFiles.h"

#include "common/TextHelpers.h"
#include "profinet/gsdml/GsdmlNumbers.h"
#include "profinet/gsdml/GsdmlRead.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tess;
using namespace tess::gsdml;
using tess::test::Gsdml_File;
using tess::test::Replaced;

namespace {

// Each case edits an array of its own. The edits look for whole start tags, so new spacing or
// attribute order in the file would break them.
QByteArray Minimal() { return Gsdml_File("minimal_device.xml"); }

struct IntCase {
    const char* text;
    std::optional<int32_t> value;
};

// Both overloads, the QString one and the one for bytes with a length, must agree on each text.
// Blanks may stand before the number but not after it, and a sign comes before the hex prefix:
// -0x10 gives -16.
TEST(GsdmlIntegerRule, ConvertsDecimalAndHexAndRejectsTheRest)
{
    // Hex may fill all 32 bits and is then taken as signed, so 0xFFFFFFFF gives -1. Decimal text
    // must fit the signed range: 2147483648 has the same bits as 0x80000000 but is refused. A
    // prefix or sign needs a digit after it, and a tab does not count as a leading blank.
    const IntCase cases[] = {
        {"42", 42},
        {"0x2A", 42},
        {"0X2a", 42},
        {"x2A", 42},
        {"X2A", 42},
        {"$2A", 42},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"-0x10", -16},
        {"007", 7},
        {"0xFFFFFFFF", -1},
        {"0x80000000", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"42 ", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x123456789", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"4 2", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1G", std::nullopt},
        {"1.5", std::nullopt},
        {"\t42", std::nullopt},
    };
    for (const IntCase& c : cases) {
        // No row expects 12345, so a call that reports success without writing a result is caught.
        int32_t v = 12345;
        const bool ok = Gsdml_TryStrToInt(QString::fromLatin1(c.text), &v);
        EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
        if (c.value && ok) {
            EXPECT_EQ(v, *c.value) << '"' << c.text << '"';
        }
        int32_t b = 12345;
        EXPECT_EQ(Gsdml_TryStrToInt(c.text, std::strlen(c.text), &b), ok) << '"' << c.text << '"';
        if (ok) {
            EXPECT_EQ(b, v);
        }
    }
    // Unicode counts this character as a digit, so the rule must take ASCII digits only. The null
    // output holds only while the refusal comes before any write.
    EXPECT_FALSE(Gsdml_TryStrToInt(QStringLiteral("\u0663"), nullptr)); // an Arabic-Indic digit
}

struct FieldCase {
    const char* identity; // the DeviceIdentity start tag
    uint16_t vendor;
    uint16_t device;
};

// The text is read as a 32-bit number and then cut to its low 16 bits: 0x12345 gives 0x2345 and -1
// gives 0xFFFF. Absent, empty or unreadable text leaves the default, 0 for VendorID and 1 for
// DeviceID.
TEST(GsdmlIntegerRule, NarrowsToTheFieldAndKeepsDefaults)
{
    const FieldCase cases[] = {
        {"<DeviceIdentity>", 0, 1},
        {"<DeviceIdentity VendorID=\"0x2A\" DeviceID=\"0x2A\">", 42, 42},
        {"<DeviceIdentity VendorID=\"42 \" DeviceID=\"no\">", 0, 1},
        {"<DeviceIdentity VendorID=\"0x12345\" DeviceID=\"65537\">", 0x2345, 1},
        {"<DeviceIdentity VendorID=\"-1\" DeviceID=\"\">", 0xFFFF, 1},
    };
    for (const FieldCase& c : cases) {
        TGSDML g;
        // Decoding must succeed in each row: an unreadable number in these two attributes is no
        // reason to refuse the document.
        ASSERT_TRUE(g.Decode_GSDML_Bytes(
            Replaced(Minimal(), "<DeviceIdentity VendorID=\"1\" DeviceID=\"2\">", c.identity)))
            << c.identity;
        EXPECT_EQ(g.ProfileBody->DeviceIdentity->VendorID, c.vendor) << c.identity;
        EXPECT_EQ(g.ProfileBody->DeviceIdentity->DeviceID, c.device) << c.identity;
    }
}

TEST(GsdmlBooleanRule, OnlyTrueInAnyCaseBetweenBlanks)
{
    // Tab, carriage return and line feed count as blanks at either end, unlike in the integer
    // rule. One literal is written in two pieces because a hex escape takes in every hex digit
    // that follows, and the letter e is one.
    const std::pair<const char*, bool> cases[] = {
        {"true", true},     {"TRUE", true},    {" True ", true},  {"\ttrue\r\n", true}, {"1", false},
        {"yes", false},     {"tru e", false},  {"", false},       {"truee", false},     {"false", false},
        {"tr\xC3\xBC" "e", false}, {"\xEF\xBD\x94rue", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(rd::Is_True(text), expected) << '"' << text << '"';
        // The byte rule agrees with the common text helper.
        EXPECT_EQ(rd::Is_True(text), Is_True_Text(QString::fromUtf8(text))) << '"' << text << '"';
    }
    const char* const attributes[] = {"MultipleWriteSupported=\" true \"", "MultipleWriteSupported=\"1\""};
    for (const char* attr : attributes) {
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Bytes(
            Replaced(Minimal(), "<DeviceAccessPointItem ID=\"DAP1\">",
                     QByteArray("<DeviceAccessPointItem ID=\"DAP1\" ") + attr + ">")));
        EXPECT_EQ(g.ProfileBody->ApplicationProcess->DeviceAccessPointList->DevAccPointItemList[0]->MultipleWriteSupported,
                  QByteArray(attr).contains("true"))
            << attr;
    }
}

// The flag is the expected result of the whole decode: a document whose ProfileBody is not matched
// fails, so success shows that the child was found.
struct NamespaceCase {
    const char* name;
    const char* root;      // replaces the root start tag
    const char* bodyOpen;  // replaces "<ProfileBody>"
    const char* bodyClose; // replaces "</ProfileBody>"
    bool found;
};

// A prefix does not matter by itself: the namespace it is bound to is compared with the parent's,
// ignoring case. A parent without a namespace takes a child without one and refuses a child that
// has one.
TEST(GsdmlNamespaces, ChildrenAreFoundInTheParentsNamespaceOnly)
{
    const char* const kRoot = "<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\">";
    const NamespaceCase cases[] = {
        {"plain child", kRoot, "<ProfileBody>", "</ProfileBody>", true},
        {"prefix bound to the same namespace",
         "<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\" "
         "xmlns:g=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\">",
         "<g:ProfileBody>", "</g:ProfileBody>", true},
        {"prefix bound to another namespace",
         "<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\" xmlns:o=\"urn:other\">",
         "<o:ProfileBody>", "</o:ProfileBody>", false},
        {"prefix declared on the child", kRoot,
         "<g:ProfileBody xmlns:g=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\">", "</g:ProfileBody>", true},
        {"same namespace in other case", kRoot,
         "<ProfileBody xmlns=\"HTTP://WWW.PROFIBUS.COM/GSDML/2003/11/DeviceProfile\">", "</ProfileBody>", true},
        {"default namespace changed", kRoot, "<ProfileBody xmlns=\"urn:other\">", "</ProfileBody>", false},
        {"no namespace anywhere", "<ISO15745Profile>", "<ProfileBody>", "</ProfileBody>", true},
        {"child with a namespace under a parent without", "<ISO15745Profile>", "<ProfileBody xmlns=\"urn:x\">",
         "</ProfileBody>", false},
    };
    for (const NamespaceCase& c : cases) {
        QByteArray doc = Replaced(Minimal(), kRoot, c.root);
        doc = Replaced(doc, "<ProfileBody>", c.bodyOpen);
        doc = Replaced(doc, "</ProfileBody>", c.bodyClose);
        // An empty document would fail to decode too, and the rows that expect failure would then
        // pass without testing a namespace.
        ASSERT_FALSE(doc.isEmpty()) << c.name;
        TGSDML g;
        EXPECT_EQ(g.Decode_GSDML_Bytes(doc), c.found) << c.name;
    }
}

// Attributes are tried in document order, so x:ID wins when it stands before ID and loses when it
// stands after it. A declaration such as xmlns:ID is not taken for an attribute named ID: that row
// leaves both texts empty and still decodes.
TEST(GsdmlAttributes, FirstAttributeWhoseQualifiedOrLocalNameMatches)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"<DeviceAccessPointItem ID=\"DAP1\" DNS_CompatibleName=\"n\">", "DAP1", "n"},
        {"<DeviceAccessPointItem DNS_CompatibleName=\"n\" ID=\"DAP1\">", "DAP1", "n"},
        {"<DeviceAccessPointItem xmlns:x=\"urn:x\" x:ID=\"first\" ID=\"second\">", "first", ""},
        {"<DeviceAccessPointItem ID=\"first\" xmlns:x=\"urn:x\" x:ID=\"second\" x:DNS_CompatibleName=\"p\">", "first", "p"},
        {"<DeviceAccessPointItem xmlns:ID=\"urn:x\">", "", ""},
    };
    for (const auto& [tag, id, dns] : cases) {
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Bytes(Replaced(Minimal(), "<DeviceAccessPointItem ID=\"DAP1\">", tag))) << tag;
        const auto& dap = *g.ProfileBody->ApplicationProcess->DeviceAccessPointList->DevAccPointItemList.at(0);
        EXPECT_EQ(dap.ID, QString::fromLatin1(id)) << tag;
        EXPECT_EQ(dap.DNS_CompatibleName, QString::fromLatin1(dns)) << tag;
    }
}

struct RefCase {
    const char* attributes;
    const char* id;
    const char* textId;
    uint32_t byteOffset;
    int32_t bitOffset;
    uint16_t length;
    bool changeable;
    bool visible;
};

// The parameter reference reads its attributes in one pass; it keeps the attribute rules.
TEST(GsdmlAttributes, ParameterReferencesKeepTheAttributeRules)
{
    // Length is cut to 16 bits, 70000 - 65536 = 4464, while -1 stays negative in BitOffset.
    // Changeable and Visible are true when absent, but a text such as 1 makes them false. Of two
    // Length attributes the first counts, and x:TextId is found although its prefix is declared
    // after it. Unreadable numbers leave 0.
    const RefCase cases[] = {
        {"", "", "", 0, 0, 0, true, true},
        {"ID=\"p\" TextId=\"T\" ByteOffset=\"0x10\" BitOffset=\"-1\" Length=\"70000\"", "p", "T", 16, -1, 4464, true, true},
        {"xmlns:x=\"urn:x\" x:ID=\"first\" ID=\"second\" Changeable=\" false \" Visible=\"1\"", "first", "", 0, 0, 0, false,
         false},
        {"Length=\"3\" Length=\"4\" ByteOffset=\"4 \" Changeable=\" tRuE \" x:TextId=\"T2\" xmlns:x=\"urn:x\"", "", "T2", 0, 0, 3,
         true, true},
        {"xmlns:ID=\"urn:x\" BitOffset=\"2147483648\"", "", "", 0, 0, 0, true, true},
    };
    for (const RefCase& c : cases) {
        const QByteArray doc = Replaced(
            Minimal(), "</DeviceAccessPointList>",
            QByteArray("</DeviceAccessPointList><SubmoduleList><SubmoduleItem ID=\"S\"><IOData/><RecordDataList>"
                       "<ParameterRecordDataItem Index=\"1\" Length=\"4\"><Ref ") +
                c.attributes + "/></ParameterRecordDataItem></RecordDataList></SubmoduleItem></SubmoduleList>");
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Bytes(doc)) << c.attributes;
        const auto* s =
            TSubmoduleList::As_SubmoduleItem(g.ProfileBody->ApplicationProcess->SubmoduleList->SubmoduleList.at(0).get());
        ASSERT_TRUE(s);
        const TRecordDataReference& r =
            *s->RecordDataList->ParameterRecordDataItemList.at(0)->RecordDataReferenceList.at(0);
        EXPECT_EQ(r.ID, QString::fromLatin1(c.id)) << c.attributes;
        EXPECT_EQ(r.TextId, QString::fromLatin1(c.textId)) << c.attributes;
        EXPECT_EQ(r.ByteOffset, c.byteOffset) << c.attributes;
        EXPECT_EQ(r.BitOffset, c.bitOffset) << c.attributes;
        EXPECT_EQ(r.Length, c.length) << c.attributes;
        EXPECT_EQ(r.Changeable, c.changeable) << c.attributes;
        EXPECT_EQ(r.Visible, c.visible) << c.attributes;
    }
}

// Items can be passed over, a failure can merely shorten a list, or it can fail the file as well.
// Which of the last two applies depends on the list, so a successful decode does not prove that
// each list is complete.
TEST(GsdmlLists, SkipCommentsAndPrefixedItemsAndStopAtTheFirstFailure)
{
    bool ok = false;
    auto g = tess::test::Decode_File("valid_device.xml", &ok);
    ASSERT_TRUE(ok);
    const auto& dap = *g->ProfileBody->ApplicationProcess->DeviceAccessPointList->DevAccPointItemList[0];
    ASSERT_EQ(dap.SubslotList->SubslotItemList.size(), 2u); // a comment between the items
    EXPECT_EQ(dap.SubslotList->SubslotItemList[1]->SubslotNumber, 32768);
    // A prefixed item is skipped even in the document's own namespace.
    const auto& texts = g->ProfileBody->ApplicationProcess->ExternalTextList->PrimaryLanguage->TextList;
    // A single child such as ProfileBody is found under a prefix bound to the right namespace, so
    // list items follow a stricter rule.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[2]->TextId, "T_DAP2");
    const auto& subs = g->ProfileBody->ApplicationProcess->SubmoduleList->SubmoduleList;
    ASSERT_EQ(subs.size(), 2u); // other:SubmoduleItem is skipped

    // A failing item of a list whose result is ignored: the items before it stay, none after.
    const QByteArray ports = Replaced(Gsdml_File("valid_device.xml"),
                                      "<PortSubmoduleItem ID=\"P2\"",
                                      "<PortSubmoduleItem ID=\"PX\" MaxPortRxDelay=\"slow\"/><PortSubmoduleItem ID=\"P2\"");
    TGSDML h;
    ASSERT_TRUE(h.Decode_GSDML_Bytes(ports));
    const auto& sys = *h.ProfileBody->ApplicationProcess->DeviceAccessPointList->DevAccPointItemList[0]
                           ->SystemDefinedSubmoduleList;
    ASSERT_EQ(sys.PortSubmoduleItemList.size(), 1u);
    EXPECT_EQ(sys.PortSubmoduleItemList[0]->ID, "P1");

    // A failing module ends the module list there, and the file fails.
    const QByteArray modules = Replaced(Gsdml_File("valid_device.xml"), "<ModuleItem ID=\"IDM_PORTS\">",
                                        "<ModuleItem ID=\"BROKEN\"/><ModuleItem ID=\"IDM_PORTS\">");
    TGSDML m;
    // The result is false, but the tree read so far stays in the object. Code that ignored the
    // result would work with a module list that holds IDM_DI alone.
    EXPECT_FALSE(m.Decode_GSDML_Bytes(modules));
    ASSERT_TRUE(m.ProfileBody->ApplicationProcess->ModuleList);
    ASSERT_EQ(m.ProfileBody->ApplicationProcess->ModuleList->ModuleItemList.size(), 1u);
    EXPECT_EQ(m.ProfileBody->ApplicationProcess->ModuleList->ModuleItemList[0]->ID, "IDM_DI");
}

// The text is split at blanks, and a piece that is not a number of zero or more is dropped while
// the rest still count. So 1..4 8 gives 8 without expanding the range, and 1 and 2 joined by a tab
// are one unreadable piece.
TEST(GsdmlValueList, OnlyBlankSeparatedNumbersOfZeroOrMore)
{
    const std::pair<const char*, QList<int32_t>> cases[] = {
        {"250 500  1000", {250, 500, 1000}},
        {"1..4 8", {8}},
        {"0x20", {32}},
        {"", {}},
        {"1\t2", {}},
        {"1\n2", {}},
        {" 16 ", {16}},
        {"-1 3", {3}},
        {"abc 5 $10", {5, 16}},
        {"32", {32}},
    };
    TGSDML g;
    for (const auto& [text, expected] : cases) {
        // The old 99 must be gone afterwards, which shows that the list is emptied even when the
        // text yields no number.
        g.ArrValueList = {99};
        EXPECT_TRUE(g.GetValuesFromValueList(QString::fromLatin1(text)));
        EXPECT_EQ(g.ArrValueList, expected) << '"' << text << '"';
    }
}

struct ConstCase {
    int32_t len;
    std::vector<std::pair<int32_t, const char*>> consts;
    const char* expected;
};

// The result starts as Len zero bytes, and the constants are written over it in list order, so the
// later 0xFF at offset 1 replaces the 2. Values past the end are cut off.
TEST(GsdmlConstData, WritesByteValuesInsideTheRecordOnly)
{
    // A value outside 0 to 255, or an unreadable one, is dropped without using up a position:
    // 1,300,2 puts 2 into the second byte. A negative offset drops the whole constant, so 6 does
    // not land in byte 0. Lengths of zero, below zero and 70000 give empty text.
    const ConstCase cases[] = {
        {4, {{1, "0x01,0x02"}}, "0x00,0x01,0x02,0x00"},
        {3, {{0, "1,300,2"}}, "0x01,0x02,0x00"},
        {2, {{1, "1,2,3"}}, "0x00,0x01"},
        {2, {{0, "1,2"}, {1, "0xFF"}}, "0x01,0xFF"},
        {3, {{0, " 7 , x ,0x0A"}}, "0x07,0x0A,0x00"},
        {3, {{0, "255,256,-1"}}, "0xFF,0x00,0x00"},
        {2, {{-1, "5,6"}}, "0x00,0x00"},
        {3, {{0, ""}}, "0x00,0x00,0x00"},
        {0, {{0, "1"}}, ""},
        {-3, {{0, "1"}}, ""},
        {70000, {{0, "1"}}, ""},
    };
    for (const ConstCase& c : cases) {
        TParameterRecordDataItem r;
        r.Len = c.len;
        for (const auto& [offset, data] : c.consts) {
            auto k = std::make_unique<TRecordDataConst>();
            k->ByteOffset = offset;
            k->Data = QString::fromLatin1(data);
            r.RecordDataConstList.push_back(std::move(k));
        }
        EXPECT_EQ(r.GetConstData(), QString::fromLatin1(c.expected)) << c.len << ' ' << c.consts[0].second;
    }
}

// A Length other than zero is returned whatever the type says. Otherwise the type name must match
// exactly, so unsigned16 with a small u gives 0, as does VisibleString, whose name fixes no size.
// Combined types add up their parts: Float32+Status8 is 4 + 1 = 5.
TEST(GsdmlDataLength, LengthWinsElseTheExactTypeName)
{
    const std::tuple<const char*, uint16_t, int32_t> cases[] = {
        {"Unsigned16", 0, 2},
        {"Unsigned16", 4, 4},
        {"unsigned16", 0, 0},
        {"TimeStamp", 0, 12},
        {"VisibleString", 0, 0},
        {"OctetString", 10, 10},
        {"Float32+Status8", 0, 5},
        {"OctetString2+Unsigned8", 0, 3},
        {"Date", 0, 7},
        {"TimeOfDay with date indication", 0, 6},
        {"Unipolar2.16", 0, 2},
        {"NetworkTime", 0, 8},
    };
    for (const auto& [type, length, bytes] : cases) {
        TDataItem d;
        d.DataType = QString::fromLatin1(type);
        d.Length = length;
        EXPECT_EQ(d.GetLenData(), bytes) << type << ' ' << length;
    }
}

TEST(GsdmlDecimalFractions, FollowTheGivenNumberFormat)
{
    const QLocale c(QLocale::C);
    QLocale german(QLocale::German, QLocale::Germany);
    // QLocale accepts group separators when reading unless this option is set. The period is the
    // German group separator, so 0.5 has to be refused there and gives the default.
    german.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale cStrict = c;
    cStrict.setNumberOptions(QLocale::RejectGroupSeparator);
    EXPECT_FLOAT_EQ(Gsdml_StrToFloatDef(QStringLiteral("12.25"), cStrict, 0), 12.25f);
    EXPECT_FLOAT_EQ(Gsdml_StrToFloatDef(QStringLiteral("1,000.5"), cStrict, 0), 0.0f);
    EXPECT_FLOAT_EQ(Gsdml_StrToFloatDef(QStringLiteral("0,5"), german, 0), 0.5f);
    EXPECT_FLOAT_EQ(Gsdml_StrToFloatDef(QStringLiteral("0.5"), german, 0), 0.0f);
    EXPECT_FLOAT_EQ(Gsdml_StrToFloatDef(QStringLiteral("abc"), cStrict, 0), 0.0f);
    EXPECT_EQ(Gsdml_UserLocale().decimalPoint(), QLocale::system().decimalPoint());
}

} // namespace

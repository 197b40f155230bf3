// Decoding whole files: which files fail, encodings, unsafe and malformed input, file names.
#include "GsdmlTestFiles.h"

#include "profinet/gsdml/GsdmlRead.h"
#include "profinet/gsdml/testing/GsdmlFixtures.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace tess;
using namespace tess::gsdml;
using tess::test::Decode_File;
using tess::test::Gsdml_File;
using tess::test::Replaced;

namespace {

// Runs whole documents through the decoder, either from a folder and file name with Decode_GSDML
// or from memory with Decode_GSDML_Bytes, and looks at the result flag first and then at what the
// model holds. Most inputs are a hand-written file, often with one passage swapped by Replaced;
// larger ones come from the fixture generator. Replaced returns empty bytes when its marker is
// missing, and empty input does not decode, so a variant expected to decode also proves that its
// marker was found. Each test builds its own TGSDML, and pointers taken from a model stay valid
// only as long as that object.
TEST(GsdmlDecode, EachFaultyFileFails)
{
    const char* const failing[] = {
        "fail_not_xml.xml",
        "fail_wrong_root.xml",
        "fail_no_profile_header.xml",
        "fail_header_comment.xml",
        "fail_no_device_identity.xml",
        "fail_no_family.xml",
        "fail_no_dap_list.xml",
        "fail_no_external_texts.xml",
        "fail_second_dap_without_ioconfig.xml",
        "fail_dap_without_infotext.xml",
        "fail_wrong_namespace_child.xml",
        "fail_module_without_moduleinfo.xml",
        "fail_submodule_without_iodata.xml",
        "fail_channel_without_data.xml",
        "fail_port_delay_not_a_number.xml",
        "fail_channel_diag_without_name.xml",
        "fail_log_book_without_name.xml",
        "fail_record_length_too_large.xml",
        "fail_record_length_negative.xml",
        "fail_doctype.xml",
    };
    for (const char* name : failing) {
        // The flag starts as the opposite of the expected result, so a helper that left it
        // unwritten would fail the check instead of passing it.
        bool ok = true;
        auto g = Decode_File(name, &ok);
        EXPECT_FALSE(ok) << name;
        // A file that exists keeps its name and folder even when it does not decode.
        EXPECT_EQ(g->GSDML_FileName(), QString::fromLatin1(name)) << name;
        EXPECT_EQ(g->GSDML_Path(), tess::test::Gsdml_Dir()) << name;
    }
    // The counterpart: these three must decode, so the flag starts false. The returned model is
    // dropped at once because only the flag matters here.
    for (const char* name : {"minimal_device.xml", "valid_device.xml", "ok_ignored_faults.xml"}) {
        bool ok = false;
        Decode_File(name, &ok);
        EXPECT_TRUE(ok) << name;
    }
}

TEST(GsdmlDecode, IgnoredResultsKeepWhatWasRead)
{
    bool ok = false;
    auto g = Decode_File("ok_ignored_faults.xml", &ok);
    ASSERT_TRUE(ok);
    // The list owns its entries through a base type, so get() only lends the pointer and
    // As_SubmoduleItem narrows it. The result is null for an entry of another kind, hence the
    // assertion before it is used.
    const auto* sm = TSubmoduleList::As_SubmoduleItem(g->ProfileBody->ApplicationProcess->SubmoduleList->SubmoduleList[0].get());
    ASSERT_TRUE(sm);
    // An F-item without F_SIL keeps F_Check_iPar only; the record list still reads.
    const auto& f = *sm->RecordDataList->F_ParameterRecordDataItem;
    // F_Check_iPar and F_CRC_Length are created together with the F-item and can be followed even
    // if the file gave them nothing. F_CRC_Seed is created only when read, so it is tested as a
    // pointer.
    EXPECT_EQ(f.F_Check_iPar->DefaultValue, "NoCheck");
    EXPECT_TRUE(f.F_CRC_Length->DefaultValue.isEmpty());
    EXPECT_FALSE(f.F_CRC_Seed);
    // A measurement item that is no number ends the measurement list; PROFIenergy reads.
    ASSERT_TRUE(sm->PROFIenergy && sm->PROFIenergy->MeasurementList);
    EXPECT_TRUE(sm->PROFIenergy->MeasurementList->MeasurementItemList.empty());
    ASSERT_EQ(sm->IOData->Input->ChannelList.size(), 1u);
    // The channel itself stays in the list; only its Quality pointer is left null, so users of a
    // channel must test it.
    EXPECT_FALSE(sm->IOData->Input->ChannelList[0]->Quality);

    // A device access point ignores a system-defined list without interface submodule.
    TGSDML d;
    // The inserted list holds a port but no interface submodule, and it is placed in front of the
    // first IOConfigData so that the rest of the device access point stays as it was.
    ASSERT_TRUE(d.Decode_GSDML_Bytes(Replaced(Gsdml_File("minimal_device.xml"), "<IOConfigData",
                                              "<SystemDefinedSubmoduleList><PortSubmoduleItem ID=\"P\"/>"
                                              "</SystemDefinedSubmoduleList><IOConfigData")));
    const auto& list = *d.ProfileBody->ApplicationProcess->DeviceAccessPointList->DevAccPointItemList[0]
                            ->SystemDefinedSubmoduleList;
    // The interface object exists even when none was read, with subslot number 0, so
    // InterfaceSubmoduleItemRead is the only way to tell the two apart. The port "P" is dropped as
    // well, since the list is given up at the missing interface.
    EXPECT_FALSE(list.InterfaceSubmoduleItemRead);
    EXPECT_EQ(list.InterfaceSubmoduleItem->SubslotNumber, 0);
    EXPECT_TRUE(list.PortSubmoduleItemList.empty());
}

TEST(GsdmlDecode, MissingFileLeavesTheModelUntouched)
{
    // One object goes through all the failing calls, so a name or path left behind by any of them
    // would show in the later checks.
    TGSDML g;
    EXPECT_FALSE(g.Decode_GSDML(tess::test::Gsdml_Dir(), QStringLiteral("no_such_file.xml")));
    EXPECT_TRUE(g.GSDML_FileName().isEmpty());
    EXPECT_TRUE(g.GSDML_Path().isEmpty());
    // An empty file name fails too, rather than opening the folder itself.
    EXPECT_FALSE(g.Decode_GSDML(tess::test::Gsdml_Dir(), QString()));
    // A folder is not a file.
    EXPECT_FALSE(g.Decode_GSDML(QDir(tess::test::Data_Dir()).absolutePath() + "/..", QStringLiteral("data")));
    EXPECT_TRUE(g.GSDML_FileName().isEmpty());
}

TEST(GsdmlDecode, FolderWithOrWithoutTrailingSeparator)
{
    const QString dir = QDir(tess::test::Data_Dir()).absolutePath();
    // The decoder has to add a separator only where the folder does not end in one, and it takes a
    // slash as well as a backslash as such an end.
    for (const QString& path : {dir, dir + "/", dir + "\\"}) {
        TGSDML g;
        EXPECT_TRUE(g.Decode_GSDML(path, QStringLiteral("minimal_device.xml"))) << path.toStdString();
        // The path is kept exactly as it was passed in, without adding or converting a separator,
        // so the three rounds expect three different strings.
        EXPECT_EQ(g.GSDML_Path(), path);
    }
}

// Sets the GSDML size cap for one test.
struct Scoped_Cap {
    explicit Scoped_Cap(qint64 bytes) { Set_Max_Gsdml_File_Bytes(bytes); }
    ~Scoped_Cap() { Set_Max_Gsdml_File_Bytes(0); }
};

TEST(GsdmlDecode, FileOverTheSizeCapIsRefusedWithItsReason)
{
    const QByteArray bytes = Gsdml_File("minimal_device.xml");
    QTemporaryDir dir;
    const QString name = QStringLiteral("GSDML-Cap.xml");
    ASSERT_TRUE(tess::test::Write_All(dir.filePath(name), bytes));
    {
        const Scoped_Cap cap(bytes.size());
        TGSDML g;
        EXPECT_TRUE(g.Decode_GSDML(dir.path(), name));
        EXPECT_TRUE(g.Refusal().isEmpty());
    }
    const Scoped_Cap cap(bytes.size() - 1);
    TGSDML g;
    EXPECT_FALSE(g.Decode_GSDML(dir.path(), name));
    EXPECT_EQ(g.Refusal(), QStringLiteral("The file is larger than %1 bytes.").arg(bytes.size() - 1));
    EXPECT_TRUE(g.ProfileHeader->ProfileIdentification.isEmpty());
    // A file that does not decode for any other reason is no refusal.
    TGSDML h;
    EXPECT_FALSE(h.Decode_GSDML(tess::test::Gsdml_Dir(), QStringLiteral("fail_not_xml.xml")));
    EXPECT_TRUE(h.Refusal().isEmpty());
}

TEST(GsdmlDecode, StopRequestEndsTheDecode)
{
    const std::atomic<bool> stopped{true};
    TGSDML g;
    EXPECT_FALSE(g.Decode_GSDML(tess::test::Gsdml_Dir(), QStringLiteral("valid_device.xml"), &stopped));
    EXPECT_TRUE(g.ProfileHeader->ProfileIdentification.isEmpty());

    // Between two items of a list: a request made while one item is read ends the list after it.
    const QByteArray doc = "<L><I/><I/><I/><I/></L>";
    pugi::xml_document x;
    ASSERT_TRUE(x.load_buffer(doc.constData(), size_t(doc.size())));
    std::atomic<bool> stop{false};
    const rd::Stop_Scope scope(&stop);
    TList<TFamily> items;
    int read = 0;
    EXPECT_FALSE(rd::List(x.first_child(), "I", items, [&](TFamily&, const rd::Node&) {
        if (++read == 2) stop = true;
        return true;
    }));
    EXPECT_EQ(read, 2);
    EXPECT_EQ(items.size(), 2u);
}

// One encoded form of the same document. The name only labels a failure message.
struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

QByteArray Encoded(const QString& text, QStringConverter::Encoding encoding, bool bom)
{
    // Without WriteBom the output begins directly with the text. The encoder's result is converted
    // to QByteArray on return, while enc is still alive.
    QStringEncoder enc(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return enc.encode(text);
}

// The minimal device with its declared encoding and its device name replaced by bytes.
QByteArray Declaring(const QByteArray& encoding, const QByteArray& name)
{
    return Replaced(Replaced(Gsdml_File("minimal_device.xml"), "encoding=\"utf-8\"", "encoding=\"" + encoding + "\""),
                    "Minimal device", name);
}

TEST(GsdmlDecode, ReadsTheEncodingTheFileDeclares)
{
    const QString umlaut = QStringLiteral("Ger\u00e4t f\u00fcr \u00d6l");
    QString doc = QString::fromUtf8(Gsdml_File("minimal_device.xml"));
    doc.replace(QStringLiteral("Minimal device"), umlaut);
    QString utf16 = doc;
    utf16.replace(QStringLiteral("encoding=\"utf-8\""), QStringLiteral("encoding=\"UTF-16\""));
    const QString eingaenge = QStringLiteral("Eing\u00e4nge \u20ac");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"utf-8", doc.toUtf8(), umlaut},
        {"utf-8 with BOM", Encoded(doc, QStringConverter::Utf8, true), umlaut},
        {"utf-16le with BOM", Encoded(utf16, QStringConverter::Utf16LE, true), umlaut},
        {"utf-16be with BOM", Encoded(utf16, QStringConverter::Utf16BE, true), umlaut},
        {"utf-16le without BOM", Encoded(utf16, QStringConverter::Utf16LE, false), umlaut},
        {"declared iso-8859-1", Declaring("ISO-8859-1", "Ger\xE4t f\xFCr \xD6l \xA4"), umlaut + QChar(u' ') + QChar(0xA4)},
        {"declared windows-1252", Declaring("windows-1252", "Eing\xE4nge \x80"), eingaenge},
        {"declared Windows-1252 alias", Declaring("CP1252", "Eing\xE4nge \x80"), eingaenge},
        {"declared iso-8859-15", Declaring("ISO-8859-15", "Eing\xE4nge \xA4"), eingaenge},
        {"declared us-ascii", Declaring("US-ASCII", "Plain"), QStringLiteral("Plain")},
    };
    for (const Case& c : cases) {
        TGSDML g;
        ASSERT_TRUE(g.Decode_GSDML_Bytes(c.bytes)) << c.name;
        EXPECT_EQ(g.GetString_ExternalTextList(QStringLiteral("T_DAP1")), c.text) << c.name;
        EXPECT_TRUE(g.Refusal().isEmpty()) << c.name;
    }

    // An encoding this build cannot decode fails the file instead of being read as UTF-8.
    struct Refused {
        QByteArray bytes;
        QString refusal;
    };
    const Refused refused[] = {
        {Declaring("x-no-such-encoding", "Eing\xE4nge"),
         QStringLiteral("The file declares the encoding \"x-no-such-encoding\", which cannot be read.")},
        {Declaring("UTF-16", "Eing\xE4nge"), QStringLiteral("The file declares the encoding \"UTF-16\", which cannot be read.")},
        {Declaring("US-ASCII", "Eing\xE4nge"), QStringLiteral("The file declares the encoding \"US-ASCII\", which cannot be read.")},
        {Declaring("utf 8;", "Eing\xE4nge"), QStringLiteral("The file declares an encoding whose name is not valid.")},
    };
    for (const Refused& r : refused) {
        TGSDML g;
        EXPECT_FALSE(g.Decode_GSDML_Bytes(r.bytes)) << r.refusal.toStdString();
        EXPECT_EQ(g.Refusal(), r.refusal);
    }
}

TEST(GsdmlDecode, DocumentTypeDeclarationsAreRefused)
{
    // Refused before anything is read; the entity is never expanded.
    bool ok = true;
    auto g = Decode_File("fail_doctype.xml", &ok);
    EXPECT_FALSE(ok);
    // The text list pointer is still null, which shows that the refusal came before the
    // application process was filled.
    EXPECT_FALSE(g->ProfileBody->ApplicationProcess->ExternalTextList);
    // The declaration is placed right before the root element of a file that otherwise decodes, so
    // it is the only reason for the failure.
    const QByteArray external = Replaced(Gsdml_File("minimal_device.xml"), "<ISO15745Profile",
                                         "<!DOCTYPE ISO15745Profile SYSTEM \"file:///etc/passwd\"><ISO15745Profile");
    TGSDML h;
    EXPECT_FALSE(h.Decode_GSDML_Bytes(external));
}

TEST(GsdmlDecode, MalformedInputNeverEscapes)
{
    const QByteArray valid = Gsdml_File("valid_device.xml");
    // An empty file would skip the truncation loop and make the modulo below divide by zero, so
    // the test stops here.
    ASSERT_FALSE(valid.isEmpty());
    // The cuts are sampled at 0, 97, 194 and so on. The first is empty input, and the bound keeps
    // the complete file out, which would decode.
    for (qsizetype cut = 0; cut < valid.size(); cut += 97) {
        TGSDML g;
        EXPECT_FALSE(g.Decode_GSDML_Bytes(valid.left(cut))) << cut;
    }
    // Byte damage anywhere: whatever the result, no exception and no crash.
    uint32_t seed = 12345;
    for (int i = 0; i < 300; ++i) {
        QByteArray damaged = valid;
        for (int k = 0; k < 4; ++k) {
            // Unsigned arithmetic wraps by definition, which the generator relies on. The first
            // step turns 12345 into 0xD3DC167E: the top byte 0xD3 becomes the new content, and
            // 0xD3DC16, taken modulo the size, is the position. Two steps may hit the same
            // position, so up to four bytes change.
            seed = seed * 1103515245u + 12345u;
            damaged[static_cast<qsizetype>((seed >> 8) % static_cast<uint32_t>(damaged.size()))] =
                static_cast<char>(seed >> 24);
        }
        TGSDML g;
        (void)g.Decode_GSDML_Bytes(damaged);
    }
    // The inputs are nothing at all, a UTF-16 byte order mark with no text after it, 4096 zero
    // bytes and a tag that is never closed.
    for (const QByteArray& junk : {QByteArray(), QByteArray("\xFF\xFE"), QByteArray(4096, '\0'), QByteArray("<a")}) {
        TGSDML g;
        EXPECT_FALSE(g.Decode_GSDML_Bytes(junk));
    }
}

TEST(GsdmlDecode, DeepNestingIsBounded)
{
    // Deep elements the reader does not read are harmless.
    QByteArray deep;
    // Opening and closing tags balance, so the document stays well-formed and only its depth is
    // unusual. Skipping it must not cost stack for each level.
    for (int i = 0; i < 100000; ++i) deep += "<x>";
    for (int i = 0; i < 100000; ++i) deep += "</x>";
    TGSDML g;
    EXPECT_TRUE(g.Decode_GSDML_Bytes(Replaced(Gsdml_File("minimal_device.xml"), "<ExternalTextList>", deep + "<ExternalTextList>")));

    // Items that hold items of their own kind stop at the nesting limit.
    const auto nested = [](int levels) {
        QByteArray open, close;
        // Each level adds one item and the list inside it, and the closing tags grow in step. With
        // 10 levels there are 10 profile items below the system-defined one, the innermost holding
        // an empty list.
        for (int i = 0; i < levels; ++i) {
            open += "<ProfileExtChannelDiagItem ErrorType=\"1\"><ExtChannelDiagList>";
            close += "</ExtChannelDiagList></ProfileExtChannelDiagItem>";
        }
        // Replaced removes the marker it finds, so the fragment ends with the ExternalTextList tag
        // to put it back.
        return "<ChannelDiagList><SystemDefinedChannelDiagItem><ExtChannelDiagList>" + open + close +
               "</ExtChannelDiagList></SystemDefinedChannelDiagItem></ChannelDiagList><ExternalTextList>";
    };
    // Ten levels must pass and 5000 must fail. The limit itself is not pinned, so it can move
    // between the two without touching this test.
    TGSDML shallow;
    EXPECT_TRUE(shallow.Decode_GSDML_Bytes(Replaced(Gsdml_File("minimal_device.xml"), "<ExternalTextList>", nested(10))));
    TGSDML tooDeep;
    EXPECT_FALSE(tooDeep.Decode_GSDML_Bytes(Replaced(Gsdml_File("minimal_device.xml"), "<ExternalTextList>", nested(5000))));
}

TEST(GsdmlDecode, GeneratedFixturesDecode)
{
    // The folder and the generated file are removed when dir goes out of scope, after the decoding
    // is done.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fixtures::TFixtureOptions o;
    o.DeviceAccessPoints = 2;
    o.Modules = 6;
    o.PortModuleEvery = 3;
    o.PROFIsafe = true;
    o.Texts = 50;
    // The ampersand and angle brackets have to be escaped in XML, so the comparison below covers
    // escaping by the generator and unescaping by the reader.
    o.VendorName = QStringLiteral("A & B <Test>");
    ASSERT_TRUE(fixtures::Write_Gsdml(dir.path(), QStringLiteral("GSDML-Test.xml"), o));
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML(dir.path() + "/", QStringLiteral("GSDML-Test.xml")));
    const auto& ap = *g.ProfileBody->ApplicationProcess;
    EXPECT_EQ(g.ProfileBody->DeviceIdentity->VendorName, o.VendorName);
    ASSERT_EQ(ap.DeviceAccessPointList->DevAccPointItemList.size(), 2u);
    ASSERT_EQ(ap.ModuleList->ModuleItemList.size(), 6u);
    // With PortModuleEvery at 3, IDM_3 is a port module and carries its own list with two ports.
    EXPECT_TRUE(ap.ModuleList->Get_ModuleItem(QStringLiteral("IDM_3"))->SystemDefinedSubmoduleList);
    EXPECT_EQ(ap.ModuleList->Get_ModuleItem(QStringLiteral("IDM_3"))->SystemDefinedSubmoduleList->PortSubmoduleItemList.size(), 2u);
    // Name and category are compared as resolved texts, which is why the lookup needs the model
    // that holds the text list.
    const auto* dap = ap.DeviceAccessPointList->Get_DeviceAccessPointItem(QStringLiteral("Test Device 2"), QStringLiteral("Head Modules"), &g);
    ASSERT_TRUE(dap);
    EXPECT_EQ(dap->ID, "DAP_2");
    EXPECT_EQ(dap->SystemDefinedSubmoduleList->PortSubmoduleItemList.size(), 2u);
    // A lower bound, so texts the generator adds beyond the requested number do not break the
    // check.
    EXPECT_GE(ap.ExternalTextList->PrimaryLanguage->TextList.size(), 50u);
    const auto* sm = TSubmoduleList::As_SubmoduleItem(ap.SubmoduleList->Get_SubmoduleItem(QStringLiteral("SM_1")));
    ASSERT_TRUE(sm && sm->RecordDataList && sm->RecordDataList->F_ParameterRecordDataItem);
    EXPECT_EQ(sm->RecordDataList->F_ParameterRecordDataItem->F_WD_Time->DefaultValue, 150);

    // The large document is decoded straight from memory, with no file in between.
    const fixtures::TFixtureOptions large = fixtures::Large_Options();
    TGSDML big;
    ASSERT_TRUE(big.Decode_GSDML_Bytes(fixtures::Make_Gsdml(large)));
    EXPECT_EQ(big.ProfileBody->ApplicationProcess->ModuleList->ModuleItemList.size(), 2000u);
    EXPECT_GE(big.ProfileBody->ApplicationProcess->ExternalTextList->PrimaryLanguage->TextList.size(), 10000u);
}

} // namespace

namespace {

TEST(GsdmlDecode, LongListsKeepDocumentOrderUpToTheFirstFailure)
{
    fixtures::TFixtureOptions o;
    o.Modules = 400;
    o.Texts = 6000;
    const QByteArray doc = fixtures::Make_Gsdml(o);
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML_Bytes(doc));
    const auto& modules = g.ProfileBody->ApplicationProcess->ModuleList->ModuleItemList;
    ASSERT_EQ(modules.size(), 400u);
    // Generated IDs count from 1 while the index counts from 0, so entry 0 must be IDM_1 and entry
    // 399 IDM_400.
    for (size_t i = 0; i < modules.size(); ++i) EXPECT_EQ(modules[i]->ID, QStringLiteral("IDM_%1").arg(i + 1));

    // Modules without ModuleInfo before the given modules: those before the first stay, the file fails.
    const std::pair<std::vector<int>, size_t> failures[] = {
        {{251}, 250}, {{1}, 0}, {{400}, 399}, {{300, 40}, 39}, {{5, 390}, 4},
    };
    for (const auto& [before, keptCount] : failures) {
        QByteArray text = doc;
        for (const int m : before) {
            // The closing quote belongs to the tag, since otherwise the search for IDM_4 would
            // also match IDM_40.
            const QByteArray tag = "<ModuleItem ID=\"IDM_" + QByteArray::number(m) + "\"";
            // The tag is written back behind the faulty item, so the given module remains and a
            // second insertion still finds its own tag.
            text = Replaced(text, tag, "<ModuleItem ID=\"X\"/>" + tag);
        }
        TGSDML broken;
        EXPECT_FALSE(broken.Decode_GSDML_Bytes(text)) << before.front();
        // The list can be read although decoding failed, because the model keeps what came before
        // the faulty item.
        const auto& kept = broken.ProfileBody->ApplicationProcess->ModuleList->ModuleItemList;
        ASSERT_EQ(kept.size(), keptCount) << before.front();
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i]->ID, QStringLiteral("IDM_%1").arg(i + 1));
    }

    // Texts: document order, and the first text of an id wins however the list is split up.
    const QByteArray twice =
        Replaced(doc, "</PrimaryLanguage>", "<Text TextId=\"T_DAP_1\" Value=\"late\"/></PrimaryLanguage>");
    // The added text repeats an ID that is already in the list. Both entries stay in TextList, so
    // the late one is last, while the lookup still answers with the earlier value.
    TGSDML t;
    ASSERT_TRUE(t.Decode_GSDML_Bytes(twice));
    const auto& texts = t.ProfileBody->ApplicationProcess->ExternalTextList->PrimaryLanguage->TextList;
    ASSERT_GE(texts.size(), 6001u);
    EXPECT_EQ(texts.back()->Value, "late");
    EXPECT_EQ(t.GetString_ExternalTextList(QStringLiteral("T_DAP_1")), "Test Device 1");
    // The first decoded ID is compared with the raw bytes of the first Text tag in the document,
    // which ties the start of the list to the file and not to another decoded value.
    const qsizetype first = twice.indexOf("<Text TextId=\"");
    EXPECT_TRUE(twice.mid(first).startsWith("<Text TextId=\"" + texts.front()->TextId.toUtf8() + "\""));
}

} // namespace

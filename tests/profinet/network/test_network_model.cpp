/*
 * Turns small GSDML texts into PROFINET devices and checks the slots, modules, subslots,
 * parameters and update times that result. Most tests go through Build, which fills the fixture
 * template, decodes it from a temporary file and hands the document to Make_Device. The limits
 * test decodes and builds in separate steps, because it also asks for the refusal reason before
 * the document is given away. The last test edits a working copy and checks that the choices come
 * back as pointers to the device's own modules and submodules. Expected ids, names and numbers
 * come from the template in ProfinetFixture.h, so the two must change together.
 */
#include "profinet/gsdml/Gsdml.h"
#include "profinet/network/ModulesCopy.h"
#include "profinet/network/NetworkFile.h"
#include "tests/profinet/support/ProfinetFixture.h"
#include "tests/support/QtPrinters.h"

#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tess::test {
namespace {

// Goes through a real file because Decode_GSDML_File takes a directory and a file name. The check
// is EXPECT, since the ASSERT macros need a function that returns void; callers therefore get a
// null pointer when decoding fails.
std::unique_ptr<TGSDML> Decode_Text(const QString& text)
{
    // One directory serves the whole process and is removed at exit. Each call writes the same
    // file name again, so only the text of the latest call is on disk.
    static QTemporaryDir dir;
    Write_All(QDir(dir.path()).filePath(QStringLiteral("GSDML-test.xml")), text.toUtf8());
    std::unique_ptr<TGSDML> doc = Decode_GSDML_File(dir.path(), QStringLiteral("GSDML-test.xml"));
    EXPECT_TRUE(doc);
    return doc;
}

// The default name id, name and category all belong to DAP1, so a plain Build() yields that access
// point. Make_Device takes over the decoded document.
std::unique_ptr<TPROFINET_Device> Build(const Gsdml_Keys& k = {}, const QString& name_id = QStringLiteral("T_DAP1"),
                                        const QString& name = QStringLiteral("Block DAP"),
                                        const QString& category = QStringLiteral("Digital"))
{
    return Make_Device(Decode_Text(Gsdml_Text(k)), name_id, name, category);
}

// Keeps the order of SlotList, so comparing the result checks the sorting of the slots as well as
// their numbers.
std::vector<int> Nums(const TPROFINET_Device& d)
{
    std::vector<int> out;
    for (const TPROFINET_Slot& s : d.SlotList) out.push_back(s.SlotNum);
    return out;
}

TEST(NetworkModel, NumberLists)
{
    struct Case { const char* text; std::vector<int> numbers; };
    // Items are split at white space, so " 2 .. 4 " gives the single numbers 2 and 4 and not a
    // range. A reversed range, a word, a negative number or a range running past 65535 is dropped
    // whole while its neighbours stay: "1 0..2147483647 3" leaves 1 and 3. Both $ and 0x introduce
    // hexadecimal, so "$A..0xC" is 10 to 12.
    const Case cases[] = {
        {"1 3..5", {1, 3, 4, 5}}, {"1  3", {1, 3}},     {"3..1 x -2", {}},  {"0x10", {16}},
        {"7", {7}},               {"1 2 3", {1, 2, 3}}, {" 2 .. 4 ", {2, 4}}, {"", {}},
        {"$A..0xC", {10, 11, 12}}, {"1 0..2147483647 3", {1, 3}}, {"65534..0xFFFF 65536", {65534, 65535}},
    };
    // The source text is streamed into the failure message, since the loop gives all cases the
    // same line.
    for (const Case& c : cases) EXPECT_EQ(Parse_Number_List(QString::fromLatin1(c.text)), c.numbers) << c.text;
}

TEST(NetworkModel, SlotsModulesAndSubslotsFromTheAccessPoint)
{
    auto d = Build();
    EXPECT_EQ(d->NameOfStation, QStringLiteral("acme-block"));
    EXPECT_EQ(d->ObjectUUID_LocalIndex(), 5);
    EXPECT_EQ(d->MinDevInterval, 32);
    // ASSERT rather than EXPECT, because the code below indexes SlotList up to 3.
    ASSERT_EQ(Nums(*d), (std::vector<int>{0, 1, 2, 3}));

    // The access point's own slot: fixed, its subslots fixed with their only submodule.
    const TPROFINET_Slot& head = d->SlotList[0];
    EXPECT_TRUE(head.Fixed);
    ASSERT_TRUE(head.Selected_Module);
    EXPECT_EQ(head.Selected_Module->ID, QStringLiteral("DAP1"));
    EXPECT_EQ(head.Selected_Module->ModuleIdentNumber, 0x100u);
    // The choice text is the name followed by the order number in brackets; lookups by text, as in
    // the working copy test, need exactly this form.
    EXPECT_EQ(head.Selected_Module->Choice_Text(), QStringLiteral("Block DAP (BL-100)"));
    EXPECT_TRUE(head.ModNameList.isEmpty());
    struct Sub { int num; const char* name; const char* id; };
    // The names come from the SubslotItem texts, the ids from the submodules placed there: VS_Head
    // through FixedInSubslots, IF and P1 through their own SubslotNumber.
    const Sub subs[] = {{1, "Head", "VS_Head"}, {32768, "X1", "IF"}, {32769, "X1 P1", "P1"}};
    ASSERT_EQ(head.SubSlotList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const TPROFINET_Subslot& ss = head.SubSlotList[i];
        EXPECT_EQ(ss.SubslotNum, subs[i].num);
        EXPECT_EQ(ss.SubSlotName, QLatin1String(subs[i].name));
        EXPECT_TRUE(ss.Fixed);
        ASSERT_TRUE(ss.Selected_SubModule);
        EXPECT_EQ(ss.Selected_SubModule->ID, QLatin1String(subs[i].id));
        EXPECT_TRUE(ss.SubModNameList.isEmpty());
    }
    EXPECT_TRUE(head.SubSlotList[2].Selected_SubModule->ParameterizationDisallowed);
    // The submodule has a name of its own: subslot 32768 is called X1, while the submodule in it
    // is called Interface.
    EXPECT_EQ(head.SubSlotList[1].Selected_SubModule->Name, QStringLiteral("Interface"));

    // Allowed, used and fixed modules; a reference to an unknown module places nothing.
    const TPROFINET_Slot& s1 = d->SlotList[1];
    EXPECT_EQ(s1.ModNameList, QStringList{QStringLiteral("Digital In (DI-8)")});
    ASSERT_TRUE(s1.Selected_Module);
    EXPECT_EQ(s1.Selected_Module->ID, QStringLiteral("M1"));
    const TPROFINET_Slot& s2 = d->SlotList[2];
    // The choices follow the order of the module references. M1 is allowed in 1..3 and M2 in 2,
    // but neither is used or fixed in slot 2, so nothing is selected and there are no subslots
    // yet.
    EXPECT_EQ(s2.ModNameList, (QStringList{QStringLiteral("Digital In (DI-8)"), QStringLiteral("Analog (AI-2)")}));
    EXPECT_FALSE(s2.Selected_Module);
    EXPECT_TRUE(s2.SubSlotList.empty());
    const TPROFINET_Slot& s3 = d->SlotList[3];
    // M3 is fixed here, which reduces ModulesList to that one module, while ModNameList still
    // holds the text of M1. In such a slot an index into one list does not fit the other.
    ASSERT_EQ(s3.ModulesList.size(), 1u);
    EXPECT_EQ(s3.Selected_Module->ID, QStringLiteral("M3"));
    EXPECT_EQ(s3.ModNameList, QStringList{QStringLiteral("Digital In (DI-8)")});  // texts stay as they were
    // FixedInSlots on a module reference selects the module without setting the slot's Fixed flag,
    // unlike the access point's own slot above.
    EXPECT_FALSE(s3.Fixed);

    // Module M1 in slot 1: two subslots; SM1 used in subslot 1 with its parameters.
    ASSERT_EQ(s1.SubSlotList.size(), 2u);
    const TPROFINET_Subslot& in = s1.SubSlotList[0];
    EXPECT_EQ(in.SubSlotName, QStringLiteral("Inputs"));
    // SM1 is allowed in subslot 1 only and SM2 in 1 and 2, hence two choices here and one in the
    // next subslot. UsedInSubslots makes SM1 the selected one.
    EXPECT_EQ(in.SubModNameList, (QStringList{QStringLiteral("DI8"), QStringLiteral("DI8 Diag")}));
    ASSERT_TRUE(in.Selected_SubModule);
    EXPECT_EQ(in.Selected_SubModule->DataLenIn, 1);
    EXPECT_EQ(in.Selected_SubModule->DataLenOut, 0);
    EXPECT_EQ(in.Selected_SubModule->IdentNumber, 0x101u);
    const TPROFINET_Subslot& diag = s1.SubSlotList[1];
    EXPECT_EQ(diag.SubModNameList, QStringList{QStringLiteral("DI8 Diag")});
    EXPECT_FALSE(diag.Selected_SubModule);
    // SM2 has one Unsigned16 output, so its length is 2 bytes. The length is known from the choice
    // list even though nothing is selected.
    EXPECT_EQ(diag.SubmodulesList[0]->DataLenOut, 2);

    // The parameters arrive with the selected submodule: SM1 brings one record with index 100 and
    // two parameters.
    ASSERT_EQ(in.ParametersList.size(), 1u);
    const TParametersGroup& g = in.ParametersList[0];
    EXPECT_EQ(g.GroupName, QStringLiteral("Settings"));
    EXPECT_EQ(g.Ind, 100);
    EXPECT_EQ(g.Length, 2);
    ASSERT_EQ(g.Parameters_List.size(), 2u);
    const TParam& filter = g.Parameters_List[0];
    EXPECT_EQ(filter.Name, QStringLiteral("Filter"));
    EXPECT_EQ(filter.DefaultValue, QStringLiteral("1"));
    EXPECT_EQ(filter.AllowedValues, QStringLiteral("0..2"));
    EXPECT_EQ(filter.BitLength, 2);
    // Value starts out empty even though the description gives a default; the default stays in
    // DefaultValue.
    EXPECT_TRUE(filter.Value.isEmpty());
    EXPECT_EQ(filter.DiscreteSL, (QStringList{QStringLiteral("Off"), QStringLiteral("Slow"), QStringLiteral("Fast")}));
    // Texts map to the Content numbers of the value item: Off 0, Slow 1, Fast 2. An unknown text
    // gives -1 and an unknown number gives an empty text.
    EXPECT_EQ(filter.GetValueByDiscrete(QStringLiteral("Fast")), 2);
    EXPECT_EQ(filter.GetValueByDiscrete(QStringLiteral("None")), -1);
    EXPECT_EQ(filter.GetDiscreteByValue(1), QStringLiteral("Slow"));
    EXPECT_TRUE(filter.GetDiscreteByValue(9).isEmpty());
    EXPECT_EQ(g.Parameters_List[1].ByteOffset, 1);
    // The second parameter names no value item, so it has no discrete texts.
    EXPECT_TRUE(g.Parameters_List[1].DiscreteList.empty());

    // The module catalogue keeps the document order; a virtual submodule's IO length counts.
    ASSERT_EQ(d->ModulesList.size(), 3u);
    // Entry 1 is M2, whose virtual submodule has two Integer16 inputs: 2 x 2 = 4 bytes.
    EXPECT_EQ(d->ModulesList[1]->SubslotsList.at(0).Selected_SubModule->DataLenIn, 4);
    // Just SM1 and SM2 are counted; the virtual submodules of DAP1 and M2 are not part of this
    // list.
    EXPECT_EQ(d->SubmoduleList.size(), 2u);
}

TEST(NetworkModel, UpdateTimesAndTimingChecks)
{
    // Update times are formatted with the default locale, so it is set first to make the decimal
    // point predictable.
    QLocale::setDefault(QLocale::c());
    auto d = Build();
    // Send clocks form the outer loop and ratios the inner one, each product in steps of 0.03125
    // ms: 8 x 1 gives 0.25 and 32 x 4 gives 4. Equal times are kept, because the position in the
    // list identifies the pair.
    EXPECT_EQ(d->UpdateTimeVal, (QStringList{"0.25", "0.5", "1", "0.5", "1", "2", "1", "2", "4"}));
    int sc = 0, rr = 0;
    // Index 4 with three ratios: 4 / 3 = 1 picks send clock 16 and 4 % 3 = 1 picks ratio 2. The
    // nine entries end at index 8, so 9 is refused.
    ASSERT_TRUE(d->Update_Choice(4, sc, rr));
    EXPECT_EQ(sc, 16);
    EXPECT_EQ(rr, 2);
    EXPECT_FALSE(d->Update_Choice(9, sc, rr));

    // MinDeviceInterval 64 (2 ms): 1 ms is refused and changes nothing.
    Gsdml_Keys slow;
    slow.min_interval = 64;
    auto s = Build(slow);
    EXPECT_FALSE(s->CheckUpdateTime(6 + 0));  // 32 x 1
    EXPECT_EQ(s->SendClock, 32);
    EXPECT_EQ(s->ReductionRadio, 2);
    // 32 x 2 x 0.03125 ms is exactly the minimum of 2 ms, and the minimum itself is allowed.
    EXPECT_TRUE(s->CheckUpdateTime(7));  // 32 x 2
    EXPECT_FALSE(s->CheckUpdateTime(-1));
    EXPECT_FALSE(s->CheckUpdateTime(99));

    // 8 ms: factor 240 gives 1920 ms and is accepted, 241 is refused.
    d->Values_SendClock = {32};
    d->Values_ReductionRadio = {8};
    // UpdateTime is an index into the pairs, so it has to go back to 0 once the lists hold a
    // single pair: 32 x 8 x 0.03125 = 8 ms.
    d->UpdateTime = 0;
    double t = 0;
    // The argument counts from a factor of 3: 237 stands for 240, and 240 x 8 ms = 1920 ms. The
    // time is written on refusal too, as the 1928 below shows.
    EXPECT_TRUE(d->CheckAnswerTime(237, t));
    EXPECT_DOUBLE_EQ(t, 1920.0);
    EXPECT_FALSE(d->CheckAnswerTime(238, t));
    EXPECT_DOUBLE_EQ(t, 1928.0);

    // Without timing properties: the single entry of 32 x 2.
    Gsdml_Keys none;
    // With no number in the send clock and no ratio, no pair can be formed and the fallback of 2
    // ms applies.
    none.send_clock = QStringLiteral("x");
    none.reduction = QString();
    auto n = Build(none);
    EXPECT_EQ(n->UpdateTimeVal, QStringList{"2"});

    // Update times follow the user's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto de = Build();
    EXPECT_EQ(de->UpdateTimeVal.first(), QStringLiteral("0,25"));
    // The default locale belongs to the whole process; left on German it would change the number
    // texts in tests that run later.
    QLocale::setDefault(QLocale::c());
}

TEST(NetworkModel, DescriptionsAskingForMoreThanADeviceHoldsAreRefused)
{
    const QString many_slots = QStringLiteral("The device description asks for more than 2048 slots per device");
    const QString many_subslots = QStringLiteral("The device description asks for more than 2048 subslots per slot");
    const QString many_times =
        QStringLiteral("The device description asks for more than 4096 entries in the update-time list");
    const QString many_entries = QStringLiteral("The device description asks for more than 1000000 entries in all (slot "
                                                "and subslot numbers, parameters and their values, every copy counted)");
    auto values = [](int n) {
        QStringList v;
        for (int i = 1; i <= n; ++i) v << QString::number(i);
        return v.join(QLatin1Char(' '));
    };
    auto module_ref = [](const char* target, const QString& list) {
        return QStringLiteral("<ModuleItemRef ModuleItemTarget=\"%1\" AllowedInSlots=\"%2\"/>").arg(QLatin1String(target), list);
    };
    using Check = std::function<void(const TPROFINET_Device&)>;
    // The size is captured by value, as the returned check runs long after this lambda has
    // returned.
    auto slot_count = [](size_t n) -> Check { return [n](const TPROFINET_Device& d) { EXPECT_EQ(d.SlotList.size(), n); }; };
    struct Case {
        const char* what;
        Gsdml_Keys keys;
        const char* module_subslots;  // PhysicalSubslots of module M1, when changed
        QString refused;              // empty: built
        Check check;
    };
    Gsdml_Keys k2048, k2049, k_added, k_unknown, k_dap2048, k_dap2049, k_times4096, k_times4160, k_repeated;
    k2048.physical_slots = QStringLiteral("0..2047");
    k2049.physical_slots = QStringLiteral("0..2048");
    // The four physical slots 0..3 plus the 2101 slots of 100..2200 make 2105, so slots that come
    // only from a reference count as well.
    k_added.module_refs = module_ref("M2", QStringLiteral("100..2200"));
    k_unknown.module_refs = module_ref("M9", QStringLiteral("0..65535"));
    k_dap2048.dap_subslots = QStringLiteral("1..2046");  // subslots 1, 32768 and 32769 come first
    k_dap2049.dap_subslots = QStringLiteral("1..2047");
    // 64 x 64 = 4096 entries is the last size accepted; 64 x 65 = 4160 is over it.
    k_times4096.send_clock = k_times4096.reduction = values(64);
    k_times4160.send_clock = values(64);
    k_times4160.reduction = values(65);
    // The distinct slots 0..2047 number 2048 and would pass, but 500 x 2047 = 1023500 listed
    // numbers exceed the total of 1000000. The space at the end of the text keeps the repeated
    // ranges apart.
    k_repeated.module_refs = module_ref("M2", QStringLiteral("1..2047 ").repeated(500));
    const Case cases[] = {
        {"2048 slots", k2048, nullptr, QString(), slot_count(2048)},
        {"2049 slots", k2049, nullptr, many_slots, nullptr},
        {"slots added by a module reference", k_added, nullptr, many_slots, nullptr},
        {"a reference to no module adds no slot", k_unknown, nullptr, QString(), slot_count(4)},
        {"2048 subslots in the access point's slot", k_dap2048, nullptr, QString(),
         [](const TPROFINET_Device& d) { EXPECT_EQ(d.SlotList[0].SubSlotList.size(), 2048u); }},
        {"2049 subslots in the access point's slot", k_dap2049, nullptr, many_subslots, nullptr},
        {"a module of the catalogue with 2049 subslots", {}, "1..2049", many_subslots, nullptr},
        {"4096 update times", k_times4096, nullptr, QString(),
         [](const TPROFINET_Device& d) { EXPECT_EQ(d.UpdateTimeVal.size(), 4096); }},
        {"4160 update times", k_times4160, nullptr, many_times, nullptr},
        {"one slot list naming its slots 500 times", k_repeated, nullptr, many_entries, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = Gsdml_Text(c.keys);
        // This relies on the exact attribute text of M1 in the template. If that changes, the
        // replacement finds nothing and the case is built with the normal two subslots.
        if (c.module_subslots)
            text.replace(QLatin1String("PhysicalSubslots=\"1..2\""),
                         QStringLiteral("PhysicalSubslots=\"%1\"").arg(QLatin1String(c.module_subslots)));
        std::unique_ptr<TGSDML> doc = Decode_Text(text);
        ASSERT_TRUE(doc);
        // The count before building gives the reason of the build itself.
        EXPECT_EQ(Device_Limits_Refusal(*doc, QStringLiteral("T_DAP1"), QString(), QString()), c.refused);
        QString refused;
        auto d = Make_Device(std::move(doc), QStringLiteral("T_DAP1"), QString(), QString(), &refused);
        EXPECT_EQ(refused, c.refused);
        // A null device and a non-empty reason go together, in both directions.
        EXPECT_EQ(d == nullptr, !c.refused.isEmpty());
        if (d && c.check) c.check(*d);
    }
}

TEST(NetworkModel, AccessPointLookupAndStationName)
{
    // By name when no name id is known; without a match the device stays empty.
    auto lite = Build({}, QString(), QStringLiteral("Block Lite"), QString());
    EXPECT_EQ(lite->NameOfStation, QStringLiteral("acme-lite"));
    ASSERT_EQ(lite->SlotList.size(), 1u);
    EXPECT_EQ(lite->ObjectUUID_LocalIndex(), 7);

    // The name id and name fit DAP1, but a given category must fit too. The result is an empty
    // device and not a null pointer, with local index 1.
    auto wrong_category = Build({}, QStringLiteral("T_DAP1"), QStringLiteral("Block DAP"), QStringLiteral("Analog"));
    EXPECT_TRUE(wrong_category->SlotList.empty());
    EXPECT_TRUE(wrong_category->ModulesList.empty());
    EXPECT_TRUE(wrong_category->UpdateTimeVal.isEmpty());
    EXPECT_EQ(wrong_category->ObjectUUID_LocalIndex(), 1);
    double t = 0;
    EXPECT_TRUE(wrong_category->CheckAnswerTime(0, t));
    // Without an access point the timing still falls back to 32 x 2, which is 2 ms, and argument 0
    // means factor 3: 6 ms.
    EXPECT_DOUBLE_EQ(t, 32 * 2 * 0.03125 * 3);
}

TEST(NetworkModel, WorkingCopyMapsChoicesBackToTheDevice)
{
    auto d = Build();
    TModules_Working_Copy w;
    w.Prepare(*d);
    ASSERT_EQ(w.SlotList.size(), d->SlotList.size());
    // The copy holds its own entries.
    EXPECT_NE(w.SlotList[1].Selected_Module, d->SlotList[1].Selected_Module);

    // Slot 2 takes Analog; slot 1's subslot 1 takes the second submodule, with a mnemonic.
    TPROFINET_Slot& ws2 = w.SlotList[2];
    // The index found by text is used unchecked, so the text must be one of slot 2's choices. It
    // also needs ModulesList and ModNameList to run in parallel, which holds here: Analog is entry
    // 1 in both.
    ws2.Select_Module(ws2.ModulesList[size_t(ws2.GetIndexModule(QStringLiteral("Analog (AI-2)")))]);
    TPROFINET_Subslot& in = w.SlotList[1].SubSlotList[0];
    in.Select_Submodule(in.SubmodulesList[size_t(in.GetIndexSubmodule(QStringLiteral("DI8 Diag")))]);
    in.Mnemonic = QStringLiteral("Door");
    in.Status = true;
    w.SlotList[1].SubSlotList[1].QuantityIn = 7;
    // Selecting null empties the slot, and its subslots go with the module.
    w.SlotList[3].Select_Module(nullptr);

    w.Copy_Back(*d);
    w.Clear();  // nothing of the device may point into the discarded copy
    // Compares addresses, not ids: a module with the right id that belonged to the copy would fail
    // here.
    auto owned = [&](const TPROFINET_Module* m) {
        for (const auto& own : d->ModulesList)
            if (own.get() == m) return true;
        return false;
    };
    ASSERT_TRUE(d->SlotList[2].Selected_Module);
    EXPECT_TRUE(owned(d->SlotList[2].Selected_Module));
    EXPECT_EQ(d->SlotList[2].Selected_Module->ID, QStringLiteral("M2"));
    EXPECT_EQ(d->SlotList[2].SubSlotList.size(), 1u);
    const TPROFINET_Subslot& own_in = d->SlotList[1].SubSlotList[0];
    ASSERT_TRUE(own_in.Selected_SubModule);
    EXPECT_EQ(own_in.Selected_SubModule, d->SubmoduleList[1].get());
    EXPECT_EQ(own_in.SubmodulesList, (std::vector<TPROFINET_Submodule*>{d->SubmoduleList[0].get(), d->SubmoduleList[1].get()}));
    // The record belonged to SM1. SM2 has none, so the change of submodule must also clear the old
    // parameters.
    EXPECT_TRUE(own_in.ParametersList.empty());
    EXPECT_EQ(own_in.Mnemonic, QStringLiteral("Door"));
    EXPECT_TRUE(own_in.Status);
    EXPECT_EQ(d->SlotList[1].SubSlotList[1].QuantityIn, 7);
    EXPECT_FALSE(d->SlotList[3].Selected_Module);
    EXPECT_TRUE(d->SlotList[3].SubSlotList.empty());
    // The access point's slot keeps its own module.
    EXPECT_EQ(d->SlotList[0].Selected_Module, d->Own_Modules[0].get());
    EXPECT_EQ(d->SlotList[0].SubSlotList.size(), 3u);
}

} // namespace
} // namespace tess::test

/*
 * Keeps a device's plugged choices and timing consistent, and converts between GSDML texts and
 * numbers. Plugging a module copies its subslots into the slot, and plugging a submodule copies
 * its parameter groups into the subslot, so edits stay in that place while the selected pointer
 * still refers to the shared description. The update-time functions share one flat index over send
 * clocks and reduction ratios, which Update_Choice decodes.
 */
#include "profinet/network/NetworkModel.h"

#include "profinet/gsdml/GsdmlNumbers.h"

#include <QLocale>

namespace tess {

// Parameters -----------------------------------------------------------------

void TParam::Add_Discrete(int value, const QString& text)
{
    // Both lists grow together, so an index into DiscreteSL is also the index of its value in
    // DiscreteList.
    DiscreteList.push_back({value, text});
    DiscreteSL << text;
}

QString TParam::GetDiscreteByValue(int value) const
{
    for (const TDiscreteItem& d : DiscreteList)
        if (d.Value == value) return d.Text;
    return QString();
}

int TParam::GetValueByDiscrete(const QString& discrete) const
{
    for (const TDiscreteItem& d : DiscreteList)
        if (d.Text == discrete) return d.Value;
    return -1;
}

void TParam::Clear_DiscreteList()
{
    DiscreteList.clear();
    DiscreteSL.clear();
}

// Slots and subslots ---------------------------------------------------------

int TPROFINET_Subslot::GetIndexSubmodule(const QString& NameSubmodule) const
{
    for (size_t i = 0; i < SubmodulesList.size(); ++i)
        if (SubmodulesList[i] && SubmodulesList[i]->Name == NameSubmodule) return int(i);
    return -1;
}

void TPROFINET_Subslot::Select_Submodule(TPROFINET_Submodule* sub)
{
    // Selecting the same submodule again also discards edited parameter values, since the groups
    // are copied anew.
    Selected_SubModule = sub;
    if (sub)
        CopySubmoduleParamGroupList(sub->ParametersList);
    else
        Clear_SubmoduleParamGroup_List();
}

QString TPROFINET_Module::Choice_Text() const { return Name + QStringLiteral(" (") + OrderNumber + QStringLiteral(")"); }

int TPROFINET_Slot::GetIndexModule(const QString& NameModule) const
{
    for (size_t i = 0; i < ModulesList.size(); ++i)
        if (ModulesList[i] && ModulesList[i]->Choice_Text() == NameModule) return int(i);
    return -1;
}

void TPROFINET_Slot::Select_Module(TPROFINET_Module* mod)
{
    // Replacing the subslots invalidates references and iterators into SubSlotList, and drops what
    // was plugged or entered there.
    Selected_Module = mod;
    if (mod)
        Copy_SubSlot_List(mod->SubslotsList);
    else
        Clear_SubSlot_List();
}

// Texts and numbers ----------------------------------------------------------

bool Parse_Gsdml_Int(const QString& text, int& out)
{
    // Parsing into a local leaves `out` unchanged on failure.
    int32_t v = 0;
    if (!gsdml::Gsdml_TryStrToInt(text, &v)) return false;
    out = v;
    return true;
}

int Read_Gsdml_Int(const QString& text, int def)
{
    int v = 0;
    return Parse_Gsdml_Int(text, v) ? v : def;
}

std::vector<Number_Range> Parse_Number_Ranges(const QString& text)
{
    // Tokens end at a blank; each token and the rest after it are trimmed.
    std::vector<Number_Range> out;
    const QStringView all = QStringView(text).trimmed();
    qsizetype pos = 0;
    while (pos < all.size()) {
        const qsizetype blank = all.indexOf(QLatin1Char(' '), pos);
        const qsizetype stop = blank >= 0 ? blank : all.size();
        const QStringView token = all.sliced(pos, stop - pos).trimmed();
        pos = stop + 1;
        while (pos < all.size() && all[pos].isSpace()) ++pos;
        // -1 marks an unreadable bound. "1 3..5 9..7" gives {1, 1} and {3, 5}: the reversed token
        // is skipped and parsing goes on.
        int32_t first = -1, last = -1;
        const qsizetype range = token.indexOf(QLatin1String(".."));
        if (range >= 0) {
            first = gsdml::Gsdml_StrToIntDef(token.first(range).trimmed(), -1);
            last = gsdml::Gsdml_StrToIntDef(token.sliced(range + 2).trimmed(), -1);
        } else {
            first = last = gsdml::Gsdml_StrToIntDef(token, -1);
        }
        // Slot and subslot numbers are 16-bit; a larger bound is a bad token, not a reason to count for ever.
        if (first < 0 || last < 0 || last < first || last > 0xFFFF) continue;
        out.push_back({first, last});
    }
    return out;
}

std::vector<int> Parse_Number_List(const QString& text)
{
    std::vector<int> out;
    // Overlaps and duplicates are kept: "1..2 2" gives 1, 2, 2. Bounds of at most 65535 mean k
    // cannot overflow.
    for (const Number_Range& r : Parse_Number_Ranges(text))
        for (int k = r.first; k <= r.last; ++k) out.push_back(k);
    return out;
}

QLocale General_Locale()
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc;
}

QString Format_General(double value, const QLocale& locale) { return locale.toString(value, 'g', 12); }

QString Format_General(double value) { return Format_General(value, General_Locale()); }

// Device ---------------------------------------------------------------------

bool TPROFINET_Device::Update_Choice(int Index, int& send_clock, int& reduction) const
{
    const int n = int(Values_ReductionRadio.size());
    if (Index < 0 || n == 0) return false;
    // Reduction ratios run fastest. With 3 ratios, index 7 means send clock 2 and ratio 1, both
    // counted from 0.
    const size_t sc = size_t(Index / n);
    if (sc >= Values_SendClock.size()) return false;
    send_clock = Values_SendClock[sc];
    reduction = Values_ReductionRadio[size_t(Index % n)];
    return true;
}

bool TPROFINET_Device::CheckUpdateTime(int Index)
{
    int sc = 0, rr = 0;
    if (!Update_Choice(Index, sc, rr)) return false;
    // The product is taken in 64 bits so large values cannot overflow. The defaults 32 and 2 give
    // 64, which passes while MinDevInterval is at most 64.
    if (qint64(sc) * rr < MinDevInterval) return false;
    SendClock = sc;
    ReductionRadio = rr;
    return true;
}

bool TPROFINET_Device::CheckAnswerTime(int Index, double& AnsTime) const
{
    int sc = SendClock, rr = ReductionRadio;
    Update_Choice(UpdateTime, sc, rr);  // a stored index outside the choices keeps the device's own values
    // The factor 0.03125 turns send-clock units into milliseconds: 32 * 2 * 0.03125 is a 2 ms
    // cycle, and Index 0 means three cycles, 6 ms. At that cycle the last accepted Index is 957.
    AnsTime = double(sc) * double(rr) * 0.03125 * double(Index + 3);
    return AnsTime <= 1920.0;
}

} // namespace tess

/*
 * Holds the behaviour of the network model: plugging modules and submodules, reading GSDML
 * numbers, and checking device timing. Plugging copies the subslots of a module into the slot, or
 * the parameter groups of a submodule into the subslot, so edits there leave the catalogue entry
 * unchanged. The timing checks turn one list index into a send clock and a reduction ratio through
 * Update_Choice.
 */
#include "profinet/network/NetworkModel.h"

#include "profinet/gsdml/GsdmlNumbers.h"

#include <QLocale>

namespace tess {

// Parameters -----------------------------------------------------------------

void TParam::Add_Discrete(int value, const QString& text)
{
    // Both lists grow together, so a position in DiscreteSL is also the position in DiscreteList.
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
    // Null entries are passed over but still counted, so the result indexes SubmodulesList
    // directly.
    for (size_t i = 0; i < SubmodulesList.size(); ++i)
        if (SubmodulesList[i] && SubmodulesList[i]->Name == NameSubmodule) return int(i);
    return -1;
}

void TPROFINET_Subslot::Select_Submodule(TPROFINET_Submodule* sub)
{
    // Selecting the same submodule again also takes a fresh copy and drops edited parameter
    // values.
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
    // The old subslots are replaced or cleared, so references into SubSlotList do not survive this
    // call.
    Selected_Module = mod;
    if (mod)
        Copy_SubSlot_List(mod->SubslotsList);
    else
        Clear_SubSlot_List();
}

// Texts and numbers ----------------------------------------------------------

bool Parse_Gsdml_Int(const QString& text, int& out)
{
    int32_t v = 0;
    // On failure `out` keeps its former value.
    if (!gsdml::Gsdml_TryStrToInt(text, &v)) return false;
    out = v;
    return true;
}

int Read_Gsdml_Int(const QString& text, int def)
{
    int v = 0;
    return Parse_Gsdml_Int(text, v) ? v : def;
}

std::vector<int> Parse_Number_List(const QString& text)
{
    std::vector<int> out;
    QString rest = text.trimmed();
    // For "1 3..5" the first pass takes "1" and leaves "3..5"; the second splits at ".." into 3
    // and 5, giving 1, 3, 4, 5. Trimming the rest absorbs repeated blanks.
    while (!rest.isEmpty()) {
        QString token;
        const int blank = int(rest.indexOf(QLatin1Char(' ')));
        if (blank >= 0) {
            token = rest.left(blank).trimmed();
            rest = rest.mid(blank + 1).trimmed();
        } else {
            token = rest;
            rest.clear();
        }
        int first, last;
        const int range = int(token.indexOf(QLatin1String("..")));
        if (range >= 0) {
            // An unreadable bound becomes -1, which the range test below rejects.
            first = Read_Gsdml_Int(token.left(range).trimmed(), -1);
            last = Read_Gsdml_Int(token.mid(range + 2).trimmed(), -1);
        } else {
            first = last = Read_Gsdml_Int(token, -1);
        }
        // Slot and subslot numbers are 16-bit; a larger bound is a bad token, not a reason to count for ever.
        if (first < 0 || last < 0 || last < first || last > 0xFFFF) continue;
        for (qint64 k = first; k <= last; ++k) out.push_back(int(k));
    }
    return out;
}

QString Format_General(double value)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(value, 'g', 12);
}

// Device ---------------------------------------------------------------------

bool TPROFINET_Device::Update_Choice(int Index, int& send_clock, int& reduction) const
{
    // Ratios vary fastest: with clocks {32, 64} and ratios {1, 2, 4}, index 4 gives clock 4 / 3 =
    // 1 and ratio 4 % 3 = 1, so 64 and 2. An empty ratio list is refused before the division.
    const int n = int(Values_ReductionRadio.size());
    if (Index < 0 || n == 0) return false;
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
    // Multiplied in 64 bits to avoid overflow. A refused choice leaves both fields as they were,
    // and UpdateTime is not set here in either case.
    if (qint64(sc) * rr < MinDevInterval) return false;
    SendClock = sc;
    ReductionRadio = rr;
    return true;
}

bool TPROFINET_Device::CheckAnswerTime(int Index, double& AnsTime) const
{
    int sc = SendClock, rr = ReductionRadio;
    Update_Choice(UpdateTime, sc, rr);  // a stored index outside the choices keeps the device's own values
    // Clock 32 with ratio 2 gives 64 * 0.03125 = 2 ms; Index 0 means factor 3, so 6 ms. AnsTime is
    // set even when the limit is exceeded.
    AnsTime = double(sc) * double(rr) * 0.03125 * double(Index + 3);
    return AnsTime <= 1920.0;
}

} // namespace tess

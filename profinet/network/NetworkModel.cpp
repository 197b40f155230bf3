#include "profinet/network/NetworkModel.h"

#include <QLocale>
#include <limits>

namespace tess {

// Parameters -----------------------------------------------------------------

void TParam::Add_Discrete(int value, const QString& text)
{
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
    Selected_Module = mod;
    if (mod)
        Copy_SubSlot_List(mod->SubslotsList);
    else
        Clear_SubSlot_List();
}

// Texts and numbers ----------------------------------------------------------

bool Parse_Gsdml_Int(const QString& text, int& out)
{
    out = 0;
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n) return false;
    auto is_hex_prefix = [&](int& at) {
        if (text[at] == QLatin1Char('$') || text[at] == QLatin1Char('x') || text[at] == QLatin1Char('X')) {
            ++at;
            return true;
        }
        if (text[at] == QLatin1Char('0') && at + 1 < n && (text[at + 1] == QLatin1Char('x') || text[at + 1] == QLatin1Char('X'))) {
            at += 2;
            return true;
        }
        return false;
    };
    if (is_hex_prefix(i)) {
        const int digits = n - i;
        if (digits < 1 || digits > 8) return false;
        quint32 v = 0;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            int d;
            if (c >= u'0' && c <= u'9') d = c - u'0';
            else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
            else return false;
            v = (v << 4) | quint32(d);
        }
        const qint32 pattern = qint32(v);
        out = negative ? qint32(0u - quint32(pattern)) : pattern;
        return true;
    }
    qint64 v = 0;
    if (i >= n) return false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        v = v * 10 + (c.unicode() - '0');
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min()) return false;
    out = int(v);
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
            first = Read_Gsdml_Int(token.left(range).trimmed(), -1);
            last = Read_Gsdml_Int(token.mid(range + 2).trimmed(), -1);
        } else {
            first = last = Read_Gsdml_Int(token, -1);
        }
        if (first < 0 || last < 0 || last < first) continue;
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
    if (qint64(sc) * rr < MinDevInterval) return false;
    SendClock = sc;
    ReductionRadio = rr;
    return true;
}

bool TPROFINET_Device::CheckAnswerTime(int Index, double& AnsTime) const
{
    int sc = SendClock, rr = ReductionRadio;
    Update_Choice(UpdateTime, sc, rr);  // a stored index outside the choices keeps the device's own values
    AnsTime = double(sc) * double(rr) * 0.03125 * double(Index + 3);
    return AnsTime <= 1920.0;
}

} // namespace tess

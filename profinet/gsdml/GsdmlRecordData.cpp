/*
 * Fills the record-data and value-list objects from their XML elements and renders a record's
 * constants as bytes or hex text. Reading runs top down: TRecordDataList reads the F-item and then
 * the records, a record reads its Const and Ref children, and a value list reads its items and
 * their assignments. A record reader that returns false makes the list above it drop that record
 * and stop. Absent attributes leave the defaults set in the classes.
 */
#include "profinet/gsdml/GsdmlRecordData.h"

#include "profinet/gsdml/GsdmlRead.h"

#include "common/TextHelpers.h"

namespace tess::gsdml {

using namespace rd;

bool TRecordDataReference::Read_RecordDataReference(const TXmlElement& node)
{
    // The most frequent element of a device description: its attributes are visited once,
    // the first of each name counting.
    enum : uint32_t { kID = 1, kTextId = 2, kTarget = 4, kByteOffset = 8, kBitOffset = 16, kDataType = 32,
                      kLength = 64, kBitLength = 128, kDefault = 256, kAllowed = 512, kChangeable = 1024,
                      kVisible = 2048 };
    uint32_t seen = 0;
    // Tests and marks in one step, so it has to stand after the name test. Called first, a Length
    // attribute would mark kTextId and a later TextId would be lost.
    const auto first = [&seen](uint32_t field) {
        if (seen & field) return false;
        seen |= field;
        return true;
    };
    for (pugi::xml_attribute at = node.first_attribute(); at; at = at.next_attribute()) {
        const Attr_Name n = Local_Attr_Name(at.name());
        switch (n.len) {
        case 2:
            if (n.Is("ID") && first(kID)) ID = To_QString(at.value());
            break;
        case 6:
            if (n.Is("TextId") && first(kTextId)) TextId = To_QString(at.value());
            else if (n.Is("Length") && first(kLength)) Int_Value(at.value(), Length);
            break;
        case 7:
            if (n.Is("Visible") && first(kVisible)) Visible = Is_True(at.value());
            break;
        case 8:
            if (n.Is("DataType") && first(kDataType)) DataType = To_QString(at.value());
            break;
        case 9:
            if (n.Is("BitOffset") && first(kBitOffset)) Int_Value(at.value(), BitOffset);
            else if (n.Is("BitLength") && first(kBitLength)) Int_Value(at.value(), BitLength);
            break;
        case 10:
            if (n.Is("ByteOffset") && first(kByteOffset)) Int_Value(at.value(), ByteOffset);
            else if (n.Is("Changeable") && first(kChangeable)) Changeable = Is_True(at.value());
            break;
        case 12:
            if (n.Is("DefaultValue") && first(kDefault)) DefaultValue = To_QString(at.value());
            break;
        case 13:
            if (n.Is("AllowedValues") && first(kAllowed)) AllowedValues = To_QString(at.value());
            break;
        case 15:
            if (n.Is("ValueItemTarget") && first(kTarget)) ValueItemTarget = To_QString(at.value());
            break;
        default:
            break;
        }
    }
    return true;
}

bool TRecordDataConst::Read_RecordDataConst(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("Data", Data);
    a.Int("ByteOffset", ByteOffset);
    return true;
}

bool TParameterRecordDataItem::Read_ParameterRecordDataItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Index", Index_);
    a.Int("TransferSequence", TransferSequence);
    a.Bool("ChangeableWithBump", ChangeableWithBump);
    // Len is 32 bits wide so that the range test sees the number as written: 65536 would wrap to 0
    // in a 16-bit field and pass. An absent or unreadable Length gives 0, which is accepted.
    a.Int("Length", Len);
    // A record length the file cannot mean is refused rather than allocated.
    if (Len < 0 || Len > kMaxRecordLength) return false;
    Child_TextId(node, "Name", Name);
    // One pass sorts the children into two lists. Each list keeps document order, which decides
    // the outcome in GetConstBytes when constants overlap.
    return Read_Kinds(node,
                      Kind_Of<TRecordDataConst>("Const", RecordDataConstList,
                                                [](TRecordDataConst& k, const Node& n) { return k.Read_RecordDataConst(n); }),
                      Kind_Of<TRecordDataReference>(
                          "Ref", RecordDataReferenceList,
                          [](TRecordDataReference& r, const Node& n) { return r.Read_RecordDataReference(n); }));
}

// Starts from zeros and writes the constants in list order, so a later one overwrites an earlier
// one where they overlap. With Len 4, Data "1,2" and ByteOffset 1 the result is 00 01 02 00.
QByteArray TParameterRecordDataItem::GetConstBytes() const
{
    if (Len <= 0 || Len > kMaxRecordLength) return QByteArray();
    QByteArray bytes(Len, '\0');
    for (const auto& c : RecordDataConstList) {
        int64_t pos = c->ByteOffset;
        for (const QStringView token : QStringView(c->Data).split(u',')) {
            const int32_t v = Gsdml_StrToIntDef(Trim_Blanks(token.toString()), -1);
            // A dropped token does not move pos: "1,x,3" from offset 0 puts the 3 at offset 1.
            if (v < 0 || v > 255) continue;
            // pos stays put here as well, so a negative ByteOffset writes nothing and a constant
            // is cut at the end: with Len 4 and ByteOffset 3, "7,8" stores only the 7.
            if (pos < 0 || pos >= Len) continue;
            bytes[static_cast<qsizetype>(pos)] = static_cast<char>(v);
            ++pos;
        }
    }
    return bytes;
}

QString TParameterRecordDataItem::GetConstData() const
{
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = GetConstBytes();
    QString out;
    out.reserve(bytes.size() * 5);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; 0xFF would then be -1 and the shift would index before kHex.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i) out += u',';
        out += u"0x";
        out += QChar(kHex[b >> 4]);
        out += QChar(kHex[b & 15]);
    }
    return out;
}

template <class V>
bool TF_Parameter<V>::Read_F_Parameter(const TXmlElement& node)
{
    const Attrs a(node);
    // Has to be decided at compile time: Attrs::Int accepts integral fields only and Attrs::Text
    // needs a QString, so the branch that does not fit V must not be instantiated.
    if constexpr (std::is_same_v<V, QString>)
        a.Text("DefaultValue", DefaultValue);
    else
        a.Int("DefaultValue", DefaultValue);
    a.Text("AllowedValues", AllowedValues);
    a.Bool("Changeable", Changeable);
    a.Bool("Visible", Visible);
    return true;
}

// The template body is visible only in this file, while the inline readers in the header call it.
// A parameter class with another value type needs its own line here to link.
template class TF_Parameter<QString>;
template class TF_Parameter<int32_t>;
template class TF_Parameter<uint16_t>;
template class TF_Parameter<uint32_t>;

// Creates the nine required parameters up front, because the reader dereferences them without a
// test. F_CRC_Seed, F_Passivation and F_iPar_CRC start null and show by that whether their element
// was read.
TF_ParameterRecordDataItem::TF_ParameterRecordDataItem()
    : F_Check_iPar(std::make_unique<TF_Check_iPar>()), F_SIL(std::make_unique<TF_SIL>()),
      F_CRC_Length(std::make_unique<TF_CRC_Length>()), F_Block_ID(std::make_unique<TF_Block_ID>()),
      F_Par_Version(std::make_unique<TF_Par_Version>()), F_Source_Add(std::make_unique<TF_Source_Add>()),
      F_Dest_Add(std::make_unique<TF_Dest_Add>()), F_WD_Time(std::make_unique<TF_WD_Time>()),
      F_Par_CRC(std::make_unique<TF_Par_CRC>())
{
}

TF_ParameterRecordDataItem::~TF_ParameterRecordDataItem() = default;

namespace {

// Reads a required F-parameter into its existing object; false when missing or failing.
template <class T, class Reader>
bool Required_F(const Node& node, const char* name, T& field, Reader read)
{
    const Node c = Child(node, name);
    return c && read(field, c);
}

} // namespace

// Stops at the first required element that is missing and keeps what was read until then. Without
// F_SIL, for example, F_CRC_Seed stays null even if the file has that element.
bool TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("F_ParamDescCRC", F_ParamDescCRC);
    a.Text("F_SupportedParameters", F_SupportedParameters);
    a.Int("Index", Index);
    a.Int("TransferSequence", TransferSequence);
    a.Bool("ChangeableWithBump", ChangeableWithBump);

    if (!Required_F(node, "F_Check_iPar", *F_Check_iPar, [](auto& p, const Node& n) { return p.Read_F_Check_iPar(n); }))
        return false;
    if (!Required_F(node, "F_SIL", *F_SIL, [](auto& p, const Node& n) { return p.Read_F_SIL(n); })) return false;
    if (!Required_F(node, "F_CRC_Length", *F_CRC_Length, [](auto& p, const Node& n) { return p.Read_F_CRC_Length(n); }))
        return false;
    Optional(node, "F_CRC_Seed", F_CRC_Seed, [](auto& p, const Node& n) { return p.Read_F_CRC_Seed(n); });
    Optional(node, "F_Passivation", F_Passivation, [](auto& p, const Node& n) { return p.Read_F_Passivation(n); });
    if (!Required_F(node, "F_Block_ID", *F_Block_ID, [](auto& p, const Node& n) { return p.Read_F_Block_ID(n); }))
        return false;
    if (!Required_F(node, "F_Par_Version", *F_Par_Version, [](auto& p, const Node& n) { return p.Read_F_Par_Version(n); }))
        return false;
    if (!Required_F(node, "F_Source_Add", *F_Source_Add, [](auto& p, const Node& n) { return p.Read_F_Source_Add(n); }))
        return false;
    if (!Required_F(node, "F_Dest_Add", *F_Dest_Add, [](auto& p, const Node& n) { return p.Read_F_Dest_Add(n); }))
        return false;
    if (!Required_F(node, "F_WD_Time", *F_WD_Time, [](auto& p, const Node& n) { return p.Read_F_WD_Time(n); }))
        return false;
    if (!Required_F(node, "F_Par_CRC", *F_Par_CRC, [](auto& p, const Node& n) { return p.Read_F_Par_CRC(n); }))
        return false;
    Optional(node, "F_iPar_CRC", F_iPar_CRC, [](auto& p, const Node& n) { return p.Read_F_iPar_CRC(n); });
    return true;
}

// The F-item is stored before it is read, so it stays in place even when a required parameter is
// missing; a non-null pointer does not prove it complete.
bool TRecordDataList::Read_RecordDataList(const TXmlElement& node)
{
    // The F-item's result does not count for the record list.
    Optional(node, "F_ParameterRecordDataItem", F_ParameterRecordDataItem,
             [](TF_ParameterRecordDataItem& f, const Node& n) { return f.Read_F_ParameterRecordDataItem(n); });
    // A Length out of range ends this list: with a bad third record, the first two stay and the
    // fourth is not read.
    return List(node, "ParameterRecordDataItem", ParameterRecordDataItemList,
                [](TParameterRecordDataItem& r, const Node& n) { return r.Read_ParameterRecordDataItem(n); });
}

bool TAssign::Read_Assign(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("TextId", TextId);
    a.Text("Content", Content);
    return true;
}

bool TValueItem::Read_ValueItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    Child_TextId(node, "Help", Help);
    const Node assignments = Child(node, "Assignments");
    // An item without Assignments is valid and has an empty list. Assign elements are looked for
    // only inside that wrapper.
    if (!assignments) return true;
    return List(assignments, "Assign", AssignmentsList, [](TAssign& a, const Node& n) { return a.Read_Assign(n); });
}

bool TValueList::Read_ValueList(const TXmlElement& node)
{
    return List(node, "ValueItem", ValueItemList, [](TValueItem& v, const Node& n) { return v.Read_ValueItem(n); });
}

// Linear search from the front. The result still belongs to the list, so callers must neither
// delete it nor keep it longer than the list.
const TValueItem* TValueList::Get_ValueItem(const QString& ID) const
{
    for (const auto& v : ValueItemList)
        if (v->ID == ID) return v.get();
    return nullptr;
}

} // namespace tess::gsdml

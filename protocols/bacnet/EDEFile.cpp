#include "protocols/bacnet/EDEFile.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "common/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "projectfiles/ParGenReader.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/bacnet/BACnetObjects.h"

namespace tess {

// Maps a type name to the object type number written to the file, ignoring case and surrounding
// blanks. A name not in the table gives 0, the same number as ANALOG INPUT.
int Get_Object_Type(const QString& data_type)
{
    static const std::map<QString, int> kCodes = {
        {QStringLiteral("ANALOG INPUT"), 0},
        {QStringLiteral("ANALOG OUT"), 1},
        {QStringLiteral("ANALOG VALUE"), 2},
        {QStringLiteral("BINARY INPUT"), 3},
        {QStringLiteral("BINARY OUT"), 4},
        {QStringLiteral("BINARY VALUE"), 5},
        {QStringLiteral("MULTI STATE INPUT"), 13},
        {QStringLiteral("MULTI STATE OUTPUT"), 14},
        {QStringLiteral("MULTI STATE VALUE"), 19},
        {QStringLiteral("LIFE SAFETY POINT"), 21},
        {QStringLiteral("LIFE SAFETY ZONE"), 22},
        {QStringLiteral("ACCUMULATOR"), 23},
        {QStringLiteral("ACCESS DOOR"), 30},
        {QStringLiteral("CHARACTERSTRING VALUE"), 40},
        {QStringLiteral("DATETIME VALUE"), 44},
        {QStringLiteral("INTEGER VALUE"), 45},
        {QStringLiteral("LARGE ANALOG VALUE"), 46},
        {QStringLiteral("OCTET STRING"), 47},  // OctetString Value, numbered on its own as bank2.bin groups it
        {QStringLiteral("POSITIVE INTEGER VALUE"), 48},
    };
    const auto it = kCodes.find(Trim_Blanks(data_type).toUpper());
    return it == kCodes.end() ? 0 : it->second;
}

// Other models give an empty code, so the PROJECT_NAME line then has two hyphens in a row.
QString Get_EDE_Model_Code(int model)
{
    if (model == 9) return QStringLiteral("DVQ4K09");
    if (model == 106) return QStringLiteral("DVQ4M16");
    return {};
}

// Letter case matters in this format: mm is minutes and MM is the month, while HH selects the
// 24-hour clock.
QString Get_EDE_TimeStamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss dd/MM/yyyy"));
}

bool BACnet_EDE_Export::Load_EDE_Device(QString* error)
{
    EDE_Long_Names = false;
    ParGen_File pargen;
    if (!pargen.Load(ParGen_Path, error)) return false;
    // The instance the device file builder stores, also when the file or the element is missing.
    EDE_Device_Instance = QString::number(BACnet_Device_Instance(pargen, BACnet_IP_Selected(pargen)));
    EDE_Long_Names = pargen.Flag(Par::BACnet_Desc_Chars_Limit);
    return true;
}

bool BACnet_EDE_Export::Load_EDE_Objects(QString* error)
{
    const File_Spec& spec = BACnet_Slave_File();
    Rule_File file;
    if (!Read_Rule_File(spec, BACnet_Slave_Path, &file, error, nullptr, Rule_Read::Structure)) return false;
    const int limit = EDE_Long_Names ? 32 : 16;
    for (int s : {rule_sections::kBACnet_Read, rule_sections::kBACnet_Write}) {
        const std::vector<Rule_Row>& rows = file.Rows(s);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Rule_Row& r = rows[i];
            // The export needs only these three attributes.
            for (int a : {int(bacnet_col::Data_Type), int(bacnet_col::Eng_Unit), int(bacnet_col::Mnemonic)}) {
                if (r.Has(a)) continue;
                if (error)
                    *error = Rule_Row_Location(spec, s, int(i)) +
                             QStringLiteral(": attribute \"%1\" is missing")
                                 .arg(QLatin1String(spec.Sections[size_t(s)].Attrs[size_t(a)].Name));
                return false;
            }
            // A ";" or a line break would split the fields or lines of the file.
            const QString rule = BACnet_EDE_Field_Rule(r.Cells, s == rule_sections::kBACnet_Write);
            if (!rule.isEmpty()) {
                if (error)
                    *error = QLatin1String(spec.File_Name) + QStringLiteral(": ") + Txt(2632) + QString::number(i + 1) + rule;
                return false;
            }
            const int code = Get_Object_Type(r.Cell(bacnet_col::Data_Type));
            const QString name = r.Cell(bacnet_col::Mnemonic);
            TBACnet_EDE_Obj o;
            o.DevObjInstance = EDE_Device_Instance;
            o.ObjectName = name.left(limit);
            o.ObjectType = QString::number(code);
            o.ObjectInstance = QString::number(Next_Object_Instance(code));
            o.Keyname = o.DevObjInstance + u'_' + name + u'_' + o.ObjectInstance;
            o.Description = o.ObjectName;
            o.UnitCode = r.Cell(bacnet_col::Eng_Unit);
            EDE_Object_List.push_back(std::move(o));
        }
    }
    return true;
}

QByteArray BACnet_EDE_Export::EDE_Text() const
{
    // An unset Time means now; a caller that passes a time gets a repeatable header.
    const QDateTime when = Time.isValid() ? Time : QDateTime::currentDateTime();
    QString text;
    // A size estimate that saves reallocations, not a limit; longer names just make the string
    // grow.
    text.reserve(200 + int(EDE_Object_List.size()) * 80);
    auto line = [&](const QString& l) { text += l; text += QLatin1String("\r\n"); };
    line(QStringLiteral("PROJECT_NAME; Kavrix-") + Get_EDE_Model_Code(Model) + u'-' + Active_Project +
         QStringLiteral(";;;;;;"));
    line(QStringLiteral("VERSION_OF_REFERENCEFILE;1.0;;;;;;"));
    line(QStringLiteral("TIMESTAMP_OF_LAST_CHANGE;") + Get_EDE_TimeStamp(when) + QStringLiteral(";;;;;;"));
    line(QStringLiteral("AUTHOR_OF_LAST_CHANGE;Kavrix;;;;;;"));
    line(QStringLiteral("VERSION_OF_LAYOUT;2;;;;;;"));
    line(QStringLiteral("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;"));
    line(QStringLiteral("# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;"));
    for (const TBACnet_EDE_Obj& o : EDE_Object_List) {
        // The field order has to match the column names in the last header line. Each field is
        // followed by a semicolon, the last one included, just as in that line.
        for (const QString* f : {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType, &o.ObjectInstance,
                                 &o.Description, &o.UnitCode}) {
            text += *f;
            text += u';';
        }
        text += QLatin1String("\r\n");
    }
    return Encode_Windows1252(text);
}

bool BACnet_EDE_Export::Write_EDE_File(const QString& file, QString* error) const
{
    // The complete text is built in memory before the writer is called.
    return Write_File_Atomic(file, EDE_Text(), error);
}

bool BACnet_EDE_Export::Build_EDE_File(const QString& file, QString* error)
{
    // The list and the counters belong to the object, so both are reset here; otherwise a second
    // build would repeat the first one's objects and continue its numbering.
    EDE_Object_List.clear();
    Reset_EDE_Counters();
    // The && chain stops at the first failure, so nothing is written unless both loads succeeded.
    const bool ok = Load_EDE_Device(error) && Load_EDE_Objects(error) && Write_EDE_File(file, error);
    EDE_Object_List.clear();
    return ok;
}

// Copies what it needs from the shared state into a temporary exporter, so no export data outlives
// the call and the state is left unchanged.
bool Create_EDE_File(const Shared_State& state, const QString& file, QString* error, const QDateTime& time)
{
    BACnet_EDE_Export e;
    e.Model = state.Product_Model;
    e.Active_Project = state.Active_Project;
    e.ParGen_Path = state.ParGen_Path;
    e.BACnet_Slave_Path = state.BACnet_Slave_Path;
    e.Time = time;
    return e.Build_EDE_File(file, error);
}

} // namespace tess

#include "deviceupdate/UpdateDescriptions.h"
#include "common/Models.h"
#include "common/ProductCodes.h"
#include "common/Ipv4.h"
#include "common/TextHelpers.h"
#include "platform/Paths.h"
#include "platform/XmlFile.h"
#include "projectfiles/ParGenData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tess {

namespace {

// The position of a character is the 6-bit value it stands for: 0 is 'A', 26 is 'a', 52 is '0', 62
// is '+' and 63 is '/'. Reordering it would change the encoding.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Protection codes of the boot loader, per model: the first code, and for the BACnet
// products the code of their MS/TP variant. They must equal the values the device's
// boot loader holds. Models 0 and 1 share one code; unknown models use it too.
struct Protection_Row {
    int model;
    const char* code;
    // Null where the model has no MS/TP variant; Protection_Code then returns `code` whatever the
    // BACnet type.
    const char* mstp_code;
};
// The row of model 0 must stay first, because Protection_Code takes the first row as its fallback.
// The other rows are found by their model number, so their order does not matter.
const Protection_Row kProtection[] = {
    {0, "0x101", nullptr},
    {1, "0x101", nullptr},
    {2, "0x102", nullptr},
    {3, "0x103", nullptr},
    {4, "0x104", nullptr},
    {5, "0x105", nullptr},
    {6, "0x106", nullptr},
    {7, "0x107", nullptr},
    {8, "0x108", "0x188"},
    {9, "0x109", "0x189"},
    {10, "0x10A", nullptr},
    {11, "0x10B", nullptr},
    {12, "0x10C", nullptr},
    {13, "0x10D", nullptr},
    {14, "0x10E", nullptr},
    {15, "0x10F", nullptr},
    {16, "0x110", nullptr},
    {17, "0x111", nullptr},
    {18, "0x112", nullptr},
    {19, "0x113", nullptr},
    {20, "0x114", nullptr},
    {21, "0x115", nullptr},
    {22, "0x116", nullptr},
    {23, "0x117", nullptr},
    {24, "0x118", nullptr},
    {25, "0x119", nullptr},
    {26, "0x11A", nullptr},
    {27, "0x11B", nullptr},
    {100, "0x200", nullptr},
    {101, "0x201", nullptr},
    {102, "0x202", nullptr},
    {103, "0x203", nullptr},
    {104, "0x204", nullptr},
    {105, "0x205", "0x285"},
    {106, "0x206", "0x286"},
    {107, "0x207", nullptr},
    {108, "0x208", nullptr},
    {109, "0x209", nullptr},
    {110, "0x20A", nullptr},
    {111, "0x20B", nullptr},
    {112, "0x20C", nullptr},
    {113, "0x20D", nullptr},
    {114, "0x20E", nullptr},
    {115, "0x20F", nullptr},
    {116, "0x210", nullptr},
    {117, "0x211", nullptr},
    {118, "0x212", nullptr},
    {119, "0x213", nullptr},
    {120, "0x214", nullptr},
    {121, "0x215", nullptr},
    {122, "0x216", nullptr},
    {123, "0x217", nullptr},
    {124, "0x218", nullptr},
    {125, "0x219", nullptr},
    {126, "0x21A", nullptr},
    {127, "0x21B", nullptr},
    {128, "0x21C", nullptr},
    {129, "0x21D", nullptr},
    {130, "0x21E", nullptr},
    {131, "0x21F", nullptr},
};

QString Bin_File(const Update_Run& run, const char* name)
{
    return Join_Path(run.project_path, QString::fromLatin1(Device_Files_Folder), QString::fromLatin1(name));
}

// Holds the values that differ between the operations of one file; Add_Operation writes the
// remaining settings as constants. All are kept as text because they go into the XML unchanged.
struct Operation_Spec {
    const char* start_address;
    const char* bank_type;
    const char* write_css;
    // "1" is given to the last operation of a run and "0" to those before it, so the device stays
    // in the boot loader until the last image has been sent.
    const char* go_to_app_after;
};

void Add_Operation(pugi::xml_node operations, const Operation_Spec& op, const QString& protection,
                   const QString& data, bool read_back)
{
    pugi::xml_node o = operations.append_child("Operation");
    auto add = [&](const char* name, const QString& text) { Add_Text_Element(o, name, text); };
    auto lit = [&](const char* name, const char* text) { Add_Text_Element(o, name, QString::fromLatin1(text)); };
    add("Ope_Protection_Enabled", protection);
    lit("Ope_GoToBoot_Before", "0");
    lit("Ope_GoToApp_Before", "0");
    lit("Ope_IP_Address", "");
    lit("Ope_Port", "2008");
    lit("Ope_Port_Sec", "2007");
    lit("Ope_Erase_Memory", "0");
    // Empty when a bank file does not exist, since Base64_Encode_File counts that as success; the
    // operation element is still written.
    add("Ope_FileData", data);
    lit("Ope_Start_Address", op.start_address);
    lit("Ope_Memory_Type", "0");
    lit("Ope_Bank_Type", op.bank_type);
    lit("Ope_Read_Back", read_back ? "1" : "0");
    lit("Ope_Write_CSS", op.write_css);
    lit("Ope_Address_CSS", "0x07A00");
    lit("Ope_Command_CSS", "0x02");
    lit("Ope_Write_Internal_Data", "0");
    lit("Ope_WID_Address", "0x07810");
    lit("Ope_WID_Command", "0x02");
    lit("Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    lit("Ope_GoToApp_After", op.go_to_app_after);
}


} // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes. The bytes of "Man" give
// 0x4D616E, indexes 19, 22, 5 and 46, and so "TWFu".
QString Base64_Encode_Triple(unsigned char a, unsigned char b, unsigned char c)
{
    const quint32 v = quint32(a) << 16 | quint32(b) << 8 | c;
    QString s(4, QLatin1Char('='));
    s[0] = QLatin1Char(kAlphabet[(v >> 18) & 63]);
    s[1] = QLatin1Char(kAlphabet[(v >> 12) & 63]);
    s[2] = QLatin1Char(kAlphabet[(v >> 6) & 63]);
    s[3] = QLatin1Char(kAlphabet[v & 63]);
    return s;
}

// The missing third byte is taken as zero, which affects only the last character, and that one is
// replaced by padding: "Ma" first gives "TWEA", then "TWE=".
QString Base64_Encode_Pair(unsigned char a, unsigned char b)
{
    QString s = Base64_Encode_Triple(a, b, 0);
    s[3] = QLatin1Char('=');
    return s;
}

// With two zero bytes added, the last two characters carry no data and become padding: "M" first
// gives "TQAA", then "TQ==".
QString Base64_Encode_Single(unsigned char a)
{
    QString s = Base64_Encode_Triple(a, 0, 0);
    s[2] = QLatin1Char('=');
    s[3] = QLatin1Char('=');
    return s;
}

QString Base64_Encode_Bytes(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    // Rounds up to whole groups of three, which is the exact final length: 4 bytes give (4 + 2) /
    // 3 * 4 = 8 characters.
    out.reserve((n + 2) / 3 * 4);
    qsizetype i = 0;
    // Stops with 0, 1 or 2 bytes left over; the two lines below encode such a rest with padding.
    // Empty input passes through all three and yields an empty text.
    for (; i + 3 <= n; i += 3) out += Base64_Encode_Triple(p[i], p[i + 1], p[i + 2]);
    if (n - i == 2) out += Base64_Encode_Pair(p[i], p[i + 1]);
    else if (n - i == 1) out += Base64_Encode_Single(p[i]);
    return out;
}

bool Base64_Encode_File(const QString& path, QString* out, QString* error)
{
    // Cleared first, so that a failed read does not leave a caller's earlier text in place.
    out->clear();
    if (!QFileInfo::exists(path)) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    const QByteArray data = f.readAll();
    // readAll has no failure result of its own and may return just the part read before an error.
    // Without this check a truncated image would be encoded as if it were complete.
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    *out = Base64_Encode_Bytes(data);
    return true;
}

bool Canonical_IP_Address(const QString& o1, const QString& o2, const QString& o3, const QString& o4, QString* out)
{
    // Each octet is trimmed before joining, because a blank left around it would end up inside the
    // dotted text. `out` may be null when just the check is wanted, and it is left untouched on
    // failure.
    const QString joined = QStringList{Trim_Blanks(o1), Trim_Blanks(o2), Trim_Blanks(o3), Trim_Blanks(o4)}.join(QLatin1Char('.'));
    const Ipv4_Address a = Parse_Ipv4(joined, Ipv4_Rule::Four_Numbers);
    if (!a.valid) return false;
    if (out) *out = a.Canonical();
    return true;
}

// Scans the table for the model. Model 8 gives "0x188" with bacnet_type 1 and "0x108" otherwise;
// model 10 gives "0x10A" with either, having no second code; model 50 has no row and gives
// "0x101".
QString Protection_Code(int model, int bacnet_type)
{
    const Protection_Row* fallback = &kProtection[0];
    for (const Protection_Row& r : kProtection) {
        if (r.model != model) continue;
        if (bacnet_type == 1 && r.mstp_code) return QString::fromLatin1(r.mstp_code);
        return QString::fromLatin1(r.code);
    }
    return QString::fromLatin1(fallback->code);
}

QString Firmware_Image_Path(const QString& master_dir, int model)
{
    // Model 0 is tested apart from validity, so it maps to model 1 even if Is_Valid_Model accepts
    // it. This agrees with the protection table, where models 0 and 1 share a code.
    const int m = (model == 0 || !Is_Valid_Model(model)) ? 1 : model;
    return Join_Path(master_dir, QStringLiteral("Sim") + Series_Stem(m) + Model_Suffix(m) + QStringLiteral(".sim"));
}

// Index 2 turns a name N into "N-R71-E". Index 0, which Get_Product_Code_Index returns when it
// finds no code, falls to the default and leaves the name without a suffix.
QString GetModelType(const QString& name_model, int product_code)
{
    switch (product_code) {
    case 1: return name_model + QStringLiteral("-R71");
    case 2: return name_model + QStringLiteral("-R71-E");
    case 3: return name_model + QStringLiteral("-R71-VPN");
    case 4: return name_model + QStringLiteral("-R71-E-VPN");
    default: return name_model;
    }
}

int Get_Product_Code_Index(const QString& pargen_path, int model)
{
    if (pargen_path.isEmpty() || !QFileInfo::exists(pargen_path)) return 0;
    bool found = false;
    const QString code = Read_ParGen_Element(pargen_path, Par::Select_Product_Code, &found);
    if (!found) return 0;
    return Product_Code_Index(model, code);
}

QString Ethernet_Update_Path(const Update_Run& run) { return Bin_File(run, Device_Operation_File_Name); }

QString Ethernet_Update_Sitara_Path(const Update_Run& run)
{
    return Join_Path(run.program_dir, QString::fromLatin1(Description_File_Name));
}

// Loads and encodes the input files before touching `doc`, so a failure leaves the caller's
// document as it was.
bool Build_Ethernet_Update(const Update_Run& run, pugi::xml_document& doc, QString* error)
{
    const int model = run.model;
    // An update_option outside the three constants makes both flags false, which yields a file
    // with an empty Operations element.
    const bool with_firmware = run.update_option == kUpdateFirmwareAndConfig || run.update_option == kUpdateFirmwareOnly;
    const bool with_banks = run.update_option == kUpdateFirmwareAndConfig || run.update_option == kUpdateConfigOnly;

    QString firmware_data, bank1_data, bank2_data;
    if (with_firmware) {
        const QString image = Firmware_Image_Path(run.master_dir, model);
        const QFileInfo fi(image);
        // The image has to be checked here because Base64_Encode_File reports a missing file as
        // success with empty text, and an empty file encodes to empty text too.
        if (!fi.isFile() || fi.size() == 0) {
            if (error)
                *error = QStringLiteral("The firmware image is missing or empty:\n%1").arg(QDir::toNativeSeparators(image));
            return false;
        }
        if (!Base64_Encode_File(image, &firmware_data, error)) return false;
    }
    if (with_banks) {
        if (!Base64_Encode_File(Bin_File(run, Bank1_File_Name), &bank1_data, error)) return false;
        // The test for a second bank comes first, so that file is not opened for models that have
        // none.
        if (Has_Bank2(model) && !Base64_Encode_File(Bin_File(run, Bank2_File_Name), &bank2_data, error)) return false;
    }

    pugi::xml_node root = New_Project_Document(doc, "Ethernet_Update");
    Add_Text_Element(root, "Version", QStringLiteral("1000"));
    Add_Text_Element(root, "Title", Is_Valid_Model(model)
                                        ? QStringLiteral("Kavrix - ") + Hardware_Code_Of(model) + QStringLiteral(" Ethernet Update")
                                        : QStringLiteral("Kavrix - Ethernet Update"));
    Add_Text_Element(root, "IP_Address_Dev", run.ip_address);
    Add_Text_Element(root, "Application_Port", QStringLiteral("10000"));
    Add_Text_Element(root, "Boot_Port", QStringLiteral("2008"));
    Add_Text_Element(root, "Boot_Port_Sec", QStringLiteral("2007"));
    Add_Text_Element(root, "Address_Protection", QStringLiteral("0x07800"));
    // The same code goes into the Protections list and into the operations below, so the two
    // places cannot disagree within one file.
    const QString protection = Protection_Code(model, run.bacnet_type);
    Add_Text_Element(root.append_child("Protections"), "Protection", protection);

    pugi::xml_node ops = root.append_child("Operations");
    // Firmware comes before the banks. For a firmware-only run this is the last operation and
    // carries the final "1"; in a combined run the banks follow and it carries "0".
    if (with_firmware)
        Add_Operation(ops, {"0x8000", "1", "1", run.update_option == kUpdateFirmwareOnly ? "1" : "0"},
                      protection, firmware_data, run.read_back);
    if (with_banks) {
        // A model without a second bank ends its run here, so this operation gets the final "1";
        // otherwise the second bank's operation gets it.
        Add_Operation(ops, {"0x07000", "2", "0", Has_Bank2(model) ? "0" : "1"}, protection, bank1_data,
                      run.read_back);
        if (Has_Bank2(model))
            Add_Operation(ops, {"0x80000", "2", "0", "1"}, protection, bank2_data, run.read_back);
    }
    return true;
}

// Works from the run alone and opens no file, so the paths it lists are not checked for existence.
// Models that fail Is_Valid_Model get fixed default names instead of a lookup.
Update_Description Description_Of_Run(const Update_Run& run)
{
    const int model = run.model;
    const bool known = Is_Valid_Model(model);
    Update_Description d;
    d.Title = known ? QStringLiteral("Kavrix - ") + Software_Code_Of(model) + QStringLiteral(" Ethernet Update")
                    : QString::fromLatin1(Default_Title);
    d.Ip_Device = run.ip_address;
    d.PathFirmwareSitara = run.firmware_cache_dir;
    d.Soft_Name = known ? Software_Code_Of(model) : QStringLiteral("PKQ4K07");
    d.Version_Soft = QString::fromLatin1(kConfiguratorVersion);
    d.Hard_Name = GetModelType(known ? Hardware_Code_Of(model) : QStringLiteral("DVQ4K07"), run.product_code_index);
    // The single entry of this list refers to the operation file by the path under which
    // Write_Update_Descriptions saves it.
    d.Operations_Kinetis = {{QString::fromLatin1(Micro_End_Point), Ethernet_Update_Path(run),
                             QString::fromLatin1(Micro_Status_End_Point), QString()}};
    for (const Device_Document& doc : Configuration_Documents(model))
        d.Operations_Sitara.append({QString::fromLatin1(doc.end_point), Bin_File(run, doc.file_name), QString(),
                                    QString::fromLatin1(doc.description)});
    return d;
}

void Build_Ethernet_Update_Sitara(const Update_Run& run, pugi::xml_document& doc)
{
    Build_Update_Description(Description_Of_Run(run), doc);
}

bool Write_Update_Descriptions(const Update_Run& run, QString* error)
{
    pugi::xml_document boot, sitara;
    if (!Build_Ethernet_Update(run, boot, error)) return false;
    Build_Ethernet_Update_Sitara(run, sitara);
    // The operation file is saved first because the description refers to it: if this save fails,
    // no description is written. If the second save fails, the new operation file stays on disk.
    if (!Save_Xml_File(Ethernet_Update_Path(run), boot, error)) return false;
    return Save_Xml_File(Ethernet_Update_Sitara_Path(run), sitara, error);
}

} // namespace tess

#include "profinet/gsdml/Gsdml.h"

#include "profinet/gsdml/GsdmlRead.h"

#include "common/TextHelpers.h"
#include "platform/BoundedRead.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <algorithm>

namespace tess::gsdml {

using namespace rd;

namespace {

// Reads an optional text child. A missing child counts as success and leaves the field as it was;
// false means that the child exists but Element_Text refused it.
bool Read_Text_Child(const Node& node, const char* name, QString& field)
{
    const Node c = Child(node, name);
    return !c || Element_Text(c, field);
}

// The encoding name of the document's XML declaration, as written; empty without one.
QByteArray Declared_Encoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || static_cast<unsigned char>(bytes[5]) > ' ') return {};
    const qsizetype end = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 1024)).indexOf("?>");
    if (end < 0) return {};
    const QByteArray decl = bytes.left(end);
    const qsizetype at = decl.toLower().indexOf("encoding");
    if (at < 0) return {};
    qsizetype i = decl.indexOf('=', at);
    if (i < 0) return {};
    ++i;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n')) ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return {};
    const qsizetype close = decl.indexOf(decl[i], i + 1);
    if (close < 0) return {};
    return decl.mid(i + 1, close - i - 1);
}

// A byte order mark, or the zero bytes of UTF-16 or UTF-32 text before the first character: the
// parser tells these encodings itself.
bool Marked_Or_Wide(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")) return true;
    for (qsizetype i = 0; i < std::min<qsizetype>(bytes.size(), 4); ++i)
        if (bytes[i] == 0) return true;
    return false;
}

bool Is_Encoding_Name(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > 64) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0])) return false;
    for (const char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// Brings the bytes into a form the parser reads in the encoding the document declares: the
// parser's own for UTF-8, UTF-16 and UTF-32, otherwise transcoded to UTF-8. False
// with the reason when the declared encoding cannot be decoded.
bool Parser_Input(QByteArray& bytes, pugi::xml_encoding& encoding, QString& refusal)
{
    encoding = pugi::encoding_auto;
    if (Marked_Or_Wide(bytes)) return true;
    const QByteArray name = Declared_Encoding(bytes);
    if (name.isEmpty()) return true;
    if (!Is_Encoding_Name(name)) {
        refusal = QStringLiteral("The file declares an encoding whose name is not valid.");
        return false;
    }
    const QByteArray key = name.toLower();
    const auto cannot = [&] {
        refusal = QStringLiteral("The file declares the encoding \"%1\", which cannot be read.").arg(QString::fromLatin1(name));
        return false;
    };
    if (key == "utf-8" || key == "utf8") {
        encoding = pugi::encoding_utf8;
        return true;
    }
    // Two- and four-byte encodings would have shown their zero bytes.
    if (key.startsWith("utf-16") || key.startsWith("utf-32") || key.startsWith("utf16") || key.startsWith("utf32") ||
        key.startsWith("ucs-") || key.startsWith("iso-10646-ucs"))
        return cannot();
    QString text;
    if (!Decode_Named(bytes, name, text)) return cannot();
    bytes = QByteArray(); // freed before the copy is made
    bytes = text.toUtf8();
    encoding = pugi::encoding_utf8;
    return true;
}

// Returns the first top-level element named ISO15745Profile, with or without a namespace prefix,
// so x:ISO15745Profile matches too. Comments and other nodes before it are stepped over; a null
// node means there is no such element.
Node Root_Element(const pugi::xml_document& doc)
{
    for (Node c = doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char* n = c.name();
        const char* colon = std::strchr(n, ':');
        if (std::strcmp(n, "ISO15745Profile") == 0 || (colon && std::strcmp(colon + 1, "ISO15745Profile") == 0))
            return c;
    }
    return Node();
}

std::atomic<qint64> gMaxFileBytes{kMaxGsdmlFileBytes};

} // namespace

qint64 Max_Gsdml_File_Bytes() { return gMaxFileBytes.load(std::memory_order_relaxed); }

void Set_Max_Gsdml_File_Bytes(qint64 bytes) { gMaxFileBytes.store(bytes > 0 ? bytes : kMaxGsdmlFileBytes); }

void Set_Gsdml_Reader_Threads(unsigned threads) { Set_Max_Threads(threads); }

TProfileHeader::TProfileHeader() : ISO15745Reference(std::make_unique<TISO15745Reference>()) {}
TProfileHeader::~TProfileHeader() = default;

// Absent elements are accepted, but the first text that cannot be read ends the method with false
// and leaves the fields after it unread.
bool TProfileHeader::Read_ProfileHeader(const TXmlElement& node)
{
    if (!Read_Text_Child(node, "ProfileIdentification", ProfileIdentification) ||
        !Read_Text_Child(node, "ProfileRevision", ProfileRevision) || !Read_Text_Child(node, "ProfileName", ProfileName) ||
        !Read_Text_Child(node, "ProfileSource", ProfileSource) ||
        !Read_Text_Child(node, "ProfileClassID", ProfileClassID) || !Read_Text_Child(node, "ProfileDate", ProfileDate))
        return false;
    if (const Node ref = Child(node, "ISO15745Reference")) {
        if (!Read_Text_Child(ref, "ISO15745Part", ISO15745Reference->ISO15745Part) ||
            !Read_Text_Child(ref, "ISO15745Edition", ISO15745Reference->ISO15745Edition) ||
            !Read_Text_Child(ref, "ProfileTechnology", ISO15745Reference->ISO15745Technology))
            return false;
    }
    // This element may occur several times, so the siblings are walked and their texts are
    // appended in document order.
    for (Node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !Is_Named(c, "IASInterfaceType")) continue;
        QString text;
        if (!Element_Text(c, text)) return false;
        IASInterfaceType.append(text);
    }
    return true;
}

// Has no failing case: absent attributes or children do not refuse the document. Read_ProfileBody
// therefore fails at this stage just when the DeviceIdentity element itself is missing.
bool TDeviceIdentity::Read_DeviceIdentity(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("VendorID", VendorID, 0);
    a.Int("DeviceID", DeviceID, 1);
    Child_TextId(node, "InfoText", InfoText);
    if (const Node v = Child(node, "VendorName")) Text(v, "Value", VendorName);
    return true;
}

TDeviceFunction::TDeviceFunction() : Family(std::make_unique<TFamily>()) {}
TDeviceFunction::~TDeviceFunction() = default;

// Family is required. Without it, or when it cannot be read, the whole profile body fails.
bool TDeviceFunction::Read_DeviceFunction(const TXmlElement& node)
{
    const Node f = Child(node, "Family");
    return f && Family->Read_Family(f);
}

bool TTextItem::Read_TextItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("TextId", TextId);
    a.Text("Value", Value);
    return true;
}

// The lambda touches its own item and node and nothing shared, which is what lets Parallel_List
// read entries side by side. Keep it that way when adding fields.
bool TPrimaryLanguage::Read_PrimaryLanguage(const TXmlElement& node)
{
    return Parallel_List(node, "Text", TextList, 1024, [](TTextItem& t, const Node& n) { return t.Read_TextItem(n); });
}

bool TLanguage::Read_Language(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("xml:lang", Lang);
    return Parallel_List(node, "Text", TextList, 1024, [](TTextItem& t, const Node& n) { return t.Read_TextItem(n); });
}

TExternalTextList::TExternalTextList() : PrimaryLanguage(std::make_unique<TPrimaryLanguage>()) {}
TExternalTextList::~TExternalTextList() = default;

// PrimaryLanguage exists from construction on, so a document without that element leaves an empty
// text list, not a null pointer. Build_Text_Index and the text lookup dereference it without a
// test.
bool TExternalTextList::Read_ExternalTextList(const TXmlElement& node)
{
    // The primary language's result is ignored.
    if (const Node p = Child(node, "PrimaryLanguage")) PrimaryLanguage->Read_PrimaryLanguage(p);
    return List(node, "Language", LanguageList, [](TLanguage& l, const Node& n) { return l.Read_Language(n); });
}

bool TCategoryItem::Read_CategoryItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    a.Text("TextId", TextId);
    a.Text("InfoText", InfoText);
    return true;
}

bool TCategoryList::Read_CategoryList(const TXmlElement& node)
{
    return List(node, "CategoryItem", CategoryList, [](TCategoryItem& c, const Node& n) { return c.Read_CategoryItem(n); });
}

bool TGraphicItem::Read_GraphicItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    a.Text("GraphicFile", GraphicFile);
    return true;
}

bool TGraphicsList::Read_GraphicsList(const TXmlElement& node)
{
    return List(node, "GraphicItem", GraphicsList, [](TGraphicItem& g, const Node& n) { return g.Read_GraphicItem(n); });
}

TApplicationProcess::TApplicationProcess() = default;
TApplicationProcess::~TApplicationProcess() = default;

// The chain of && fixes the reading order and stops at the first part that fails, leaving the
// later ones unread. DeviceAccessPointList and ExternalTextList are required, hence their separate
// Has_Child tests; the other lists may be absent. The external texts come last, so a failure in
// any earlier list also leaves the model without texts.
bool TApplicationProcess::Read_ApplicationProcess(const TXmlElement& node)
{
    if (!Has_Child(node, "DeviceAccessPointList")) return false;
    return Optional(node, "DeviceAccessPointList", DeviceAccessPointList,
                    [](TDeviceAccessPointList& l, const Node& n) { return l.Read_DeviceAccessPointList(n); }) &&
           Optional(node, "ModuleList", ModuleList, [](TModuleList& l, const Node& n) { return l.Read_ModuleList(n); }) &&
           Optional(node, "SubmoduleList", SubmoduleList,
                    [](TSubmoduleList& l, const Node& n) { return l.Read_SubModuleList(n); }) &&
           Optional(node, "ValueList", ValueList, [](TValueList& l, const Node& n) { return l.Read_ValueList(n); }) &&
           Optional(node, "ChannelDiagList", ChannelDiagList,
                    [](TChannelDiagList& l, const Node& n) { return l.Read_ChannelDiagList(n); }) &&
           Optional(node, "ChannelProcessAlarmList", ChannelProcessAlarmList,
                    [](TChannelProcessAlarmList& l, const Node& n) { return l.Read_ChannelProcessAlarmList(n); }) &&
           Optional(node, "UnitDiagTypeList", UnitDiagTypeList,
                    [](TUnitDiagTypeList& l, const Node& n) { return l.Read_UnitDiagTypeList(n); }) &&
           Optional(node, "LogBookEntryList", LogBookEntryList,
                    [](TLogBookEntryList& l, const Node& n) { return l.Read_LogBookEntryList(n); }) &&
           Optional(node, "GraphicsList", GraphicsList,
                    [](TGraphicsList& l, const Node& n) { return l.Read_GraphicsList(n); }) &&
           Optional(node, "CategoryList", CategoryList,
                    [](TCategoryList& l, const Node& n) { return l.Read_CategoryList(n); }) &&
           Has_Child(node, "ExternalTextList") &&
           Optional(node, "ExternalTextList", ExternalTextList,
                    [](TExternalTextList& l, const Node& n) { return l.Read_ExternalTextList(n); });
}

TProfileBody::TProfileBody()
    : DeviceIdentity(std::make_unique<TDeviceIdentity>()), DeviceFunction(std::make_unique<TDeviceFunction>()),
      ApplicationProcess(std::make_unique<TApplicationProcess>())
{
}

TProfileBody::~TProfileBody() = default;

// Identity, function and process are all required and are read in this order. The first one that
// is missing or fails ends the reading, and the objects after it stay as they were constructed.
bool TProfileBody::Read_ProfileBody(const TXmlElement& node)
{
    const Node identity = Child(node, "DeviceIdentity");
    if (!identity || !DeviceIdentity->Read_DeviceIdentity(identity)) return false;
    const Node function = Child(node, "DeviceFunction");
    if (!function || !DeviceFunction->Read_DeviceFunction(function)) return false;
    const Node process = Child(node, "ApplicationProcess");
    return process && ApplicationProcess->Read_ApplicationProcess(process);
}

TGSDML::TGSDML() : ProfileHeader(std::make_unique<TProfileHeader>()), ProfileBody(std::make_unique<TProfileBody>()) {}
TGSDML::~TGSDML() = default;

bool TGSDML::Decode_GSDML(const QString& GSDML_Path, const QString& GSDML_FileName, const std::atomic<bool>* stop)
{
    FRefusal.clear();
    try {
        // The folder may end with either separator; one is added when it ends with none.
        QString full = GSDML_Path;
        if (full.endsWith(u'\\') || full.endsWith(u'/')) full.chop(1);
        if (!GSDML_Path.isEmpty()) full += u'/';
        full += GSDML_FileName;
        if (GSDML_FileName.isEmpty() || !QFileInfo(full).isFile()) return false;
        FGSDML_FileName = GSDML_FileName;
        FGSDML_Path = GSDML_Path;
        QByteArray bytes;
        const qint64 cap = Max_Gsdml_File_Bytes();
        const Read_Result read = Read_File_Bounded(full, cap, bytes, nullptr, stop);
        if (read == Read_Result::Too_Large) FRefusal = QStringLiteral("The file is larger than %1.").arg(Size_Text(cap));
        if (read != Read_Result::Ok) return false;
        return Decode_Buffer(bytes, stop);
    } catch (...) {
        return false;
    }
}

bool TGSDML::Decode_GSDML_Bytes(const QByteArray& bytes)
{
    FRefusal.clear();
    try {
        QByteArray copy(bytes.constData(), bytes.size());
        return Decode_Buffer(copy);
    } catch (...) {
        return false;
    }
}

bool TGSDML::Decode_Buffer(QByteArray& bytes, const std::atomic<bool>* stop)
{
    bool result = false;
    try {
        const Stop_Scope stopScope(stop);
        String_Cache strings;
        const String_Cache_Scope scope(strings);
        const QLocale locale = Gsdml_UserLocale();
        const Locale_Scope localeScope(&locale);
        pugi::xml_document doc;
        const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_doctype;
        pugi::xml_encoding encoding = pugi::encoding_auto;
        if (!Parser_Input(bytes, encoding, FRefusal)) return false;
        if (!doc.load_buffer_inplace(bytes.data(), static_cast<size_t>(bytes.size()), options, encoding)) return false;
        if (Stop_Requested()) return false;
        // Device descriptions carry no document type declaration; one is refused.
        for (Node c = doc.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_doctype) return false;
        const Node root = Root_Element(doc);
        if (!root) return false;
        const Node header = Child(root, "ProfileHeader");
        result = header && ProfileHeader->Read_ProfileHeader(header);
        if (result) {
            const Node body = Child(root, "ProfileBody");
            result = body && ProfileBody->Read_ProfileBody(body);
        }
        Build_Text_Index();
    } catch (...) {
        result = false;
    }
    return result;
}

// Clears the flag first, so that an early return leaves lookups on the linear scan. QHash::insert
// replaces an existing value, which is why the order is reversed: with T1 = A followed by T1 = B,
// B goes in first and A then replaces it, the same answer the scan gives.
void TGSDML::Build_Text_Index()
{
    FTextIndex.clear();
    FTextIndexBuilt = false;
    const TExternalTextList* texts = ProfileBody->ApplicationProcess->ExternalTextList.get();
    if (!texts) return;
    const auto& list = texts->PrimaryLanguage->TextList;
    FTextIndex.reserve(static_cast<qsizetype>(list.size()));
    // Inserted last to first, so the first text of an id stays.
    for (auto it = list.rbegin(); it != list.rend(); ++it) FTextIndex.insert((*it)->TextId, (*it)->Value);
    FTextIndexBuilt = true;
}

// Both paths return the first text with this id. An unknown id comes back unchanged, so a caller
// can show it in place of a text, whereas an id whose text is empty gives an empty string.
QString TGSDML::GetString_ExternalTextList(const QString& Str) const
{
    if (FTextIndexBuilt) {
        const auto it = FTextIndex.constFind(Str);
        return it != FTextIndex.constEnd() ? it.value() : Str;
    }
    const TExternalTextList* texts = ProfileBody->ApplicationProcess->ExternalTextList.get();
    if (texts)
        for (const auto& t : texts->PrimaryLanguage->TextList)
            if (t->TextId == Str) return t->Value;
    return Str;
}

// The access-point lookups resolve names through the document's texts.
namespace {

template <class NameOf>
const TDeviceAccessPointItem* Find_Dap(const TList<TDeviceAccessPointItem>& list, const QString& name,
                                       const QString& category, const TGSDML* gsdml, NameOf nameOf)
{
    if (!gsdml) return nullptr;
    for (const auto& d : list) {
        if (nameOf(*d) != name) continue;
        if (!category.isEmpty() && gsdml->GetString_ExternalTextList(d->ModuleInfo->CategoryRef) != category) continue;
        return d.get();
    }
    return nullptr;
}

} // namespace

const TDeviceAccessPointItem* TDeviceAccessPointList::Get_DeviceAccessPointItem(const QString& Name_Device,
                                                                                const QString& DeviceCategoryRef,
                                                                                const TGSDML* GSDML) const
{
    return Find_Dap(DevAccPointItemList, Name_Device, DeviceCategoryRef, GSDML,
                    [&](const TDeviceAccessPointItem& d) { return GSDML->GetString_ExternalTextList(d.ModuleInfo->Name); });
}

const TDeviceAccessPointItem* TDeviceAccessPointList::Get_DeviceAccessPointItemByID(const QString& Name_Device,
                                                                                    const QString& DeviceCategoryRef,
                                                                                    const TGSDML* GSDML) const
{
    return Find_Dap(DevAccPointItemList, Name_Device, DeviceCategoryRef, GSDML,
                    [](const TDeviceAccessPointItem& d) { return d.ModuleInfo->Name; });
}

QList<int32_t> TGSDML::Parse_ValueList(const QString& ValueList)
{
    // Tokens end at a blank; each token and the rest after it are trimmed. One pass over the text.
    QList<int32_t> values;
    const QStringView text(ValueList);
    auto blank = [&](qsizetype i) { return text[i].unicode() <= 32; };
    qsizetype end = text.size();
    qsizetype pos = 0;
    bool first = true;
    while (pos < end) {
        const qsizetype stop = text.indexOf(u' ', pos);
        const qsizetype token_end = stop >= 0 && stop < end ? stop : end;
        qsizetype b = pos, e = token_end;
        while (b < e && blank(b)) ++b;
        while (e > b && blank(e - 1)) --e;
        const int32_t v = Gsdml_StrToIntDef(text.sliced(b, e - b), -1);
        if (v >= 0) values.append(v);
        if (token_end == end) break;
        if (first) {  // the rest after the first blank is trimmed at its end once
            while (end > token_end + 1 && blank(end - 1)) --end;
            first = false;
        }
        pos = token_end + 1;
        while (pos < end && blank(pos)) ++pos;
    }
    return values;
}

// Replaces the previous values as a whole. Skipped tokens do not make it fail; false means an
// exception was caught, and the list is then empty.
bool TGSDML::GetValuesFromValueList(const QString& ValueList)
{
    try {
        ArrValueList = Parse_ValueList(ValueList);
        return true;
    } catch (...) {
        ArrValueList.clear();
        return false;
    }
}

} // namespace tess::gsdml

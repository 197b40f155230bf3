/*
 * Writes, reads and checks the XML description that says which file goes to which address on the
 * device. Writer and reader walk the same tables of element names and member pointers, so a row
 * added to a table takes effect on both sides. Reading does not judge the paths it finds;
 * Check_Description_Paths does that on the finished structure. The configuration documents of a
 * model come from fixed tables, and the name check draws on the same lists, so a new document
 * there is accepted as well.
 */
#include "common/UpdateContract.h"
#include "common/Models.h"
#include "platform/Paths.h"
#include "platform/XmlFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tess {

namespace {

// The configuration documents of both series; a model takes its series' rows, then network.json.
const Device_Document kBrokerDocuments[] = {
    {"mqttBroker.json", "/api/configuration/mqttBroker", "MQTT Broker"},
    {"mqttClientConverter.json", "/api/configuration/mqttClientConverter", "MQTT Client"},
};
const Device_Document kHttpDocuments[] = {
    {"httpServerConverter.json", "/api/configuration/httpServerConverter", "HTTP Server"},
    {"webserver.json", "/api/configuration/webserver", "webserver"},
};
const Device_Document kNetworkDocument = {"network.json", "/api/configuration/network", "Network"};

// Header elements of the description, in writing order.
struct Text_Element {
    const char* name;
    // A member pointer lets one loop serve the whole table: d.*e.field names the text of `d` that
    // belongs to the element.
    QString Update_Description::*field;
};
const Text_Element kHeader[] = {
    {"Version", &Update_Description::Version},
    {"Title", &Update_Description::Title},
    {"IP_Address_Dev", &Update_Description::Ip_Device},
    {"PathFirmwareSitara", &Update_Description::PathFirmwareSitara},
    {"SoftwareName", &Update_Description::Soft_Name},
    {"SoftwareVersion", &Update_Description::Version_Soft},
    {"HardwareName", &Update_Description::Hard_Name},
};

// Children of every operation, in writing order.
struct Operation_Element {
    const char* name;
    QString TOperation::*field;
};
const Operation_Element kOperation[] = {
    {"EndPoint", &TOperation::EndPoint},
    {"FileName", &TOperation::FileName},
    {"EndPointStatus", &TOperation::EndPointStatus},
    {"Description", &TOperation::Description},
};

struct Operation_List {
    const char* name;
    QList<TOperation> Update_Description::*field;
};
const Operation_List kLists[] = {
    {"OperationsKinetis", &Update_Description::Operations_Kinetis},
    {"OperationsSitara", &Update_Description::Operations_Sitara},
};

void Read_Operations(const pugi::xml_node& list, QList<TOperation>& out)
{
    // An absent list element gives a null node, whose first child is null too, so the loop does
    // not run and the list stays empty.
    for (pugi::xml_node op = list.first_child(); op; op = op.next_sibling()) {
        // Comments and stray text between the operations are nodes as well and must not become
        // empty operations.
        if (op.type() != pugi::node_element) continue;
        TOperation o;
        for (const Operation_Element& e : kOperation) o.*e.field = Child_Text(op, e.name);
        out.append(o);
    }
}

// Brings paths into one form so they can be compared as text: "." and ".." parts are resolved and
// a closing separator is dropped. The trailing separator of Firmware_Cache_Dir therefore makes no
// difference in the check.
QString Clean(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

bool Same_Path(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

bool Has_Bank2(int model) { return Model_Info(model).bank2; }

QList<Device_Document> Configuration_Documents(int model)
{
    QList<Device_Document> docs;
    // Model 9 gets the two broker documents and network.json, model 103 the two HTTP documents and
    // network.json; from 200 on network.json stands alone.
    if (model < 100) {
        for (const Device_Document& d : kBrokerDocuments) docs << d;
    } else if (model < 200) {
        for (const Device_Document& d : kHttpDocuments) docs << d;
    }
    docs << kNetworkDocument;
    return docs;
}

bool Is_Configuration_Document_Name(const QString& name)
{
    // 0 and 100 stand for one model of each series, so the two calls together cover the three
    // tables. The comparison regards case, on Windows too.
    for (const QList<Device_Document>& docs : {Configuration_Documents(0), Configuration_Documents(100)})
        for (const Device_Document& d : docs)
            if (name == QLatin1String(d.file_name)) return true;
    return false;
}

QString Firmware_Cache_Dir()
{
    // A per-user data folder: nobody else can place images there for the updater.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a base folder the joined path would lack its root, so the empty text is passed on
    // instead.
    if (base.isEmpty()) return {};
    return With_Trailing_Separator(Join_Path(QDir::toNativeSeparators(base), QStringLiteral("Kavrix"), QStringLiteral("SitaraFW")));
}

void Build_Update_Description(const Update_Description& d, pugi::xml_document& doc)
{
    pugi::xml_node root = New_Project_Document(doc, "Ethernet_Update_Sitara");
    for (const Text_Element& e : kHeader) Add_Text_Element(root, e.name, d.*e.field);
    for (const Operation_List& l : kLists) {
        // The list element is written even when it has no operations.
        pugi::xml_node list = root.append_child(l.name);
        for (const TOperation& op : d.*l.field) {
            pugi::xml_node o = list.append_child("Operation");
            for (const Operation_Element& e : kOperation) Add_Text_Element(o, e.name, op.*e.field);
        }
    }
}

Read_Result Read_Update_Description(const QString& path, Update_Description* out, QString* error)
{
    // Tested before loading, so that an absent file is told apart from a broken one. A folder of
    // that name also counts as missing.
    if (!QFileInfo(path).isFile()) return Read_Result::Missing;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path, doc, &root, error)) return Read_Result::Malformed;
    // Filled apart and copied at the end, so `*out` keeps its old content when the result is
    // Missing or Malformed.
    Update_Description d;
    for (const Text_Element& e : kHeader) d.*e.field = Child_Text(root, e.name);
    bool has_title = false;
    // Title is read a second time for the flag: an element that is there but empty keeps its empty
    // text, and an absent one gets the default caption.
    Child_Text(root, "Title", &has_title);
    if (!has_title) d.Title = QString::fromLatin1(Default_Title);
    for (const Operation_List& l : kLists) Read_Operations(root.child(l.name), d.*l.field);
    *out = d;
    return Read_Result::Read;
}

// Stops at the first offender, in the order cache folder, microcontroller files, configuration
// files. `element` and `value` may be null.
bool Check_Description_Paths(const Update_Description& d, const QString& own_cache_dir, QString* element,
                             QString* value)
{
    auto refuse = [&](const char* name, const QString& v) {
        if (element) *element = QString::fromLatin1(name);
        if (value) *value = v;
        return false;
    };
    if (!Same_Path(Clean(d.PathFirmwareSitara), Clean(own_cache_dir)))
        return refuse("PathFirmwareSitara", d.PathFirmwareSitara);

    // Set by the first file that gets that far and shared by both loops below, so microcontroller
    // and configuration files must lie in the same folder.
    QString folder;  // the one bin folder of every file
    auto check_file = [&](const QString& file, bool micro) {
        // Cleaning comes before the tests: "/p/bin/../x/network.json" becomes "/p/x/network.json"
        // and is refused, because its folder is x and not bin.
        const QString path = Clean(file);
        const QFileInfo fi(path);
        const QString name = fi.fileName();
        const bool name_ok = micro ? name == QLatin1String(Device_Operation_File_Name) : Is_Configuration_Document_Name(name);
        if (!name_ok || !fi.isAbsolute()) return false;
        const QString dir = fi.absolutePath();
        if (!Same_Path(QFileInfo(dir).fileName(), QLatin1String(Device_Files_Folder))) return false;
        if (folder.isEmpty()) folder = dir;
        else if (!Same_Path(folder, dir)) return false;
        // A missing file is reported when its upload comes; one that is there must be a plain file.
        if (fi.isSymLink()) return false;
        // isFile follows a link to its target, which is why links had to be turned away before
        // this test.
        return !fi.exists() || fi.isFile();
    };
    for (const TOperation& op : d.Operations_Kinetis)
        if (!check_file(op.FileName, true)) return refuse("FileName", op.FileName);
    for (const TOperation& op : d.Operations_Sitara)
        if (!check_file(op.FileName, false)) return refuse("FileName", op.FileName);
    return true;
}

} // namespace tess

#include "tests/deviceupdate/DeviceupdateFixture.h"
#include "common/Models.h"
#include "common/SharedState.h"
#include "platform/XmlFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>

namespace tess::test {

namespace {
// An element with child elements prints only its name, followed by its children two blanks deeper;
// text mixed in between them is left out. An element without child elements prints name=text, or
// "name=" when it is empty.
void Outline(const pugi::xml_node& n, int depth, QStringList& lines, const QList<QPair<QString, QString>>& rep)
{
    bool has_elements = false;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) has_elements = true;
    const QString indent(depth * 2, QLatin1Char(' '));
    if (has_elements) {
        lines << indent + Qs(n.name());
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) Outline(c, depth + 1, lines, rep);
        return;
    }
    QString text = Qs(n.text().get());
    // Replacements run before the separators are unified, because the folders to be replaced are
    // held with native separators and would no longer match afterwards.
    for (const auto& r : rep) text.replace(r.first, r.second);
    text.replace(QDir::separator(), QLatin1Char('/'));
    lines << indent + Qs(n.name()) + QLatin1Char('=') + text;
}
} // namespace

// Ends with a line break too, so a test can search for "\n  Name=value\n" even when the value is
// on the last line.
QString Tree(const pugi::xml_node& root, const QList<QPair<QString, QString>>& replacements)
{
    QStringList lines;
    Outline(root, 0, lines, replacements);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Tree_Of_File(const QString& path, const QList<QPair<QString, QString>>& replacements)
{
    pugi::xml_document doc;
    pugi::xml_node root;
    QString err;
    // The error is returned as text, so a failed comparison shows why the file could not be read.
    if (!Load_Xml_File(path, doc, &root, &err)) return QStringLiteral("unreadable: ") + err;
    return Tree(root, replacements);
}

// Paths are kept with native separators. Creating the bin folder creates the project folder above
// it as well. Put_Image comes last because it needs master_dir to be set and the folder to exist.
Update_Folder::Update_Folder(int model)
{
    program_dir = QDir::toNativeSeparators(dir.path());
    master_dir = QDir::toNativeSeparators(dir.filePath(QStringLiteral("MASTER")));
    project_dir = QDir::toNativeSeparators(dir.filePath(QStringLiteral("PROJECTS/P")));
    bin_dir = QDir::toNativeSeparators(dir.filePath(QStringLiteral("PROJECTS/P/bin")));
    QDir().mkpath(master_dir);
    QDir().mkpath(bin_dir);
    Write_All(dir.filePath(QStringLiteral("PROJECTS/P/bin/bank1.bin")), QByteArray("\x01\x02\x03", 3));
    Write_All(dir.filePath(QStringLiteral("PROJECTS/P/bin/bank2.bin")), QByteArray("xy"));
    Put_Image(model, QByteArray("ABCD"));
}

void Update_Folder::Put_Image(int model, const QByteArray& bytes) const
{
    Write_All(Firmware_Image_Path(master_dir, model), bytes);
}

// The constructor writes no ParGen.xml, so a test that needs a product code must call this first.
void Update_Folder::Put_ParGen(const QString& product_code) const
{
    Write_All(dir.filePath(QStringLiteral("PROJECTS/P/ParGen.xml")),
              QStringLiteral("<Par_Gen><Select_Product_Code>%1</Select_Product_Code></Par_Gen>\n<!--SW_VERSION = 1.000-->")
                  .arg(product_code)
                  .toUtf8());
}

// The state keeps paths into this temporary folder, so a test should reset it before the next one
// starts.
void Update_Folder::Use_In_State(int model) const
{
    Reset_State(model);
    Shared_State& s = State();
    Set_Program_Folders(s, program_dir);
    s.Software_Code = Software_Code_Of(model);
    s.Active_Project = QStringLiteral("P");
    s.Active_Project_Path = project_dir;
    Set_Files(s);
}

// The firmware cache folder is a fixed text, so expected outlines do not depend on the user who
// runs the tests.
Update_Run Update_Folder::Run(int model, int option) const
{
    Update_Run r;
    r.model = model;
    r.update_option = option;
    r.ip_address = QStringLiteral("192.168.2.205");
    r.master_dir = master_dir;
    r.project_path = project_dir;
    r.program_dir = program_dir;
    r.firmware_cache_dir = QStringLiteral("/home/u/.local/share/Kavrix/SitaraFW/");
    return r;
}

QList<QPair<QString, QString>> Update_Folder::Marks() const { return {{project_dir, QStringLiteral("<P>")}}; }

Echo_Result Script_Pinger::Echo(const QString& host, const QByteArray& payload, int timeout_ms)
{
    hosts << host;
    last_payload = payload;
    last_timeout = timeout_ms;
    // An empty script is not an error: when_empty then answers any number of requests.
    Echo_Result r = when_empty;
    if (!script.empty()) {
        r = script.front();
        script.pop_front();
    }
    // Time passes only here. A timeout costs its full length and other answers cost 3 ms, so 13
    // timeouts of 400 ms move the counter to 5200 without real waiting.
    now += r.status == Echo_Status::Timeout ? timeout_ms : 3;
    return r;
}

} // namespace tess::test

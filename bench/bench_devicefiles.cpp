// Time of one Update Device build for projects with every ParGen.xml field set and filled rule tables.
// With --ratio: the model-9 build against the bare atomic write of the same output files.
#include "common/SharedState.h"
#include "devicefiles/DeviceFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/XmlFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace tess;

namespace {

using Elements = std::vector<std::pair<QString, QString>>;

// Appends four elements named by the prefix and the digits 1 to 4, one per octet: prefix
// "BACnet_IP" with 192, 168, 0, 5 gives BACnet_IP1 = 192 up to BACnet_IP4 = 5.
void Add_Address(Elements& e, const QString& prefix, const char* a, const char* b, const char* c, const char* d)
{
    const char* o[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) e.emplace_back(prefix + QString::number(i + 1), QString::fromLatin1(o[i]));
}

// Returns name and value pairs in the order in which Make_Project writes them. Most fields are
// common; two branches add the rest: models below 100 get the broker fields and others the REST
// ones, then 103 gets Modbus master, 7 Modbus slave and anything else BACnet. A new model number
// must be placed in both branches and in the product code choice, where the fallback is model 7's
// code.
Elements Full_ParGen(int model)
{
    Elements e;
    auto add = [&](const char* n, const char* v) { e.emplace_back(QString::fromLatin1(n), QString::fromLatin1(v)); };
    add("Select_Product_Code", model == 9 ? "DVQ4K09-IP-R71-E-VPN-B2" : model == 103 ? "DVQ4M03-R71-E-VPN-B2"
                                                                                    : "DVQ4K07-R71-E-VPN-B2");
    add("Ethernet_Interfaces_Configuration", "Separate Ethernet Interfaces");
    add("Ethernet_Interfaces_Internet", "Ethernet 0");
    // The index goes into the name prefix and also makes the two interfaces differ: index 0 gives
    // Ethernet_Interfaces_Eth0_ with DHCP "0" and a last octet of 206, index 1 gives Eth1 with
    // DHCP "1" and 207.
    for (int i = 0; i < 2; ++i) {
        const QString p = QStringLiteral("Ethernet_Interfaces_Eth%1_").arg(i);
        e.emplace_back(p + "En_DHCP", i ? "1" : "0");
        Add_Address(e, p + "IP", "192", "168", "2", i ? "207" : "206");
        Add_Address(e, p + "SM", "255", "255", "255", "0");
        Add_Address(e, p + "GAT", "192", "168", "2", "1");
        e.emplace_back(p + "En_GAT", "1");
        Add_Address(e, p + "DNS", "8", "8", "8", "8");
        e.emplace_back(p + "En_DNS", "1");
        e.emplace_back(p + "HostName", QStringLiteral("Host_Eth%1").arg(i));
    }
    if (model < 100) {
        add("MQTT_Broker_Port", "8883");
        add("MQTT_Broker_Associated_Interface", "Ethernet 0");
        add("MQTT_Broker_Client_Certificate", "server.pem");
        add("MQTT_Broker_Client_Key", "server.key");
        add("MQTT_Broker_CA_Certificate", "ca.pem");
        add("MQTT_Broker_Client_Persistence", "10000");
    } else {
        add("HTTP_REST_En_User_Pass", "1");
        add("HTTP_REST_Username", "admin");
        // After the C++ escapes the value holds one backslash, one slash and one double quote. The
        // backslash and the quote are characters that JSON, for one, must escape.
        add("HTTP_REST_Password", "p\\a/ss\"word");
        add("HTTP_REST_Protocol", "HTTPS");
        add("HTTP_REST_Use_Custom_Cert", "1");
        add("HTTP_REST_TLS_Certificate", "server.pem");
        add("HTTP_REST_TLS_Key", "server.key");
    }
    add("NTP_Server_URL", "pool.ntp.org");
    add("GSM_GPRS_ENABLE_PHYSICAL_SIM", "1");
    add("GSM_GPRS_PIN", "1234");
    add("GSM_GPRS_APN", "internet.provider.example");
    add("GSM_GPRS_USERNAME", "user");
    add("GSM_GPRS_PASSWORD", "secret");
    add("GSM_GPRS_NETWORK_MODE", "4G Only");
    add("GSM_GPRS_ENABLE_E_SIM", "0");
    add("GSM_GPRS_E_SIM_PIN", "5678");
    add("GSM_GPRS_E_SIM_APN", "esim.provider.example");
    add("GSM_GPRS_E_SIM_USERNAME", "euser");
    add("GSM_GPRS_E_SIM_PASSWORD", "esecret");
    add("GSM_GPRS_E_SIM_NETWORK_MODE", "All");
    add("VPN_Enable", "1");
    add("VPN_Associated_Interface", "Ethernet 1");
    add("Eth_Conn_Device_Name", "field-bus-device");
    add("Eth_Conn_DHCP_Cable", "1");
    add("Eth_Conn_DHCP_WiFi", "0");
    add("Eth_Conn_Enable_DNS", "1");
    Add_Address(e, "Eth_Conn_Primary_DNS", "8", "8", "8", "8");
    Add_Address(e, "Eth_Conn_Secondary_DNS", "8", "8", "4", "4");
    if (model == 103) {
        Add_Address(e, "Modbus_TCP_Master_IP", "192", "168", "0", "5");
        Add_Address(e, "Modbus_TCP_Master_SM", "255", "255", "255", "0");
        Add_Address(e, "Modbus_TCP_Master_GAT", "192", "168", "0", "1");
        add("Modbus_TCP_Master_EN_GAT", "1");
        add("Modbus_TCP_Master_TimeOut", "1000");
        add("Modbus_TCP_Master_Cyclic", "100");
    } else if (model == 7) {
        Add_Address(e, "Modbus_TCP_Slave_IP", "192", "168", "0", "5");
        Add_Address(e, "Modbus_TCP_Slave_SM", "255", "255", "255", "0");
        Add_Address(e, "Modbus_TCP_Slave_GAT", "192", "168", "0", "1");
        add("Modbus_TCP_Slave_EN_GAT", "1");
        add("Modbus_TCP_Slave_Port", "502");
        add("Modbus_TCP_Slave_Read_Input_Register", "1");
    } else {
        Add_Address(e, "BACnet_IP", "192", "168", "0", "5");
        Add_Address(e, "BACnet_SM", "255", "255", "255", "0");
        Add_Address(e, "BACnet_GAT", "192", "168", "0", "1");
        add("BACnet_EN_GAT", "1");
        add("BACnet_PORT", "47808");
        add("BACnet_NAME_STA", "devicename1");
        add("BACnet_DEV_IDE", "1");
        add("BACnet_Ser_Baudrate", "3");
        add("BACnet_Ser_Parity", "0");
        add("BACnet_Ser_ID", "0");
        add("BACnet_Ser_NAME_STA", "devicename1");
        add("BACnet_Ser_Max_Master", "1");
        add("BACnet_Ser_Max_Info_Frames", "1");
        add("BACnet_Ser_DEV_IDE", "1");
        add("BACnet_Ser_Network", "1");
        add("BACnet_Desc_Chars_Limit", "1");
    }
    return e;
}

using Attrs = std::vector<std::pair<const char*, QString>>;

// Attributes are appended in list order, so the order of the braces at the call is the order in
// the file. The UTF-8 bytes are a temporary, which is enough because pugixml copies the value. The
// new node is returned so that a caller can nest children in it, as the user rows do with their
// topics.
pugi::xml_node Row(pugi::xml_node parent, const char* name, const Attrs& attrs)
{
    pugi::xml_node r = parent.append_child(name);
    for (const auto& [n, v] : attrs) r.append_attribute(n).set_value(v.toUtf8().constData());
    return r;
}

// Ends the process if a table can't be saved, so that no time is measured on a project that lacks
// one of its tables.
void Save(const QString& path, pugi::xml_document& doc)
{
    if (!Save_Project_Xml(path, doc)) std::abort();
}

// Rule tables as the editors write them, filled well beyond a typical project.
void Write_Mqtt_Tables(const Shared_State& s)
{
    pugi::xml_document broker;
    // The node is a light handle into the document, which owns the tree. The document therefore
    // has to live until Save has written it.
    pugi::xml_node users = New_Project_Document(broker, "MQTT_Users_Topics").append_child("MQTT_Users");
    for (int u = 0; u < 32; ++u) {
        // User 0 has an empty name and password; the others are numbered, so user 3 is "user3"
        // with "pw/3". The slash puts a special character into the passwords.
        pugi::xml_node user = Row(users, "MQTT_User", {{"Enable", "TRUE"}, {"UserName", u ? QStringLiteral("user%1").arg(u) : QString()},
                                                        {"Password", u ? QStringLiteral("pw/%1").arg(u) : QString()}, {"Mnemonic", "m"}});
        pugi::xml_node topics = user.append_child("MQTT_Topics");
        // Eight topics for each of 32 users make 256 in total. The numbers keep the topics
        // distinct, as in plant/u1/t2/# for user 1 and topic 2; even topics are ReadWrite, odd
        // ones Read.
        for (int t = 0; t < 8; ++t)
            Row(topics, "MQTT_Topic", {{"Enable", "TRUE"}, {"Topic", QStringLiteral("plant/u%1/t%2/#").arg(u).arg(t)},
                                       {"AccessType", t % 2 ? "Read" : "ReadWrite"}, {"Mnemonic", ""}});
    }
    Save(s.MQTTBroker_Path, broker);

    pugi::xml_document topics;
    pugi::xml_node root = New_Project_Document(topics, "MQTT_Set_Topic");
    pugi::xml_node pub = root.append_child("MQTT_Publish");
    pugi::xml_node sub = root.append_child("MQTT_Subscribe");
    for (int i = 0; i < 256; ++i) {
        // Positions advance by the row's Dimension so that the values don't overlap: with 4, row 0
        // starts at 0, row 1 at 4 and row 255 at 1020. The template carries quotes and a degree
        // sign, so both XML escaping and non-ASCII text take part in the build.
        Row(pub, "row", {{"Topic", QStringLiteral("plant/pub/%1").arg(i)}, {"Retained", "N"}, {"QoS", "1"}, {"DataType", "Float"},
                         {"Dimension", "4"}, {"Position", QString::number(i * 4)}, {"IPAddress", ""}, {"FormatHex", "N"},
                         {"InputTemplate", ""}, {"Template", QString::fromUtf8("{\"v\":$VALUE$,\"u\":\"\u00b0C\"}")},
                         {"OnChange", "Y"}, {"OnCMD", "N"}, {"OnTimer", "N"}, {"Time", ""}, {"Mnemonic", "p"}});
        // The same spacing with a Dimension of 2: row 255 starts at 510.
        Row(sub, "row", {{"Topic", QStringLiteral("plant/sub/%1").arg(i)}, {"Retained", ""}, {"QoS", "0"}, {"DataType", "Int"},
                         {"Dimension", "2"}, {"Position", QString::number(i * 2)}, {"IPAddress", ""}, {"Port", ""},
                         {"EthType", ""}, {"InputTemplate", ""}, {"FormatHex", "N"}, {"Template", "$VALUE$"}, {"Mnemonic", "s"}});
    }
    root.append_child("MQTT_Options").append_child("Option_Allow_CR_LF").text().set("N");
    Save(s.MQTT_Set_Topic_Path, topics);
}

void Write_Bacnet_Table(const Shared_State& s)
{
    // The order matters: the row loop gives the first two types length 4 and the last two length
    // 1, so analog types must stay in front of binary ones.
    static const char* const kTypes[] = {"Analog Input", "Analog Value", "Binary Input", "Binary Value"};
    pugi::xml_document doc;
    pugi::xml_node root = New_Project_Document(doc, "BACnet_to_Modbus");
    pugi::xml_node rd = root.append_child("BACnet_in_Read");
    pugi::xml_node wr = root.append_child("BACnet_in_Write");
    for (int i = 0; i < 500; ++i) {
        // Copying the two nodes into the list copies handles, not subtrees, so the rows still land
        // in the document. Both tables get the same row: for i = 6 that is Binary Input, position
        // 24, length 1.
        for (pugi::xml_node table : {rd, wr})
            Row(table, "row", {{"Data_Type", kTypes[i % 4]}, {"Eng_Unit", "62"}, {"Position", QString::number(i * 4)},
                               {"Bit", "0"}, {"Length", i % 4 < 2 ? "4" : "1"}, {"Swap", "N"}, {"SwapWord", "N"},
                               {"Mnemonic", QStringLiteral("Object%1").arg(i)}});
    }
    Save(s.BACnet_Slave_Path, doc);
}

void Write_Http_And_Modbus_Tables(const Shared_State& s)
{
    pugi::xml_document http;
    pugi::xml_node rules = New_Project_Document(http, "HTTP_REST_Server");
    for (int i = 0; i < 256; ++i)
        Row(rules, "row", {{"Enable", "Y"}, {"Endpoint", QStringLiteral("/api/value/%1").arg(i)}, {"Method", i % 2 ? "POST" : "GET"},
                           {"Template", "{\"value\":$VALUE$}"}, {"Mnemonic", "r"}});
    Save(s.HTTP_REST_Server_Path, http);

    pugi::xml_document modbus;
    pugi::xml_node root = New_Project_Document(modbus, "PROFINET_Master_to_Modbus_TCP_Master");
    pugi::xml_node rd = root.append_child("Modbus_Read");
    pugi::xml_node wr = root.append_child("Modbus_Write");
    for (int i = 0; i < 512; ++i) {
        // Each read row asks for two holding registers of 16 bits, and its position moves on by
        // four to match: row 3 sits at 12, row 511 at 2044.
        Row(rd, "row", {{"Enable", "Y"}, {"IP_Address", "192.168.1.20"}, {"Port", "502"}, {"Slave_ID", "1"},
                        {"Type", "Holding Register"}, {"Address", QString::number(i)}, {"NPoint", "2"}, {"PollTime", "1000"},
                        {"MaxError", "3"}, {"Position", QString::number(i * 4)}, {"Bit", "0"}, {"Swap", "N"},
                        {"SwapWord", "N"}, {"Index_Topic", "-1"}, {"Mnemonic", "rd"}});
        // A write row covers a single coil and moves its position by one, so the 512 rows use
        // positions 0 to 511.
        Row(wr, "row", {{"Enable", "Y"}, {"IP_Address", "192.168.1.21"}, {"Port", "502"}, {"Slave_ID", "2"},
                        {"Type", "Coil Status"}, {"Address", QString::number(i)}, {"NPoint", "1"}, {"PollTime", "0"},
                        {"OnChange", "Y"}, {"OnCMD", "N"}, {"MaxError", "0"}, {"Position", QString::number(i)},
                        {"Bit", "3"}, {"Swap", "N"}, {"SwapWord", "N"}, {"Mnemonic", "wr"}});
    }
    Save(s.ModbusTCPM_SetAccess_Path, modbus);
}

// Gives text in the outer form of a PEM file: 25 lines of 64 equal letters, from A to Y, with CRLF
// line ends. The content is filler and can't be parsed as a certificate; it gives a body of 25 *
// 66 = 1650 bytes.
QByteArray Pem(const char* kind)
{
    QByteArray out = QByteArray("-----BEGIN ") + kind + "-----\r\n";
    for (int i = 0; i < 25; ++i) out += QByteArray(64, char('A' + i)) + "\r\n";
    return out + "-----END " + kind + "-----\r\n";
}

// A project of `model` in `dir` with every field set and the model's rule tables filled.
Shared_State Make_Project(const QString& dir, int model)
{
    Shared_State s;
    s.Product_Model = model;
    s.Active_Project_Path = dir;
    // Model and project path are set before this call, and the paths of the project files are read
    // from the state only after it.
    Set_Files(s);
    // Both folders are made first, since the certificate files are written into one of them and
    // Output_Files later lists the other.
    QDir(dir).mkpath(QStringLiteral("bin"));
    QDir(dir).mkpath(QStringLiteral("Certificates"));
    // These names have to match the certificate and key values in Full_ParGen, which refer to the
    // files by name.
    for (const char* name : {"server.pem", "server.key", "ca.pem"})
        Write_File_Atomic(Join_Path(dir, QStringLiteral("Certificates"), QString::fromLatin1(name)), Pem("CERTIFICATE"));
    pugi::xml_document doc;
    pugi::xml_node root = New_Project_Document(doc, "Par_Gen");
    for (const auto& [n, v] : Full_ParGen(model)) Add_Text_Element(root, n.toLatin1().constData(), v);
    Save_Project_Xml(s.ParGen_Path, doc);
    // The conditions overlap on purpose of the data: model 9 gets the MQTT and the BACnet tables,
    // model 7 the MQTT ones alone, and model 103 the HTTP and Modbus ones.
    if (model < 100) Write_Mqtt_Tables(s);
    if (model == 9) Write_Bacnet_Table(s);
    if (model == 103) Write_Http_And_Modbus_Tables(s);
    return s;
}

// The project is made once, before the timed loop, so its creation isn't counted. Each pass builds
// again over the output of the pass before. The temporary folder must outlive the state that
// points into it, as its destructor deletes the files.
void Build_Project(benchmark::State& st, int model)
{
    QTemporaryDir dir;
    const Shared_State s = Make_Project(dir.path(), model);
    for (auto _ : st) {
        if (!BuildDeviceFiles(s)) st.SkipWithError("build failed");
    }
}

using Files = std::vector<std::pair<QString, QByteArray>>;

// The files a build left in bin/, with their bytes.
Files Output_Files(const QString& bin)
{
    Files out;
    // Lists plain files directly in the folder, sorted by name, and doesn't enter subfolders.
    // Their bytes are kept in memory so that the bare write measured later includes no reading.
    for (const QFileInfo& f : QDir(bin).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        out.emplace_back(f.absoluteFilePath(), file.readAll());
    }
    return out;
}

// Converting to a double in milliseconds keeps the fraction, where an integer duration would cut
// 0.8 ms to 0. The steady clock isn't moved by changes of the system time.
double Ms_Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes its own copy because it sorts. The list must not be empty; 201 values give index 100, the
// true middle, while an even count gives the upper of the two middle values.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The model-9 build against the bare atomic write of the files it makes, rounds taken in turn.
int Print_Ratio(int rounds)
{
    QTemporaryDir dir;
    const Shared_State s = Make_Project(dir.path(), 9);
    // This first build isn't measured. It produces the files whose names and bytes the bare write
    // needs, and the timed builds then find their output already in place.
    if (!BuildDeviceFiles(s)) return 1;
    const Files files = Output_Files(Join_Path(dir.path(), QStringLiteral("bin")));
    qint64 bytes = 0;
    for (const auto& f : files) bytes += f.second.size();
    std::vector<double> build, bare;
    // Build and bare write alternate within each round, so a change in machine load touches both
    // series alike instead of shifting the ratio.
    for (int i = 0; i < rounds; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        if (!BuildDeviceFiles(s)) return 1;
        build.push_back(Ms_Since(t0));
        t0 = std::chrono::steady_clock::now();
        // Writes the captured bytes back to the same paths, so the next build starts from the same
        // set of files.
        for (const auto& [path, data] : files)
            if (!Write_File_Atomic(path, data, nullptr, true)) return 1;
        bare.push_back(Ms_Since(t0));
    }
    // Medians keep a few slow rounds from distorting the result. A build of 6 ms against a bare
    // write of 4 ms prints a ratio of 1.50.
    const double b = Median(build), w = Median(bare);
    std::printf("model 9 build %.3f ms, atomic write of its %zu files (%lld bytes) %.3f ms, ratio %.2f\n", b,
                files.size(), static_cast<long long>(bytes), w, b / w);
    return 0;
}

} // namespace

// The middle argument becomes part of the benchmark's name, Build_Project/model9, which a filter
// on the command line can select; the last one is the model passed to the function.
BENCHMARK_CAPTURE(Build_Project, model9, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build_Project, model7, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build_Project, model103, 103)->Unit(benchmark::kMillisecond);

// With --ratio [rounds]: prints the model-9 build time against the bare write of its files.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The option is handled before the benchmark library sees the arguments and must come first.
    // Text that isn't a number, zero and negative counts become one round, which keeps Median from
    // getting an empty list. The default is odd so that the median is a measured middle value.
    if (argc >= 2 && std::strcmp(argv[1], "--ratio") == 0) return Print_Ratio(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 201);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

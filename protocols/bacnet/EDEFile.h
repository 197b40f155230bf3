#pragma once
// The BACnet EDE export: a semicolon-separated list of the device's objects (layout version 2).
#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

namespace tess {

struct Shared_State;

// One object line, all fields text, in line order.
struct TBACnet_EDE_Obj {
    QString Keyname, DevObjInstance, ObjectName, ObjectType, ObjectInstance, Description, UnitCode;
};

// BACnet object type code of a data type (trimmed, upper-cased); 0 for a name without a code.
int Get_Object_Type(const QString& data_type);
// The hardware code of header line 1: "DVQ4K09" for model 9, "DVQ4M16" for model 106, else empty.
QString Get_EDE_Model_Code(int model);
// hh:mm:ss dd/mm/yyyy
QString Get_EDE_TimeStamp(const QDateTime& time);

// The state of one export.
class BACnet_EDE_Export {
public:
    int Model = 0;
    QString Active_Project;
    QString ParGen_Path;
    QString BACnet_Slave_Path;
    QDateTime Time;  // the time stamp; invalid means the local time of the export

    std::vector<TBACnet_EDE_Obj> EDE_Object_List;
    QString EDE_Device_Instance;
    bool EDE_Long_Names = false;

    // Runs the steps below and writes `file`; false with the reason when a step fails (no file then).
    bool Build_EDE_File(const QString& file, QString* error);

    void Reset_EDE_Counters() { counters_.clear(); }
    // The device instance and the name length from ParGen.xml.
    bool Load_EDE_Device(QString* error);
    // The object lines from BACnet_Slave.xml (none without the file).
    bool Load_EDE_Objects(QString* error);
    // The next instance of a type code.
    int Next_Object_Instance(int code) { return counters_[code]++; }
    // The file's bytes: CR LF lines, Windows-1252 without a byte-order mark.
    QByteArray EDE_Text() const;
    bool Write_EDE_File(const QString& file, QString* error) const;

private:
    std::map<int, int> counters_;
};

// Exports the EDE file of the state's project and model.
bool Create_EDE_File(const Shared_State& state, const QString& file, QString* error,
                     const QDateTime& time = QDateTime());

} // namespace tess

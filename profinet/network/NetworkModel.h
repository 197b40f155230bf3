#pragma once
// IO devices of the PROFINET master's network, built from a device access point of a GSDML document.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace tess {

namespace gsdml { class TGSDML; }
using gsdml::TGSDML;

// One allowed value of a parameter.
struct TDiscreteItem {
    int Value = -1;
    QString Text;
};

// One parameter of a record.
struct TParam {
    int ByteOffset = 0;
    int BitOffset = 0;
    int BitLength = 0;
    QString Name;
    int Length = 0;
    QString DataType;
    QString DefaultValue;
    QString AllowedValues;
    QString Value;
    QString Mnemonic;
    std::vector<TDiscreteItem> DiscreteList;
    QStringList DiscreteSL;

    void Add_Discrete(int value, const QString& text);
    // Text of the first discrete value equal to `value`, else empty.
    QString GetDiscreteByValue(int value) const;
    // Value of the first discrete value whose text equals `discrete`, else -1.
    int GetValueByDiscrete(const QString& discrete) const;
    void Clear_DiscreteList();
};

// One parameter record.
struct TParametersGroup {
    QString GroupName;
    int Ind = 0;
    QString DataConst;
    int DataByteOffset = 0;
    int Length = 0;
    std::vector<TParam> Parameters_List;

    void Clear_Parameters_List() { Parameters_List.clear(); }
};

using TParametersGroup_List = std::vector<TParametersGroup>;

struct TPROFINET_Submodule {
    QString ID;
    QString Name;
    QString Info;
    quint32 IdentNumber = 0;
    quint32 API = 0;
    bool ParameterizationDisallowed = false;
    int DataLenIn = 0;
    int DataLenOut = 0;
    TParametersGroup_List ParametersList;

    void CopySubmoduleParamGroupList(const TParametersGroup_List& PGL) { ParametersList = PGL; }
    void Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }
};

// A subslot; copying one copies its choices as references and its parameter groups deeply.
struct TPROFINET_Subslot {
    bool Fixed = false;
    int SubslotNum = 1;
    QString SubSlotName;
    int StartAddIn = 0;
    int QuantityIn = 0;
    int StartAddOut = 0;
    int QuantityOut = 0;
    bool Status = false;
    bool Word_Pos = false;
    QString Mnemonic;
    TPROFINET_Submodule* Selected_SubModule = nullptr;   // not owned
    std::vector<TPROFINET_Submodule*> SubmodulesList;    // not owned
    QStringList SubModNameList;
    TParametersGroup_List ParametersList;

    void CopySubmoduleParamGroupList(const TParametersGroup_List& PGL) { ParametersList = PGL; }
    void Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }
    // Index of the first choice whose Name equals `NameSubmodule`, else -1.
    int GetIndexSubmodule(const QString& NameSubmodule) const;
    // Makes `sub` (or none) the plugged submodule with a copy of its parameter groups.
    void Select_Submodule(TPROFINET_Submodule* sub);
};

using TPROFINET_Subslot_List = std::vector<TPROFINET_Subslot>;

struct TPROFINET_Module {
    QString ID;
    QString Name;
    QString Info;
    quint32 ModuleIdentNumber = 0;
    QString OrderNumber;
    TPROFINET_Subslot_List SubslotsList;

    // The choice text: name + " (" + order number + ")".
    QString Choice_Text() const;
};

struct TPROFINET_Slot {
    bool Fixed = false;
    int SlotNum = 0;
    TPROFINET_Module* Selected_Module = nullptr;   // not owned
    std::vector<TPROFINET_Module*> ModulesList;    // not owned
    QStringList ModNameList;
    TPROFINET_Subslot_List SubSlotList;

    void Copy_SubSlot_List(const TPROFINET_Subslot_List& SubSList) { SubSlotList = SubSList; }
    void Clear_SubSlot_List() { SubSlotList.clear(); }
    // Index of the first choice whose choice text equals `NameModule`, else -1.
    int GetIndexModule(const QString& NameModule) const;
    // Makes `mod` (or none) the plugged module with a copy of its subslots.
    void Select_Module(TPROFINET_Module* mod);
};

// The good tokens of a slot or subslot list text ("1 3..5") as ranges, in order: bad tokens,
// reversed ranges and ranges reaching above 65535 are skipped.
struct Number_Range {
    int first = 0;
    int last = 0;
    qint64 Count() const { return qint64(last) - first + 1; }
};
std::vector<Number_Range> Parse_Number_Ranges(const QString& text);
// The numbers of those ranges, in order.
std::vector<int> Parse_Number_List(const QString& text);
// Integer of a GSDML text: decimal, or hexadecimal after "0x" or "$"; `def` otherwise.
int Read_Gsdml_Int(const QString& text, int def);
bool Parse_Gsdml_Int(const QString& text, int& out);
// A number in general format with up to 12 significant digits, in the user's locale.
QString Format_General(double value);
// The same in a locale made once for many numbers (see General_Locale).
QString Format_General(double value, const QLocale& locale);
QLocale General_Locale();

// What a device description may ask for; a device asking for more is refused before it is built.
constexpr int kMaxSlots = 2048;          // slots of a device
constexpr int kMaxSubslots = 2048;       // subslots of a slot (of a module)
constexpr int kMaxUpdateTimes = 4096;    // entries of the update-time list
constexpr qint64 kMaxEntries = 1000000;  // in all: numbers named by slot and subslot lists, parameter
                                         // records, parameters and their values, every copy counted

class TPROFINET_Device {
public:
    TPROFINET_Device();
    ~TPROFINET_Device();
    TPROFINET_Device(const TPROFINET_Device&) = delete;
    TPROFINET_Device& operator=(const TPROFINET_Device&) = delete;

    // Takes the decoded document and sets the default station name from it (DeviceName first).
    void Set_GSDML(std::unique_ptr<TGSDML> doc);
    const TGSDML* GSDML() const { return gsdml_.get(); }
    TGSDML* GSDML() { return gsdml_.get(); }

    // Builds slots, modules, submodules and timing lists from the document (once). When the
    // description asks for more than the limits above, nothing is built and the result is false
    // with the reason.
    bool ReadInfoFromGSDML(QString* refused = nullptr);

    // Update-time choice `Index` is accepted when its cycle is not below MinDevInterval;
    // then SendClock and ReductionRadio take its values.
    bool CheckUpdateTime(int Index);
    // Answer time of factor `Index` + 3 for the current update time; true up to 1920 ms.
    bool CheckAnswerTime(int Index, double& AnsTime) const;
    // Send clock and reduction ratio of update-time choice `Index`; false when out of range.
    bool Update_Choice(int Index, int& send_clock, int& reduction) const;

    // ObjectUUID_LocalIndex of the device access point, 1 when it is not found.
    int ObjectUUID_LocalIndex() const;

    // Texts of the device list, from the document.
    QString Vendor_Name() const;
    QString Main_Family() const;
    QString Product_Family() const;
    QString GSDML_FileName() const;
    QString GSDML_Path() const;

    QString NameOfStation;
    QString IPAddress;
    bool NewSessionSPI = false;
    bool ResetDataOnFail = false;
    int UpdateTime = 0;
    int AnswerTime = 0;
    int FixedInSlots = 0;
    QString DeviceNameID;
    QString DeviceName;
    QString DeviceCategoryRef;
    int MinDevInterval = 0;
    int SendClock = 32;
    int ReductionRadio = 2;
    std::vector<int> Values_SendClock{32};
    std::vector<int> Values_ReductionRadio{2};
    std::vector<TPROFINET_Slot> SlotList;
    std::vector<std::unique_ptr<TPROFINET_Module>> ModulesList;
    std::vector<std::unique_ptr<TPROFINET_Submodule>> SubmoduleList;
    QStringList UpdateTimeVal;

    // Modules and submodules the device made itself (the access point's), owned here.
    std::vector<std::unique_ptr<TPROFINET_Module>> Own_Modules;
    std::vector<std::unique_ptr<TPROFINET_Submodule>> Own_Submodules;

private:
    std::unique_ptr<TGSDML> gsdml_;
};

} // namespace tess

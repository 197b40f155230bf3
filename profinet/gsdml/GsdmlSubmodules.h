#pragma once
#include "profinet/gsdml/GsdmlPorts.h"
#include "profinet/gsdml/GsdmlShared.h"

#include <cstdint>

namespace tess::gsdml {

class TBitDataItem : public TGsdmlObject {
public:
    uint8_t BitOffset = 0;
    QString TextId;

    bool Read_BitDataItem(const TXmlElement& node);
};

class TDataItem : public TGsdmlObject {
public:
    QString DataType;
    uint16_t Length = 0;
    bool UseAsBits = false;
    bool Subordinate = false;
    QString TextId;
    TList<TBitDataItem> BitDataItemList;

    bool Read_DataItem(const TXmlElement& node);
    // Bytes of the item: Length when not 0, else the size of DataType (0 for unknown types).
    int32_t GetLenData() const;
};

// Bytes of a GSDML data type name (exact, case-sensitive); 0 for types that need a Length.
int32_t Gsdml_DataTypeLength(QStringView dataType);

class TData : public TGsdmlObject {
public:
    uint16_t BitOffset = 0;
    uint16_t BitLength = 0;

    bool Read_Data(const TXmlElement& node);
};

class TQuality : public TGsdmlObject {
public:
    uint16_t BitOffset = 0;
    QString Format;
    bool OppositeDirection = false;

    bool Read_Quality(const TXmlElement& node);
};

class TChannel : public TGsdmlObject {
public:
    TChannel();
    ~TChannel() override;

    uint16_t Number = 0;
    std::unique_ptr<TData> Data;       // always
    std::unique_ptr<TQuality> Quality; // null without the element

    bool Read_Channel(const TXmlElement& node);
};

// Input or Output of IOData.
class TInputOutput : public TGsdmlObject {
public:
    QString Consistency;
    TList<TDataItem> DataItemList;
    TList<TChannel> ChannelList;

    bool Read_InputOutput(const TXmlElement& node);
};

class TIOData : public TGsdmlObject {
public:
    uint8_t F_IO_StructureDescVersion = 0;
    uint32_t F_IO_StructureDescCRC = 0;
    std::unique_ptr<TInputOutput> Input;  // null without the element
    std::unique_ptr<TInputOutput> Output; // null without the element

    bool Read_IOData(const TXmlElement& node);
    // Sums of GetLenData over the input (output) data items; 0 without the element.
    int32_t Get_Input() const;
    int32_t Get_Output() const;
};

class TIsochroneMode : public TGsdmlObject {
public:
    uint16_t T_DC_Base = 0;
    uint16_t T_DC_Min = 0;
    uint16_t T_DC_Max = 0;
    uint32_t T_IO_Base = 0;
    uint32_t T_IO_InputMin = 0;
    uint32_t T_IO_OutputMin = 0;
    bool IsochroneModeRequired = false;

    bool Read_IsochroneMode(const TXmlElement& node);
};

class TSlotCluster : public TGsdmlObject {
public:
    uint16_t Count = 0;
    uint16_t FieldbusType = 0;

    bool Read_SlotCluster(const TXmlElement& node);
};

class TEnergySavingModeItem : public TGsdmlObject {
public:
    uint8_t ID = 0;
    uint32_t TimeToPause = 0;
    uint32_t RTTO = 0;
    uint32_t TimeMinLengthOfStay = 0;
    float PowerConsumption = 0;
    float EnergyConsumptionToDestination = 0;
    float EnergyConsumptionToOperation = 0;

    bool Read_EnergySavingModeItem(const TXmlElement& node);
};

class TEnergySavingModeList : public TGsdmlObject {
public:
    TList<TEnergySavingModeItem> EnergySavingModeItemList;

    bool Read_EnergySavingModeList(const TXmlElement& node);
};

class TMeasurementValue : public TGsdmlObject {
public:
    uint16_t ID = 0;
    uint8_t AccuracyDomain = 0;
    uint8_t AccuracyClass = 0;

    bool Read_MeasurementValue(const TXmlElement& node);
};

class TMeasurementItem : public TGsdmlObject {
public:
    uint16_t Number = 0;
    TList<TMeasurementValue> MeasurementValueList;

    bool Read_MeasurementItem(const TXmlElement& node);
};

class TMeasurementList : public TGsdmlObject {
public:
    TList<TMeasurementItem> MeasurementItemList;

    bool Read_MeasurementList(const TXmlElement& node);
};

class TPROFIenergy : public TGsdmlObject {
public:
    QString ProfileVersion;
    QString EntityClass;
    QString EntitySubclass;
    bool DynamicTimeAndEnergyValues = false;
    bool PESAP_uses_PROFIenergyASE = false;
    std::unique_ptr<TEnergySavingModeList> EnergySavingModeList; // null without the element
    std::unique_ptr<TMeasurementList> MeasurementList;           // null without the element

    bool Read_PROFIenergy(const TXmlElement& node);
};

class TObserver : public TGsdmlObject {
public:
    QString TypeObserver;

    bool Read_Observer(const TXmlElement& node);
};

class TReportingSystemEvents : public TGsdmlObject {
public:
    TList<TObserver> ObserverList;

    bool Read_ReportingSystemEvents(const TXmlElement& node);
};

// What every submodule element shares (ordinary and virtual submodules).
class TSubmoduleItemBase : public TGsdmlObject {
public:
    TSubmoduleItemBase();
    ~TSubmoduleItemBase() override;

    QString ID;
    uint32_t SubmoduleIdentNumber = 0;
    uint32_t API = 0;
    bool PROFIsafeSupported = false;
    QString Writeable_IM_Records;
    bool IM5_Supported = false;
    uint32_t Max_iParameterSize = 0;
    uint16_t SubsysModuleDirIndex = 0;
    QString SupportedSubstitutionModes;
    bool MayIssueProcessAlarm = false;

    std::unique_ptr<TIOData> IOData; // always
    // Each null without its element.
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TModuleInfo> ModuleInfo;
    std::unique_ptr<TGraphics> Graphics;
    std::unique_ptr<TIsochroneMode> IsochroneMode;
    std::unique_ptr<TSlotCluster> SlotCluster;
    std::unique_ptr<TPROFIenergy> PROFIenergy;
    std::unique_ptr<TReportingSystemEvents> ReportingSystemEvents;

    bool Read_SubmoduleItemBase(const TXmlElement& node);
};

class TSubmoduleItem : public TSubmoduleItemBase {
public:
    QString RequiredSchemaVersion;

    bool Read_SubmoduleItem(const TXmlElement& node);
};

// SubmoduleList of the application process: TSubmoduleItem and TPortSubmoduleItem entries
// side by side, in document order.
class TSubmoduleList : public TGsdmlObject {
public:
    TList<TGsdmlObject> SubmoduleList;

    bool Read_SubModuleList(const TXmlElement& node);
    // The first entry of either kind whose ID equals `Submodule_ID` exactly, or null.
    const TGsdmlObject* Get_SubmoduleItem(const QString& Submodule_ID) const;

    // The kind of an entry: a submodule item, a port submodule item, or null.
    static const TSubmoduleItem* As_SubmoduleItem(const TGsdmlObject* entry);
    static const TPortSubmoduleItem* As_PortSubmoduleItem(const TGsdmlObject* entry);
    // The ID of an entry of either kind; empty for null.
    static QString Entry_ID(const TGsdmlObject* entry);
};

} // namespace tess::gsdml

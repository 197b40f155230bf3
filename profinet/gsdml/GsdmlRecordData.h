#pragma once
#include "profinet/gsdml/GsdmlBase.h"

#include <QByteArray>
#include <cstdint>

namespace tess::gsdml {

// Ref: one parameter of a record.
class TRecordDataReference : public TGsdmlObject {
public:
    QString ID;
    QString TextId;
    QString ValueItemTarget;
    uint32_t ByteOffset = 0;
    int32_t BitOffset = 0;
    QString DataType;
    uint16_t Length = 0;
    int32_t BitLength = 0;
    QString DefaultValue;
    QString AllowedValues;
    bool Changeable = true;
    bool Visible = true;

    bool Read_RecordDataReference(const TXmlElement& node);
};

// Const: constant bytes of a record from ByteOffset on.
class TRecordDataConst : public TGsdmlObject {
public:
    QString Data;
    int32_t ByteOffset = 0;

    bool Read_RecordDataConst(const TXmlElement& node);
};

// Largest record length the reader accepts, in bytes.
constexpr int32_t kMaxRecordLength = 65535;

class TParameterRecordDataItem : public TGsdmlObject {
public:
    uint16_t Index_ = 0;
    uint16_t TransferSequence = 0;
    bool ChangeableWithBump = false;
    int32_t Len = 0; // attribute Length
    QString Name;    // text id
    TList<TRecordDataReference> RecordDataReferenceList;
    TList<TRecordDataConst> RecordDataConstList;

    bool Read_ParameterRecordDataItem(const TXmlElement& node);
    // The record's constant bytes as "0x01,0x02,0xFF"; empty for a length of 0 or outside 0..65535.
    QString GetConstData() const;
    // The same bytes as an array of Len bytes.
    QByteArray GetConstBytes() const;
};

// The four members every F-parameter shares; each F-parameter class sets its own defaults.
template <class V>
class TF_Parameter : public TGsdmlObject {
public:
    V DefaultValue{};
    QString AllowedValues;
    bool Changeable;
    bool Visible;

protected:
    TF_Parameter(bool changeable, bool visible) : Changeable(changeable), Visible(visible) {}
    bool Read_F_Parameter(const TXmlElement& node);
};

class TF_Check_iPar : public TF_Parameter<QString> {
public:
    TF_Check_iPar() : TF_Parameter(false, false) {}
    bool Read_F_Check_iPar(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_SIL : public TF_Parameter<QString> {
public:
    TF_SIL() : TF_Parameter(true, true) {}
    bool Read_F_SIL(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_CRC_Length : public TF_Parameter<QString> {
public:
    TF_CRC_Length() : TF_Parameter(false, false) {}
    bool Read_F_CRC_Length(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_CRC_Seed : public TF_Parameter<QString> {
public:
    TF_CRC_Seed() : TF_Parameter(false, true) {}
    bool Read_F_CRC_Seed(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_Passivation : public TF_Parameter<QString> {
public:
    TF_Passivation() : TF_Parameter(false, true) {}
    bool Read_F_Passivation(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_Block_ID : public TF_Parameter<int32_t> {
public:
    TF_Block_ID() : TF_Parameter(false, true) {}
    bool Read_F_Block_ID(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_Par_Version : public TF_Parameter<int32_t> {
public:
    TF_Par_Version() : TF_Parameter(false, true) {}
    bool Read_F_Par_Version(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_Source_Add : public TF_Parameter<uint16_t> {
public:
    TF_Source_Add() : TF_Parameter(true, true) {}
    bool Read_F_Source_Add(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_Dest_Add : public TF_Parameter<uint16_t> {
public:
    TF_Dest_Add() : TF_Parameter(true, true) {}
    bool Read_F_Dest_Add(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_WD_Time : public TF_Parameter<uint16_t> {
public:
    TF_WD_Time() : TF_Parameter(true, true) {}
    bool Read_F_WD_Time(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_Par_CRC : public TF_Parameter<uint16_t> {
public:
    TF_Par_CRC() : TF_Parameter(true, true) {}
    bool Read_F_Par_CRC(const TXmlElement& node) { return Read_F_Parameter(node); }
};
class TF_iPar_CRC : public TF_Parameter<uint32_t> {
public:
    TF_iPar_CRC() : TF_Parameter(true, true) {}
    bool Read_F_iPar_CRC(const TXmlElement& node) { return Read_F_Parameter(node); }
};

// F_ParameterRecordDataItem: the PROFIsafe parameters of a submodule.
class TF_ParameterRecordDataItem : public TGsdmlObject {
public:
    TF_ParameterRecordDataItem();
    ~TF_ParameterRecordDataItem() override;

    uint16_t F_ParamDescCRC = 0;
    QString F_SupportedParameters;
    uint16_t Index = 0;
    uint16_t TransferSequence = 0;
    bool ChangeableWithBump = false;
    std::unique_ptr<TF_Check_iPar> F_Check_iPar;   // always
    std::unique_ptr<TF_SIL> F_SIL;                 // always
    std::unique_ptr<TF_CRC_Length> F_CRC_Length;   // always
    std::unique_ptr<TF_CRC_Seed> F_CRC_Seed;       // only with the element
    std::unique_ptr<TF_Passivation> F_Passivation; // only with the element
    std::unique_ptr<TF_Block_ID> F_Block_ID;       // always
    std::unique_ptr<TF_Par_Version> F_Par_Version; // always
    std::unique_ptr<TF_Source_Add> F_Source_Add;   // always
    std::unique_ptr<TF_Dest_Add> F_Dest_Add;       // always
    std::unique_ptr<TF_WD_Time> F_WD_Time;         // always
    std::unique_ptr<TF_Par_CRC> F_Par_CRC;         // always
    std::unique_ptr<TF_iPar_CRC> F_iPar_CRC;       // only with the element

    bool Read_F_ParameterRecordDataItem(const TXmlElement& node);
};

class TRecordDataList : public TGsdmlObject {
public:
    TList<TParameterRecordDataItem> ParameterRecordDataItemList;
    std::unique_ptr<TF_ParameterRecordDataItem> F_ParameterRecordDataItem; // null without the element

    bool Read_RecordDataList(const TXmlElement& node);
};

// Assign: one discrete value of a value item.
class TAssign : public TGsdmlObject {
public:
    QString TextId;
    QString Content;

    bool Read_Assign(const TXmlElement& node);
};

class TValueItem : public TGsdmlObject {
public:
    QString ID;
    QString Help; // text id
    TList<TAssign> AssignmentsList;

    bool Read_ValueItem(const TXmlElement& node);
};

class TValueList : public TGsdmlObject {
public:
    TList<TValueItem> ValueItemList;

    bool Read_ValueList(const TXmlElement& node);
    // The first value item whose ID equals `ID` exactly, or null.
    const TValueItem* Get_ValueItem(const QString& ID) const;
};

} // namespace tess::gsdml

#pragma once
#include "profinet/gsdml/GsdmlAccessPoints.h"
#include "profinet/gsdml/GsdmlDiagnosis.h"
#include "profinet/gsdml/GsdmlRecordData.h"
#include "profinet/gsdml/GsdmlShared.h"
#include "profinet/gsdml/GsdmlSubmodules.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <atomic>
#include <cstdint>

namespace tess::gsdml {

// Most bytes a GSDML file may hold: real device descriptions stay within a few MiB.
constexpr qint64 kMaxGsdmlFileBytes = qint64(64) << 20;
// The cap in force; a larger file is refused after reading at most cap + 1 bytes of it.
qint64 Max_Gsdml_File_Bytes();
// Sets the cap (tests; 0 or less restores kMaxGsdmlFileBytes).
void Set_Max_Gsdml_File_Bytes(qint64 bytes);
// Most threads one decode reads its long lists on (measurements); 0 lets the reader choose.
void Set_Gsdml_Reader_Threads(unsigned threads);

class TISO15745Reference : public TGsdmlObject {
public:
    QString ISO15745Part;
    QString ISO15745Edition;
    QString ISO15745Technology; // element ProfileTechnology
};

class TProfileHeader : public TGsdmlObject {
public:
    TProfileHeader();
    ~TProfileHeader() override;

    QString ProfileIdentification;
    QString ProfileRevision;
    QString ProfileName;
    QString ProfileSource;
    QString ProfileClassID;
    QString ProfileDate;
    QStringList IASInterfaceType;
    std::unique_ptr<TISO15745Reference> ISO15745Reference; // always

    bool Read_ProfileHeader(const TXmlElement& node);
};

class TDeviceIdentity : public TGsdmlObject {
public:
    uint16_t VendorID = 0;
    uint16_t DeviceID = 1;
    QString InfoText; // text id
    QString VendorName;

    bool Read_DeviceIdentity(const TXmlElement& node);
};

class TDeviceFunction : public TGsdmlObject {
public:
    TDeviceFunction();
    ~TDeviceFunction() override;

    std::unique_ptr<TFamily> Family; // always

    bool Read_DeviceFunction(const TXmlElement& node);
};

class TTextItem : public TGsdmlObject {
public:
    QString TextId;
    QString Value;

    bool Read_TextItem(const TXmlElement& node);
};

class TPrimaryLanguage : public TGsdmlObject {
public:
    TList<TTextItem> TextList;

    bool Read_PrimaryLanguage(const TXmlElement& node);
};

class TLanguage : public TGsdmlObject {
public:
    QString Lang; // xml:lang
    TList<TTextItem> TextList;

    bool Read_Language(const TXmlElement& node);
};

class TExternalTextList : public TGsdmlObject {
public:
    TExternalTextList();
    ~TExternalTextList() override;

    std::unique_ptr<TPrimaryLanguage> PrimaryLanguage; // always
    TList<TLanguage> LanguageList;

    bool Read_ExternalTextList(const TXmlElement& node);
};

class TCategoryItem : public TGsdmlObject {
public:
    QString ID;
    QString TextId;
    QString InfoText;

    bool Read_CategoryItem(const TXmlElement& node);
};

class TCategoryList : public TGsdmlObject {
public:
    TList<TCategoryItem> CategoryList;

    bool Read_CategoryList(const TXmlElement& node);
};

class TGraphicItem : public TGsdmlObject {
public:
    QString ID;
    QString GraphicFile; // kept as text; never opened by the reader

    bool Read_GraphicItem(const TXmlElement& node);
};

class TGraphicsList : public TGsdmlObject {
public:
    TList<TGraphicItem> GraphicsList;

    bool Read_GraphicsList(const TXmlElement& node);
};

class TApplicationProcess : public TGsdmlObject {
public:
    TApplicationProcess();
    ~TApplicationProcess() override;

    // Each null until its element is met.
    std::unique_ptr<TDeviceAccessPointList> DeviceAccessPointList;
    std::unique_ptr<TModuleList> ModuleList;
    std::unique_ptr<TSubmoduleList> SubmoduleList;
    std::unique_ptr<TValueList> ValueList;
    std::unique_ptr<TChannelDiagList> ChannelDiagList;
    std::unique_ptr<TChannelProcessAlarmList> ChannelProcessAlarmList;
    std::unique_ptr<TUnitDiagTypeList> UnitDiagTypeList;
    std::unique_ptr<TLogBookEntryList> LogBookEntryList;
    std::unique_ptr<TGraphicsList> GraphicsList;
    std::unique_ptr<TCategoryList> CategoryList;
    std::unique_ptr<TExternalTextList> ExternalTextList;

    bool Read_ApplicationProcess(const TXmlElement& node);
};

class TProfileBody : public TGsdmlObject {
public:
    TProfileBody();
    ~TProfileBody() override;

    std::unique_ptr<TDeviceIdentity> DeviceIdentity;         // always
    std::unique_ptr<TDeviceFunction> DeviceFunction;         // always
    std::unique_ptr<TApplicationProcess> ApplicationProcess; // always

    bool Read_ProfileBody(const TXmlElement& node);
};

// One decoded GSDML file.
class TGSDML : public TGsdmlObject {
public:
    TGSDML();
    ~TGSDML() override;

    std::unique_ptr<TProfileHeader> ProfileHeader; // always
    std::unique_ptr<TProfileBody> ProfileBody;     // always
    QList<int32_t> ArrValueList;                   // result of the last GetValuesFromValueList

    // Reads the file GSDML_Path + GSDML_FileName (the path ends with a separator; one is
    // added when it does not). True when the document and all its required elements were
    // read; never throws. A set `stop` ends the reading early with false.
    bool Decode_GSDML(const QString& GSDML_Path, const QString& GSDML_FileName,
                      const std::atomic<bool>* stop = nullptr);
    // Decodes a document held in memory (no file name or path is set).
    bool Decode_GSDML_Bytes(const QByteArray& bytes);

    const QString& GSDML_FileName() const { return FGSDML_FileName; }
    const QString& GSDML_Path() const { return FGSDML_Path; }
    // Why the last decode refused the file as a whole (too large, an encoding that cannot be
    // read), as a sentence; empty when it did not.
    const QString& Refusal() const { return FRefusal; }

    // The primary-language text of the text id Str, or Str itself when there is none.
    QString GetString_ExternalTextList(const QString& Str) const;
    // Parses a blank-separated list of numbers into ArrValueList; tokens that are no
    // number of 0 or more are skipped.
    bool GetValuesFromValueList(const QString& ValueList);
    // The same parse without touching the model.
    static QList<int32_t> Parse_ValueList(const QString& ValueList);

private:
    bool Decode_Buffer(QByteArray& bytes, const std::atomic<bool>* stop = nullptr);
    void Build_Text_Index();

    QString FGSDML_FileName;
    QString FGSDML_Path;
    QString FRefusal;
    QHash<QString, QString> FTextIndex; // first primary text of each id
    bool FTextIndexBuilt = false;
};

} // namespace tess::gsdml

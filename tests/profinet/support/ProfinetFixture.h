/*
 * Builds GSDML documents from one XML template, so that tests can share a device description and
 * vary a few of its values. A test sets the fields of Gsdml_Keys, Gsdml_Text puts them into the
 * template, and Write_Gsdml saves the result for tests that read from a directory. Ids, texts and
 * numbers in the template are what the network tests compare against, so changing one means
 * changing their expectations. Scoped_Gsdml_Cap is independent of the template and changes the
 * file size cap for as long as the object lives.
 */
#pragma once
// Small made-up GSDML documents for the catalog and network tests.
#include "profinet/gsdml/Gsdml.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QString>

namespace tess::test {

// The values are pasted into the XML as they are, without escaping. An ampersand, a less-than sign
// or a double quote in an attribute value must arrive already escaped, or the document is no
// longer well formed. The defaults describe a device that decodes and builds, so a test sets only
// the fields it is about.
struct Gsdml_Keys {
    QString main_family = QStringLiteral("I/O");
    QString vendor = QStringLiteral("Acme");
    QString product_family = QStringLiteral("Blocks");
    // Send clocks count in units of 31.25 microseconds, so 8, 16 and 32 are 0.25, 0.5 and 1 ms. A
    // text and not a list of numbers, so that a test can also pass something unreadable.
    QString send_clock = QStringLiteral("8 16 32");
    // Each ratio multiplies each send clock: three by three values give the nine update times the
    // tests expect, from 0.25 to 4 ms.
    QString reduction = QStringLiteral("1 2 4");
    // The same unit as the send clock: 32 is 1 ms and 64 is 2 ms. Only DAP1 uses it; DAP2 has a
    // fixed 32 in the template.
    int min_interval = 32;
    // Widens both ranges together: 2 gives physical slots 0..5 and M1 allowed in 1..5. It should
    // not be negative, because -1 would shorten the physical slots to 0..2 and leave M1 allowed in
    // 1..3.
    int slots_extra = 0;  // further allowed slots of module M1 after slot 3
    // When set, it replaces the physical range only; the allowed slots of M1 still follow
    // slots_extra.
    QString physical_slots;                          // PhysicalSlots of DAP1; empty: 0..3 and the extra slots
    // Subslots 1, 32768 and 32769 exist in any case through the template's SubslotList, and
    // numbers already there are not added twice: "1..2046" leads to 2048 subslots, not 2049.
    QString dap_subslots = QStringLiteral("1");      // PhysicalSubslots of DAP1
    // Raw XML, placed after the template's own references, so these modules come last in the
    // reference order. A target may be one of M1 to M3 or an id that does not exist, to test
    // unknown references.
    QString module_refs;                             // further ModuleItemRef elements of DAP1
    // Raw XML too. By default the UseableSubmodules element of DAP1 stays empty, since the
    // submodule references of the template belong to M1.
    QString submodule_refs;                          // SubmoduleItemRef elements of DAP1
};

// A device with two access points:
// DAP1 "Block DAP" (category "Digital", sub-category "Fast"): slots 0..3, the access point in slot 0
//   with a virtual submodule (subslot 1), the interface (32768) and one port (32769);
//   module M1 "Digital In" (order DI-8) allowed in 1..3 and used in 1; M2 "Analog" allowed in 2;
//   M3 "Power" fixed in slot 3. M1 has subslot 1 with the submodule SM1 "DI8" (1 byte in, a record
//   with a discrete parameter) used there and SM2 "DI8 Diag" allowed; M2 brings a virtual submodule.
// DAP2 "Block Lite": no category; no useable modules.
inline QString Gsdml_Text(const Gsdml_Keys& k = {})
{
    // M1 is never allowed in slot 0, which the access point itself occupies.
    QString allowed = QStringLiteral("1..3");
    if (k.slots_extra > 0) allowed = QStringLiteral("1..%1").arg(3 + k.slots_extra);
    // An empty text means "not set" here, so a test cannot ask for an empty PhysicalSlots
    // attribute through this field.
    QString physical = k.physical_slots.isEmpty() ? QStringLiteral("0..%1").arg(3 + k.slots_extra) : k.physical_slots;
    // The markers %1 to %9 are filled by the single arg call at the end, in the order of its
    // arguments and not of the struct: vendor is %1 and main_family is %2. Because all nine go in
    // at once, a percent sign inside a value is not taken for another marker. The two @ markers
    // are replaced afterwards. A new literal percent sign followed by a digit in the XML would be
    // read as a marker, and a closing bracket directly followed by a double quote would end the
    // raw string. New names need a Text entry in ExternalTextList with the same TextId.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile">
  <ProfileHeader>
    <ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
    <ProfileRevision>1.00</ProfileRevision>
    <ProfileName>Device Profile for PROFINET Devices</ProfileName>
    <ProfileSource>Test</ProfileSource>
    <ProfileClassID>Device</ProfileClassID>
    <ISO15745Reference>
      <ISO15745Part>4</ISO15745Part>
      <ISO15745Edition>1</ISO15745Edition>
      <ProfileTechnology>GSDML</ProfileTechnology>
    </ISO15745Reference>
  </ProfileHeader>
  <ProfileBody>
    <DeviceIdentity VendorID="0x1234" DeviceID="0x0001">
      <InfoText TextId="T_Info"/>
      <VendorName Value="%1"/>
    </DeviceIdentity>
    <DeviceFunction>
      <Family MainFamily="%2" ProductFamily="%3"/>
    </DeviceFunction>
    <ApplicationProcess>
      <DeviceAccessPointList>
        <DeviceAccessPointItem ID="DAP1" PNIO_Version="V2.3" PhysicalSlots="%7" ModuleIdentNumber="0x00000100" MinDeviceInterval="%6" DNS_CompatibleName="acme-block" FixedInSlots="0" ObjectUUID_LocalIndex="5" PhysicalSubslots="%9">
          <ModuleInfo CategoryRef="CAT_Digital" SubCategory1Ref="CAT_Fast">
            <Name TextId="T_DAP1"/>
            <InfoText TextId="T_DAP1_Info"/>
            <OrderNumber Value="BL-100"/>
          </ModuleInfo>
          <SubslotList>
            <SubslotItem SubslotNumber="1" TextId="T_Sub_Head"/>
            <SubslotItem SubslotNumber="32768" TextId="T_Sub_Interface"/>
            <SubslotItem SubslotNumber="32769" TextId="T_Sub_Port1"/>
          </SubslotList>
          <IOConfigData MaxInputLength="100" MaxOutputLength="100"/>
          <UseableModules>
            <ModuleItemRef ModuleItemTarget="M1" AllowedInSlots="%8" UsedInSlots="1"/>
            <ModuleItemRef ModuleItemTarget="M2" AllowedInSlots="2"/>
            <ModuleItemRef ModuleItemTarget="M3" FixedInSlots="3"/>
            <ModuleItemRef ModuleItemTarget="NoSuchModule" AllowedInSlots="1"/>@MODULE_REFS@
          </UseableModules>
          <UseableSubmodules>@SUBMODULE_REFS@</UseableSubmodules>
          <VirtualSubmoduleList>
            <VirtualSubmoduleItem ID="VS_Head" SubmoduleIdentNumber="0x00000001" API="0" FixedInSubslots="1">
              <IOData/>
              <ModuleInfo>
                <Name TextId="T_VS_Head"/>
                <InfoText TextId="T_VS_Head_Info"/>
              </ModuleInfo>
            </VirtualSubmoduleItem>
          </VirtualSubmoduleList>
          <SystemDefinedSubmoduleList>
            <InterfaceSubmoduleItem ID="IF" SubslotNumber="32768" TextId="T_Interface" SubmoduleIdentNumber="0x00008000" SupportedRT_Classes="RT_CLASS_1">
              <ApplicationRelations StartupMode="Advanced">
                <TimingProperties SendClock="%4" ReductionRatio="%5"/>
              </ApplicationRelations>
            </InterfaceSubmoduleItem>
            <PortSubmoduleItem ID="P1" SubslotNumber="32769" TextId="T_Port1" SubmoduleIdentNumber="0x00008001" ParameterizationDisallowed="true"/>
          </SystemDefinedSubmoduleList>
        </DeviceAccessPointItem>
        <DeviceAccessPointItem ID="DAP2" PNIO_Version="V2.3" PhysicalSlots="0" ModuleIdentNumber="0x00000200" MinDeviceInterval="32" DNS_CompatibleName="acme-lite" FixedInSlots="0" ObjectUUID_LocalIndex="7">
          <ModuleInfo>
            <Name TextId="T_DAP2"/>
            <InfoText TextId="T_DAP2"/>
          </ModuleInfo>
          <IOConfigData MaxInputLength="10" MaxOutputLength="10"/>
        </DeviceAccessPointItem>
      </DeviceAccessPointList>
      <ModuleList>
        <ModuleItem ID="M1" ModuleIdentNumber="0x00000011" PhysicalSubslots="1..2">
          <ModuleInfo>
            <Name TextId="T_M1"/>
            <InfoText TextId="T_M1_Info"/>
            <OrderNumber Value="DI-8"/>
          </ModuleInfo>
          <SubslotList>
            <SubslotItem SubslotNumber="1" TextId="T_Sub_In"/>
            <SubslotItem SubslotNumber="2" TextId="T_Sub_Diag"/>
          </SubslotList>
          <UseableSubmodules>
            <SubmoduleItemRef SubmoduleItemTarget="SM1" AllowedInSubslots="1" UsedInSubslots="1"/>
            <SubmoduleItemRef SubmoduleItemTarget="SM2" AllowedInSubslots="1 2"/>
          </UseableSubmodules>
        </ModuleItem>
        <ModuleItem ID="M2" ModuleIdentNumber="0x00000012">
          <ModuleInfo>
            <Name TextId="T_M2"/>
            <InfoText TextId="T_M2"/>
            <OrderNumber Value="AI-2"/>
          </ModuleInfo>
          <VirtualSubmoduleList>
            <VirtualSubmoduleItem ID="VS_AI" SubmoduleIdentNumber="0x00000022" API="0" FixedInSubslots="1">
              <IOData>
                <Input><DataItem DataType="Integer16" TextId="T_AI1"/><DataItem DataType="Integer16" TextId="T_AI2"/></Input>
              </IOData>
              <ModuleInfo>
                <Name TextId="T_VS_AI"/>
                <InfoText TextId="T_VS_AI"/>
              </ModuleInfo>
            </VirtualSubmoduleItem>
          </VirtualSubmoduleList>
        </ModuleItem>
        <ModuleItem ID="M3" ModuleIdentNumber="0x00000013">
          <ModuleInfo>
            <Name TextId="T_M3"/>
            <InfoText TextId="T_M3"/>
            <OrderNumber Value="PW-1"/>
          </ModuleInfo>
        </ModuleItem>
      </ModuleList>
      <SubmoduleList>
        <SubmoduleItem ID="SM1" SubmoduleIdentNumber="0x00000101" API="0">
          <IOData>
            <Input><DataItem DataType="Unsigned8" TextId="T_In"/></Input>
          </IOData>
          <RecordDataList>
            <ParameterRecordDataItem Index="100" Length="2">
              <Name TextId="T_Rec"/>
              <Const Data="0x00,0x01"/>
              <Ref ValueItemTarget="VI_Filter" ByteOffset="0" BitOffset="0" BitLength="2" DataType="BitArea" DefaultValue="1" AllowedValues="0..2" TextId="T_Filter"/>
              <Ref ByteOffset="1" DataType="Unsigned8" DefaultValue="10" AllowedValues="0..255" TextId="T_Delay"/>
            </ParameterRecordDataItem>
          </RecordDataList>
          <ModuleInfo>
            <Name TextId="T_SM1"/>
            <InfoText TextId="T_SM1_Info"/>
          </ModuleInfo>
        </SubmoduleItem>
        <SubmoduleItem ID="SM2" SubmoduleIdentNumber="0x00000102" API="0">
          <IOData>
            <Input><DataItem DataType="Unsigned8" TextId="T_In"/></Input>
            <Output><DataItem DataType="Unsigned16" TextId="T_Out"/></Output>
          </IOData>
          <ModuleInfo>
            <Name TextId="T_SM2"/>
            <InfoText TextId="T_SM2"/>
          </ModuleInfo>
        </SubmoduleItem>
      </SubmoduleList>
      <ValueList>
        <ValueItem ID="VI_Filter">
          <Assignments>
            <Assign Content="0" TextId="T_Off"/>
            <Assign Content="1" TextId="T_Slow"/>
            <Assign Content="2" TextId="T_Fast"/>
          </Assignments>
        </ValueItem>
      </ValueList>
      <ExternalTextList>
        <PrimaryLanguage>
          <Text TextId="T_Info" Value="Test block"/>
          <Text TextId="T_DAP1" Value="Block DAP"/>
          <Text TextId="T_DAP1_Info" Value="Head of the block"/>
          <Text TextId="T_DAP2" Value="Block Lite"/>
          <Text TextId="CAT_Digital" Value="Digital"/>
          <Text TextId="CAT_Fast" Value="Fast"/>
          <Text TextId="T_Sub_Head" Value="Head"/>
          <Text TextId="T_Sub_Interface" Value="X1"/>
          <Text TextId="T_Sub_Port1" Value="X1 P1"/>
          <Text TextId="T_VS_Head" Value="Head module"/>
          <Text TextId="T_Interface" Value="Interface"/>
          <Text TextId="T_Port1" Value="Port 1"/>
          <Text TextId="T_M1" Value="Digital In"/>
          <Text TextId="T_M1_Info" Value="Eight inputs"/>
          <Text TextId="T_M2" Value="Analog"/>
          <Text TextId="T_M3" Value="Power"/>
          <Text TextId="T_Sub_In" Value="Inputs"/>
          <Text TextId="T_Sub_Diag" Value="Diagnosis"/>
          <Text TextId="T_VS_AI" Value="AI2"/>
          <Text TextId="T_SM1" Value="DI8"/>
          <Text TextId="T_SM1_Info" Value="Eight digital inputs"/>
          <Text TextId="T_SM2" Value="DI8 Diag"/>
          <Text TextId="T_Rec" Value="Settings"/>
          <Text TextId="T_Filter" Value="Filter"/>
          <Text TextId="T_Delay" Value="Delay"/>
          <Text TextId="T_Off" Value="Off"/>
          <Text TextId="T_Slow" Value="Slow"/>
          <Text TextId="T_Fast" Value="Fast"/>
        </PrimaryLanguage>
      </ExternalTextList>
    </ApplicationProcess>
  </ProfileBody>
</ISO15745Profile>
)")
        .arg(k.vendor, k.main_family, k.product_family, k.send_clock, k.reduction, QString::number(k.min_interval),
             physical, allowed, k.dap_subslots)
        .replace(QLatin1String("@MODULE_REFS@"), k.module_refs)
        .replace(QLatin1String("@SUBMODULE_REFS@"), k.submodule_refs);
}

// Writes a fixture file `name` into `dir` (created when missing).
inline QString Write_Gsdml(const QString& dir, const QString& name, const Gsdml_Keys& k = {})
{
    // QDir::filePath returns an absolute name unchanged, so `name` should be relative for the file
    // to land in `dir`.
    const QString path = QDir(dir).filePath(name);
    // UTF-8 matches the encoding declared in the first line of the template, so keys with letters
    // outside ASCII survive the trip through the file.
    Write_All(path, Gsdml_Text(k).toUtf8());
    // The full path is returned for callers that open or change the file directly; those that
    // decode by directory and name can ignore it.
    return path;
}

// Lowers the GSDML size cap for one test.
struct Scoped_Gsdml_Cap {
    // The cap is set through a free function and not held in this object, so it applies to any
    // decoding that runs during its lifetime. The object needs a name: an unnamed temporary would
    // end, and undo the cap, in the same statement.
    explicit Scoped_Gsdml_Cap(qint64 bytes) { gsdml::Set_Max_Gsdml_File_Bytes(bytes); }
    // Runs on early exits as well, so a failed ASSERT does not carry the small cap into the next
    // test. It sets 0 and not the value found before, so these objects must not be nested: the end
    // of the inner one would also end the outer cap.
    ~Scoped_Gsdml_Cap() { gsdml::Set_Max_Gsdml_File_Bytes(0); }
    // A copy would reset the cap when it is destroyed, while the original is still meant to hold
    // it. Deleting the copy operations also rules out moves.
    Scoped_Gsdml_Cap(const Scoped_Gsdml_Cap&) = delete;
    Scoped_Gsdml_Cap& operator=(const Scoped_Gsdml_Cap&) = delete;
};

} // namespace tess::test

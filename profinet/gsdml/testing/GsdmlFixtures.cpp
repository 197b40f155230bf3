/*
 * Generates a GSDML device description as XML text, sized by the options, and can save it to a
 * file for tests. A Writer appends one section after another to a single buffer, and equal options
 * give equal bytes. Sections that mention a text id mostly register its text on the way, and the
 * collected texts are written near the end, so that step has to follow all the others. IDs are
 * built from loop counters, so a reference finds its target only while both sides count over the
 * same range.
 */
#include "profinet/gsdml/testing/GsdmlFixtures.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>

namespace tess::gsdml::fixtures {

namespace {

// Works on UTF-8 bytes. The replaced characters are ASCII and cannot occur inside a multi-byte
// sequence, so other characters pass through unchanged. The single pass matters: ampersands that
// belong to a replacement are not escaped again. Apostrophes may stay, because the results are
// placed in double-quoted attributes.
QByteArray Escape(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray N(long long v) { return QByteArray::number(v); }
// Pads to at least eight digits: 0x1000 + 10 gives 0x0000100A. Upper case is applied to the digits
// before the prefix is joined, so the x stays lower case.
QByteArray Hex(unsigned long long v) { return "0x" + QByteArray::number(v, 16).toUpper().rightJustified(8, '0'); }

class Writer {
public:
    // Reserves 1 MiB to save repeated reallocation while appending; a larger document still grows
    // the buffer.
    explicit Writer(const TFixtureOptions& o) : o_(o) { out_.reserve(1 << 20); }

    // Call it once per Writer. Both out_ and texts_ only grow, so a second call would append a
    // second document behind the first.
    QByteArray Document()
    {
        out_ += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        out_ += "<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:schemaLocation=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\\xsd\\GSDML-DeviceProfile-V2.35.xsd\">\n";
        Header();
        out_ += "  <ProfileBody>\n";
        Identity();
        out_ += "    <ApplicationProcess>\n";
        AccessPoints();
        ModuleList();
        SubmoduleList();
        ValueList();
        // The diagnosis texts are registered inside this call, so without it neither the elements
        // nor their texts appear.
        if (o_.Diagnosis) Diagnosis();
        out_ += "      <GraphicsList>\n"
                "        <GraphicItem ID=\"G_Device\" GraphicFile=\"GSDML-0123-0456-Device\"/>\n"
                "      </GraphicsList>\n";
        // The two IDs are the ones ModuleInfo receives as category: CAT_Head for access points and
        // CAT_IO for modules.
        out_ += "      <CategoryList>\n"
                "        <CategoryItem ID=\"CAT_Head\" TextId=\"T_Cat_Head\"/>\n"
                "        <CategoryItem ID=\"CAT_IO\" TextId=\"T_Cat_IO\" InfoText=\"T_Cat_IO_Info\"/>\n"
                "      </CategoryList>\n";
        // Has to come after every section that calls Text. A text registered later would miss the
        // list, and its id would stay unresolved.
        Texts();
        out_ += "    </ApplicationProcess>\n  </ProfileBody>\n</ISO15745Profile>\n";
        return out_;
    }

private:
    // The value is escaped here, once, and later written as it is. The id is written unescaped, so
    // it must hold no XML special characters. Duplicates are not filtered, so register each id a
    // single time.
    void Text(const QByteArray& id, const QString& value) { texts_.append({id, Escape(value)}); }

    void Header()
    {
        out_ += "  <ProfileHeader>\n"
                "    <ProfileIdentification>PROFINET Device Profile</ProfileIdentification>\n"
                "    <ProfileRevision>1.00</ProfileRevision>\n"
                "    <ProfileName>Device Profile for PROFINET Devices</ProfileName>\n"
                "    <ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>\n"
                "    <ProfileClassID>Device</ProfileClassID>\n"
                "    <ISO15745Reference>\n"
                "      <ISO15745Part>4</ISO15745Part>\n"
                "      <ISO15745Edition>1</ISO15745Edition>\n"
                "      <ProfileTechnology>GSDML</ProfileTechnology>\n"
                "    </ISO15745Reference>\n"
                "  </ProfileHeader>\n";
    }

    // Besides the identity elements, this registers fixed texts that later sections only refer to.
    // Access points and ports repeat those ids many times, so registering them there would produce
    // duplicates.
    void Identity()
    {
        out_ += "    <DeviceIdentity VendorID=\"0x0123\" DeviceID=\"0x0456\">\n"
                "      <InfoText TextId=\"T_DeviceInfo\"/>\n"
                "      <VendorName Value=\"" + Escape(o_.VendorName) + "\"/>\n"
                "    </DeviceIdentity>\n"
                "    <DeviceFunction>\n"
                "      <Family MainFamily=\"" + Escape(o_.MainFamily) + "\" ProductFamily=\"" +
                Escape(o_.ProductFamily) + "\"/>\n"
                "    </DeviceFunction>\n";
        Text("T_DeviceInfo", QStringLiteral("Remote IO station of the test series"));
        Text("T_Cat_Head", QStringLiteral("Head Modules"));
        Text("T_Cat_IO", QStringLiteral("IO Modules"));
        Text("T_Cat_IO_Info", QStringLiteral("Digital and analog IO modules"));
        // Category references are resolved as text ids too.
        Text("CAT_Head", QStringLiteral("Head Modules"));
        Text("CAT_IO", QStringLiteral("IO Modules"));
        Text("T_Interface", QStringLiteral("Interface"));
        Text("T_Port1", QStringLiteral("Port 1"));
        Text("T_Port2", QStringLiteral("Port 2"));
        Text("T_Head_Sub", QStringLiteral("Head submodule"));
    }

    // Writes the element and also registers two texts, nameId and nameId with _Info appended. Call
    // it with a fresh nameId each time, or the text list gets duplicate ids. The order number goes
    // out unescaped and must be plain.
    void ModuleInfo(const char* indent, const QByteArray& category, const QByteArray& nameId, const QString& name,
                    const QByteArray& order)
    {
        const QByteArray in(indent);
        // An empty category leaves the attribute out altogether instead of writing an empty
        // reference.
        out_ += in + "<ModuleInfo" + (category.isEmpty() ? QByteArray() : " CategoryRef=\"" + category + "\"") + ">\n";
        out_ += in + "  <Name TextId=\"" + nameId + "\"/>\n";
        out_ += in + "  <InfoText TextId=\"" + nameId + "_Info\"/>\n";
        out_ += in + "  <VendorName Value=\"" + Escape(o_.VendorName) + "\"/>\n";
        out_ += in + "  <OrderNumber Value=\"" + order + "\"/>\n";
        out_ += in + "  <HardwareRelease Value=\"1\"/>\n";
        out_ += in + "  <SoftwareRelease Value=\"V1.2.0\"/>\n";
        out_ += in + "</ModuleInfo>\n";
        Text(nameId, name);
        Text(nameId + "_Info", name + QStringLiteral(" information"));
    }

    // Refers to T_Record_ and T_Param_ ids without registering them, because all submodules share
    // the same ones; Shared_Texts adds them once.
    void Records(const char* indent, bool fParameters)
    {
        const QByteArray in(indent);
        out_ += in + "<RecordDataList>\n";
        for (int r = 1; r <= o_.RecordsPerSubmodule; ++r) {
            // Four constant bytes are followed by one byte per reference. With 8 references the
            // length is 12, and the references sit at offsets 4 to 11.
            const int length = 4 + o_.RefsPerRecord;
            // Indexes run from 101 upwards while the F parameter record below uses 128, so the two
            // stay distinct for up to 27 records.
            out_ += in + "  <ParameterRecordDataItem Index=\"" + N(100 + r) + "\" Length=\"" + N(length) +
                    "\" TransferSequence=\"" + N(r) + "\">\n";
            out_ += in + "    <Name TextId=\"T_Record_" + N(r) + "\"/>\n";
            // The last constant byte carries the record number, so records differ in content:
            // record 10 ends in 0x0A. The modulo keeps it to one byte.
            out_ += in + "    <Const ByteOffset=\"0\" Data=\"0x01,0x02,0x00,0x" +
                    QByteArray::number(r % 256, 16).rightJustified(2, '0').toUpper() + "\"/>\n";
            for (int k = 1; k <= o_.RefsPerRecord; ++k) {
                // Odd references choose from a value list, even ones take a free number. The test
                // for value items also guards the modulo below, which is evaluated only for
                // discrete references and so never divides by 0.
                const bool discrete = o_.ValueItems > 0 && k % 2 == 1;
                // Discrete references walk through the value lists and wrap around: with 20 lists,
                // k = 1, 3 and 5 give VI_1, VI_2 and VI_3; with 2 lists, k = 5 gives 2 % 2 + 1, so
                // VI_1 again. Their allowed range ends at ValuesPerItem - 1, because ValueList
                // numbers its choices from 0. An even k has an empty target, the default k and the
                // range 0..255.
                out_ += in + "    <Ref ValueItemTarget=\"" +
                        (discrete ? "VI_" + N((k / 2) % o_.ValueItems + 1) : QByteArray()) + "\" ByteOffset=\"" +
                        N(3 + k) + "\" BitOffset=\"0\" BitLength=\"8\" DataType=\"Unsigned8\" DefaultValue=\"" +
                        N(discrete ? 0 : k) + "\" AllowedValues=\"0.." + N(discrete ? o_.ValuesPerItem - 1 : 255) +
                        "\" Changeable=\"true\" Visible=\"true\" TextId=\"T_Param_" + N(r) + "_" + N(k) + "\"/>\n";
            }
            out_ += in + "  </ParameterRecordDataItem>\n";
        }
        // SubmoduleList passes true under the same condition that makes it write
        // PROFIsafeSupported, so the attribute and this record appear together.
        if (fParameters) {
            out_ += in + "  <F_ParameterRecordDataItem F_ParamDescCRC=\"0x1A2B\" Index=\"128\" "
                         "F_SupportedParameters=\"F_Source_Add F_Dest_Add\">\n";
            out_ += in + "    <F_Check_iPar DefaultValue=\"NoCheck\" AllowedValues=\"Check NoCheck\"/>\n";
            out_ += in + "    <F_SIL DefaultValue=\"SIL3\" AllowedValues=\"SIL1 SIL2 SIL3\"/>\n";
            out_ += in + "    <F_CRC_Length DefaultValue=\"3-Byte-CRC\"/>\n";
            out_ += in + "    <F_Block_ID DefaultValue=\"1\"/>\n";
            out_ += in + "    <F_Par_Version DefaultValue=\"1\"/>\n";
            out_ += in + "    <F_Source_Add DefaultValue=\"2000\" AllowedValues=\"1..65534\"/>\n";
            out_ += in + "    <F_Dest_Add DefaultValue=\"100\" AllowedValues=\"1..65534\"/>\n";
            out_ += in + "    <F_WD_Time DefaultValue=\"150\" AllowedValues=\"1..65535\"/>\n";
            out_ += in + "    <F_Par_CRC DefaultValue=\"0x2C5E\"/>\n";
            out_ += in + "  </F_ParameterRecordDataItem>\n";
        }
        out_ += in + "</RecordDataList>\n";
    }

    // The seed varies the data without randomness and must not be negative, since it indexes the
    // type array. Seed 2 gives a Float32+Status8 input, 5 bytes by its type, and an OctetString
    // output of 2 + 2 % 3 = 4 bytes.
    void IOData(const char* indent, int seed)
    {
        static const char* const kTypes[] = {"Unsigned8", "Unsigned16", "Float32+Status8", "Integer32"};
        const QByteArray in(indent);
        out_ += in + "<IOData>\n";
        out_ += in + "  <Input Consistency=\"Item consistency\">\n";
        // No Length is written, so the size has to come from the type name. The output below
        // covers the opposite case, where only Length gives the size.
        out_ += in + "    <DataItem DataType=\"" + kTypes[seed % 4] + "\" TextId=\"T_Input\" UseAsBits=\"true\">\n";
        out_ += in + "      <BitDataItem BitOffset=\"0\" TextId=\"T_Bit0\"/>\n";
        out_ += in + "    </DataItem>\n";
        out_ += in + "  </Input>\n";
        out_ += in + "  <Output Consistency=\"All items consistency\">\n";
        out_ += in + "    <DataItem DataType=\"OctetString\" Length=\"" + N(2 + seed % 3) + "\" TextId=\"T_Output\"/>\n";
        out_ += in + "  </Output>\n";
        out_ += in + "</IOData>\n";
    }

    // The text id is only referred to and must be registered elsewhere; the callers use the port
    // texts from Identity.
    void Port(const char* indent, const char* element, const QByteArray& id, int subslot, const QByteArray& textId)
    {
        const QByteArray in(indent);
        // The identification number follows the subslot: 32769 % 16 is 1, giving 0x00008001, and
        // 32770 gives 0x00008002. Ports at the same subslot therefore share a number, while their
        // ID is what tells them apart.
        out_ += in + "<" + element + " ID=\"" + id + "\" SubslotNumber=\"" + N(subslot) + "\" TextId=\"" + textId +
                "\" SubmoduleIdentNumber=\"" + Hex(0x8000 + subslot % 16) +
                "\" MaxPortRxDelay=\"350\" MaxPortTxDelay=\"160\" MAUTypes=\"16\" PortDeactivationSupported=\"true\" "
                "LinkStateDiagnosisCapability=\"Up+Down\" CheckMAUTypeSupported=\"true\">\n";
        out_ += in + "  <MAUTypeList>\n";
        out_ += in + "    <MAUTypeItem Value=\"16\" AdjustSupported=\"true\"/>\n";
        out_ += in + "    <MAUTypeItem Value=\"5\"/>\n";
        out_ += in + "  </MAUTypeList>\n";
        out_ += in + "</" + element + ">\n";
    }

    void AccessPoints()
    {
        out_ += "      <DeviceAccessPointList>\n";
        for (int i = 1; i <= o_.DeviceAccessPoints; ++i) {
            const QByteArray id = "DAP_" + N(i);
            // Slot 0 holds the access point itself, as FixedInSlots says, and the modules may use
            // slots 1 up to the module count. With 2000 modules this reads 0..2000.
            out_ += "        <DeviceAccessPointItem ID=\"" + id + "\" PNIO_Version=\"V2.35\" PhysicalSlots=\"0.." +
                    N(o_.Modules) + "\" ModuleIdentNumber=\"" + Hex(0x00001000 + i) +
                    "\" MinDeviceInterval=\"32\" DNS_CompatibleName=\"tess-device-" + N(i) +
                    "\" FixedInSlots=\"0\" ObjectUUID_LocalIndex=\"1\" DeviceAccessSupported=\"false\" "
                    "MultipleWriteSupported=\"true\" CheckDeviceID_Allowed=\"true\" NameOfStationNotTransferable=\"false\" "
                    "LLDP_NoD_Supported=\"true\" ResetToFactoryModes=\"2\" NumberOfDeviceAccessAR=\"1\" "
                    "MaxSupportedRecordSize=\"4068\" PowerOnToCommReady=\"3000\" RequiredSchemaVersion=\"V2.35\">\n";
            ModuleInfo("          ", "CAT_Head", "T_DAP_" + N(i), o_.DeviceNamePrefix + QLatin1Char(' ') + QString::number(i),
                       "TESS-HEAD-" + N(i));
            out_ += "          <CertificationInfo ConformanceClass=\"B\" ApplicationClass=\"\" NetloadClass=\"I\"/>\n";
            // These subslots agree with the submodules written further down: 1 for the virtual
            // head submodule, 32768 for the interface, and 32769 and 32770 for the two ports.
            // Change both places together.
            out_ += "          <SubslotList>\n"
                    "            <SubslotItem SubslotNumber=\"1\" TextId=\"T_Head_Sub\"/>\n"
                    "            <SubslotItem SubslotNumber=\"32768\" TextId=\"T_Interface\"/>\n"
                    "            <SubslotItem SubslotNumber=\"32769\" TextId=\"T_Port1\"/>\n"
                    "            <SubslotItem SubslotNumber=\"32770\" TextId=\"T_Port2\"/>\n"
                    "          </SubslotList>\n";
            out_ += "          <IOConfigData MaxInputLength=\"1440\" MaxOutputLength=\"1440\"/>\n";
            out_ += "          <UseableModules>\n";
            // Every access point refers to every module, so this part grows with the product: 4
            // access points and 2000 modules make 8000 references. The IDs match those that
            // ModuleList builds.
            for (int m = 1; m <= o_.Modules; ++m)
                out_ += "            <ModuleItemRef ModuleItemTarget=\"IDM_" + N(m) + "\" AllowedInSlots=\"1.." +
                        N(o_.Modules) + "\"/>\n";
            out_ += "          </UseableModules>\n";
            out_ += "          <VirtualSubmoduleList>\n";
            out_ += "            <VirtualSubmoduleItem ID=\"" + id + "_VSM\" SubmoduleIdentNumber=\"0x00000001\" "
                    "FixedInSubslots=\"1\" MayIssueProcessAlarm=\"false\">\n";
            // Kept although it is empty, because Read_SubmoduleItemBase rejects a submodule
            // without an IOData element.
            out_ += "              <IOData/>\n";
            // The _Sub suffix keeps these text ids apart from those of the access point, which
            // were registered above.
            ModuleInfo("              ", QByteArray(), "T_DAP_" + N(i) + "_Sub", QStringLiteral("Head submodule"),
                       "TESS-HEAD-" + N(i));
            out_ += "            </VirtualSubmoduleItem>\n";
            out_ += "          </VirtualSubmoduleList>\n";
            out_ += "          <SystemDefinedSubmoduleList>\n";
            out_ += "            <InterfaceSubmoduleItem ID=\"IF_" + N(i) + "\" SubslotNumber=\"32768\" "
                    "TextId=\"T_Interface\" SupportedRT_Classes=\"RT_CLASS_1\" SubmoduleIdentNumber=\"0x00008000\" "
                    "SupportedProtocols=\"SNMP LLDP\" DCP_HelloSupported=\"true\" PTP_BoundarySupported=\"true\" "
                    "DCP_BoundarySupported=\"true\">\n";
            out_ += "              <ApplicationRelations StartupMode=\"Advanced\" NumberOfAR=\"2\">\n";
            out_ += "                <TimingProperties SendClock=\"8 16 32 64 128\" ReductionRatio=\"1 2 4 8 16 32 64 "
                    "128 256 512\"/>\n";
            out_ += "              </ApplicationRelations>\n";
            out_ += "              <MediaRedundancy SupportedRole=\"Client\"/>\n";
            out_ += "            </InterfaceSubmoduleItem>\n";
            Port("            ", "PortSubmoduleItem", "Port_" + N(i) + "_1", 32769, "T_Port1");
            Port("            ", "PortSubmoduleItem", "Port_" + N(i) + "_2", 32770, "T_Port2");
            out_ += "          </SystemDefinedSubmoduleList>\n";
            out_ += "          <Graphics>\n"
                    "            <GraphicItemRef TypeGraph=\"DeviceSymbol\" GraphicItemTarget=\"G_Device\"/>\n"
                    "          </Graphics>\n";
            out_ += "          <ApplicationRelations AR_BlockVersion=\"1\" IOCR_BlockVersion=\"1\" "
                    "AlarmCR_BlockVersion=\"1\" SubmoduleDataBlockVersion=\"1\">\n";
            out_ += "            <TimingProperties SendClock=\"32\" ReductionRatio=\"1 2 4 8 16 32 64 128 256 512\"/>\n";
            out_ += "          </ApplicationRelations>\n";
            // Uses the same condition as SubmoduleList, so no reference is written when that list
            // is absent. The loop covers SM_1 up to the submodule count; the extra port entry
            // SM_Port is not referred to here.
            if (o_.Submodules > 0) {
                out_ += "          <UseableSubmodules>\n";
                for (int k = 1; k <= o_.Submodules; ++k)
                    out_ += "            <SubmoduleItemRef SubmoduleItemTarget=\"SM_" + N(k) +
                            "\" AllowedInSubslots=\"2..9\"/>\n";
                out_ += "          </UseableSubmodules>\n";
            }
            out_ += "        </DeviceAccessPointItem>\n";
        }
        out_ += "      </DeviceAccessPointList>\n";
    }

    void ModuleList()
    {
        // Leaves out the whole element rather than writing an empty list.
        if (o_.Modules <= 0) return;
        out_ += "      <ModuleList>\n";
        for (int m = 1; m <= o_.Modules; ++m) {
            const QByteArray id = "IDM_" + N(m);
            // Every PortModuleEvery-th module carries two ports instead of virtual submodules; 0
            // turns this off and is tested first, so the modulo never divides by 0. With 2000
            // modules and a step of 50, 40 modules have ports and 1960 do not.
            const bool portModule = o_.PortModuleEvery > 0 && m % o_.PortModuleEvery == 0;
            out_ += "        <ModuleItem ID=\"" + id + "\" ModuleIdentNumber=\"" + Hex(0x1000 + m) + "\">\n";
            ModuleInfo("          ", "CAT_IO", "T_Module_" + N(m), QStringLiteral("Module %1").arg(m),
                       "TESS-IO-" + N(m));
            if (portModule) {
                out_ += "          <SystemDefinedSubmoduleList>\n";
                Port("            ", "PortSubmoduleItem", id + "_P1", 32769, "T_Port1");
                Port("            ", "PortSubmoduleItem", id + "_P2", 32770, "T_Port2");
                out_ += "          </SystemDefinedSubmoduleList>\n";
            } else {
                out_ += "          <VirtualSubmoduleList>\n";
                // The counter s serves as subslot and as part of the ID. The module number in the
                // ID keeps it unique, because the subslots start at 1 again in each module.
                for (int s = 1; s <= o_.SubmodulesPerModule; ++s) {
                    out_ += "            <VirtualSubmoduleItem ID=\"IDS_" + N(m) + "_" + N(s) +
                            "\" SubmoduleIdentNumber=\"" + Hex(0x100 + s) + "\" FixedInSubslots=\"" + N(s) +
                            "\" API=\"0\">\n";
                    // The sum makes neighbouring modules differ: module 1 with submodule 1 uses
                    // seed 2, module 2 with submodule 1 uses seed 3.
                    IOData("              ", m + s);
                    Records("              ", false);
                    // Written by hand rather than through ModuleInfo, since it reuses the text ids
                    // of the module. Calling ModuleInfo would register them again for each
                    // submodule.
                    out_ += "              <ModuleInfo>\n"
                            "                <Name TextId=\"T_Module_" + N(m) + "\"/>\n"
                            "                <InfoText TextId=\"T_Module_" + N(m) + "_Info\"/>\n"
                            "              </ModuleInfo>\n";
                    out_ += "            </VirtualSubmoduleItem>\n";
                }
                out_ += "          </VirtualSubmoduleList>\n";
            }
            out_ += "        </ModuleItem>\n";
        }
        out_ += "      </ModuleList>\n";
    }

    void SubmoduleList()
    {
        if (o_.Submodules <= 0) return;
        out_ += "      <SubmoduleList>\n";
        for (int k = 1; k <= o_.Submodules; ++k) {
            // Only the first submodule is marked for PROFIsafe, so one document holds both kinds
            // when there are at least two submodules.
            out_ += "        <SubmoduleItem ID=\"SM_" + N(k) + "\" SubmoduleIdentNumber=\"" + Hex(0x2000 + k) +
                    "\" API=\"0\"" + (o_.PROFIsafe && k == 1 ? " PROFIsafeSupported=\"true\"" : "") + ">\n";
            IOData("          ", k);
            Records("          ", o_.PROFIsafe && k == 1);
            ModuleInfo("          ", QByteArray(), "T_Submodule_" + N(k), QStringLiteral("Submodule %1").arg(k),
                       "TESS-SM-" + N(k));
            out_ += "        </SubmoduleItem>\n";
        }
        // Puts a port entry behind the ordinary ones, so a reader of this list has to cope with
        // two kinds of element. It appears only when there are ordinary submodules too.
        Port("        ", "PortSubmoduleItem", "SM_Port", 32771, "T_Port1");
        out_ += "      </SubmoduleList>\n";
    }

    void ValueList()
    {
        if (o_.ValueItems <= 0) return;
        out_ += "      <ValueList>\n";
        // Counts from 1 because Records adds 1 after its modulo, giving targets VI_1 up to the
        // number of value items.
        for (int v = 1; v <= o_.ValueItems; ++v) {
            out_ += "        <ValueItem ID=\"VI_" + N(v) + "\">\n";
            out_ += "          <Help TextId=\"T_Value_" + N(v) + "_Help\"/>\n";
            out_ += "          <Assignments>\n";
            // Choices count from 0: six values give the contents 0 to 5, which is the allowed
            // range that Records writes for discrete references.
            for (int j = 0; j < o_.ValuesPerItem; ++j) {
                out_ += "            <Assign Content=\"" + N(j) + "\" TextId=\"T_Value_" + N(v) + "_" + N(j) + "\"/>\n";
                // Registered in the same loop that writes the reference, so id and text cannot
                // drift apart.
                Text("T_Value_" + N(v) + "_" + N(j), QStringLiteral("Choice %1 of list %2").arg(j).arg(v));
            }
            out_ += "          </Assignments>\n";
            out_ += "        </ValueItem>\n";
            Text("T_Value_" + N(v) + "_Help", QStringLiteral("Help of list %1").arg(v));
        }
        out_ += "      </ValueList>\n";
    }

    // The error types appear both in decimal and with a 0x prefix, so a reader of this section has
    // to accept both notations.
    void Diagnosis()
    {
        out_ += "      <ChannelDiagList>\n"
                "        <ChannelDiagItem ErrorType=\"1\" MaintenanceAlarmState=\"MR\">\n"
                "          <Name TextId=\"T_Diag_Short\"/>\n"
                "          <Help TextId=\"T_Diag_Short_Help\"/>\n"
                "          <ExtChannelDiagList>\n"
                "            <ExtChannelDiagItem ErrorType=\"0x8000\">\n"
                "              <Name TextId=\"T_Diag_Ext\"/>\n"
                "              <ExtChannelAddValue>\n"
                "                <DataItem Id=\"1\" DataType=\"Unsigned16\"/>\n"
                "              </ExtChannelAddValue>\n"
                "            </ExtChannelDiagItem>\n"
                "          </ExtChannelDiagList>\n"
                "        </ChannelDiagItem>\n"
                "        <SystemDefinedChannelDiagItem ErrorType=\"2\"/>\n"
                "      </ChannelDiagList>\n"
                "      <UnitDiagTypeList>\n"
                "        <UnitDiagTypeItem UserStructureIdentifier=\"0x1000\">\n"
                "          <Name TextId=\"T_Unit_Diag\"/>\n"
                "          <Ref ByteOffset=\"0\" DataType=\"Unsigned8\" TextId=\"T_Unit_Diag\"/>\n"
                "        </UnitDiagTypeItem>\n"
                "      </UnitDiagTypeList>\n"
                "      <LogBookEntryList>\n"
                "        <LogBookEntryItem Status=\"2163456\">\n"
                "          <ErrorCode2Value>\n"
                "            <Name TextId=\"T_Log_Entry\"/>\n"
                "          </ErrorCode2Value>\n"
                "        </LogBookEntryItem>\n"
                "      </LogBookEntryList>\n";
        Text("T_Diag_Short", QStringLiteral("Short circuit"));
        Text("T_Diag_Short_Help", QStringLiteral("Check the wiring"));
        Text("T_Diag_Ext", QStringLiteral("Short circuit to ground"));
        // Two elements above use this id, but it is registered once.
        Text("T_Unit_Diag", QStringLiteral("Unit diagnosis"));
        Text("T_Log_Entry", QStringLiteral("Log book entry"));
    }

    void Shared_Texts()
    {
        // The bounds must equal those in Records, or some records and parameters would refer to
        // ids without a text. This runs once per document, however many submodules repeat the ids.
        for (int r = 1; r <= o_.RecordsPerSubmodule; ++r) {
            Text("T_Record_" + N(r), QStringLiteral("Parameter record %1").arg(r));
            for (int k = 1; k <= o_.RefsPerRecord; ++k)
                Text("T_Param_" + N(r) + "_" + N(k), QStringLiteral("Parameter %1 of record %2").arg(k).arg(r));
        }
        Text("T_Input", QStringLiteral("Input data"));
        Text("T_Output", QStringLiteral("Output data"));
        Text("T_Bit0", QStringLiteral("Bit 0"));
    }

    void Texts()
    {
        Shared_Texts();
        // Tops the list up to the requested total. With 40 texts registered and Texts at 50, it
        // adds T_Extra_40 to T_Extra_49. When there are already enough, it adds nothing; the
        // option is a minimum, not a limit. The start value is taken once, so the growing list
        // does not disturb the count.
        for (int f = static_cast<int>(texts_.size()); f < o_.Texts; ++f)
            Text("T_Extra_" + N(f), QStringLiteral("Additional text %1 for the device description").arg(f));
        out_ += "      <ExternalTextList>\n        <PrimaryLanguage>\n";
        for (const auto& [id, value] : texts_)
            out_ += "          <Text TextId=\"" + id + "\" Value=\"" + value + "\"/>\n";
        out_ += "        </PrimaryLanguage>\n";
        if (o_.SecondLanguage) {
            out_ += "        <Language xml:lang=\"de\">\n";
            // The second language translates at most the first 20 texts, in order of registration,
            // so a longer list leaves ids that exist only in the primary language. The explicit
            // template argument is needed because the literal is an int and the size is a
            // qsizetype.
            const qsizetype n = std::min<qsizetype>(texts_.size(), 20);
            for (qsizetype i = 0; i < n; ++i)
                out_ += "          <Text TextId=\"" + texts_[i].first + "\" Value=\"DE " + texts_[i].second + "\"/>\n";
            out_ += "        </Language>\n";
        }
        out_ += "      </ExternalTextList>\n";
    }

    // A reference, not a copy: the options must outlive the Writer.
    const TFixtureOptions& o_;
    QByteArray out_;
    // Pairs of raw id and escaped value. Their order here is their order in the document.
    QList<std::pair<QByteArray, QByteArray>> texts_;
};

} // namespace

// Settings for a big document. The modules alone register 2 * 2000 = 4000 texts, and filler texts
// raise the total to 10000. Options not set here keep their defaults.
TFixtureOptions Large_Options()
{
    TFixtureOptions o;
    o.DeviceAccessPoints = 4;
    o.Modules = 2000;
    o.SubmodulesPerModule = 1;
    o.PortModuleEvery = 50;
    o.Submodules = 40;
    o.RecordsPerSubmodule = 3;
    o.RefsPerRecord = 8;
    o.ValueItems = 20;
    o.ValuesPerItem = 6;
    o.Texts = 10000;
    o.PROFIsafe = true;
    return o;
}

// The Writer is a temporary that lasts until the call is finished, so its reference to the options
// stays valid; the returned array does not depend on it.
QByteArray Make_Gsdml(const TFixtureOptions& options) { return Writer(options).Document(); }

bool Write_Gsdml(const QString& dir, const QString& fileName, const TFixtureOptions& options)
{
    QFile file(QDir(dir).filePath(fileName));
    // An existing file is emptied. The directory has to exist already, because opening a file does
    // not create it. Opening first avoids generating a large document for nothing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = Make_Gsdml(options);
    // A short write counts as failure, and flush brings out errors that buffering had held back.
    // After false, a partial file may remain on disk. The destructor of QFile closes the file on
    // either path.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace tess::gsdml::fixtures

/*
 * Writes the network's devices with their choices to an XML file and restores them from it. One
 * attribute table per element type drives both directions: saving writes the whole table, loading
 * applies just the entries that have a setter. A device is first rebuilt from its GSDML document,
 * then modules and submodules are plugged, then stored values are set, because plugging replaces
 * the lists below it. Children are matched to their elements by position, so a level is skipped
 * when its element count differs from the model's.
 */
#include "profinet/network/NetworkFile.h"
#include "platform/Paths.h"
#include "profinet/gsdml/Gsdml.h"
#include "platform/XmlFile.h"

#include <QDir>
#include <QFileInfo>

namespace tess {

namespace {

// One attribute of an element: its name, how it is written and, when it is read back, how.
template <class T> struct Attr {
    const char* name;
    QString (*get)(const T&);
    // Null for an attribute that Read_Attrs does not apply. `number` is 0 unless the entry is
    // marked as a number; `text` is the attribute's text, empty when the attribute is missing.
    void (*set)(T&, int number, const QString& text) = nullptr;
    bool number = false;  // a required integer when read back
};

// The 64-bit parameter holds both int and quint32 unchanged: an ident number of 4294967295 is
// written as that, not as -1.
QString Num(qint64 v) { return QString::number(v); }
// Where a flag is read back, its setter compares with the spelling written here, so the two must
// change together. Any other text, or a missing attribute, reads as false.
QString Flag_10(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString Flag_YN(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }
QString Flag_TF(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

using D = TPROFINET_Device;
// Table order is attribute order in the file. GSDML_FileName, DeviceNameID and DeviceCategoryRef
// have no setter because loading needs them earlier, to find the document and call Make_Device.
const Attr<D> kDeviceAttrs[] = {
    {"GSDML_FileName", [](const D& d) { return d.GSDML_FileName(); }},
    {"NameOfStation", [](const D& d) { return d.NameOfStation; }, [](D& d, int, const QString& t) { d.NameOfStation = t; }},
    {"DeviceName", [](const D& d) { return d.DeviceName; }, [](D& d, int, const QString& t) { d.DeviceName = t; }},
    {"DeviceNameID", [](const D& d) { return d.DeviceNameID; }},
    {"DeviceCategoryRef", [](const D& d) { return d.DeviceCategoryRef; }},
    {"IPAddress", [](const D& d) { return d.IPAddress; }, [](D& d, int, const QString& t) { d.IPAddress = t; }},
    {"NewSessionSPI", [](const D& d) { return Flag_10(d.NewSessionSPI); },
     [](D& d, int, const QString& t) { d.NewSessionSPI = t == QLatin1String("1"); }},
    {"ResetDataOnFail", [](const D& d) { return Flag_10(d.ResetDataOnFail); },
     [](D& d, int, const QString& t) { d.ResetDataOnFail = t == QLatin1String("1"); }},
    {"UpdateTime", [](const D& d) { return Num(d.UpdateTime); }, [](D& d, int n, const QString&) { d.UpdateTime = n; }, true},
    {"SendClock", [](const D& d) { return Num(d.SendClock); }, [](D& d, int n, const QString&) { d.SendClock = n; }, true},
    {"ReductionRadio", [](const D& d) { return Num(d.ReductionRadio); }, [](D& d, int n, const QString&) { d.ReductionRadio = n; }, true},
    {"AnswerTime", [](const D& d) { return Num(d.AnswerTime); }, [](D& d, int n, const QString&) { d.AnswerTime = n; }, true},
    {"ObjectUUID_LocalIndex", [](const D& d) { return Num(d.ObjectUUID_LocalIndex()); }},
};

using S = TPROFINET_Slot;
// Read_Attrs is not used on this table: Apply_Slots reads Module_ID itself and matches slots by
// position, not by SlotNumber. An empty slot is written with an empty Module_ID and ident number
// 0.
const Attr<S> kSlotAttrs[] = {
    {"Module_ID", [](const S& s) { return s.Selected_Module ? s.Selected_Module->ID : QString(); }},
    {"ModuleIdentNumber", [](const S& s) { return Num(s.Selected_Module ? s.Selected_Module->ModuleIdentNumber : 0u); }},
    {"SlotNumber", [](const S& s) { return Num(s.SlotNum); }},
};

using SS = TPROFINET_Subslot;
// Used for an unplugged subslot, so the getters write an empty ID and zeros without a null test.
// Its static lifetime keeps the reference returned by Sub valid.
const TPROFINET_Submodule kNoSubmodule;
const TPROFINET_Submodule& Sub(const SS& s) { return s.Selected_SubModule ? *s.Selected_SubModule : kNoSubmodule; }
// The submodule's own data is written but not read back; it comes from the GSDML document. The
// four address numbers are required, and one missing where values are applied fails the whole
// load.
const Attr<SS> kSubslotAttrs[] = {
    {"SubslotNumber", [](const SS& s) { return Num(s.SubslotNum); }},
    {"Submodule_ID", [](const SS& s) { return Sub(s).ID; }},
    {"Submodule_IdentNumber", [](const SS& s) { return Num(Sub(s).IdentNumber); }},
    {"Submodule_LenIN", [](const SS& s) { return Num(Sub(s).DataLenIn); }},
    {"Submodule_LenOUT", [](const SS& s) { return Num(Sub(s).DataLenOut); }},
    {"API", [](const SS& s) { return Num(Sub(s).API); }},
    {"ParameterizationDisallowed", [](const SS& s) { return Flag_TF(Sub(s).ParameterizationDisallowed); }},
    {"StartAddIn", [](const SS& s) { return Num(s.StartAddIn); }, [](SS& s, int n, const QString&) { s.StartAddIn = n; }, true},
    {"QuantityIn", [](const SS& s) { return Num(s.QuantityIn); }, [](SS& s, int n, const QString&) { s.QuantityIn = n; }, true},
    {"StartAddOut", [](const SS& s) { return Num(s.StartAddOut); }, [](SS& s, int n, const QString&) { s.StartAddOut = n; }, true},
    {"QuantityOut", [](const SS& s) { return Num(s.QuantityOut); }, [](SS& s, int n, const QString&) { s.QuantityOut = n; }, true},
    {"Status", [](const SS& s) { return Flag_YN(s.Status); }, [](SS& s, int, const QString& t) { s.Status = t == QLatin1String("Y"); }},
    {"Word_Pos", [](const SS& s) { return Flag_YN(s.Word_Pos); }, [](SS& s, int, const QString& t) { s.Word_Pos = t == QLatin1String("Y"); }},
    {"Mnemonic", [](const SS& s) { return s.Mnemonic; }, [](SS& s, int, const QString& t) { s.Mnemonic = t; }},
};

using G = TParametersGroup;
const Attr<G> kGroupAttrs[] = {
    {"GroupName", [](const G& g) { return g.GroupName; }},
    {"Index", [](const G& g) { return Num(g.Ind); }},
    {"DataConst", [](const G& g) { return g.DataConst; }},
    {"DataByteOffset", [](const G& g) { return Num(g.DataByteOffset); }},
    {"Length", [](const G& g) { return Num(g.Length); }},
};

using P = TParam;
// Just Value and Mnemonic are read back. No entry is marked as a number, so Read_Attrs cannot fail
// on this table and Apply_Subslot ignores its result.
const Attr<P> kParamAttrs[] = {
    {"Value", [](const P& p) { return p.Value; }, [](P& p, int, const QString& t) { p.Value = t; }},
    {"Mnemonic", [](const P& p) { return p.Mnemonic; }, [](P& p, int, const QString& t) { p.Mnemonic = t; }},
    {"ByteOffset", [](const P& p) { return Num(p.ByteOffset); }},
    {"BitOffset", [](const P& p) { return Num(p.BitOffset); }},
    {"BitLength", [](const P& p) { return Num(p.BitLength); }},
    {"Name", [](const P& p) { return p.Name; }},
    {"Length", [](const P& p) { return Num(p.Length); }},
    {"DataType", [](const P& p) { return p.DataType; }},
    {"DefaultValue", [](const P& p) { return p.DefaultValue; }},
};

template <class T, size_t N> void Write_Attrs(pugi::xml_node node, const Attr<T> (&table)[N], const T& obj)
{
    for (const Attr<T>& a : table) node.append_attribute(a.name).set_value(Us(a.get(obj)).c_str());
}

// Applies the attributes that are read back; false with a reason when a required number fails.
template <class T, size_t N> bool Read_Attrs(pugi::xml_node node, const Attr<T> (&table)[N], T& obj, QString* error)
{
    for (const Attr<T>& a : table) {
        if (!a.set) continue;
        pugi::xml_attribute at = node.attribute(a.name);
        const QString text = Qs(at.value());
        int number = 0;
        if (a.number) {
            if (!at || !Parse_Gsdml_Int(text, number)) {
                if (error)
                    *error = QStringLiteral("element %1: attribute %2 is %3")
                                 .arg(QLatin1String(node.name()), QLatin1String(a.name),
                                      at ? QStringLiteral("not a number: \"%1\"").arg(text.left(64)) : QStringLiteral("missing"));
                return false;
            }
        }
        a.set(obj, number, text);
    }
    return true;
}

// Counts elements and skips comments and text, so a comment added to the file does not upset the
// matching by position. A null node has no children and gives 0.
int Element_Count(pugi::xml_node parent)
{
    int n = 0;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++n;
    return n;
}

pugi::xml_node First_Element(pugi::xml_node parent)
{
    pugi::xml_node c = parent.first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
}

pugi::xml_node Next_Element(pugi::xml_node n)
{
    n = n.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// The stored values of one subslot that has a submodule.
bool Apply_Subslot(pugi::xml_node e, TPROFINET_Subslot& ss, QString* error)
{
    if (!Read_Attrs(e, kSubslotAttrs, ss, error)) return false;
    pugi::xml_node params = e.child("Parameters");
    // If 3 groups are stored and the submodule now has 4, all stored parameter values are passed
    // over and the subslot keeps the copy made by Select_Submodule.
    if (!params || Element_Count(params) != int(ss.ParametersList.size())) return true;
    pugi::xml_node ge = First_Element(params);
    for (TParametersGroup& g : ss.ParametersList) {
        if (Element_Count(ge) == int(g.Parameters_List.size())) {
            pugi::xml_node pe = First_Element(ge);
            for (TParam& p : g.Parameters_List) {
                Read_Attrs(pe, kParamAttrs, p, nullptr);
                pe = Next_Element(pe);
            }
        }
        // Advances even when this group was skipped, so the next group still meets its own
        // element.
        ge = Next_Element(ge);
    }
    return true;
}

// The stored choices of one device, by position.
bool Apply_Slots(pugi::xml_node dev, TPROFINET_Device& d, QString* error)
{
    pugi::xml_node slot_list = dev.child("Slots");
    // With 8 stored slots and 9 in the rebuilt device, positions no longer correspond, so the
    // device keeps its slots as built and loading goes on.
    if (!slot_list || Element_Count(slot_list) != int(d.SlotList.size())) return true;
    pugi::xml_node se = First_Element(slot_list);
    for (TPROFINET_Slot& slot : d.SlotList) {
        const QString module_id = Qs(se.attribute("Module_ID").value());
        // An empty ID is what saving writes for an empty slot, so it also unplugs a module that
        // the rebuilt device may have selected by itself.
        if (module_id.isEmpty()) {
            slot.Select_Module(nullptr);
        } else {
            for (TPROFINET_Module* m : slot.ModulesList)
                if (m && m->ID == module_id) {
                    // Must come before the subslots are read: it replaces SubSlotList with a fresh
                    // copy of the module's subslots, and the count test below works on that copy.
                    slot.Select_Module(m);
                    break;
                }
        }
        pugi::xml_node subs = se.child("Subslots");
        if (slot.Selected_Module && subs && Element_Count(subs) == int(slot.SubSlotList.size())) {
            pugi::xml_node sse = First_Element(subs);
            for (TPROFINET_Subslot& ss : slot.SubSlotList) {
                const QString sub_id = Qs(sse.attribute("Submodule_ID").value());
                if (sub_id.isEmpty()) {
                    ss.Select_Submodule(nullptr);
                } else {
                    for (TPROFINET_Submodule* s : ss.SubmodulesList)
                        if (s && s->ID == sub_id) {
                            // Copies the submodule's parameter groups into ss, so stored parameter
                            // values must be applied after it, not before.
                            ss.Select_Submodule(s);
                            break;
                        }
                }
                // A subslot left without a submodule keeps its built values; its stored addresses
                // are not read, so a missing number there is no error.
                if (ss.Selected_SubModule && !Apply_Subslot(sse, ss, error)) return false;
                sse = Next_Element(sse);
            }
        }
        se = Next_Element(se);
    }
    return true;
}

} // namespace

// Collects devices in a local list and hands it over at the end, so a failure leaves `devices`
// empty rather than half filled. An unusable GSDML copy costs one device; a bad required number in
// the network file fails the whole load.
bool Load_PROFINET_Network_Project(const QString& path, const QString& gsdml_dir, Device_List& devices, QString* error,
                                   QStringList* dropped)
{
    devices.clear();
    if (dropped) dropped->clear();
    if (!QFileInfo::exists(path)) return true;
    pugi::xml_document doc;
    QString why;
    if (!Load_Xml_File(path, doc, nullptr, &why)) {
        if (error) *error = why;
        return false;
    }
    pugi::xml_node root = doc.child("PROFINET_Master_Network");
    if (!root) {
        if (error) *error = QStringLiteral("%1: element PROFINET_Master_Network missing").arg(path);
        return false;
    }
    pugi::xml_node network = root.child("Network");
    if (!network) {
        if (error) *error = QStringLiteral("%1: element Network missing").arg(path);
        return false;
    }
    Device_List read;
    QStringList dropped_here;
    for (pugi::xml_node e = First_Element(network); e; e = Next_Element(e)) {
        const QString file = Qs(e.attribute("GSDML_FileName").value());
        auto drop = [&](const QString& why) { dropped_here << QStringLiteral("%1: %2").arg(file.left(260), why); };
        if (!Is_Single_Path_Component(file)) {  // only a file of the project's GSDML folder
            drop(QStringLiteral("not a file name of the GSDML folder"));
            continue;
        }
        std::unique_ptr<TGSDML> doc_gsdml = Decode_GSDML_File(gsdml_dir, file);
        if (!doc_gsdml) {
            drop(QFileInfo(QDir(gsdml_dir).filePath(file)).isFile() ? QStringLiteral("the GSDML copy could not be read")
                                                                    : QStringLiteral("the GSDML copy is missing"));
            continue;
        }
        QString refused;
        std::unique_ptr<TPROFINET_Device> d =
            Make_Device(std::move(doc_gsdml), Qs(e.attribute("DeviceNameID").value()),
                        Qs(e.attribute("DeviceName").value()), Qs(e.attribute("DeviceCategoryRef").value()), &refused);
        if (!d) {
            drop(refused);
            continue;
        }
        QString reason;
        // Device values come first, then slots. Either one failing discards the devices read so
        // far and leaves `dropped` empty.
        if (!Read_Attrs(e, kDeviceAttrs, *d, &reason) || !Apply_Slots(e, *d, &reason)) {
            if (error) *error = QStringLiteral("%1: %2").arg(path, reason);
            return false;
        }
        read.push_back(std::move(d));
    }
    devices = std::move(read);
    if (dropped) *dropped = std::move(dropped_here);
    return true;
}

// Writes elements in model order, and that order is part of the format because loading matches by
// position. The pointers in `devices` must not be null.
bool Save_PROFINET_Netword_Project(const QString& path, const Device_List& devices, const QString& version, QString* error)
{
    pugi::xml_document doc;
    pugi::xml_node root = New_Project_Document(doc, "PROFINET_Master_Network");
    pugi::xml_node network = root.append_child("Network");
    for (const auto& d : devices) {
        pugi::xml_node de = network.append_child("Device");
        Write_Attrs(de, kDeviceAttrs, *d);
        if (d->SlotList.empty()) continue;
        pugi::xml_node slot_list = de.append_child("Slots");
        for (const TPROFINET_Slot& slot : d->SlotList) {
            pugi::xml_node se = slot_list.append_child("Slot");
            Write_Attrs(se, kSlotAttrs, slot);
            // An empty slot still has its Slot element, since leaving it out would shift the
            // positions of the slots after it.
            if (!slot.Selected_Module || slot.SubSlotList.empty()) continue;
            pugi::xml_node subs = se.append_child("Subslots");
            for (const TPROFINET_Subslot& ss : slot.SubSlotList) {
                pugi::xml_node sse = subs.append_child("Subslot");
                Write_Attrs(sse, kSubslotAttrs, ss);
                if (ss.ParametersList.empty()) continue;
                pugi::xml_node params = sse.append_child("Parameters");
                for (const TParametersGroup& g : ss.ParametersList) {
                    pugi::xml_node ge = params.append_child("ParamGroup");
                    Write_Attrs(ge, kGroupAttrs, g);
                    for (const TParam& p : g.Parameters_List) Write_Attrs(ge.append_child("Param"), kParamAttrs, p);
                }
            }
        }
    }
    return Save_Project_Xml(path, doc, error, version);
}

} // namespace tess

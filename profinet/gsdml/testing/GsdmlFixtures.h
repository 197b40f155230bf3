#pragma once
// Writer of GSDML documents shaped like real device descriptions, for tests and benchmarks.
//
// Names in a generated document (i from 1 to DeviceAccessPoints, m from 1 to Modules,
// s from 1 to SubmodulesPerModule, k from 1 to Submodules, v from 1 to ValueItems):
//   device access point ID "DAP_i", name text id "T_DAP_i" ("Test Device i"), category
//   "CAT_Head" (its text "Head Modules"; "CAT_IO" gives "IO Modules"), DNS_CompatibleName "tess-device-i", FixedInSlots "0",
//   PhysicalSlots "0..Modules", subslots 1, 32768 (interface "IF_i"), 32769 and 32770
//   (ports "Port_i_1", "Port_i_2"), one virtual submodule "DAP_i_VSM";
//   module ID "IDM_m", ident number 0x1000 + m, name "T_Module_m" ("Module m"), category
//   "CAT_IO"; its virtual submodules "IDS_m_s" in subslot s with one input and one output
//   data item; every PortModuleEvery-th module is a port module "IDM_m" with two ports;
//   submodule list entries "SM_k" (plugged through UseableSubmodules) and one port "SM_Port";
//   value items "VI_v" with ValuesPerItem assignments 0, 1, ...; record data of every
//   submodule: RecordsPerSubmodule records with index 100 + r and RefsPerRecord parameters.
#include <QByteArray>
#include <QString>

namespace tess::gsdml::fixtures {

struct TFixtureOptions {
    QString VendorName = QStringLiteral("Tessarel Test Devices");
    QString MainFamily = QStringLiteral("I/O");
    QString ProductFamily = QStringLiteral("Tess Remote IO");
    QString DeviceNamePrefix = QStringLiteral("Test Device"); // text of "T_DAP_i" is prefix + " " + i
    int DeviceAccessPoints = 1;
    int Modules = 4;
    int SubmodulesPerModule = 1;
    int PortModuleEvery = 0; // 0: no port modules
    int Submodules = 2;
    int RecordsPerSubmodule = 1;
    int RefsPerRecord = 3;
    int ValueItems = 2;
    int ValuesPerItem = 3;
    int Texts = 0;              // total primary texts at least this many (filler added)
    bool SecondLanguage = true; // a Language "de" beside the primary one
    bool Diagnosis = true;      // channel diagnosis, unit diagnosis and log book entries
    bool PROFIsafe = false;     // an F-parameter record on the first submodule list entry
};

// The options of the benchmark file: 2000 modules, 10000 texts, deep record data.
TFixtureOptions Large_Options();

// The document as UTF-8 bytes with an XML declaration.
QByteArray Make_Gsdml(const TFixtureOptions& options);
// Writes the document to dir/fileName (the folder must exist); false when it cannot be written.
bool Write_Gsdml(const QString& dir, const QString& fileName, const TFixtureOptions& options);

} // namespace tess::gsdml::fixtures

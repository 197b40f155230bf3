#pragma once
// Reader of the project's ParGen.xml as the device-file builder and the exports see it:
// flat child elements of the first node, each found by its exact name.
#include "projectfiles/ParGenData.h"

#include <QHash>
#include <QString>
#include <cstdint>

namespace tess {

// A decimal integer: an optional sign and 1 to 18 digits, nothing else (no blanks, no hex).
bool Parse_Decimal_Integer(const QString& text, qint64* value);

class ParGen_File {
public:
    // Loads `path`. A missing file is no error (Exists() stays false and every value is its default);
    // a file that is not well-formed XML gives false and the parser's reason.
    bool Load(const QString& path, QString* error);

    bool Exists() const { return exists_; }
    // True when the element is present (its text may be empty).
    bool Has(const char* name) const;
    // The element's text, or `def` when it is missing.
    QString Text(const char* name, const QString& def = QString()) const;
    // True only when the element's text is exactly "1".
    bool Flag(const char* name) const;
    // The element's decimal value; `def` when it is missing or not a decimal integer.
    qint64 Number(const char* name, qint64 def) const;

    // The same by the parameter table's ids; without `def` a missing element gives the table's value
    // for a file without that element.
    bool Has(Par p) const { return Has(Descriptor_Of(p).element); }
    QString Text(Par p) const { return Text(Descriptor_Of(p).element, Descriptor_Of(p).missing); }
    QString Text(Par p, const QString& def) const { return Text(Descriptor_Of(p).element, def); }
    bool Flag(Par p) const { return Flag(Descriptor_Of(p).element); }
    qint64 Number(Par p) const;
    qint64 Number(Par p, qint64 def) const { return Number(Descriptor_Of(p).element, def); }
    // Element i (0..3) of the four octet elements starting at `first`.
    static Par Octet(Par first, int i) { return Par(int(first) + i); }

    // Sets an element's text (tests and benchmarks build values without a file).
    void Set(const QString& name, const QString& text) { values_.insert(name, text); exists_ = true; }

private:
    bool exists_ = false;
    QHash<QString, QString> values_;  // first element of each name
};

// BACnet/IP unless the file names a product code of another kind (also when the element is missing).
bool BACnet_IP_Selected(const ParGen_File& pargen);
// The BACnet device instance the device is given: BACnet/IP from BACnet_DEV_IDE (the table's value when
// missing or not a number), MS/TP from BACnet_Ser_DEV_IDE (0 when missing or not a number); 0 without a file.
uint32_t BACnet_Device_Instance(const ParGen_File& pargen, bool ip);

} // namespace tess

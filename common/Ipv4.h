#pragma once
// Dotted IPv4 texts: one reader with the two rules the programs use, and the canonical form.
#include <QString>
#include <QtGlobal>

namespace tess {

enum class Ipv4_Rule {
    // The common splitter: the text and its parts trimmed; three parts before a ".", the rest as the
    // fourth; a part that is no decimal integer counts as 1000, so the text is refused.
    Split,
    // Exactly four decimal numbers 0..255 separated by "." and nothing else: no blanks, signs or
    // empty parts (leading zeros allowed). The rule of the Modbus slave addresses and of the
    // device address the updater puts into URLs.
    Four_Numbers,
};

struct Ipv4_Address {
    bool valid = false;
    QString parts[4];      // the four part texts as split
    quint8 bytes[4] = {};  // their values when valid
    // "192.168.2.10" for "192.168.002.010": no leading zeros, so no reader takes a part for octal.
    QString Canonical() const;
};

Ipv4_Address Parse_Ipv4(const QString& text, Ipv4_Rule rule);

// The common splitter by its name (rule Split); on an early False the parts not yet split off keep
// their texts.
bool Split_IP_Address(const QString& ip, QString& octet1, QString& octet2, QString& octet3, QString& octet4);

} // namespace tess

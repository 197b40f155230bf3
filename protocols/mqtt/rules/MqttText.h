#pragma once
// Text rules shared by the MQTT editors.
#include <QString>
#include <QStringList>

namespace tess {

// Outcome of a check routine: the first failing rule's slot and the message shown for it.
struct Mqtt_Check {
    bool ok = true;
    int slot = 0;
    QString message;
};

// True when the text holds an odd number of "$" (a keyword without its closing delimiter).
bool Error_In_Topic_Template(const QString& text);

// Replaces each "%s" and "%d" of `format`, left to right, by the next argument.
// An argument is inserted as it stands, so a "%d" inside it is never replaced.
QString Format_Text(const QString& format, const QStringList& args);

// A cell read as a number: its decimal value, -1 when it is not a plain decimal number.
qint64 Cell_Number(const QString& text);

// Flags of MQTTBroker.xml and MQTT_Bridges.xml: "TRUE" / "FALSE".
inline QString True_False_Text(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// "<file>: <section> holds <n> rows, the table only <limit>".
QString Too_Many_Rows(const QString& file, const QString& section, int n, int limit);

} // namespace tess

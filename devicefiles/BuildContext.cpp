/*
 * Gathers one build's model and paths from the shared state and gives the document and bank
 * writers common helpers for output, certificate text and number conversion. From_State comes
 * first, then Load_ParGen, since the former leaves the parameters unloaded. Helpers that fail
 * return false and leave the reason in the context's failure text, so callers pass the false on
 * and the text is shown once at the end.
 */
#include "devicefiles/BuildContext.h"
#include "common/CertificateFiles.h"
#include "common/SharedState.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"

namespace tess {

Build_Context Build_Context::From_State(const Shared_State& s)
{
    Build_Context c;
    c.model = s.Product_Model;
    c.project_path = s.Active_Project_Path;
    c.bin_dir = Join_Path(s.Active_Project_Path, QStringLiteral("bin"));
    c.pargen_path = s.ParGen_Path;
    c.mqtt_broker_path = s.MQTTBroker_Path;
    c.mqtt_set_topic_path = s.MQTT_Set_Topic_Path;
    c.mqtt_bridges_path = s.MQTT_Bridges_Path;
    c.modbus_master_path = s.ModbusTCPM_SetAccess_Path;
    c.http_rest_path = s.HTTP_REST_Server_Path;
    c.bacnet_slave_path = s.BACnet_Slave_Path;
    return c;
}

bool Build_Context::Load_ParGen()
{
    QString error;
    if (pargen.Load(pargen_path, &error)) return true;
    Report(error);
    return false;
}

QString Build_Context::Bin_File(const QString& name) const { return Join_Path(bin_dir, name); }

void Build_Context::Report(const QString& text) const
{
    // The first cause wins: a later report does not replace it. The field is mutable, so writers
    // holding a const context can still record a failure.
    if (failure.isEmpty()) failure = text;
}

QString Build_Context::Load_Cert_Text(const QString& name) const
{
    QString text = name;
    // Only a bare file name is looked up, so nothing outside Certificates is ever read.
    // A file that cannot be read, or is too large, leaves the name.
    QByteArray bytes;
    // The null error argument means an unreadable file is not reported; the name itself goes on as
    // the text.
    if (Is_Bare_File_Name(name) && Read_Certificate_File(Join_Path(Certificates_Dir(project_path), name), &bytes, nullptr)) {
        text = Decode_Text_File(bytes);
        // Every line ends with a line break, CR LF, LF and a lone CR alike.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Must follow the CR LF replacement, or "a\r\nb" would gain an empty line between a and b.
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text.append(QLatin1Char('\n'));
    }
    text.remove(QLatin1Char('\r'));
    // Each line break becomes two characters, a backslash and an n: "a\r\nb" ends as a\nb\n on a
    // single line.
    text.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return text;
}

bool Write_Json_File(const Build_Context& ctx, const QString& name, const Json_Value& doc)
{
    QString error;
    if (Write_File_Atomic(ctx.Bin_File(name), doc.To_File_Bytes(), &error, true)) return true;
    ctx.Report(error);
    return false;
}

bool Write_Bank_File(const Build_Context& ctx, int count, const QByteArray& image, const QString& name)
{
    QString error;
    // left() with too large a count returns the whole array, so a short image would otherwise be
    // written without notice.
    if (count < 0 || count > image.size()) {
        ctx.Report(QStringLiteral("Cannot write %1: the image holds %2 of %3 bytes").arg(name).arg(image.size()).arg(count));
        return false;
    }
    if (Write_File_Atomic(ctx.Bin_File(name), image.left(count), &error, true)) return true;
    ctx.Report(error);
    return false;
}

std::optional<Json_Value> Json_Number_Of_Text(const QString& text)
{
    qint64 v = 0;
    if (!Parse_Decimal_Integer(text, &v)) return std::nullopt;
    return Json_Value::Int(v);
}

QString Not_A_Number_Text(const QString& what, const QString& text)
{
    constexpr qsizetype kShown = 64;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    return QStringLiteral("%1 is not a number: \"%2\"").arg(what, shown);
}

bool Json_Number_Or_Report(const Build_Context& ctx, const QString& text, const QString& element, Json_Value* out)
{
    if (auto n = Json_Number_Of_Text(text)) {
        // A null out just checks the text.
        if (out) *out = *n;
        return true;
    }
    ctx.Report(Not_A_Number_Text(element, text));
    return false;
}

} // namespace tess

/*
 * Connects the document and table makers, which know nothing of the build context, to one build.
 * Each function passes in the context's paths and parameters, gets back a document or table, and
 * reports the maker's error text before returning false. The JSON functions write their files at
 * once, while the two table functions only fill the caller's block and bank2 image, which the
 * caller writes later.
 */
#include "devicefiles/DeviceDocuments.h"
#include "devicefiles/Bank2Tables.h"
#include "devicefiles/HttpDocuments.h"
#include "devicefiles/MqttDocuments.h"

namespace tess {

namespace {

Cert_Loader Certificates_Of(const Build_Context& ctx)
{
    // The lambda holds a reference to the context, so the loader must not be used after that
    // context is gone.
    return [&ctx](const QString& name) { return ctx.Load_Cert_Text(name); };
}

Mqtt_Project_Files Mqtt_Files_Of(const Build_Context& ctx)
{
    return {ctx.mqtt_broker_path, ctx.mqtt_bridges_path, ctx.mqtt_set_topic_path, Certificates_Of(ctx)};
}

} // namespace

bool Write_MqttBroker_Json(const Build_Context& ctx)
{
    Json_Value doc;
    QString error;
    if (!Make_MqttBroker_Json(Mqtt_Files_Of(ctx), ctx.pargen, &doc, &error)) {
        ctx.Report(error);
        return false;
    }
    return Write_Json_File(ctx, QStringLiteral("mqttBroker.json"), doc);
}

bool Write_MqttClientConverter_Json(const Build_Context& ctx)
{
    Json_Value doc;
    QString error;
    if (!Make_MqttClientConverter_Json(Mqtt_Files_Of(ctx), &doc, &error)) {
        ctx.Report(error);
        return false;
    }
    return Write_Json_File(ctx, QStringLiteral("mqttClientConverter.json"), doc);
}

bool Write_Http_Json_Documents(const Build_Context& ctx)
{
    Json_Value doc;
    QString error;
    if (!Make_HttpServerConverter_Json(ctx.pargen, ctx.http_rest_path, ctx.model, &doc, &error)) {
        ctx.Report(error);
        return false;
    }
    // The two files are written one after the other, so a failure at webserver.json leaves the new
    // httpServerConverter.json in place.
    if (!Write_Json_File(ctx, QStringLiteral("httpServerConverter.json"), doc)) return false;
    const Web_Certificates certs = Read_Web_Certificates(ctx.pargen, ctx.model, Certificates_Of(ctx));
    return Write_Json_File(ctx, QStringLiteral("webserver.json"), Webserver_Json(certs));
}

bool Fill_BACnet_Table(const Build_Context& ctx, Bank1& block, QByteArray& bank2)
{
    BACnet_Table table;
    Clear_BACnet_Table(table);
    Clear_BACnet_Counters(table);
    QString error;
    // The long description option is read from the block, so the block must be filled from the
    // parameters before this call.
    if (!Fill_BACnet_Table_From_File(table, ctx.bacnet_slave_path, block.BACnet_Long_Desc, kBank2_Base_Address,
                                     &error)) {
        ctx.Report(error);
        return false;
    }
    // Counters and image are set only after the table was filled, so on a read error both stay as
    // the caller passed them.
    block.Store_BACnet_Counters(table.Counters);
    bank2 = Serialize_BACnet_Table(table);
    return true;
}

bool Fill_Modbus_Table(const Build_Context& ctx, Bank1& block, QByteArray& bank2)
{
    Modbus_Table table;
    Clear_Modbus_Table(table);
    QString error;
    if (!Fill_Modbus_Table_From_File(table, ctx.modbus_master_path, &error)) {
        ctx.Report(error);
        return false;
    }
    // The count goes into bank1 and the entries into bank2, so both files must come from the same
    // table to agree.
    block.Set_Modbus_Entry_Count(Modbus_Entry_Count(table));
    bank2 = Serialize_Modbus_Table(table);
    return true;
}

} // namespace tess

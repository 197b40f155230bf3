/*
 * Supplies step button names as a fixed list of the optional ones and as a per-model list cut from
 * the blank-separated text in the model's table row.
 */
#include "shell/StepLayout.h"
#include "common/Models.h"

namespace tess {

QStringList Optional_Step_Buttons()
{
    return {QStringLiteral("Btn_Set_MQTT_Broker"),     QStringLiteral("Btn_MQTT_Set_Topic"),
            QStringLiteral("Btn_MQTT_Set_Bridges"),    QStringLiteral("Btn_PROFINET_Master_Access"),
            QStringLiteral("Btn_HTTP_REST"),           QStringLiteral("Btn_Modbus_Set_Access"),
            QStringLiteral("Btn_BACnet_SetAccess"),    QStringLiteral("Btn_BACnet_EDE_File"),
            QStringLiteral("Btn_CAN_Rec_Frame"),       QStringLiteral("Btn_CAN_Send_Frame"),
            QStringLiteral("Btn_SDO_Server_CANopen"),  QStringLiteral("Btn_SDO_Client_CANopen"),
            QStringLiteral("Btn_PDO_CANopen"),         QStringLiteral("Btn_CANopen_EDS"),
            QStringLiteral("Btn_DALI_Access"),         QStringLiteral("Btn_DNet_Net"),
            QStringLiteral("Btn_DNet_Offset"),         QStringLiteral("Btn_DMX_Default"),
            QStringLiteral("Btn_KNX_Access"),          QStringLiteral("Btn_PROFIBUS_GSD"),
            QStringLiteral("Btn_PROFINET_XML"),        QStringLiteral("Btn_SNMP_Manager_Access"),
            QStringLiteral("Btn_SNMP_Trap"),           QStringLiteral("Btn_SNMP_MIB")};
}

QStringList Step_Buttons_Of(int model)
{
    // Skipping empty parts turns an empty text into an empty list rather than a list with one
    // empty name. Step_Count_Of depends on this: one empty name would give 1 + 2 = 3 steps instead
    // of 0.
    return QString::fromLatin1(Model_Info(model).steps).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace tess

#include "shell/StepLayout.h"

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
    const QString update = QStringLiteral("Btn_CreateBin");
    const QString http = QStringLiteral("Btn_HTTP_REST");
    const QStringList mqtt = {QStringLiteral("Btn_Set_MQTT_Broker"), QStringLiteral("Btn_MQTT_Set_Topic"),
                              QStringLiteral("Btn_MQTT_Set_Bridges")};
    switch (model) {
    case 0: case 7: case 23:
        return mqtt + QStringList{update};
    case 9:
        return mqtt + QStringList{QStringLiteral("Btn_BACnet_SetAccess"), QStringLiteral("Btn_BACnet_EDE_File"), update};
    case 27:
        return mqtt + QStringList{QStringLiteral("Btn_PROFINET_Master_Access"), update};
    case 100: case 102: case 104: case 111: case 114: case 127:
        return {http, update};
    case 101: case 103:
        return {http, QStringLiteral("Btn_Modbus_Set_Access"), update};
    case 105:
        return {http, QStringLiteral("Btn_BACnet_SetAccess"), update};
    case 106:
        return {http, QStringLiteral("Btn_BACnet_SetAccess"), QStringLiteral("Btn_BACnet_EDE_File"), update};
    case 107: case 115: case 118:
        return {http, QStringLiteral("Btn_CAN_Rec_Frame"), QStringLiteral("Btn_CAN_Send_Frame"), update};
    case 108:
        return {http, QStringLiteral("Btn_SDO_Server_CANopen"), QStringLiteral("Btn_SDO_Client_CANopen"),
                QStringLiteral("Btn_PDO_CANopen"), QStringLiteral("Btn_CANopen_EDS"), update};
    case 109:
        return {http, QStringLiteral("Btn_DALI_Access"), update};
    case 110:
        return {http, QStringLiteral("Btn_DNet_Net"), QStringLiteral("Btn_DNet_Offset"), update};
    case 112:
        return {http, QStringLiteral("Btn_DMX_Default"), update};
    case 116:
        return {http, QStringLiteral("Btn_KNX_Access"), update};
    case 120:
        return {http, QStringLiteral("Btn_PROFIBUS_GSD"), update};
    case 122:
        return {http, QStringLiteral("Btn_PROFINET_XML"), update};
    case 123:
        return {http, QStringLiteral("Btn_SNMP_Manager_Access"), update};
    case 124:
        return {http, QStringLiteral("Btn_SNMP_Trap"), QStringLiteral("Btn_SNMP_MIB"), update};
    default:
        return {};
    }
}

} // namespace tess

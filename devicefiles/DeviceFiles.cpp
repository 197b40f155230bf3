/*
 * Runs the build of the device files for the project's model. BuildDeviceFiles makes the context,
 * loads the parameters and picks one sequence by the model's file set. A sequence writes the JSON
 * documents first, then fills the parameter block and any object table, and writes the bank files
 * last. The first step that fails ends the build, and files written before it stay in the bin
 * folder.
 */
#include "devicefiles/DeviceFiles.h"
#include "common/Models.h"
#include "common/UpdateContract.h"
#include "devicefiles/Bank1.h"
#include "devicefiles/DeviceDocuments.h"
#include "devicefiles/NetworkJson.h"

namespace tess {

namespace {

const QString kBank1 = QString::fromLatin1(Bank1_File_Name);
const QString kBank2 = QString::fromLatin1(Bank2_File_Name);

// Reset, fill and finish the parameter block of a model without object tables.
Bank1 Finished_Block(const Build_Context& ctx)
{
    Bank1 block;
    Fill_Bank1(ctx.pargen, ctx.model, block);
    block.Finish();
    return block;
}

} // namespace

bool Has_Device_File_Builder(int model) { return Model_Info(model).files != Device_File_Set::None; }

bool Write_Json_Files(const Build_Context& ctx)
{
    // Network settings come first in both JSON sequences, and a failure here leaves the MQTT
    // documents unwritten.
    if (!Write_Network_Json(ctx)) return false;
    if (!Write_MqttBroker_Json(ctx)) return false;
    return Write_MqttClientConverter_Json(ctx);
}

bool Write_Http_Json_Files(const Build_Context& ctx)
{
    if (!Write_Network_Json(ctx)) return false;
    return Write_Http_Json_Documents(ctx);
}

bool Build_Files_Model0(const Build_Context& ctx) { return Write_Json_Files(ctx); }

bool Build_Files_Model7(const Build_Context& ctx)
{
    if (!Write_Json_Files(ctx)) return false;
    const Bank1 block = Finished_Block(ctx);
    return Write_Bank_File(ctx, Bank1::kSize, block.Bytes(), kBank1);
}

bool Build_Files_Model9(const Build_Context& ctx)
{
    if (!Write_Json_Files(ctx)) return false;
    Bank1 block;
    Fill_Bank1(ctx.pargen, ctx.model, block);
    block.Set_BACnet_Table_Address(kBank2_Base_Address);
    QByteArray bank2;
    // The table must be filled between Fill_Bank1, which supplies the description option, and
    // Finish, since it still stores the counters into the block.
    if (!Fill_BACnet_Table(ctx, block, bank2)) return false;
    block.Finish();
    if (!Write_Bank_File(ctx, Bank1::kSize, block.Bytes(), kBank1)) return false;
    // 0x10800 is the full image size, kBACnet_Bank2_Size; a shorter image would be reported by
    // Write_Bank_File instead of written.
    return Write_Bank_File(ctx, 0x10800, bank2, kBank2);
}

bool Build_Files_Model23(const Build_Context& ctx)
{
    if (!Write_Json_Files(ctx)) return false;
    // The block is computed but this model's device takes no bank file.
    (void)Finished_Block(ctx);
    return true;
}

bool Build_Files_Model103(const Build_Context& ctx)
{
    if (!Write_Http_Json_Files(ctx)) return false;
    Bank1 block;
    Fill_Bank1(ctx.pargen, ctx.model, block);
    block.Set_Modbus_Table_Address(kBank2_Base_Address);
    QByteArray bank2;
    if (!Fill_Modbus_Table(ctx, block, bank2)) return false;
    // Finish comes after the table address and the entry count, the last values set in the block.
    block.Finish();
    if (!Write_Bank_File(ctx, Bank1::kSize, block.Bytes(), kBank1)) return false;
    // 0x8000 bytes are 1024 entries of 32 bytes, so the file has the same size however many rows
    // are enabled.
    return Write_Bank_File(ctx, 0x8000, bank2, kBank2);
}

namespace {

bool Build_Model_Files(Build_Context& ctx)
{
    // The sequences take a const context and read its parameters, so loading has to happen here,
    // before the switch.
    if (!ctx.Load_ParGen()) return false;
    switch (Model_Info(ctx.model).files) {
    case Device_File_Set::Mqtt_Json: return Build_Files_Model0(ctx);
    case Device_File_Set::Mqtt_Json_Bank1: return Build_Files_Model7(ctx);
    case Device_File_Set::Mqtt_Json_BACnet: return Build_Files_Model9(ctx);
    case Device_File_Set::Mqtt_Json_No_Bank: return Build_Files_Model23(ctx);
    case Device_File_Set::Http_Json_Modbus: return Build_Files_Model103(ctx);
    case Device_File_Set::None: return false;
    }
    return false;
}

} // namespace

bool BuildDeviceFiles(const Shared_State& state, QString* failure)
{
    if (failure) failure->clear();
    // A model without a builder or a closed project gives false with an empty failure text, which
    // lets the caller tell this from a build that stopped with a reported error.
    if (!Has_Device_File_Builder(state.Product_Model) || !state.Project_Open()) return false;
    Build_Context ctx = Build_Context::From_State(state);
    const bool built = Build_Model_Files(ctx);
    if (!built && failure) *failure = ctx.failure;
    return built;
}

} // namespace tess

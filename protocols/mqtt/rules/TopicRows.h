#pragma once
// Publish and subscribe tables of the MQTT topics dialog (MQTT_Set_Topic.xml): columns and check.
// A row is the list of its cells from column 1 on (entry c - 1 is column c), as the file holds them.
#include "protocols/mqtt/rules/MqttText.h"

#include <QStringList>
#include <vector>

namespace tess {

namespace pub_col {
enum : int {
    N, Topic, Retained, QoS, DataType, Dimension, Position, IPAddress, FormatHex, InputTemplate,
    Template, OnChange, OnCMD, OnTimer, Time, Channel, Swap, Swap_Word, Mnemonic, Count
};
}
namespace sub_col {
enum : int {
    N, Topic, Retained, QoS, DataType, Dimension, Position, IPAddress, Port, EthType, InputTemplate,
    FormatHex, Template, Swap, Swap_Word, Mnemonic, Count
};
}

inline constexpr int kTopic_Rows = 1024;
inline constexpr int kTopic_Byte_Area = 1440;

enum class Cell_Kind { Fixed, Text, Combo_Edit, List, Check };

// One column of a topic table, column 0 included.
struct Topic_Column {
    int header_slot = 0;
    int width = 0;
    Cell_Kind kind = Cell_Kind::Text;
    QStringList items;   // list items (the Topic lists are filled at show time)
    int hint_slot = 0;   // 0 for column 0
    bool shown = true;
};

// The columns of each table (the same shown and hidden columns for every model).
std::vector<Topic_Column> Publish_Columns(int model);
std::vector<Topic_Column> Subscribe_Columns(int model);

// Whether the subscribe table is validated and written (all models but 14).
bool Has_Subscribe_Table(int model);
// Whether a double click on the subscribe Template opens the template editor (all models but 1 and 11).
bool Subscribe_Template_Editor(int model);

// The rows in use: from the first row up to the first one whose trimmed Topic is empty.
int Rows_In_Use(const std::vector<QStringList>& rows);

// Controllo_dati: publish rows first, then (unless model 14) subscribe rows; the first failing
// rule gives "Error row " + row number + its text. A rule applies only to a shown column,
// except the Channel rule of model 11.
Mqtt_Check Check_Topic_Tables(const std::vector<QStringList>& publish, const std::vector<QStringList>& subscribe,
                              int model, int byte_in = kTopic_Byte_Area, int byte_out = kTopic_Byte_Area);

// The content of MQTT_Set_Topic.xml.
struct Topic_Tables {
    std::vector<QStringList> publish;    // cells of publish columns 1..18
    std::vector<QStringList> subscribe;  // cells of subscribe columns 1..15
    bool allow_cr_lf = false;
};

// Reads the file as the dialog shows it: every row with the defaults of missing optional attributes;
// the columns of other models' attributes keep their defaults. At most kTopic_Rows rows a table.
// A missing file gives empty tables; a file that cannot be read gives false with the reason.
bool Load_Topic_Tables(const QString& path, Topic_Tables* tables, QString* error);
// Writes the rows in use of each table (no subscribe rows for model 14) and the option.
bool Save_Topic_Tables(const QString& path, const Topic_Tables& tables, int model, QString* error);

} // namespace tess

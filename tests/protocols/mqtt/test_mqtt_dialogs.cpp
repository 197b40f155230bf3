/*
 * Drives the MQTT topics, broker, bridges and template dialogs through their real widgets and
 * checks cells, messages and the exact bytes of the saved project files. A typical test writes an
 * XML file into the temporary project, opens a dialog with FormShow, edits grid cells, calls a
 * button handler and then reads the file back. Messages and file choices go through the recorder,
 * which supplies queued answers and keeps what was asked, so a test that queues an answer must do
 * so before the action. Template editing goes through a Scoped_Modal_Runner, whose callback gets
 * the dialog and returns its result. Grid row 0 is the header and data starts at row 1, while Qt
 * model indexes start at 0 for the first data row.
 */
#include "platform/Modal.h"
#include "platform/TableGrid.h"
#include "protocols/mqtt/bridges/MQTT_Bridges.h"
#include "protocols/mqtt/broker/MQTT_Broker.h"
#include "protocols/mqtt/rules/TopicRows.h"
#include "protocols/mqtt/template/TopicTemplate.h"
#include "protocols/mqtt/topics/MQTT_Set_Topic.h"
#include "shell/ShellTexts.h"
#include "tests/protocols/mqtt/MqttFixture.h"
#include "tests/support/RealModal.h"
#include "tests/support/Recorders.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace tess;

namespace {

// Members are built in order and destroyed in reverse: the recorder exists before the project
// resets the shared state, and it is still there when the project's destructor resets that state
// again.
class MqttDialogs : public ::testing::Test {
protected:
    Scoped_Recorders rec;
    // Model 9 is put into the shared state here, but the dialogs also take a model in their
    // constructor. A test for another model passes that number to the dialog and leaves the shared
    // state at 9.
    test::Mqtt_Project p{9};

    // Load_Mqtt_Texts ends by loading the default texts, so the shell texts are registered ahead
    // of it. Running this before each test also puts back the defaults that an earlier test may
    // have replaced.
    void SetUp() override
    {
        Register_Shell_Texts();
        test::Load_Mqtt_Texts();
    }
};

// Two users: the one with the empty name is the anonymous user, the other is bob. Between them the
// rights cover ReadWrite, Read and a disabled Write, so a test can tell filtering by access type
// from filtering by the Enable flag.
const char kBrokerFile[] =
    "<MQTT_Users_Topics>\n"
    "  <MQTT_Users>\n"
    "    <MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\">\n"
    "      <MQTT_Topics>\n"
    "        <MQTT_Topic Enable=\"TRUE\" Topic=\"anon/rw\" AccessType=\"ReadWrite\" Mnemonic=\"\" />\n"
    "      </MQTT_Topics>\n"
    "    </MQTT_User>\n"
    "    <MQTT_User Enable=\"TRUE\" UserName=\"bob\" Password=\"secret\" Mnemonic=\"ops\">\n"
    "      <MQTT_Topics>\n"
    "        <MQTT_Topic Enable=\"TRUE\" Topic=\"plant/#\" AccessType=\"Read\" Mnemonic=\"all\" />\n"
    "        <MQTT_Topic Enable=\"FALSE\" Topic=\"plant/set\" AccessType=\"Write\" Mnemonic=\"\" />\n"
    "      </MQTT_Topics>\n"
    "    </MQTT_User>\n"
    "  </MQTT_Users>\n"
    "</MQTT_Users_Topics>\n"
    "<!--SW_VERSION = 1.000-->\n";

// One publish row and one subscribe row. The two kinds carry different attributes: OnChange,
// OnCMD, OnTimer and Time exist for publish only, Port and EthType for subscribe only. Layout and
// attribute order are those the dialog writes, so an untouched row must come back from a save
// unchanged.
const char kTopicsFile[] =
    "<MQTT_Set_Topic>\n"
    "  <MQTT_Publish>\n"
    "    <row Topic=\"plant/temp\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"0\" IPAddress=\"\" "
    "FormatHex=\"N\" InputTemplate=\"\" Template=\"{&quot;t&quot;:$VALUE$}\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" "
    "Time=\"500\" Mnemonic=\"temperature\" />\n"
    "  </MQTT_Publish>\n"
    "  <MQTT_Subscribe>\n"
    "    <row Topic=\"plant/set\" Retained=\"\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"8\" IPAddress=\"\" "
    "Port=\"\" EthType=\"\" InputTemplate=\"\" FormatHex=\"N\" Template=\"$VALUE$\" Mnemonic=\"setpoint\" />\n"
    "  </MQTT_Subscribe>\n"
    "  <MQTT_Options>\n"
    "    <Option_Allow_CR_LF>Y</Option_Allow_CR_LF>\n"
    "  </MQTT_Options>\n"
    "</MQTT_Set_Topic>\n"
    "<!--SW_VERSION = 1.000-->\n";

// Sets six cells and leaves the rest of the row as it was; on an empty row the others stay empty
// and are saved as empty attributes. Some tests pass the subscribe grid, so the pub_col numbers
// are then used on that grid too.
void Fill_Pub(Table_Grid* g, int r, const QString& topic, const QString& type, const QString& dim, const QString& pos)
{
    g->Set_Cell(r, pub_col::Topic, topic);
    g->Set_Cell(r, pub_col::Retained, "N");
    g->Set_Cell(r, pub_col::QoS, "0");
    g->Set_Cell(r, pub_col::DataType, type);
    g->Set_Cell(r, pub_col::Dimension, dim);
    g->Set_Cell(r, pub_col::Position, pos);
}

} // namespace

// ---- Topics ---------------------------------------------------------------

TEST_F(MqttDialogs, TopicsLoadAndTheFileWrittenByOK)
{
    // The broker file is needed as well, because the topics dialog builds its Topic drop-down
    // lists from the rights in it.
    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBrokerFile));
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    TFMQTT_Set_Topic f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    // 1025 rows are the header plus 1024 data rows. The grid has this size whatever the file
    // holds, here a single row.
    EXPECT_EQ(f.ACG_Pub()->Row_Count(), 1025);
    EXPECT_EQ(f.ACG_Sub()->Row_Count(), 1025);
    EXPECT_EQ(f.Pages()->currentIndex(), 0);
    EXPECT_TRUE(f.CB_Allow_CR_LF()->isChecked());
    // The file stores the quotes as &quot; entities; the cell must show them decoded, and the save
    // further down must encode them again.
    EXPECT_EQ(f.ACG_Pub()->Cell(1, pub_col::Template), "{\"t\":$VALUE$}");
    EXPECT_EQ(f.ACG_Sub()->Cell(1, sub_col::Mnemonic), "setpoint");
    // Column 0 carries the row number, also on a row without data.
    EXPECT_EQ(f.ACG_Pub()->Cell(2, 0), "2");
    // The Topic lists come from the enabled rights of the broker file.
    EXPECT_EQ(f.TopicsListPub(), (QStringList{"anon/rw", "plant/#"}));
    // The lists join the rights of both users. ReadWrite puts anon/rw in both lists, Read puts
    // plant/# in the publish list only, and the Write right on plant/set would belong here but is
    // disabled, so it is missing.
    EXPECT_EQ(f.TopicsListSub(), (QStringList{"anon/rw"}));
    EXPECT_EQ(f.ACG_Pub()->Column(pub_col::Topic).items, f.TopicsListPub());
    EXPECT_TRUE(f.ACG_Pub()->Is_Hidden(pub_col::IPAddress));
    EXPECT_TRUE(f.ACG_Sub()->Is_Hidden(sub_col::Retained));
    EXPECT_FALSE(f.ACG_Sub()->Is_Hidden(sub_col::Template));
    EXPECT_EQ(f.ACG_Pub()->Cell(0, pub_col::Time), "Time(ms)");
    EXPECT_EQ(f.Pages()->tabText(1), "MQTT Subscribe (Received from MQTT Clients)");
    // Header hints by real column, hidden columns included; data cells have none.
    struct Hint_Case { Table_Grid* grid; int row, col, slot; };
    // Slot 0 stands for no hint and expects an empty string; another slot expects the text of that
    // number. FormatHex has different slots in the two grids, 1602 and 1603, so the hint must
    // depend on the grid and not only on the column.
    for (const Hint_Case& h : {Hint_Case{f.ACG_Pub(), 0, pub_col::Template, 1536}, Hint_Case{f.ACG_Pub(), 0, pub_col::FormatHex, 1602},
                               Hint_Case{f.ACG_Pub(), 0, pub_col::Mnemonic, 1522}, Hint_Case{f.ACG_Sub(), 0, sub_col::Template, 1550},
                               Hint_Case{f.ACG_Sub(), 0, sub_col::FormatHex, 1603}, Hint_Case{f.ACG_Pub(), 1, pub_col::Topic, 0}})
        EXPECT_EQ(f.ACG_MQTT_GridHint(h.grid, h.row, h.col), h.slot ? Txt(h.slot) : QString()) << h.col;

    // Row 2 follows the loaded row 1 directly. A gap between them would make OK refuse the table.
    Fill_Pub(f.ACG_Pub(), 2, "plant/hum", "Int", "2", "4");
    f.CB_Allow_CR_LF()->setChecked(false);
    f.Btn_OKClick();
    EXPECT_TRUE(rec.messages.shown.empty()) << rec.messages.Last_Text().toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Compares the whole file, so order, spacing and the closing version comment count too. The
    // loaded row returns unchanged, the new row shows its unset cells as empty attributes, and the
    // cleared check box turns the option from Y to N.
    EXPECT_EQ(p.Bytes("MQTT_Set_Topic.xml").toStdString(),
              "<MQTT_Set_Topic>\n"
              "  <MQTT_Publish>\n"
              "    <row Topic=\"plant/temp\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"0\" "
              "IPAddress=\"\" FormatHex=\"N\" InputTemplate=\"\" Template=\"{&quot;t&quot;:$VALUE$}\" OnChange=\"Y\" "
              "OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\"temperature\" />\n"
              "    <row Topic=\"plant/hum\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"4\" "
              "IPAddress=\"\" FormatHex=\"\" InputTemplate=\"\" Template=\"\" OnChange=\"\" OnCMD=\"\" OnTimer=\"\" Time=\"\" "
              "Mnemonic=\"\" />\n"
              "  </MQTT_Publish>\n"
              "  <MQTT_Subscribe>\n"
              "    <row Topic=\"plant/set\" Retained=\"\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"8\" "
              "IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" FormatHex=\"N\" Template=\"$VALUE$\" "
              "Mnemonic=\"setpoint\" />\n"
              "  </MQTT_Subscribe>\n"
              "  <MQTT_Options>\n"
              "    <Option_Allow_CR_LF>N</Option_Allow_CR_LF>\n"
              "  </MQTT_Options>\n"
              "</MQTT_Set_Topic>\n"
              "<!--SW_VERSION = 1.000-->\n");

    // Reopened, the dialog shows what was saved.
    ASSERT_TRUE(f.FormShow());
    // Row 3 is checked as well, to show that the load ends after the two saved rows.
    EXPECT_EQ(f.ACG_Pub()->Cell(2, pub_col::Topic), "plant/hum");
    EXPECT_EQ(f.ACG_Pub()->Cell(3, pub_col::Topic), "");
    EXPECT_FALSE(f.CB_Allow_CR_LF()->isChecked());
}

// Row 1 comes from the file and row 3 is filled by hand, so row 2 is the gap. The message names
// row 2, the empty one, and not the row that follows it.
TEST_F(MqttDialogs, TopicsAfterAnEmptyTopicAreRefused)
{
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    TFMQTT_Set_Topic f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    Fill_Pub(f.ACG_Sub(), 3, "plant/later", "Int", "2", "0");
    f.Btn_OKClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 2!! [MQTT Subscribe (Received from MQTT Clients)] Topic is empty, "
                                        "but rows follow it: fill in the row or delete it");
    // The dialog opened on page 0; the refusal must bring the page with the faulty row to the
    // front.
    EXPECT_EQ(f.Pages()->currentIndex(), 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
    // The check comes before the write, so a refused OK leaves the file as it was, byte for byte.
    EXPECT_EQ(p.Bytes("MQTT_Set_Topic.xml").toStdString(), kTopicsFile);

    // Model 14 keeps no subscribe rows: nothing there to refuse.
    TFMQTT_Set_Topic m14(nullptr, 14);
    ASSERT_TRUE(m14.FormShow());
    // The refusal of the first dialog is still in the recorder and would fail the check for no
    // messages below.
    rec.messages.shown.clear();
    Fill_Pub(m14.ACG_Sub(), 3, "plant/later", "Int", "2", "0");
    m14.Btn_OKClick();
    EXPECT_TRUE(rec.messages.shown.empty()) << rec.messages.Last_Text().toStdString();
    EXPECT_EQ(m14.result(), QDialog::Accepted);
}

TEST_F(MqttDialogs, TopicsBadRowKeepsTheDialogOpenAndTheFile)
{
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    TFMQTT_Set_Topic f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    // 1440 is the first value past the allowed range of 0 to 1439, so this tests the upper limit
    // itself.
    f.ACG_Pub()->Set_Cell(1, pub_col::Position, "1440");
    f.Btn_OKClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439");
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(p.Bytes("MQTT_Set_Topic.xml").toStdString(), kTopicsFile);
}

TEST_F(MqttDialogs, TopicsCopyPasteStaysInItsGridAndOpening)
{
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    TFMQTT_Set_Topic f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    // Set_Current takes row and column. The copy and paste handlers get no arguments and work on
    // the current row of the grid on the visible page.
    f.ACG_Pub()->Set_Current(1, 1);
    f.Btn_CopyRowClick();
    EXPECT_TRUE(f.Do_Copy_Pub());
    f.ACG_Pub()->Set_Current(3, 1);
    f.Btn_PasteRowClick();
    EXPECT_EQ(f.ACG_Pub()->Cell(3, pub_col::Mnemonic), "temperature");
    // Paste brings over the data cells but not column 0: row 3 keeps its own number and does not
    // become a second row 1.
    EXPECT_EQ(f.ACG_Pub()->Cell(3, 0), "3");
    // The subscribe grid refuses the row copied from the publish grid.
    f.Pages()->setCurrentIndex(1);
    // The copy is remembered per grid. Do_Copy_Pub is set at this point, but the paste now runs on
    // the subscribe page, where nothing has been copied, so it ends in a message.
    f.ACG_Sub()->Set_Current(2, 1);
    f.Btn_PasteRowClick();
    EXPECT_EQ(rec.messages.Last_Text(), "Error!!! Copy a valid row before Paste it");
    // Insert Row on the subscribe tab inserts there, without an Enable mark.
    f.ACG_Sub()->Set_Current(1, 1);
    // The insert happens at the current row and pushes the rest down: plant/set moves from row 1
    // to row 2 and row 1 becomes empty. The publish grid must not move, which the last check of
    // this step covers.
    f.Btn_InsRowClick();
    EXPECT_EQ(f.ACG_Sub()->Cell(2, sub_col::Topic), "plant/set");
    EXPECT_EQ(f.ACG_Sub()->Cell(1, 1), "");
    EXPECT_EQ(f.ACG_Pub()->Cell(1, pub_col::Topic), "plant/temp");
    // Another opening clears the copy flags.
    ASSERT_TRUE(f.FormShow());
    rec.messages.shown.clear();
    f.ACG_Pub()->Set_Current(2, 1);
    f.Btn_PasteRowClick();
    EXPECT_EQ(rec.messages.Last_Text(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(f.ACG_Pub()->Cell(2, pub_col::Topic), "");
}

TEST_F(MqttDialogs, TemplateCellsOpenTheTemplateEditor)
{
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    // The editor is declared before the dialog that gets its address, so it is destroyed after
    // that dialog.
    TFTopicTemplate t(nullptr, 3);
    TFMQTT_Set_Topic f(nullptr, 3);
    f.Set_Template_Editor(&t);
    ASSERT_TRUE(f.FormShow());
    QStringList keywords;
    int answer = QDialog::Accepted;
    // The callback takes the place of the modal loop. It captures by reference, so changing answer
    // later changes the result of the next run, and keywords always holds the list of the latest
    // run.
    Scoped_Modal_Runner run([&](QDialog* d) {
        EXPECT_EQ(d, &t);
        // Called inside the callback so that the keyword list and the title belong to the cell
        // being edited before they are read.
        t.FormShow();
        keywords.clear();
        for (int r = 1; r < t.ASG_Keywords()->Row_Count(); ++r) keywords << t.ASG_Keywords()->Cell(r, 0);
        EXPECT_EQ(t.windowTitle(), "Set Template");
        t.RE_TopicTemplate()->setPlainText(t.RE_TopicTemplate()->toPlainText() + "!");
        return answer;
    });
    f.Show_Form_Topic(f.ACG_Pub(), 1, pub_col::Template);
    // On model 3 a publish template offers three keywords and a subscribe template only $VALUE$,
    // so the editor has to learn which grid it was opened from.
    EXPECT_EQ(keywords, (QStringList{"$VALUE$", "$DESC$", "$TIME$"}));
    EXPECT_EQ(f.ACG_Pub()->Cell(1, pub_col::Template), "{\"t\":$VALUE$}!");
    // With Rejected the callback still appends its exclamation mark in the editor, but the cell
    // must keep $VALUE$: the text is copied back only on acceptance.
    answer = QDialog::Rejected;
    f.Show_Form_Topic(f.ACG_Sub(), 1, sub_col::Template);
    EXPECT_EQ(keywords, (QStringList{"$VALUE$"}));
    EXPECT_EQ(f.ACG_Sub()->Cell(1, sub_col::Template), "$VALUE$");
    // OK with the field emptied empties the cell.
    Scoped_Modal_Runner clear([&](QDialog*) {
        t.RE_TopicTemplate()->clear();
        // The cast makes the lambda return an int like the callback above, instead of the enum
        // type of Accepted.
        return int(QDialog::Accepted);
    });
    f.Show_Form_Topic(f.ACG_Sub(), 1, sub_col::Template);
    EXPECT_EQ(f.ACG_Sub()->Cell(1, sub_col::Template), "");

    // Model 9 has no keywords: one empty row.
    TFTopicTemplate t9(nullptr, 9);
    t9.FormShow();
    // Two rows are the header and one empty data row; the grid does not shrink to the header alone
    // when there are no keywords.
    EXPECT_EQ(t9.ASG_Keywords()->Row_Count(), 2);
    EXPECT_EQ(t9.ASG_Keywords()->Cell(1, 0), "");
    EXPECT_EQ(t9.ASG_Keywords()->Cell(0, 1), "Description of Keyword");
}

// The topics dialog of model 9 shown with its own template editor.
struct Topics_Shown {
    // Order matters: the dialog keeps using this editor, so the editor is declared first and
    // destroyed last.
    TFTopicTemplate t{nullptr, 9};
    TFMQTT_Set_Topic f{nullptr, 9};
    Topics_Shown()
    {
        f.Set_Template_Editor(&t);
        // Showing the dialog also loads the project files, with no separate FormShow call. Tests
        // must therefore write their files before they create this struct.
        f.show();
    }
    // A publish cell's centre in the dialog's window, where the platform delivers the mouse.
    QPoint At(int row, int col)
    {
        Table_Grid* g = f.ACG_Pub();
        // Grid rows count the header and model rows do not, so grid row 1 is model row 0.
        // visualRect gives viewport coordinates, and mapTo turns them into those of the dialog,
        // which the clicks on its window handle need.
        return g->viewport()->mapTo(&f, g->visualRect(g->model()->index(row - 1, col)).center());
    }
};

TEST_F(MqttDialogs, TopicCellsKeepWhatIsTypedAndTemplateCellsOpenTheEditorOnADoubleClick)
{
    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBrokerFile));
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    Topics_Shown shown;
    TFTopicTemplate& t = shown.t;
    TFMQTT_Set_Topic& f = shown.f;
    f.activateWindow();
    // Key events below go to the focus widget, which exists only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Table_Grid* g = f.ACG_Pub();
    ASSERT_EQ(g->Cell(1, pub_col::Topic), "plant/temp");
    auto at = [&](int row, int col) { return shown.At(row, col); };

    // One click opens a Topic cell for typing; Enter keeps the typed text, not an item of the list.
    struct Case { int row; const char* typed; };
    // The two texts test different risks. No list item resembles zzz/q, so a cell limited to its
    // list would drop it; anon is the beginning of the item anon/rw, so automatic completion would
    // lengthen it.
    for (const Case& c : {Case{2, "zzz/q"}, Case{3, "anon"}}) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, at(c.row, pub_col::Topic));
        ASSERT_TRUE(g->Editing());
        // The click must start typing without dropping down the list, since an open popup would
        // take the keys.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(g->Cell(c.row, pub_col::Topic), c.typed);
    }

    // A double click on a Template cell opens the template editor; its OK puts the text in the cell.
    QStringList opened_with;
    Scoped_Modal_Runner run([&](QDialog* d) {
        EXPECT_EQ(d, &t);
        opened_with << t.RE_TopicTemplate()->toPlainText();
        t.RE_TopicTemplate()->setPlainText(QStringLiteral("$VALUE$!"));
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, at(1, pub_col::Template));
    // The editor must receive the cell's current text, not start empty. The callback then replaces
    // it, which shows that the cell takes the accepted text as a whole.
    EXPECT_EQ(opened_with, QStringList({"{\"t\":$VALUE$}"}));
    EXPECT_EQ(g->Cell(1, pub_col::Template), "$VALUE$!");
    EXPECT_FALSE(g->Editing());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    f.hide();
}

// The template editor in its own window and loop, opened by a double click inside a Template cell
// being typed into: Escape and Cancel leave the typed text in the cell, OK the editor's text.
TEST_F(MqttDialogs, ATemplateBeingTypedKeepsWhatItShowsWhicheverWayTheTemplateEditorCloses)
{
    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBrokerFile));
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", kTopicsFile));
    Topics_Shown shown;
    TFTopicTemplate& t = shown.t;
    TFMQTT_Set_Topic& f = shown.f;
    Table_Grid* g = f.ACG_Pub();
    auto at = [&](int row, int col) { return shown.At(row, col); };
    using test::Close_By;
    // The runner reads this variable by reference, so one runner serves the three passes of the
    // loop and closes the editor in the way set for that pass.
    Close_By how = Close_By::Escape;
    QStringList opened_with;
    Scoped_Modal_Runner run([&](QDialog* d) {
        EXPECT_EQ(d, &t);
        opened_with << t.RE_TopicTemplate()->toPlainText();
        return test::Exec_Then_Close(d, how, [&] {
            // The text is changed only for OK. For Escape and Cancel the cell must end up with
            // what was typed in it, including the added x.
            if (how == Close_By::Ok) t.RE_TopicTemplate()->setPlainText(QStringLiteral("$VALUE$!"));
        });
    });
    struct Case { Close_By how; const char* kept; };
    for (const Case& c : {Case{Close_By::Escape, "{\"t\":$VALUE$}x"}, Case{Close_By::Cancel, "{\"t\":$VALUE$}x"},
                          Case{Close_By::Ok, "$VALUE$!"}}) {
        SCOPED_TRACE(int(c.how));
        how = c.how;
        opened_with.clear();
        // Each pass starts from the same text, because the pass before left an x or the editor's
        // text in the cell.
        g->Set_Cell(1, pub_col::Template, QStringLiteral("{\"t\":$VALUE$}"));
        // Qt deletes cell editors later, through a posted event. Flushing these events removes the
        // line edit of the previous pass, which findChild below could otherwise return instead of
        // the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        g->setFocus();
        g->Set_Current(1, pub_col::Template);
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, at(1, pub_col::Template));
        ASSERT_TRUE(g->Editing());
        auto* typing = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(typing, nullptr);
        // Moves the cursor to the end, so that the x is appended whatever was selected or wherever
        // the click put the cursor.
        QTest::keyClick(typing, Qt::Key_End);
        QTest::keyClicks(typing, QStringLiteral("x"));
        // Waits longer than the double-click interval, so the first click and the double click
        // that follows are not taken as one series of clicks.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, at(1, pub_col::Template));
        // The x has not been committed with Enter, yet the editor must open with it: the dialog
        // has to use the text being typed and not the older cell value.
        EXPECT_EQ(opened_with, QStringList{"{\"t\":$VALUE$}x"});
        QTest::qWait(20);
        EXPECT_FALSE(t.isVisible());
        EXPECT_FALSE(g->Editing());
        EXPECT_EQ(g->Cell(1, pub_col::Template), c.kept);
        // The same pause at the end keeps the first click of the next pass apart from this double
        // click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    f.hide();
}

TEST_F(MqttDialogs, UnreadableFilesKeepTheDialogsClosed)
{
    // The dialog number picks the class to open: 0 topics, 1 broker, 2 bridges. Three of the texts
    // are well-formed XML that lacks required parts, so being parseable is not enough for a dialog
    // to open.
    struct Case { const char* file; const char* text; int dialog; };
    const Case cases[] = {
        {"MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>", 0},
        {"MQTTBroker.xml", "<MQTT_Users_Topics/>", 0},  // the topics dialog reads the broker's rights
        {"MQTTBroker.xml", "no xml", 1},
        {"MQTT_Bridges.xml", "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge/></MQTT_Bridges></MQTT_Bridges_Topics>", 2},
    };
    for (const Case& c : cases) {
        // A fresh project per case becomes the active one and keeps the bad file of one case away
        // from the next. Its destructor resets the shared state, so the fixture's own project is
        // no longer active after the loop.
        test::Mqtt_Project q;
        ASSERT_TRUE(q.Write(c.file, c.text));
        rec.messages.shown.clear();
        // Starts as true, so a case whose dialog number matches none of the branches fails instead
        // of passing unnoticed.
        bool shown = true;
        if (c.dialog == 0) shown = TFMQTT_Set_Topic(nullptr, 9).Prepare_Show();
        if (c.dialog == 1) shown = TFMQTT_Broker(nullptr, 9).Prepare_Show();
        if (c.dialog == 2) shown = TFMQTT_Bridges(nullptr, 9).Prepare_Show();
        EXPECT_FALSE(shown) << c.text;
        ASSERT_EQ(rec.messages.shown.size(), 1u) << c.text;
        EXPECT_TRUE(rec.messages.shown[0].text.contains(c.file)) << rec.messages.shown[0].text.toStdString();
        EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    }
}

// ---- Broker ---------------------------------------------------------------

TEST_F(MqttDialogs, BrokerLoadUsersAndRights)
{
    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBrokerFile));
    TFMQTT_Broker f(nullptr, 9);
    f.EUserName()->setText("typed");
    f.EPassword()->setText("typed");
    ASSERT_TRUE(f.FormShow());
    // Typed credentials never survive an opening.
    EXPECT_EQ(f.EUserName()->text(), "");
    EXPECT_EQ(f.EPassword()->text(), "");
    EXPECT_EQ(f.EPassword()->echoMode(), QLineEdit::Password);
    Table_Grid* u = f.ACG_Users();
    ASSERT_EQ(u->Row_Count(), 3);
    // Row_Cells starts at column 1, leaving out the row number. The file holds an empty mnemonic
    // for the anonymous user; Anonymous Access is put there for display, and the broker save test
    // expects the attribute to be empty again.
    EXPECT_EQ(u->Row_Cells(1), (QStringList{"Y", "", "", "Anonymous Access"}));
    EXPECT_TRUE(u->Is_Read_Only(1, 1));
    EXPECT_EQ(u->Row_Cells(2), (QStringList{"Y", "bob", "secret", "ops"}));
    EXPECT_TRUE(u->Column(3).masked);
    EXPECT_EQ(f.LTopics_User()->text(), "User Name : Anonymous");
    EXPECT_EQ(f.ACG_UserTopics()->Row_Cells(1), (QStringList{"Y", "anon/rw", "ReadWrite", ""}));
    // An unused topic row already shows Y for Enable, so that mark alone does not make a row a
    // topic.
    EXPECT_EQ(f.ACG_UserTopics()->Row_Cells(2), (QStringList{"Y", "", "", ""}));

    // Changing the current user row fills the name field and replaces the topics table with that
    // user's rights.
    u->Set_Current(2, 1);
    EXPECT_EQ(f.LTopics_User()->text(), "User Name : bob");
    EXPECT_EQ(f.EUserName()->text(), "bob");
    EXPECT_EQ(f.ACG_UserTopics()->Row_Cells(2), (QStringList{"N", "plant/set", "Write", ""}));
    const std::vector<int> widths{f.ACG_UserTopics()->Column_Width(1), f.ACG_UserTopics()->Column_Width(2),
                                  f.ACG_UserTopics()->Column_Width(3), f.ACG_UserTopics()->Column_Width(4)};
    EXPECT_EQ(widths, (std::vector<int>{60, 300, 100, 610}));
    EXPECT_EQ(f.ACG_UserTopics()->Colour_At(1, 2), QColor(0xE0, 0xFA, 0xFE));

    // The password column shows and fits to the mask, never to the password.
    f.EUserName()->setText("long");
    f.EPassword()->setText(QString(60, 'w'));
    f.Btn_User_Add()->click();
    // Model row 1 is grid row 2, the user bob. His cell data is still secret, as checked above,
    // but the display role yields asterisks.
    EXPECT_EQ(u->model()->index(1, 3).data().toString(), "******");
    // The added user has a password of 60 wide letters. If the column were fitted to the real
    // text, its width would give away the length.
    EXPECT_LT(u->Content_Width(3, 3), QFontMetrics(u->font()).horizontalAdvance(QString(60, 'w')));
}

TEST_F(MqttDialogs, BrokerUserButtons)
{
    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBrokerFile));
    TFMQTT_Broker f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    struct Step { int row; const char* name; const char* pass; int button; const char* message; };
    // The steps build on one another. Button 0 adds, 1 modifies and 2 deletes; a null message
    // means success. Names and passwords are trimmed before the checks, so bob with blanks around
    // it is a duplicate and two blanks are an empty password. The third step creates Bob as row 3,
    // which the later modify steps select.
    const Step steps[] = {
        {1, " bob ", "x", 0, "Error!! User Name already present"},
        {1, "ann", "  ", 0, "Error!! User Name and Password cannot be empty"},
        {1, "Bob", "pw", 0, nullptr},  // names differ in letter case
        {1, "x", "y", 1, "Error!! Select a User/Password before Modify"},
        {3, "bob", "y", 1, "Error!! User Name already present"},
        {3, "Bob", "", 1, "Error!! User Name and Password cannot be empty"},
        {3, "Bob", "new", 1, nullptr},  // its own name
        {1, "", "", 2, "Error!! Anonymous User cannot be Delete"},
    };
    for (const Step& s : steps) {
        rec.messages.shown.clear();
        // The row is selected before the fields are filled, because selecting a user writes that
        // user's name into the field and would overwrite the text of the step.
        f.ACG_Users()->Set_Current(s.row, 1);
        f.EUserName()->setText(s.name);
        f.EPassword()->setText(s.pass);
        QPushButton* b = s.button == 0 ? f.Btn_User_Add() : s.button == 1 ? f.Btn_User_Modify() : f.Btn_User_Delete();
        b->click();
        if (s.message) {
            EXPECT_EQ(rec.messages.Last_Text().toStdString(), s.message) << s.name;
        } else {
            EXPECT_TRUE(rec.messages.shown.empty()) << s.name << ": " << rec.messages.Last_Text().toStdString();
        }
    }
    ASSERT_EQ(f.UserList().size(), 3u);
    // The list counts from 0 and the grid from 1 after its header, so entry 2 is the user of row
    // 3. The refused modify steps before must not have changed it.
    EXPECT_EQ(f.UserList()[2].fPassword, "new");
    // Deleting the last user shows the topics of the user then selected.
    f.ACG_Users()->Set_Current(3, 1);
    f.Btn_User_Delete()->click();
    EXPECT_EQ(f.UserList().size(), 2u);
    // Row 3 is gone, so the selection falls to row 2 and the label and the topics table must
    // follow it to bob.
    EXPECT_EQ(f.ACG_Users()->Row(), 2);
    EXPECT_EQ(f.LTopics_User()->text(), "User Name : bob");
    EXPECT_EQ(f.ACG_UserTopics()->Cell(1, 2), "plant/#");
}

TEST_F(MqttDialogs, BrokerTopicsWithGapsAndDeleteRow)
{
    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBrokerFile));
    TFMQTT_Broker f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    f.ACG_Users()->Set_Current(2, 1);
    Table_Grid* t = f.ACG_UserTopics();
    // Row 3 empty, row 4 filled: after the commit the user has three topics.
    t->Set_Row_Cells(4, {"Y", "plant/alarm", "Read", "a"});
    t->Set_Current(4, 2);
    // The table is committed before the question is asked. Even with the answer No the gap at row
    // 3 is closed, so plant/alarm moves from row 4 to row 3 and the selection goes with it.
    rec.messages.answers = {MsgResult::No};
    f.Btn_DelRowClick();
    EXPECT_EQ(rec.messages.Last_Text(), "Do you want to delete the selected topic?");
    EXPECT_EQ(rec.messages.shown.back().buttons, MsgButtons::YesNoCancel);
    // The table is redrawn: row k shows topic k, the selection stays on the same topic.
    EXPECT_EQ(t->Cell(3, 2), "plant/alarm");
    EXPECT_EQ(t->Cell(4, 2), "");
    EXPECT_EQ(t->Row(), 3);
    rec.messages.answers = {MsgResult::Yes};
    f.Btn_DelRowClick();
    // Yes removes the third topic, the one that was selected after the renumbering. A delete by
    // the old row number 4 would have missed it.
    ASSERT_EQ(f.UserList()[1].TopicList.size(), 2u);
    EXPECT_EQ(f.UserList()[1].TopicList[1].fTopic, "plant/set");
    EXPECT_EQ(t->Cell(3, 2), "");
    // An empty row is no topic.
    rec.messages.shown.clear();
    t->Set_Current(5, 2);
    f.Btn_DelRowClick();
    // On an empty row the handler stops with this text and never reaches the delete question.
    EXPECT_EQ(rec.messages.Last_Text(), "Select a Valid Topic");

    // Copy a topic row, paste it below; an enabled topic without access type stops OK.
    t->Set_Current(1, 2);
    f.Btn_CopyRowClick();
    t->Set_Current(3, 2);
    f.Btn_PasteRowClick();
    // The pasted row is a copy of row 1, enabled and with Read as access type. Emptying that cell
    // leaves an enabled topic without access type, which OK must refuse by naming user and row.
    t->Set_Cell(3, 3, "");
    rec.messages.shown.clear();
    f.Btn_OKClick();
    EXPECT_EQ(rec.messages.Last_Text(), "User : bob - Row Number : 3 - Select an Access Type");
    t->Set_Cell(3, 3, "Deny");
    // Empty rows before a topic are dropped at OK, the topic after them kept.
    t->Set_Row_Cells(6, {"N", "plant/late", "Read", ""});
    f.Btn_OKClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Bob's rows 1 to 3 and row 6 become four topics in a row, with the empty rows 4 and 5 left
    // out. The disabled topics are saved too; only rows without a topic are dropped.
    EXPECT_EQ(p.Bytes("MQTTBroker.xml").toStdString(),
              "<MQTT_Users_Topics>\n"
              "  <MQTT_Users>\n"
              "    <MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\">\n"
              "      <MQTT_Topics>\n"
              "        <MQTT_Topic Enable=\"TRUE\" Topic=\"anon/rw\" AccessType=\"ReadWrite\" Mnemonic=\"\" />\n"
              "      </MQTT_Topics>\n"
              "    </MQTT_User>\n"
              "    <MQTT_User Enable=\"TRUE\" UserName=\"bob\" Password=\"secret\" Mnemonic=\"ops\">\n"
              "      <MQTT_Topics>\n"
              "        <MQTT_Topic Enable=\"TRUE\" Topic=\"plant/#\" AccessType=\"Read\" Mnemonic=\"all\" />\n"
              "        <MQTT_Topic Enable=\"FALSE\" Topic=\"plant/set\" AccessType=\"Write\" Mnemonic=\"\" />\n"
              "        <MQTT_Topic Enable=\"TRUE\" Topic=\"plant/#\" AccessType=\"Deny\" Mnemonic=\"all\" />\n"
              "        <MQTT_Topic Enable=\"FALSE\" Topic=\"plant/late\" AccessType=\"Read\" Mnemonic=\"\" />\n"
              "      </MQTT_Topics>\n"
              "    </MQTT_User>\n"
              "  </MQTT_Users>\n"
              "</MQTT_Users_Topics>\n"
              "<!--SW_VERSION = 1.000-->\n");
    // The copy flag of this opening is gone at the next one.
    ASSERT_TRUE(f.FormShow());
    EXPECT_FALSE(f.Do_Copy());
}

TEST_F(MqttDialogs, LanguageSwitchRetextsTheDialogs)
{
    TFMQTT_Set_Topic topics(nullptr, 9);
    TFMQTT_Broker broker(nullptr, 9);
    TFMQTT_Bridges bridges(nullptr, 9);
    TFTopicTemplate tmpl(nullptr, 9);
    // The dialogs already exist when the texts change, so their widgets still show the old ones.
    // The checks pass only if Set_Lang reads the texts again and sets titles, labels and grid
    // headers anew.
    Lang_Texts().Set(1500, "Topics X");
    Lang_Texts().Set(1599, "CR LF X");
    Lang_Texts().Set(1414, "Name X");
    Lang_Texts().Set(1821, "Insecure X");
    Lang_Texts().Set(1700, "Template X");
    for (TessForm* f : std::initializer_list<TessForm*>{&topics, &broker, &bridges, &tmpl}) f->Set_Lang();
    EXPECT_EQ(topics.windowTitle(), "Topics X");
    EXPECT_EQ(topics.CB_Allow_CR_LF()->text(), "CR LF X");
    EXPECT_EQ(broker.findChild<QLabel*>("LUserName")->text(), "Name X");
    EXPECT_EQ(bridges.ACG_Bridges()->Cell(0, 11), "Insecure X");
    EXPECT_EQ(tmpl.windowTitle(), "Template X");
    // The text store is shared by the dialogs and outlives this test, so the replaced texts are
    // put back.
    Lang_Texts().Load_Default_Texts();
}

// ---- Bridges --------------------------------------------------------------

TEST_F(MqttDialogs, BridgesTableCertificatesAndOK)
{
    // There is no bridges file yet. That is not an error: the dialog opens with one bridge row
    // holding default values and creates the Certificates folder.
    TFMQTT_Bridges f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    EXPECT_TRUE(QFileInfo(p.Path("Certificates")).isDir());
    Table_Grid* b = f.ACG_Bridges();
    ASSERT_EQ(b->Row_Count(), 2);
    EXPECT_EQ(b->Cell(0, 11), "Insecure");
    EXPECT_EQ(b->Cell(1, 11), "N");
    // Columns 12 to 14 hold CA certificate, client certificate and private key. They are locked as
    // long as column 10, TLS, is not Y.
    EXPECT_TRUE(b->Is_Read_Only(1, 12));
    EXPECT_TRUE(b->Column(9).masked);
    EXPECT_FALSE(f.Btn_InsRow()->isVisibleTo(&f));
    EXPECT_EQ(f.Hints(0).value(10), "Turn off the check of the server's certificate (not recommended)");

    b->Set_Row_Cells(1, {"remote.example", "8883", "MQTTV311", "Y", "60", "N", "gw1", "u", "pw", "N", "N", "", "", "", "m"});
    // Without TLS a double click picks nothing.
    f.ACG_BridgesDblClickCell(1, 12);
    EXPECT_TRUE(rec.files.asked.empty());
    b->Set_Cell(1, 10, "Y");
    ASSERT_TRUE(test::Write_All(p.Path("outside/ca.pem"), "CA"));
    // Queues the file the picker will return. It lies outside the Certificates folder, so it must
    // be copied there, and the cell takes the bare name ca.pem without the path.
    rec.files.answers = {p.Path("outside/ca.pem")};
    f.ACG_BridgesDblClickCell(1, 12);
    ASSERT_EQ(rec.files.asked.size(), 1u);
    EXPECT_EQ(rec.files.asked[0].dir, p.Path("Certificates"));
    EXPECT_EQ(b->Cell(1, 12), "ca.pem");
    EXPECT_EQ(test::Read_All(p.Path("Certificates/ca.pem")), "CA");
    // A file of that name is there: No keeps the cell and the file.
    ASSERT_TRUE(test::Write_All(p.Path("outside/ca.pem"), "CA2"));
    b->Set_Cell(1, 12, "");
    rec.files.answers = {p.Path("outside/ca.pem")};
    // The outside file now contains CA2 and the project's copy CA, so the content shows whether
    // the answer No really prevented the overwrite.
    rec.messages.answers = {MsgResult::No};
    f.ACG_BridgesDblClickCell(1, 12);
    EXPECT_EQ(rec.messages.Last_Text(), "This file is already present in Certificates folder. Do you want to overwrite?");
    EXPECT_EQ(b->Cell(1, 12), "");
    EXPECT_EQ(test::Read_All(p.Path("Certificates/ca.pem")), "CA");
    // The project's own copy: no question, no copy.
    rec.messages.shown.clear();
    // The picked file is already the one in the Certificates folder. Copying it onto itself would
    // make no sense, so only the name goes into the cell.
    rec.files.answers = {p.Path("Certificates/ca.pem")};
    f.ACG_BridgesDblClickCell(1, 12);
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_EQ(b->Cell(1, 12), "ca.pem");

    ASSERT_TRUE(f.ACG_BridgeTopics()->Row_Count() == 513);
    f.ACG_BridgeTopics()->Set_Row_Cells(1, {"Y", "local/#", "remote/", "BOTH", "QoS1", "t"});
    // This row has a mnemonic, a direction and a QoS but neither a local nor a remote topic, so it
    // must not appear in the saved file.
    f.ACG_BridgeTopics()->Set_Row_Cells(2, {"N", "", "", "IN", "QoS0", "dropped"});
    // CA with a client certificate but no key is refused.
    b->Set_Cell(1, 13, "client.pem");
    f.Btn_OKClick();
    EXPECT_EQ(rec.messages.Last_Text(),
              "Error Bridge 1!! Error in CA Certificate, Client Certificate and Private Key. The allowed combinations are, "
              "either all, or none, or only CA certificate present");
    // Clearing the client certificate leaves the CA certificate alone, which is one of the three
    // allowed combinations.
    b->Set_Cell(1, 13, "");
    f.Btn_OKClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(p.Bytes("MQTT_Bridges.xml").toStdString(),
              "<MQTT_Bridges_Topics>\n"
              "  <MQTT_Bridges>\n"
              "    <MQTT_Bridge Address=\"remote.example\" Port=\"8883\" Version=\"MQTTV311\" CleanSession=\"TRUE\" "
              "KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"gw1\" User=\"u\" Password=\"pw\" "
              "EnTLS=\"TRUE\" CACert=\"ca.pem\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"m\">\n"
              "      <MQTT_Topics>\n"
              "        <MQTT_Topic Enable=\"TRUE\" LocalTopic=\"local/#\" RemoteTopic=\"remote/\" Direction=\"BOTH\" "
              "QoS=\"QoS1\" Mnemonic=\"t\" />\n"
              "      </MQTT_Topics>\n"
              "    </MQTT_Bridge>\n"
              "  </MQTT_Bridges>\n"
              "</MQTT_Bridges_Topics>\n"
              "<!--SW_VERSION = 1.000-->\n");

    // Reopened: the same rows, certificate cells editable because TLS is on.
    ASSERT_TRUE(f.FormShow());
    EXPECT_EQ(b->Cell(1, 1), "remote.example");
    // The lock is worked out again from the loaded EnTLS value and not only when the user changes
    // the check box.
    EXPECT_FALSE(b->Is_Read_Only(1, 12));
    EXPECT_EQ(f.ACG_BridgeTopics()->Cell(1, 2), "local/#");
    EXPECT_EQ(f.ACG_BridgeTopics()->Cell(2, 2), "");
}

TEST_F(MqttDialogs, BridgesFailedCopyLeavesTheCell)
{
    TFMQTT_Bridges f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    Table_Grid* b = f.ACG_Bridges();
    b->Set_Cell(1, 10, "Y");
    b->Set_Cell(1, 14, "old.key");
    // A folder of that name where the copy must go: the copy fails.
    ASSERT_TRUE(test::Write_All(p.Path("outside/k.key"), "KEY"));
    // A directory already bears the target name, so the file cannot be created there, on whatever
    // platform the test runs.
    ASSERT_TRUE(QDir().mkpath(p.Path("Certificates/k.key")));
    rec.files.answers = {p.Path("outside/k.key")};
    // Answers Yes to any question on the way, such as the one about overwriting, so that the copy
    // is really tried.
    rec.messages.default_answer = MsgResult::Yes;
    f.ACG_BridgesDblClickCell(1, 14);
    ASSERT_FALSE(rec.messages.shown.empty());
    EXPECT_TRUE(rec.messages.Last_Text().startsWith("Error!! The file cannot be copied into the Certificates folder"));
    EXPECT_EQ(rec.messages.shown.back().icon, MsgIcon::Error);
    // The cell is changed only after a successful copy; otherwise it would name a file that the
    // folder does not hold.
    EXPECT_EQ(b->Cell(1, 14), "old.key");
}

TEST_F(MqttDialogs, BridgesTypedCertificateNamesMustBeBareFileNames)
{
    TFMQTT_Bridges f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    f.show();
    Table_Grid* b = f.ACG_Bridges();
    b->Set_Row_Cells(1, {"remote.example", "8883", "MQTTV311", "Y", "60", "N", "gw1", "", "", "Y", "N", "", "", "", ""});
    // Calls the check box handler as a click on TLS would, so that the certificate cells are open
    // for the typing that follows.
    f.ACG_BridgesCheckBoxChange(1, 10, true);
    // Typed into the cell and still being edited when OK is pressed.
    b->Set_Current(1, 12);
    // Model row 0 is grid row 1. The cell editor opens as if the user had begun to type.
    b->edit(b->model()->index(0, 12));
    auto* le = b->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(le, nullptr);
    le->setText(QStringLiteral("../ca.pem"));
    // The text is still only in the line edit, so OK has to commit it before checking. Otherwise
    // the old empty cell would be checked and the bad name would go unseen.
    f.Btn_OK()->click();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.Last_Text(),
              "Error Bridge 1!! CA Certificate: only a file of the project's Certificates folder can be named");
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(b->Cell(1, 12), "");
    // The bad name is cleared from the bridge data as well as from the cell, so it cannot reach
    // the file with a later OK.
    EXPECT_EQ(f.Bridges()[0].fCACert, "");
    // The selection stays on the cell at fault, so that the user can correct it at once.
    EXPECT_EQ(b->Row(), 1);
    EXPECT_EQ(b->Col(), 12);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(p.Path("MQTT_Bridges.xml")));

    // Every certificate column, whatever makes the name more than a file name.
    struct Case { int col; const char* name; const char* header; };
    // The five names cover a subfolder, an absolute path, a drive prefix, the parent folder and a
    // backslash. A client certificate or key without the others would also break the combination
    // rule, so the expected text shows that names are checked first.
    const Case cases[] = {{13, "certs/c.pem", "Client Certificate"}, {14, "/etc/ssl/k.pem", "Private Key"},
                          {12, "c:ca.pem", "CA Certificate"}, {12, "..", "CA Certificate"}, {14, "k\\x.pem", "Private Key"}};
    for (const Case& c : cases) {
        rec.messages.shown.clear();
        b->Set_Cell(1, c.col, QString::fromUtf8(c.name));
        f.Btn_OK()->click();
        EXPECT_EQ(rec.messages.Last_Text(), QStringLiteral("Error Bridge 1!! %1: only a file of the project's Certificates "
                                                           "folder can be named").arg(c.header)) << c.name;
        // The cleared cell also keeps the cases apart: the next one starts with no bad name left
        // in another column.
        EXPECT_EQ(b->Cell(1, c.col), "") << c.name;
        EXPECT_FALSE(QFileInfo::exists(p.Path("MQTT_Bridges.xml"))) << c.name;
    }
    // A bare name is written as the cell shows it.
    rec.messages.shown.clear();
    b->Set_Cell(1, 12, "ca.pem");
    f.Btn_OK()->click();
    EXPECT_TRUE(rec.messages.shown.empty()) << rec.messages.Last_Text().toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(p.Bytes("MQTT_Bridges.xml").contains("CACert=\"ca.pem\" ClientCert=\"\" PrivateKey=\"\""));
    f.hide();
}

// ---- As shown on the screen -------------------------------------------------

TEST_F(MqttDialogs, ShownDialogsKeepTheirLayout)
{
    // The topics grids open scrolled to their left edge: the row numbers are in view.
    TFMQTT_Set_Topic topics(nullptr, 9);
    ASSERT_TRUE(topics.Prepare_Show());
    topics.show();
    // Scroll positions and sizes are final only after the window is on the screen and its pending
    // layout events have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&topics));
    QCoreApplication::processEvents();
    EXPECT_EQ(topics.ACG_Pub()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(topics.ACG_Pub()->columnViewportPosition(0), 0);
    topics.hide();

    // The template editor: the text fills the middle, the keyword list keeps its panel height,
    // its keyword cells are ordinary (selectable, editable) cells and its descriptions read-only.
    TFTopicTemplate t(nullptr, 3);
    t.Pub_Sub = 0;
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QCoreApplication::processEvents();
    QWidget* legend = t.findChild<QWidget*>("P_Legend");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->height(), 108);
    const QWidget* bar = t.findChild<QWidget*>("P_Button");
    ASSERT_NE(bar, nullptr);
    // The bottom edge of the keyword panel must meet the top edge of the button bar, both measured
    // in the editor's coordinates, so no gap or overlap is allowed.
    EXPECT_EQ(legend->mapTo(&t, QPoint(0, legend->height())).y(), bar->y());
    EXPECT_EQ(t.RE_TopicTemplate()->mapTo(&t, QPoint(0, 0)).y(), 69);
    EXPECT_GT(t.RE_TopicTemplate()->height(), 150);
    Table_Grid* k = t.ASG_Keywords();
    EXPECT_EQ(k->Cell(1, 0), "$VALUE$");
    // Model row 0 is the first keyword. Column 0 must stay editable and column 1, the description,
    // must not.
    EXPECT_TRUE(k->model()->flags(k->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(k->model()->flags(k->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(k->Colour_At(1, 0), QColor(Qt::white));
    EXPECT_EQ(k->Column_Width(0), 200);
    EXPECT_EQ(k->Column_Width(1), 380);
    t.hide();
}

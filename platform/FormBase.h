#pragma once
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace tess {

// Background of the configurator's main window, RGB (248, 247, 237).
inline QColor Main_Background() { return QColor(248, 247, 237); }
// Client colour 15595512 of most dialogs (a Windows BGR value: 0xEDF7F8).
inline QColor Dialog_Background() { return QColor(0xF8, 0xF7, 0xED); }
// Converts a colour given as a Windows BGR integer.
QColor From_Windows_Color(unsigned bgr);

// A window of the configurator: single fixed border with only the system menu,
// centred on the screen when first shown, client area set in pixels.
// Every control that the layout names carries that name as its objectName.
class TessForm : public QDialog {
    Q_OBJECT
public:
    explicit TessForm(QWidget* parent = nullptr);
    // Fixes the client area (the window cannot be resized by the user).
    void Set_Client_Size(int width, int height);
    // Allows resizing but keeps the width (the parameter editor).
    void Set_Fixed_Client_Width(int width, int initial_height);
    void Set_Background(const QColor& c);
    // Places a child at (left, top) with the given size, Delphi style.
    static void Place(QWidget* w, int left, int top, int width = -1, int height = -1);
    // Applies the window's texts from the text table (translated windows override it).
    virtual void Set_Lang() {}
    // Run by the main window before it shows the form modally; false keeps the form closed
    // (the form has told the user why).
    virtual bool Prepare_Show() { return true; }
    // Whether Escape closes the form as Cancel (the default). Forms holding edits that only their
    // Cancel button may discard turn it off; Escape then still reaches their controls (a cell
    // editor, an open list) but never closes the form.
    void Set_Escape_Closes(bool on) { escape_closes_ = on; }
    bool Escape_Closes() const { return escape_closes_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool centred_once_ = false;

private:
    bool escape_closes_ = true;
};

// Title panel of the dialogs: software code (large grey) and the dialog's subtitle.
struct Title_Panel {
    QWidget* panel = nullptr;
    QLabel* sw_code = nullptr;  // L_SW_Code
    QLabel* sw_desc = nullptr;  // L_SW_Desc
};
Title_Panel Make_Title_Panel(QWidget* parent, int width, int height = 69, const QString& panel_name = QStringLiteral("P_Title"));

// Buttons that Enter does not press: neither default nor auto-default.
void Plain_Buttons(const QList<QPushButton*>& buttons);

// Makes a named child widget.
template <class W, class... A>
W* Named(QWidget* parent, const char* name, A&&... args)
{
    W* w = new W(std::forward<A>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Makes a named child widget at x, y with the size w x h.
template <class W, class... A>
W* Placed(QWidget* parent, const char* name, int x, int y, int w, int h, A&&... args)
{
    W* widget = Named<W>(parent, name, std::forward<A>(args)...);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace tess

#pragma once
// TFTopicTemplate: edits one template text of the topics table and lists the model's keywords.
#include "platform/FormBase.h"

class QPushButton;
class QTextEdit;

namespace tess {

class Table_Grid;

class TFTopicTemplate : public TessForm {
    Q_OBJECT
public:
    explicit TFTopicTemplate(QWidget* parent = nullptr, int model = -1);

    // Set by the caller before the show.
    int TopicTemplate = 1;  // 1: the edited cell is a template cell
    int Working_Mode = 1;
    int Pub_Sub = 0;        // 0 publish table, 1 subscribe table

    QTextEdit* RE_TopicTemplate() const { return re_; }
    Table_Grid* ASG_Keywords() const { return keywords_; }
    QPushButton* Btn_OK() const { return ok_; }
    QPushButton* Btn_Cancel() const { return cancel_; }

    // Texts of the creation (a language switch does not re-apply them).
    void Set_Lang() override;
    // Captions for a template cell and the keyword list.
    void FormShow();
    void Laod_Keywords();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int model_;
    Title_Panel title_;
    QTextEdit* re_ = nullptr;
    QLabel* legend_ = nullptr;
    Table_Grid* keywords_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace tess

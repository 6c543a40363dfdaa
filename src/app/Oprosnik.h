#pragma once
// The questionnaire window: one panel per order questionnaire (individual heat point, block
// heat point, plate heat exchanger); the caption set by the opening command tells which
// panel is shown. Each panel's generate button writes its questionnaire into a new workbook.

#include "core/questionnaire.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class TOprList;
}

class QWidget;

class TOprList : public QMainWindow {
    Q_OBJECT
public:
    explicit TOprList(QWidget* mainForm);
    ~TOprList() override;

    // What a sheet reads from a panel: its controls by name and its text area's lines as shown.
    core::QuestionnaireAnswers panelAnswers(core::QuestionnaireKind kind) const;

public Q_SLOTS:
    void CheckBox1Click();
    void ComboBox17Change();
    void ComboBox19Change();
    void Button3Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;   // FormShow: the panel of the caption
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QWidget* panelOf(core::QuestionnaireKind kind) const;
    void generate(core::QuestionnaireKind kind);
    void fitWindowToPanels();

    std::unique_ptr<Ui::TOprList> ui;
    QWidget* m_mainForm;
};

#pragma once
// The questionnaire window: one panel per order questionnaire (individual heat point, block
// heat point, plate heat exchanger); the opening command gives the window its questionnaire
// through setKind(), which sets the caption, and showing the window shows that panel alone.
// Each panel's generate button writes its questionnaire into a new workbook.

#include "app/objectfields.h"
#include "app/workingwindow.h"
#include "core/questionnaire/questionnaire.h"
#include "core/questionnaire/questionnairedocument.h"

#include <QList>
#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

namespace Ui {
class TOprList;
}

class QBoxLayout;
class QPushButton;
class QWidget;

class TOprList : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    TOprList();
    ~TOprList() override;

    // The questionnaire the window is opened on; sets the caption that names it.
    void setKind(core::QuestionnaireKind kind);
    core::QuestionnaireKind kind() const { return m_kind; }

    // Shows the panel of the questionnaire and hides the other two.
    void FormShow() override;
    // The customer's and the object's fields of every panel take the current object's.
    void takeObject(const std::optional<core::CustomerObject>& object) override;

    std::optional<core::KeptDocument> keptDocument() const override;
    void showDocument(const core::KeptDocument& document) override;
    void printDocument() override;
    // How the free-text area of a questionnaire's panel breaks its text into lines, as the
    // panel shows it (a panel not shown is laid out where it will show for this).
    core::LineWrap freeTextWrap(core::QuestionnaireKind kind) const;

public Q_SLOTS:
    void CheckBox1Click();
    void ComboBox17Change();
    void ComboBox19Change();
    void ComboBox6Change();

private:
    QWidget* panelOf(core::QuestionnaireKind kind) const;
    template <class T>
    T* control(QStringView name) const;
    // The answers the panel of the questionnaire holds, read through its control table, its
    // text area's lines as they are shown (with `lines`; none without).
    core::QuestionnaireAnswers answers(core::QuestionnaireKind kind, bool lines = true) const;
    // The panel's answers copied into the document; its report handed over, or the first of
    // its lists still at the prompt named.
    void generate(core::QuestionnaireKind kind);
    void separateCommandButtons(QWidget* panel, QPushButton* generate, QPushButton* exit);
    void fitWindowToPanels();
    // Where text answers of the panel still hold their samples: asks whether to leave them so;
    // false (the keyboard on the first of them) when the user goes back to them.
    bool samplesLeftAsTheyAre(core::QuestionnaireKind kind);

    std::unique_ptr<Ui::TOprList> ui;
    core::QuestionnaireKind m_kind = core::QuestionnaireKind::IndividualHeatPoint;
    core::QuestionnaireDocument m_document; // of the panel whose report was asked for last
    QList<QBoxLayout*> m_columns;           // of each panel: side by side, or one under the other
    // The answers each panel started with: the samples of its text answers.
    std::map<core::QuestionnaireKind, core::QuestionnaireAnswers> m_samples;
    // The edits of every panel that take a field of the current object, and that object.
    std::vector<app::ObjectFilledEdit> m_objectEdits;
    std::optional<core::CustomerObject> m_object;
};

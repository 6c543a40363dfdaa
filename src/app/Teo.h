#pragma once
// The feasibility study window: the inputs, the report area, the blank files and the
// export of the report.

#include "app/objectfields.h"
#include "app/workingwindow.h"
#include "core/base/money.h"
#include "core/base/result.h"
#include "core/teo/teocalc.h"
#include "core/teo/teodocument.h"
#include "core/teo/teoinputs.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TTexOb;
}

class TTexOb : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    TTexOb();
    ~TTexOb() override;

    // The study's working record: what the last read of the inputs or the last loaded
    // blank left in it.
    const core::TTeoBlank& teoBlank() const { return m_document.blank(); }

    // Asks whether to save the blank when the inputs changed since the last calculation, save
    // or load; false when the user stays.
    bool mayClose() override;

    void rememberChoices(app::RememberedChoices& choices) override;
    // The object name takes the current object's name.
    void takeObject(const std::optional<core::CustomerObject>& object) override;
    std::optional<core::KeptDocument> keptDocument() const override;
    void showDocument(const core::KeptDocument& document) override;
    void workOut() override;
    // Calculates the study and, when the calculation runs to its end, exports it.
    void printDocument() override;
    void markWorkSettled() override;
    // "Загрузить заготовку": the blank chosen in the open dialog shown; true when it loaded.
    bool loadBlank();
    // How the report area breaks the report's lines, as the export makes its rows of them.
    core::LineWrap reportWrap() const;
    // Where "Взять стоимость оборудования из КП" takes the cost from: the total with VAT of the
    // current object's last commercial proposal, or why there is none.
    void setProposalCost(std::function<core::Result<core::Kopecks>()> cost) { m_proposalCost = std::move(cost); }

    // Handlers.
    void ComboBox3Change();
    void ComboBoxBuildingTypeChange();
    void Button1Click();
    void Button2Click();
    void N2Click();
    void N3Click();
    void N5Click();
    // Puts the last proposal's total with VAT, in thousand roubles, into the works-cost field
    // the chosen system reads.
    void ButtonTakeProposalCostClick();

private:
    // The inputs as the controls hold them, read through the control table.
    core::TeoInputs inputs() const;
    // Copies them into the document.
    void takeInputs();
    // The control of an input.
    QWidget* controlOf(core::TeoInput input) const;
    // Shows a refusal's message and takes the keyboard to its input.
    void refuse(const QString& message, std::optional<core::TeoInput> input);
    void appendReportLine(const QString& line);
    void showBlank(const core::TeoEconomics& economics);
    QString chooseFile(bool saving);
    // The save of "Сохранить заготовку"; true when the blank was written.
    bool saveBlank();
    // Enables the inputs of the set-back that only a public building has by the chosen type.
    void showBuildingType();
    void exportReport();

    std::unique_ptr<Ui::TTexOb> ui;
    // The study: the inputs last copied in from the controls, the working record, the
    // calculation whose report the report area shows and the inputs last settled.
    core::TeoDocument m_document;
    QString m_lastSaveFile;
    QString m_lastOpenFile;
    std::function<core::Result<core::Kopecks>()> m_proposalCost;
    // The edits that take a field of the current object, and that object.
    std::vector<app::ObjectFilledEdit> m_objectEdits;
    std::optional<core::CustomerObject> m_object;
};

#pragma once
// The equipment selection window, shared by four product families; the main window opens it
// in a mode. The user types the network parameters and chooses their units; "Подобрать"
// converts them to working units and runs the sizing method of the mode, whose lines fill
// the result list; "Распечатать результат подбора" prints the inputs and the result.

#include "app/selectioncontrols.h"
#include "app/workingwindow.h"
#include "core/selection/selectiondocument.h"
#include "core/selection/sizing.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QPlainTextEdit;

namespace Ui {
class TSelectRtForm;
}

class TSelectRtForm : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    TSelectRtForm();
    ~TSelectRtForm() override;

    // The mode the window is opened in; its caption tells it.
    void setMode(core::SelectionMode mode);
    core::SelectionMode mode() const { return m_document.mode(); }

    // Label8's caption in water and in steam mode.
    static const QString kLoadCaption;
    static const QString kSteamFlowCaption;

    // The lines of the result list, whole lines as the sizing wrote them.
    QStringList resultLines() const;

    void rememberChoices(app::RememberedChoices& choices) override;
    std::optional<core::KeptDocument> keptDocument() const override;
    void showDocument(const core::KeptDocument& document) override;
    void workOut() override;
    void printDocument() override;

    void FormShow() override;
    void FormClose() override;
    app::Placement placement() const override { return app::Placement::OnScreen; }

public Q_SLOTS:
    void ComboBox7Change(int index);
    void Button1Click();
    void Button2Click();
    void N4Click();

private:
    template <typename T>
    T* control(const char16_t* objectName) const;
    QPlainTextEdit* descriptionOf(core::SelectionMode mode) const;
    QPlainTextEdit* description() const;
    core::Medium medium() const;
    QList<QWidget*> namedControls(const app::SelectionControl& row) const;
    void showInputs();
    void setUpTabOrder();
    // The inputs as the window shows them, read through the control table.
    core::SelectionTexts texts() const;
    // The selection with the inputs as they are, its lines shown: true when the sizing ran to
    // its end, false after a message.
    bool select();
    void showLines();

    std::unique_ptr<Ui::TSelectRtForm> ui;
    QAction* N4 = nullptr;
    core::SelectionDocument m_document;
};

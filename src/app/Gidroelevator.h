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

    std::optional<store::DocumentContent> documentContent() const override;
    void showDocument(const store::DocumentContent& document) override;
    void printDocument() override;
    // The family a kept selection was made for; none for a document of no family.
    static std::optional<core::SelectionMode> modeOfDocument(const store::DocumentContent& document);
    // The inputs a kept selection holds (its controls' states), as the window would read them.
    static core::SelectionTexts textsOf(const QJsonObject& states);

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
    // The inputs as the window shows them, by the rows of the input table.
    core::SelectionTexts texts() const;
    // The selection with the inputs as they are, its lines shown: true when the sizing ran to
    // its end, false after a message.
    bool select();
    void showLines();

    std::unique_ptr<Ui::TSelectRtForm> ui;
    QAction* N4 = nullptr;
    core::SelectionDocument m_document;
};

#pragma once
// The equipment selection window, shared by four product families; its caption is its mode.
// The user types the network parameters and chooses their units; "Подобрать" converts them
// to working units and runs the sizing method of the mode, whose lines fill the result list.

#include <QMainWindow>
#include <memory>

class QAction;
class QPlainTextEdit;

namespace Ui {
class TSelectRtForm;
}

namespace core {
struct SizingResult;
}

class TSelectRtForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TSelectRtForm(QWidget* mainForm);
    ~TSelectRtForm() override;

    // Label8's caption in water and in steam mode; the control valve sizing reads it.
    static const QString kLoadCaption;
    static const QString kSteamFlowCaption;

    // The sizing methods: each writes its lines into Memo2 and raises core::ArithmeticFault
    // on a faulty step, after the lines written before it.
    void PodborENS(double T1, double T2, double Q, double P1, double P2, double H);
    void PodborTVU(double T1, double T2, double Q, double P1, double P2, double H);
    void PodborDMV(double T1, double T2, double Q, double P1, double P2, double H);
    void PodborLdn(double T1, double T2, double Q, double P1, double P2, double H);

    // The lines of the result list, whole lines as the sizing wrote them.
    QStringList resultLines() const;

public Q_SLOTS:
    void FormShow();
    void ComboBox7Change(int index);
    void Button1Click();
    void Button2Click();
    void N4Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QPlainTextEdit* currentDescription() const;
    void setMediumControls(bool water);
    void writeResult(const core::SizingResult& result);

    std::unique_ptr<Ui::TSelectRtForm> ui;
    QAction* N4 = nullptr;
    QWidget* m_mainForm;
    bool m_centred = false;
};

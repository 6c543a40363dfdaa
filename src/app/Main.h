#pragma once
// The main window: the picture map of the maker's products, the menu that reaches every
// function, the status bar with the clock, and the hand-off to the working windows.

#include <QMainWindow>
#include <memory>

class QLabel;
class QTimer;
class QAction;

namespace Ui {
class TMainForm;
}

class TInfoForm;
class TSelectRtForm;
class TTexOb;
class TOprList;
class TKontakt;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The windows the commands open; set once they are created.
    void setWindows(TInfoForm* info, TSelectRtForm* select, TTexOb* teo, TOprList* oprList, TKontakt* kontakt);

    // The status bar panels, left to right (0..3).
    QLabel* statusPanel(int index) const;

    // Mode captions of the shared windows.
    static const QString kHydroelevatorMode;
    static const QString kControlValveMode;
    static const QString kMixingValveMode;
    static const QString kRegulatorMode;
    static const QString kIndividualQuestionnaire;
    static const QString kBlockQuestionnaire;
    static const QString kExchangerQuestionnaire;
    static const QString kVersionMessage;

public Q_SLOTS:
    void FormCreate();
    void Timer1Timer();
    void Image5Click();
    void Image1Click();
    void Image4Click();
    void Image10Click();
    void N9Click();
    void N27Click();
    void N35Click();
    void N36Click();
    void N2Click();
    void N44Click();
    void N5Click();
    void N10Click();
    void N11Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpPictures();
    void showPictures();
    void setUpCaptions();
    void setUpStatusBar();
    void openSelection(const QString& mode);
    void openQuestionnaire(const QString& mode);

    std::unique_ptr<Ui::TMainForm> ui;
    QTimer* Timer1 = nullptr;
    QList<QLabel*> m_panels;
    TInfoForm* m_info = nullptr;
    TSelectRtForm* m_select = nullptr;
    TTexOb* m_teo = nullptr;
    TOprList* m_oprList = nullptr;
    TKontakt* m_kontakt = nullptr;
};

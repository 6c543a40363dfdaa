#pragma once
// The main window: the picture map of the maker's products, the menu that reaches every
// function, the status bar with the clock, and the hand-off to the working windows.

#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace Ui {
class TMainForm;
}

namespace app {
class ObjectsLibrary;
class PicturesAhead;
class WorkingWindows;
} // namespace app

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The working windows the commands open.
    void setWindows(app::WorkingWindows* windows, app::ObjectsLibrary* library);

    // What "Перенести в базу на сервере…" does.
    void setMoveToServer(std::function<void()> action) { m_moveToServer = std::move(action); }

    // The status bar panels, left to right (0..3).
    QLabel* statusPanel(int index) const;

    static const QString kVersionMessage;

public Q_SLOTS:
    void FormCreate();
    void Timer1Timer();
    void N9Click();
    void N44Click();
    void N5Click();
    void N10Click();
    void N11Click();
    void NObjectsClick();
    void NPriceListClick();
    void NStoreSettingsClick();
    void NMoveToServerClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpPictures();
    void showPictures();
    void setUpCaptions();
    void setUpStatusBar();

    std::unique_ptr<app::PicturesAhead> m_picturesAhead; // read while the window is made
    std::unique_ptr<Ui::TMainForm> ui;
    QTimer* Timer1 = nullptr;
    QList<QLabel*> m_panels;
    QLabel* LabelCurrentObject = nullptr;
    app::WorkingWindows* m_windows = nullptr;
    std::function<void()> m_moveToServer;
};

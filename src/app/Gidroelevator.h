#pragma once
// The equipment selection window, shared by four product families; its caption is its mode.

#include <QMainWindow>

class TSelectRtForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TSelectRtForm(QWidget* mainForm);

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QWidget* m_mainForm;
};

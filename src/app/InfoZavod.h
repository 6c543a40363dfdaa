#pragma once
// The factory information window.

#include <QMainWindow>

class TInfoForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* mainForm);

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QWidget* m_mainForm;
};

#pragma once
// The contacts window.

#include <QMainWindow>

class TKontakt : public QMainWindow {
    Q_OBJECT
public:
    explicit TKontakt(QWidget* mainForm);

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QWidget* m_mainForm;
};

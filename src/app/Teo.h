#pragma once
// The feasibility study window.

#include <QMainWindow>

class TTexOb : public QMainWindow {
    Q_OBJECT
public:
    explicit TTexOb(QWidget* mainForm);

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QWidget* m_mainForm;
};

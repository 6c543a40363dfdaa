#pragma once
// The questionnaire window; its caption tells which questionnaire it shows.

#include <QMainWindow>

class TOprList : public QMainWindow {
    Q_OBJECT
public:
    explicit TOprList(QWidget* mainForm);

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    QWidget* m_mainForm;
};

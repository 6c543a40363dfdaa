#include "Gidroelevator.h"

#include "handoff.h"

#include <QCloseEvent>

TSelectRtForm::TSelectRtForm(QWidget* mainForm)
    : QMainWindow(nullptr)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("SelectRtForm"));
    setWindowTitle(QStringLiteral(""));
    app::applyWindowFont(this);
    app::makeFixedToolWindow(this, 946, 445);
}

void TSelectRtForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
}

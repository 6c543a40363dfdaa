#include "InfoZavod.h"

#include "handoff.h"

#include <QCloseEvent>

TInfoForm::TInfoForm(QWidget* mainForm)
    : QMainWindow(nullptr)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Информация о заводе"));
    app::applyWindowFont(this);
    app::makeFixedToolWindow(this, 937, 441);
}

void TInfoForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
}

#include "Oprosnik.h"

#include "handoff.h"

#include <QCloseEvent>

TOprList::TOprList(QWidget* mainForm)
    : QMainWindow(nullptr)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("OprList"));
    setWindowTitle(QStringLiteral(""));
    app::applyWindowFont(this);
    app::makeFixedToolWindow(this, 800, 600);
}

void TOprList::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
}

#include "Kontakts.h"

#include "handoff.h"

#include <QCloseEvent>

TKontakt::TKontakt(QWidget* mainForm)
    : QMainWindow(nullptr)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("Kontakt"));
    setWindowTitle(QStringLiteral("Контакты"));
    app::applyWindowFont(this);
    app::makeFixedToolWindow(this, 756, 480);
}

void TKontakt::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
}

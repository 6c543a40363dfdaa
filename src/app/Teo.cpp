#include "Teo.h"

#include "handoff.h"

#include <QCloseEvent>

TTexOb::TTexOb(QWidget* mainForm)
    : QMainWindow(nullptr)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("TexOb"));
    setWindowTitle(QStringLiteral("Технико-экономическое обоснование"));
    app::applyWindowFont(this);
    app::makeFixedToolWindow(this, 800, 600);
}

void TTexOb::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    app::returnToMainWindow(m_mainForm);
}

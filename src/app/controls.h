#pragma once
// Controls of the windows made in code rather than from a form, each under its objectName.

#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace app {

inline QLineEdit* makeEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

inline QPushButton* makeButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

} // namespace app

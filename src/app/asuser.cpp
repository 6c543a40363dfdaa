/*
 * Sets a control from code, then emits the signal Qt reserves for user actions, with the resulting
 * state.
 */
#include "asuser.h"

#include <QCheckBox>
#include <QComboBox>

namespace app {

void chooseAsUser(QComboBox* list, int item)
{
    list->setCurrentIndex(item);
    Q_EMIT list->activated(list->currentIndex());
}

void checkAsUser(QCheckBox* box, bool checked)
{
    box->setChecked(checked);
    Q_EMIT box->clicked(box->isChecked());
}

} // namespace app

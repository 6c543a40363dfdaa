/*
 * Carries the state of named input widgets to JSON and back. captureControls builds one object per
 * control under its object name, and restoreControls finds each widget again by that name; in
 * both, the widget's class decides which fields are used. The remaining functions build or read
 * single states with the same keys, or turn a whole set into compact JSON text and back.
 */
#include "documentcontrols.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace app {

namespace {
const QString kText = QStringLiteral("text");
const QString kItem = QStringLiteral("item");
const QString kChecked = QStringLiteral("checked");
} // namespace

QJsonObject captureControls(const QWidget* window, const QStringList& names)
{
    QJsonObject states;
    for (const QString& name : names) {
        // A name with no widget gives null, which qobject_cast passes through, so it adds no
        // entry; nor does a widget of another class.
        const QWidget* control = window->findChild<QWidget*>(name);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            states.insert(name, QJsonObject{{kText, edit->text()}});
        else if (const auto* list = qobject_cast<const QComboBox*>(control))
            states.insert(name, QJsonObject{{kItem, list->currentIndex()}, {kText, list->currentText()}});
        else if (const auto* box = qobject_cast<const QCheckBox*>(control))
            states.insert(name, QJsonObject{{kChecked, box->isChecked()}});
        else if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
            states.insert(name, QJsonObject{{kText, area->toPlainText()}});
    }
    return states;
}

void restoreControls(QWidget* window, const QJsonObject& states)
{
    for (auto it = states.begin(); it != states.end(); ++it) {
        QWidget* control = window->findChild<QWidget*>(it.key());
        const QJsonObject state = it.value().toObject();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(state.value(kText).toString());
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            // A missing or non-integer item becomes -1 and fails the range check; in a list of 3
            // items, 3 is refused too.
            const int item = state.value(kItem).toInt(-1);
            if (item >= 0 && item < list->count()) {
                list->setCurrentIndex(item);
                // setCurrentIndex does not emit activated, so it is emitted here, once a handler
                // can read the new item.
                Q_EMIT list->activated(item);
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            const bool checked = state.value(kChecked).toBool();
            box->setChecked(checked);
            // setChecked does not emit clicked; it is sent even when the box already had this
            // state.
            Q_EMIT box->clicked(checked);
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
            area->setPlainText(state.value(kText).toString());
        }
    }
}

QString keptText(const QJsonObject& states, const QString& name)
{
    return states.value(name).toObject().value(kText).toString();
}

QJsonObject keptTextState(const QString& text)
{
    return QJsonObject{{kText, text}};
}

QJsonObject keptItemState(int item)
{
    return QJsonObject{{kItem, item}};
}

int keptItem(const QJsonObject& states, const QString& name)
{
    return states.value(name).toObject().value(kItem).toInt(-1);
}

bool keptChecked(const QJsonObject& states, const QString& name)
{
    return states.value(name).toObject().value(kChecked).toBool();
}

QString statesText(const QJsonObject& states)
{
    return QString::fromUtf8(QJsonDocument(states).toJson(QJsonDocument::Compact));
}

QJsonObject statesOf(const QString& text)
{
    // Text that is not JSON, or whose top level is an array, gives an empty object.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace app

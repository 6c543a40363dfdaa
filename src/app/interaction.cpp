/*
 * Ties a window to the Interaction that answers for its user. giveInteraction leaves the value's
 * address on the window as a dynamic property; interactionOf climbs from a widget to find it, and
 * chooseFile and userSettings go through that lookup. The dialog functions are defaults that a
 * plain Interaction carries.
 */
#include "interaction.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QSettings>
#include <QVariant>
#include <QWidget>

namespace app {

namespace {
// The window's interaction, as the address of the program's value.
constexpr char kInteractionProperty[] = "podborInteraction";
} // namespace

QString chooseObjectInDialog(QWidget* parent, const QStringList& names)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, QStringLiteral("Объект"),
        QStringLiteral("Объект не выбран. Выберите объект или введите название нового:"), names, 0, true, &ok);
    return ok ? chosen : QString();
}

QString chooseFileInDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed into the open dialog is taken as it is; a file that is not there is
    // reported by its reading, with the system's reason.
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.offered.isEmpty())
        dialog.selectFile(request.offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

int chooseItemInDialog(QWidget* parent, const QString& title, const QString& text, const QStringList& items)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, title, text, items, 0, false, &ok);
    // The dialog returns text, not a position, so the items must differ: among "a", "b", "a" the
    // third would give 0.
    return ok ? int(items.indexOf(chosen)) : -1;
}

void giveInteraction(QWidget* window, const Interaction& interaction)
{
    // Only the pointer is stored, and its type must stay the const Interaction* that interactionOf
    // reads back.
    window->setProperty(kInteractionProperty, QVariant::fromValue(&interaction));
}

const Interaction& interactionOf(const QWidget* widget)
{
    // The widget itself is tried first, and parentWidget also leads out of a dialog to its owner,
    // so a dialog inherits the interaction of the window it was opened over.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant given = widget->property(kInteractionProperty);
        if (given.isValid())
            return *given.value<const Interaction*>();
    }
    // Built on first need and kept until the program ends, so the returned reference stays valid;
    // a null widget arrives here directly.
    static const Interaction desktop;
    return desktop;
}

QString chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    return interactionOf(parent).fileChoice(parent, request);
}

std::unique_ptr<QSettings> settingsOf(const Interaction& interaction)
{
    if (interaction.settingsPath.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(interaction.settingsPath, QSettings::IniFormat);
}

std::unique_ptr<QSettings> userSettings(const QWidget* window)
{
    return settingsOf(interactionOf(window));
}

} // namespace app

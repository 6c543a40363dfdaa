/*
 * Builds a dialog that passes each typed password to the `attempt` callback and closes with
 * success once the callback returns an empty reason. The constructor lays out the controls and
 * connects the buttons; ButtonConnectClick() runs the attempt and either shows the reason through
 * showError() and stays open, or emits connected() and accepts. The owner can call showError()
 * before opening the dialog, so an earlier refusal is visible from the start.
 */
#include "PasswordDialog.h"

#include "clientarea.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// `attempt` must hold a callable: ButtonConnectClick() calls it without a check, and an empty
// std::function throws.
TPasswordDialog::TPasswordDialog(QWidget* parent, const QString& where,
                                 std::function<QString(const QString& password)> attempt)
    : QDialog(parent), m_attempt(std::move(attempt))
{
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(QStringLiteral("Подключение к базе объектов"));
    app::applyWindowFont(this);
    setWindowModality(Qt::WindowModal);

    LabelStorePrompt = new QLabel(QStringLiteral("Пароль для базы объектов %1:").arg(where));
    LabelStorePrompt->setObjectName(QStringLiteral("LabelStorePrompt"));
    LabelStorePrompt->setWordWrap(true);
    EditStorePassword = new QLineEdit;
    EditStorePassword->setObjectName(QStringLiteral("EditStorePassword"));
    EditStorePassword->setEchoMode(QLineEdit::Password);
    LabelStorePrompt->setBuddy(EditStorePassword);
    CheckRememberPassword = new QCheckBox(QStringLiteral("Запомнить"));
    CheckRememberPassword->setObjectName(QStringLiteral("CheckRememberPassword"));
    CheckRememberPassword->setToolTip(QStringLiteral("Пароль хранится в связке ключей рабочего стола"));
    LabelStoreError = new QLabel;
    LabelStoreError->setObjectName(QStringLiteral("LabelStoreError"));
    LabelStoreError->setWordWrap(true);
    LabelStoreError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette red = LabelStoreError->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    LabelStoreError->setPalette(red);
    // Hidden until showError() has a reason, so the empty label takes no room in the column.
    LabelStoreError->hide();
    ButtonConnect = new QPushButton(QStringLiteral("Подключиться"));
    ButtonConnect->setObjectName(QStringLiteral("ButtonConnect"));
    // Enter in the password field presses this button.
    ButtonConnect->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonConnect);
    buttons->addWidget(ButtonCancel);
    // Installing the layout on the dialog makes the dialog the parent of the widgets created above
    // without one, so it deletes them.
    auto* column = new QVBoxLayout(this);
    column->addWidget(LabelStorePrompt);
    column->addWidget(EditStorePassword);
    column->addWidget(CheckRememberPassword);
    column->addWidget(LabelStoreError);
    column->addStretch();
    column->addLayout(buttons);
    setMinimumWidth(420);

    connect(ButtonConnect, &QPushButton::clicked, this, &TPasswordDialog::ButtonConnectClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TPasswordDialog::~TPasswordDialog() = default;

// An empty reason hides the label again, so the same call both shows and clears an error.
void TPasswordDialog::showError(const QString& reason)
{
    LabelStoreError->setText(reason);
    LabelStoreError->setVisible(!reason.isEmpty());
}

bool TPasswordDialog::remember() const
{
    return CheckRememberPassword->isChecked();
}

void TPasswordDialog::ButtonConnectClick()
{
    const QString password = EditStorePassword->text();
    // The connection waits at most the connect timeout; the cursor says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on the window's own thread and blocks it until the attempt ends. Override cursors
    // stack, so the one set above needs exactly one restore.
    const QString failure = m_attempt(password);
    QGuiApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        showError(failure);
        // The refused password stays in the field, selected, so typing replaces it at once.
        EditStorePassword->selectAll();
        EditStorePassword->setFocus();
        return;
    }
    // Emitted before accept(), so directly connected receivers have the password before the dialog
    // reports that it finished. Cancelling goes through reject() and emits nothing here.
    Q_EMIT connected(password, remember());
    accept();
}

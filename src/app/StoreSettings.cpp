/*
 * Lets the user choose where the objects are kept, a local file or a PostgreSQL server, and try
 * the server before saving. The stored choice comes from the library through FormShow into the
 * fields, and typedChoice reads the fields back into the same structure for both buttons. Testing
 * hands the library a connection attempt and shows the answer in the label without storing
 * anything; saving stores the choice without connecting. Server fields are checked for blanks only
 * when a server is about to be used.
 */
#include "StoreSettings.h"

#include "clientarea.h"
#include "controls.h"
#include "keyboard.h"
#include "messages.h"
#include "objectslibrary.h"

#include "store/postgresdialect.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Size of the client area in pixels; the border is fixed, so the user cannot enlarge it and every
// field has to fit in it.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 380;

const char16_t* const kHostMissingMessage = u"Введите адрес сервера базы объектов";
const char16_t* const kDatabaseMissingMessage = u"Введите название базы на сервере";
const char16_t* const kUserMissingMessage = u"Введите имя пользователя на сервере";
// The %1 takes the server database's description or the local file path, whichever was chosen.
const char16_t* const kSavedMessage =
    u"Настройки базы объектов сохранены. Программа работает с базой \"%1\" со следующей команды.";

} // namespace

// The library is used here at once for its path, so it must not be null, and the window keeps the
// pointer without owning it. Both radio buttons start unchecked and the fields blank until
// FormShow fills them.
TStoreSettingsForm::TStoreSettingsForm(app::ObjectsLibrary* library) : m_library(library)
{
    setObjectName(QStringLiteral("StoreSettingsForm"));
    setWindowTitle(QStringLiteral("Настройки базы объектов"));
    app::applyWindowFont(this);

    RadioLocalStore = new QRadioButton(QStringLiteral("Файл на этом компьютере"));
    RadioLocalStore->setObjectName(QStringLiteral("RadioLocalStore"));
    RadioServerStore = new QRadioButton(QStringLiteral("Сервер PostgreSQL"));
    RadioServerStore->setObjectName(QStringLiteral("RadioServerStore"));
    LabelLocalPath = new QLabel(QDir::toNativeSeparators(library->path()));
    LabelLocalPath->setObjectName(QStringLiteral("LabelLocalPath"));
    LabelLocalPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelLocalPath->setWordWrap(true);
    LabelLocalPath->setIndent(20);
    EditStoreHost = app::makeEdit(QStringLiteral("EditStoreHost"));
    EditStorePort = app::makeEdit(QStringLiteral("EditStorePort"));
    // The validator still lets an empty field or a 0 stand while typing, so typedChoice handles
    // those itself.
    EditStorePort->setValidator(new QIntValidator(1, 65535, EditStorePort));
    EditStorePort->setMaximumWidth(80);
    EditStoreDatabase = app::makeEdit(QStringLiteral("EditStoreDatabase"));
    EditStoreUser = app::makeEdit(QStringLiteral("EditStoreUser"));
    ComboBoxStoreSsl = new QComboBox;
    ComboBoxStoreSsl->setObjectName(QStringLiteral("ComboBoxStoreSsl"));
    // These words are the stored values as well as the captions: typedChoice takes the current
    // text as sslmode, so rewording an item changes what is saved.
    ComboBoxStoreSsl->addItems({QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require"),
                                QStringLiteral("verify-full")});
    LabelConnectionResult = new QLabel;
    LabelConnectionResult->setObjectName(QStringLiteral("LabelConnectionResult"));
    LabelConnectionResult->setWordWrap(true);
    LabelConnectionResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelConnectionResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines is held from the start, because a refusal may wrap over several lines
    // in a window that cannot grow.
    LabelConnectionResult->setMinimumHeight(3 * LabelConnectionResult->fontMetrics().lineSpacing());
    ButtonTestConnection = app::makeButton(QStringLiteral("ButtonTestConnection"),
                                           QStringLiteral("Проверить соединение"));
    ButtonSaveStoreSettings = app::makeButton(QStringLiteral("ButtonSaveStoreSettings"), QStringLiteral("Сохранить"));
    ButtonExit = app::makeButton(QStringLiteral("ButtonExit"), QStringLiteral("Выход"));
    ButtonExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto* server = new QFormLayout;
    server->addRow(QStringLiteral("&Сервер:"), EditStoreHost);
    server->addRow(QStringLiteral("&Порт:"), EditStorePort);
    server->addRow(QStringLiteral("&База:"), EditStoreDatabase);
    server->addRow(QStringLiteral("По&льзователь:"), EditStoreUser);
    server->addRow(QStringLiteral("&Шифрование:"), ComboBoxStoreSsl);
    server->setContentsMargins(20, 0, 0, 0);

    auto* choice = new QVBoxLayout;
    choice->addWidget(RadioLocalStore);
    choice->addWidget(LabelLocalPath);
    choice->addWidget(RadioServerStore);
    choice->addLayout(server);
    auto* box = new QGroupBox(QStringLiteral("Где хранятся объекты"));
    // Setting the layout makes the box the parent of both radio buttons, which is what makes them
    // exclude each other.
    box->setLayout(choice);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonTestConnection);
    buttons->addStretch();
    buttons->addWidget(ButtonSaveStoreSettings);
    buttons->addWidget(ButtonExit);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(box);
    column->addWidget(LabelConnectionResult, 1);
    column->addLayout(buttons);
    setCentralWidget(central);

    connect(RadioLocalStore, &QRadioButton::toggled, this, &TStoreSettingsForm::RadioStoreClick);
    connect(RadioServerStore, &QRadioButton::toggled, this, &TStoreSettingsForm::RadioStoreClick);
    connect(ButtonTestConnection, &QPushButton::clicked, this, &TStoreSettingsForm::ButtonTestConnectionClick);
    connect(ButtonSaveStoreSettings, &QPushButton::clicked, this, &TStoreSettingsForm::ButtonSaveStoreSettingsClick);
    connect(ButtonExit, &QPushButton::clicked, this, &QWidget::close);

    app::setUpClientArea(this, QSize(kClientWidth, kClientHeight), app::Border::Fixed);
    app::setUpKeyboard(this);
}

TStoreSettingsForm::~TStoreSettingsForm() = default;

void TStoreSettingsForm::FormShow()
{
    // Each showing reads the stored choice again, so edits left unsaved are dropped, and the
    // previous test's answer is cleared too.
    showChoice(m_library->storeChoice());
    showAnswer(QString(), false);
}

void TStoreSettingsForm::showChoice(const app::StoreChoice& choice)
{
    (choice.server ? RadioServerStore : RadioLocalStore)->setChecked(true);
    EditStoreHost->setText(choice.host);
    // A stored port of 0 or less is shown as the default PostgreSQL port.
    EditStorePort->setText(QString::number(choice.port > 0 ? choice.port : store::kPostgresPort));
    EditStoreDatabase->setText(choice.database);
    EditStoreUser->setText(choice.user);
    // The list is not editable, so a stored mode missing from it leaves the current selection as
    // it was.
    ComboBoxStoreSsl->setCurrentText(choice.sslmode);
    // Called directly because a radio button that is already checked sends no toggled signal, and
    // the fields would then keep their earlier state.
    RadioStoreClick();
}

// Reads the server fields even when the local file is chosen, so typed server details travel with
// a local choice as well.
app::StoreChoice TStoreSettingsForm::typedChoice() const
{
    app::StoreChoice choice;
    choice.server = RadioServerStore->isChecked();
    choice.host = EditStoreHost->text().trimmed();
    choice.port = EditStorePort->text().trimmed().toInt();
    // Text that is not a number converts to 0, so a blank port and "0" both become the default,
    // while "6432" stays 6432.
    if (choice.port <= 0)
        choice.port = store::kPostgresPort;
    choice.database = EditStoreDatabase->text().trimmed();
    choice.user = EditStoreUser->text().trimmed();
    choice.sslmode = ComboBoxStoreSsl->currentText();
    return choice;
}

// A switch toggles both buttons and so runs this twice; it looks at the state, not at the sender,
// and the result is the same each time.
void TStoreSettingsForm::RadioStoreClick()
{
    const bool server = RadioServerStore->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{EditStoreHost, EditStorePort, EditStoreDatabase,
                                                          EditStoreUser, ComboBoxStoreSsl, ButtonTestConnection})
        field->setEnabled(server);
    LabelLocalPath->setEnabled(!server);
}

void TStoreSettingsForm::showAnswer(const QString& text, bool failed)
{
    // Starting from the window's own palette removes the red of an earlier failure when the next
    // answer is a good one.
    QPalette colours = palette();
    if (failed)
        colours.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    LabelConnectionResult->setPalette(colours);
    LabelConnectionResult->setText(text);
}

// Stops at the first blank field in table order: with host and user both empty, only the host is
// asked for, and the cursor goes there. The port is not checked since a blank one has a default.
bool TStoreSettingsForm::serverTyped()
{
    const struct {
        QLineEdit* edit;
        const char16_t* message;
    } needed[] = {{EditStoreHost, kHostMissingMessage},
                  {EditStoreDatabase, kDatabaseMissingMessage},
                  {EditStoreUser, kUserMissingMessage}};
    for (const auto& field : needed)
        if (field.edit->text().trimmed().isEmpty()) {
            app::showMessage(this, QString::fromUtf16(field.message));
            app::takeUserTo(field.edit);
            return false;
        }
    return true;
}

void TStoreSettingsForm::ButtonTestConnectionClick()
{
    const app::StoreChoice choice = typedChoice();
    if (!serverTyped())
        return;
    showAnswer(QStringLiteral("Соединение…"), false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Shared by the attempt, which writes the version, and the success handler, which reads it, so
    // it lives as long as either of them.
    auto version = std::make_shared<QString>();
    // Becomes null if the window is destroyed, and both handlers test it before touching the
    // label.
    QPointer<TStoreSettingsForm> self(this);
    m_library->connectToServer(
        this, app::serverLocation(choice),
        [version](const store::StoreLocation& where) {
            // Stays Other unless serverVersion sets a more exact kind; the library receives it
            // along with the reason.
            store::Refusal kind = store::Refusal::Other;
            const core::Result<QString> answer = store::serverVersion(where, &kind);
            if (!answer)
                return app::ObjectsLibrary::Attempt{answer.reason(), kind};
            *version = *answer;
            return app::ObjectsLibrary::Attempt{};
        },
        [self, version] {
            if (self)
                self->showAnswer(QStringLiteral("Соединение установлено: ") + *version, false);
        },
        [self](const QString& failure) {
            // An empty failure text just clears the label, with no "no connection" prefix.
            if (self)
                self->showAnswer(failure.isEmpty() ? QString() : QStringLiteral("Нет соединения: ") + failure, true);
        });
    QGuiApplication::restoreOverrideCursor();
}

void TStoreSettingsForm::ButtonSaveStoreSettingsClick()
{
    const app::StoreChoice choice = typedChoice();
    // A local choice is saved even with blank server fields.
    if (choice.server && !serverTyped())
        return;
    m_library->setStoreChoice(choice);
    const store::StoreLocation server = app::serverLocation(choice);
    const QString where = choice.server ? store::PostgresDialect(server).where(server.database)
                                        : QDir::toNativeSeparators(m_library->path());
    showAnswer(QString::fromUtf16(kSavedMessage).arg(where), false);
}

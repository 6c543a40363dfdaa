#pragma once
// The settings of the objects database: the file on this computer (the default) or the team's
// PostgreSQL server, with its address, port, database, login and encryption; "Проверить
// соединение" connects with what is typed and answers with the server's version or the
// reason; "Сохранить" keeps the choice in the user's settings (storechoice.h) and lets go of
// the database open until then, so that the next use opens the one chosen. No password is
// typed here: the server asks for it when it wants one.

#include "app/storechoice.h"
#include "app/workingwindow.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class ObjectsLibrary;
}

class TStoreSettingsForm : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    explicit TStoreSettingsForm(app::ObjectsLibrary* library);
    ~TStoreSettingsForm() override;

    void FormShow() override;

    // Handlers.
    void RadioStoreClick();
    void ButtonTestConnectionClick();
    void ButtonSaveStoreSettingsClick();

private:
    app::StoreChoice typedChoice() const;
    void showChoice(const app::StoreChoice& choice);
    void showAnswer(const QString& text, bool failed);
    // Whether the server's address, database and login are typed; else the user is told and
    // taken to the first one missing.
    bool serverTyped();

    app::ObjectsLibrary* m_library;

    QRadioButton* RadioLocalStore = nullptr;
    QRadioButton* RadioServerStore = nullptr;
    QLabel* LabelLocalPath = nullptr;
    QLineEdit* EditStoreHost = nullptr;
    QLineEdit* EditStorePort = nullptr;
    QLineEdit* EditStoreDatabase = nullptr;
    QLineEdit* EditStoreUser = nullptr;
    QComboBox* ComboBoxStoreSsl = nullptr;
    QLabel* LabelConnectionResult = nullptr;
    QPushButton* ButtonTestConnection = nullptr;
    QPushButton* ButtonSaveStoreSettings = nullptr;
    QPushButton* ButtonExit = nullptr;
};

#pragma once
// The password of the team's server, asked when the server wants one and none was given (or
// libpq's ~/.pgpass had none): opened over the window the user works in without stopping the
// program (QDialog::open, not exec), it tries each password typed and shows the server's
// reason when it is refused, staying open; "Запомнить" keeps the password in the desktop's
// keyring. Closing it without connecting leaves the program without the server's objects.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // `where`: the login, server and database, as the prompt names them. `attempt` tries a
    // password and returns why it failed (empty: connected).
    TPasswordDialog(QWidget* parent, const QString& where, std::function<QString(const QString& password)> attempt);
    ~TPasswordDialog() override;

    // The reason of the failed attempt before the dialog opened ("сервер не принял пароль…").
    void showError(const QString& reason);
    bool remember() const;

    void ButtonConnectClick();

Q_SIGNALS:
    // The password was taken by the server; the dialog then closes.
    void connected(const QString& password, bool remember);

private:
    std::function<QString(const QString&)> m_attempt;

    QLabel* LabelStorePrompt = nullptr;
    QLineEdit* EditStorePassword = nullptr;
    QCheckBox* CheckRememberPassword = nullptr;
    QLabel* LabelStoreError = nullptr;
    QPushButton* ButtonConnect = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

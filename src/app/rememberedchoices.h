#pragma once
// The user's choices the program remembers from one start to the next (QSettings): the lists a
// window marks so in its control table (the selection window's unit lists, the pressures'
// basis and the valve's place, the study's building type) and the current object. The file is
// the user's settings, or the one the program's interaction names (interaction.h), so that a
// test keeps its own. A first start finds nothing and leaves every list as the window made it.

#include <QString>

#include <memory>

class QComboBox;
class QSettings;

namespace app {

// Whether a window's control table marks a list as remembered.
enum class Remembered { No, Yes };

class RememberedChoices {
public:
    // The choices kept in `path` (an INI file); empty: the user's settings.
    explicit RememberedChoices(const QString& path = {});
    ~RememberedChoices();
    RememberedChoices(const RememberedChoices&) = delete;
    RememberedChoices& operator=(const RememberedChoices&) = delete;

    // The list's item kept under `key` chosen as the user chooses it (its handlers run), where
    // one is kept and the list has it; from now on every change of the list is kept there.
    // The list must not outlive these choices.
    void remember(QComboBox* list, const QString& key);

    // The current object remembered (its id; 0 for none), and a new one (0: none).
    qint64 currentObject() const;
    void setCurrentObject(qint64 id);

private:
    void keep(const QString& key, const QString& value);

    std::unique_ptr<QSettings> m_settings;
};

// The key a window's list is remembered under: the window's and the list's object names.
QString choiceKey(const QString& window, const QString& list);

} // namespace app

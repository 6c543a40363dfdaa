#pragma once
// The user's choices the program remembers from one start to the next (QSettings): the lists a
// window marks so in its control table (the selection window's unit lists, the pressures'
// basis and the valve's place, the study's building type); the objects library remembers the
// current object in the same settings. The file is the user's settings, or the one the
// program's interaction names (interaction.h), so that a test keeps its own. A first start
// finds nothing and leaves every list as the window made it.

#include <QString>

#include <memory>

class QComboBox;
class QSettings;

namespace app {

struct Interaction;

// Whether a window's control table marks a list as remembered.
enum class Remembered { No, Yes };

class RememberedChoices {
public:
    // The choices kept in the settings of `interaction` (interaction.h: settingsOf).
    explicit RememberedChoices(const Interaction& interaction);
    ~RememberedChoices();
    RememberedChoices(const RememberedChoices&) = delete;
    RememberedChoices& operator=(const RememberedChoices&) = delete;

    // The list's item kept under `key` chosen as the user chooses it (its handlers run), where
    // one is kept and the list has it; from now on every change of the list is kept there.
    // The list must not outlive these choices.
    void remember(QComboBox* list, const QString& key);

private:
    void keep(const QString& key, const QString& value);

    std::unique_ptr<QSettings> m_settings;
};

// The key a window's list is remembered under: the window's and the list's object names.
QString choiceKey(const QString& window, const QString& list);

} // namespace app

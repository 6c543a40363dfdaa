#pragma once
// The customer objects as the program uses them: the database in the user's data folder (or
// where the program's interaction says), opened the first time it is needed (at start only to
// find the current object remembered from the last run), and the current object, under which
// the working windows keep their documents.

#include "core/base/customerobject.h"
#include "store/objectstore.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace app {

struct Interaction;
class RememberedChoices;

inline constexpr const char16_t* kNoCurrentObject = u"Объект не выбран";

// An object's fields as the documents take them (its notes aside).
core::CustomerObject customerObjectOf(const store::ObjectFields& fields);

class ObjectsLibrary : public QObject {
    Q_OBJECT
public:
    // Asks and tells the user through `interaction`, which must outlive the library, and
    // opens the database file it names; remembers the current object in `choices` (none: not
    // remembered), which must outlive it too.
    explicit ObjectsLibrary(const Interaction& interaction, RememberedChoices* choices = nullptr);
    ~ObjectsLibrary() override;

    // The database file of the user: objects.sqlite in the user's data folder.
    static QString defaultPath();
    // The database file this library opens: the interaction's, else the user's.
    QString path() const;

    // The database, opened on first use. When it cannot be opened the user reads its path and
    // the reason (over `parent`) and gets none; the next use tries again.
    store::ObjectStore* store(QWidget* parent);
    bool isOpen() const { return m_store != nullptr; }

    // The current object: its id (0 for none) and its name.
    qint64 currentObject() const { return m_current; }
    QString currentName() const { return m_currentName; }
    // What the status bar shows: the current object's name, or that there is none.
    QString currentCaption() const;
    void setCurrentObject(qint64 id, const QString& name);
    // The current object's fields, as the documents take them; none when none is current or
    // it cannot be read now (the user is told why over `parent`).
    std::optional<core::CustomerObject> currentFields(QWidget* parent);
    // The current object of the last run, if it is still in the database; one that is no
    // longer there is forgotten without a word. A database that cannot be opened now leaves
    // no object current, and says why when it is next needed.
    void restoreCurrentObject();

    // Asks which object to keep a document with, none being current: one of the objects, or
    // a new one by the name typed (the interaction's object choice); it becomes the current
    // one. False when the user cancels.
    bool askForObject(QWidget* parent);

Q_SIGNALS:
    void currentObjectChanged(const QString& caption);

private:
    // A failure the user reads over `parent` (which may be none).
    void tell(QWidget* parent, const QString& text) const;
    // The database, opened if it is not yet: none and the reason when it cannot be opened.
    core::Result<store::ObjectStore*> opened();

    const Interaction& m_interaction;
    RememberedChoices* m_choices;
    std::unique_ptr<store::ObjectStore> m_store;
    qint64 m_current = 0;
    QString m_currentName;
};

} // namespace app

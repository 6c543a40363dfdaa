#pragma once
// The customer objects as the program uses them: the database in the user's data folder,
// opened the first time it is needed (never at start), and the current object, under which
// the working windows keep their documents.

#include "store/objectstore.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace app {

inline constexpr const char16_t* kNoCurrentObject = u"Объект не выбран";

class ObjectsLibrary : public QObject {
    Q_OBJECT
public:
    ObjectsLibrary();
    ~ObjectsLibrary() override;

    // The database file: objects.sqlite in the user's data folder.
    static QString defaultPath();
    // Tests keep their databases elsewhere; an empty path restores the default.
    static void setPathForTesting(const QString& path);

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

    // Asks which object to keep a document with, none being current: one of the objects, or
    // a new one by the name typed; it becomes the current one. False when the user cancels.
    bool askForObject(QWidget* parent);
    // Tests answer instead of the user: the function gets the names offered and returns the
    // name chosen or typed (empty: cancelled). An empty function restores the dialog.
    using ObjectChoice = std::function<QString(const QStringList& names)>;
    static void setObjectChoiceForTesting(ObjectChoice choice);

Q_SIGNALS:
    void currentObjectChanged(const QString& caption);

private:
    std::unique_ptr<store::ObjectStore> m_store;
    qint64 m_current = 0;
    QString m_currentName;
};

} // namespace app

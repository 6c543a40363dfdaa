/*
 * Copies the objects of the local database file to the PostgreSQL server chosen in the settings.
 * The command first makes sure of its two ends, the server through the library and the file
 * through a store opened just for this run, then reads both, asks the user once, and hands
 * everything to the server in a single call. Each step that fails or is declined ends the command
 * with the server unchanged.
 */
#include "movetoserver.h"

#include "messages.h"
#include "objectslibrary.h"
#include "storechoice.h"

#include "store/postgresdialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace app {

namespace {
const char16_t* const kChooseServerMessage =
    u"Сначала выберите сервер PostgreSQL в настройках базы (Объекты \u2192 Настройки базы…) и сохраните их.";
const char16_t* const kNoFileMessage = u"На этом компьютере нет файла базы объектов \"%1\": переносить нечего.";
const char16_t* const kEmptyFileMessage = u"В файле \"%1\" нет объектов: переносить нечего.";
// %1: how many objects, %2: documents, %3: the file, %4: the server.
const char16_t* const kMoveQuestion =
    u"Перенести объекты (%1) и их документы (%2) из файла \"%3\" в базу на сервере \"%4\"? Файл не изменится.";
// %1: the names, each in quotes.
const char16_t* const kNamesTakenQuestion =
    u"На сервере уже есть объекты с такими названиями: %1. Перенести их все равно (на сервере будут оба)?";
const char16_t* const kKeepBoth = u"Оставить оба";
const char16_t* const kCancel = u"Отмена";
// %1: the server, %2: objects, %3: documents, %4: versions.
const char16_t* const kMovedMessage =
    u"Перенесено в базу на сервере \"%1\": объектов %2, документов %3, версий %4. Файл на этом компьютере не изменен.";
} // namespace

void moveToServer(QWidget* parent, ObjectsLibrary& library)
{
    const StoreChoice choice = library.storeChoice();
    if (!choice.server) {
        showMessage(parent, QString::fromUtf16(kChooseServerMessage));
        return;
    }
    store::ObjectStore* server = library.store(parent);
    if (!server)
        return; // told why, or the password is being asked
    // The library's path names the local file even while a server is chosen, so it still leads to
    // the objects to be moved.
    const QString file = library.path();
    if (!QFileInfo::exists(file)) {
        showMessage(parent, QString::fromUtf16(kNoFileMessage).arg(QDir::toNativeSeparators(file)));
        return;
    }
    core::Result<std::unique_ptr<store::ObjectStore>> local = store::openObjectStore(store::localFile(file));
    if (!local) {
        showMessage(parent, local.reason(), MessageKind::Critical);
        return;
    }
    // Both sides are read before the user is asked, so the question can give real counts and name
    // the clashes.
    const core::Result<QList<store::KeptObject>> all = store::everything(**local);
    const core::Result<QList<store::ObjectRecord>> there = server->objects();
    if (!all || !there) {
        showMessage(parent, all ? there.reason() : all.reason(), MessageKind::Critical);
        return;
    }
    const QString fileName = (*local)->where();
    if (all->isEmpty()) {
        showMessage(parent, QString::fromUtf16(kEmptyFileMessage).arg(fileName));
        return;
    }

    // Names are compared exactly, letter case included. With "A" and "B" in the file and "B" on
    // the server, only "B" is listed as taken.
    QSet<QString> names;
    for (const store::ObjectRecord& object : *there)
        names.insert(object.fields.name);
    QStringList taken;
    int documents = 0;
    for (const store::KeptObject& object : *all) {
        documents += int(object.documents.size());
        if (names.contains(object.record.fields.name))
            taken.append(QLatin1Char('"') + object.record.fields.name + QLatin1Char('"'));
    }
    bool keepBoth = false;
    if (!taken.isEmpty()) {
        // One question is asked, not two: agreeing to keep both is also the consent to move. Only
        // index 0 goes on; Esc answers with the last button, the cancelling one.
        if (askChoice(parent, QString::fromUtf16(kNamesTakenQuestion).arg(taken.join(QStringLiteral(", "))),
                      {QString::fromUtf16(kKeepBoth), QString::fromUtf16(kCancel)})
            != 0)
            return;
        keepBoth = true;
    } else if (!askYesNo(
                   parent,
                   QString::fromUtf16(kMoveQuestion).arg(all->size()).arg(documents).arg(fileName, server->where()))) {
        return;
    }
    // With keepBoth false the server refuses names it already has, which covers an object added
    // there while the question was open.
    const core::Result<store::CopySummary> moved = server->addObjects(*all, keepBoth);
    if (!moved) {
        showMessage(parent, moved.reason(), MessageKind::Critical);
        return;
    }
    showMessage(parent,
                QString::fromUtf16(kMovedMessage)
                    .arg(server->where())
                    .arg(moved->objects)
                    .arg(moved->documents)
                    .arg(moved->versions));
}

} // namespace app

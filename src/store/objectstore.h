#pragma once
// The customer objects and their documents as the program keeps them: for each object its
// name, address, customer, contact and notes, and the documents made for it (sizings,
// questionnaires, feasibility studies), each with every version it was saved in.
//
// ObjectStore is what the program uses; openObjectStore() opens the store a StoreLocation
// names. Every store keeps each change as one transaction: a process that dies in the
// middle of a save leaves the objects as they were before it.

#include "core/base/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace store {

// The backend of the objects database on this computer: an SQLite file.
inline constexpr const char16_t* kSqliteBackend = u"sqlite";
// The backend of the objects database a team shares: a PostgreSQL server.
inline constexpr const char16_t* kPostgresBackend = u"postgresql";

// The database's file name in the user's data folder.
inline constexpr const char16_t* kObjectsFileName = u"objects.sqlite";

// Where the objects are kept: the backend by name and its database (for an SQLite file its
// path; on a server the database's name there, with the server's address, the login, how
// the connection is encrypted and the password).
struct StoreLocation {
    QString backend;
    QString database;
    QString host = {};
    int port = 0; // 0: the backend's own
    QString user = {};
    QString sslmode = {}; // libpq's: "disable", "prefer", "require", "verify-full"; empty: "prefer"
    // Held in memory only, to connect again after a lost connection; never written anywhere.
    // Empty: none given (libpq then looks in ~/.pgpass or PGPASSFILE).
    QString password = {};
};

// The SQLite file at `path`.
inline StoreLocation localFile(const QString& path)
{
    StoreLocation location;
    location.backend = QString::fromUtf16(kSqliteBackend);
    location.database = path;
    return location;
}

// What a failure was, where the program does something other than tell it.
enum class FailureKind {
    Other,
    // The server is out of reach or closed the connection; the next command connects anew.
    LostConnection,
    // The server wants a password and none was given, or the one given is wrong.
    PasswordWanted,
    // The database's owner has not given the user the right to do it; nothing was changed.
    NotAllowed,
};

// What the user types for an object.
struct ObjectFields {
    QString name;
    QString address;
    QString customer;
    QString contact;
    QString notes;

    friend bool operator==(const ObjectFields&, const ObjectFields&) = default;
};

struct ObjectRecord {
    qint64 id = 0;
    ObjectFields fields;
    QDateTime created;
    QDateTime changed;
};

// A document as the store keeps it: the name of its kind, its title, its inputs as the text the
// program wrote them in (kept and read back as they are; the store does not read them) and the
// lines of its last result.
struct DocumentContent {
    QString kind;
    QString title;
    QString inputs;
    QStringList lines;

    friend bool operator==(const DocumentContent&, const DocumentContent&) = default;
};

// One saved version of a document.
struct DocumentVersion {
    qint64 documentId = 0;
    int version = 0; // 1 for the first save
    QDateTime saved;
    DocumentContent content;
};

// A line of an object's list of documents, or of a document's history.
struct DocumentSummary {
    qint64 documentId = 0;
    QString kind;
    QString title;
    int version = 0;
    QDateTime saved;
};

// An object with every version of each of its documents, as one store hands them to another.
struct KeptDocument {
    QString kind;
    QList<DocumentVersion> versions; // the oldest first
};
struct KeptObject {
    ObjectRecord record;
    QList<KeptDocument> documents;
};

// What a copy from another store brought.
struct CopySummary {
    int objects = 0;
    int documents = 0;
    int versions = 0;
};

// A failure is a reason the user reads, naming the database and the cause.
class ObjectStore {
public:
    virtual ~ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // The database as messages name it (for a file, its full path).
    virtual QString where() const = 0;

    virtual core::Result<qint64> createObject(const ObjectFields& fields) = 0;
    virtual core::Result<> updateObject(qint64 id, const ObjectFields& fields) = 0;
    // Deletes the object with all its documents and their versions.
    virtual core::Result<> deleteObject(qint64 id) = 0;
    virtual core::Result<ObjectRecord> object(qint64 id) const = 0;
    // The objects whose name, address or customer contains `search` (any case; all objects
    // for an empty search), the last changed first.
    virtual core::Result<QList<ObjectRecord>> objects(const QString& search = {}) const = 0;

    // Keeps `content` under the object: as a new document when documentId is 0, else as
    // the next version of that document when it differs from its latest version (a save of
    // unchanged content adds nothing). Returns the version that now is the latest.
    virtual core::Result<DocumentVersion> saveDocument(qint64 objectId, qint64 documentId,
                                                       const DocumentContent& content) = 0;
    // The latest version of each of the object's documents, the last saved first.
    virtual core::Result<QList<DocumentSummary>> documents(qint64 objectId) const = 0;
    // Every version of a document, the newest first.
    virtual core::Result<QList<DocumentSummary>> history(qint64 documentId) const = 0;
    // A version of a document; version 0 is the latest.
    virtual core::Result<DocumentVersion> document(qint64 documentId, int version = 0) const = 0;

    // Adds `objects` (from another store) with every document and version and their times, in
    // one transaction: all or nothing. An object whose name this store already has is refused
    // (naming it) unless `keepBoth`, when both are kept.
    virtual core::Result<CopySummary> addObjects(const QList<KeptObject>& objects, bool keepBoth) = 0;

    // What the last failure of this store was.
    virtual FailureKind lastFailure() const { return FailureKind::Other; }
    // Calls `listener` when another program changed the objects or their documents (a
    // colleague's save on a shared server), as soon as the database says so; none for a
    // backend that does not tell.
    virtual void setChangedElsewhere(std::function<void()> listener) { static_cast<void>(listener); }

protected:
    ObjectStore() = default;
};

// Opens the store at `location`, making the database when there is none and bringing an
// older schema up to this program's. A database that cannot be reached, is not one, was
// written by a newer program or by another program is refused with where it is and the
// reason, and left as it was; so is a backend this program does not know. `kind`, when given,
// gets what a failure was (a server that wants a password, say).
core::Result<std::unique_ptr<ObjectStore>> openObjectStore(const StoreLocation& location, FailureKind* kind = nullptr);

// Every object of `from` with every version of each of its documents.
core::Result<QList<KeptObject>> everything(const ObjectStore& from);

// Connects to the database of `location` and asks its version ("PostgreSQL 15.18 …"), changing
// nothing and keeping no connection: the reason (and in `kind` what it was) when it cannot.
core::Result<QString> serverVersion(const StoreLocation& location, FailureKind* kind = nullptr);

} // namespace store

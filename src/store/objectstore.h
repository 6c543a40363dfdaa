#pragma once
// The customer objects and their documents, kept in one database file: for each object its
// name, address, customer, contact and notes, and the documents made for it (sizings,
// questionnaires, feasibility studies), each with every version it was saved in.
//
// The file is an SQLite database reached through Qt SQL; the connection and the
// dialect-specific settings are made in one place (ObjectStore::open), and every query is
// plain SQL that PostgreSQL runs too. Each change is one transaction: a process that dies in
// the middle of a save leaves the database as it was before it.

#include "core/base/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace store {

// The schema this program writes; a file of a newer schema is refused and left alone.
inline constexpr int kSchemaVersion = 1;

// The database's file name in the user's data folder.
inline constexpr const char16_t* kObjectsFileName = u"objects.sqlite";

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

class ObjectStore {
public:
    // Opens the database at `path`, making the file and its folder when there is none and
    // bringing an older schema up to this one. A file that is not a database, cannot be
    // opened or written, or was written by a newer program is refused with its path and
    // the reason, and left as it was.
    static core::Result<std::unique_ptr<ObjectStore>> open(const QString& path);
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    QString path() const { return m_path; }

    core::Result<qint64> createObject(const ObjectFields& fields);
    core::Result<> updateObject(qint64 id, const ObjectFields& fields);
    // Deletes the object with all its documents and their versions.
    core::Result<> deleteObject(qint64 id);
    core::Result<ObjectRecord> object(qint64 id) const;
    // The objects whose name, address or customer contains `search` (any case; all objects
    // for an empty search), the last changed first.
    core::Result<QList<ObjectRecord>> objects(const QString& search = {}) const;

    // Keeps `content` under the object: as a new document when documentId is 0, else as
    // the next version of that document when it differs from its latest version (a save of
    // unchanged content adds nothing). Returns the version that now is the latest.
    core::Result<DocumentVersion> saveDocument(qint64 objectId, qint64 documentId, const DocumentContent& content);
    // The latest version of each of the object's documents, the last saved first.
    core::Result<QList<DocumentSummary>> documents(qint64 objectId) const;
    // Every version of a document, the newest first.
    core::Result<QList<DocumentSummary>> history(qint64 documentId) const;
    // A version of a document; version 0 is the latest.
    core::Result<DocumentVersion> document(qint64 documentId, int version = 0) const;

    // Tests stop a save here, after its rows are written and before they are committed.
    void setBeforeCommitForTesting(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

private:
    explicit ObjectStore(QString path, QString connection);

    QString m_path;
    QString m_connection;
    std::function<void()> m_beforeCommit;
};

} // namespace store

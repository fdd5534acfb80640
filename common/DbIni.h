#pragma once
// Settings stores: one SQLite file holding table "ini", in which any number of logical INI files
// keep their entries (Name = logical file, Section, Ident, Value). The program's own stores are
// encrypted with the settings password; shipped stores are plain and opened read-only.

#include "IniValues.h"
#include "qzDBUtils.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDBIniFile;

// One entry of a store: its logical file and key.
struct TIniRow {
    QString name;
    QString section;
    QString ident;
    QString value;
};

// One logical file's entries in memory, read as the store's queries read them: the entries in the
// order they were added, each section where its first entry is.
class TIniSnapshot
{
public:
    TIniSnapshot(const QString &name, QList<TIniRow> rows);

    const QList<TIniRow> &Rows() const { return m_rows; }
    // The value of the entry; null when there is none.
    const QString *Find(const QString &section, const QString &ident) const;
    // As TDBIniFile's: appended to Strings.
    void ReadSection(const QString &section, QStringList &strings) const;
    void ReadSections(QStringList &strings) const;
    void ReadSectionValues(const QString &section, QStringList &strings) const;

private:
    friend class TDbIni; // its connection makes the writes it stores in the files it holds
    void Write(const QString &section, const QString &ident, const QString &value);
    // The entry Ident of Section, or the whole section when Ident is null.
    void Remove(const QString &section, const QString *ident);
    void Index();

    QString m_name;
    QList<TIniRow> m_rows;
    QHash<QPair<QString, QString>, qsizetype> m_index;
};

class TDbIni
{
public:
    enum class Access { ReadWrite, ReadOnly };
    struct Connection;

    // Opens exactly FileName; an empty key means a plain file. ReadWrite creates the file, the
    // table and its index when missing; ReadOnly never creates anything and refuses a file without
    // the table. Every page of the file is checked (a read-only file unchanged since this run found
    // it whole is not checked again). Raises EDbIniError, EDbIniDamaged when a page of the file
    // does not read.
    TDbIni(const QString &fileName, const QByteArray &key, Access access = Access::ReadWrite);
    ~TDbIni();
    TDbIni(const TDbIni &) = delete;
    TDbIni &operator=(const TDbIni &) = delete;

    // The program's settings store named FileName: the file chosen by ResolveDbFile (an older plain
    // file converted once, the store kept at Earlier by earlier versions copied in once), encrypted
    // with the settings password. An older file that could not be converted or copied is used
    // read-only this time (an earlier one found damaged is named, and a new store made); a damaged
    // file (any of its pages), or one written under another key, is moved aside, the user is told
    // which of the two, and a new store is made. The earlier file is never moved or changed. Raises EDbIniError only when no store can be had at all: a missing file whose
    // folder refuses a new one (with the system's reason), a damaged one that cannot be moved.
    static std::unique_ptr<TDbIni> Create(const QString &fileName, const QString &earlierName = QString());

    // A shipped store FileName that is there (plain, built outside the program): opened read-only,
    // never created, converted, renamed or rewritten. Null when it cannot be read or is damaged: the
    // user is told, the file named as What ("缩水库文件"), and Error (when given) keeps the reason.
    static std::unique_ptr<TDbIni> OpenShipped(const QString &fileName, const QString &what, QString *error = nullptr);

    // The logical file named by Name's file part ("C:\x\user" and "/x/user" both give "user").
    // It shares this store's connection, which stays open as long as either object lives.
    std::unique_ptr<TDBIniFile> GetIniFile(const QString &name) const;
    // Whether the store holds at least one entry of the logical file named by Name's file part
    // (the name is bound, so a quote in it is only a character); false when the query fails.
    bool Exists(const QString &name) const;

    QString FileName() const;
    bool IsReadOnly() const;

    static QString LogicalName(const QString &name);

    // While a read pass lives, reads of a logical file come from memory: the file is read whole,
    // in one query, when a pass first reads it, and kept for later passes as long as no other
    // connection writes the store (its data version, checked once a pass, stays). A pass's
    // queries run in one read transaction, so the store is read once however many values the
    // work reads; it ends with the last nested pass, before a write and before the thread waits
    // for events (a message box), so that others may write meanwhile. A write is stored at once
    // as always and lands in memory too: the pass reads what it wrote.
    class TReadPass
    {
    public:
        // Null: a pass over no store.
        explicit TReadPass(const TDbIni *store);
        ~TReadPass();
        TReadPass(const TReadPass &) = delete;
        TReadPass &operator=(const TReadPass &) = delete;
        // Ends the pass before the object goes.
        void End();

    private:
        std::shared_ptr<Connection> m_conn;
    };

    // Called with the store's file name and the text of every statement an open store runs, on
    // the thread that runs it; empty: nothing is called. How a test counts a piece of work's reads.
    using TStatementObserver = std::function<void(const QString &fileName, const QString &sql)>;
    static void SetStatementObserver(TStatementObserver observer);

private:
    std::shared_ptr<Connection> m_conn;
};

// An INI file over the entries of one logical name. Every write is stored at once; reads return
// the default when the database fails, and writes, deletes among them, return false when it fails
// or the store is read-only (LastError keeps the reason). A change that fails is told to the user,
// naming the store and the reason, once a run for each store; a read-only store's refusal is not
// (the user was told at its opening that this run keeps nothing).
class TDBIniFile : public TIniValues<TDBIniFile>
{
public:
    TDBIniFile(std::shared_ptr<TDbIni::Connection> conn, const QString &logicalName);
    ~TDBIniFile();
    TDBIniFile(const TDBIniFile &) = delete;
    TDBIniFile &operator=(const TDBIniFile &) = delete;

    QString FileName() const { return m_name; }

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // Writes only when the stored value differs (case-sensitive); reading and writing run in one
    // transaction, so two writers never both add the row.
    bool WriteString(const QString &section, const QString &ident, const QString &value);

    // Append to Strings (never cleared): the keys of a section in the order they were added; each
    // section once, in the order of first appearance; "Ident=Value" lines of a section.
    void ReadSection(const QString &section, QStringList &strings) const;
    void ReadSections(QStringList &strings) const;
    void ReadSectionValues(const QString &section, QStringList &strings) const;
    // Every entry as it stands now, read in one query (within a read pass: as the pass holds
    // them); empty when the query fails. Never changes, so another thread may read it.
    std::shared_ptr<const TIniSnapshot> Snapshot() const;

    bool EraseSection(const QString &section);
    bool DeleteKey(const QString &section, const QString &ident);
    void UpdateFile() {} // every write is stored at once

    QString LastError() const;

private:
    std::shared_ptr<TDbIni::Connection> m_conn;
    const QString m_name;
};

// Writes a new plain store file (a shipped store, built outside the program) with the program's
// schema holding Rows, each under its logical file, readable by every user (mode 0644); the file
// is built beside FileName and renamed into place. False with Error filled on failure.
bool WritePlainIniStore(const QString &fileName, const QList<TIniRow> &rows, QString *error = nullptr);

#pragma once
// Which file a settings store lives in, the one-time conversion of an older plain file into the
// encrypted ".v1" file, the lock that guards it, and the settings password.

#include "FileLock.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Raised when a store cannot be opened or made; carries the database's error text.
class EDbIniError : public std::runtime_error
{
public:
    explicit EDbIniError(const QString &message);
    QString Message() const;
};

// Raised when a store's file is damaged: a page of it does not read.
class EDbIniDamaged : public EDbIniError
{
public:
    using EDbIniError::EDbIniError;
};

// Raised when a store cannot be made or written for its disk, not for its content: a store that
// is not there and whose folder refuses the file, or one whose disk is full.
class EDbIniUnwritable : public EDbIniError
{
public:
    using EDbIniError::EDbIniError;
};

// The logical file a store entry belongs to: Name's file part ("C:\x\user" and "/x/user" both
// give "user").
QString DbLogicalName(const QString &name);

// The lock "QZ_DB_" + Name: the lock file "QZ_DB_" + Name + ".lock" in the maker's data folder,
// shared by every process of the account (TFileLock, let go when its process ends however it ends).
// Not held, with its reason, when the folder or the file cannot be made, or another running process
// holds it for longer than TimeoutMs.
TFileLock AcquireDbMutex(const QString &name, int timeoutMs = 10000);

// FileName + ".v1".
QString DbV1FileName(const QString &fileName);

// The file actually opened for the store named FileName: FileName + ".v1" once it exists; a plain
// (older) FileName is first copied into it encrypted with Password, under the lock of the bare
// file name. The older file is never changed. When the copy cannot be made (or the lock not had),
// the result is FileName itself and the next open tries again.
// Earlier, when given, names the same store where earlier versions kept it (the program folder,
// shared by every account): while neither FileName nor its ".v1" exists, the store found there
// (its ".v1" first, then a plain one) that opens under Password is copied into FileName + ".v1",
// encrypted with Password; the earlier file is only read, never changed, and one that does not
// open under Password (another account's) is left alone. When that copy cannot be made the result
// is the earlier file, to be read this time, and the next open tries again.
QString ResolveDbFile(const QString &fileName, const QByteArray &password, const QString &earlierName = QString());

// True when the file starts like an unencrypted SQLite database (the older form of a store and the
// form of the shipped stores).
bool IsPlainDatabase(const QString &fileName);

// Renames a damaged store or draw database (with its journal files) to a free name beside it
// (Name + "." + time + ".bad") and returns that name; empty when it could not be moved.
QString MoveStoreAside(const QString &fileName);

// The per-installation settings pass phrase: 38 random printable characters, made on first use and
// kept in the maker's data folder in a file only its owner may read. Both programs read the same
// file. Raises EDbIniError when it can neither be read nor made.
QByteArray SettingsPassPhrase();
// The password of the settings stores: the first 30 of the 40 lower-case hexadecimal digits of the
// SHA-1 digest of the pass phrase.
QByteArray SettingsPasswordFor(const QByteArray &passPhrase);
QByteArray SettingsPassword();

#pragma once
// The client id: one text per machine that identifies the installation to the maker's services,
// kept in the per-machine store "qz.user" in the common application-data folder, with the
// per-user machine GUID (TQzFirstTime) as the fall-back. Also the folder lookup and the hash
// used to derive the user id.

#include <QString>

#include <functional>
#include <memory>

// SHA-1 of the UTF-8 form of Text as 40 lower-case hexadecimal digits.
QString Sha1Hex(const QString &text);
// MD5 of the UTF-8 form of Text as 32 lower-case hexadecimal digits.
QString Md5Hex(const QString &text);

// The per-machine client-id store: logical file "qzprt", "sys"/"ClientID" of the encrypted store
// on AppPath::MakerDataDir() + "/qz.user". An open store holds the store's «QZ_DB_pid» lock until
// it is destroyed, so the first lookup is serialised across processes.
class IClientIdStore
{
public:
    virtual ~IClientIdStore() = default;
    virtual QString ReadClientId() = 0;               // "" when none is kept
    virtual void WriteClientId(const QString &id) = 0; // raises when it cannot write
};

// Opens the store (takes the lock first); nullptr or an exception when it cannot be opened.
using TClientIdStoreOpener = std::function<std::unique_ptr<IClientIdStore>()>;
// Replaces the store (tests); an empty opener restores the program's own store.
void SetClientIdStoreOpener(TClientIdStoreOpener opener);

// Sets Id to the client id: the cached one; else the store's, unless Qz.ini holds another per-user
// machine GUID (the store's was made by a run that could not reach Qz.ini: the GUID replaces it in
// the store); else the per-user machine GUID (not copied into the store); else, where Qz.ini
// cannot be reached, a new GUID (lower case, no braces) for this process only, stored nowhere.
// Every failure is swallowed: Id then keeps what it held, and the next call tries again.
// After the first success neither the store nor its lock is touched again.
void ReadClientId(QString &id);
// Forgets the cached client id (the unit's finalisation; tests).
void ClearClientIdCache();

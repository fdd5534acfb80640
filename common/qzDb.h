#pragma once
// The shared settings stores of the maker's programs: "qz.cfg" (logical file "sys": pictures in
// "image", download state in "update"), each account's own in its data folder beside the pass
// phrase that keys it, and the shipped covering-design store "qz.m.cfg" (logical file "matrix") in
// the program folder.

#include <QString>

#include <memory>

class TDbIni;
class TDBIniFile;

class TQzDB
{
public:
    // Opens "qz.cfg"; the first time the account has none, the one earlier versions kept in the
    // program folder is copied in when it is the account's own (TDbIni::Create). When no store can
    // be had at all the user is told and the settings of this run are kept in memory only, so the
    // program still starts; at the program's start (AtStart) a store that cannot be made
    // or written (EDbIniUnwritable: a full disk) is raised instead, for the start to end with the reason, as
    // the draws cannot be kept there either.
    explicit TQzDB(bool atStart = false);
    ~TQzDB();
    TQzDB(const TQzDB &) = delete;
    TQzDB &operator=(const TQzDB &) = delete;

    // The logical file "sys" of "qz.cfg", made on first use and kept.
    TDBIniFile *SysIni();

    // The covering design stored under Section and Ident of "qz.m.cfg" (opened read-only on first
    // use), inflated; an empty text when the store or the entry is missing, empty or damaged. A
    // store that cannot be read or is damaged is left as it is, and the user is told which once.
    QString ReadMatrix(const QString &section, const QString &ident);

    static QString MainFileName();        // the maker's data folder of the account + "qz.cfg"
    static QString EarlierMainFileName(); // program folder + "qz.cfg", where earlier versions kept it
    static QString MatrixFileName();      // program folder + "qz.m.cfg"
    static QString MatrixIniName();       // "matrix"

private:
    std::unique_ptr<TDbIni> m_mainDb;
    std::unique_ptr<TDbIni> m_matrixDb;
    std::unique_ptr<TDBIniFile> m_matrixIni;
    std::unique_ptr<TDBIniFile> m_sysIniFile;
    bool m_matrixFailed = false;
};

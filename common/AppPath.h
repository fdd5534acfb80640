#pragma once
// Where the program's own files live, and how the file names written Windows-style
// ("Data\vqm.db", "soft\splash.jpg") become paths here.
//
// The program folder is only read: what the program ships. Everything it writes for the account
// that runs it lives in that account's own folders, so any number of accounts can start one
// program folder, read-only or not: its settings ("vqm.ini") in the configuration folder, the
// draw database and the files kept for the next start in the data folder, both under the maker's
// folder "qz" of the account's configuration and data homes.

#include <QString>

namespace AppPath {

// The program folder, without a trailing separator: the executable's folder unless a test
// or a portable install pointed it elsewhere with SetProgramDir.
QString ProgramDir();
void SetProgramDir(const QString &dir);

// The common application-data folder shared by the maker's programs (the desktop's generic data
// folder unless a test pointed it elsewhere with SetCommonDataDir), and the maker's folder "qz" in
// it, where the settings pass phrase and the store locks live. Neither is created here.
QString CommonDataDir();
void SetCommonDataDir(const QString &dir);
QString MakerDataDir();

// The account's configuration home (the desktop's generic configuration folder, ~/.config, unless a
// test pointed it elsewhere with SetConfigHomeDir), and the maker's folder "qz" in it, where the
// account's "vqm.ini" lives. Neither is created here.
QString ConfigHomeDir();
void SetConfigHomeDir(const QString &dir);
QString MakerConfigDir();

// The program's data folder of the account: the maker's data folder + "/" + the program code
// (~/.local/share/qz/vqm). The draw database, the last plan and every other file the program keeps
// for its next start live below it, under the same relative names the program folder gave them.
QString AccountDataDir();
// A name below AccountDataDir, resolved as ResolveUnder does ("Data\vqm.db").
QString AccountDataFile(const QString &relativeName);

// The client id's "Qz.ini" in the account's configuration home (~/.config/Qz.ini), where the
// maker's programs keep the per-user machine GUID.
QString ClientIdIniFile();

// Whether Path is a file or folder the program keeps for the account: the maker's configuration
// or data folder of the account or anything below it, or the client id's "Qz.ini"; never what lies
// in a program folder placed among them. Those are the account's alone (FileIO::KeepAccountPathPrivate).
bool IsAccountPath(const QString &path);

// Turns backslashes into "/". Relative names stay relative.
QString NormalizeSeparators(const QString &name);

// Resolves a relative name below Base: separators normalised, and each component matched
// case-insensitively against what exists on disk ("soft" finds "Soft"); components that do not
// exist keep the spelling given.
QString ResolveUnder(const QString &base, const QString &relativeName);

} // namespace AppPath

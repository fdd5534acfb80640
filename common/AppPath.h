#pragma once
// Where the program's own files live, and how the file names written Windows-style
// ("Data\vqm.db", "soft\splash.jpg") become paths here.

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

// Turns backslashes into "/". Relative names stay relative.
QString NormalizeSeparators(const QString &name);

// Resolves a relative name below Base: separators normalised, and each component matched
// case-insensitively against what exists on disk ("soft" finds "Soft"); components that do not
// exist keep the spelling given.
QString ResolveUnder(const QString &base, const QString &relativeName);

} // namespace AppPath

#pragma once
// The program INI on "vqm.ini" in the program folder.

#include <QString>

#include <memory>

class TExtIniFile;

// "vqm.ini" in the program folder, with its full path.
QString ProgramIniFile();

// Opens "vqm.ini" in the program folder. When the file cannot be loaded the program goes on with
// an empty INI kept in memory (the file on disk is left as it is) and the user is told.
std::unique_ptr<TExtIniFile> OpenProgramIni();

// How many past issues a statistic or check covers when "SYSTEM"/"DefaultIssues" is not set.
constexpr int kDefaultIssues = 30;

#pragma once
// The program INI "vqm.ini": the account's own, with the program folder's as its defaults.

#include <QString>

#include <memory>

class TExtIniFile;

// The account's "vqm.ini", with its full path: in the maker's folder of the account's
// configuration home (~/.config/qz/vqm.ini). The program writes only this one.
QString ProgramIniFile();
// The "vqm.ini" of the program folder: shipped defaults (or an earlier version's settings), only
// read.
QString ShippedProgramIniFile();

// Opens the account's "vqm.ini" (on its first start taking in what an earlier version left in the
// program folder, TakeInEarlierFiles), its reads falling back to the program folder's "vqm.ini"
// for keys it lacks. When the account's file cannot be loaded the program goes on with an empty
// INI kept in memory (the file on disk is left as it is) and the user is told; a program-folder
// file the account cannot read gives no defaults, in silence.
std::unique_ptr<TExtIniFile> OpenProgramIni();

// How many past issues a statistic or check covers when "SYSTEM"/"DefaultIssues" is not set.
constexpr int kDefaultIssues = 30;

#pragma once
// The program INI "vqm.ini": the account's own, with the program folder's as its defaults.

#include <QString>

#include <memory>

class TExtIniFile;

// The account's "vqm.ini", with its full path: in the maker's folder of the account's
// configuration home (~/.config/qz/vqm.ini). The program writes only this one.
QString ProgramIniFile();
// The "vqm.ini" of the program folder: shipped defaults (or an earlier version's settings, taken
// in once, TakeInEarlierFiles), only read.
QString ShippedProgramIniFile();

// Opens the account's "vqm.ini", its reads falling back to the program folder's "vqm.ini" for
// keys it lacks, unless that is an earlier version's (which comes in once, by the take-in). When
// the account's file cannot be kept (its folder cannot be made or written) or loaded, the program
// goes on with an INI kept in memory, holding what the file holds where it can be read (the file
// on disk is left as it is), and the user is told, naming the file and the reason, that this run's
// settings will not be kept; a program-folder file the account cannot read gives no defaults, in
// silence.
std::unique_ptr<TExtIniFile> OpenProgramIni();

// How many past issues a statistic or check covers when "SYSTEM"/"DefaultIssues" is not set.
constexpr int kDefaultIssues = 30;

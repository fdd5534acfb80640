#pragma once
// The account's own folders of the program, and what an earlier version left in the program
// folder taken into them once.
//
// Earlier versions wrote "vqm.ini", the draw database "Data/vqm.db", the last plan and the batch
// lists into the program folder. The account's first start after an update copies each of those
// it can read into its own folders before anything reads them; the program folder keeps them as
// they are, for every other account to take in the same way. The account's own "vqm.ini" marks
// the take-in done, and it is put in place last, so a start killed at any point of it takes in
// again and one that finds the mark finds every file in.
//
// A "vqm.ini" shipped in the program folder holds defaults, not an account's settings: it is
// never copied, only read for the keys the account has not set (OpenProgramIni). The one an
// earlier version wrote holds the main window's place on the screen (section "frmMain", keys
// "Left" and "Top"), which every run of it wrote at its close and a shipped file has no use for.
// It is not read as defaults: a key the account deleted does not come back from it. One that a run
// killed before its first close left without the place is read as defaults, so nothing of it is
// lost while the program folder keeps it.

#include <QString>
#include <QStringList>

class TExtIniFile;

// The account's "vqm.ini": in the maker's folder of its configuration home (~/.config/qz/vqm.ini).
QString AccountIniFile();

// Makes the account's configuration folder (MakerConfigDir, private to the account) when it is
// missing and answers why the account's "vqm.ini" cannot be kept there: the folder cannot be made
// or written, in a text that names it and gives the reason; empty when it can.
QString AccountIniFolderProblem();

// Makes the account's data folder (AccountDataDir, private to the account) when it is missing and
// answers why the program cannot keep the account's files there or in the maker's data folder
// above it (the settings stores): a folder cannot be made or written, or, for a start that makes
// the draw database, its disk has no room for what such a start writes; in a text that names the
// folder and gives the reason; empty when it can.
QString AccountDataFolderProblem();

// Whether the program folder's INI file Ini was written by a run of an earlier version (it holds
// the main window's place) rather than shipped as defaults.
bool WrittenByAnEarlierRun(const TExtIniFile &ini);

// On the account's first start after an update (no "vqm.ini" of its own yet): copies each earlier
// data file of the program folder that the account can read and does not hold yet into its own
// place, then puts the mark in place: the earlier version's "vqm.ini", or an empty one where the
// program folder's holds only defaults. A file it cannot read is passed over in silence (another
// account's); nothing is done when there is nothing to take in. One start of the account takes in
// at a time; another waits and finds it done. Where the configuration folder cannot be used
// (AccountIniFolderProblem) the mark is not made and the next start takes in again. Returns each
// file that could not be copied, with the reason; the mark is then not made either.
QStringList TakeInEarlierFiles();

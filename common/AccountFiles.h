#pragma once
// The account's own folders of the program, and what an earlier version left in the program
// folder taken into them once.
//
// Earlier versions wrote "vqm.ini", the draw database "Data/vqm.db", the last plan and the batch
// lists into the program folder. The account that starts first after an update (it has no
// "vqm.ini" of its own yet) copies each of those it can read into its own folders; the program
// folder keeps them as they are, for every other account to take in the same way.

#include <QString>
#include <QStringList>

// The account's "vqm.ini": in the maker's folder of its configuration home (~/.config/qz/vqm.ini).
QString AccountIniFile();

// Makes Folder and the folders above it that are missing; those made here are the account's alone
// (0700). Raises FileIO::EFileError, naming the folder and the reason.
void MakeAccountFolders(const QString &folder);

// What an earlier version kept in the program folder, by its name there, and where the account
// keeps it: the configuration folder for "vqm.ini", the data folder for the rest.
struct TEarlierFile {
    QString Name;
    QString AccountFile;
};
QList<TEarlierFile> EarlierProgramFiles();

// On the account's first start (no "vqm.ini" of its own): copies each earlier file of the program
// folder that the account can read and does not hold yet into its own place. A file it cannot read
// is passed over in silence (another account's). Returns what could not be copied, each with the
// reason; what was copied stays.
QStringList TakeInEarlierFiles();

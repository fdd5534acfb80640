#pragma once
// The first steps of the program's start: what the user's earlier runs, and an earlier version,
// left is dealt with.

// Ends the user's earlier runs that ended (RemoveWorkFilesOfEndedRuns): a save such a run was
// stopped in, killed or with the machine, is finished or undone, and what it left beside the
// user's files and its work files go. A previous content that could not be put back is the
// user's to know of: one warning names each such file and the name its content is kept under.
// Called once at start, before the settings are read.
void EndEarlierRuns();

// Makes the account's data folder and takes in what an earlier version left in the program folder
// (TakeInEarlierFiles), after EndEarlierRuns and before anything reads or makes the account's
// files, and makes the key of the settings stores (SettingsPassPhrase) when it is missing. False,
// the user told why, when the folder cannot be made or written (the draws, the plans and the
// settings stores live there: nothing works without it), the key cannot be made or an earlier file
// could not be copied: the start ends there, before anything is made in their place, and the next
// start tries again.
bool PrepareAccountFolders();

#pragma once
// The first step of the program's start: what the user's earlier runs left is dealt with.

// Ends the user's earlier runs that ended (RemoveWorkFilesOfEndedRuns): a save such a run was
// stopped in, killed or with the machine, is finished or undone, and what it left beside the
// user's files and its work files go. A previous content that could not be put back is the
// user's to know of: one warning names each such file and the name its content is kept under.
// Called once at start, before the settings are read.
void EndEarlierRuns();

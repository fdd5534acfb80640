#include "StartCleanup.h"

#include "CommitJournal.h"
#include "qztempfile.h"
#include "unt_ShareFunc.h"

void EndEarlierRuns()
{
    if (const auto unrestored = RemoveWorkFilesOfEndedRuns(); !unrestored.empty())
        TShareFunc::ShowWarning(FileIO::UnrestoredAtStartText(unrestored));
}

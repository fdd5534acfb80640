#include "StartCleanup.h"

#include "AccountFiles.h"
#include "CommitJournal.h"
#include "qzDBUtils.h"
#include "qztempfile.h"
#include "unt_ShareFunc.h"

void EndEarlierRuns()
{
    if (const auto unrestored = RemoveWorkFilesOfEndedRuns(); !unrestored.empty())
        TShareFunc::ShowWarning(FileIO::UnrestoredAtStartText(unrestored));
}

bool PrepareAccountFolders()
{
    if (const QString problem = AccountDataFolderProblem(); !problem.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("程序启动失败：%1").arg(problem));
        return false;
    }
    // The key of the settings stores, made at the account's first start: where it cannot be made
    // (a full disk) no store can be, and the start ends here with the reason.
    try {
        SettingsPassPhrase();
    } catch (const EDbIniError &e) {
        TShareFunc::ShowWarning(QStringLiteral("程序启动失败：%1").arg(e.Message()));
        return false;
    }
    const QStringList failures = TakeInEarlierFiles();
    if (failures.isEmpty())
        return true;
    TShareFunc::ShowWarning(QStringLiteral("程序启动失败：无法把程序文件夹中早先版本留下的文件复制到本账户的文件夹：\r\n%1")
                                .arg(failures.join(QStringLiteral("\r\n"))));
    return false;
}

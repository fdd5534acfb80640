#include "PlanFile.h"

#include "ChipBase.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "qztempfile.h"

#include <QFile>
#include <QScopeGuard>

#include <exception>

bool ReadPlanFile(const QString &fileName, TChipBase *plan, TFilterFactoryBase *filters)
{
    if (plan)
        plan->LoadFromFile(fileName);
    return !filters || filters->LoadFromFile(fileName);
}

bool WritePlanFile(const QString &fileName, TChipBase *plan, TFilterFactoryBase *filters, bool stopAtFailure)
{
    try {
        const QString draft = NewTempFileName(QStringLiteral("plan.chp"));
        const auto removeDraft = qScopeGuard([&draft] { QFile::remove(draft); });
        if (plan)
            plan->SaveToFile(draft);
        if (filters && !filters->SaveToFile(draft) && stopAtFailure)
            return false;
        FileIO::CopyFileAtomic(draft, fileName);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

#include "PlanFile.h"

#include "BetTextFile.h"
#include "ChipBase.h"
#include "CommFilterBase.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "LotteryRecords.h"
#include "StrConv.h"
#include "VqmFunc.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <exception>
#include <memory>

namespace {

const QString kToleranceSection = QStringLiteral("容错");
const QString kTotalKey = QStringLiteral("总容错");

QStringList KeysOf(const TExtIniFile &ini, const QString &section)
{
    QStringList keys;
    ini.ReadSection(section, keys);
    return keys;
}

// The settings of a bet plan that its section holds, kept to be put back.
struct TBetPart
{
    explicit TBetPart(const TChipBase &plan)
        : Issue(plan.Issue), Code(plan.Code), Method(plan.Method), Setting(plan.Setting), Keep(plan.Keep),
          PosCode(plan.PosCode), ErrorText(plan.ErrorText), BetType(plan.BetType)
    {
    }
    void PutBack(TChipBase &plan) const
    {
        plan.Issue = Issue;
        plan.Code = Code;
        plan.Method = Method;
        plan.Setting = Setting;
        plan.Keep = Keep;
        plan.PosCode = PosCode;
        plan.ErrorText = ErrorText;
        plan.BetType = BetType;
    }
    QString Issue, Code, Method, Setting, Keep, PosCode, ErrorText;
    int BetType;
};

// A code text of Lottery's numbers (none is a code too).
bool CodeReads(const TLotteryInfo &lottery, const QString &code)
{
    if (code.trimmed().isEmpty())
        return true;
    TBetTextRule rule = TBetTextRule::Of(lottery);
    rule.Pick = 0;
    if (!code.contains(u'+'))
        rule.BackPick = 0;
    else
        rule.BackPick = std::max(rule.BackPick, 1);
    return TBetTextFile::Check(code, rule).isEmpty();
}

// The section "投注" read into Plan, and whether it is one the plan can show and run: the section
// with its code and method, a code of Lottery's numbers, a method the plan knows, a bet type of
// 0 or 1 (position sets that read for 1), settings that pass the plan's own check.
bool ReadBetPart(const QString &fileName, const TLotteryInfo &lottery, const TExtIniFile &ini, TChipBase &plan)
{
    if (!TChipBase::SectionComplete(ini))
        return false;
    plan.LoadFromFile(fileName);
    if (!CodeReads(lottery, plan.Code) || !TChipBase::Methods().contains(plan.Method))
        return false;
    if (plan.BetType == 1) {
        try {
            TVqmFunc::ParsePosSets(plan.PosCode);
        } catch (const EConvertError &) {
            return false;
        }
    }
    return plan.CheckSettings();
}

// Whether the file's filter part reads whole: the total tolerance "Y|min-max" or "N|min-max", the
// sections as the filter set reads them, and a common filter whose every item is known.
bool FilterPartReads(const QString &fileName, const TExtIniFile &ini)
{
    static const QRegularExpression total(QStringLiteral("^[YN]\\|\\d+-\\d+$"));
    if (!KeysOf(ini, kToleranceSection).contains(kTotalKey) ||
        !total.match(ini.ReadString(kToleranceSection, kTotalKey, QString()).trimmed()).hasMatch())
        return false;
    TFilterFactory trial;
    if (!trial.LoadFromFile(fileName))
        return false;
    for (int i = 0; i < trial.Count(); ++i)
        if (auto *comm = dynamic_cast<TCommFilterBase *>(trial.Items(i)); comm && !comm->ConditionReads())
            return false;
    return true;
}

} // namespace

bool ReadPlanFile(const QString &fileName, const TLotteryInfo &lottery, TChipBase *plan, TFilterFactoryBase *filters)
{
    std::unique_ptr<TExtIniFile> ini;
    try {
        if (!QFileInfo(fileName).isFile())
            return false;
        ini = std::make_unique<TExtIniFile>(fileName);
    } catch (const FileIO::EFileError &) {
        return false;
    }
    // Everything is read and checked before anything changes.
    if (filters && !FilterPartReads(fileName, *ini))
        return false;
    if (plan) {
        const TBetPart before(*plan);
        bool ok = false;
        try {
            ok = ReadBetPart(fileName, lottery, *ini, *plan);
        } catch (const std::exception &) {
            ok = false;
        }
        if (!ok) {
            before.PutBack(*plan);
            return false;
        }
    }
    return !filters || filters->LoadFromFile(fileName);
}

bool WritePlanFile(const QString &fileName, TChipBase *plan, TFilterFactoryBase *filters, bool stopAtFailure,
                   QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    try {
        const QString draft = NewTempFileName(QStringLiteral("plan.chp"));
        const auto removeDraft = qScopeGuard([&draft] { QFile::remove(draft); });
        if (plan)
            plan->SaveToFile(draft);
        if (filters && !filters->SaveToFile(draft) && stopAtFailure)
            return fail(filters->LastError());
        FileIO::CopyFileAtomic(draft, fileName);
        return true;
    } catch (const FileIO::EFileError &e) {
        return fail(e.Message());
    } catch (const std::exception &) {
        return false;
    }
}

/*
 * Reads and writes batch list files and turns a list into prepared filter sets that judge bets
 * together. ParseListLine and ListLineText convert single entries, and LoadBatchList and
 * SaveBatchList add the optional tolerance line. TBatchFltFactory keeps the plans and one
 * TFilterFactory per plan, built by PrepareAll through LoadPlanSet, and asks them in plan order
 * under a TBatchRange. PrepareBatchLists builds one factory per list of a second-level list and
 * stops at the first failure.
 */
#include "BatchFlt.h"

#include "FileIO.h"
#include "TextCodec.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kStateAt = 3;      // the check state, in both short and long form
constexpr int kPathAt = 13;      // the path of the long form "@e s iii jjj path"
constexpr int kShortPathAt = 5;  // the path of the short form "&e s path"

} // namespace

TFltProjectSet ParseListLine(const QString &line)
{
    const QString s = line.trimmed();
    TFltProjectSet entry;
    const bool longForm = s.startsWith(QLatin1Char('@'));
    if (!longForm && !s.startsWith(QLatin1Char('&'))) {
        entry.FileName = s;
        return entry;
    }
    // The state is character 3 in both forms and the path starts at a fixed index: for "@1 1 ---
    // --- a.chp" s[3] is '1' and mid(13) is "a.chp"; for "&1 0 a.chp" the entry does not err and
    // mid(5) is "a.chp".
    entry.MayErr = s.size() > kStateAt && s[kStateAt] == QLatin1Char('1');
    // Read at its fixed place, the path keeps whatever it holds (also a "--- ---" of its own).
    entry.FileName = s.mid(longForm ? kPathAt : kShortPathAt).trimmed();
    return entry;
}

QString ListLineText(const TFltProjectSet &entry)
{
    // Always the long form with enabled "1", so a short-form line or one in state "2" comes back
    // as "@1 0 --- --- path".
    return QStringLiteral("@1 ") + QLatin1Char(entry.MayErr ? '1' : '0') + QStringLiteral(" --- --- ") + entry.FileName;
}

bool ParseToleranceLine(const QString &line, int &min, int &max)
{
    bool matched = false;
    int lo = min;
    int hi = max;
    if (!TFilter::ParseLetterRange(line.trimmed(), QLatin1Char('e'), matched, lo, hi))
        return false;
    min = lo;
    max = hi;
    return true;
}

bool LoadBatchList(const QString &fileName, TBatchList &list)
{
    if (!QFileInfo::exists(fileName))
        return false;
    QStringList lines = TextCodec::SplitLines(FileIO::ReadText(fileName));
    // Blank lines are dropped before the tolerance check, so a tolerance line after blank lines
    // still counts as the first line.
    lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    list = TBatchList{};
    if (!lines.isEmpty() && ParseToleranceLine(lines.first(), list.ToleranceMin, list.ToleranceMax)) {
        list.ToleranceOn = true;
        lines.removeFirst();
    }
    list.Plans.reserve(size_t(lines.size()));
    for (const QString &l : lines)
        list.Plans.push_back(ParseListLine(l));
    return true;
}

void SaveBatchList(const QString &fileName, const TBatchList &list)
{
    QStringList lines;
    // Min 2 and max 5 give "E|2-5"; a list saved with tolerance off loads back off and 0-0.
    if (list.ToleranceOn)
        lines << QStringLiteral("E|%1-%2").arg(list.ToleranceMin).arg(list.ToleranceMax);
    for (const TFltProjectSet &entry : list.Plans)
        lines << ListLineText(entry);
    FileIO::WriteTextGbk(fileName, TextCodec::JoinLinesCrLf(lines));
}

QString MissingPlanMessage(const QString &fileName)
{
    return QStringLiteral("过滤方案文件不存在，请检查或删除后重试！\r\n") + fileName;
}

TPlanLoad LoadPlanSet(TFilterFactory &set, const QString &fileName, const TFilterContext &context)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        return TPlanLoad::Missing;
    // A plan whose total tolerance does not read would be judged with none: it does not prepare.
    if (!set.LoadFromFile(fileName) || !set.PrepareAll(context))
        return TPlanLoad::NotPrepared;
    return TPlanLoad::Ready;
}

// --- TBatchFltFactory ---

TBatchFltFactory::TBatchFltFactory()
{
    Reset();
}

TBatchFltFactory::~TBatchFltFactory() = default;

void TBatchFltFactory::Reset()
{
    ClearSets();
    Plans.clear();
    ToleranceOn = false;
    ToleranceMin = 0;
    ToleranceMax = 0;
}

void TBatchFltFactory::ClearSets()
{
    Sets.clear();
}

bool TBatchFltFactory::LoadFromFile(const QString &FileName)
{
    TBatchList list;
    // The list is read into a local first, so a missing or unreadable file leaves the plans,
    // tolerance and sets held as they were.
    try {
        if (!LoadBatchList(FileName, list))
            return false;
    } catch (const FileIO::EFileError &e) {
        ErrorText = e.Message();
        return false;
    }
    ClearSets(); // they were prepared for the plans held so far
    ToleranceOn = list.ToleranceOn;
    ToleranceMin = list.ToleranceMin;
    ToleranceMax = list.ToleranceMax;
    Plans = std::move(list.Plans);
    return true;
}

bool TBatchFltFactory::PrepareAll(const TFilterContext &context)
{
    ClearSets();
    ErrorText.clear();
    m_planMissing = false;
    Sets.reserve(Plans.size());
    for (const TFltProjectSet &plan : Plans) {
        // The set is pushed before it is loaded, so on a failure the failing plan's set stays in
        // Sets as the last one.
        Sets.push_back(std::make_unique<TFilterFactory>());
        switch (LoadPlanSet(*Sets.back(), plan.FileName, context)) {
        case TPlanLoad::Ready:
            continue;
        case TPlanLoad::Missing:
            m_planMissing = true;
            ErrorText = MissingPlanMessage(plan.FileName);
            return false;
        case TPlanLoad::NotPrepared:
            ErrorText = QStringLiteral("过滤条件设置错误，批量过滤操作被取消！\r\n") + plan.FileName;
            return false;
        }
    }
    return true;
}

bool TBatchFltFactory::IsRejectedBet(const TBetView &bet) const
{
    const TBatchRange range{ToleranceMin, ToleranceMax};
    int count = 0;
    const size_t n = std::min(Sets.size(), Plans.size());
    for (size_t j = 0; j < n; ++j) {
        // Range 1-2, three plans that may err: two rejections give count 2, still in; a third
        // gives 3 > 2 and the bet is out. A plan that may not err removes the bet at its first
        // rejection.
        if (Sets[j]->IsRejectedBet(bet) && range.OutAt(++count, Plans[j].MayErr))
            return true;
    }
    // Only the lower bound is left here, since OutAt already removed the bet once the count passed
    // Max; with Min 1, a bet that no plan rejects is removed.
    return count < range.Min;
}

bool TBatchFltFactory::IsRejected(const QString &Bet) const
{
    return IsRejectedBet(TBetText(Bet).View());
}

void TBatchFltFactory::BindIssue(const QString &issue)
{
    for (const auto &set : Sets)
        set->BindIssue(issue);
}

bool PrepareBatchLists(const TArrFltProject &lists, const TFilterContext &context,
                       std::vector<std::unique_ptr<TBatchFltFactory>> &factories, QString &message)
{
    factories.clear();
    message.clear();
    for (const TFltProjectSet &list : lists) {
        auto factory = std::make_unique<TBatchFltFactory>();
        if (!factory->LoadFromFile(list.FileName)) {
            message = MissingPlanMessage(list.FileName);
            return false;
        }
        if (!factory->PrepareAll(context)) {
            // A missing plan inside the list keeps the factory's message, which names the plan;
            // any other failure names the list.
            message = factory->PlanMissing()
                          ? factory->ErrorText
                          : QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + list.FileName;
            return false;
        }
        factories.push_back(std::move(factory));
    }
    return true;
}

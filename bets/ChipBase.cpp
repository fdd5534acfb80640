/*
 * Loads and saves a bet plan's settings as the keys of one INI section, checks the settings, and
 * runs a plan through the generator its method names. Execute points OutputFile at a fresh work
 * file in the target's folder, lets Dispatch pick the generator, and finishes the output through
 * WriteOutput and PostProcess. Only then does it move the work file over the real output.
 * Generators open the output through OpenOutput and may call FitsBetFile or Abandon, which set
 * m_abandoned so Execute discards the run. A scope guard puts OutputFile back and removes the work
 * file on every exit from Execute.
 */
#include "ChipBase.h"

#include "BetFile.h"
#include "FileIO.h"
#include "Session.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString kIssueKey = QStringLiteral("彩票期号");
const QString kCodeKey = QStringLiteral("投注复式");
const QString kMethodKey = QStringLiteral("投注方式");
const QString kSettingKey = QStringLiteral("投注设置");
const QString kKeepKey = QStringLiteral("复式保留");
const QString kBetTypeKey = QStringLiteral("投注类型");
const QString kPosCodeKey = QStringLiteral("位势号码");

bool IsOneOf(const QString &method, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *name : names)
        if (method == QStringView(name))
            return true;
    return false;
}

} // namespace

TChipBase::TChipBase(const TSession &session)
    : Session(session)
{
    Clear();
}

TChipBase::~TChipBase() = default;

const QString &TChipBase::SectionName()
{
    static const QString name = QStringLiteral("投注");
    return name;
}

const QStringList &TChipBase::Methods()
{
    static const QStringList methods = {QStringLiteral("普通胆拖"), QStringLiteral("分组胆拖"), QStringLiteral("分组叠加"),
                                        QStringLiteral("标准叠加"), QStringLiteral("尾号叠加"), QStringLiteral("标准缩水"),
                                        QStringLiteral("加胆缩水"), QStringLiteral("复式缩水"), QStringLiteral("全排列"),
                                        QStringLiteral("标准注水"), QStringLiteral("冷号注水")};
    return methods;
}

const QString &TChipBase::RunFailedText()
{
    static const QString text = QStringLiteral("执行投注操作时出错或投注结果为0注！");
    return text;
}

void TChipBase::Clear()
{
    // Fourteen 'n' characters is the cleared value; LoadFromFile may later put any text here,
    // including an empty one when the key is missing.
    Keep = QString(14, QLatin1Char('n'));
    ErrorText.clear();
    Setting.clear();
    Method.clear();
    // Each Clear sends output back to the session's current bet file, undoing any other target set
    // before.
    OutputFile = Session.WorkFiles[wfCurTZ];
}

void TChipBase::LoadFromFile(const QString &fileName)
{
    const TExtIniFile ini(fileName);
    const QString &s = SectionName();
    Issue = ini.ReadString(s, kIssueKey, QString());
    Code = ini.ReadString(s, kCodeKey, QString());
    Method = ini.ReadString(s, kMethodKey, QString());
    Setting = ini.ReadString(s, kSettingKey, QString());
    Keep = ini.ReadString(s, kKeepKey, QString());
    // A plan file without the bet type key reads as plain entry (0).
    BetType = ini.ReadInteger(s, kBetTypeKey, 0);
    PosCode = ini.ReadString(s, kPosCodeKey, QString());
}

bool TChipBase::SectionComplete(const TExtIniFile &ini)
{
    QStringList keys;
    ini.ReadSection(SectionName(), keys);
    if (!keys.contains(kCodeKey) || !keys.contains(kMethodKey))
        return false;
    // A missing key counts as "0", and surrounding blanks are ignored, so " 1 " passes while "2"
    // or "x" makes the section incomplete.
    const QString betType = ini.ReadString(SectionName(), kBetTypeKey, QStringLiteral("0")).trimmed();
    return betType == u'0' || betType == u'1';
}

void TChipBase::SaveToFile(const QString &fileName)
{
    TExtIniFile ini(fileName);
    ini.SetAutoSave(false); // one write for the whole section
    const QString &s = SectionName();
    ini.WriteString(s, kIssueKey, Issue);
    ini.WriteString(s, kCodeKey, Code);
    ini.WriteString(s, kMethodKey, Method);
    ini.WriteString(s, kSettingKey, Setting);
    ini.WriteString(s, kKeepKey, Keep);
    ini.WriteInteger(s, kBetTypeKey, BetType);
    ini.WriteString(s, kPosCodeKey, PosCode);
    ini.UpdateFile();
}

bool TChipBase::CheckSettings()
{
    bool ok = true;
    // These five methods only need some setting; "复式缩水" needs a '复' in it. Any other method,
    // including an unknown one, passes here, and Dispatch then yields −1.
    if (IsOneOf(Method, {u"分组叠加", u"分组胆拖", u"冷号注水", u"标准注水", u"尾号叠加"}))
        ok = !Setting.isEmpty();
    else if (Method == u"复式缩水")
        ok = Setting.contains(u'复');
    if (!ok)
        ErrorText = QStringLiteral("对不起，过滤条件设置错误或不完整！");
    return ok;
}

void TChipBase::ResetFile()
{
    if (QString error; !EmptyBetFiles({OutputFile}, TBetRecordLengths::Of(Session.Lottery), error))
        throw FileIO::EFileError(error);
}

TBetFileWriter *TChipBase::OpenOutput(int recordLength)
{
    // Replaces any writer still held. During Execute OutputFile is the work file, so the generator
    // never writes the real output directly.
    OutputStream = std::make_unique<TBetFileWriter>(OutputFile, recordLength);
    // The bets are the current lottery's, and the file says so.
    TBetFileHeader stamp;
    stamp.SetLotteryID(Session.Lottery.LotteryID);
    OutputStream->SetHeaderTemplate(stamp);
    // A writer that cannot open abandons the run with its own error text, and the caller gets
    // nullptr.
    if (!OutputStream->Open()) {
        Abandon(OutputStream->LastError());
        OutputStream.reset();
    }
    return OutputStream.get();
}

bool TChipBase::FitsBetFile(int64_t count)
{
    if (count <= kMaxBetFileCount)
        return true;
    Abandon(BetCountLimitText(count));
    return false;
}

int64_t TChipBase::Abandon(const QString &message)
{
    ErrorText = message;
    m_abandoned = true;
    return -1;
}

int64_t TChipBase::Dispatch()
{
    // Each method name maps to one generator; a name outside these groups returns −1 without
    // abandoning, and WriteOutput then writes a header-only file recording −1.
    if (IsOneOf(Method, {u"普通胆拖", u"分组胆拖"}))
        return MakeBankerBets();
    if (IsOneOf(Method, {u"分组叠加", u"标准叠加", u"尾号叠加"}))
        return MakeOverlayBets();
    if (IsOneOf(Method, {u"标准缩水", u"加胆缩水", u"复式缩水"}))
        return MakeShrinkBets();
    if (Method == u"全排列")
        return MakeFullBets();
    if (IsOneOf(Method, {u"标准注水", u"冷号注水"}))
        return MakeFillBets();
    return -1;
}

int64_t TChipBase::Execute()
{
    // Preset so that any later failure that sets no message of its own still reports the generic
    // failure text.
    ErrorText = RunFailedText();
    if (Code.isEmpty()) {
        ErrorText = QStringLiteral("对不起，投注复式错误！");
        return -1;
    }
    ParseCode(Code);
    // The run writes a work file beside the output file; only a run that ends with bets puts it in
    // place, so a run that fails or finds none leaves the previous bets as they were.
    const QString target = OutputFile;
    QString work;
    try {
        // The work file sits in the target's own folder, so the final move stays within one
        // directory.
        work = NewTempFileNameIn(QFileInfo(target).absolutePath(), QStringLiteral("chip.vqm"));
    } catch (const FileIO::EFileError &e) {
        ErrorText = e.Message();
        return FinalCount = -1;
    }
    // Redirecting OutputFile makes OpenOutput and WriteOutput write the work file; the guard
    // restores the target whatever path Execute leaves by.
    OutputFile = work;
    const auto restore = qScopeGuard([&] {
        OutputStream.reset();
        OutputFile = target;
        QFile::remove(work);
    });
    // The flag and the writer are cleared per run, so a previous abandoned run or a stream left
    // open cannot leak into this one.
    m_abandoned = false;
    OutputStream.reset();
    const int64_t count = Dispatch();
    if (m_abandoned || !WriteOutput(count))
        return FinalCount = -1;
    FinalCount = PostProcess(count);
    // A count of 0 or −1 after post-processing returns here, before the move, so the old output
    // stays; e.g. an unknown method gives −1 and PostProcess's default passes it on.
    if (FinalCount <= 0)
        return FinalCount;
    // The hook runs only once the new bets are certain to replace the output, e.g. for an undo
    // copy of the old file.
    if (ReplacingOutput)
        ReplacingOutput();
    try {
        FileIO::MoveFileAtomic(work, target);
    } catch (const FileIO::EFileError &e) {
        ErrorText = e.Message();
        return FinalCount = -1;
    }
    return FinalCount;
}

// A run with bets commits the generator's records; a run without (0, or −1 for an unknown
// method) leaves a file of its header alone, with both counts set to that result.
bool TChipBase::WriteOutput(int64_t count)
{
    if (count > 0 && OutputStream) {
        const bool ok = OutputStream->Commit();
        if (!ok)
            ErrorText = OutputStream->LastError();
        OutputStream.reset();
        return ok;
    }
    OutputStream.reset();
    TBetFileHeader header;
    // With bets but no open writer the header records 0; with 0 or −1 it records that value in
    // both counts.
    header.TotalCount = header.RecordCount = static_cast<int32_t>(count > 0 ? 0 : count);
    try {
        FileIO::WriteBytesAtomic(OutputFile, header.Encode());
    } catch (const FileIO::EFileError &e) {
        ErrorText = e.Message();
        return false;
    }
    return true;
}

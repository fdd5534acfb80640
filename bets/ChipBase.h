#pragma once
// A bet plan (投注方案): the chosen numbers plus a method that turns them into single bets. The
// plan reads and writes its settings in the section "投注" of a plan file, checks them, and
// executes by handing the output bet file to the generator its method names. The generators and
// the code parser belong to the edition (TVqmChip).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class IProgress;
class TBetFileWriter;
class TExtIniFile;
struct TSession;

class TChipBase
{
public:
    // The plan works on the session's lottery and current bet file; the session outlives it.
    explicit TChipBase(const TSession &session);
    virtual ~TChipBase();
    TChipBase(const TChipBase &) = delete;
    TChipBase &operator=(const TChipBase &) = delete;

    QString ErrorText;        // the last failure, shown by the caller
    QStringList FrontNumbers; // numbers of the code's front part, one per line (ParseCode)
    QStringList BackNumbers;  // numbers of the code's back part
    int64_t FinalCount = 0;   // count of the last run after post-processing
    QString Issue;            // 彩票期号
    QString Code;             // 投注复式: the compound bet text, optionally " + " and a back part
    QString Method;           // 投注方式
    QString Setting;          // 投注设置: the method's parameters
    QString Keep;             // 复式保留: kept with the plan, read by no generator
    int BetType = 0;          // 投注类型: 0 plain entry, 1 positional entry (sets in PosCode)
    QString OutputFile;       // the bet file Execute writes
    QString PosCode;          // 位势号码: the position number sets of a positional plan

    virtual bool ParseCode(const QString &code) = 0;
    virtual int64_t MakeBankerBets() = 0;
    virtual int64_t MakeShrinkBets() = 0;
    virtual int64_t MakeFullBets() = 0;
    virtual int64_t MakeFillBets() = 0;
    virtual int64_t MakeOverlayBets() = 0;
    virtual int64_t PostProcess(int64_t count) { return count; }
    // Writes OutputFile and returns the count after post-processing; −1 on failure (ErrorText
    // says why). The bets go into a work file first: OutputFile is replaced only when the run
    // ends with bets (ReplacingOutput runs just before), and a run that fails, is refused or finds
    // no bet leaves the previous file as it was.
    virtual int64_t Execute();
    // Called by Execute right before the new bets replace OutputFile (the window's undo copy).
    std::function<void()> ReplacingOutput;
    virtual bool CheckSettings();
    // Keep back to fourteen "n", no error, setting or method, output to the session's current bet
    // file; Issue, Code, BetType and PosCode stay.
    virtual void Clear();
    // Thins the session's current bet file ("中N保N-k", Kind = k); returns the bets kept, −1 when the
    // file holds no bets or the user cancelled through Progress. Text carries the edition's options.
    virtual int64_t ShrinkResult(int kind, const QString &text, IProgress *progress) = 0;

    // The seven keys of "投注" (missing keys: empty texts, BetType 0). Raises FileIO::EFileError.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName);
    QString GetErrorText() const { return ErrorText; }
    // Empties OutputFile, keeping its record length and reserved header fields; a file whose header
    // does not describe a bet file of the session's lottery becomes an empty one with the record
    // length of its single bet (EmptyBetFiles). Raises FileIO::EFileError when the file is missing
    // or cannot be written.
    void ResetFile();

    static const QString &SectionName(); // "投注"
    // Whether the file's section holds what a plan is made of: the code and the method, and a bet
    // type of 0 or 1 (missing: 0). A file without it is no plan of bets.
    static bool SectionComplete(const TExtIniFile &ini);
    // The methods a plan can name ("全排列", "标准缩水" ...).
    static const QStringList &Methods();
    static const QString &RunFailedText(); // "执行投注操作时出错或投注结果为0注！"

protected:
    // The output bet file with the generator's record length, opened once per run; nullptr when
    // it cannot be created (the run is then abandoned).
    TBetFileWriter *OpenOutput(int recordLength);
    // False, with the run abandoned and the reason in ErrorText, when Count single bets do not fit
    // the bet file's 32-bit header.
    bool FitsBetFile(int64_t count);
    // Ends the run without touching the previous output file; returns −1.
    int64_t Abandon(const QString &message);

    std::unique_ptr<TBetFileWriter> OutputStream;
    const TSession &Session;

private:
    int64_t Dispatch();
    bool WriteOutput(int64_t count);

    bool m_abandoned = false;
};

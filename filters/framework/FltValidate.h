#pragma once
// Filter validation: how a filter set judges chosen bets, line by line and filter by filter, as an
// HTML report ("~FltCheck.htm"). The page head and the report file are shared by every validation
// report (the batch validations write theirs through them too); the per-filter report of one
// filter set is written here, bet by bet, so a report of many bets never sits in memory.

#include "BetFile.h"
#include "FilterContext.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

class IProgress;
class TFilterFactoryBase;
struct TDebugResult;

// The opening of a bet's table: Width pixels wide, centred, collapsed borders.
QString ValidateTableOpen(int width);

// Line 1 of every validation report: the title (the product name, then TitleText), the GB2312
// meta, the page style and, with TableStyle, the style block that fixes the table layout; ends
// with the body tag.
QString ValidateReportHead(const QString &titleText, bool tableStyle);

// A report file: lines in GBK, each ended by CR LF, written to a temporary file beside FileName
// and put in its place by Commit, so the file shown is always complete. Raises FileIO::EFileError
// when the file cannot be created or written.
class TValidateReportFile
{
public:
    explicit TValidateReportFile(const QString &fileName);
    void WriteLine(const QString &line);
    // Text without a line end (a report that ends without one).
    void Write(const QString &text);
    qint64 Size() const { return m_size; }
    void Commit();

private:
    QSaveFile m_file;
    qint64 m_size = 0;
};

// The bets of one validation: a list of texts (typed bets, draws with their issues) or the records
// of a bet file read block by block.
struct TValidateBet
{
    QString Text;
    QString Issue; // the draw's issue; empty for a bet that is no draw
};

class TValidateBets
{
public:
    // Issues, when given, run in step with Bets.
    void SetList(const QStringList &bets, const QStringList &issues = {});
    void SetBetFile(const QString &fileName);
    // False, with Error, when the bet file cannot be read.
    bool Open(QString &error);
    qint64 Count() const;
    // The next bet; false at the end (and on a read error, with Error).
    bool Next(TValidateBet &bet, QString &error);

private:
    QStringList m_bets;
    QStringList m_issues;
    QString m_fileName;
    std::unique_ptr<TBetFileReader> m_reader;
    TBetBlock m_block;
    int m_inBlock = 0;
    qsizetype m_next = 0;
};

// The rows one filter's explanation adds to a bet's table; N counts the bet's rows so far.
void AppendFilterRows(const TDebugResult &r, QString &rows, int &n);
// The line of one bet: its table with the bet cell spanning its N rows; empty when N is 0.
QString BetTableLine(const QString &bet, const QString &rows, int n);

// Writes the per-filter report of Set for Bets into FileName: the head, the column heads, one
// table per bet (every filter's explanation; a draw with an issue judged by the set bound to that
// issue) and the closing line. The set is prepared against Context first; when it does not
// prepare (the user declined) nothing is put in place and the message is returned. Progress (may
// be null) follows every 20 bets, and a cancel ends the bets there: the report so far is put in
// place. Returns FileName, or the message of a bet file that cannot be read. Raises
// FileIO::EFileError when the report cannot be written.
QString WriteFilterReport(TFilterFactoryBase &set, const TFilterContext &context, TValidateBets &bets, bool showAll,
                          const QString &fileName, IProgress *progress);

// What the view shows of a report: the whole file up to Limit bytes; a larger file is cut after
// the last whole bet within Limit and closed there.
constexpr qint64 kReportViewLimit = 20 * 1024 * 1024;
QByteArray ReportViewBytes(const QString &fileName, qint64 limit = kReportViewLimit);

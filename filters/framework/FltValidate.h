#pragma once
// Filter validation: how a filter set judges chosen bets, line by line and filter by filter, as an
// HTML report ("~FltCheck.htm"). The page head and the report file are shared by every validation
// report (the batch validations write theirs through them too); the per-filter report of one
// filter set is written here, bet by bet, so a report of many bets never sits in memory.

#include "BetFile.h"
#include "FilterContext.h"
#include "FilterThreads.h"
#include "SingleBetReader.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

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
    void Commit();

private:
    void Flush();

    QSaveFile m_file;
    // Text not yet written: encoded and written a block at a time, not line by line.
    QString m_pending;
};

// The bets of one validation: a list of texts (typed bets, draws with their issues) or the single
// bets of a bet file read block by block, those of a compound record one after another.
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
    // The single bets of a bet file whose header must describe it with records of Lengths (with the
    // lottery's numbers per bet, by which a longer record is a compound one).
    void SetBetFile(const QString &fileName, const TBetRecordLengths &lengths = {});
    // False, with Error, when the bet file cannot be read.
    bool Open(QString &error);
    qint64 Count() const;
    // The next bet; false at the end (and on a read error, with Error).
    bool Next(TValidateBet &bet, QString &error);

private:
    QStringList m_bets;
    QStringList m_issues;
    TBetSource m_file; // File empty: the list
    std::unique_ptr<TSingleBetReader> m_reader;
    qsizetype m_next = 0;
    qint64 m_count = 0;
};

// Up to kValidateChunkBets bets of a validation, read in order: the pieces the validations hand
// their worker threads. False when no bet was read (at the end, or Error on a read error; a read
// error after some bets ends the piece there and is left in Error).
struct TValidateChunk
{
    qint64 first = 0; // the number of the first bet, from 0
    std::vector<TValidateBet> bets;
};
constexpr int kValidateChunkBets = 64;
bool ReadValidateChunk(TValidateBets &bets, qint64 first, qint64 limit, TValidateChunk &chunk, QString &error);
// The threads a validation of Count bets uses: the pieces' count at most, and one when the draws
// its sets are bound to cannot be read from several threads.
int ValidateThreads(qint64 count, const TFilterContext &context);

// The bets of a validation (Count at most) in pieces over Threads workers (RunOrderedPieces):
// Start(worker) first on each worker's thread, Judge(worker, bet) for each bet on the worker that
// takes its piece, and Take(number, result) here for every bet in order; False from Take stops the
// run (and is returned). A read error ends the bets and is left in Error.
template <class TResult>
bool ValidateInPieces(int threads, TValidateBets &bets, qint64 count, QString &error,
                      const std::function<void(int worker)> &start,
                      const std::function<TResult(int worker, const TValidateBet &bet)> &judge,
                      const std::function<bool(qint64 number, const TResult &result)> &take)
{
    struct TPiece
    {
        TValidateChunk chunk;
        std::vector<TResult> results;
    };
    std::vector<TPiece> ring(static_cast<size_t>(threads) * 2 + 2);
    qint64 read = 0;
    return RunOrderedPieces(
        threads, int(ring.size()),
        [&](qint64, int slot) {
            TValidateChunk &chunk = ring[size_t(slot)].chunk;
            if (!ReadValidateChunk(bets, read, count, chunk, error))
                return false;
            read += qint64(chunk.bets.size());
            return true;
        },
        start,
        [&](int worker, int slot) {
            TPiece &piece = ring[size_t(slot)];
            piece.results.resize(piece.chunk.bets.size());
            for (size_t b = 0; b < piece.chunk.bets.size(); ++b)
                piece.results[b] = judge(worker, piece.chunk.bets[b]);
        },
        [&](qint64, int slot) {
            const TPiece &piece = ring[size_t(slot)];
            for (size_t b = 0; b < piece.results.size(); ++b)
                if (!take(piece.chunk.first + qint64(b), piece.results[b]))
                    return false;
            return true;
        });
}

// The rows one filter's explanation adds to a bet's table; N counts the bet's rows so far.
void AppendFilterRows(const TDebugResult &r, QString &rows, int &n);
// The line of one bet: its table with the bet cell spanning its N rows; empty when N is 0.
QString BetTableLine(const QString &bet, const QString &rows, int n);

// Writes the per-filter report of Set for Bets into FileName: the head, the column heads, one
// table per bet (every filter's explanation; a draw with an issue judged by the set bound to that
// issue) and the closing line. The set is prepared against Context first; when it does not
// prepare (the user declined) nothing is put in place and the message is returned. Progress (may
// be null) shows the preparation and follows every 20 bets, and a cancel ends the bets there: the
// report so far is put in place (without bets after a cancel while the set prepared). Returns FileName, or the message of a bet file that cannot be read. Raises
// FileIO::EFileError when the report cannot be written.
QString WriteFilterReport(TFilterFactoryBase &set, const TFilterContext &context, TValidateBets &bets, bool showAll,
                          const QString &fileName, IProgress *progress);

// What the view shows of a report: the whole file up to Limit bytes; a larger file is cut after
// the last whole bet within Limit and closed there.
constexpr qint64 kReportViewLimit = 20 * 1024 * 1024;
QByteArray ReportViewBytes(const QString &fileName, qint64 limit = kReportViewLimit);

#include "FltValidate.h"

#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "ProductInfo.h"
#include "Progress.h"
#include "TextCodec.h"

#include <QFile>
#include <QStringBuilder>

#include <algorithm>
#include <climits>

namespace {

const QString kTableOpen = ValidateTableOpen(700);
const QString kRowOpen = QStringLiteral("<tr align=\"center\">");
const QByteArray kCrLf("\r\n");
const QString kClosingLine = QStringLiteral("</body></html>");
constexpr int kProgressStep = 20;
// Characters of report text encoded and written at a time.
constexpr qsizetype kReportWriteBlock = 1 << 16;

QString ColumnHeads()
{
    return kTableOpen + QStringLiteral("<tr align=\"center\" bgcolor=\"#C0C0C0\"><td width=\"130\" height=\"25\">被校验投注</td>"
                                       "<td width=\"80\">过滤名称</td><td width=\"180\">过滤条件</td><td width=\"60\">校验结果</td>"
                                       "<td width=\"40\">判定</td><td width=\"60\">容错范围</td><td width=\"30\">本容</td>"
                                       "<td width=\"30\">超容</td><td width=\"40\">总容错</td></tr></table>");
}

QString Verdict(int hit)
{
    switch (hit) {
    case 0:
        return QStringLiteral("<font color=\"blue\">对</font>");
    case 1:
        return QStringLiteral("<font color=\"red\">错</font>");
    default:
        return QStringLiteral("<font color=\"red\">超错</font>");
    }
}

// The filter's part of the set's verdict: what it adds to the total tolerance, or, for an outright
// reject, which no total tolerance lets through, a word that says so instead of the bare figure.
QString KilledHtml(int killed)
{
    if (killed == kScoreReject)
        return QStringLiteral("<font color=\"red\">直接滤除</font>");
    return QString::number(killed);
}

// The tolerance text keeps its line breaks; whatever stands between them is text, escaped (a
// plug-in writes its own).
QString ToleranceHtml(const QString &text)
{
    QStringList pieces = text.split(QStringLiteral("<br>"));
    for (QString &piece : pieces)
        piece = piece.toHtmlEscaped();
    return pieces.join(QStringLiteral("<br>"));
}

} // namespace

QString ValidateTableOpen(int width)
{
    return QStringLiteral("<table border=\"1\" width=\"%1\" cellspacing=\"0\" cellpadding=\"0\" align=\"center\" "
                          "style=\"BORDER-COLLAPSE: collapse\" bordercolor=#669999>")
        .arg(width);
}

QString ValidateReportHead(const QString &titleText, bool tableStyle)
{
    QString head = QStringLiteral("<head><title>") + ProductInfo::Title().toHtmlEscaped() + titleText.toHtmlEscaped() +
                   QStringLiteral("</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                                  "<STYLE type=text/css>BODY {FONT-SIZE: 12px; COLOR: #666666; FONT-FAMILY: 宋体}"
                                  "TD {FONT-SIZE: 12px; COLOR: #666666; FONT-FAMILY: 宋体}"
                                  "Title {FONT-SIZE: 16px; COLOR: #666666; FONT-FAMILY: 宋体}"
                                  ".input {color: #000000; background-color: #ffffff; border: 1 solid #000000}"
                                  "</STYLE></head>");
    if (tableStyle)
        head += QStringLiteral("<style type=\"text/css\"> table{table-layout: fixed;}"
                               "td{word-break: break-all; word-wrap:break-word;}</style>");
    return head + QStringLiteral("<body text=\"#000000\" leftmargin=\"5\" topmargin=\"5\">");
}

// --- TValidateReportFile ---

TValidateReportFile::TValidateReportFile(const QString &fileName)
    : m_file(fileName)
{
    if (QString reason; !FileIO::OpenFile(m_file, QIODevice::WriteOnly, reason))
        throw FileIO::EFileError(QStringLiteral("无法保存文件 %1：%2").arg(fileName, reason));
}

void TValidateReportFile::WriteLine(const QString &line)
{
    m_pending += line;
    m_pending += u"\r\n";
    if (m_pending.size() >= kReportWriteBlock)
        Flush();
}

void TValidateReportFile::Write(const QString &text)
{
    m_pending += text;
    if (m_pending.size() >= kReportWriteBlock)
        Flush();
}

void TValidateReportFile::Flush()
{
    const QByteArray bytes = TextCodec::EncodeGbk(m_pending);
    m_pending.resize(0); // the capacity stays for the next block
    if (QString reason; !FileIO::WriteAll(m_file, bytes, reason))
        throw FileIO::EFileError(QStringLiteral("无法保存文件 %1：%2").arg(m_file.fileName(), reason));
}

void TValidateReportFile::Commit()
{
    Flush();
    FileIO::CommitSaveFile(m_file);
}

// --- TValidateBets ---

void TValidateBets::SetList(const QStringList &bets, const QStringList &issues)
{
    m_bets = bets;
    m_issues = issues;
    m_file = {};
    m_reader.reset();
}

void TValidateBets::SetBetFile(const QString &fileName, const TBetRecordLengths &lengths)
{
    m_bets.clear();
    m_issues.clear();
    m_file = {fileName, lengths};
    m_reader.reset();
}

bool TValidateBets::Open(QString &error)
{
    m_next = 0;
    if (m_file.File.isEmpty())
        return true;
    m_reader = std::make_unique<TSingleBetReader>(4096);
    if (!m_reader->Open(m_file) || !CountSingleBets(m_file, m_count, error)) {
        if (error.isEmpty())
            error = m_reader->LastError();
        m_reader.reset();
        return false;
    }
    return true;
}

qint64 TValidateBets::Count() const
{
    return m_reader ? m_count : m_bets.size();
}

bool TValidateBets::Next(TValidateBet &bet, QString &error)
{
    if (!m_reader) {
        if (m_next >= m_bets.size())
            return false;
        bet.Text = m_bets[m_next];
        bet.Issue = m_issues.value(m_next);
        ++m_next;
        return true;
    }
    bet.Issue.clear();
    TSingleBet single;
    if (!m_reader->Next(single)) {
        error = m_reader->LastError();
        return false;
    }
    bet.Text = single.Text();
    return true;
}

bool ReadValidateChunk(TValidateBets &bets, qint64 first, qint64 limit, TValidateChunk &chunk, QString &error)
{
    chunk.first = first;
    chunk.bets.resize(kValidateChunkBets);
    int n = 0;
    while (n < kValidateChunkBets && first + n < limit && error.isEmpty() && bets.Next(chunk.bets[size_t(n)], error))
        ++n;
    chunk.bets.resize(size_t(n));
    return n > 0;
}

int ValidateThreads(qint64 count, const TFilterContext &context)
{
    // Workers bind their sets to the bets' issues, reading the draws as they go.
    if (!DrawsShareable(context))
        return 1;
    return FilterThreadsFor((count + kValidateChunkBets - 1) / kValidateChunkBets);
}

// --- the per-filter report ---

void AppendFilterRows(const TDebugResult &r, QString &rows, int &n)
{
    const qsizetype k = qsizetype(r.Rows.size());
    if (k == 0) {
        if (r.Note.isEmpty())
            return;
        if (n > 0)
            rows += kRowOpen;
        ++n;
        rows += QStringLiteral("<td width=\"60\">") % r.Name.toHtmlEscaped() %
                QStringLiteral("</td><td colspan=\"7\" align=\"left\">") %
                r.Note.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")) %
                QStringLiteral("</td></tr>");
        return;
    }
    const QString span = k == 1 ? QString() : QStringLiteral(" rowspan=\"%1\" ").arg(k);
    if (n > 0)
        rows += kRowOpen;
    rows += QStringLiteral("<td ") % span % QStringLiteral("width=\"80\">") % r.Name.toHtmlEscaped() %
            QStringLiteral("</td>");
    for (qsizetype m = 0; m < k; ++m) {
        const TOneDebugResult &row = r.Rows[size_t(m)];
        if (m > 0)
            rows += kRowOpen;
        ++n;
        rows += QStringLiteral("<td width=\"180\">") % row.Line.toHtmlEscaped() % QStringLiteral("</td><td width=\"60\">") %
                row.Value.toHtmlEscaped() % QStringLiteral("</td><td width=\"40\">") % Verdict(row.Hit) %
                QStringLiteral("</td>");
        if (m == 0) {
            rows += QStringLiteral("<td ") % span % QStringLiteral("width=\"60\">") % ToleranceHtml(r.ToleranceText) %
                    QStringLiteral("</td><td ") % span % QStringLiteral("width=\"30\">") % QString::number(r.Own) %
                    QStringLiteral("</td><td ") % span % QStringLiteral("width=\"30\">") % QString::number(r.Extra) %
                    QStringLiteral("</td><td ") % span % QStringLiteral("width=\"40\">") % KilledHtml(r.Killed) %
                    QStringLiteral("</td>");
        }
        rows += QStringLiteral("</tr>");
    }
}

QString BetTableLine(const QString &bet, const QString &rows, int n)
{
    if (n == 0)
        return QString();
    const QString span = n > 1 ? QStringLiteral("rowspan=\"%1\" ").arg(n) : QString();
    return kTableOpen % kRowOpen % QStringLiteral("<td nowrap ") % span % QStringLiteral("width=\"130\">") %
           bet.toHtmlEscaped() % QStringLiteral("</td>") % rows % QStringLiteral("</tr></table>");
}

QString WriteFilterReport(TFilterFactoryBase &set, const TFilterContext &context, TValidateBets &bets, bool showAll,
                          const QString &fileName, IProgress *progress)
{
    TValidateReportFile file(fileName);
    file.WriteLine(ValidateReportHead(QStringLiteral("过滤校验结果"), true));
    file.WriteLine(ColumnHeads());
    const auto finish = [&] {
        file.WriteLine(kClosingLine);
        file.Commit();
        if (progress)
            progress->SetPosition(progress->GetMax(), true);
        return fileName;
    };
    if (progress) {
        progress->ClearCancel();
        progress->SetInfo(QStringLiteral("正在准备过滤条件，请稍等 ..."));
        progress->SetPosition(0);
    }
    bool prepared = false;
    if (!PrepareUnderProgress(progress, [&] { prepared = set.PrepareAll(context); }))
        return finish(); // cancelled before the first bet: the report holds none
    if (!prepared)
        return QStringLiteral("过滤条件设置错误，过滤操作被取消！"); // the file is dropped unwritten
    QString error;
    if (!bets.Open(error))
        return error;

    const qint64 count = bets.Count();
    if (progress) {
        progress->SetMax(int(std::min<qint64>(count, INT_MAX)));
        progress->SetInfo(QStringLiteral("正在进行过滤条件校验，请稍等 ..."));
        progress->SetPosition(0);
    }
    // Bets explained on the workers, each with its own copy of the set bound to the bets' issues; the
    // lines are written here in order.
    TWorkerCopies<TFilterFactoryBase> sets({&set}, ValidateThreads(count, context), context);
    struct TWorker
    {
        TFilterFactoryBase *set = nullptr;
        QString bound;
        TDebugResult r;
        QString rows;
    };
    std::vector<TWorker> workers(static_cast<size_t>(sets.Threads()));
    bool cancelled = false;
    ValidateInPieces<QString>(
        sets.Threads(), bets, count, error,
        [&](int worker) {
            workers[size_t(worker)].set = sets.Take(worker).front();
            workers[size_t(worker)].bound = context.Issue;
        },
        [&](int worker, const TValidateBet &bet) {
            TWorker &w = workers[size_t(worker)];
            // A draw is judged by the set as it stood before that draw.
            const QString issue = bet.Issue.isEmpty() ? context.Issue : bet.Issue;
            if (issue != w.bound) {
                w.set->BindIssue(issue);
                w.bound = issue;
            }
            w.rows.resize(0); // keeps its capacity for the next bet
            int n = 0;
            for (int f = 0; f < w.set->Count(); ++f) {
                w.set->Items(f)->DebugBet(bet.Text, showAll, w.r);
                AppendFilterRows(w.r, w.rows, n);
            }
            return n > 0 ? BetTableLine(bet.Text, w.rows, n) : QString();
        },
        [&](qint64 i, const QString &line) {
            if (i % kProgressStep == 0) {
                if (progress)
                    progress->SetPosition(int(std::min<qint64>(i, INT_MAX)));
                if (progress && progress->Cancelled()) {
                    cancelled = true;
                    return false;
                }
            }
            if (!line.isEmpty())
                file.WriteLine(line);
            return true;
        });
    if (workers.front().bound != context.Issue)
        set.BindIssue(context.Issue);
    if (!error.isEmpty() && !cancelled)
        return error; // a bet file that breaks off mid-way gives no report
    return finish();
}

QByteArray ReportViewBytes(const QString &fileName, qint64 limit)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileIO::EFileError(QStringLiteral("无法读取文件 %1：%2").arg(fileName, file.errorString()));
    if (file.size() <= limit)
        return file.readAll();
    QByteArray bytes = file.read(limit);
    const qsizetype end = bytes.lastIndexOf(kCrLf);
    bytes.truncate(end < 0 ? 0 : end + kCrLf.size());
    return bytes + kClosingLine.toLatin1() + kCrLf;
}

// The draw imports of TdmLottery: downloaded draw arrays, draw record lines and checked draws.
#include "dmLottery.h"

#include "CPBaseFunc.h"
#include "DrawRule.h"
#include "OleDate.h"
#include "TextCodec.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <limits>

namespace {

// ReadDrawLine reads the first eleven of these fields (issue, end time, result, special, seven
// figures). The padding makes every at() index it uses valid even for a short line.
constexpr int kRecordFieldCount = 12;

// A result field as a draw text: its numbers once each, ascending; "0" is no result. False when
// the field is not a text of two-digit numbers.
bool NormalizeResult(const QString &field, QString &result)
{
    result.clear();
    // A lone "0" is a draw without a result and gives an empty result.
    if (field == u'0')
        return true;
    TByteArrayChip numbers;
    try {
        // CodeToBytes throws on text it cannot read as numbers, which turns into a refused field
        // here.
        numbers = TCPBaseFunc::CodeToBytes(field);
    } catch (const std::exception &) {
        return false;
    }
    // Sorting then erasing the runs left by unique drops repeats, so "12 03 12" yields the numbers
    // 3 and 12 in that order.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (uint8_t n : numbers) {
        if (!result.isEmpty())
            result += u' ';
        result += TCPBaseFunc::NumberText(n);
    }
    return true;
}

// Fields of one draw line, each trimmed, "0" for an empty one, padded to 12.
QStringList SplitFields(const QString &line)
{
    // Any newline already in the line also splits fields, because the separator is first turned
    // into newlines. Lines with more than twelve fields keep the extra ones, which are never read.
    QStringList fields = QString(line).replace(kDrawRecordSeparator, QStringLiteral("\n")).split(u'\n');
    for (QString &field : fields) {
        field = field.trimmed();
        if (field.isEmpty())
            field = QStringLiteral("0");
    }
    while (fields.size() < kRecordFieldCount)
        fields << QStringLiteral("0");
    return fields;
}

// One draw line, checked against the rule; false for a line that is not a draw of it.
bool ReadDrawLine(const QString &line, const TLotBaseRule &rule, bool withSpecial, TDrawRecord &draw)
{
    const QStringList fields = SplitFields(line);
    draw.Issue = fields.at(0);
    if (!IsIssueText(draw.Issue))
        return false;
    // Reset first, so a line whose end-time field is "0" leaves the record with no end time.
    draw.EndTime.reset();
    if (fields.at(1) != u'0') {
        double serial = 0;
        if (!OleDate::FromText(fields.at(1), serial))
            return false;
        draw.EndTime = serial;
    }
    if (!NormalizeResult(fields.at(2), draw.ResultA1))
        return false;
    // The special part is kept as written, without the sorting and deduplication applied to the
    // result.
    draw.ResultA2 = fields.at(3) == u'0' ? QString() : fields.at(3);
    // ValidateDraw returns an empty text when the draw fits the rule; any message refuses the
    // line. The special part is checked before it is cleared below for imports without it.
    if (!ValidateDraw(rule, draw.ResultA1, draw.ResultA2, withSpecial).isEmpty())
        return false;
    // Fields 4 to 10 become Figures[0] to Figures[6]. A padded "0" reads as 0, but any text that
    // is not an integer refuses the whole line.
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        draw.Figures[i] = fields.at(4 + i).toLongLong(&ok);
        if (!ok)
            return false;
    }
    if (!withSpecial)
        draw.ResultA2.clear();
    return true;
}

// One element of a downloaded draw array, checked.
struct TJsonDraw {
    // Set from the element's "del" member; a removal needs nothing but a valid issue.
    bool remove = false;
    TDrawRecord draw;
};

// An integer member: absent gives 0; anything but a whole number is refused.
bool ReadJsonInt(const QJsonObject &object, const QString &key, qint64 &value)
{
    const QJsonValue v = object.value(key);
    value = 0;
    // An absent member counts as 0 and is accepted; a present one must be a JSON number.
    if (v.isUndefined())
        return true;
    if (!v.isDouble())
        return false;
    constexpr qint64 kNotWhole = std::numeric_limits<qint64>::min();
    // toInteger gives back the default for a number with a fraction, so 2.5 is refused while 3.0
    // reads as 3.
    value = v.toInteger(kNotWhole);
    return value != kNotWhole;
}

bool ReadJsonDraw(const QJsonValue &value, const TLotBaseRule &rule, TJsonDraw &out)
{
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    if (!o.value(QStringLiteral("i")).isString())
        return false;
    out.draw.Issue = o.value(QStringLiteral("i")).toString();
    if (!IsIssueText(out.draw.Issue))
        return false;

    // "del" is optional but must be a boolean when present. When it is true, the rest of the
    // element is neither read nor checked.
    const QJsonValue del = o.value(QStringLiteral("del"));
    if (!del.isUndefined() && !del.isBool())
        return false;
    out.remove = del.toBool();
    if (out.remove)
        return true;

    // An absent or null "c" gives an empty result, which the importer treats as a draw with only
    // an end time.
    const QJsonValue code = o.value(QStringLiteral("c"));
    if (!code.isUndefined() && !code.isNull() && !code.isString())
        return false;
    const QString c = code.toString();
    // Everything before the first '+' is the result, and everything after it is the special part.
    // "01 05 09+03" gives "01 05 09" and "03"; with no '+', the special part is empty.
    const qsizetype plus = c.indexOf(u'+');
    out.draw.ResultA1 = (plus < 0 ? c : c.left(plus)).trimmed();
    out.draw.ResultA2 = (plus < 0 ? QString() : c.mid(plus + 1)).trimmed();
    if (!ValidateDraw(rule, out.draw.ResultA1, out.draw.ResultA2).isEmpty())
        return false;

    // "2024-01-01T21:15:00": the date, a blank, the time of day.
    const QString d = o.value(QStringLiteral("d")).toString();
    double serial = 0;
    // Takes the ten-character date part and the eight-character time part around the 'T' and joins
    // them with a blank. A value FromText cannot read refuses the element.
    if (!OleDate::FromText(d.left(10) + u' ' + d.mid(11, 8), serial))
        return false;
    out.draw.EndTime = serial;

    // "s" fills Figures[0]. Grade g fills Figures[1 + 2g] from "c" and Figures[2 + 2g] from "f",
    // so the third grade fills Figures[5] and Figures[6]. Grades past the third are ignored, and
    // missing ones leave the figures as the fresh record holds them.
    if (!ReadJsonInt(o, QStringLiteral("s"), out.draw.Figures[0]))
        return false;
    const QJsonValue grades = o.value(QStringLiteral("l"));
    if (!grades.isUndefined() && !grades.isArray())
        return false;
    const QJsonArray list = grades.toArray();
    for (int g = 0; g < 3 && g < list.size(); ++g) {
        if (!list.at(g).isObject())
            return false;
        const QJsonObject grade = list.at(g).toObject();
        if (!ReadJsonInt(grade, QStringLiteral("c"), out.draw.Figures[1 + 2 * g])
            || !ReadJsonInt(grade, QStringLiteral("f"), out.draw.Figures[2 + 2 * g]))
            return false;
    }
    return true;
}

QVariant EndTimeValue(const TDrawRecord &draw)
{
    // A draw without an end time binds a null variant rather than 0.
    return draw.EndTime ? QVariant(*draw.EndTime) : QVariant();
}

// A statement prepared once per import and run for many draws.
class TRepeated
{
public:
    // Holds a reference to the database, so it must not outlive it.
    TRepeated(SqlDatabase &db, const QString &sql)
        : m_db(db)
        , m_sql(sql)
    {
    }
    bool Run(const QVariantList &values)
    {
        // Prepared on the first Run, so a statement that an import never needs is never prepared.
        // A statement that failed to prepare is tried again on the next Run.
        if (!m_stmt.IsValid())
            m_stmt = m_db.Prepare(m_sql);
        if (!m_stmt.IsValid())
            return false;
        // Reset before binding, so values from the previous draw do not carry over. Binding
        // positions start at 1.
        m_stmt.Reset();
        for (int i = 0; i < values.size(); ++i)
            m_stmt.Bind(i + 1, values.at(i));
        return m_stmt.Exec();
    }

private:
    SqlDatabase &m_db;
    QString m_sql;
    SqlStatement m_stmt;
};

// The seven figures in the order of the Sale, Count1, Bonus1 … Count3, Bonus3 columns of the
// statements below.
QVariantList FigureValues(const TDrawRecord &draw)
{
    QVariantList values;
    for (qint64 figure : draw.Figures)
        values << figure;
    return values;
}

} // namespace

TDrawImportResult &TDrawImportResult::operator+=(const TDrawImportResult &other)
{
    Written += other.Written;
    Skipped += other.Skipped;
    Existing += other.Existing;
    Failed += other.Failed;
    return *this;
}

bool TdmLottery::IssueExists(int LotteryID, const QString &Issue)
{
    TDbQuery q(conShare);
    // Runs on conShare inside the import's transaction, so it sees issues written earlier in the
    // same import.
    q.OpenOrRaise(QStringLiteral("SELECT 1 FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?"), {LotteryID, Issue});
    return !q.Eof();
}

void TdmLottery::RunImport(TDrawImportResult &Result, const std::function<void()> &Body)
{
    // When the transaction cannot start, a fault of the database file itself raises. Any other
    // cause is recorded and counted as one failed draw, and Body never runs.
    if (!conShare.Begin()) {
        if (LastErrorIsTheFile(conShare))
            RaiseDatabaseError(conShare);
        SetLastError(conShare.LastError());
        ++Result.Failed;
        return;
    }
    // An exception from Body rolls the whole import back before it goes on to the caller.
    try {
        Body();
    } catch (...) {
        conShare.Rollback();
        throw;
    }
    // Commits only when no draw failed. One failed statement rolls back every draw written by the
    // same import.
    if (Result.Failed == 0 && conShare.Commit())
        return;
    SetLastError(conShare.LastError());
    conShare.Rollback();
    // A file that cannot take the draws fails every one of them: the user is told why instead.
    if (LastErrorIsTheFile(conShare))
        RaiseDatabaseError(conShare);
    // Nothing of a failed import stays: the draws it would have written count as failed too.
    Result.Failed += Result.Written;
    Result.Written = 0;
}

TDrawImportResult TdmLottery::ImportDrawsJson(const TLotteryInfo &Lottery, const QJsonValue &Draws)
{
    TDrawImportResult result;
    // No draws at all is not an error: nothing is written and no transaction is started.
    if (Draws.isUndefined() || Draws.isNull())
        return result;
    // A value that is not an array, or a lottery without a positive id, counts as a single
    // failure.
    if (!Draws.isArray() || Lottery.LotteryID <= 0) {
        result.Failed = 1;
        return result;
    }
    const int lotteryId = Lottery.LotteryID;
    const TLotBaseRule &rule = Lottery.RuleA;

    TRepeated remove(conShare, QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?"));
    TRepeated update(conShare,
                     QStringLiteral("UPDATE LotteryIssue SET EndTime = ?, ResultA1 = ?, ResultA2 = ?, Sale = ?, "
                                    "Count1 = ?, Bonus1 = ?, Count2 = ?, Bonus2 = ?, Count3 = ?, Bonus3 = ? "
                                    "WHERE LotteryID = ? AND Issue = ?"));
    TRepeated updateDate(conShare,
                         QStringLiteral("UPDATE LotteryIssue SET EndTime = ? WHERE LotteryID = ? AND Issue = ?"));
    TRepeated insert(conShare,
                     QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2, Sale, "
                                    "Count1, Bonus1, Count2, Bonus2, Count3, Bonus3) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QJsonArray array = Draws.toArray();
    RunImport(result, [&] {
        for (const QJsonValue &element : array) {
            TJsonDraw item;
            // Elements that fail any check are skipped one by one without stopping the rest.
            if (!ReadJsonDraw(element, rule, item)) {
                ++result.Skipped;
                continue;
            }
            const TDrawRecord &d = item.draw;
            const bool exists = IssueExists(lotteryId, d.Issue);
            bool ok = true;
            // Removing an issue the database does not hold counts as skipped, not failed.
            if (item.remove) {
                if (!exists) {
                    ++result.Skipped;
                    continue;
                }
                ok = remove.Run({lotteryId, d.Issue});
            } else if (exists && !d.ResultA1.isEmpty()) {
                ok = update.Run(QVariantList{EndTimeValue(d), d.ResultA1, d.ResultA2} + FigureValues(d)
                                + QVariantList{lotteryId, d.Issue});
            } else if (exists) {
                ok = updateDate.Run({EndTimeValue(d), lotteryId, d.Issue});
            } else {
                ok = insert.Run(QVariantList{lotteryId, d.Issue, EndTimeValue(d), d.ResultA1, d.ResultA2}
                                + FigureValues(d));
            }
            // Exactly one counter moves per written element: Written on success, Failed otherwise.
            ++(ok ? result.Written : result.Failed);
        }
    });
    return result;
}

TDrawImportResult TdmLottery::InsertDraws(const std::vector<std::pair<int, TDrawRecord>> &Draws, bool WithSpecial)
{
    TDrawImportResult result;
    // Without the special part, ResultA2 is left out of the insert, so the column keeps its
    // default.
    TRepeated insert(conShare,
                     WithSpecial ? QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, "
                                                  "ResultA2, Sale, Count1, Bonus1, Count2, Bonus2, Count3, Bonus3) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 : QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, "
                                                  "Sale, Count1, Bonus1, Count2, Bonus2, Count3, Bonus3) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    RunImport(result, [&] {
        for (const auto &[lotteryId, d] : Draws) {
            // Already stored issues are counted as Existing and left untouched. A repeat of an
            // issue within the same batch lands here too, because the first copy was inserted in
            // this transaction.
            if (IssueExists(lotteryId, d.Issue)) {
                ++result.Existing;
                continue;
            }
            QVariantList values{lotteryId, d.Issue, EndTimeValue(d), d.ResultA1};
            if (WithSpecial)
                values << d.ResultA2;
            // The bound values follow the column list chosen above, with ResultA2 present only
            // when WithSpecial is true.
            ++(insert.Run(values + FigureValues(d)) ? result.Written : result.Failed);
        }
    });
    return result;
}

TDrawImportResult TdmLottery::ImportRecordLines(const TLotteryInfo &Lottery, const QString &Text, bool WithSpecial,
                                                QList<qint64> *BadLines)
{
    // Each lottery's rule is loaded once per call and then taken from this table.
    QHash<int, TLotBaseRule> rules;
    const auto ruleOf = [&](int lotteryId) -> const TLotBaseRule & {
        auto it = rules.find(lotteryId);
        if (it == rules.end()) {
            TLotteryInfo info;
            LoadLotteryInfo(lotteryId, info);
            it = rules.insert(lotteryId, info.RuleA);
        }
        return *it;
    };

    TDrawImportResult result;
    std::vector<std::pair<int, TDrawRecord>> draws;
    int target = 0; // set by a header naming a lottery of the database
    qint64 number = 0;
    for (const QString &raw : TextCodec::SplitLines(Text)) {
        // Counts every line of the text, blank lines and headers included, so BadLines holds
        // 1-based line numbers of the text itself.
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // A header line drops its first and last characters to get the lottery name. When that
        // name gives an id that is not positive, the following lines go to Lottery.
        if (line.startsWith(u'[')) {
            target = GetLotteryID(line.mid(1, line.size() - 2));
            continue;
        }
        const int lotteryId = target > 0 ? target : Lottery.LotteryID;
        TDrawRecord draw;
        if (ReadDrawLine(line, ruleOf(lotteryId), WithSpecial, draw)) {
            draws.emplace_back(lotteryId, std::move(draw));
        } else {
            ++result.Skipped;
            if (BadLines)
                *BadLines << number;
        }
    }
    // Every line is read before anything is written, and all readable draws then go into one
    // transaction; unreadable lines only add to Skipped.
    result += InsertDraws(draws, WithSpecial);
    return result;
}

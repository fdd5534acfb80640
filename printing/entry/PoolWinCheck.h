#pragma once
// The football-pool win check: the bets of a bet file against a match result, one character a
// match ("3", "1", "0", for the goals game also "2"; "*" counts every outcome as a hit). Each
// compound bet is counted through its matches' options, never by holding its single bets: how
// many singles hit k matches is a small product over the matches, and only the singles within the
// asked range of hits are walked for the list.

#include "unt_ShareFunc.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

// A bet line that stands for more single bets than can be counted; the text says which line.
class EWinCheckError : public EUserRequestError
{
public:
    explicit EWinCheckError(const QString &text);
};

// What a check found: the listed singles, each with its bet line, and the counters of hits.
class TWinCheckRows
{
public:
    static constexpr int kMaxHits = 14;
    using TCounters = std::array<int64_t, kMaxHits + 1>;

    void Clear();
    qsizetype Count() const { return qsizetype(m_rows.size()) + m_plain.size(); }
    // Row as the list shows it: "n: line" BEL " - " BEL single BEL " 中 k 场"; the plain lines last.
    QString Text(qsizetype row) const;
    // Every row, one a line.
    QStringList Lines() const;

    // Singles listed with K hits (K from 0 to 14).
    int64_t Counter(int hits) const { return m_counters.at(size_t(hits)); }

    // "本次查询结果如下：" and one line "中 k 场：n 注" for each hit count listed, most hits first;
    // empty when nothing was listed.
    QString Summary() const;

    // A line of the list that is not a single (the no-result lines).
    void AddPlain(const QString &line) { m_plain << line; }

private:
    friend class TPoolWinCheck;
    struct TRow {
        int LineNo;
        int Hits;
        qsizetype Line;       // into m_lines
        qsizetype SingleFrom; // into m_singles
        qsizetype SingleLength;
    };
    QStringList m_lines; // bet lines with a listed single, as read
    QString m_singles;   // the listed singles one after another
    std::vector<TRow> m_rows;
    QStringList m_plain;
    TCounters m_counters{};
};

class TPoolWinCheck
{
public:
    TPoolWinCheck() = delete;

    // The parenthesised form of a bet line: a tag up to the first "]" goes, and the comma form
    // ("3,31,0", also with "-" between matches) becomes one character a match with the options of
    // a match in parentheses ("331" → "3(31)0"). Other lines stay as they are, trimmed.
    static QString NormaliseBet(QStringView line);

    // The single bets of a parenthesised line, in order: the options of the first group outermost,
    // each non-blank character of a group once. A line without "(" is its own single; a line whose
    // parentheses do not pair up, or with an empty group, has none.
    static void ExpandCompound(const QString &line, QStringList &singles);

    // Matches of Single that Result gives (equal, or "*" in the result); positions beyond the
    // result are misses.
    static int Hits(QStringView single, QStringView result);

    // Checks every non-empty line of FileName against Result: singles with Min to Max hits are
    // listed and counted in Rows (cleared first), lines numbered from 1 without the empty ones.
    // Pump runs after every 500 bet lines. Raises FileIO::EFileError when the file cannot be read
    // and EWinCheckError for a line of uncountably many singles.
    static void Check(const QString &fileName, const QString &result, int min, int max, TWinCheckRows &rows,
                      const std::function<void()> &pump = {});

    // One bet line (numbered LineNo) checked into Rows.
    static void CheckLine(const QString &line, int lineNo, QStringView result, int min, int max, TWinCheckRows &rows);

    // The list and message when nothing was found.
    static QStringList NoResultLines();
};

// The result list: one row a listed single, built when a check is done. It shows each row with
// blanks for its BELs; Rows() and Text() keep them, as the file saved and the copy have them.
class TWinCheckModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void SetRows(TWinCheckRows rows);
    const TWinCheckRows &Rows() const { return m_rows; }
    // Every row followed by a line break, as the list's text.
    QString Text() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    TWinCheckRows m_rows;
};

/*
 * Reads single-match bet lines of three text layouts into RDcCode records, and writes the stored
 * "|" form back. DcCodeFromLine falls to DcCodeFromTabLine when a line has other than four or five
 * "|" fields, and that one hands a four-field tab line to DcCodeFromFourFieldLine. Each parser
 * resets the record first, so on failure the record holds only what was read before the fault. The
 * tab layouts split each match at an arrow and pass every option through a map (DcOptionCode,
 * DcOptionCodeDigits or DcOptionCodeSpf) that sets its play and code. DcCodeToLine writes the form
 * DcCodeFromLine reads, with Amount left out.
 */
#include "qzDcCode.h"

#include "DelimitedText.h"
#include "StrConv.h"
#include "unt_ShareFunc.h"

#include <optional>

namespace qzDcCode {

namespace {

const QChar Bar = QLatin1Char('|');
const QChar Tab = QLatin1Char('\t');

// Trims before reading, and anything not above zero counts as absent: " 5 " gives 5, while "0",
// "-2" or text TryStrToInt cannot read give nullopt.
std::optional<int> PositiveInt(const QString &text)
{
    const std::optional<int> v = TryStrToInt(text.trimmed());
    if (v && *v > 0)
        return v;
    return std::nullopt;
}

// The "其它"/"其他" options of the correct score, shared by both Chinese maps.
bool OtherScore(const QString &text, QString &code)
{
    // Both spellings map to one code: a win by another score is "90", a draw "99" and a loss "09".
    static const struct {
        const char16_t *a;
        const char16_t *b;
        const char *code;
    } table[] = {{u"胜其它", u"胜其他", "90"}, {u"平其它", u"平其他", "99"}, {u"负其它", u"负其他", "09"}};
    for (const auto &row : table) {
        if (text == QStringView(row.a) || text == QStringView(row.b)) {
            // Code is written only on a hit, so a miss leaves the caller's value.
            code = QString::fromLatin1(row.code);
            return true;
        }
    }
    return false;
}

// Score and half/full-time texts written with a separator: "2:1" is CBF 21, "3-1" BQC 31.
bool SeparatedOption(const QString &text, QString &play, QString &code)
{
    // The colon is tested first, so "2:1" is CBF "21" and only a text without one is tried as
    // half/full time. remove drops every separator, so "3-1" gives BQC "31".
    if (text.contains(QLatin1Char(':'))) {
        play = QStringLiteral("CBF");
        code = QString(text).remove(QLatin1Char(':'));
        return true;
    }
    if (text.contains(QLatin1Char('-'))) {
        play = QStringLiteral("BQC");
        code = QString(text).remove(QLatin1Char('-'));
        return true;
    }
    // OtherScore has already set Code; Play is set here to CBF. On a miss neither output is
    // touched.
    if (OtherScore(text, code)) {
        play = QStringLiteral("CBF");
        return true;
    }
    return false;
}

bool UpDownOption(const QString &text, QString &play, QString &code)
{
    // The position in the list is the code: 上单 0, 上双 1, 下单 2, 下双 3.
    static const char16_t *names[] = {u"上单", u"上双", u"下单", u"下双"};
    for (int i = 0; i < 4; ++i) {
        if (text == QStringView(names[i])) {
            play = QStringLiteral("SXP");
            code = QString::number(i);
            return true;
        }
    }
    return false;
}

// One match of the tab layouts: number, arrow, comma list of options. The line's play is that of
// the last option mapped. False when the number is no positive integer.
using OptionMap = void (*)(const QString &, QString &, QString &);

bool ArrowMatch(const QString &text, const QString &arrow, OptionMap map, bool cutAtDash, RDcCode &code)
{
    // Play starts from the record's Play, which holds the play of the previous match (empty for
    // the first). A map that keeps Play therefore passes it on from option to option and from
    // match to match.
    RCode match;
    QString number = TShareFunc::TextBefore(text, arrow);
    // With cutAtDash, a number written with a dash, as in "3-…", keeps only its part before the
    // dash.
    if (cutAtDash && number.contains(QLatin1Char('-')))
        number = TShareFunc::TextBefore(number, QStringLiteral("-"));
    const std::optional<int> n = PositiveInt(number);
    // One bad number rejects the whole line, since every caller returns false at once.
    if (!n)
        return false;
    match.Number = *n;
    match.Play = code.Play;
    for (const QString &option : DelimitedText::Split(TShareFunc::TextAfter(text, arrow), QLatin1Char(','))) {
        QString c;
        // The map writes the option's code into C and may overwrite the match's play; each option
        // adds one code, even an empty one.
        map(option, match.Play, c);
        match.Codes << c;
    }
    // The line's play becomes that of this match's last option.
    code.Play = match.Play;
    code.Matches << match;
    return true;
}

} // namespace

bool DcCodeFromLine(const QString &line, RDcCode &code)
{
    code = RDcCode();
    const QStringList items = DelimitedText::Split(line, Bar);
    // Any other field count, a line without "|" included, is tried as a tab layout.
    if (items.size() != 4 && items.size() != 5)
        return DcCodeFromTabLine(line, code);
    // value_or(-1) lets an unreadable multiplier fail the same test as zero or a negative value.
    code.Multiplier = TryStrToInt(items[3]).value_or(-1);
    if (code.Multiplier <= 0)
        return false;
    code.Play = items[0];
    if (items.size() == 5)
        code.Extra = items[4];
    if (!DcPassFromText(items[2], code.PassM, code.PassN))
        return false;
    // Example: "SPF|1=3/1,5=0|2*1|1" gives play SPF, match 1 with codes 3 and 1, match 5 with code
    // 0, pass 2*1 and multiplier 1.
    for (const QString &text : DelimitedText::Split(items[1], QLatin1Char(','))) {
        RCode match;
        match.Play = code.Play;
        match.Codes = DelimitedText::Split(TShareFunc::TextAfter(text, QStringLiteral("=")), QLatin1Char('/'));
        QString number = TShareFunc::TextBefore(text, QStringLiteral("="));
        // A ZHH line names each match's play after its number, as DcMatchToText writes it.
        if (number.contains(QLatin1Char('-'))) {
            // "3-CBF=21" gives match 3 of play CBF with code 21, overriding the line's play set
            // above.
            match.Play = TShareFunc::TextAfter(number, QStringLiteral("-")).trimmed();
            number = TShareFunc::TextBefore(number, QStringLiteral("-"));
        }
        const std::optional<int> n = PositiveInt(number);
        if (!n)
            return false;
        match.Number = *n;
        code.Matches << match;
    }
    return true;
}

bool DcCodeFromTabLine(const QString &line, RDcCode &code)
{
    code = RDcCode();
    const QStringList items = DelimitedText::Split(line, Tab);
    if (items.size() == 4)
        return DcCodeFromFourFieldLine(line, code);
    if (items.size() < 5)
        return false;
    // The fields are the extra note, multiplier, amount, pass, then the matches split on ";".
    // Fields after the fifth are not read.
    code.Multiplier = TryStrToInt(items[1]).value_or(-1);
    if (code.Multiplier <= 0)
        return false;
    code.Amount = TryStrToInt(items[2]).value_or(-1);
    if (code.Amount <= 0)
        return false;
    code.Extra = items[0];
    if (!DcPassFromText(items[3], code.PassM, code.PassN))
        return false;
    for (const QString &text : DelimitedText::Split(items[4], QLatin1Char(';'))) {
        // The arrow is chosen per match: ">" when the match holds one, else "→".
        const QString arrow = text.contains(QLatin1Char('>')) ? QStringLiteral(">") : QStringLiteral("→");
        if (!ArrowMatch(text, arrow, DcOptionCode, true, code))
            return false;
    }
    return true;
}

bool DcCodeFromFourFieldLine(const QString &line, RDcCode &code)
{
    code = RDcCode();
    const QStringList items = DelimitedText::Split(line, Tab);
    if (items.size() != 4)
        return false;
    // This layout has no multiplier field, so the multiplier is 1. An unreadable amount also
    // becomes 1 instead of failing the line, and items[1] is not read.
    code.Multiplier = 1;
    code.Amount = TryStrToInt(items[2]).value_or(1);
    // "_" is read as "*", so "2_1" is pass 2*1.
    if (!DcPassFromText(QString(items[3]).replace(QLatin1Char('_'), QLatin1Char('*')), code.PassM, code.PassN))
        return false;

    QString matches = items[0];
    if (!matches.contains(QLatin1Char(';'))) {
        // "1->(3,1),5->0": commas inside parentheses belong to the match, the others end it.
        QStringList grouped;
        QString current;
        bool inGroup = false;
        for (const QChar c : matches) {
            if (c == QLatin1Char('('))
                inGroup = true;
            else if (c == QLatin1Char(')'))
                inGroup = false;
            else if (c == QLatin1Char(',') && !inGroup) {
                // Trace of "1->(3,1),5->0": the comma inside the brackets is kept, the brackets
                // themselves are dropped, and the list becomes "1->3,1;5->0".
                grouped << current;
                current.clear();
            } else
                current += c;
        }
        grouped << current;
        matches = grouped.join(QLatin1Char(';'));
    }
    // One test covers the whole line. Any "->" makes every match split at "->" with 3/1/0 options;
    // otherwise each match splits at "→" with the digit map.
    const bool spf = line.contains(QStringLiteral("->"));
    for (const QString &text : DelimitedText::Split(matches, QLatin1Char(';'))) {
        const bool ok = spf ? ArrowMatch(text, QStringLiteral("->"), DcOptionCodeSpf, false, code)
                            : ArrowMatch(text, QStringLiteral("→"), DcOptionCodeDigits, false, code);
        if (!ok)
            return false;
    }
    return true;
}

QString DcMatchToText(const RDcCode &code, const RCode &match)
{
    QString text = QString::number(match.Number);
    // Only a ZHH line writes a match's own play, which DcCodeFromLine reads back: play ZHH with
    // match 3 of CBF and codes 21 and 10 gives "3-CBF=21/10".
    if (code.Play == QLatin1String("ZHH"))
        text += QLatin1Char('-') + match.Play;
    return text + QLatin1Char('=') + match.Codes.join(QLatin1Char('/'));
}

void DcCodeToLine(const RDcCode &code, QString &line)
{
    QStringList matches;
    for (const RCode &match : code.Matches)
        matches << DcMatchToText(code, match);
    // The line has four fields, plus a fifth only when Extra is not empty; these are the two
    // counts DcCodeFromLine accepts. Amount is not written.
    line = code.Play + Bar + matches.join(QLatin1Char(',')) + Bar + DcPassToText(code.PassM, code.PassN) + Bar
           + QString::number(code.Multiplier);
    if (!code.Extra.isEmpty())
        line += Bar + code.Extra;
}

void DcPlayName(const QString &play, QString &name)
{
    static const struct {
        const char *play;
        const char16_t *name;
    } table[] = {{"SPF", u"单场胜平负"},
                 {"BQC", u"单场半全场胜平负"},
                 {"SXP", u"单场上下盘单双数"},
                 {"JQS", u"单场总进球数"},
                 {"CBF", u"单场比分"}};
    for (const auto &row : table) {
        // An unknown play returns without touching Name.
        if (play == QLatin1String(row.play)) {
            name = QString::fromUtf16(row.name);
            return;
        }
    }
}

bool DcPassFromText(const QString &text, int &passM, int &passN)
{
    passM = 0;
    passN = 0;
    // "2串1" is read as "2*1".
    const QString t = QString(text).replace(QStringLiteral("串"), QStringLiteral("*"));
    const DelimitedText::TPassRead read = DelimitedText::ReadPass(t, passM, passN);
    // A text shaped as a pair decides the result, which is true only when both parts were read.
    if (read != DelimitedText::TPassRead::NotAPair)
        return read == DelimitedText::TPassRead::Read;
    // Word forms: 单关 is 1*1, 两关 2*0 and 三关 3*0. Any other text still returns true, with 0 and 0.
    if (t == QStringLiteral("单关")) {
        passM = 1;
        passN = 1;
    } else if (t == QStringLiteral("两关")) {
        passM = 2;
    } else if (t == QStringLiteral("三关")) {
        passM = 3;
    }
    return true;
}

QString DcPassToText(int passM, int passN)
{
    // The output is always "m*n", so 两关 goes back out as "2*0".
    return QString::number(passM) + QLatin1Char('*') + QString::number(passN);
}

void DcOptionCode(const QString &text, QString &play, QString &code)
{
    static const struct {
        const char16_t *text;
        const char *play;
        const char *code;
    } table[] = {
        {u"胜", "SPF", "3"},   {u"平", "SPF", "1"},   {u"负", "SPF", "0"},   {u"胜胜", "BQC", "33"},
        {u"胜平", "BQC", "31"}, {u"胜负", "BQC", "30"}, {u"平胜", "BQC", "13"}, {u"平平", "BQC", "11"},
        {u"平负", "BQC", "10"}, {u"负胜", "BQC", "03"}, {u"负平", "BQC", "01"}, {u"负负", "BQC", "00"},
        {u"0球", "JQS", "0"},  {u"1球", "JQS", "1"},  {u"2球", "JQS", "2"},  {u"3球", "JQS", "3"},
        {u"4球", "JQS", "4"},  {u"5球", "JQS", "5"},  {u"6球", "JQS", "6"},  {u"7球", "JQS", "7"},
        {u"7+球", "JQS", "7"},
    };
    // Only a whole-text match counts; both "7球" and "7+球" give JQS "7".
    for (const auto &row : table) {
        if (text == QStringView(row.text)) {
            play = QLatin1String(row.play);
            code = QLatin1String(row.code);
            return;
        }
    }
    // Texts not in the table are tried next as up/down names, then as separated scores and
    // half/full-time pairs.
    if (UpDownOption(text, play, code) || SeparatedOption(text, play, code))
        return;
    // Anything else is taken as a result code as written, so "3" becomes SPF "3".
    play = QStringLiteral("SPF");
    code = text;
}

void DcOptionCodeDigits(const QString &text, QString &play, QString &code)
{
    if (UpDownOption(text, play, code))
        return;
    // A single digit 0 to 6 is a goal count. "7" is not, so it falls through to the end and keeps
    // the previous play.
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('6')) {
        play = QStringLiteral("JQS");
        code = text;
        return;
    }
    if (text == QLatin1String("7+")) {
        play = QStringLiteral("JQS");
        code = QStringLiteral("7");
        return;
    }
    if (SeparatedOption(text, play, code))
        return;
    // Play is left as given, so an unknown option inherits the previous option's play.
    code = text;
}

void DcOptionCodeSpf(const QString &text, QString &play, QString &code)
{
    play = QStringLiteral("SPF");
    // Any text other than "3", "1" or "0" gives an empty code.
    code = (text == QLatin1String("3") || text == QLatin1String("1") || text == QLatin1String("0")) ? text : QString();
}

} // namespace qzDcCode

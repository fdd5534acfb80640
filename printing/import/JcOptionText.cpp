#include "JcOptionText.h"

#include "SpreadsheetReader.h"

#include <utility>

namespace JcOptionText {

namespace {

std::function<QDate()> &TodayFunc()
{
    static std::function<QDate()> today;
    return today;
}

QDate Today()
{
    const std::function<QDate()> &f = TodayFunc();
    return f ? f() : QDate::currentDate();
}

struct OptionRow {
    const char16_t *text;
    const char *play;
    const char *code;
};

const OptionRow OptionTable[] = {
    {u"胜", "SPF", "3"},      {u"平", "SPF", "1"},      {u"负", "SPF", "0"},      {u"让胜", "RSP", "3"},
    {u"让平", "RSP", "1"},    {u"让负", "RSP", "0"},    {u"胜/胜", "BQC", "33"},  {u"胜/平", "BQC", "31"},
    {u"胜/负", "BQC", "30"},  {u"平/胜", "BQC", "13"},  {u"平/平", "BQC", "11"},  {u"平/负", "BQC", "10"},
    {u"负/胜", "BQC", "03"},  {u"负/平", "BQC", "01"},  {u"负/负", "BQC", "00"},  {u"上单", "SXP", "0"},
    {u"上双", "SXP", "1"},    {u"下单", "SXP", "2"},    {u"下双", "SXP", "3"},    {u"总0球", "JQS", "0"},
    {u"总1球", "JQS", "1"},   {u"总2球", "JQS", "2"},   {u"总3球", "JQS", "3"},   {u"总4球", "JQS", "4"},
    {u"总5球", "JQS", "5"},   {u"总6球", "JQS", "6"},   {u"总>6球", "JQS", "7"},  {u"7+球", "JQS", "7"},
    {u"胜其它", "CBF", "90"}, {u"胜其他", "CBF", "90"}, {u"平其它", "CBF", "99"}, {u"平其他", "CBF", "99"},
    {u"负其它", "CBF", "09"}, {u"负其他", "CBF", "09"},
};

} // namespace

void SetTodayFunc(std::function<QDate()> today)
{
    TodayFunc() = std::move(today);
}

void JcOptionCode(const QString &text, QString &play, QString &code)
{
    play = QStringLiteral("SPF");
    code.clear();
    for (const OptionRow &row : OptionTable) {
        if (text == QStringView(row.text)) {
            play = QLatin1String(row.play);
            code = QLatin1String(row.code);
            return;
        }
    }
    // A handicap option written with its handicap, "(-1)胜".
    if (text.contains(QLatin1Char(')'))) {
        const QString rest = text.mid(text.indexOf(QLatin1Char(')')) + 1);
        static const OptionRow handicap[] = {{u"胜", "RSP", "3"}, {u"平", "RSP", "1"}, {u"负", "RSP", "0"}};
        for (const OptionRow &row : handicap) {
            if (rest == QStringView(row.text)) {
                play = QLatin1String(row.play);
                code = QLatin1String(row.code);
            }
        }
        return;
    }
    if (text.contains(QLatin1Char(':'))) {
        play = QStringLiteral("CBF");
        code = QString(text).remove(QLatin1Char(':'));
    } else if (text.contains(QLatin1Char('-'))) {
        play = QStringLiteral("CBF");
        code = QString(text).remove(QLatin1Char('-'));
    } else {
        code = text;
    }
}

void JcMatchIdFromWeekday(const QString &text, QString &id)
{
    static const char16_t *names[] = {u"周一", u"周二", u"周三", u"周四", u"周五", u"周六", u"周日"};
    const QString name = text.left(std::max<qsizetype>(text.size() - 3, 0));
    int wanted = 1;
    for (int i = 0; i < 7; ++i) {
        if (name == QStringView(names[i]))
            wanted = i + 1;
    }
    const QDate today = Today();
    const int current = today.dayOfWeek();
    const int ahead = wanted >= current ? wanted - current : wanted - current + 7;
    id = today.addDays(ahead).toString(QStringLiteral("yyMMdd")) + text.right(3);
}

void SplitText(const QString &text, const QString &separator, QStringList &items)
{
    items = text.split(separator);
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
}

void JcCodesFromOptionText(const QString &text, QString &play, QString &matches)
{
    struct Item {
        QString match;
        QString play;
        QStringList codes;
    };
    QList<Item> parsed;
    play.clear();
    QStringList items;
    SplitText(text, QStringLiteral(";"), items);
    for (const QString &raw : std::as_const(items)) {
        if (raw.trimmed().isEmpty())
            continue;
        QStringList parts;
        SplitText(raw.trimmed(), QStringLiteral("->"), parts);
        Item item;
        item.match = parts.value(0).trimmed();
        QStringList options;
        SplitText(parts.value(1), QStringLiteral(","), options);
        QStringList plays;
        for (const QString &option : std::as_const(options)) {
            QString p;
            QString c;
            JcOptionCode(option.trimmed(), p, c);
            if (play.isEmpty())
                play = p;
            else if (play != p)
                play = QStringLiteral("ZHH");
            if (!plays.contains(p))
                plays << p;
            item.play = p;
            item.codes << c;
        }
        if (plays.size() > 1)
            throw EJcSheetError(QStringLiteral("“%1”在同一场比赛中选了不同玩法(%2)的选项，不能写成一注，"
                                               "请按玩法分开投注后再导入。")
                                    .arg(raw.trimmed(), plays.join(QLatin1Char(','))));
        parsed << item;
    }
    QStringList written;
    for (const Item &item : std::as_const(parsed)) {
        QString id;
        JcMatchIdFromWeekday(item.match, id);
        const QString codes = item.codes.join(QLatin1Char('/'));
        written << (play == QLatin1String("ZHH") ? id + QLatin1Char('-') + item.play + QLatin1Char('=') + codes
                                                 : id + QLatin1Char('=') + codes);
    }
    matches = written.join(QLatin1Char(','));
}

void ReadJcSpreadsheet(const QString &fileName, QStringList &target)
{
    QString error;
    const std::unique_ptr<TSpreadsheet> sheet = TSpreadsheet::Open(fileName, error);
    if (!sheet)
        throw EJcSheetError(error);
    QStringList lines;
    for (int row = 2;; ++row) {
        const QString options = sheet->Cell(row, 1).value_or(QString()).trimmed();
        if (options.isEmpty())
            break;
        QString pass = sheet->Cell(row, 4).value_or(QString()).trimmed();
        pass.replace(QStringLiteral("串"), QStringLiteral("*"));
        if (pass == QStringLiteral("单关"))
            pass = QStringLiteral("1*1");
        QString play;
        QString matches;
        try {
            JcCodesFromOptionText(options, play, matches);
        } catch (const EJcSheetError &e) {
            throw EJcSheetError(QStringLiteral("第%1行：%2").arg(row).arg(e.Message()));
        }
        lines << play + QLatin1Char('|') + matches + QLatin1Char('|') + pass + QStringLiteral("|1");
    }
    target << lines;
}

} // namespace JcOptionText

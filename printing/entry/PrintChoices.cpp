/*
 * Answers the print window's lookup questions from fixed tables and from the lottery-list and
 * layout INI data. These cover which provinces and lottery names fit a code, how long a single bet
 * is for a name, which game kind a name belongs to, and which layout file to use. It also reads a
 * bet file according to its kind. In the lottery list, sections are provinces and keys are lottery
 * names. Most answers come from ordered substring tests, so the order of the checks decides which
 * rule wins.
 */
#include "PrintChoices.h"

#include "DbUserIni.h"
#include "FileIO.h"
#include "unt_ResultFormat.h"
#include "unt_Share_LotteryPrint.h"

#include <stdexcept>

namespace {

// Converts a UTF-8 literal, because the tables below hold plain char strings.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList Sections(const TDbUserIniFile &ini)
{
    QStringList sections;
    ini.ReadSections(sections);
    return sections;
}

QStringList Keys(const TDbUserIniFile &ini, const QString &section)
{
    QStringList keys;
    ini.ReadSection(section, keys);
    return keys;
}

// Returns true at the first part found in Text; an empty list gives false.
bool ContainsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts) {
        if (text.contains(QString::fromUtf8(part)))
            return true;
    }
    return false;
}

} // namespace

int DsLengthOfLottery(const QString &name)
{
    // Lowercasing lets a Latin part such as '3d' also match '3D'.
    const QString n = name.toLower();
    const struct {
        std::initializer_list<const char *> parts;
        int length;
    } rules[] = {
        {{"足球14场"}, 14}, {{"足球9场"}, 9}, {{"进球彩"}, 8}, {{"半全场"}, 12},
        {{"双色球", "超级大乐透"}, 22}, {{"金银球"}, 19}, {{"两步彩"}, 16},
        {{"七星", "6+1", "七位数"}, 7}, {{"3d"}, 3}, {{"排列3"}, 3}, {{"4+1", "排列5"}, 5},
        {{"选8"}, 23}, {{"选7"}, 20}, {{"选6"}, 17}, {{"选5"}, 14}, {{"选4"}, 11}, {{"选3"}, 8},
        {{"快乐8"}, 23}, {{"快中彩"}, 26},
    };
    // Rules are tried in table order and the first match wins, so a name holding parts of two
    // rules takes the earlier length. A name containing '3d' yields 3, and a name matching nothing
    // yields 20.
    for (const auto &rule : rules) {
        if (ContainsAny(n, rule.parts))
            return rule.length;
    }
    return 20;
}

QString ProvinceNames(const TDbUserIniFile &lotteryList)
{
    // Gives one province per line, in section order.
    return Sections(lotteryList).join(u'\n');
}

QString LotteryNamesOfProvince(const TDbUserIniFile &lotteryList, const QString &section)
{
    return Keys(lotteryList, section).join(u'\n');
}

const QString &TPrintChoices::WholeCountry()
{
    // Built once, on the first call, and returned by reference, so callers may keep the reference.
    static const QString text = S("全国");
    return text;
}

const QString &TPrintChoices::GroupPlayNoteText()
{
    static const QString text = S("支持组选玩法的投注单仅有上海（普通打印机）、南粤风采3D!");
    return text;
}

const QString &TPrintChoices::ThermalPrinterCaption()
{
    static const QString text = S("热敏纸彩票投注单打印机");
    return text;
}

QStringList TPrintChoices::ProvincesOfCode(const QString &lotteryCode, const QString &betText,
                                           const TDbUserIniFile &lotteryList, bool *groupPlayNote)
{
    // The flag is cleared first, so it ends true only on the '3d' path with a '|' in the bet text.
    if (groupPlayNote)
        *groupPlayNote = false;
    static const QStringList nationWide = {QStringLiteral("pl5"), QStringLiteral("qxc"), QStringLiteral("bqc"),
                                           QStringLiteral("jqc"), QStringLiteral("cjdlt"), QStringLiteral("zc"),
                                           QStringLiteral("r9"), QStringLiteral("jczq"), QStringLiteral("p3")};
    // These codes give only the whole-country entry, whatever the lottery list holds.
    if (nationWide.contains(lotteryCode))
        return {WholeCountry()};
    if (lotteryCode == QLatin1String("ssq"))
        return S("北京,重庆,广东,广西,山西,江西,新疆,宁夏,深圳,河南,甘肃").split(u',');
    if (lotteryCode == QLatin1String("3d")) {
        if (!betText.contains(u'|'))
            return S("北京,上海,新疆,广东,河南").split(u',');
        if (groupPlayNote)
            *groupPlayNote = true;
        return S("广东,上海").split(u',');
    }
    if (lotteryCode == QLatin1String("bjdc"))
        return {S("广东")};
    // Codes not handled above fall back to every section of the lottery list.
    return Sections(lotteryList);
}

QStringList TPrintChoices::LotteriesOfCode(const QString &lotteryCode, const QString &playCode,
                                           const QString &province, const TDbUserIniFile &lotteryList)
{
    // For '3d' the name depends on the province; any province outside these three branches gets an
    // empty list.
    if (lotteryCode == QLatin1String("3d")) {
        if (province == S("北京"))
            return {S("北京风采3D")};
        if (province == S("广东"))
            return {S("南粤风采3D")};
        if (province == S("河南") || province == S("新疆") || province == S("上海"))
            return {S("福彩3D")};
        return {};
    }
    if (lotteryCode == QLatin1String("11x5") || lotteryCode == QLatin1String("syxw")) {
        // Only the single character after 'R' is appended, so 'R5' ends in '5'; other play codes
        // give no name.
        if (playCode.startsWith(u'R'))
            return {S("11选5-任选") + playCode.mid(1, 1)};
        return {};
    }
    const struct {
        const char *code;
        std::initializer_list<const char *> names;
    } fixed[] = {
        {"pl5", {"体彩排列5"}}, {"qxc", {"七星彩彩票"}}, {"bqc", {"半全场彩票"}}, {"jqc", {"进球彩彩票"}},
        {"p3", {"体彩排列3"}}, {"jczq", {"竞彩足球"}}, {"bjdc", {"北京单场"}}, {"cjdlt", {"超级大乐透"}},
        {"zc", {"足球14场彩票-5注", "足球14场彩票-3注"}}, {"r9", {"足球9场彩票"}}, {"ssq", {"双色球福利彩票"}},
    };
    // Codes with a fixed name list return it whatever the province is; 'zc' gives two names.
    for (const auto &entry : fixed) {
        if (lotteryCode == QLatin1String(entry.code)) {
            QStringList names;
            for (const char *name : entry.names)
                names << S(name);
            return names;
        }
    }
    // Both branches read the keys of the section named by Province, because the second one runs
    // only when Province is the whole-country name.
    if (province != WholeCountry())
        return Keys(lotteryList, province);
    return Keys(lotteryList, WholeCountry());
}

bool TPrintChoices::MatchesOnly(const QString &lotteryCode)
{
    return lotteryCode == QLatin1String("jczq") || lotteryCode == QLatin1String("bjdc");
}

int TPrintChoices::GameKindOf(const QString &name)
{
    // Checks run in order and the first match wins, with the exact comparisons after the substring
    // tests. The kind selects the reader in ReadBetFileOfKind, and 100 means no rule matched.
    const QString n = name.toLower();
    if (ContainsAny(n, {"足球14", "足球9"}))
        return 1;
    if (ContainsAny(n, {"进球彩"}))
        return 2;
    if (ContainsAny(n, {"双色球", "超级大乐透"}))
        return 3;
    if (ContainsAny(n, {"七星彩", "体彩排列"}))
        return 4;
    if (ContainsAny(n, {"金银彩"}))
        return 5;
    if (ContainsAny(n, {"3d"}))
        return 6;
    if (ContainsAny(n, {"竞彩足球"}))
        return 7;
    if (n == S("北京单场"))
        return 1001;
    if (n == S("快中彩"))
        return 1002;
    return 100;
}

TPrintLotteryInfo TPrintChoices::LotteryInfoOf(const TDbUserIniFile &lotteryList, const QString &province,
                                               const QString &name)
{
    TPrintLotteryInfo info;
    info.Name = name;
    // The province's entry wins; an empty value falls back to the whole-country section.
    QString value = lotteryList.ReadString(province, name, QString());
    if (value.isEmpty())
        value = lotteryList.ReadString(WholeCountry(), name, QString());
    const QStringList parts = value.split(u',');
    // With fewer than three comma parts, only the name is set and the other fields keep their
    // defaults.
    if (parts.size() <= 2)
        return info;
    // A part that is not an integer throws std::invalid_argument out of LotteryInfoOf; parts after
    // the fourth are ignored.
    const auto number = [&parts](qsizetype i) {
        bool ok = false;
        const int value = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("'%1' 不是有效的整数值").arg(parts.at(i)).toUtf8().toStdString());
        return value;
    };
    for (int i = 0; i < 3; ++i)
        info.Values[i] = number(i);
    if (parts.size() > 3)
        info.SecondHighest = number(3);
    info.SingleLength = DsLengthOfLottery(name);
    return info;
}

QString TPrintChoices::LayoutNameOf(const TDbUserIniFile &layoutIndex, const QString &province,
                                    const QString &lottery, const QString &firstBet)
{
    // Layouts are keyed under 'PrtIniFile' by the province and lottery name joined together; a
    // missing key returns the empty name.
    QString name = layoutIndex.ReadString(QStringLiteral("PrtIniFile"), province + lottery, QString());
    if (name.isEmpty())
        return name;
    const bool china = name == S("中国足球彩票.ini");
    const bool beijing = name == S("北京足球彩票.ini");
    if (china || beijing) {
        // For the two football layouts, the first bet picks the variant. Eleven commas (twelve
        // items) choose the twelve-item layout, a '#' or '*' chooses the nine-match layout, and
        // anything else keeps the name.
        const QString comma = TCPShareFunc::CodeTextToCommaList(firstBet);
        const QString prefix = china ? S("中国足球") : S("北京足球");
        if (comma.count(u',') == 11)
            name = prefix + S("半全场彩票.ini");
        else if (comma.contains(u'#') || comma.contains(u'*'))
            name = prefix + S("九场彩票.ini");
    }
    return name;
}

bool TPrintChoices::IsPrinterListed(const QString &name)
{
    // Names starting with 'XP-80C', and names containing 'xps', 'fax' or 'onenote' in any letter
    // case, are left out.
    if (name.left(6) == QLatin1String("XP-80C"))
        return false;
    const QString n = name.toLower();
    return !n.contains(QLatin1String("xps")) && !n.contains(QLatin1String("fax")) &&
           !n.contains(QLatin1String("onenote"));
}

bool TPrintChoices::ReadBetFileOfKind(int gameKind, const QString &fileName, int singleLength, int filterIndex,
                                      QStringList &singles, QStringList &multiples, QStringList *notes)
{
    try {
        // Kinds without a case of their own, among them 3, 5 and 100 from GameKindOf, use the
        // lotto reader.
        switch (gameKind) {
        case 1:
            return TResultFormat::ReadFootballFile(fileName, multiples, singleLength, filterIndex, singles);
        case 2:
            return TResultFormat::ReadGoalsFile(fileName, multiples, filterIndex, singles, notes);
        case 4:
        case 6:
            return TResultFormat::ReadDigitsFile(fileName, multiples, singleLength, filterIndex, singles);
        case 7:
            return TResultFormat::ReadJczqFile(fileName, multiples, singleLength, filterIndex, singles, notes);
        case 1001:
            return TResultFormat::ReadDanchangFile(fileName, multiples, singleLength, filterIndex, singles, notes);
        case 1002:
            return TResultFormat::ReadKzcFile(fileName, multiples, singles, singleLength, filterIndex);
        default:
            return TResultFormat::ReadLottoFile(fileName, multiples, singleLength, filterIndex, singles);
        }
    } catch (const FileIO::EFileError &e) {
        singles.clear();
        multiples.clear();
        if (notes)
            notes->append(e.Message());
        return false;
    }
}

QString TPrintChoices::LoadedFileNameOf(const QString &names)
{
    const QString trimmed = names.trimmed();
    // Takes the part after the last '/' (the whole string when there is none) and drops its
    // extension, so ' /a/b/bets.txt ' gives 'bets'.
    QString name = trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        const QString ext = name.mid(dot);
        // remove() deletes every occurrence of the extension text, so 'a.txt.txt' gives 'a'.
        name.remove(ext);
    }
    return name;
}

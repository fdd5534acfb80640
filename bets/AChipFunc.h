#pragma once
// Bets of a two-zone game held as a 7-byte bit set, and the positional bet texts.
//
// Bit set: front number n (1..40) is bit (n − 1) mod 8 of byte (n − 1) div 8, bits counted from
// the least significant; back number n (1..16) is bit (n − 1) mod 8 of byte 5 + (n − 1) div 8.
// Positional texts (one item per bet position): compact form "1(23)#5", comma form "1,23,#,5".
//
// Class-level routines only, on their arguments: nothing here reads program-wide state. The base
// holds what every game shares; TAChipFunc is the game of front 01..33 and back 01..16 whose single
// bet is six front numbers and one back number.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>

using TChipBits = std::array<uint8_t, 7>;

class TAChipFuncBase
{
public:
    TAChipFuncBase() = delete;

    static constexpr int kFrontBytes = 5; // bytes 0..4: the front zone; bytes 5..6: the back zone

    static void Clear(TChipBits &bits) { bits.fill(0); }
    // The eight bits as 0/1 flags, the most significant bit first.
    static std::array<uint8_t, 8> ByteToFlags(uint8_t value);
    static int BitCount(uint8_t value);

    static TChipBits OrBits(const TChipBits &a, const TChipBits &b);
    static TChipBits AndNotBits(const TChipBits &a, const TChipBits &b); // A and not B
    static TChipBits AndBits(const TChipBits &a, const TChipBits &b);

    // A text that holds "," already is returned as it is. Otherwise digits, "#" and "*" are kept,
    // each followed by "," outside parentheses; "(..)" keeps its characters together and ends with
    // ","; anything else is dropped; the trailing "," goes. 1(23)#5 gives 1,23,#,5.
    static QString CompactToComma(QStringView text);
    // The front zone (before "+") without "," is returned as it is. Otherwise each trimmed item of
    // the front becomes "#" when empty, "(item)" when longer than one character, else itself; a
    // back zone follows unchanged. 1,23,,5 gives 1(23)#5.
    static QString CommaToCompact(QStringView text);

    // The trimmed front, then " + " and the trimmed back when there is a back.
    static QString JoinZones(QStringView front, QStringView back);
    // False for a blank text. Front: the trimmed text before the first "+" (all of it without
    // one); Back: the trimmed text of at most BackLimit characters after it.
    static bool SplitZones(QStringView text, QString &front, QString &back, qsizetype backLimit = 500);

    // One line per position: the text in comma form, each comma-separated item a line (the list's
    // content is replaced; a trailing "," adds no empty last line).
    static void TextToList(QStringView text, QStringList &list);
    static QStringList PositionItems(QStringView text);
    // The first two characters of each position, joined by ",".
    static QString PositionHeads(QStringView text);
    // Each position from its third character on (at most 100 characters), "#" for a position of
    // two characters or fewer; joined by ",".
    static QString PositionTails(QStringView text);

    // Empty when the text holds only digits, blanks and "+"; otherwise the text, " 包含非法字符："
    // and the first character that is none of these.
    static QString ValidateText(QStringView text);
};

// The lotto games' level of the family; it adds nothing of its own.
class TAChipFuncVqm : public TAChipFuncBase
{
public:
    TAChipFuncVqm() = delete;
};

// Front 01..33, back 01..16; a single bet is six front numbers and one back number.
class TAChipFunc : public TAChipFuncVqm
{
public:
    TAChipFunc() = delete;

    static constexpr int kFrontCount = 6; // front numbers of a single bet

    static void ClearBits(TChipBits &bits) { Clear(bits); }
    // The label of bit Bit (0..55) in byte order: "01".."33", empty for bits 33..39, then
    // "01".."16".
    static QString Label(int bit);

    // Every number of the front zone sets its front bit and every number of the back zone its
    // back bit. A number outside the zone's bits is left out; an item that is not a number raises
    // EConvertError.
    static TChipBits TextToBits(QStringView text);
    // The labels of the set bits, front then back, joined as zones ("01 09 33 + 16").
    static QString BitsToText(const TChipBits &bits);
    // Entries 0..6 (0 where nothing): the front numbers ascending, the walk ending, without a back
    // number, at an eighth front number; then entry 6 becomes the back number when the first
    // non-empty back byte holds a single bit.
    static std::array<int, 7> BitsToNumbers(const TChipBits &bits);
    // Entries 0..5 as front numbers and entry 6 as the back number; numbers outside a zone are
    // left out.
    static TChipBits NumbersToBits(const std::array<int, 7> &numbers);

    // C(front numbers, 6), times the back numbers when there are two or more.
    static int64_t BetCount(const TChipBits &bits);
    static int64_t BetCountOfText(QStringView text) { return BetCount(TextToBits(text)); }
    // "%d 个红球，%d 个蓝球，共 %d 注".
    static QString BetCountText(const TChipBits &bits);
    static QString BetCountTextOfText(QStringView text) { return BetCountText(TextToBits(text)); }
    // Front 01..33 and back 01..16.
    static TChipBits SelectAll();

    // A code text: (trimmed length + 1) div 3 numbers, number i (from 1) at characters 3i − 2 and
    // 3i − 1.
    static int CodeCountOf(QStringView text);
    static QString CodeAt(QStringView text, int i);
    // C(a − c, b − c).
    static int64_t Choose(int a, int b, int c);
};

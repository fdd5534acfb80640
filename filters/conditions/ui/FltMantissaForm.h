#pragma once
// The window of 尾数匹配过滤: a line is one group of digits per position (picked in the tail-digit
// frame), the match counts allowed and keep or delete. Lines also come from files (one pattern per
// file line) and from past draws ("历史生成": each chosen position of a draw gives its own tail).
// The filter assistant charts the selected line's match count; its range checks the counts.

#include "frmSupFlt.h"

class TfraSelMantissa;
class TfraShotCount;

class TfrmFltMantissa : public TfrmSupFlt
{
    Q_OBJECT
public:
    explicit TfrmFltMantissa(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "D|" or "K|", the frame's pattern, ":" and the checked counts.
    QString BuildLine() override;
    // Nothing for a line of four characters or fewer; otherwise keep or delete from the first
    // character, and from the third character on the pattern before the first ":" and the counts
    // after it.
    void LoadLine(const QString &line) override;
    // Lines are built and loaded whole here.
    void SetLineBody(const QString &) override {}
    QString GetLineBody() override { return QString(); }

    // IHisCond: the draw's tails at the positions of Mask, counts ":0".
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override;
    // One line per run of Count positions among ItemCount, joined by CR LF.
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override;
    // Not supported: a warning, then the silent abort.
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override;

    // "导入文件": one line per line of a chosen file.
    void RzButton1Click();
    // Appends one line per file line: its first characters as the pattern.
    void ImportPatternLines(const QStringList &fileLines);
    // "过滤助手" on the selected line.
    void btnHisFltClick();
    // "历史生成": the generated lines appended to the condition.
    void RzButton5Click();

    // The pattern of a file line: character I is group I for the first Positions characters, "#"
    // where the line is shorter.
    static QString PatternOfLine(const QString &line, int positions);

    TfraSelMantissa *fraSelMantissa1 = nullptr;
    TfraShotCount *fraShotCount1 = nullptr;
    QPushButton *RzButton1 = nullptr; // 导入文件
    QPushButton *RzButton2 = nullptr; // 号码全选
    QPushButton *RzButton3 = nullptr; // 号码反选
    QPushButton *RzButton4 = nullptr; // the tolerance assistant
    QPushButton *RzButton5 = nullptr; // 历史生成

protected:
    // A range from the filter assistant checks exactly the counts in it.
    bool ReceiveEditorRange(const QString &text) override;

private:
    QString Prefix() const;
};

void RegisterMantissaWindow();

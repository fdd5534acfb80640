/*
 * Builds the tail-number matching filter window on TfrmSupFlt: a tail-pattern frame and a
 * match-count frame make lines "K|pattern:counts" to keep or "D|pattern:counts" to delete. Extra
 * buttons select or invert all positions, import patterns from a bet file, and append lines made
 * in the history-condition form. The assistant button charts, for each past draw, how many tails
 * match the selected line's pattern, using TTailPatternHits. A range the assistant returns is
 * applied to the match-count frame. The Gen methods build lines from a draw; by-type generation is
 * refused with a warning.
 */
#include "FltMantissaForm.h"
#include "ChosenBetFile.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "Filter_Mantissa.h"
#include "FltCoolForm.h"
#include "FltWindowServices.h"
#include "LotFunc.h"
#include "SelMantissaNumberFrame.h"
#include "ShotCountFram.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kHelpContext = 480;
// These cap what LoadLine reads: 200 characters after the prefix, of which at most 100 go to the
// count part.
constexpr qsizetype kLineChars = 200;
constexpr qsizetype kCountChars = 100;

// The value the assistant charts: the match count of a past draw's tails against the pattern.
class TTailPatternHits : public IHelp
{
public:
    explicit TTailPatternHits(const QString &pattern)
        : m_pattern(pattern)
    {
    }
    int GetValue(const TByteArrayChip &bet) override
    {
        // The chip is turned into codes, then into their tail digits, and the hits of those tails
        // against the pattern are counted.
        return TLotFunc::TailPatternHits(TLotFunc::TailDigits(TVqmResult::BytesToCodes(bet)), m_pattern);
    }

private:
    QString m_pattern;
};

} // namespace

TfrmFltMantissa::TfrmFltMantissa(QWidget *parent)
    : TfrmSupFlt(parent)
{
    setWindowTitle(QStringLiteral("尾数匹配过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    fraSelMantissa1 = new TfraSelMantissa(panel);
    fraSelMantissa1->setObjectName(QStringLiteral("fraSelMantissa1"));
    // The pattern frame is sized to the session lottery's CodeCountA positions.
    fraSelMantissa1->SetNumber(AppSession().Lottery.CodeCountA);
    BodyLayout()->addWidget(fraSelMantissa1);
    fraShotCount1 = new TfraShotCount(panel);
    fraShotCount1->setObjectName(QStringLiteral("fraShotCount1"));
    fraShotCount1->RzLabel1->setText(QStringLiteral("[匹配个数]"));
    BodyLayout()->addWidget(fraShotCount1);

    RzButton2 = NewButton(QStringLiteral("号码全选"), "RzButton2", panel);
    RzButton3 = NewButton(QStringLiteral("号码反选"), "RzButton3", panel);
    RzButton1 = NewButton(QStringLiteral("导入文件"), "RzButton1", panel);
    RzButton5 = NewButton(QStringLiteral("历史生成"), "RzButton5", panel);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {RzButton2, RzButton3, RzButton1, RzButton5})
        commands->addWidget(b);
    commands->addStretch(1);
    BodyLayout()->addLayout(commands);
    // New lines default to keep.
    radKeep->setChecked(true);

    // The base's tolerance-assistant button is this window's RzButton4.
    RzButton4 = SzcErrHelpBtn;
    btnHisFlt->show();
    // The button is enabled only when the assistant service exists; the click handler checks the
    // service again.
    btnHisFlt->setEnabled(bool(FltWindowServices().helpAssistant));
    Wire(RzButton2, [this] { fraSelMantissa1->SelectAllPositions(true); });
    Wire(RzButton3, [this] { fraSelMantissa1->SelectAllPositions(false); });
    Wire(RzButton1, [this] { RzButton1Click(); });
    Wire(RzButton5, [this] { RzButton5Click(); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
}

std::unique_ptr<TFilter> TfrmFltMantissa::CreateFilter()
{
    return std::make_unique<TMantissaFilter>();
}

QString TfrmFltMantissa::Prefix() const
{
    // Any state other than delete checked gives "K|".
    return radDelete->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|");
}

QString TfrmFltMantissa::BuildLine()
{
    // For example, "K|" + pattern + ":" + the checked counts.
    return Prefix() + fraSelMantissa1->GetPattern() + QLatin1Char(':') + fraShotCount1->GetCheckedText();
}

void TfrmFltMantissa::LoadLine(const QString &line)
{
    // Lines of four characters or fewer are ignored.
    if (line.size() <= 4)
        return;
    (line.startsWith(QLatin1Char('D')) ? radDelete : radKeep)->setChecked(true);
    const QString text = line.mid(2, kLineChars);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // A missing colon, or one at the start (an empty pattern), stops the load with only the radio
    // changed.
    if (colon < 1)
        return;
    fraSelMantissa1->SetPattern(text.left(colon));
    fraShotCount1->SetCheckedText(text.mid(colon + 1, kCountChars));
}

void TfrmFltMantissa::GenByHitCount(const QString &Draw, const QString &Mask, QString &Line)
{
    // The count is fixed at ":0", meaning lines with no matching tails.
    Line = Prefix() + TMantissaFilter::DrawTailPattern(Draw, Mask) + QStringLiteral(":0");
}

void TfrmFltMantissa::GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line)
{
    // Group-count generation is left entirely to RunLines.
    Line = RunLines(Draw, Count, ItemCount);
}

void TfrmFltMantissa::GenByType(const QString &, const QString &, const QString &, QString &Lines)
{
    // Lines is emptied before the warning, so no partial output remains.
    Lines.clear();
    TShareFunc::ShowWarningAbort(QStringLiteral("该过滤条件不支持该生成方式!"));
}

// Each position takes one raw character of the line, and positions past its end take "#". For
// example, "123" with 5 positions gives "1,2,3,#,#".
QString TfrmFltMantissa::PatternOfLine(const QString &line, int positions)
{
    QStringList groups;
    for (int i = 0; i < positions; ++i)
        groups << (i < line.size() ? QString(line[i]) : QStringLiteral("#"));
    return groups.join(QLatin1Char(','));
}

void TfrmFltMantissa::ImportPatternLines(const QStringList &fileLines)
{
    // The same checked counts are appended to every imported pattern.
    const QString prefix = radKeep->isChecked() ? QStringLiteral("K|") : QStringLiteral("D|");
    const QString counts = QLatin1Char(':') + fraShotCount1->GetCheckedText();
    for (const QString &line : fileLines)
        Lines << prefix + PatternOfLine(line, AppSession().Lottery.CodeCountA) + counts;
    // RefreshList is given -1 as its index after the lines are appended.
    RefreshList(-1);
}

void TfrmFltMantissa::RzButton1Click()
{
    const QString file = SelectOpenFile(QStringLiteral("投注结果文件(*.txt)|*.txt|所有文件(*.*)|*.*"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QStringList read;
    // Only a ".txt" suffix (any case) is read as text lines; every other file goes to the bet-file
    // reader. If reading fails, nothing is added.
    const bool text = QFileInfo(file).suffix().toLower() == QStringLiteral("txt");
    if (!(text ? ReadChosenTextLines(file, read) : ReadChosenBetFile(file, read)))
        return;
    ImportPatternLines(read);
}

void TfrmFltMantissa::btnHisFltClick()
{
    const QString line = GetSelectedLine();
    if (line.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("请在右侧过滤条件中选择一项进行助手过滤！"));
        return;
    }
    const auto &assistant = FltWindowServices().helpAssistant;
    if (!assistant)
        return;
    // The pattern is the text between "|" and the following ":" of the selected line.
    const QString pattern = TShareFunc::TextBefore(TShareFunc::TextAfter(line, QStringLiteral("|")), QStringLiteral(":"));
    assistant(std::make_shared<TTailPatternHits>(pattern), windowTitle(), line);
}

bool TfrmFltMantissa::ReceiveEditorRange(const QString &text)
{
    // The range goes to the match-count frame, and true is returned in every case.
    CheckCountRange(*fraShotCount1, text);
    return true; // the chart is of match counts, not of violated lines
}

void TfrmFltMantissa::RzButton5Click()
{
    QString lines;
    // Whatever the history form leaves in lines is appended directly after the current condition
    // text.
    ShowHisCondForm(&TfrmHisCondFace::CreateWindow, this, QString(), lines, 0, QString(), QString(), 0);
    if (lines.isEmpty())
        return;
    SetCondition(GetCondition() + lines);
}

void RegisterMantissaWindow()
{
    // The static registration below calls this; the factory ignores the filter it is given.
    RegisterFilterWindow(TMantissaFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltMantissa>(); });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterMantissaWindow);

} // namespace

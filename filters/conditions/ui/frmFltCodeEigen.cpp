/*
 * Builds the 数字特征过滤 editor: a feature-kind list, a frame of per-position combos each choosing "任意"
 * or one feature value, a memo explaining the kind, keep/delete radios and history generation.
 * Lines read "K|kind:pattern", where the pattern has one character from "*012" per shown position.
 * Changing the kind refills every position combo and the memo, so LoadLine sets the kind before
 * the pattern. The filter assistant receives a TEigenLineMatch built from the selected line, and
 * TFmHisCondEigen turns picked draws into lines with the editor's prefix and kind.
 */
#include "frmFltCodeEigen.h"

#include "CommandGuard.h"
#include "CondEditorParts.h"
#include "Filter_CodeEigen.h"
#include "FltWindowServices.h"
#include "HisCondGen.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("数字特征过滤");
// A combo index maps to the character at that index: 0 ("任意") to '*', 1 to '0', 2 to '1', 3 to
// '2'.
const QString kPatternChars = QStringLiteral("*012");

// The choices of each kind after "任意": the names of "0", "1" and "2".
QStringList KindChoices(int kind)
{
    // Kinds 3 and 5 offer three values and the others two; an unknown kind yields an empty list,
    // which leaves the position combos with no selection.
    switch (kind) {
    case 0: return {QStringLiteral("任意"), QStringLiteral("偶号"), QStringLiteral("奇号")};
    case 1: return {QStringLiteral("任意"), QStringLiteral("小号"), QStringLiteral("大号")};
    case 2: return {QStringLiteral("任意"), QStringLiteral("合号"), QStringLiteral("质号(包括01)")};
    case 3:
    case 5: return {QStringLiteral("任意"), QStringLiteral("0路"), QStringLiteral("1路"), QStringLiteral("2路")};
    case 4: return {QStringLiteral("任意"), QStringLiteral("小数"), QStringLiteral("大数")};
    case 6: return {QStringLiteral("任意"), QStringLiteral("合数"), QStringLiteral("质数")};
    default: return {};
    }
}

// What the filter assistant asks of the window for each draw: whether it fits the line and its
// feature string.
class TEigenLineMatch : public IHtml
{
public:
    explicit TEigenLineMatch(const QString &line)
    {
        // The kind name sits between "|" and ":", and the pattern is everything after the first
        // ":" of the line.
        const QString body = TShareFunc::TextAfter(line, QStringLiteral("|"));
        m_kind = EigenFilterKindByName(TShareFunc::TextBefore(body, QStringLiteral(":")));
        m_pattern = TShareFunc::TextAfter(line, QStringLiteral(":"));
    }
    bool GetMatch(const TByteArrayChip &bet, QString &text) override
    {
        // Text receives the bet's feature string whether or not the bet matches.
        text = TVqmFunc::EigenString(bet, m_kind, AppSession().BigCodeMin);
        return TVqmFunc::MatchEigenPattern(bet, m_pattern, m_kind, AppSession().BigCodeMin);
    }

private:
    int m_kind = -1;
    QString m_pattern;
};

} // namespace

// --- TfraChipEigen ---

TfraChipEigen::TfraChipEigen(QWidget *parent)
    : TfraChipSingle(parent)
{
    setObjectName(QStringLiteral("fraChipEigen"));
    SetRules(AppSession().Lottery.RuleA);
}

void TfraChipEigen::SetChoices(const QStringList &items)
{
    // Combos are indexed from 1 to kPositions; each is cleared and refilled, with "任意" selected,
    // or no selection when Items is empty.
    for (int i = 1; i <= kPositions; ++i) {
        Combos[i]->clear();
        Combos[i]->addItems(items);
        Combos[i]->setCurrentIndex(items.isEmpty() ? -1 : 0);
    }
}

QString TfraChipEigen::GetPattern() const
{
    QString pattern;
    for (int i = 1; i <= kPositions; ++i) {
        // Hidden combos add nothing, so the pattern has one character per shown position.
        if (Combos[i]->isHidden())
            continue;
        const int item = Combos[i]->currentIndex();
        // An index of 0, -1 or beyond the character table gives '*'; for example, kind 3 set to
        // "任意", "1路", "2路" gives "*12".
        pattern += item > 0 && item < kPatternChars.size() ? kPatternChars[item] : QChar(u'*');
    }
    return pattern;
}

void TfraChipEigen::SetPattern(const QString &pattern)
{
    // Character i - 1 goes to combo i, for at most kPositions characters; a character outside
    // "*012", or one beyond the combo's choices (such as '2' for a two-value kind), leaves that
    // combo as it was.
    for (int i = 1; i <= std::min<int>(int(pattern.size()), kPositions); ++i) {
        const int item = int(kPatternChars.indexOf(pattern[i - 1]));
        if (item >= 0 && item < Combos[i]->count())
            Combos[i]->setCurrentIndex(item);
    }
}

// --- TfrmFltCodeEigen ---

TfrmFltCodeEigen::TfrmFltCodeEigen(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(kName);
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", 451);
    QWidget *panel = EditorPanel();

    cbxFltType = new QComboBox(panel);
    cbxFltType->setObjectName(QStringLiteral("cbxFltType"));
    cbxFltType->addItems(EigenFilterKindNames());
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("特征类型："), panel));
    kindRow->addWidget(cbxFltType, 1);
    EditorLayout()->addLayout(kindRow);

    auto *positions = new QGroupBox(QStringLiteral("[号码特征]"), panel);
    auto *positionsLayout = new QVBoxLayout(positions);
    fraChipEigen1 = new TfraChipEigen(positions);
    fraChipEigen1->setObjectName(QStringLiteral("fraChipEigen1"));
    positionsLayout->addWidget(fraChipEigen1);
    EditorLayout()->addWidget(positions);

    lblMemo = new QLabel(panel);
    lblMemo->setObjectName(QStringLiteral("lblMemo"));
    EditorLayout()->addWidget(lblMemo);

    rdbKeep = CondEditorParts::NewRadio(QStringLiteral("保留"), "rdbKeep", panel);
    rdbDelete = CondEditorParts::NewRadio(QStringLiteral("滤除  符合条件的投注"), "rdbDelete", panel);
    CondEditorParts::AddOperationBox(rdbKeep, rdbDelete, EditorLayout(), panel);

    RzButton1 = NewButton(QStringLiteral("历史生成"), "RzButton1", panel);
    auto *commands = new QHBoxLayout;
    commands->addWidget(RzButton1);
    commands->addStretch(1);
    EditorLayout()->addLayout(commands);
    EditorLayout()->addStretch(1);

    // The base's tolerance button is this window's "容错助手"; patterns have no range to fit.
    RzButton2 = SzcErrHelpBtn;
    btnBatFltAide->hide();
    lblInfo->hide();
    btnHisFlt->show();
    // The assistant button is usable only when the assistant service is set.
    btnHisFlt->setEnabled(bool(FltWindowServices().htmlAssistant));

    // The kind list's change handler runs through RunGuarded.
    connect(cbxFltType, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxFltTypeChange(); }); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(RzButton1, [this] { RzButton1Click(); });
    // addItems already made index 0 current before the connection existed, so setting 0 emits no
    // signal; the direct call fills the choices and the memo.
    cbxFltType->setCurrentIndex(0);
    cbxFltTypeChange();
}

std::unique_ptr<TFilter> TfrmFltCodeEigen::CreateFilter()
{
    return std::make_unique<TCodeEigenFilter>();
}

QString TfrmFltCodeEigen::KindMemo(int kind, int bigCodeMin, int codeMax)
{
    switch (kind) {
    case 0: return QStringLiteral("奇号：01 03 05 07 09 11 ...\n偶号：02 04 06 08 10 12 ...");
    // For example, bigCodeMin 18 and codeMax 35 give "小号：01 - 17" and "大号：18 - 35".
    case 1: return QStringLiteral("小号：01 - %1\n大号：%2 - %3").arg(bigCodeMin - 1).arg(bigCodeMin).arg(codeMax);
    case 2: return QStringLiteral("质号：01 02 03 05 07 11 ...\n合号：04 06 08 09 10 12 ...");
    case 3: return QStringLiteral("0路：(0,3,6,9...)\n1路：(1,4,7...)\n2路：(2,5,8...)");
    case 4: return QStringLiteral("小数：0 - 4\n大数：5 - 9");
    case 5: return QStringLiteral("0路：(0,3,6,9)\n1路：(1,4,7)\n2路：(2,5,8)");
    case 6: return QStringLiteral("质数：(1,2,3,5,7)\n合数：(0,4,6,8,9)");
    default: return QString();
    }
}

void TfrmFltCodeEigen::cbxFltTypeChange()
{
    const int kind = cbxFltType->currentIndex();
    fraChipEigen1->SetChoices(KindChoices(kind));
    lblMemo->setText(KindMemo(kind, AppSession().BigCodeMin, AppSession().Lottery.RuleA.CodeMax));
}

QString TfrmFltCodeEigen::Prefix() const
{
    // Only a checked delete radio gives "D|"; otherwise the prefix is "K|".
    return rdbDelete->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|");
}

QString TfrmFltCodeEigen::BuildLine()
{
    // For example, "D|" + kind name + ":" + "*01"; the pattern is not validated here.
    return Prefix() + cbxFltType->currentText() + QLatin1Char(':') + fraChipEigen1->GetPattern();
}

void TfrmFltCodeEigen::LoadLine(const QString &line)
{
    (line.startsWith(QLatin1Char('D')) ? rdbDelete : rdbKeep)->setChecked(true);
    // The first two characters are taken as the "K|" or "D|" prefix.
    const QString body = line.mid(2);
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    // Without ":", only the radio changes; the kind and the pattern stay as they were.
    if (colon < 0)
        return;
    const int kind = cbxFltType->findText(body.left(colon));
    // Switching to a different kind emits the signal that refills the combos; the same kind, or a
    // name not in the list, emits nothing, so the refill is called directly. Either way the combos
    // are back at "任意" before SetPattern applies the pattern.
    if (kind >= 0 && kind != cbxFltType->currentIndex())
        cbxFltType->setCurrentIndex(kind);
    else
        cbxFltTypeChange();
    fraChipEigen1->SetPattern(body.mid(colon + 1));
}

void TfrmFltCodeEigen::btnHisFltClick()
{
    const QString line = GetCurrentLine();
    if (line.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("请在右侧过滤条件列表中选择一个过滤条件进行助手过滤！"));
        return;
    }
    const auto &assistant = FltWindowServices().htmlAssistant;
    if (assistant)
        assistant(std::make_shared<TEigenLineMatch>(line), windowTitle(), line);
}

void TfrmFltCodeEigen::RzButton1Click()
{
    // The condition is read before the history window opens, and the generated lines are appended
    // to it.
    const QString kept = GetCondition();
    QString lines;
    // Param becomes the prefix plus the kind name, which TFmHisCondEigen copies before ":" in
    // every line it generates.
    ShowHisCondGroupForm(&TFmHisCondEigen::CreateWindow, Prefix() + cbxFltType->currentText(), 0, lines);
    if (lines.isEmpty())
        return;
    SetCondition(kept + lines);
}

// --- TFmHisCondEigen ---

TFmHisCondEigen::TFmHisCondEigen(QWidget *parent)
    : TfmHisCondGroupBase(parent)
{
    setObjectName(QStringLiteral("FmHisCondEigen"));
    setWindowTitle(QStringLiteral("数字特征过滤条件生成"));
}

void TFmHisCondEigen::GenerateLines(QString &text)
{
    // mid(2) drops the "K|" or "D|" prefix and leaves the kind name.
    const int kind = EigenFilterKindByName(Param.mid(2));
    // The first page yields one fixed mask; the other page yields a list of masks, and each mask
    // gives one line per picked draw.
    const QStringList masks = cxPageControl1->currentIndex() == 0
                                  ? QStringList{HisCondGen::FixedMask(ShotCount21->Checked())}
                                  : HisCondGen::RunMasks(cbxRedCount->count(), cbxRedCount->currentText().toInt());
    for (const QString &picked : std::as_const(Selection)) {
        const QString feature =
            TVqmFunc::EigenString(TVqmResult::CodesToBytes(picked.trimmed()), kind, AppSession().BigCodeMin);
        // A draw whose feature string comes out empty produces no line.
        if (feature.isEmpty())
            continue;
        for (const QString &mask : masks) {
            // Lines are separated by CR LF; when Text already holds lines, a separator also goes
            // before the first new one.
            if (!text.isEmpty())
                text += QStringLiteral("\r\n");
            // Each line is Param, ":" and the draw's pattern for that mask.
            text += Param + QLatin1Char(':') + EigenPatternOf(feature, mask);
        }
    }
}

std::unique_ptr<TfrmHisCondBase> TFmHisCondEigen::CreateWindow()
{
    return std::make_unique<TFmHisCondEigen>();
}

void RegisterCodeEigenWindow()
{
    RegisterFilterWindow(TCodeEigenFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltCodeEigen>(); });
}

namespace {

// A file-scope object constructed during static initialization and given this file's registration
// function.
const TFilterWindowRegistration kWindows(RegisterCodeEigenWindow);

} // namespace

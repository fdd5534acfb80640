/*
 * Builds the windows of 冷号过滤 and 匹配号码过滤 on a shared base, TfrmFltGroupCount. Its lines are "K|" or
 * "D|", then a number group, ":" and the checked counts. The base lays out the number frame and
 * the count frame, builds and loads lines, and sends the assistant a TGroupHits for the line that
 * each window picks in AssistantLine. Each window adds its keep/remove choice through AddPolarity,
 * plus an import: groups from a text file for the cold window, and from a bet or text file for the
 * match window.
 */
#include "FltCoolForm.h"

#include "BusyCursor.h"
#include "ChipCodeFrame.h"
#include "ChosenBetFile.h"
#include "CommandGuard.h"
#include "CondLineText.h"
#include "FileIO.h"
#include "Filter_Cool.h"
#include "FltWindowServices.h"
#include "ShotCountFram.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>

namespace {

// The value the assistant charts: how many numbers of the group a past draw held.
class TGroupHits : public IHelp
{
public:
    explicit TGroupHits(const QString &group)
        : m_group(TVqmResult::CodesToSet64(group))
    {
    }
    int GetValue(const TByteArrayChip &bet) override
    {
        // Each past draw is turned into a number set and its overlap with the group is counted.
        // Group 01 05 09 against a draw holding 05 and 09 gives 2.
        return std::popcount(TVqmResult::CodesToSet64(TVqmResult::BytesToCodes(bet)) & m_group);
    }

private:
    TNumSet64 m_group;
};

// The lines of an imported text as groups of the current lottery's numbers; a line that is no
// such group is named to the user and nothing is taken (BadLine set).
TGroupImport ReadImportedGroups(const QStringList &lines)
{
    // The bounds come from the session's zone A at the time of the call, not when the window was
    // built.
    const int lo = AppSession().Lottery.RuleA.CodeMin;
    const int hi = AppSession().Lottery.RuleA.CodeMax;
    const TGroupImport groups = ReadGroupLines(lines, lo, hi);
    // A positive BadLine means a line was refused. The user is warned, and each caller in this
    // file then drops the whole import.
    if (groups.BadLine > 0)
        TShareFunc::ShowWarning(GroupImportRefusal(groups, lo, hi));
    return groups;
}

void SetHelpContext(QWidget *form, int context)
{
    // A window without a btnHelp child gets no help context.
    if (auto *help = form->findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", context);
}

} // namespace

// ---- TfrmFltGroupCount --------------------------------------------------------------------------

TfrmFltGroupCount::TfrmFltGroupCount(QWidget *parent, const QString &countCaption)
    : TfrmSupFltBase(parent)
{
    QWidget *panel = EditorPanel();
    auto *codes = new QGroupBox(QStringLiteral("[号码选择]"), panel);
    auto *codesLayout = new QVBoxLayout(codes);
    fraChipCode1 = new TfraChipCode(codes);
    fraChipCode1->setObjectName(QStringLiteral("fraChipCode1"));
    fraChipCode1->ShowRange(AppSession().Lottery.RuleA);
    codesLayout->addWidget(fraChipCode1);
    btnCodeAll = NewButton(QStringLiteral("号码全选"), "btnCodeAll", codes);
    btnCodeClear = NewButton(QStringLiteral("号码全清"), "btnCodeClear", codes);
    auto *codeButtons = new QHBoxLayout;
    codeButtons->addWidget(btnCodeAll);
    codeButtons->addWidget(btnCodeClear);
    codeButtons->addStretch(1);
    codesLayout->addLayout(codeButtons);
    EditorLayout()->addWidget(codes);

    auto *counts = new QGroupBox(countCaption, panel);
    auto *countsLayout = new QVBoxLayout(counts);
    fraShotCount1 = new TfraShotCount(counts);
    fraShotCount1->setObjectName(QStringLiteral("fraShotCount1"));
    countsLayout->addWidget(fraShotCount1);
    EditorLayout()->addWidget(counts);

    // The base's tolerance-assistant button is this window's RzButton1.
    RzButton1 = SzcErrHelpBtn;
    btnHisFlt->show();
    btnHisFlt->setEnabled(bool(FltWindowServices().helpAssistant));
    // The base hides the note. The cold window shows it again with its own text.
    lblInfo->hide();
    Wire(btnCodeAll, [this] { fraChipCode1->SelectAll(true); });
    Wire(btnCodeClear, [this] { fraChipCode1->SelectAll(false); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
}

void TfrmFltGroupCount::AddPolarity(QRadioButton *&keep, const char *keepName, QRadioButton *&remove,
                                    const char *deleteName, const QString &deleteText, const QString &note)
{
    // Both radios are stored in m_keep/m_delete and handed back through the reference parameters,
    // so the subclass fields and the base members are the same buttons. This must run before
    // BuildLine or LoadLine, because both use m_delete.
    keep = m_keep = new QRadioButton(QStringLiteral("保留"), EditorPanel());
    m_keep->setObjectName(QString::fromLatin1(keepName));
    remove = m_delete = new QRadioButton(deleteText, EditorPanel());
    m_delete->setObjectName(QString::fromLatin1(deleteName));
    // Keep starts checked, so a fresh window builds "K|" lines.
    m_keep->setChecked(true);
    auto *row = new QHBoxLayout;
    row->addWidget(m_keep);
    row->addWidget(m_delete);
    if (!note.isEmpty())
        row->addWidget(new QLabel(note, EditorPanel()));
    row->addStretch(1);
    EditorLayout()->addLayout(row);
}

bool TfrmFltGroupCount::IsDeleteChecked() const
{
    return m_delete->isChecked();
}

QString TfrmFltGroupCount::BuildLine()
{
    // Joins the prefix, the frame's code text, ":" and the count frame's checked text, in that
    // order.
    return (IsDeleteChecked() ? QStringLiteral("D|") : QStringLiteral("K|")) + fraChipCode1->GetCodeText() +
           QLatin1Char(':') + fraShotCount1->GetCheckedText();
}

void TfrmFltGroupCount::LoadLine(const QString &line)
{
    // Any line that does not start with "D" loads as keep.
    const bool remove = line.startsWith(QLatin1Char('D'));
    m_delete->setChecked(remove);
    m_keep->setChecked(!remove);
    // The body drops the two-character prefix. When the body has no ":", or its ":" comes first,
    // the frames stay untouched, but the polarity has already been set.
    const QString body = line.mid(2);
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return;
    fraChipCode1->ClearSelection();
    fraChipCode1->SetCodeText(body.left(colon));
    // Only up to 100 characters after the colon are read as the checked counts.
    fraShotCount1->SetCheckedText(body.mid(colon + 1, 100));
}

void TfrmFltGroupCount::btnHisFltClick()
{
    const auto &assistant = FltWindowServices().helpAssistant;
    const QString line = AssistantLine();
    // Stops when the line is empty (AssistantLine has already warned in that case) or when no
    // assistant service is set.
    if (line.isEmpty() || !assistant)
        return;
    // The group is the text between the first "|" and the next ":". For example, "K|01 05:0,1"
    // gives "01 05".
    const QString group = TShareFunc::TextBefore(TShareFunc::TextAfter(line, QStringLiteral("|")), QStringLiteral(":"));
    assistant(std::make_shared<TGroupHits>(group), windowTitle(), line);
}

bool TfrmFltGroupCount::ReceiveEditorRange(const QString &text)
{
    // If the range does not read, the counts stay as they were.
    CheckCountRange(*fraShotCount1, text);
    return true; // the own tolerance is not the assistant's
}

bool CheckCountRange(TfraShotCount &counts, const QString &range)
{
    // Splits the whole text at the dash. Unless both ends read as integers, it returns false and
    // nothing is checked.
    const std::optional<CondLineText::TRangeText> r = CondLineText::SplitRange(range, CondLineText::kDash, int(range.size()));
    const std::optional<int> lo = r ? TryStrToInt(r->min) : std::nullopt;
    const std::optional<int> hi = r ? TryStrToInt(r->max) : std::nullopt;
    if (!lo || !hi)
        return false;
    // Both ends are clamped to 0..255 before the byte cast. For example, "2-300" checks the counts
    // 2 to 255.
    counts.CheckBetween(quint8(std::clamp(*lo, 0, 255)), quint8(std::clamp(*hi, 0, 255)));
    return true;
}

// ---- TfrmFltCool --------------------------------------------------------------------------------

TfrmFltCool::TfrmFltCool(QWidget *parent)
    : TfrmFltGroupCount(parent, QStringLiteral("[冷号个数]"))
{
    setWindowTitle(QStringLiteral("冷号过滤"));
    SetHelpContext(this, 446);
    AddPolarity(radKeep, "radKeep", radDelete, "radDelete", QStringLiteral("滤除  符合条件的投注"), QString());
    RzButton2 = new QPushButton(QStringLiteral("导入文本"), EditorPanel());
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    EditorLayout()->addWidget(RzButton2);
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    // Cold numbers are picked among the numbers of the bet code.
    fraChipCode1->EnableCodes(AppSession().ChipCode, true);
    Wire(RzButton2, [this] { RzButton2Click(); });
}

std::unique_ptr<TFilter> TfrmFltCool::CreateFilter()
{
    return std::make_unique<TCoolFilter>();
}

QString TfrmFltCool::AssistantLine()
{
    const QString line = GetCurrentLine().trimmed();
    if (line.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("请先设置一个过滤条件并在右侧过滤条件窗体进行选择!"));
    return line;
}

void TfrmFltCool::RzButton2Click()
{
    const QString file = SelectOpenFile(QStringLiteral("文本文件(*.Txt)|*.Txt"), QString());
    if (file.isEmpty())
        return;
    QStringList read;
    // If the file cannot be read, nothing is added.
    if (!ReadChosenTextLines(file, read))
        return;
    {
        TBusyCursor busy;
    }
    const TGroupImport groups = ReadImportedGroups(read);
    if (groups.BadLine > 0)
        return;
    // Each group becomes a line with the chosen polarity and the count 0. The group "03 08" under
    // remove gives "D|03 08:0".
    const QString prefix = radDelete->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|");
    for (const QString &group : groups.Groups)
        Lines << prefix + group + QStringLiteral(":0");
    RefreshList(-1);
}

// ---- TfrmFltShotNum -----------------------------------------------------------------------------

TfrmFltShotNum::TfrmFltShotNum(QWidget *parent)
    : TfrmFltGroupCount(parent, QStringLiteral("[匹配个数]"))
{
    setWindowTitle(QStringLiteral("匹配号码过滤"));
    SetHelpContext(this, 445);
    // Unlike the cold window, the remove choice reads only "滤除", and a separate note label follows
    // it.
    AddPolarity(rdbKeep, "rdbKeep", rdbDelete, "rdbDelete", QStringLiteral("滤除"), QStringLiteral("符合以上条件的投注"));
    mnubtnFilter = new QToolButton(EditorPanel());
    mnubtnFilter->setObjectName(QStringLiteral("mnubtnFilter"));
    mnubtnFilter->setText(QStringLiteral("导入"));
    mnubtnFilter->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(mnubtnFilter);
    QAction *bets = menu->addAction(QStringLiteral("导入投注结果"));
    bets->setObjectName(QStringLiteral("mniImportBets"));
    QAction *stats = menu->addAction(QStringLiteral("导入统计结果"));
    stats->setObjectName(QStringLiteral("mniImportStat"));
    mnubtnFilter->setMenu(menu);
    EditorLayout()->addWidget(mnubtnFilter);
    WireCommand(bets, [this] { ImportGroups(true); });
    WireCommand(stats, [this] { ImportGroups(false); });
}

std::unique_ptr<TFilter> TfrmFltShotNum::CreateFilter()
{
    return std::make_unique<TShotNumFilter>();
}

void TfrmFltShotNum::LoadLine(const QString &line)
{
    // A line of four characters or fewer is ignored and leaves the editor as it was.
    if (line.size() <= 4)
        return;
    TfrmFltGroupCount::LoadLine(line);
}

QString TfrmFltShotNum::AssistantLine()
{
    // This reads the selected entry of Lines rather than the line in the editor. When nothing is
    // selected, it warns and returns an empty line.
    const int i = SelectedIndex();
    if (i < 0) {
        TShareFunc::ShowWarning(QStringLiteral("请在右侧过滤条件中选择一项进行助手过滤！"));
        return QString();
    }
    return Lines.at(i);
}

void TfrmFltShotNum::ImportGroups(bool betFile)
{
    const QString file = SelectOpenFile(
        QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.vqm)|*.vqm|所有文件(*.*)|*.*"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QStringList read;
    // A bet file is read as bets, and any other file as text lines.
    if (!(betFile ? ReadChosenBetFile(file, read) : ReadChosenTextLines(file, read)))
        return;
    // Bet files are the program's own; a text is checked line by line.
    if (!betFile) {
        const TGroupImport groups = ReadImportedGroups(read);
        if (groups.BadLine > 0)
            return;
        read = groups.Groups;
    }
    // Unlike the cold import, the counts come from the frame's current checks. Group "01 02" kept
    // with counts text "1" gives "K|01 02:1".
    const QString prefix = rdbKeep->isChecked() ? QStringLiteral("K|") : QStringLiteral("D|");
    const QString counts = QLatin1Char(':') + fraShotCount1->GetCheckedText();
    for (const QString &line : read)
        Lines << prefix + line + counts;
    RefreshList(-1);
}

void RegisterCoolWindows()
{
    RegisterFilterWindow(TCoolFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltCool>(); });
    // Both factories ignore the filter they are passed and always build a new window.
    RegisterFilterWindow(TShotNumFilter::Descriptor(),
                         [](const TFilter &) { return std::make_unique<TfrmFltShotNum>(); });
}

namespace {

// Built at namespace scope with RegisterCoolWindows, so it is created with the program's static
// objects.
const TFilterWindowRegistration kWindows(RegisterCoolWindows);

} // namespace

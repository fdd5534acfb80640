/*
 * Builds the 定位过滤 window. The TfraChipSingleGw frame edits one template, Prefix adds "D|" or "K|"
 * from the radio buttons, and LoadLine reverses both steps. More lines come from "历史生成", which
 * runs the TfmHisCondDisComb generator with the current prefix. "导入文件" turns each non-blank line
 * of a bet file into a template through TFreeFilter::ImportTemplate, using the lottery's
 * CodeCount. The base's filter, batch-fit and tolerance assistant buttons are hidden, and
 * RzButton3 takes over the tolerance assistant.
 */
#include "frmFltFree.h"
#include "ChosenBetFile.h"

#include "BusyCursor.h"
#include "ChipSingleFrame.h"
#include "CondEditorParts.h"
#include "FileIO.h"
#include "Filter_Free.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("定位过滤");

} // namespace

TfrmFltFree::TfrmFltFree(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(kName);
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", 447);
    QWidget *panel = EditorPanel();

    auto *codes = new QGroupBox(QStringLiteral("[号码选择]"), panel);
    codes->setObjectName(QStringLiteral("grpCodes"));
    auto *column = new QVBoxLayout(codes);
    column->addWidget(new QLabel(QStringLiteral("十位数  个位数"), codes));
    fraChipSingleGw1 = new TfraChipSingleGw(codes);
    fraChipSingleGw1->setObjectName(QStringLiteral("fraChipSingleGw1"));
    // The frame receives the current lottery's RuleA before any template is set.
    fraChipSingleGw1->SetRules(AppSession().Lottery.RuleA);
    column->addWidget(fraChipSingleGw1);
    Label1 = new QLabel(QStringLiteral("注： * 为通配符，可代表任意数字"), codes);
    Label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(Label1);
    EditorLayout()->addWidget(codes);

    radKeep = CondEditorParts::NewRadio(QStringLiteral("保留"), "radKeep", panel);
    radDelete = CondEditorParts::NewRadio(QStringLiteral("滤除  符合条件的投注"), "radDelete", panel);
    CondEditorParts::AddOperationBox(radKeep, radDelete, EditorLayout(), panel);

    btnAllTotal = NewButton(QStringLiteral("全 *"), "btnAllTotal", panel);
    RzButton1 = NewButton(QStringLiteral("历史生成"), "RzButton1", panel);
    RzButton2 = NewButton(QStringLiteral("导入文件"), "RzButton2", panel);
    RzButton3 = NewButton(QStringLiteral("容错助手"), "RzButton3", panel);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {btnAllTotal, RzButton1, RzButton2, RzButton3})
        commands->addWidget(b);
    commands->addStretch(1);
    EditorLayout()->addLayout(commands);
    EditorLayout()->addStretch(1);

    lblInfo->setText(QStringLiteral("注：符合以上格式的投注将被滤除"));
    // RzButton3 is this window's tolerance assistant; no filter or batch-fit assistant here.
    RzButton3->setEnabled(SzcErrHelpBtn->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{btnHisFlt, SzcErrHelpBtn, btnBatFltAide, lblInfo})
        w->hide();

    Wire(btnAllTotal, [this] { btnAllTotalClick(); });
    Wire(RzButton1, [this] { RzButton1Click(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
    Wire(RzButton3, [this] { SzcErrHelpBtnClick(); });
}

QString TfrmFltFree::Prefix() const
{
    // 滤除 checked gives "D|"; in every other state the prefix is "K|".
    return radDelete->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|");
}

QString TfrmFltFree::BuildLine()
{
    return Prefix() + fraChipSingleGw1->GetBetText();
}

void TfrmFltFree::LoadLine(const QString &line)
{
    if (line.isEmpty())
        return;
    (line.startsWith(QLatin1Char('D')) ? radDelete : radKeep)->setChecked(true);
    // Skips the two-character "X|" prefix.
    fraChipSingleGw1->SetBetText(line.mid(2));
}

std::unique_ptr<TFilter> TfrmFltFree::CreateFilter()
{
    return std::make_unique<TFreeFilter>();
}

void TfrmFltFree::btnAllTotalClick()
{
    // Sets the fixed text of ten "**" groups.
    fraChipSingleGw1->SetBetText(QStringLiteral("** ** ** ** ** ** ** ** ** **"));
}

void TfrmFltFree::RzButton1Click()
{
    const QString kept = GetCondition();
    QString lines;
    // The generator receives the current prefix, so its lines carry the chosen operation. They are
    // appended to the saved condition.
    ShowHisCondGroupForm(&TfmHisCondDisComb::CreateWindow, Prefix(), 0, lines);
    if (lines.isEmpty())
        return;
    SetCondition(kept + lines);
}

void TfrmFltFree::RzButton2Click()
{
    // The dialog starts in the user directory.
    const QString file = SelectOpenFile(
        QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.zsf)|*.zsf||所有文件(*.*)|*.*"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const QString prefix = Prefix();
    const int n = AppSession().Lottery.RuleA.CodeCount;
    QStringList added;
    QStringList read;
    // The suffix is lower-cased, so ".TXT" is also read as text; every other suffix is read as a
    // bet file.
    const bool text = QFileInfo(file).suffix().toLower() == QLatin1String("txt");
    // If reading fails, nothing is added.
    if (!(text ? ReadChosenTextLines(file, read) : ReadChosenBetFile(file, read)))
        return;
    {
        // The busy cursor lasts until this block ends, covering only the conversion.
        TBusyCursor busy;
        for (const QString &line : std::as_const(read)) {
            // A blank line would make a template of wildcards only, which fits every bet.
            const QString bet = line.trimmed();
            if (!bet.isEmpty())
                added << prefix + TFreeFilter::ImportTemplate(bet, n);
        }
    }
    // All converted templates are appended in one step after the loop.
    Lines += added;
    RefreshList(-1);
}

void RegisterFltFreeWindow()
{
    RegisterFilterWindow(TFreeFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltFree>(); });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterFltFreeWindow);

} // namespace

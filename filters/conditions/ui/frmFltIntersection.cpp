/*
 * One window class edits both the delete and the keep intersection filters. The keep filter's
 * registration changes the note's text and colour, and changeEvent switches the help page when the
 * window title matches the keep name. Lines are code texts from the code frame, checked by
 * BuildLine, or bet lines imported from a file. RzButton1 stands in for the hidden tolerance
 * assistant button, and the filter and batch-fit assistants are hidden.
 */
#include "frmFltIntersection.h"
#include "ChosenBetFile.h"

#include "BusyCursor.h"
#include "ChipCodeFrame.h"
#include "Filter_Intersection.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDeleteName = QStringLiteral("交集滤除");
// Compared with the window title in changeEvent to choose the help page.
const QString kKeepName = QStringLiteral("交集保留");

} // namespace

TfrmFltIntersection::TfrmFltIntersection(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("交集过滤"));
    QWidget *panel = EditorPanel();
    auto *codes = new QGroupBox(QStringLiteral("[号码选择]"), panel);
    codes->setObjectName(QStringLiteral("grpCodes"));
    auto *column = new QVBoxLayout(codes);
    fraChipCode1 = new TfraChipCode(codes);
    fraChipCode1->setObjectName(QStringLiteral("fraChipCode1"));
    fraChipCode1->InitLabels();
    column->addWidget(fraChipCode1);
    EditorLayout()->addWidget(codes);

    btnCodeAll = NewButton(QStringLiteral("号码全选"), "btnCodeAll", panel);
    btnCodeClear = NewButton(QStringLiteral("号码全清"), "btnCodeClear", panel);
    btnLoadFile = NewButton(QStringLiteral("导入文件"), "btnLoadFile", panel);
    RzButton1 = NewButton(QStringLiteral("容错助手"), "RzButton1", panel);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {btnCodeAll, btnCodeClear, btnLoadFile, RzButton1})
        commands->addWidget(b);
    commands->addStretch(1);
    EditorLayout()->addLayout(commands);
    EditorLayout()->addStretch(1);

    // The delete filter's note; the keep registration replaces it.
    lblInfo->setText(QStringLiteral("注：跟以上投注相同的注将被滤除"));
    // RzButton1 is this window's tolerance assistant; no filter or batch-fit assistant here.
    RzButton1->setEnabled(SzcErrHelpBtn->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{btnHisFlt, SzcErrHelpBtn, btnBatFltAide})
        w->hide();

    Wire(btnCodeAll, [this] { fraChipCode1->SelectAll(true); });
    Wire(btnCodeClear, [this] { fraChipCode1->SelectAll(false); });
    Wire(btnLoadFile, [this] { btnLoadFileClick(); });
    Wire(RzButton1, [this] { SzcErrHelpBtnClick(); });
    // This is the starting help page; changeEvent replaces it whenever the title changes.
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", 449);
}

void TfrmFltIntersection::changeEvent(QEvent *event)
{
    // The check runs when the window's title is set.
    if (event->type() == QEvent::WindowTitleChange)
        if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
            help->setProperty("helpContext", windowTitle() == kKeepName ? 450 : 449);
    TfrmSupFltBase::changeEvent(event);
}

QString TfrmFltIntersection::BuildLine()
{
    const QString codes = fraChipCode1->GetCodeText();
    // With RuleA.CodeCount 7, a code text of 6 numbers is refused. The count is checked before the
    // '#' test.
    if (TVqmResult::CodeCount(codes) < AppSession().Lottery.RuleA.CodeCount) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，交集复式号码个数不能少于单式投注号码个数！"));
        return QString();
    }
    if (codes.contains(QLatin1Char('#'))) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置交集号码！"));
        return QString();
    }
    return codes;
}

void TfrmFltIntersection::LoadLine(const QString &line)
{
    // An empty line leaves the frame's selection unchanged.
    if (!line.isEmpty())
        fraChipCode1->SetCodeText(line);
}

std::unique_ptr<TFilter> TfrmFltIntersection::CreateFilter()
{
    return std::make_unique<TIntersectDeleteFilter>();
}

void TfrmFltIntersection::btnLoadFileClick()
{
    const QString file =
        SelectOpenFile(QStringLiteral("投注结果文件(*.vqm)|*.vqm|所有文件(*.*)|*.*"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty())
        return;
    QStringList read;
    // A failed read leaves Lines unchanged.
    if (!ReadChosenBetFile(file, read))
        return;
    // A record is padded with blanks to the file's record length: the bet is the text before them.
    for (QString &line : read)
        line = line.trimmed();
    // Imported lines skip BuildLine's count and '#' checks and are appended to the existing lines.
    Lines += read;
    RefreshList(-1);
}

void RegisterFltIntersectionWindows()
{
    RegisterFilterWindow(TIntersectDeleteFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltIntersection>(); });
    RegisterFilterWindow(TIntersectKeepFilter::Descriptor(), [](const TFilter &) {
        // Same class as the delete window; only the note differs.
        auto window = std::make_unique<TfrmFltIntersection>();
        window->lblInfo->setText(QStringLiteral("注：跟以上投注相同的注将被保留"));
        window->lblInfo->setStyleSheet(QStringLiteral("color: navy;"));
        return window;
    });
}

namespace {

// Constructed with RegisterFltIntersectionWindows during static initialization.
const TFilterWindowRegistration kWindows(RegisterFltIntersectionWindows);

} // namespace

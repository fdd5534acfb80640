/*
 * Backs the condition windows: it limits and checks the test bet, splits the tolerance lines off a
 * condition text and writes them back, saves and loads conditions in ".flt" files, and routes
 * assistant ranges to open windows. SetCondition takes the E and S lines off the text and hands
 * the rest to SetWholeCondition; GetCondition does the reverse. Window registrations are queued by
 * file-scope objects and only take effect when RegisterFilterWindows runs. The bet under test is
 * stored under "SYSTEM"/"SIMCHIP", read back on show and written on close.
 */
#include "frmFltBase.h"
#include "AppGlobals.h"
#include "CommandGuard.h"
#include "StrConv.h"
#include "ui_frmFltBase.h"

#include "BusyCursor.h"
#include "FileIO.h"
#include "HisCondGen.h"
#include "FltWindowServices.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <optional>
#include <vector>

namespace {

const QString kFltFilter = QStringLiteral("过滤设置文件(*.flt)|*.flt");
const QString kSystem = QStringLiteral("SYSTEM");

// Numbers per bet of zone A, as one bet text is long.
int SingleBetLength()
{
    // Two-digit numbers joined by single spaces, so n numbers take 3n-1 characters: 5 numbers give
    // 14, "01 03 06 11 15". CodeCountA is used when positive, else RuleA.CodeCount, else 7.
    int count = AppSession().Lottery.CodeCountA > 0 ? AppSession().Lottery.CodeCountA : AppSession().Lottery.RuleA.CodeCount;
    if (count <= 0)
        count = 7;
    return count * 3 - 1;
}

// Text before the first CR, else before the first ";"; with the length of the line and its end.
QString FirstLine(const QString &text, qsizetype &consumed)
{
    // A CR wins over ";" wherever it is, so ";" splits only texts with no CR, such as conditions
    // read back from a ".flt" file.
    qsizetype end = text.indexOf(QLatin1Char('\r'));
    if (end < 0)
        end = text.indexOf(QLatin1Char(';'));
    if (end < 0) {
        consumed = text.size();
        return text;
    }
    // "E|1-3\r\nS|0-2" gives "E|1-3" and consumed 7, because the LF after the CR is swallowed too;
    // "E|1-3;S|0-2" gives consumed 6.
    consumed = end + 1;
    if (consumed < text.size() && text[consumed] == QLatin1Char('\n'))
        ++consumed;
    return text.left(end);
}

} // namespace

TfrmFltBase::TfrmFltBase(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::TfrmFltBase>())
{
    ui->setupUi(this);
    resize(620, 440);
    // btnFltValidateClick rejects any bet whose trimmed length differs from this maximum, so it
    // doubles as the only length check.
    ui->edtAChip->setMaxLength(SingleBetLength());
    ui->edtAChip->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this));
    ui->Label6->installEventFilter(this);
    // Both buttons stay disabled when the service is not provided; the click handlers test it
    // again before calling.
    ui->btnHelp->setEnabled(bool(FltWindowServices().showHelp));
    ui->btnHisData->setEnabled(bool(FltWindowServices().pickDraw));
    ConnectGuarded(ui->btnOK, &QPushButton::clicked, this, [this] {
        // EditFilterInWindow takes the window's condition only when this runs; closing any other
        // way leaves Cancelled at its default true.
        Cancelled = false;
        accept();
    });
    ConnectGuarded(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(ui->btnHelp, &QPushButton::clicked, this, [this] {
        if (FltWindowServices().showHelp)
            FltWindowServices().showHelp(ui->btnHelp->property("helpContext").toInt());
    });
    ConnectGuarded(ui->btnHisData, &QPushButton::clicked, this, [this] {
        if (!FltWindowServices().pickDraw)
            return;
        const std::optional<QString> draw = FltWindowServices().pickDraw();
        if (!draw || draw->isEmpty())
            return;
        const qsizetype plus = draw->indexOf(QStringLiteral(" + "));
        // Only the part before " + " is kept, so a draw with a second zone fills in just its zone
        // A numbers.
        ui->edtAChip->setText(plus < 0 ? *draw : draw->left(plus));
    });
    ConnectGuarded(ui->chkCanErr, &QCheckBox::toggled, this, &TfrmFltBase::chkCanErrClick);
    ConnectGuarded(ui->chkCanSupErr, &QCheckBox::toggled, this, &TfrmFltBase::chkCanErrClick);
    ConnectGuarded(ui->btnFltValidate, &QPushButton::clicked, this, &TfrmFltBase::btnFltValidateClick);
    ConnectGuarded(ui->btnSave, &QPushButton::clicked, this, &TfrmFltBase::btnSaveClick);
    ConnectGuarded(ui->btnLoad, &QPushButton::clicked, this, &TfrmFltBase::btnLoadClick);
    // Sets the initial enabled state of the range boxes from the check boxes as built.
    chkCanErrClick();
}

TfrmFltBase::~TfrmFltBase() = default;

QWidget *TfrmFltBase::FilterPage() const
{
    return ui->tabFilter;
}

void TfrmFltBase::FormShow()
{
    ui->pageFlt->setCurrentIndex(0);
    if (AppIni)
        ui->edtAChip->setText(AppIni->ReadString(kSystem, QStringLiteral("SIMCHIP"), QString()));
}

void TfrmFltBase::done(int result)
{
    if (AppIni) {
        try {
            // Runs on every close (OK, cancel or the frame's close button) before the base class
            // finishes the dialog.
            AppIni->WriteString(kSystem, QStringLiteral("SIMCHIP"), ui->edtAChip->text());
        } catch (const FileIO::EFileError &) {
            // The bet under test is a convenience; a settings file that cannot be written loses it.
        }
    }
    TfrmFileBase::done(result);
}

bool EditFilterInWindow(TFilter &filter, TfrmFltBase &window, bool captionFromFilter)
{
    if (captionFromFilter)
        window.setWindowTitle(filter.Name);
    window.SetCondition(filter.Condition);
    window.exec();
    if (window.Cancelled)
        return false;
    filter.Condition = window.GetCondition();
    return true;
}

void RegisterFilterWindow(const QString &name, TFilterWindowMaker make)
{
    RegisterFilterEditor(name, [make = std::move(make)](TFilter &filter) {
        const std::unique_ptr<TfrmFltBase> window = make(filter);
        // A maker that returns no window makes the edit fail without opening anything.
        return window && EditFilterInWindow(filter, *window);
    });
}

void RegisterFilterWindow(const TFilterDescriptor &filter, TFilterWindowMaker make)
{
    RegisterFilterWindow(filter.Name, std::move(make));
}

namespace {

std::vector<void (*)()> &WindowRegistrations()
{
    // A function-local static exists from its first use, so registration objects in other files
    // can push to it whatever order file-scope objects are built in.
    static std::vector<void (*)()> list;
    return list;
}

} // namespace

TFilterWindowRegistration::TFilterWindowRegistration(void (*registerWindows)())
{
    WindowRegistrations().push_back(registerWindows);
}

void RegisterFilterWindows()
{
    // Runs in the order the registration objects were constructed; nothing is registered until
    // this is called.
    for (void (*registerWindows)() : WindowRegistrations())
        registerWindows();
}

bool SendRangeToWindow(const QString &caption, const QString &text, TRangeSender sender)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != caption)
            continue;
        // Windows with the same caption that are not condition windows are skipped, and the search
        // goes on.
        if (auto *form = qobject_cast<TfrmFltBase *>(w)) {
            form->ReceiveRange(text, sender);
            return true;
        }
    }
    return false;
}

bool TfrmFltBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label6 && event->type() == QEvent::MouseButtonRelease) {
        Label6Click();
        return true;
    }
    return TfrmFileBase::eventFilter(watched, event);
}

void TfrmFltBase::chkCanErrClick()
{
    const bool own = ui->chkCanErr->isChecked();
    ui->edtCanErr1->setEnabled(own);
    ui->edtCanErr2->setEnabled(own);
    // isVisibleTo stays false once HideToleranceAndValidation has hidden the box, so the
    // second-level box can then never be enabled, and GetCondition, which also tests isEnabled,
    // writes no S line.
    ui->chkCanSupErr->setEnabled(ui->chkCanSupErr->isVisibleTo(this) && own);
    const bool sup = ui->chkCanSupErr->isEnabled() && ui->chkCanSupErr->isChecked();
    ui->edtCanSupErr1->setEnabled(sup);
    ui->edtCanSupErr2->setEnabled(sup);
}

void TfrmFltBase::Label6Click()
{
    const qsizetype dash = LastRange.indexOf(QLatin1Char('-'));
    // LastRange "3-7" gives 3 and 7; no dash, or either side not a number, sets both boxes to 0.
    const std::optional<int> min = dash < 0 ? std::nullopt : TryStrToInt(QStringView(LastRange).left(dash));
    const std::optional<int> max = dash < 0 ? std::nullopt : TryStrToInt(QStringView(LastRange).mid(dash + 1));
    ui->edtCanErr1->setValue(min && max ? *min : 0);
    ui->edtCanErr2->setValue(min && max ? *max : 0);
}

void TfrmFltBase::ReceiveRange(const QString &text, TRangeSender sender)
{
    // A filter-assistant range the window's own editor accepts does not touch LastRange or the
    // tolerance boxes.
    if (sender == TRangeSender::FilterAssistant && ReceiveEditorRange(text))
        return;
    // Kept so that a later click on Label6 puts this range back into the boxes.
    LastRange = text;
    ui->edtCanErr1->setValue(TryStrToInt(TShareFunc::TextBefore(text, QStringLiteral("-"))).value_or(0));
    ui->edtCanErr2->setValue(TryStrToInt(TShareFunc::TextAfter(text, QStringLiteral("-"))).value_or(0));
}

void TfrmFltBase::HideToleranceAndValidation()
{
    // Unchecked first, so GetCondition writes no tolerance line for these windows.
    ui->chkCanErr->setChecked(false);
    ui->chkCanSupErr->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->chkCanErr, ui->edtCanErr1, ui->Label6, ui->edtCanErr2,
                                                      ui->chkCanSupErr, ui->edtCanSupErr1, ui->lblSupErr,
                                                      ui->edtCanSupErr2})
        w->hide();
    ui->pageFlt->removeTab(ui->pageFlt->indexOf(ui->tabFltValidate));
    chkCanErrClick();
}

bool TfrmFltBase::CheckMinMax(int min, int max, bool showMessage)
{
    // Equal bounds pass: 2-2 is a valid range.
    if (max >= min)
        return true;
    if (showMessage)
        TShareFunc::ShowWarning(QStringLiteral("对不起，最小范围值不能最大范围值，请重新设置！"));
    return false;
}

void TfrmFltBase::SetCondition(const QString &text)
{
    // A blank text leaves the whole window as it is, descendant editor included.
    if (text.trimmed().isEmpty())
        return;
    QString rest = text;
    // A first line of the letter's range ticks the box, fills the two boxes and is taken off.
    const auto takeRange = [&rest](QChar letter, QCheckBox *box, QSpinBox *lo, QSpinBox *hi) {
        qsizetype consumed = 0;
        bool matched = false;
        int min = 0, max = 0;
        // The S line is sought only on the first line left after the E line is taken; with no E
        // line, both are looked for on the text's first line.
        const bool found = TFilter::ParseLetterRange(FirstLine(rest, consumed), letter, matched, min, max);
        box->setChecked(found);
        if (found) {
            lo->setValue(min);
            hi->setValue(max);
            rest = rest.mid(consumed);
        }
    };
    // For "E|1-3\r\nS|0-2\r\nX", both lines are taken and SetWholeCondition gets "X".
    takeRange(QLatin1Char('e'), ui->chkCanErr, ui->edtCanErr1, ui->edtCanErr2);
    takeRange(QLatin1Char('s'), ui->chkCanSupErr, ui->edtCanSupErr1, ui->edtCanSupErr2);
    chkCanErrClick();
    SetWholeCondition(rest);
}

QString TfrmFltBase::GetCondition()
{
    QString text;
    if (ui->chkCanErr->isChecked())
        text += QStringLiteral("E|%1-%2\r\n").arg(ui->edtCanErr1->value()).arg(ui->edtCanErr2->value());
    // Tests isEnabled as well as isChecked, so a ticked second-level box is ignored while own
    // tolerance is off or the box is hidden.
    if (ui->chkCanSupErr->isEnabled() && ui->chkCanSupErr->isChecked())
        text += QStringLiteral("S|%1-%2\r\n").arg(ui->edtCanSupErr1->value()).arg(ui->edtCanSupErr2->value());
    return text + GetWholeCondition();
}

bool TfrmFltBase::AskClearBeforeImport()
{
    const int mode = AppIni ? AppIni->ReadInteger(kSystem, QStringLiteral("ClearFlt4Load"), 0) : 0;
    if (mode == 1)
        return true;
    if (mode == 2)
        return false;
    // Values 1 and 2 decide without asking; any other value, including the default 0 or having no
    // settings file, asks the user.
    return TShareFunc::Ask(QStringLiteral("导入文件前需要先清空原有数据吗？"), MB_YESNO) == IDYES;
}

void TfrmFltBase::ReadBetLines(const QString &fileName, QStringList &list)
{
    try {
        // Splitting on LF and then trimming also takes off the CR of CRLF line ends.
        list = FileIO::ReadText(fileName).split(QLatin1Char('\n'));
        for (QString &line : list)
            line = line.trimmed();
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast(); // the end of the last line, not a line of its own
    } catch (const FileIO::EFileError &) {
        // A read error gives an empty list and no message; ImportSingleBets then shows its
        // no-valid-bets warning.
        list.clear();
    }
}

void TfrmFltBase::ImportSingleBets(TfrmFileBase &form, const std::function<void(const QString &, QStringList &)> &load,
                                   bool mayClear, const std::function<void(bool clear, const QStringList &bets)> &add)
{
    const QString file = form.SelectOpenFile(
        QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.ssf)|*.ssf|投注结果文件(*.ssq)|*.ssq"), AppSession().WorkFiles[wfUserDir]);
    if (file.isEmpty())
        return;
    QStringList lines;
    {
        TBusyCursor busy;
        load(file, lines);
    }
    // Lines that are not single zone A bets of RuleA.CodeCount numbers are dropped here.
    const QStringList bets = HisCondGen::SingleBets(lines, AppSession().Lottery.RuleA.CodeCount);
    if (bets.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，要导入的文件中没有任何合法的单式结果！"));
        return;
    }
    // The clear question is asked only when the caller allows clearing and there is something to
    // add.
    add(mayClear && AskClearBeforeImport(), bets);
    // Blank and invalid lines both make the counts differ, so the count is reported only when
    // anything was left out.
    if (bets.size() != lines.size())
        TShareFunc::ShowInfo(QStringLiteral("文件导入完毕，本次共导入合法单式结果 %1 条！").arg(bets.size()));
}

void TfrmFltBase::btnFltValidateClick()
{
    ui->lstFltValidate->clear();
    const QString bet = ui->edtAChip->text().trimmed();
    if (bet.size() != ui->edtAChip->maxLength()) {
        TShareFunc::ShowWarning(QStringLiteral(
            "对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输入一个单式投注结果，每个号码以空格隔开，例如：\r\n"
            "● 01 03 06 11 15\r\n● 01 03 06 11 15 16 26"));
        return;
    }
    std::unique_ptr<TFilter> f = CreateFilter();
    if (!f)
        return;
    // Own tolerance 0..999999, so every line is judged; the window's boxes are not part of it.
    f->Condition = QStringLiteral("E|0-999999\r\n") + GetWholeCondition();
    if (!f->PrepareFresh(CurrentFilterContext(AppSession(), dmLottery))) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，过滤条件未设置或设置错误!"));
        return;
    }
    f->Normalise = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDebugResult r;
    f->DebugBet(bet, true, r);
    for (const TOneDebugResult &row : r.Rows)
        ui->lstFltValidate->addItem(QStringLiteral("%1 - %2 - %3 - %4").arg(bet, f->Name, row.Line, row.Value));
    // The count from Test is the number checked against the tolerance range below.
    const int n = f->Test(bet);
    QApplication::restoreOverrideCursor();
    ui->lblFltTimes->setText(QString::number(n));
    int min = 0, max = 0;
    ui->lblCanErr->setText(QStringLiteral("无容错"));
    if (ui->chkCanErr->isVisibleTo(this) && ui->chkCanErr->isChecked()) {
        min = ui->edtCanErr1->value();
        max = ui->edtCanErr2->value();
        ui->lblCanErr->setText(QStringLiteral("%1 - %2").arg(min).arg(max));
    }
    // With tolerance 1-3, a count of 2 keeps the bet and 4 removes it; with the box off, min and
    // max stay 0, so any count but 0 removes it.
    ui->lblFltResult->setText(n < min || n > max ? QStringLiteral("滤除") : QStringLiteral("保留"));
}

void TfrmFltBase::btnSaveClick()
{
    QString text = GetCondition();
    // Turned into one line so the condition fits a single ini value; SetCondition's FirstLine
    // splits on ";" again when it is loaded.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    const QString file = SelectSaveFile(kFltFilter, QString(), windowTitle(), QStringLiteral("flt"));
    if (file.isEmpty())
        return;
    try {
        // The key is the window's caption, so a file can hold one condition per filter window.
        TExtIniFile(file).WriteString(QStringLiteral("过滤"), windowTitle(), text);
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
        return;
    }
    TShareFunc::ShowInfo(QStringLiteral("用户定义过滤条件保存成功!"));
}

void TfrmFltBase::btnLoadClick()
{
    const QString file = SelectOpenFile(kFltFilter, QString());
    if (file.isEmpty())
        return;
    try {
        const QString value = TExtIniFile(file).ReadString(QStringLiteral("过滤"), windowTitle(), QString());
        // A file with no entry for this caption changes nothing and shows no message.
        if (value.isEmpty())
            return;
        SetCondition(value);
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，打开文件失败！\r\n") + e.Message());
    }
}

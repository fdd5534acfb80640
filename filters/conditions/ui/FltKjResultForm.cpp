/*
 * Builds the draw-record filter window: the issue-range panel of the base is shown and filled, and
 * six check boxes choose which difference counts, from 0 to 5 numbers, to remove. The condition
 * text is "first-last;" followed by "Dn;" for each checked box, and SetWholeCondition reads it
 * back, also accepting line breaks after the range. Changing either issue list reloads the grid
 * through the overridden LoadDraws, which queries only the chosen range.
 */
#include "FltKjResultForm.h"

#include "CommandGuard.h"
#include "Filter_KjRecord.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The index d of a caption is the number of differing numbers, and the same d is written as "Dd"
// in the condition.
const char16_t *const kDisCaptions[] = {
    u"滤除与历史开奖结果完全一致的投注结果",       u"滤除与历史开奖结果仅相差一个号码的投注结果",
    u"滤除与历史开奖结果仅相差二个号码的投注结果", u"滤除与历史开奖结果仅相差三个号码的投注结果",
    u"滤除与历史开奖结果仅相差四个号码的投注结果", u"滤除与历史开奖结果仅相差五个号码的投注结果",
};

// The range a new window offers: up to the current issue, from the 101st newest issue.
constexpr int kDefaultIssues = 100;

} // namespace

TfrmFltKjRecord::TfrmFltKjRecord(QWidget *parent)
    : TfrmFltKjBase(parent)
{
    setWindowTitle(QStringLiteral("开奖记录过滤"));
    SetHelpContext(901);
    SetToleranceMax(500);
    ShowFileButtons(true);
    Panel9->show();
    lblIssueRange->setText(QStringLiteral("期号范围："));
    for (size_t d = 0; d < chkDis.size(); ++d) {
        chkDis[d] = new QCheckBox(QString::fromUtf16(kDisCaptions[d]), FilterPage());
        chkDis[d]->setObjectName(QStringLiteral("chkDis%1").arg(d));
        Content()->addWidget(chkDis[d]);
    }
    Label2 = new QLabel(QStringLiteral("说明：以上开奖结果不包含特别码！"), FilterPage());
    Content()->addWidget(Label2);

    const QStringList issues =
        dmLottery ? dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                  : QStringList();
    cbxIssueMin->addItems(issues);
    cbxIssueMax->addItems(issues);
    // The newest end is the session's current issue; if that issue is not listed, the index is -1
    // and nothing is selected.
    cbxIssueMax->setCurrentIndex(cbxIssueMax->findText(AppSession().Issue));
    // For 250 issues the start is index 100; for 40 issues it is index 39, the last one. An empty
    // list gives -1.
    cbxIssueMin->setCurrentIndex(int(std::min<qsizetype>(kDefaultIssues, issues.size() - 1)));
    for (QComboBox *box : {cbxIssueMin, cbxIssueMax})
        ConnectGuarded(box, &QComboBox::currentIndexChanged, this, [this] {
            // Changes made while the window is hidden, such as those from filling the lists above,
            // run no query; FormShow loads the draws once the window is shown.
            if (isVisible())
                LoadDraws();
        });
}

QString TfrmFltKjRecord::GetWholeCondition()
{
    // For example, "A-B;D0;D2;" when boxes 0 and 2 are checked.
    QString text = cbxIssueMin->currentText() + QLatin1Char('-') + cbxIssueMax->currentText() + QLatin1Char(';');
    for (size_t d = 0; d < chkDis.size(); ++d)
        if (chkDis[d]->isChecked())
            text += QStringLiteral("D%1;").arg(d);
    return text;
}

void TfrmFltKjRecord::SetWholeCondition(const QString &text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString first = dash < 0 ? QString() : text.left(dash);
    // Without a dash, first is empty and after is the whole text.
    const QString after = text.mid(dash + 1);
    qsizetype end = after.indexOf(QLatin1Char(';'));
    // A condition from a plan may come in lines instead.
    for (QChar c : {QLatin1Char('\r'), QLatin1Char('\n')}) {
        const qsizetype at = after.indexOf(c);
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    const QString last = end < 0 ? after : after.left(end);
    // rest starts at that separator. For "A-B\r\nD1;", last is "B" and rest "\r\nD1;" checks box
    // 1.
    const QString rest = end < 0 ? QString() : after.mid(end);
    cbxIssueMin->setCurrentIndex(cbxIssueMin->findText(first));
    cbxIssueMax->setCurrentIndex(cbxIssueMax->findText(last));
    for (size_t d = 0; d < chkDis.size(); ++d)
        chkDis[d]->setChecked(rest.contains(QStringLiteral("D%1").arg(d)));
}

std::unique_ptr<TFilter> TfrmFltKjRecord::CreateFilter()
{
    return std::make_unique<TKjRecFilter>();
}

void TfrmFltKjRecord::LoadDraws()
{
    // The issue texts are bound as the range bounds, and newest draws come first, unlike the
    // base's query.
    OpenDraws(QStringLiteral("SELECT * FROM LotteryIssue WHERE LotteryID = ? AND Issue >= ? AND Issue <= ? ORDER BY Issue DESC"),
              {AppSession().Lottery.LotteryID, cbxIssueMin->currentText(), cbxIssueMax->currentText()});
}

namespace {

const TFilterWindowRegistration kWindow([] {
    // The factory ignores the filter passed in.
    RegisterFilterWindow(TKjRecFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltKjRecord>(); });
});

} // namespace

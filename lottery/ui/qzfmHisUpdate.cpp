#include "qzfmHisUpdate.h"

#include "CommandGuard.h"
#include "ui_qzfmHisUpdate.h"

#include "ProgressForm.h"
#include "QzREST.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QDate>
#include <QStringList>

TqzfmHisUpdate::TqzfmHisUpdate(QWidget *parent, const QString &BaseUrl)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::qzfmHisUpdate>())
    , m_baseUrl(BaseUrl)
{
    ui->setupUi(this);
    const int year = QDate::currentDate().year();
    for (QSpinBox *box : {ui->seStartYear, ui->seEndYear}) {
        box->setRange(THisUpdate::MinYear, qBound(THisUpdate::MinYear, year, THisUpdate::MaxYear));
        box->setValue(year);
    }
    ui->seStartYear->setValue(year - 1);
    // The progress bar keeps its room while hidden, and the window is as large as its content.
    QSizePolicy bar = ui->ProgressBar1->sizePolicy();
    bar.setRetainSizeWhenHidden(true);
    ui->ProgressBar1->setSizePolicy(bar);
    ui->ProgressBar1->hide();
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
    ConnectGuarded(ui->btnUpdate, &QPushButton::clicked, this, &TqzfmHisUpdate::btnUpdateClick);
}

TqzfmHisUpdate::~TqzfmHisUpdate() = default;

void TqzfmHisUpdate::reject()
{
    if (!m_running)
        TfrmBase::reject();
}

void TqzfmHisUpdate::btnUpdateClick()
{
    // Without a draw server every year would fail: say why, and where the server is set.
    if (m_baseUrl.isEmpty()) {
        TShareFunc::ShowWarning(HostNotSetText(QStringLiteral("对不起，尚未设置开奖数据服务器，无法下载历史数据！"),
                                               QStringLiteral("ApiHost")));
        return;
    }
    const int from = ui->seStartYear->value();
    const int to = ui->seEndYear->value();
    const int years = qMax(1, to - from + 1);
    ui->ProgressBar1->setRange(0, years);
    ui->ProgressBar1->setValue(0);
    ui->ProgressBar1->show();
    ui->btnUpdate->setEnabled(false);

    m_running = true;
    THistoryUpdateResult result;
    try {
        // Each year's request runs off the window thread under the progress window, whose Cancel
        // ends it at once; the years imported before stay.
        const std::shared_ptr<IProgress> progress = CreateProgressDialog();
        progress->SetInfo(QStringLiteral("正在下载历史开奖数据，请稍等 ..."));
        progress->SetMax(years);
        progress->SetPosition(0);
        result = THisUpdate::Run(
            *dmLottery, AppSession().Lottery, m_baseUrl, from, to,
            [this, &progress](int) {
                ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
                progress->SetPosition(ui->ProgressBar1->value());
            },
            [&progress](const std::function<void()> &request) {
                RunExchangesBesideEventLoop("draw history", progress->CancelFlag(), request);
            },
            &progress->CancelFlag());
    } catch (const std::exception &) {
        m_running = false;
        ui->btnUpdate->setEnabled(true);
        // The draw database that cannot take the draws says so itself; the rest is the server's.
        const std::exception_ptr error = std::current_exception();
        TShareFunc::ShowWarning(IsNoFault(error) ? ExceptionText(error)
                                                 : QStringLiteral("对不起，更新数据失败！\r\n"
                                                                  "可能您的彩票期号已经更新，或者服务器未提供最新数据下载！"));
        return;
    }
    m_running = false;

    if (result.Cancelled) {
        // The user ended the run: nothing to say, and the window stays for another.
        ui->btnUpdate->setEnabled(true);
        return;
    }
    if (!result.Succeeded()) {
        // Years that could be fetched are in; the message says which were not.
        ui->btnUpdate->setEnabled(true);
        QStringList years;
        for (int year : result.FailedYears)
            years << QString::number(year);
        QString text = QStringLiteral("对不起，更新数据失败！");
        if (!years.isEmpty())
            text += QStringLiteral("\r\n未能更新的年份：") + years.join(QStringLiteral("、"));
        TShareFunc::ShowInfo(text);
        return;
    }
    ui->ProgressBar1->hide();
    TShareFunc::ShowInfo(QStringLiteral("恭喜，更新成功！"));
    accept();
}

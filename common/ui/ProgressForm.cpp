#include "ProgressForm.h"

#include "BaseForm.h"
#include "CommandGuard.h"
#include "QzREST.h"
#include "ui_ProgressForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

namespace {

// How often a reporting loop lets the window repaint and see a click on Cancel.
constexpr qint64 kEventIntervalMs = 40;

void RestoreDefaultCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

TfrmProgress::TfrmProgress()
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frmProgress>())
{
    ui->setupUi(this);
    setFont(TfrmBase::WindowFont());
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(414, 97);
    ConnectGuarded(ui->btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);
    m_sinceEvents.start();
}

TfrmProgress::~TfrmProgress() = default;

void TfrmProgress::SetMax(int value)
{
    ui->pb->setMaximum(value);
}

int TfrmProgress::GetMax() const
{
    return ui->pb->maximum();
}

void TfrmProgress::SetInfo(const QString &text)
{
    ui->lblInfo->setText(text);
    if (isVisible())
        ui->lblInfo->repaint();
}

void TfrmProgress::Show()
{
    show();
}

void TfrmProgress::Refresh()
{
    ui->pb->setValue(m_position);
    repaint();
}

void TfrmProgress::SetPosition(int position, bool autoHide)
{
    m_position = position;
    if (position == 0) {
        ui->pb->setValue(0);
        show();
        repaint();
        ClearCancel();
        ProcessPending();
    } else if (position == ui->pb->maximum()) {
        if (autoHide) {
            hide();
            RestoreDefaultCursor();
        }
        ProcessPending();
    } else if (m_sinceEvents.elapsed() >= kEventIntervalMs) {
        ProcessPending();
    }
}

int TfrmProgress::GetPosition() const
{
    return m_position;
}

void TfrmProgress::ShowAnimation(bool on)
{
    if (!on) {
        StopAnimation();
        return;
    }
    ui->pb->hide();
    ui->btnCancel->hide();
    ui->Animate1->show();
}

void TfrmProgress::showEvent(QShowEvent *event)
{
    // Centred over the window the user was working in (the main window), else on the screen.
    const QWidget *over = QApplication::activeWindow();
    const QRect area = over && over != this ? over->frameGeometry()
                                            : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

void TfrmProgress::closeEvent(QCloseEvent *event)
{
    // Closing is not cancelling: only the button and Escape cancel.
    StopAnimation();
    RestoreDefaultCursor();
    event->accept();
}

void TfrmProgress::reject()
{
    btnCancelClick();
}

void TfrmProgress::btnCancelClick()
{
    Cancel();
    close();
}

void TfrmProgress::ProcessPending()
{
    ui->pb->setValue(m_position);
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
}

void TfrmProgress::StopAnimation()
{
    ui->Animate1->hide();
    ui->pb->show();
    ui->btnCancel->show();
}

std::shared_ptr<IProgress> CreateProgressDialog()
{
    return std::make_shared<TfrmProgress>();
}

bool RunExchangesUnderProgress(const char *name, const QString &info, const std::function<void()> &exchanges)
{
    const std::shared_ptr<IProgress> progress = CreateProgressDialog();
    progress->SetInfo(info);
    progress->SetPosition(0);
    RunExchangesBesideEventLoop(name, progress->CancelFlag(), exchanges);
    return !progress->Cancelled();
}

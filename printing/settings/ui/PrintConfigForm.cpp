/*
 * A dialog that edits one layout's print settings. It loads TPrintConfigValues into its controls,
 * lets the user place the ticket on an A4 preview and step the offsets, and saves the shown values
 * to the layout's User section and the window's own file. A null layout still opens, showing the
 * class defaults with OK disabled. The member thermal records which printer's offsets the two
 * offset edits hold: ShowValues and cbxPrinterChange set it, and ShownValues and the printer setup
 * button rely on it. The generator tabs only fill their memo boxes.
 */
#include "PrintConfigForm.h"
#include "AppGlobals.h"
#include "ui_PrintConfigForm.h"

#include "CommandGuard.h"
#include "DbIni.h"
#include "DbUserIni.h"
#include "PrinterList.h"
#include "qzFrmPrtType.h"
#include "qzUtils.h"
#include "unt_Share_LotteryPrint.h"
#include "unt_ShareFunc.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <cmath>

namespace {

const QString kUser = QStringLiteral("User");

constexpr double kA4Height = 297;

} // namespace

TfrmPrintConfig::TfrmPrintConfig(TDbUserIniFile *layout, TDbUserIniFile &windowSettings, const TLBillInfo &bill,
                                 const TLayoutUserDefaults &defaults, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPrintConfig>()), m_layout(layout),
      m_windowSettings(windowSettings), m_billHeight(bill.BillHeight), m_billWidth(bill.BillWidth),
      m_defaults(defaults)
{
    ui->setupUi(this);
    // The generators' pages are tools for whoever measures a new ticket; their tabs stay hidden.
    ui->pcConfig->setTabVisible(ui->pcConfig->indexOf(ui->tabOther), false);
    ui->pcConfig->setTabVisible(ui->pcConfig->indexOf(ui->tabFootball), false);
    ui->chkPrintSilverOnly->hide();

    // Offsets, sizes and the id line are millimetres; the step is whole tenths of a millimetre.
    const QRegularExpression decimal(QStringLiteral("[+-]?\\d*\\.?\\d*"));
    for (QLineEdit *edit : {ui->edtChipLeft, ui->edtChipTop, ui->edtFillHeight, ui->edtFillWidth, ui->edtFillWide,
                            ui->edtLeft, ui->edtTop})
        edit->setValidator(new QRegularExpressionValidator(decimal, edit));
    // Up to four digits keep the step between 0 and 999.9 mm, counted in tenths.
    ui->edtH->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ui->edtH));

    // Entry 0 is always the thermal printer, matching PrinterIndex 0; the office queues follow in
    // the system's order.
    ui->cbxPrinter->addItem(ThermalPrinterText());
    try {
        for (const QString &name : PrinterList::Names())
            if (!name.startsWith(QLatin1String("XP-80C")))
                ui->cbxPrinter->addItem(name);
    } catch (...) {
        // Without the printing system the list keeps the thermal printer alone.
    }

    auto wire = [this](QAbstractButton *button, std::function<void()> command) {
        connect(button, &QAbstractButton::clicked, this, [command = std::move(command)] { RunGuarded(command); });
    };
    wire(ui->btnOK, [this] { btnOKClick(); });
    wire(ui->btnSetDefault, [this] { btnSetDefaultClick(); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    wire(ui->btnConfigPrinter, [this] {
        QPrinter printer;
        // In the thermal case the dialog opens on QPrinter's default printer. Nothing chosen in it
        // is stored, because the printer object is local.
        if (!thermal)
            printer.setPrinterName(ui->cbxPrinter->currentText());
        QPrintDialog dialog(&printer, this);
        dialog.exec();
    });
    for (QCheckBox *box : {ui->chkPrintRedOnly, ui->chkPrintChipId, ui->chkPrintPageId, ui->chkPrintSilverOnly})
        wire(box, [this] { chkPrintClick(); });
    connect(ui->Label15, &QLabel::linkActivated, this, [this] { RunGuarded([this] { Label15Click(); }); });
    wire(ui->btnLeft, [this] { Place(-1); });
    wire(ui->btnCenter, [this] { Place(0); });
    wire(ui->btnRight, [this] { Place(1); });
    wire(ui->btnToLeft, [this] { Move(-1, 0); });
    wire(ui->btnToRight, [this] { Move(1, 0); });
    wire(ui->btnToUp, [this] { Move(0, -1); });
    wire(ui->btnToDown, [this] { Move(0, 1); });
    wire(ui->btnCreateBallIni, [this] { btnCreateBallIniClick(); });
    wire(ui->btnCreateNumIni, [this] { btnCreateNumIniClick(); });
    wire(ui->btnCreateZCIni, [this] { btnCreateZCIniClick(); });

    // The pictures are drawn before Load because DrawPictures sets imgKXV's geometry and Load then
    // moves it to its stored place.
    DrawPictures();
    Load(kUser);
    // This is connected only after the entries are added and Load has run, so neither step fires
    // cbxPrinterChange and overwrites the loaded offsets.
    connect(ui->cbxPrinter, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxPrinterChange(); }); });
    // At opening the thermal paper shows, whatever the printer.
    ShowPreviewFor(true);
}

TfrmPrintConfig::~TfrmPrintConfig() = default;

void TfrmPrintConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_fit(this, event);
}

QString TfrmPrintConfig::ThermalPrinterText()
{
    return QStringLiteral("热敏纸彩票投注单打印机");
}

bool TfrmPrintConfig::Paper80mm()
{
    // With no UserIni the paper counts as 80 mm; only an xp.ver of 1 selects the 72 mm paper.
    return !UserIni || UserIni->ReadInteger(kUser, QStringLiteral("xp.ver"), 0) != 1;
}

void TfrmPrintConfig::SelectPrinter(const QString &name)
{
    const int index = ui->cbxPrinter->findText(name);
    if (index < 0)
        return;
    // The signals are blocked so a preselection changes only the shown entry and leaves thermal
    // and the offset edits alone, which ShownValues relies on.
    const QSignalBlocker block(ui->cbxPrinter);
    ui->cbxPrinter->setCurrentIndex(index);
}

void TfrmPrintConfig::Load(const QString &section)
{
    TPrintConfigValues v;
    if (m_layout) {
        v.Load(*m_layout, section, m_windowSettings, m_defaults, Paper80mm());
    } else {
        // No layout: what a layout without any of the keys would show.
        v.StepTenths = m_windowSettings.ReadString(TPrintConfigValues::WindowSection(), QStringLiteral("edtH"),
                                                   QStringLiteral("10"));
        v.ChipIdX = DecimalText(m_defaults.ChipIdX);
        v.ChipIdY = DecimalText(m_defaults.ChipIdY);
        v.FillWidth = DecimalText(m_defaults.FillWidth);
        v.FillHeight = DecimalText(m_defaults.FillHeight);
        v.FillWide = DecimalText(m_defaults.FillWide);
        v.Left = DecimalText(TLayoutUserDefaults::ThermalOffsetX(Paper80mm()));
        v.Top = QStringLiteral("0");
        ui->btnOK->setEnabled(false);
    }
    // m_loaded keeps what was loaded, so ShownValues can fall back to it for combo boxes with no
    // selection and for a stored printer the list lacks.
    m_loaded = v;
    ShowValues(v);
    const QString window = TPrintConfigValues::WindowSection();
    // The stored preview position falls back to the label's current place, which DrawPictures set.
    ui->imgKXV->move(m_windowSettings.ReadInteger(window, QStringLiteral("imgKXV.Left"), ui->imgKXV->x()),
                     m_windowSettings.ReadInteger(window, QStringLiteral("imgKXV.Top"), ui->imgKXV->y()));
}

void TfrmPrintConfig::ShowValues(const TPrintConfigValues &v)
{
    ui->edtH->setText(v.StepTenths);
    ui->chkPrintPageId->setChecked(v.PrintPageId);
    ui->chkPrintChipId->setChecked(v.PrintChipId);
    ui->edtChipLeft->setText(v.ChipIdX);
    ui->edtChipTop->setText(v.ChipIdY);
    ui->cbxFillType->setCurrentIndex(v.FillType);
    ui->edtFillWidth->setText(v.FillWidth);
    ui->edtFillHeight->setText(v.FillHeight);
    ui->edtFillWide->setText(v.FillWide);
    ui->chkPrintRedOnly->setChecked(v.PrintRedOnly);
    ui->chkPrintSilverOnly->setChecked(v.PrintSilverOnly);
    {
        // An office printer is found by its name: the list's order is the machine's and changes as
        // queues come and go. A stored printer the list does not hold shows no entry and stays stored.
        const QSignalBlocker block(ui->cbxPrinter);
        const bool byName = !v.Thermal() && !v.PrinterName.isEmpty();
        ui->cbxPrinter->setCurrentIndex(byName ? ui->cbxPrinter->findText(v.PrinterName) : v.PrinterIndex);
    }
    // thermal follows the stored index, not the entry shown, so an unlisted office printer still
    // counts as an office printer.
    thermal = v.Thermal();
    ui->edtLeft->setText(v.Left);
    ui->edtTop->setText(v.Top);
    ui->cbxPrintOrient->setCurrentIndex(v.PrintOrient);
    // This applies the chip id check box to its edits, because setChecked above sends no clicked
    // signal.
    chkPrintClick();
}

TPrintConfigValues TfrmPrintConfig::ShownValues() const
{
    TPrintConfigValues v;
    v.StepTenths = ui->edtH->text();
    v.PrintPageId = ui->chkPrintPageId->isChecked();
    v.PrintChipId = ui->chkPrintChipId->isChecked();
    v.ChipIdX = ui->edtChipLeft->text();
    v.ChipIdY = ui->edtChipTop->text();
    // A combo box with no selection gives -1; in that case the loaded value is kept instead of -1.
    v.FillType = ui->cbxFillType->currentIndex() >= 0 ? ui->cbxFillType->currentIndex() : m_loaded.FillType;
    v.FillWidth = ui->edtFillWidth->text();
    v.FillHeight = ui->edtFillHeight->text();
    v.FillWide = ui->edtFillWide->text();
    v.PrintRedOnly = ui->chkPrintRedOnly->isChecked();
    v.PrintSilverOnly = ui->chkPrintSilverOnly->isChecked();
    // The printer the offsets shown belong to: a preselection by the print window alone does not
    // switch the thermal flag, and the keys saved must agree with it. A stored printer the list
    // does not hold stays as it was.
    if (thermal) {
        v.PrinterIndex = 0;
        // Item 0's text is the thermal printer's label, so that label is stored as the name.
        v.PrinterName = ui->cbxPrinter->itemText(0);
    } else if (ui->cbxPrinter->currentIndex() > 0) {
        v.PrinterIndex = ui->cbxPrinter->currentIndex();
        v.PrinterName = ui->cbxPrinter->currentText();
    } else {
        // This branch is reached when thermal is false but no office entry is selected, for
        // example a stored queue that is no longer installed.
        v.PrinterIndex = m_loaded.PrinterIndex;
        v.PrinterName = m_loaded.PrinterName;
    }
    v.Left = ui->edtLeft->text();
    v.Top = ui->edtTop->text();
    v.PrintOrient = ui->cbxPrintOrient->currentIndex() >= 0 ? ui->cbxPrintOrient->currentIndex() : m_loaded.PrintOrient;
    return v;
}

void TfrmPrintConfig::btnOKClick()
{
    if (!m_layout)
        return;
    // edtH is checked too: its validator admits only digits, but the edit can still be empty.
    for (const QLineEdit *edit : {ui->edtChipLeft, ui->edtChipTop, ui->edtFillHeight, ui->edtFillWidth,
                                  ui->edtFillWide, ui->edtLeft, ui->edtTop, ui->edtH}) {
        if (!DecimalOf(edit->text())) {
            TShareFunc::ShowWarning(QStringLiteral("请输入数字！"), this);
            return;
        }
    }
    // Nothing is written unless every edit passed. A failed Save can still leave some keys
    // written, and the dialog then stays open.
    if (!ShownValues().Save(*m_layout, m_windowSettings)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，打印设置保存失败！"), this);
        return;
    }
    accept();
}

void TfrmPrintConfig::btnSetDefaultClick()
{
    // Reloads every field from the Common section (the orientation still from User) and resets the
    // step; nothing is saved until OK.
    Load(QStringLiteral("Common"));
    ui->edtH->setText(QStringLiteral("10"));
}

void TfrmPrintConfig::cbxPrinterChange()
{
    // Index 0 is the thermal entry; an index of -1 counts as an office printer here.
    thermal = ui->cbxPrinter->currentIndex() == 0;
    ShowPreviewFor(thermal);
    TPrintConfigValues v;
    v.PrinterIndex = thermal ? 0 : ui->cbxPrinter->currentIndex();
    if (m_layout) {
        // Only the two offset edits change; the other fields keep what the user typed.
        v.LoadOffsets(*m_layout, Paper80mm());
    } else {
        // Without a layout, the same defaults apply as for a layout that lacks the keys.
        v.Left = DecimalText(thermal ? TLayoutUserDefaults::ThermalOffsetX(Paper80mm()) : 0);
        v.Top = QStringLiteral("0");
    }
    ui->edtLeft->setText(v.Left);
    ui->edtTop->setText(v.Top);
}

void TfrmPrintConfig::chkPrintClick()
{
    const bool enabled = ui->chkPrintChipId->isChecked();
    ui->edtChipLeft->setEnabled(enabled);
    ui->edtChipTop->setEnabled(enabled);
}

void TfrmPrintConfig::Label15Click()
{
    TfmPrtType dialog(this);
    // Edits the paper code in UserIni, which is what Paper80mm reads; the offsets already shown
    // are not reloaded.
    dialog.SetPaperCode(UserIni ? UserIni->ReadInteger(kUser, QStringLiteral("xp.ver"), 0) : 0);
    if (dialog.exec() == QDialog::Accepted && UserIni)
        UserIni->WriteInteger(kUser, QStringLiteral("xp.ver"), dialog.PaperCode());
}

void TfrmPrintConfig::Place(int where)
{
    QLabel *ticket = ui->imgKXV;
    // room is the pixel position of the ticket at the right edge. Left placement draws at x 0 yet
    // sets the largest offset, because the offsets run opposite to the drawing.
    const int room = ui->pnlA4->width() - ticket->width();
    double left = 0;
    if (where < 0) {
        ticket->move(0, ticket->y());
        left = TTicketPlacement::LeftEdge(m_billHeight);
    } else if (where > 0) {
        ticket->move(room, ticket->y());
        left = TTicketPlacement::RightEdge(m_billHeight);
    } else {
        ticket->move(room / 2, ticket->y());
        left = TTicketPlacement::Centre(m_billHeight);
    }
    ui->edtLeft->setText(DecimalText(left));
}

void TfrmPrintConfig::Move(int dx, int dy)
{
    // Moving the ticket left on the page means a larger left offset: the ticket lies rotated.
    QLineEdit *edit = dx != 0 ? ui->edtLeft : ui->edtTop;
    // For example, the up arrow (dy -1) gives sign +1, which raises the top offset by one step
    // while the drawing moves up by the pixel step.
    const int sign = dx != 0 ? -dx : -dy;
    // Step throws on a non-numeric text before either the edit or the picture changes.
    const QString offset = TTicketPlacement::Step(edit->text(), ui->edtH->text(), sign);
    const int pixels = TTicketPlacement::PixelStep(ui->edtH->text(), ui->imgKXV->width(), m_billHeight);
    edit->setText(offset);
    ui->imgKXV->move(ui->imgKXV->x() + dx * pixels, ui->imgKXV->y() + dy * pixels);
}

void TfrmPrintConfig::ShowPreviewFor(bool thermalPrinter)
{
    ui->img1->setVisible(thermalPrinter);
    ui->imgKXV->setVisible(!thermalPrinter);
}

void TfrmPrintConfig::DrawPictures()
{
    // The panel's minimum size is used, so the drawing scale does not depend on the current window
    // size.
    const int panelWidth = ui->pnlA4->minimumWidth();
    const int panelHeight = ui->pnlA4->minimumHeight();
    // Pixels per millimetre of A4 width; for example, a 420 px panel gives 2.
    const double scale = panelWidth / TTicketPlacement::A4Width;

    // The thermal roll: 80 mm of paper down the page, a ticket's marks printed on it.
    const int rollWidth = static_cast<int>(std::lround(80 * scale));
    QPixmap roll(rollWidth, panelHeight - 2);
    roll.fill(Qt::white);
    {
        QPainter p(&roll);
        p.setPen(Qt::gray);
        p.drawRect(0, 0, roll.width() - 1, roll.height() - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 7; ++col)
                if ((row * 7 + col) % 5 == 0)
                    p.drawRect(10 + col * (rollWidth - 20) / 7, 16 + row * 10, 5, 4);
    }
    ui->img1->setPixmap(roll);
    ui->img1->setGeometry((panelWidth - rollWidth) / 2, 1, roll.width(), roll.height());

    // The ticket lies across the A4 page: its height runs along the page's width.
    const int width = static_cast<int>(std::lround(panelWidth / TTicketPlacement::A4Width * m_billHeight));
    const int height = static_cast<int>(std::lround(panelHeight / kA4Height * m_billWidth));
    // The size is clamped to at least one pixel and to the panel's height less its border, so a
    // zero-sized bill still makes a valid pixmap.
    QPixmap ticket(std::max(width, 1), std::max(std::min(height, panelHeight - 2), 1));
    ticket.fill(QColor(255, 236, 236));
    {
        QPainter p(&ticket);
        p.setPen(QColor(200, 40, 40));
        p.drawRect(0, 0, ticket.width() - 1, ticket.height() - 1);
        p.drawText(ticket.rect(), Qt::AlignCenter, QStringLiteral("投\n注\n单"));
    }
    ui->imgKXV->setPixmap(ticket);
    // The ticket is centred horizontally at first; Load then moves it to its stored place.
    ui->imgKXV->setGeometry((panelWidth - ticket.width()) / 2, 1, ticket.width(), ticket.height());
}

TGridSettings TfrmPrintConfig::BallGrid() const
{
    TGridSettings grid;
    grid.PerRow = ui->edtBallRowCount->text();
    grid.Left = ui->edtBallLeft->text();
    grid.Top = ui->edtBallTop->text();
    grid.Height = ui->edtBallHeight->text();
    grid.Width = ui->edtBallWidth->text();
    // Index 0 of the direction box means along a row.
    grid.Across = ui->cbxBallPLFX->currentIndex() == 0;
    return grid;
}

void TfrmPrintConfig::btnCreateBallIniClick()
{
    // Index 0 of the ball-type box means red; invalid grid text leaves the memo unchanged.
    const QStringList lines = TPositionLists::Balls(ui->cbxBallType->currentIndex() == 0, BallGrid());
    if (!lines.isEmpty())
        ui->memoBall->setPlainText(lines.join(QStringLiteral("\n")));
}

void TfrmPrintConfig::btnCreateNumIniClick()
{
    // Shares the ball grid fields; unparsable bounds or grid values keep the old memo text.
    const QStringList lines = TPositionLists::Numbers(ui->edtMinNum->text(), ui->edtMaxNum->text(), BallGrid());
    if (!lines.isEmpty())
        ui->memoBall->setPlainText(lines.join(QStringLiteral("\n")));
}

void TfrmPrintConfig::btnCreateZCIniClick()
{
    // These four edits replace FootballRows' default arguments.
    const QStringList lines = TPositionLists::FootballRows(ui->edt3Left->text(), ui->edt3Top->text(),
                                                           ui->edtZCWidth->text(), ui->edtZCHeight->text());
    if (!lines.isEmpty())
        ui->memoZCIni->setPlainText(lines.join(QStringLiteral("\n")));
}

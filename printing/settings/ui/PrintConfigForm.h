#pragma once
// The printer and layout settings dialog "打印设置": for the ticket layout chosen in the print
// window, the printer, offsets, orientation, mark shape and size, the id-line options and the
// thermal paper width, with a preview of the ticket on the page. It edits the layout's "User"
// section; the layout's "Common" section holds the values "恢复默认值" brings back.

#include "PrintConfigValues.h"
#include "WindowSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmPrintConfig;
}
class TDbUserIniFile;
struct TLBillInfo;

class TfrmPrintConfig : public QDialog
{
    Q_OBJECT
public:
    // Layout may be null (the store lacks the layout file): the dialog then shows the defaults and
    // saves nothing. WindowSettings is the print window's "LBPrint.ini"; Bill the layout's record
    // (its size places the ticket on the page); Defaults what the layout's printing code uses for
    // keys it lacks.
    TfrmPrintConfig(TDbUserIniFile *layout, TDbUserIniFile &windowSettings, const TLBillInfo &bill,
                    const TLayoutUserDefaults &defaults, QWidget *parent = nullptr);
    ~TfrmPrintConfig() override;

    // Shows the entry named Name when the list holds it; the values shown stay those loaded.
    void SelectPrinter(const QString &name);

    bool thermal = true; // the chosen printer is the thermal ticket printer

    // The thermal printer's paper: false for 72 mm (UserIni "User"/xp.ver 1).
    static bool Paper80mm();
    static QString ThermalPrinterText(); // "热敏纸彩票投注单打印机"

    void Load(const QString &section);
    void btnOKClick();
    void btnSetDefaultClick();
    void cbxPrinterChange();
    void chkPrintClick();
    void Label15Click();
    void Place(int where);          // -1 "居左", 0 "居中", 1 "居右"
    void Move(int dx, int dy);      // one step: dx −1 "左", 1 "右"; dy −1 "上", 1 "下"
    void btnCreateBallIniClick();
    void btnCreateNumIniClick();
    void btnCreateZCIniClick();

protected:
    // The first showing fits the dialog onto the screen, as the program's other windows.
    void showEvent(QShowEvent *event) override;

private:
    void ShowValues(const TPrintConfigValues &v);
    TPrintConfigValues ShownValues() const;
    void ShowPreviewFor(bool thermalPrinter);
    void DrawPictures();
    TGridSettings BallGrid() const;

    std::unique_ptr<Ui::frmPrintConfig> ui;
    TDbUserIniFile *m_layout;
    TDbUserIniFile &m_windowSettings;
    double m_billHeight;
    double m_billWidth;
    TLayoutUserDefaults m_defaults;
    TPrintConfigValues m_loaded; // what the lists cannot show is saved as it was loaded
    WindowSettings::TFirstShowFit m_fit;
};

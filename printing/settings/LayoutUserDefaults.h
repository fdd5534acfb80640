#pragma once
// What a ticket layout's "User" keys mean when the layout lacks them: one table, read by the
// layouts when they print and by the settings window when it shows the keys, so that saving the
// window unchanged never moves a mark.

#include <QString>

struct TLayoutUserDefaults {
    int FillType = 0;         // fill.type: the mark shape
    double FillWidth = 3;     // fill.width, mm
    double FillHeight = 3;    // fill.height, mm
    double FillWide = 0.4;    // fill.wide: pen width, mm
    double ChipIdX = 177;     // chipid.x: the id line on the office printer, mm
    double ChipIdY = 64.8;    // chipid.y
    bool PrintPageId = true;  // printpageid
    bool PrintChipId = false; // printchipid
    bool PrintRedOnly = false;
    bool PrintSilverOnly = false;
    int PrintOrient = 0;      // cbxPrintOrient: 1 rotates on the office printer
    int PrinterIndex = 0;     // Printer.Index: 0 is the thermal ticket printer

    // x.offset.x: 1 mm on 80 mm paper, 0 on 72 mm paper.
    static double ThermalOffsetX(bool paper80mm) { return paper80mm ? 1 : 0; }

    // Most layouts.
    static TLayoutUserDefaults Standard() { return {}; }
    // The layouts whose office id line runs down the ticket (the 北京 and 深圳 双色球 tickets).
    static TLayoutUserDefaults VerticalIdLine()
    {
        TLayoutUserDefaults d;
        d.ChipIdX = 30;
        d.ChipIdY = 1;
        return d;
    }
    // By the layout class the factory chose.
    static TLayoutUserDefaults OfClass(const QString &classId)
    {
        return classId == QLatin1String("TSSQBjPrint") || classId == QLatin1String("TSSQSzPrint") ? VerticalIdLine()
                                                                                                 : Standard();
    }
};

#pragma once
// What the printer and layout settings window edits, apart from its controls: the layout keys it
// reads from "User" or "Common" and writes to "User", the placement of the ticket across an A4
// page, and the position lists it generates for pasting into a layout.

#include "LayoutUserDefaults.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDbUserIniFile;

// The values the window shows, as texts where the window shows an edit.
struct TPrintConfigValues {
    QString StepTenths;   // edtH: step of the arrow buttons, tenths of a mm
    bool PrintPageId = true;
    bool PrintChipId = false;
    QString ChipIdX, ChipIdY;
    int FillType = 0;
    QString FillWidth, FillHeight, FillWide;
    bool PrintRedOnly = false;
    bool PrintSilverOnly = false;
    int PrinterIndex = 0; // 0: the thermal ticket printer
    QString PrinterName;  // the entry's text
    QString Left, Top;    // offsets of the chosen printer
    int PrintOrient = 0;

    bool Thermal() const { return PrinterIndex == 0; }

    // Section ("User" or "Common") of Layout, with Defaults for the keys it lacks; the orientation
    // always from "User"; the step from the window's own settings.
    void Load(const TDbUserIniFile &layout, const QString &section, const TDbUserIniFile &windowSettings,
              const TLayoutUserDefaults &defaults, bool paper80mm);
    // The offsets of the printer now chosen, from "User".
    void LoadOffsets(const TDbUserIniFile &layout, bool paper80mm);
    // Everything into "User", the step into the window's settings. False when a write failed.
    bool Save(TDbUserIniFile &layout, TDbUserIniFile &windowSettings) const;

    static const QString &WindowSection(); // "frmPrintConfig"
};

// A number as the window writes it back: the shortest decimal form ("135", "67.5", "0").
QString DecimalText(double value);
// The text as a decimal number; nothing when it is not one.
std::optional<double> DecimalOf(const QString &text);

// Placing a ticket of height H across the A4 page (210 mm) of the office printer.
namespace TTicketPlacement {
constexpr double A4Width = 210;
double LeftEdge(double billHeight);   // 210 − H
double Centre(double billHeight);     // (210 − H) / 2
double RightEdge(double billHeight);  // 0
// The offset after one arrow step: Text + Step/10 × Sign. Raises std::invalid_argument with the
// conversion message when either text is not a number.
QString Step(const QString &offset, const QString &stepTenths, int sign);
// The preview's movement in pixels for one step over a ticket drawn Width pixels for H mm.
int PixelStep(const QString &stepTenths, int width, double billHeight);
} // namespace TTicketPlacement

// The position lists "key=x,y" of the three generators; empty when a setting is not a number.
struct TGridSettings {
    QString PerRow = QStringLiteral("6");
    QString Left = QStringLiteral("28.8");
    QString Top = QStringLiteral("12.5");
    QString Height = QStringLiteral("4.68");
    QString Width = QStringLiteral("4.68");
    bool Across = true; // "横向": numbers run along a row; "纵向": down a column
};
namespace TPositionLists {
// "r1".."r33" (red) or "b1".."b16" (blue).
QStringList Balls(bool red, const TGridSettings &grid);
// "N" + number from First to Last; nothing when Last is below First.
QStringList Numbers(const QString &first, const QString &last, const TGridSettings &grid);
// "R" + row + "C" + option for 13 rows and the options 3, 1, 0.
QStringList FootballRows(const QString &left = QStringLiteral("36"), const QString &top = QStringLiteral("5.4"),
                         const QString &width = QStringLiteral("5.18"), const QString &height = QStringLiteral("5.378"));
} // namespace TPositionLists

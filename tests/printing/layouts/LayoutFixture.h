/*
 * Supplies a bill layout that answers ReadString from a flat hash keyed "section/ident", a small
 * INI reader that fills that hash from text or from a fixture file, and a mark surface that
 * records each drawing call as one line of text. A test builds a layout, hands it and the surface
 * to a print type, then compares the surface's Calls with expected lines. The surface's metrics
 * are fixed: characters are 10 dots wide, text is 24 dots tall, and 8 dots make a millimetre.
 */
#pragma once
// A ticket layout from INI text and a page that records what the print type draws, in millimetres.

#include "unt_PrintBase.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <ostream>

// Readable failure output for compared page calls (the test support library has its own).
#if __has_include("TestSupport.h")
#include "TestSupport.h"
#else
// Lets gtest print a QString in failure messages when the support header is not available.
inline void PrintTo(const QString &text, std::ostream *os) { *os << text.toStdString(); }
#endif

class TIniTextLayout : public IBillLayout
{
public:
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override
    {
        // Section "Chip1" and ident "r1" look up "Chip1/r1". A key that is present but holds an
        // empty string returns that empty string, not defaultValue.
        return Values.value(section + QLatin1Char('/') + ident, defaultValue);
    }
    QHash<QString, QString> Values;
};

// The layout that INI text describes (";" starts a comment line).
inline TIniTextLayout LayoutFromIni(const QString &text)
{
    TIniTextLayout layout;
    QString section;
    // A "\r" left by Windows line ends is removed by trimmed() below.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Keys read before any header go under an empty section, as "/key".
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=", or starting with it, are dropped. A later duplicate key replaces the
        // earlier one, and the value keeps any further "=".
        if (eq > 0)
            layout.Values.insert(section + QLatin1Char('/') + line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return layout;
}

inline TIniTextLayout LayoutFixture(const QString &name)
{
    // VQM_SOURCE_DIR is joined to the literal at compile time. A file that does not open reads as
    // empty, so every lookup returns its default.
    QFile file(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_layouts/") + name);
    file.open(QIODevice::ReadOnly);
    return LayoutFromIni(QString::fromUtf8(file.readAll()));
}

// Every call as one line of text: "rect 1,2 3x4 black", "line 1,2-3,4", "ellipse 1,2-3,4 clear",
// "text ...", so a test compares the page with a list.
class TRecordingSurface : public IMarkSurface
{
public:
    void MoveTo(double x, double y) override { m_pos = {x, y}; }
    void LineTo(double x, double y) override
    {
        // Draws from the last MoveTo or LineTo point, which starts at 0,0, and then moves that
        // point to the line's end.
        Calls << QStringLiteral("line %1,%2-%3,%4").arg(m_pos.first).arg(m_pos.second).arg(x).arg(y);
        m_pos = {x, y};
    }
    void Rectangle(double x, double y, double w, double h) override
    {
        // QString::arg formats doubles in their shortest form, so 1.0 prints as "1" and a call
        // reads like "rect 1,90 3.6x1.1 black". The brush in force at call time is recorded.
        Calls << QStringLiteral("rect %1,%2 %3x%4 %5").arg(x).arg(y).arg(w).arg(h).arg(Brush());
    }
    void Ellipse(double x1, double y1, double x2, double y2) override
    {
        Calls << QStringLiteral("ellipse %1,%2-%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(Brush());
    }
    void BrushBlack() override { m_black = true; }
    void BrushClear() override { m_black = false; }
    void CenteredText(const QString &text, int size, double top, double width, double left) override
    {
        Calls << QStringLiteral("centred %1pt top %2 width %3 left %4: %5").arg(size).arg(top).arg(width).arg(left).arg(text);
    }
    void BoldText(const QString &text, int size, double x, double y) override
    {
        Calls << QStringLiteral("bold %1pt %2,%3: %4").arg(size).arg(x).arg(y).arg(text);
    }
    void VerticalText(const QString &text, int size, double x, double length) override
    {
        Calls << QStringLiteral("vertical %1pt x %2 length %3: %4").arg(size).arg(x).arg(length).arg(text);
    }
    // "ABC" measures 30 dots.
    int TextWidth(const QString &text) override { return int(text.size()) * 10; }
    int PageWidth() override { return PageWidthDots; }
    void SetPageLength(int mm) override { Calls << QStringLiteral("page length %1").arg(mm); }
    int TextHeight(const QString &) override { return TextHeightDots; }
    // At 8 dots a millimetre, the 24-dot text height is 3 mm.
    double DotsToMM(int dots) override { return dots / 8.0; }

    QStringList Calls;
    int PageWidthDots = 10000;
    int TextHeightDots = 24; // 3 mm

private:
    QString Brush() const { return m_black ? QStringLiteral("black") : QStringLiteral("clear"); }
    std::pair<double, double> m_pos;
    // Marks are black until BrushClear is called.
    bool m_black = true;
};

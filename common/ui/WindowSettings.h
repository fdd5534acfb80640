#pragma once
// Keeps a window's geometry and its named controls in the window's own INI section (the
// section is the window's object name, the keys are the controls' object names), and fits a
// window onto its screen.

#include <QMargins>
#include <QRect>
#include <QStringList>

class QShowEvent;
class QWidget;
class TExtIniFile;
class TScrollPanel;

namespace WindowSettings {

// Controls: the object names to keep; an empty list keeps every named edit, check box, radio
// button, combo box and spin box of the window.
void SaveControls(const QWidget *window, TExtIniFile &ini, const QStringList &controls = {});
void RestoreControls(QWidget *window, const TExtIniFile &ini, const QStringList &controls = {});

// "Left", "Top", "Width", "Height" of the window.
void SaveGeometry(const QWidget *window, TExtIniFile &ini);
void RestoreGeometry(QWidget *window, const TExtIniFile &ini);

// Where FitIntoScreen puts a window that fits: where it is, or at the area's centre.
enum class TPlacement { KeepInside, Centre };
// The client geometry that keeps a window, its frame included, within the screen's available
// area: no larger than the area leaves room for, and moved to the area's centre when its frame
// would reach out of it (a window inside is left where it is unless Placement centres it).
QRect FitIntoScreen(const QRect &client, const QMargins &frame, const QRect &available,
                    TPlacement placement = TPlacement::KeepInside);
// The frame the desktop put around a shown window (zero before the desktop has framed it).
QMargins FrameOf(const QWidget *window);
// Until the desktop has framed a window its frame is unknown: room is kept for a title bar and
// borders as large as common desktops draw them (Metacity's, the largest of those measured), in the
// screen's pixels.
inline constexpr QMargins kUsualFrame(5, 42, 5, 5);
// kUsualFrame in the window's own pixels, which the scale of the interface makes fewer.
QMargins UsualFrame(const QWidget *window);
// The available area of the window's screen (the primary screen's before it has one).
QRect AvailableArea(const QWidget *window);

// Moves Holder's laid-out controls into Scroll, which comes to fill Holder: they scroll there
// (their layout goes with them whole, its size rules included), while the foot of Holder's column,
// its last row of buttons (with whatever stands beside them: a note, a label, a spin box) and the
// status bar or note that follows it, stays below them in sight.
void ScrollBody(QWidget *holder, TScrollPanel *scroll);

// For a window about to show the first time: it opens within the available area of its screen,
// title bar and frame included, centred on it, and tall enough for its wrapped texts. A window
// whose controls cannot shrink that far gets them in a scroll panel (ScrollBody), which scrolls
// what the screen cannot show; so does every page of its tab widgets where a page ends in a row of
// buttons, which then stays in sight below the page's controls, the tab bar above them.
void FitOnFirstShow(QWidget *window);

// For a window's showEvent, after the window has filled its controls: FitOnFirstShow the first
// time the window shows by the program's doing.
class TFirstShowFit
{
public:
    void operator()(QWidget *window, const QShowEvent *event);

private:
    bool m_done = false;
};

} // namespace WindowSettings

#include "WindowFit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QAction>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextItem>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A text may stand this far beyond its area (a glyph's overhang, rounding of the metrics).
constexpr qreal kSlack = 1.5;

// The frames window managers put round a Qt window, measured on 2026-12-16 on Debian 12 under Xvfb
// (a 1024 × 600 screen), each manager started alone with fonts at 96 and at 144 dpi (Xft.dpi in the
// X resources and Xft/DPI by xsettingsd), read from the _NET_FRAME_EXTENTS of a main window and of
// its dialogs, modal and not, and confirmed by the windows' frame geometry as Qt reports it. In the
// screen's pixels: left, top (the title bar with its border), right, bottom. Metacity's frame
// includes its invisible borders for resizing, which it keeps on the screen as well.
struct TMeasuredFrame {
    const char *Manager;
    int Dpi;
    QMargins Frame;
};
constexpr TMeasuredFrame kMeasuredFrames[] = {
    {"xfwm4 4.18.0, theme Default", 96, QMargins(5, 29, 5, 5)},
    {"xfwm4 4.18.0, theme Default", 144, QMargins(5, 29, 5, 5)},
    {"metacity 3.46.1, theme Adwaita", 96, QMargins(5, 42, 5, 5)},
    {"metacity 3.46.1, theme Adwaita", 144, QMargins(5, 42, 5, 5)},
    {"openbox 3.6.1, theme Clearlooks", 96, QMargins(1, 20, 1, 5)},
    {"openbox 3.6.1, theme Clearlooks", 144, QMargins(1, 26, 1, 5)},
};

// The scale of the whole interface (QT_SCALE_FACTOR), 1 when unset.
double InterfaceScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// A paint device that draws nothing and keeps, for each text drawn on it, the text and the box
// it takes in device coordinates. It reports the screen's resolution, so fonts come out as on
// the screen.
class TTextEngine : public QPaintEngine
{
public:
    struct TText {
        QString Text;
        QRectF Box;
    };

    TTextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QList<TText> Texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPoints(const QPointF *, int) override {}

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        Texts.append({text, painter()->deviceTransform().mapRect(box)});
    }
};

class TTextRecorder : public QPaintDevice
{
public:
    QList<TTextEngine::TText> Texts() const { return m_engine.Texts; }
    void Clear() { m_engine.Texts.clear(); }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 4000 * 254 / (dpi * 10);
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable TTextEngine m_engine;
};

bool Elided(const QString &text)
{
    return text.contains(QChar(0x2026)) || text.contains(QStringLiteral("..."));
}

// The texts a control holds, as it would show them whole: a drawn text with "…" that is one of
// these ("..." of a chooser button) is the control's own, not one cut short.
QStringList HeldTexts(const QWidget *widget)
{
    QStringList held;
    for (const char *property : {"text", "title", "currentText"})
        if (const QVariant value = widget->property(property); value.canConvert<QString>())
            held << value.toString().remove(u'&');
    if (const auto *tabs = qobject_cast<const QTabBar *>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            held << tabs->tabText(i).remove(u'&');
    return held;
}

bool CutShort(const QString &drawn, const QWidget *widget)
{
    if (!Elided(drawn))
        return false;
    for (const QString &held : HeldTexts(widget))
        if (held.contains(drawn))
            return false;
    return true;
}

// The texts Widget draws itself (its children left out), in its own coordinates.
QList<TTextEngine::TText> OwnTexts(QWidget *widget)
{
    TTextRecorder recorder;
    widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorder.Texts();
}

// Whether Box lies in Area but for the slack.
bool Within(const QRectF &box, const QRectF &area)
{
    return box.left() >= area.left() - kSlack && box.right() <= area.right() + kSlack
           && box.top() >= area.top() - kSlack && box.bottom() <= area.bottom() + kSlack;
}

QString Name(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
        name += u' ' + widget->objectName();
    return name;
}

QString Describe(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Widgets whose texts are cells, documents, scenes or edited text: they scroll or wrap by nature.
bool TextScrolls(const QWidget *widget)
{
    return qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QGraphicsView *>(widget)
           || qobject_cast<const QLineEdit *>(widget);
}

const QAbstractScrollArea *ScrollAreaOfViewport(const QWidget *widget)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

// Checks Widget, shown in Shown (its own coordinates), and its children.
void Walk(QWidget *widget, const QRect &shown, const QString &path, const QStringList &moving, QStringList &faults)
{
    const QString here = path + u'/' + Name(widget);
    if (TextScrolls(widget) || moving.contains(widget->objectName()))
        return;
    // A tab bar with scroll buttons scrolls its tabs into sight.
    const auto *tabs = qobject_cast<const QTabBar *>(widget);
    const bool scrollsTabs = tabs && tabs->usesScrollButtons();
    for (const TTextEngine::TText &text : OwnTexts(widget)) {
        if (CutShort(text.Text, widget))
            faults << here + QStringLiteral(": text cut to “") + text.Text + u'”';
        else if (!scrollsTabs && !Within(text.Box, shown))
            faults << here + QStringLiteral(": “") + text.Text + QStringLiteral("” drawn at ") + Describe(text.Box)
                          + QStringLiteral(", shown ") + Describe(shown);
    }
    const QAbstractScrollArea *scrolled = ScrollAreaOfViewport(widget);
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible() || child->width() <= 0 || child->height() <= 0
            || moving.contains(child->objectName()))
            continue;
        QRect childShown = child->rect();
        if (scrolled) {
            // Content of a scroll area is reached by scrolling: its bar shows where it is larger.
            const bool wider = child->width() > widget->width();
            const bool taller = child->height() > widget->height();
            if ((wider && !scrolled->horizontalScrollBar()->isVisible())
                || (taller && !scrolled->verticalScrollBar()->isVisible()))
                faults << here + QStringLiteral(": ") + Name(child) + QStringLiteral(" %1 larger than its scroll area %2, without a bar to scroll it")
                                                                     .arg(Describe(child->geometry()), Describe(widget->rect()));
        } else {
            const QRect inParent = child->geometry() & shown;
            if (inParent != child->geometry())
                faults << here + QStringLiteral(": ") + Name(child) + QStringLiteral(" at ") + Describe(child->geometry())
                              + QStringLiteral(" outside what shows of it, ") + Describe(shown);
            childShown = inParent.translated(-child->pos());
        }
        if (!childShown.isEmpty())
            Walk(child, childShown, here, moving, faults);
    }
}

bool IsColumn(const QLayout *layout)
{
    const auto *column = qobject_cast<const QBoxLayout *>(layout);
    return column && column->direction() == QBoxLayout::TopToBottom;
}

bool IsRow(const QLayout *layout)
{
    const auto *row = qobject_cast<const QBoxLayout *>(layout);
    return row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft);
}

// The items of a window's (or page's) column, top to bottom: a scroll panel in it that holds a
// column of its own counts as that column's items, and so does a column laid out in it (the foot a
// scrolled window keeps below its panel) and a control laid out in a column that fills the column
// alone (a frame that is a page's whole content).
QList<QLayoutItem *> ColumnItems(QLayout *layout)
{
    QList<QLayoutItem *> items;
    if (!IsColumn(layout))
        return items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QWidget *w = item->widget();
        const auto *scroll = qobject_cast<const QScrollArea *>(w);
        if (scroll && scroll->widget() && scroll->widget()->layout())
            items << ColumnItems(scroll->widget()->layout());
        else if (w && layout->count() == 1 && IsColumn(w->layout()))
            items << ColumnItems(w->layout());
        else if (IsColumn(item->layout()))
            items << ColumnItems(item->layout());
        else
            items << item;
    }
    return items;
}

// Whether Item shows buttons alone (spacing aside), which it adds to Buttons.
bool ButtonsOnly(QLayoutItem *item, QList<QAbstractButton *> &buttons)
{
    if (QWidget *w = item->widget()) {
        if (w->isHidden())
            return true;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            buttons << button;
            return true;
        }
        const auto *box = qobject_cast<const QDialogButtonBox *>(w);
        if (!box)
            return false;
        for (QAbstractButton *b : box->buttons())
            if (!b->isHidden())
                buttons << b;
        return true;
    }
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (!ButtonsOnly(l->itemAt(i), buttons))
                return false;
    return true;
}

// Whether Item is controls side by side in one line (spacing aside): buttons, notes and labels,
// spin, combo and edit boxes. Adds the push and tool buttons among them that show to Buttons.
bool InLine(QLayoutItem *item, QList<QAbstractButton *> &buttons)
{
    if (QWidget *w = item->widget()) {
        if (w->isHidden())
            return true;
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
            buttons << static_cast<QAbstractButton *>(w);
            return true;
        }
        if (qobject_cast<QDialogButtonBox *>(w))
            return ButtonsOnly(item, buttons);
        // A bare panel that lays out a row.
        const QMetaObject *kind = w->metaObject();
        if ((kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject) && IsRow(w->layout()))
            return InLine(w->layout(), buttons);
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QAbstractSpinBox *>(w)
               || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QProgressBar *>(w);
    }
    if (QLayout *l = item->layout()) {
        if (!IsRow(l))
            return false;
        for (int i = 0; i < l->count(); ++i)
            if (!InLine(l->itemAt(i), buttons))
                return false;
    }
    return true;
}

// The buttons of a column's foot row: its last row that shows buttons, alone or with controls
// beside them in the line (a note, a label, a spin box), whatever follows it.
QList<QAbstractButton *> FootRow(QLayout *column)
{
    const QList<QLayoutItem *> items = ColumnItems(column);
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        QList<QAbstractButton *> buttons;
        if (ButtonsOnly(items.at(i), buttons) && !buttons.isEmpty())
            return buttons;
        buttons.clear();
        if (InLine(items.at(i), buttons) && !buttons.isEmpty())
            return buttons;
    }
    return {};
}

// Whether Widget shows whole in the window where it is, with nothing scrolled: Whole is its place
// in the window, Shown what of it the window shows.
bool ShownWhole(const QWidget *window, const QWidget *widget, QRect &whole, QRect &shown)
{
    shown = widget->rect();
    whole = shown;
    for (const QWidget *w = widget; w != window; w = w->parentWidget()) {
        shown = shown.translated(w->pos()) & w->parentWidget()->rect();
        whole.translate(w->pos());
    }
    return shown == whole;
}

// Each button of the row shows whole in the window where it is, with nothing scrolled; Whose
// heads the fault ("foot row", or the page's).
void CheckShownWhole(QWidget *window, const QList<QAbstractButton *> &row, const QString &whose, QStringList &faults)
{
    for (QAbstractButton *button : row) {
        QRect whole, shown;
        if (!ShownWhole(window, button, whole, shown))
            faults << QStringLiteral("%1 button “%2” at %3 shows %4 without scrolling")
                          .arg(whose, button->text().remove(u'&'), Describe(whole),
                               shown.isEmpty() ? QStringLiteral("nothing") : Describe(shown));
    }
}

// The part of Widget its parents show, in its own coordinates, up to the window or to a scroll
// area's viewport, beyond which the widget is reached by scrolling.
QRect ShownPart(const QWidget *window, const QWidget *widget)
{
    QRect shown = widget->rect();
    QPoint origin;
    for (const QWidget *w = widget; w != window && !ScrollAreaOfViewport(w->parentWidget()); w = w->parentWidget()) {
        shown = shown.translated(w->pos()) & w->parentWidget()->rect();
        origin += w->pos();
    }
    return shown.translated(-origin);
}

void Settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The scroll areas between Widget and the window, innermost first. Null when one of them scrolls a
// part of the window that other controls stand beside (the main window's bet settings), not the
// whole window or a whole tab page as a window's own panels do: what it holds is reached by
// scrolling it, as the controls beside it are.
std::optional<QList<QAbstractScrollArea *>> PanelsAround(const QWidget *window, const QWidget *widget)
{
    QList<QAbstractScrollArea *> panels;
    for (QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        if (!area)
            continue;
        const QWidget *holder = area->parentWidget();
        const QWidget *stack = holder && holder != window ? holder->parentWidget() : nullptr;
        if (holder != window && !(stack && qobject_cast<const QTabWidget *>(stack->parentWidget())))
            return std::nullopt;
        panels << area;
    }
    return panels;
}

// A tab widget's bar shows whole where the window opens, and stays in sight however far the panels
// around it scroll (it shows whole with every one of them scrolled to its end, down and right).
void CheckTabBar(QWidget *window, QTabWidget *tabs, const QString &path, QStringList &faults)
{
    const auto *bar = tabs->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible())
        return;
    const QString whose = path + QStringLiteral("tab bar of ") + Name(tabs);
    QRect whole, shown;
    if (!ShownWhole(window, bar, whole, shown)) {
        faults << QStringLiteral("%1 at %2 shows %3 without scrolling")
                      .arg(whose, Describe(whole), shown.isEmpty() ? QStringLiteral("nothing") : Describe(shown));
        return;
    }
    const QList<QAbstractScrollArea *> panels = PanelsAround(window, tabs).value_or(QList<QAbstractScrollArea *>());
    QList<QPoint> opened;
    for (QAbstractScrollArea *panel : panels) {
        opened << QPoint(panel->horizontalScrollBar()->value(), panel->verticalScrollBar()->value());
        panel->horizontalScrollBar()->setValue(panel->horizontalScrollBar()->maximum());
        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
    }
    Settle();
    if (!ShownWhole(window, bar, whole, shown)) {
        QStringList names;
        for (const QAbstractScrollArea *panel : panels)
            names << Name(panel);
        faults << QStringLiteral("%1 shows %2 when %3 scrolls to its end")
                      .arg(whose, shown.isEmpty() ? QStringLiteral("nothing") : Describe(shown), names.join(QStringLiteral(", ")));
    }
    for (qsizetype i = 0; i < panels.size(); ++i) {
        panels.at(i)->horizontalScrollBar()->setValue(opened.at(i).x());
        panels.at(i)->verticalScrollBar()->setValue(opened.at(i).y());
    }
    Settle();
}

// The tab widgets of Within that no other tab widget inside it holds: a page's own are looked at
// while the page shows.
QList<QTabWidget *> OuterTabs(QWidget *within)
{
    QList<QTabWidget *> outer;
    for (QTabWidget *tabs : within->findChildren<QTabWidget *>()) {
        bool nested = false;
        for (QWidget *w = tabs->parentWidget(); w && w != within && !nested; w = w->parentWidget())
            nested = qobject_cast<QTabWidget *>(w) != nullptr;
        if (!nested)
            outer << tabs;
    }
    return outer;
}

// Every page of the tab widgets in Within, shown in turn, looked at as the window is: what it shows
// cut or out of reach (the page shown when the window was looked at aside), and its foot row
// whole at the window's size; and each tab widget's bar in sight. Path heads the faults. The page
// shown before comes back.
void CheckPages(QWidget *window, QWidget *within, const QString &path, const QStringList &moving, QStringList &faults)
{
    for (QTabWidget *tabs : OuterTabs(within)) {
        if (!tabs->isVisible())
            continue;
        // In a panel of its own the tab widget is reached by scrolling, its pages' foot rows too.
        const bool inPanel = !PanelsAround(window, tabs);
        if (!inPanel)
            CheckTabBar(window, tabs, path, faults);
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || (!tabs->isTabEnabled(i) && i != current))
                continue;
            tabs->setCurrentIndex(i);
            Settle();
            QWidget *page = tabs->widget(i);
            const QString caption = path + QStringLiteral("page “") + tabs->tabText(i).remove(u'&').trimmed() + u'”';
            if (i != current)
                Walk(page, ShownPart(window, page), caption, moving, faults);
            if (!inPanel)
                CheckShownWhole(window, FootRow(page->layout()), caption + QStringLiteral(": foot row"), faults);
            CheckPages(window, page, caption + QStringLiteral(" ▸ "), moving, faults);
        }
        tabs->setCurrentIndex(current);
        Settle();
    }
}

QString SizeText(const QSize &size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

} // namespace

QSize SmallScreenPixels()
{
    const QStringList size = qEnvironmentVariable("VQM_TEST_SCREEN").split(u'x');
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
        return {size[0].toInt(), size[1].toInt()};
    return {1024, 600};
}

QSize SmallScreen()
{
    const double scale = InterfaceScale();
    const QSize device = SmallScreenPixels();
    return {qRound(device.width() / scale), qRound(device.height() / scale)};
}

int SmallScreenDpi()
{
    const int dpi = qEnvironmentVariableIntValue("VQM_TEST_DPI");
    return dpi > 0 ? dpi : 96;
}

QMargins DesktopFrame()
{
    // The nearest resolution measured at or below the run's (a frame grows with its title's font).
    int dpi = kMeasuredFrames[0].Dpi;
    for (const TMeasuredFrame &measured : kMeasuredFrames)
        if (measured.Dpi <= SmallScreenDpi())
            dpi = std::max(dpi, measured.Dpi);
    QMargins largest;
    for (const TMeasuredFrame &measured : kMeasuredFrames)
        if (measured.Dpi == dpi)
            largest = QMargins(std::max(largest.left(), measured.Frame.left()), std::max(largest.top(), measured.Frame.top()),
                               std::max(largest.right(), measured.Frame.right()),
                               std::max(largest.bottom(), measured.Frame.bottom()));
    // The manager draws in the screen's pixels, whatever the scale of the program's.
    const double scale = InterfaceScale();
    const auto side = [scale](int pixels) { return int(std::ceil(pixels / scale)); };
    return {side(largest.left()), side(largest.top()), side(largest.right()), side(largest.bottom())};
}

QSize DialogLimit()
{
    return SmallScreen().shrunkBy(DesktopFrame());
}

void UseSmallScreen()
{
    // Fonts at the resolution, with nothing else scaled by it: the base resolution is the same.
    // QT_SCALE_FACTOR, which Qt reads itself, scales the whole interface.
    const int dpi = SmallScreenDpi();
    const QString config = QDir::temp().filePath(QStringLiteral("vqm-small-screen-%1-%2.json")
                                                     .arg(dpi)
                                                     .arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                                      "logicalDpi": %3, "logicalBaseDpi": %3, "dpr": 1}]})")
                       .arg(SmallScreenPixels().width())
                       .arg(SmallScreenPixels().height())
                       .arg(dpi)
                       .toUtf8());
        file.close();
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    // The platform reads the file when the application starts; the file may go afterwards.
    static struct TRemove {
        QString File;
        ~TRemove() { QFile::remove(File); }
    } remove{config};
}

QStringList WindowFitFaults(QWidget *window, QSize leastLimit, const QStringList &moving)
{
    Settle();
    QStringList faults;
    QSize least = window->minimumSize();
    if (QLayout *layout = window->layout())
        least = least.expandedTo(layout->totalMinimumSize());
    if (least.width() > leastLimit.width() || least.height() > leastLimit.height())
        faults << QStringLiteral("least size ") + SizeText(least);
    if (window->width() > DialogLimit().width() || window->height() > DialogLimit().height())
        faults << QStringLiteral("opens at ") + SizeText(window->size());
    const QRect framed = window->geometry().marginsAdded(DesktopFrame());
    if (const QScreen *screen = window->screen(); screen && !screen->availableGeometry().contains(framed))
        faults << QStringLiteral("frame %1 not on the screen %2").arg(Describe(framed), Describe(screen->availableGeometry()));
    Walk(window, window->rect(), QString(), moving, faults);
    CheckShownWhole(window, FootRow(window->layout()), QStringLiteral("foot row"), faults);
    CheckPages(window, window, QString(), moving, faults);
    return faults;
}

QStringList MenuFaults(QMenu *menu)
{
    // Opened as the user opens it; a menu taller than the screen scrolls, so only its width counts.
    // Every text keeps clear of the frame at the menu's sides by a pixel at least: a text that
    // reaches the frame loses its last stroke under it. The frame is a pixel wide also where a
    // style sheet reports none.
    QStringList faults;
    const bool wasOpen = menu->isVisible();
    if (!wasOpen)
        menu->popup(QPoint());
    Settle();
    const QString title = menu->title().isEmpty() ? menu->objectName() : menu->title();
    const int side = menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu)
                     + menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu);
    const int clear = std::max(side, 1) + 1;
    const QRect inside = menu->rect().adjusted(clear, 0, -clear, 0);
    for (const TTextEngine::TText &text : OwnTexts(menu)) {
        if (text.Box.left() < inside.left() || text.Box.right() > inside.right() + 1)
            faults << title + QStringLiteral(": “") + text.Text + QStringLiteral("” drawn at ") + Describe(text.Box)
                          + QStringLiteral(" in a menu ") + Describe(menu->rect());
    }
    for (QAction *action : menu->actions())
        if (QMenu *sub = action->menu(); sub && action->isVisible())
            faults << MenuFaults(sub);
    if (!wasOpen)
        menu->hide();
    return faults;
}

QStringList PopupListFaults(QComboBox *box)
{
    if (box->count() == 0)
        return {};
    QStringList faults;
    box->showPopup();
    Settle();
    QAbstractItemView *view = box->view();
    QWidget *viewport = view->viewport();
    // Only the rows in sight are painted; the list is long only where it scrolls.
    for (const TTextEngine::TText &text : OwnTexts(viewport)) {
        const QRectF inside = viewport->rect();
        if (Elided(text.Text) || text.Box.right() > inside.right() + kSlack || text.Box.left() < inside.left() - kSlack)
            faults << Name(box) + QStringLiteral(": “") + text.Text + QStringLiteral("” drawn at ") + Describe(text.Box)
                          + QStringLiteral(" in a list ") + Describe(inside);
    }
    box->hidePopup();
    Settle();
    return faults;
}

namespace {

QString Heading(const QWidget *window)
{
    return QStringLiteral("%1 “%2”").arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
}

void Activate(QObject *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (auto *action = qobject_cast<QAction *>(control))
        action->trigger();
}

void CloseWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
    Settle();
}

} // namespace

QStringList OpenedWindowFaults(const std::function<void()> &open, const QStringList &then)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    const auto isNew = [&before](QWidget *w) {
        return w && w->isVisible() && !before.contains(w) && !qobject_cast<QMenu *>(w);
    };
    QStringList faults;
    bool seen = false;
    const auto look = [&](QWidget *window) {
        seen = true;
        QStringList own = WindowFitFaults(window);
        for (QComboBox *box : window->findChildren<QComboBox *>())
            if (box->isVisible())
                own << PopupListFaults(box);
        // The window's own menus (a button's list, a context menu made with the window).
        for (QMenu *menu : window->findChildren<QMenu *>())
            if (!qobject_cast<QMenu *>(menu->parentWidget()))
                own << MenuFaults(menu);
        for (const QString &fault : own)
            faults << Heading(window) + QStringLiteral(": ") + fault;
        if (!then.isEmpty()) {
            QObject *control = window->findChild<QAbstractButton *>(then.first());
            if (!control)
                control = window->findChild<QAction *>(then.first());
            if (control)
                faults << OpenedWindowFaults([control] { Activate(control); }, then.mid(1));
            else
                faults << Heading(window) + QStringLiteral(": no control ") + then.first();
        }
        CloseWindow(window);
    };
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget(); isNew(modal)) {
            poll.stop();
            look(modal);
        }
    });
    poll.start();
    open();
    poll.stop();
    Settle();
    if (!seen)
        for (QWidget *top : QApplication::topLevelWidgets())
            if (isNew(top)) {
                look(top);
                break;
            }
    if (!seen)
        faults << QStringLiteral("no window came up");
    return faults;
}

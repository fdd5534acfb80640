#include "WindowFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextItem>
#include <QTimer>

#include <algorithm>

namespace {

// A text may stand this far beyond its area (a glyph's overhang, rounding of the metrics).
constexpr qreal kSlack = 1.5;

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

// The items of a window's (or page's) column, top to bottom: a scroll panel in it that holds a
// column of its own counts as that column's items, and so does a control laid out in a column
// that fills the column alone (a frame that is a page's whole content).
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

// The buttons of the last row of a column that shows buttons alone (OK, Close …), whatever
// follows it.
QList<QAbstractButton *> FootRow(QLayout *column)
{
    const QList<QLayoutItem *> items = ColumnItems(column);
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        QList<QAbstractButton *> buttons;
        if (ButtonsOnly(items.at(i), buttons) && !buttons.isEmpty())
            return buttons;
    }
    return {};
}

// Each button of the row shows whole in the window where it is, with nothing scrolled; Whose
// heads the fault ("foot row", or the page's).
void CheckShownWhole(QWidget *window, const QList<QAbstractButton *> &row, const QString &whose, QStringList &faults)
{
    for (QAbstractButton *button : row) {
        QRect shown = button->rect();
        QRect whole = shown;
        for (QWidget *w = button; w != window; w = w->parentWidget()) {
            shown = shown.translated(w->pos()) & w->parentWidget()->rect();
            whole.translate(w->pos());
        }
        if (shown != whole)
            faults << QStringLiteral("%1 button “%2” at %3 shows %4 without scrolling")
                          .arg(whose, button->text().remove(u'&'), Describe(whole),
                               shown.isEmpty() ? QStringLiteral("nothing") : Describe(shown));
    }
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

void Settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Every page of the tab widgets in Within, shown in turn: the foot row of the page's column shows
// whole at the window's size, as the window's own does. The page shown before comes back.
void CheckPageFeet(QWidget *window, QWidget *within, const QString &path, QStringList &faults)
{
    for (QTabWidget *tabs : OuterTabs(within)) {
        if (!tabs->isVisible())
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || (!tabs->isTabEnabled(i) && i != current))
                continue;
            tabs->setCurrentIndex(i);
            Settle();
            QWidget *page = tabs->widget(i);
            const QString caption = path + QStringLiteral("page “") + tabs->tabText(i).remove(u'&').trimmed() + u'”';
            CheckShownWhole(window, FootRow(page->layout()), caption + QStringLiteral(": foot row"), faults);
            CheckPageFeet(window, page, caption + QStringLiteral(" ▸ "), faults);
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
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    const QSize device = SmallScreenPixels();
    if (!ok || scale <= 0)
        return device;
    return {qRound(device.width() / scale), qRound(device.height() / scale)};
}

int SmallScreenDpi()
{
    const int dpi = qEnvironmentVariableIntValue("VQM_TEST_DPI");
    return dpi > 0 ? dpi : 96;
}

QSize DialogLimit()
{
    return SmallScreen() - QSize(0, 30);
}

QSize MainWindowLimit()
{
    return SmallScreen() - QSize(0, 40);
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
    if (const QScreen *screen = window->screen(); screen && !screen->availableGeometry().contains(window->frameGeometry()))
        faults << QStringLiteral("frame %1 not on the screen %2").arg(Describe(window->frameGeometry()), Describe(screen->availableGeometry()));
    Walk(window, window->rect(), QString(), moving, faults);
    CheckShownWhole(window, FootRow(window->layout()), QStringLiteral("foot row"), faults);
    CheckPageFeet(window, window, QString(), faults);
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

#include "WindowSettings.h"

#include "ScrollPanel.h"
#include "unt_IniFile.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

QList<QWidget *> KeptControls(const QWidget *window, const QStringList &controls)
{
    QList<QWidget *> out;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (!controls.isEmpty() && !controls.contains(name))
            continue;
        // Line edits inside combo and spin boxes belong to them.
        if (qobject_cast<QLineEdit *>(w) && (qobject_cast<QComboBox *>(w->parentWidget())
                                             || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
            continue;
        out << w;
    }
    return out;
}

} // namespace

namespace WindowSettings {

void SaveControls(const QWidget *window, TExtIniFile &ini, const QStringList &controls)
{
    const QString section = window->objectName();
    const bool autoSave = ini.AutoSave();
    ini.SetAutoSave(false); // one file write for the whole window
    for (QWidget *w : KeptControls(window, controls)) {
        const QString key = w->objectName();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            ini.WriteString(section, key, e->text());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable())
                ini.WriteBool(section, key, b->isChecked());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable())
                ini.WriteString(section, key, c->currentText());
            else
                ini.WriteInteger(section, key, c->currentIndex());
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            ini.WriteInteger(section, key, s->value());
        } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
            ini.WriteString(section, key, QString::number(d->value()));
        }
    }
    ini.SetAutoSave(autoSave);
    if (autoSave)
        ini.UpdateFile();
}

void RestoreControls(QWidget *window, const TExtIniFile &ini, const QStringList &controls)
{
    const QString section = window->objectName();
    const QString missing = QStringLiteral("\x01missing");
    for (QWidget *w : KeptControls(window, controls)) {
        const QString value = ini.ReadString(section, w->objectName(), missing);
        if (value == missing)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(value);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable() && (value == QLatin1String("1") || value == QLatin1String("0")))
                b->setChecked(value == QLatin1String("1"));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable()) {
                c->setCurrentText(value);
            } else {
                int index = -1;
                if (TExtIniFile::ParseInteger(value, index) && index >= -1 && index < c->count())
                    c->setCurrentIndex(index);
            }
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            int v = 0;
            if (TExtIniFile::ParseInteger(value, v))
                s->setValue(v);
        } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (ok)
                d->setValue(v);
        }
    }
}

void SaveGeometry(const QWidget *window, TExtIniFile &ini)
{
    const QString section = window->objectName();
    const QRect g = window->geometry();
    const bool autoSave = ini.AutoSave();
    ini.SetAutoSave(false);
    ini.WriteInteger(section, QStringLiteral("Left"), g.left());
    ini.WriteInteger(section, QStringLiteral("Top"), g.top());
    ini.WriteInteger(section, QStringLiteral("Width"), g.width());
    ini.WriteInteger(section, QStringLiteral("Height"), g.height());
    ini.SetAutoSave(autoSave);
    if (autoSave)
        ini.UpdateFile();
}

void RestoreGeometry(QWidget *window, const TExtIniFile &ini)
{
    const QString section = window->objectName();
    const int w = ini.ReadInteger(section, QStringLiteral("Width"), -1);
    const int h = ini.ReadInteger(section, QStringLiteral("Height"), -1);
    if (w <= 0 || h <= 0)
        return;
    const int l = ini.ReadInteger(section, QStringLiteral("Left"), window->x());
    const int t = ini.ReadInteger(section, QStringLiteral("Top"), window->y());
    window->setGeometry(l, t, w, h);
}

QRect FitIntoScreen(const QRect &client, const QMargins &frame, const QRect &available, TPlacement placement)
{
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    QRect g(client.topLeft(), client.size().boundedTo(room));
    QRect outer = g.marginsAdded(frame);
    if (placement == TPlacement::KeepInside && available.contains(outer))
        return g;
    outer.moveCenter(available.center());
    // A frame as large as the area starts at its corner, whatever the rounding of the centre.
    outer.moveTopLeft(QPoint(std::max(outer.left(), available.left()), std::max(outer.top(), available.top())));
    return outer.marginsRemoved(frame);
}

QMargins FrameOf(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins UsualFrame(const QWidget *window)
{
    // The desktop draws the frame in the screen's pixels, whatever the scale of the program's.
    const qreal ratio = window->devicePixelRatioF() > 0 ? window->devicePixelRatioF() : 1.0;
    const auto side = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    return {side(kUsualFrame.left()), side(kUsualFrame.top()), side(kUsualFrame.right()), side(kUsualFrame.bottom())};
}

QRect AvailableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 740);
}

namespace {

bool Fits(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// Whether every widget Item holds, in its layouts too, is one Accept takes (spacing holds none).
template <class Accept>
bool EveryWidget(QLayoutItem *item, const Accept &accept)
{
    if (QWidget *w = item->widget())
        return accept(w);
    if (QLayout *l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (!EveryWidget(l->itemAt(i), accept))
                return false;
    }
    return true;
}

// Whether Item holds buttons and nothing else that shows (spacing aside).
bool OnlyButtons(QLayoutItem *item, bool &anyButton)
{
    return EveryWidget(item, [&anyButton](QWidget *w) {
        const bool button = qobject_cast<QAbstractButton *>(w) || qobject_cast<QDialogButtonBox *>(w);
        anyButton = anyButton || (button && !w->isHidden());
        return button || w->isHidden();
    });
}

bool IsRow(const QLayout *layout)
{
    const auto *row = qobject_cast<const QBoxLayout *>(layout);
    return row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft);
}

// Whether Item is controls side by side in one line (spacing aside): buttons, notes and labels,
// spin, combo and edit boxes, also in a bare panel that lays out such a row. AnyButton tells
// whether a push or tool button shows among them.
bool InLine(QLayoutItem *item, bool &anyButton)
{
    if (QWidget *w = item->widget()) {
        if (w->isHidden())
            return true;
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w) || qobject_cast<QDialogButtonBox *>(w)) {
            anyButton = true;
            return true;
        }
        const QMetaObject *kind = w->metaObject();
        if ((kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject) && IsRow(w->layout()))
            return InLine(w->layout(), anyButton);
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QAbstractSpinBox *>(w)
               || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QProgressBar *>(w);
    }
    if (QLayout *l = item->layout()) {
        if (!IsRow(l))
            return false;
        for (int i = 0; i < l->count(); ++i)
            if (!InLine(l->itemAt(i), anyButton))
                return false;
    }
    return true;
}

// Whether Item is a row of buttons: buttons alone, or in one line with what stands beside them
// (a note, a label, a spin box).
bool ButtonRow(QLayoutItem *item)
{
    bool anyButton = false;
    if (OnlyButtons(item, anyButton) && anyButton)
        return true;
    anyButton = false;
    return InLine(item, anyButton) && anyButton;
}

// Whether Item is of what may follow a window's row of buttons at its foot and stays there with
// it: a status bar, a note, a progress bar, spacing.
bool FootExtra(QLayoutItem *item)
{
    return EveryWidget(item, [](QWidget *w) {
        return qobject_cast<QStatusBar *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QProgressBar *>(w);
    });
}

// Where the foot of a window's (or tab page's) column starts: its last row of buttons (OK,
// Close …, with whatever stands beside them), followed there only by what may follow it (a status
// bar, a note). -1 when the column ends otherwise (something after the last row of buttons that
// belongs to the body), or is no column.
int FootStart(QLayout *layout)
{
    auto *column = qobject_cast<QBoxLayout *>(layout);
    if (!column || column->direction() != QBoxLayout::TopToBottom)
        return -1;
    int row = column->count() - 1;
    while (row > 0 && FootExtra(column->itemAt(row)))
        --row;
    if (row < 1 || !ButtonRow(column->itemAt(row)))
        return -1;
    return row;
}

// The foot of the column, taken out of it in its order; empty without one.
QList<QLayoutItem *> TakeFoot(QLayout *layout)
{
    const int row = FootStart(layout);
    QList<QLayoutItem *> foot;
    while (row >= 0 && layout->count() > row)
        foot << layout->takeAt(row);
    return foot;
}

// The tab widgets of the window's body, not those of a list or panel that scrolls by itself.
QList<QTabWidget *> BodyTabs(const QWidget *window)
{
    QList<QTabWidget *> found;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        bool scrolled = false;
        for (QWidget *w = tabs->parentWidget(); w && w != window && !scrolled; w = w->parentWidget())
            scrolled = qobject_cast<QAbstractScrollArea *>(w) != nullptr;
        if (!scrolled)
            found << tabs;
    }
    return found;
}

// The tab widget that ends the body of the window's column, just above its foot, when other
// controls stand above it; else null.
QTabWidget *TabsEndingBody(QLayout *layout)
{
    auto *column = qobject_cast<QBoxLayout *>(layout);
    if (!column || column->direction() != QBoxLayout::TopToBottom)
        return nullptr;
    const int foot = FootStart(layout);
    int last = (foot >= 0 ? foot : column->count()) - 1;
    while (last >= 0 && column->itemAt(last)->spacerItem())
        --last;
    return last >= 1 ? qobject_cast<QTabWidget *>(column->itemAt(last)->widget()) : nullptr;
}

// Moves the window's laid-out controls into a scroll panel that fills the window, its foot staying
// below in sight. A tab widget is as tall as its tallest page, and its bar would scroll away with the
// window's panel: every page of the body's tab widgets gets a panel of its own, its controls
// scrolling there and its foot (a page's row of buttons sits at the foot of the tab widget, not of
// the window) staying below them. A page's panel keeps the page's least size until FitPages finds
// the window too small for it. A tab widget that ends the window's body stays out of the window's
// panel, between it and the foot: what stands above it scrolls, while its bar and its pages' feet
// stay in sight.
void ScrollContents(QWidget *window)
{
    const QList<QTabWidget *> tabs = BodyTabs(window);
    QTabWidget *kept = TabsEndingBody(window->layout());
    const QMargins margins = window->layout()->contentsMargins();
    if (kept)
        window->layout()->removeWidget(kept);
    auto *scroll = new TScrollPanel(window);
    scroll->setObjectName(QStringLiteral("scbWindow"));
    ScrollBody(window, scroll);
    // Shown at once (the layout would show it only once the window's show is over), so that the
    // window's layout sees it while the window fits itself.
    scroll->show();
    if (kept) {
        auto *place = new QVBoxLayout;
        place->setContentsMargins(margins.left(), 0, margins.right(), 0);
        place->addWidget(kept);
        static_cast<QBoxLayout *>(window->layout())->insertLayout(1, place, 1);
    }
    for (QTabWidget *pages : tabs)
        for (int i = 0; i < pages->count(); ++i)
            if (QWidget *page = pages->widget(i); page->layout()) {
                auto *pageScroll = new TScrollPanel(page);
                pageScroll->setObjectName(QStringLiteral("scbPage"));
                ScrollBody(page, pageScroll);
                // The tab pane's own background shows through, as on a page without a panel.
                pageScroll->viewport()->setAutoFillBackground(false);
                pageScroll->widget()->setAutoFillBackground(false);
                pageScroll->setMinimumSize(pageScroll->widget()->minimumSizeHint());
                pageScroll->show();
            }
    // The least size the old layout gave the window would keep it as large as before; with none
    // set, the new layout gives its own.
    window->setMinimumSize(0, 0);
    window->layout()->activate();
}

// At the size Shown the window opens with: where the window's panel would scroll (or the window
// could not be as small), its tab pages' panels give up the least size they kept, so the tab widgets
// shrink to what the window shows and the pages scroll inside themselves. True when they gave it up.
bool FitPages(QWidget *window, const QSize &shown)
{
    const QList<TScrollPanel *> pages = window->findChildren<TScrollPanel *>(QStringLiteral("scbPage"));
    QLayout *layout = window->layout();
    if (pages.isEmpty() || !layout)
        return false;
    layout->activate();
    // Laid out at that size, whatever least size the window holds to now.
    layout->setGeometry(QRect(QPoint(), shown).marginsRemoved(window->contentsMargins()));
    const QSize least = layout->totalMinimumSize();
    bool tall = least.height() > shown.height();
    bool wide = least.width() > shown.width();
    if (const auto *scroll = window->findChild<TScrollPanel *>(QStringLiteral("scbWindow"), Qt::FindDirectChildrenOnly);
        scroll && scroll->widget()) {
        const QSize body = scroll->widget()->minimumSizeHint();
        tall = tall || body.height() > scroll->height();
        wide = wide || body.width() > scroll->width();
    }
    if (!tall && !wide) {
        layout->setGeometry(window->contentsRect());
        return false;
    }
    for (TScrollPanel *page : pages) {
        // A page that scrolls up and down keeps the width of its bar beside its controls.
        if (tall)
            page->setMinimumSize(wide ? 0 : page->minimumWidth() + page->verticalScrollBar()->sizeHint().width(), 0);
        else
            page->setMinimumWidth(0);
    }
    layout->activate();
    layout->setGeometry(window->contentsRect());
    return true;
}

// Qt keeps a drop-down list's least width from the first time it was asked for, whatever items
// or font (a style sheet's, given when the window is polished) the list got afterwards: a list
// measured empty, or in the font of the window that opened its own, shows its item cut. A change
// of style makes a list measure anew; as it also makes the list its popup, only lists narrower
// than their widest item are told.
void RemeasureLists(const QWidget *window)
{
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        const QComboBox::SizeAdjustPolicy policy = box->sizeAdjustPolicy();
        if (box->minimumContentsLength() > 0
            || (policy != QComboBox::AdjustToContents && policy != QComboBox::AdjustToContentsOnFirstShow))
            continue;
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        if (box->minimumSizeHint().width() < widest) {
            QEvent change(QEvent::StyleChange);
            QCoreApplication::sendEvent(box, &change);
            box->updateGeometry();
        }
    }
}

// How much taller the window's tab pages that do not show need to be for their wrapped texts, at
// the width of the page that shows: a stack of pages asks only the page that shows for the height
// its texts take at its width.
int HiddenPagesWant(const QWidget *window)
{
    int more = 0;
    for (const QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const QWidget *shown = tabs->currentWidget();
        if (!shown)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QLayout *layout = tabs->widget(i)->layout();
            if (tabs->widget(i) != shown && layout && layout->hasHeightForWidth())
                more = std::max(more, layout->totalHeightForWidth(shown->width()) - shown->height());
        }
    }
    return more;
}

} // namespace

void ScrollBody(QWidget *holder, TScrollPanel *scroll)
{
    QLayout *layout = holder->layout();
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->spacing();
    QList<QLayoutItem *> footItems = TakeFoot(layout);
    // Spacing that ends the column holds the body's controls together at its top: it stays there.
    while (!footItems.isEmpty() && footItems.last()->spacerItem())
        layout->addItem(footItems.takeLast());
    auto *content = new QWidget;
    scroll->setWidget(content);
    // Under the style sheet a control takes its parent's font when it is first polished, and the
    // application's when it moves later: each keeps the font it showed (the program's Song font
    // is a list of families, which nothing hands down again).
    QHash<QWidget *, QFont> fonts;
    for (QWidget *w : holder->findChildren<QWidget *>())
        fonts.insert(w, w->font());
    content->setLayout(layout); // takes the layout, and its controls, off the holder
    for (QWidget *w : holder->findChildren<QWidget *>())
        if (const auto kept = fonts.constFind(w); kept != fonts.cend() && w->font() != *kept)
            w->setFont(*kept);
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    if (!footItems.isEmpty()) {
        auto *foot = new QVBoxLayout;
        foot->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
        foot->setSpacing(spacing);
        for (QLayoutItem *item : footItems) {
            if (QLayout *l = item->layout()) {
                foot->addLayout(l);
            } else if (QWidget *w = item->widget()) {
                foot->addWidget(w, 0, item->alignment());
                delete item;
            } else {
                foot->addItem(item);
            }
        }
        outer->addLayout(foot);
    }
}

void FitOnFirstShow(QWidget *window)
{
    const QRect available = AvailableArea(window);
    // A frame the desktop has not drawn yet, or draws thinner, is counted at the usual size: the
    // title bar stays on the screen.
    const QMargins known = FrameOf(window);
    const QMargins usual = UsualFrame(window);
    const QMargins frame(std::max(known.left(), usual.left()), std::max(known.top(), usual.top()),
                         std::max(known.right(), usual.right()), std::max(known.bottom(), usual.bottom()));
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    // The size the window would open with: its own, at least what its controls need.
    RemeasureLists(window);
    if (QLayout *layout = window->layout())
        layout->activate();
    QSize size = window->size().expandedTo(window->minimumSize());
    if (!Fits(window->minimumSize(), room) && window->layout()) {
        ScrollContents(window);
        // As large as the controls ask for, with room for the bars where they scroll.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        if (size.width() > room.width())
            size.rheight() += bar;
        if (size.height() > room.height())
            size.rwidth() += bar;
    }
    // Texts that wrap need their lines' height at the width the window opens with.
    if (QLayout *layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(std::min(size.width(), room.width()))));
    // A window whose least size is larger than the room keeps it (Qt holds a window to its least
    // size), from the area's corner.
    const QRect placed = FitIntoScreen(QRect(QPoint(), size), frame, available, TPlacement::Centre);
    window->setGeometry(placed);
    if (QLayout *layout = window->layout()) {
        if (FitPages(window, placed.size()))
            window->setGeometry(placed);
        // The tab pages that do not show get the height their wrapped texts need, as far as the room
        // goes.
        layout->activate();
        if (const int more = HiddenPagesWant(window); more > 0)
            window->setGeometry(FitIntoScreen(QRect(QPoint(), window->size() + QSize(0, more)), frame, available,
                                              TPlacement::Centre));
    }
}

void TFirstShowFit::operator()(QWidget *window, const QShowEvent *event)
{
    if (m_done || event->spontaneous())
        return;
    m_done = true;
    FitOnFirstShow(window);
}

} // namespace WindowSettings

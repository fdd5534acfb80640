// Windows of tab pages on the small screen (1024 × 600, fonts at 96 dpi), opened as the program
// opens them: whatever the shape of a window, its tab bars stay in sight, each page's row of buttons
// shows whole and no page shows a text cut, as the window-fit check finds them.
#include "BaseForm.h"
#include "ScrollPanel.h"
#include "WindowFit.h"
#include "dtmdlSkin.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

enum class TShape {
    // A page taller than the screen, without a row of buttons of its own.
    TallPageWithoutFoot,
    // Tall controls above a tab widget whose page ends in a row of lists and a button.
    TabsEndTheBody,
    // A window that fits, but for a wrapped note on its second page.
    WrappedNoteOnLaterPage,
};

void AddLabels(QVBoxLayout *column, QWidget *owner, int count)
{
    for (int i = 0; i < count; ++i)
        column->addWidget(new QLabel(QStringLiteral("第%1行：号码和值").arg(i + 1), owner));
}

// The window's tab widget and its foot row, an OK button.
void Build(TfrmBase &form, TShape shape)
{
    auto *column = new QVBoxLayout(&form);
    if (shape == TShape::TabsEndTheBody)
        AddLabels(column, &form, 40);
    auto *pages = new QTabWidget(&form);
    column->addWidget(pages);

    auto *first = new QWidget(pages);
    auto *firstColumn = new QVBoxLayout(first);
    AddLabels(firstColumn, first, shape == TShape::TallPageWithoutFoot ? 60 : shape == TShape::TabsEndTheBody ? 12 : 3);
    if (shape == TShape::TabsEndTheBody) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QComboBox(first));
        row->addWidget(new QLabel(QStringLiteral("~"), first));
        row->addWidget(new QComboBox(first));
        row->addWidget(new QPushButton(QStringLiteral("刷新"), first));
        firstColumn->addLayout(row);
    }
    pages->addTab(first, QStringLiteral("历史开奖号码"));

    auto *second = new QWidget(pages);
    auto *secondRow = new QHBoxLayout(second);
    secondRow->addWidget(new QPlainTextEdit(second));
    auto *note = new QLabel(second);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setMaximumWidth(150);
    QString text = QStringLiteral("[使用说明]\n\n请按以下格式录入号码：\n\n01 02 03 18\n01 12 18 28\n\n");
    if (shape == TShape::WrappedNoteOnLaterPage)
        text += QStringLiteral("(不足两位的号码前补0，号码间以空格分隔；每组号码以回车换行符分隔)").repeated(3);
    note->setText(text);
    secondRow->addWidget(note);
    pages->addTab(second, QStringLiteral("批量录入"));

    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(new QPushButton(QStringLiteral("确 定"), &form));
    column->addLayout(foot);
}

} // namespace

Q_DECLARE_METATYPE(TShape)

class TabPagesFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWindowOfTabPagesFits_data();
    void aWindowOfTabPagesFits();
};

void TabPagesFitTest::aWindowOfTabPagesFits_data()
{
    QTest::addColumn<TShape>("shape");
    // Whether the window is too low for its controls, which then scroll in a panel.
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a page taller than the screen, without a row of buttons") << TShape::TallPageWithoutFoot << true;
    QTest::newRow("tall controls above a tab widget") << TShape::TabsEndTheBody << true;
    QTest::newRow("a wrapped note on the second page") << TShape::WrappedNoteOnLaterPage << false;
}

void TabPagesFitTest::aWindowOfTabPagesFits()
{
    QFETCH(TShape, shape);
    QFETCH(bool, scrolls);
    TdtmdlSkin skin;
    TfrmBase form;
    Build(form, shape);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.findChild<TScrollPanel *>(QStringLiteral("scbWindow")) != nullptr, scrolls);
    VQM_VERIFY_NO_FAULTS(WindowFitFaults(&form));
}

VQM_SMALL_SCREEN_TEST_MAIN(TabPagesFitTest)
#include "TabPagesFitTest.moc"

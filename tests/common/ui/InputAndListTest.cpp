#include "InputForm.h"
#include "ZuvListView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class InputAndListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitTwoDigits_data();
    void splitTwoDigits();
    void typingTurnsSeparatorsIntoBlanks();
    void enterAfterTrailingBlankSubmits();
    void compareCells_data();
    void compareCells();
    void headerClicksSortAndReverse();
};

void InputAndListTest::splitTwoDigits_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("run of digits") << "010306111516182230" << "01 03 06 11 15 16 18 22 30";
    QTest::newRow("blank present") << "0103 06" << "0103 06";
    QTest::newRow("comma present") << "01,03" << "01,03";
    QTest::newRow("odd length") << "12345" << "12 34 5";
    QTest::newRow("trimmed") << "  0102  " << "01 02";
    QTest::newRow("only 502 characters") << QString(600, u'1') << QStringList(251, QStringLiteral("11")).join(u' ');
}

void InputAndListTest::splitTwoDigits()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(TfrmInput::SplitTwoDigits(in), out);
}

void InputAndListTest::typingTurnsSeparatorsIntoBlanks()
{
    TfrmInput form;
    form.show();
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edtVal"));
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("01,03-05_07a+"));
    QCOMPARE(edit->text(), QStringLiteral("01 03 05 07+"));
}

void InputAndListTest::enterAfterTrailingBlankSubmits()
{
    TfrmInput form;
    form.show();
    QVERIFY(form.Cancelled());
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edtVal"));
    QTest::keyClicks(edit, QStringLiteral("01 03"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("01 03 "));
    QVERIFY(form.isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!form.Cancelled());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.GetValue(), QStringLiteral("01 03"));
}

void InputAndListTest::compareCells_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sign");
    QTest::newRow("int 9 < 10") << "9" << "10" << 1 << -1;
    QTest::newRow("int empty is 0") << "" << "0" << 1 << 0;
    QTest::newRow("int bad is equal") << "x" << "5" << 1 << 0;
    QTest::newRow("dec four places") << "1.50001" << "1.5" << 2 << 0;
    QTest::newRow("dec 12 before 100.5") << "12" << "100.5" << 2 << -1;
    QTest::newRow("text ignores case") << "abc" << "ABC" << 0 << 0;
    QTest::newRow("text order") << "a" << "B" << 0 << -1;
}

void InputAndListTest::compareCells()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, kind);
    QFETCH(int, sign);
    const int c = TZuvListView::CompareCells(a, b, static_cast<TZuvListView::SortKind>(kind));
    QCOMPARE((c > 0) - (c < 0), sign);
}

void InputAndListTest::headerClicksSortAndReverse()
{
    TZuvListView list;
    list.setColumnCount(2);
    list.SetColumnSortKind(1, TZuvListView::skInteger);
    for (const auto &[name, value] : {std::pair{"b", "10"}, std::pair{"a", "9"}, std::pair{"c", ""}})
        list.addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(name), QString::fromLatin1(value)}));
    auto column = [&](int col) {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(col);
        return out.join(u',');
    };
    list.ColClick(1);
    QCOMPARE(column(1), QStringLiteral(",9,10"));
    list.ColClick(1);
    QCOMPARE(column(1), QStringLiteral("10,9,"));
    list.ColClick(1);
    QCOMPARE(column(1), QStringLiteral(",9,10"));
    list.ColClick(0);
    QVERIFY(list.Ascending());
    QCOMPARE(column(0), QStringLiteral("a,b,c"));
}

QTEST_MAIN(InputAndListTest)
#include "InputAndListTest.moc"

#include "BetWindowServices.h"
#include "ModalDialogs.h"
#include "SmartChipForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

QComboBox *IssueCount(const QWidget *form)
{
    return Child<QComboBox>(form, "cbxIssueCount");
}

QSlider *Index(const QWidget *form)
{
    return Child<QSlider>(form, "tkbChip1");
}

void ChooseMethod(const QWidget *form, int method)
{
    Child<QRadioButton>(form, QStringLiteral("rdbChipType%1").arg(method).toLatin1().constData())->click();
}

void Choose(const QWidget *form, int method, const QString &issues, int index)
{
    ChooseMethod(form, method);
    IssueCount(form)->setCurrentIndex(IssueCount(form)->findText(issues));
    Index(form)->setValue(index);
}

} // namespace

class SmartChipFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { BetWindowServices() = TBetWindowServices{}; }
    void cleanup() { BetWindowServices() = TBetWindowServices{}; }

    void opensOnTheGoldenPickWithItsDefaults();
    void onlyTheGoldenPickTakesParameters();
    void historyNamesTheMethodAndItsParameters_data();
    void historyNamesTheMethodAndItsParameters();
};

void SmartChipFormTest::opensOnTheGoldenPickWithItsDefaults()
{
    TfrmSmartChip form;
    QCOMPARE(form.windowTitle(), QStringLiteral("智能选号"));
    QVERIFY(Child<QLabel>(&form, "lblBall5")->text().contains(QStringLiteral("请及时更新该数据")));
    QVERIFY(Child<QRadioButton>(&form, "rdbChipType1")->isChecked());
    QVERIFY(Child<QGroupBox>(&form, "grpConfig")->isEnabled());
    QComboBox *issues = IssueCount(&form);
    QCOMPARE(issues->count(), 50);
    QCOMPARE(issues->itemText(0), QStringLiteral("1"));
    QCOMPARE(issues->itemText(49), QStringLiteral("50"));
    QCOMPARE(issues->currentText(), QStringLiteral("20"));
    QVERIFY(!issues->isEditable());
    QCOMPARE(Index(&form)->minimum(), 1);
    QCOMPARE(Index(&form)->maximum(), 10);
    QCOMPARE(Index(&form)->value(), 5);
    QVERIFY(Child<QPushButton>(&form, "btnOK")->isDefault());
    QCOMPARE(Child<QPushButton>(&form, "btnOK")->text(), QStringLiteral("开始选号"));
    QCOMPARE(Child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("关 闭"));
    // No bet assistant installed: nothing to show the history in.
    QVERIFY(!Child<QPushButton>(&form, "btnChipHis1")->isEnabled());
}

void SmartChipFormTest::onlyTheGoldenPickTakesParameters()
{
    TfrmSmartChip form;
    form.show();
    auto *config = Child<QGroupBox>(&form, "grpConfig");
    for (int method : {2, 1, 3, 1, 3, 2}) {
        ChooseMethod(&form, method);
        QVERIFY(Child<QRadioButton>(&form, QStringLiteral("rdbChipType%1").arg(method).toLatin1().constData())->isChecked());
        QCOMPARE(config->isEnabled(), method == 1);
    }
}

void SmartChipFormTest::historyNamesTheMethodAndItsParameters_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("issues");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The golden pick's index is the track bar's position, without the 4 the pick adds.
    QTest::newRow("golden, defaults") << 1 << "20" << 5 << "黄金分割选号" << "[20,5]";
    QTest::newRow("golden, chosen") << 1 << "7" << 10 << "黄金分割选号" << "[7,10]";
    QTest::newRow("spiral with special") << 2 << "7" << 10 << "江恩螺旋热码选号" << "热线码命中(含特码)";
    QTest::newRow("spiral without special") << 3 << "20" << 5 << "江恩螺旋热码选号" << "热线码命中(不含特码)";
}

void SmartChipFormTest::historyNamesTheMethodAndItsParameters()
{
    QFETCH(int, method);
    QFETCH(QString, issues);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QStringList shown;
    BetWindowServices().showChipHistory = [&shown](const QString &n, const QString &t) { shown << n << t; };
    TfrmSmartChip form;
    form.show();
    Choose(&form, method, issues, index);
    auto *history = Child<QPushButton>(&form, "btnChipHis1");
    QVERIFY(history->isEnabled());
    QTest::mouseClick(history, Qt::LeftButton);
    QCOMPARE(shown, QStringList({name, text}));
    // The window stays open for a pick.
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), 0);
}

QTEST_MAIN(SmartChipFormTest)
#include "SmartChipFormTest.moc"

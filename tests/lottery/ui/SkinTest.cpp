#include "dtmdlSkin.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

class SkinTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void styleSheetAppliesToLaterWindows()
    {
        // Qt only warns about a style sheet it cannot parse; make that a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("(?i)style ?sheet")));
        TdtmdlSkin skin;
        QCOMPARE(qApp->styleSheet(), TdtmdlSkin::StyleSheet());

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *group = new QGroupBox(QStringLiteral("号码"), &window);
        auto *edit = new QLineEdit(&window);
        layout->addWidget(group);
        layout->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(group->font().pointSize(), 8);
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));

        // The printing library makes its own instance: the look stays one and the same.
        TdtmdlSkin second;
        QCOMPARE(qApp->styleSheet(), TdtmdlSkin::StyleSheet());
    }
};

QTEST_MAIN(SkinTest)
#include "SkinTest.moc"

/*
 * Checks that constructing TdtmdlSkin installs its StyleSheet on the whole application and that
 * the styled drop-down lists still draw their text. Each test keeps a skin alive on the stack,
 * then builds and shows widgets. The drawing tests grab the pixels of one area and count the dark
 * ones.
 */
#include "dtmdlSkin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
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
        // Constructing the skin is what sets the application's style sheet, so windows built after
        // it pick up its rules.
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
        // The 8-point group box font and the white edit background come from the sheet once the
        // window is shown.
        QCOMPARE(group->font().pointSize(), 8);
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));

        // The printing library makes its own instance: the look stays one and the same.
        TdtmdlSkin second;
        // A second instance sets the same text again, so the sheet does not change.
        QCOMPARE(qApp->styleSheet(), TdtmdlSkin::StyleSheet());
    }

    // A narrow drop-down list (the bounds 0..7 of "标准注水") shows its number, beside its arrow.
    void aNarrowDropDownListShowsItsNumber()
    {
        TdtmdlSkin skin;
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *combo = new QComboBox(&window);
        for (int i = 0; i < 8; ++i)
            combo->addItem(QString::number(i));
        combo->setCurrentIndex(4);
        layout->addWidget(combo);
        // The stretch keeps the combo at its own narrow size hint instead of widening it to fill
        // the row.
        layout->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The option is filled as painting would fill it, so subControlRect returns the edit field
        // the current style really uses.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        option.subControls = QStyle::SC_All;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // The field must be at least as wide as the digit "4"; on failure the message gives its
        // width.
        QVERIFY2(field.width() >= combo->fontMetrics().horizontalAdvance(QStringLiteral("4")),
                 qPrintable(QString::number(field.width())));
        const QImage image = combo->grab(field).toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100;
        QVERIFY2(ink > 5, qPrintable(QString::number(ink)));
    }

    void theCurrentItemOfADropDownListShowsItsText()
    {
        TdtmdlSkin skin;
        QWidget window;
        auto *combo = new QComboBox(&window);
        for (int i = 0; i < 8; ++i)
            combo->addItem(QString::number(i));
        combo->setCurrentIndex(3);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        // The popup opens through the event loop, so the check retries until the list is visible.
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(list->model()->index(3, 0));
        const QImage image = list->viewport()->grab(item).toImage();
        // The item's digit in dark ink: the list's frame colour alone would be an empty box.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100;
        QVERIFY2(ink > 5, qPrintable(QString::number(ink)));
        // Closes the popup before the window on the stack is destroyed.
        combo->hidePopup();
    }
};

QTEST_MAIN(SkinTest)
#include "SkinTest.moc"

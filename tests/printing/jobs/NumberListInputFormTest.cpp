/*
 * Drives the number-list input dialog TfmInput through QTest: data rows give a starting text, the
 * text the dialog keeps and its remaining-count label, and two more slots type past the limit and
 * move the font-size slider. Widgets are reached by object name through findChild, so renaming
 * mmo1, lbl1, lbl2 or rztrckbr1 in the form breaks these tests.
 */
#include "NumberListInputForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

class NumberListInputFormTest : public QObject
{
    Q_OBJECT
private slots:
    // The label counts what is left of 200 GBK bytes, line ends as CR LF: a Chinese character
    // takes two.
    void RemainingCountsGbkBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("label");
        const QString stars(40, QLatin1Char('*'));
        // The design-time text costs 2+40+4+10+4+40 = 100 bytes (five Chinese characters at two
        // each, each CR LF two), which leaves 100.
        QTest::newRow("design-time text") << QString() << QStringLiteral("\r\n%1\r\n\r\n投注站地址\r\n\r\n%1").arg(stars)
                                          << QStringLiteral("还可输入100字");
        QTest::newRow("latin") << QStringLiteral("abc") << QStringLiteral("abc") << QStringLiteral("还可输入197字");
        // Two characters take 4 bytes, CR LF 2 and A 1: 200 - 7 = 193.
        QTest::newRow("chinese and a line end") << QStringLiteral("地址\r\nA") << QStringLiteral("地址\r\nA")
                                                << QStringLiteral("还可输入193字");
        QTest::newRow("exactly full") << QString(100, QChar(0x53F7)) << QString(100, QChar(0x53F7))
                                      << QStringLiteral("还可输入0字");
        // 1 + 120×2 = 241 bytes; the cut keeps 1 + 99×2 = 199, since a hundredth character would
        // reach 201, so 1 is left.
        QTest::newRow("beyond the limit is cut") << QStringLiteral("a") + QString(120, QChar(0x53F7))
                                                 << QStringLiteral("a") + QString(99, QChar(0x53F7))
                                                 << QStringLiteral("还可输入1字");
    }
    void RemainingCountsGbkBytes()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, label);
        TfmInput dialog;
        // A null text leaves the dialog's own starting text, which the design-time row checks.
        if (!text.isNull())
            dialog.SetText(text);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.Text(), kept);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lbl1"))->text(), label);
    }

    void TypingBeyondTheLimitKeepsTheText()
    {
        TfmInput dialog;
        // 99 characters take 198 bytes: "ab" fills the last two, and the later "c" is refused
        // without changing what is already there.
        dialog.SetText(QString(99, QChar(0x53F7)));
        dialog.show();
        auto *memo = dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmo1"));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("ab"));
        QTest::keyClicks(memo, QStringLiteral("c"));
        QCOMPARE(dialog.Text(), QString(99, QChar(0x53F7)) + QStringLiteral("ab"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lbl1"))->text(), QStringLiteral("还可输入0字"));
    }

    void PreviewFollowsTheTrackBar()
    {
        TfmInput dialog;
        auto *bar = dialog.findChild<QSlider *>(QStringLiteral("rztrckbr1"));
        auto *preview = dialog.findChild<QLabel *>(QStringLiteral("lbl2"));
        // The slider range is read before show; after show the preview starts at size 9, with the
        // size written as a decimal at the front of its text.
        QCOMPARE(bar->minimum(), 7);
        QCOMPARE(bar->maximum(), 32);
        dialog.show();
        QCOMPARE(preview->text(), QStringLiteral("9.0,0,0,0,0,0,0,3,1,0,0,0,0,013"));
        QCOMPARE(preview->font().pointSize(), 9);
        bar->setValue(20);
        QCOMPARE(preview->text(), QStringLiteral("20.0,0,0,0,0,0,0,3,1,0,0,0,0,013"));
        QCOMPARE(preview->font().pointSize(), 20);
        QCOMPARE(dialog.FontSize(), 20);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("自定义设置"));
    }
};

QTEST_MAIN(NumberListInputFormTest)
#include "NumberListInputFormTest.moc"

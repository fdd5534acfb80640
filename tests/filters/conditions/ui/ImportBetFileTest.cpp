// The condition windows that take their lines from a bet file the user chooses: another lottery's
// file is refused naming both lotteries, a damaged one with the file and the fault, and neither
// adds a line; a file of the lottery's bets is taken.

#include "AppGlobals.h"
#include "BetFile.h"
#include "ConditionWindowTest.h"
#include "FileIO.h"
#include "FileBaseForm.h"
#include "FltCoolForm.h"
#include "FltMantissaForm.h"
#include "FltSupMtForm.h"
#include "Session.h"
#include "VqmResult.h"
#include "frmFltFree.h"
#include "frmFltHitFB.h"
#include "frmFltIntersection.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// Opens the window, imports File through its command and answers what the window then holds.
using TImport = std::function<QStringList(const QString &file)>;

void Choose(const QString &file)
{
    TfrmFileBase::SetFileChooser([file](bool, const QString &, const QString &, const QString &, int &) { return file; });
}

QStringList Entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A bet file of two 七乐彩 bets whose header records the lottery Id (0: none).
QByteArray BetFileOf(int lotteryId)
{
    TBetFileHeader header;
    header.TotalCount = header.RecordCount = 2;
    header.RecordLength = 20;
    header.SetLotteryID(lotteryId);
    return header.Encode() + QByteArray("01 02 03 04 05 06 0711 12 13 14 15 16 17");
}

} // namespace

Q_DECLARE_METATYPE(TImport)

class ImportBetFileTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void onlyTheLotterysBetsAreTaken_data();
    void onlyTheLotterysBetsAreTaken();
};

void ImportBetFileTest::onlyTheLotterysBetsAreTaken_data()
{
    QTest::addColumn<TImport>("import");
    QTest::newRow("定位过滤 ▸ 导入") << TImport([](const QString &file) {
        TfrmFltFree form;
        Choose(file);
        form.RzButton2->click();
        return form.Lines;
    });
    QTest::newRow("交集过滤 ▸ 调入") << TImport([](const QString &file) {
        TfrmFltIntersection form;
        Choose(file);
        form.btnLoadFile->click();
        return form.Lines;
    });
    QTest::newRow("匹配号码过滤 ▸ 导入投注结果") << TImport([](const QString &file) {
        TfrmFltShotNum form;
        Choose(file);
        form.findChild<QAction *>(QStringLiteral("mniImportBets"))->trigger();
        return form.Lines;
    });
    QTest::newRow("尾数过滤 ▸ 导入文件") << TImport([](const QString &file) {
        TfrmFltMantissa form;
        Choose(file);
        form.RzButton1->click();
        return form.Lines;
    });
    QTest::newRow("分组分布过滤 ▸ 调入") << TImport([](const QString &file) {
        TfrmFltHitFB form;
        Choose(file);
        form.btnLoadChip->click();
        return Entries(form.lstMT);
    });
    QTest::newRow("超级媒体过滤 ▸ 调入") << TImport([](const QString &file) {
        TfrmFltSupMt form;
        Choose(file);
        form.Action(QStringLiteral("actLoadFile"))->trigger();
        return form.MediaLines();
    });
}

void ImportBetFileTest::onlyTheLotterysBetsAreTaken()
{
    QFETCH(TImport, import);
    const QString other = m_folders->ProgramFile(QStringLiteral("别的彩票.vqm"));
    FileIO::WriteBytesAtomic(other, BetFileOf(99));
    QCOMPARE(import(other), QStringList());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("文件“%1”中是“编号 99 的彩票”的投注，当前彩票是“%2”，不能调入。")
                                   .arg(other, AppSession().Lottery.LotteryName));
    m_boxes->Clear();

    // A header that claims five records it does not hold.
    const QString damaged = m_folders->ProgramFile(QStringLiteral("坏的.vqm"));
    FileIO::WriteBytesAtomic(damaged, BetFileOf(0).left(32));
    QCOMPARE(import(damaged), QStringList());
    const QString said = m_boxes->Texts();
    m_boxes->Clear();
    QVERIFY2(said.startsWith(QStringLiteral("对不起，打开文件失败！\r\n投注文件 %1 已损坏：").arg(damaged)), qPrintable(said));

    // One that records this lottery, or none, is taken.
    for (const int id : {AppSession().Lottery.LotteryID, 0}) {
        const QString own = m_folders->ProgramFile(QStringLiteral("本彩票%1.vqm").arg(id));
        FileIO::WriteBytesAtomic(own, BetFileOf(id));
        QCOMPARE(import(own).size(), 2);
        QCOMPARE(m_boxes->Texts(), QString());
    }
}

QTEST_MAIN(ImportBetFileTest)
#include "ImportBetFileTest.moc"

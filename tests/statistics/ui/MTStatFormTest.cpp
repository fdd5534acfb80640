// The media statistics window, driven through its controls on the media fixture.
#include "FileIO.h"
#include "FixtureDraws.h"
#include "MTStatForm.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "ZcMedia.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAbstractItemModel>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>

#include <memory>

class MTStatFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnceWithoutWaitingAndScoresTheRecommendations();
    void issuePageListsTheRecommendationsOfTheChosenIssue();
    void mediaPageShowsTheRecordWithItsChartAndRanges();
    void summaryPageFiltersAndSavesTemplates();
    void closingFreesTheWindow();

private:
    template <typename T>
    T *Child(const char *name)
    {
        return ChildOf<T>(m_window.data(), QString::fromLatin1(name));
    }
    QStringList GridColumn(const char *grid, int column)
    {
        const QAbstractItemModel *model = Child<QTableView>(grid)->model();
        QStringList values;
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->data(model->index(r, column)).toString();
        return values;
    }
    QStringList Items(const char *combo)
    {
        QStringList items;
        for (int i = 0; i < Child<QComboBox>(combo)->count(); ++i)
            items << Child<QComboBox>(combo)->itemText(i);
        return items;
    }
    void Select(const char *combo, const QString &text)
    {
        auto *box = Child<QComboBox>(combo);
        box->setCurrentIndex(box->findText(text));
    }
    // Answers the template-name box with Name (or cancels it) once "保存为模板" opens it.
    void SaveTemplate(const QString &name, bool cancel = false)
    {
        WhenModal<QDialog>([name, cancel](QDialog *box) {
            box->findChild<QLineEdit *>(QStringLiteral("edtQuery"))->setText(name);
            cancel ? box->reject() : box->accept();
        });
        Child<QPushButton>("btnSaveToFltMod")->click();
    }
    QByteArray TemplateFile() const
    {
        QFile file(TZcMedia::TemplateFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int Count(const QString &sql) { return m_db->QueryInt(sql, -1); }

    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
    QPointer<TfrmMTStat> m_window;
};

void MTStatFormTest::init()
{
    QFile::remove(TdmLottery::DatabaseFileName());
    QFile::remove(TZcMedia::TemplateFileName());
    CreateDatabaseWithoutHistory();
    m_db = std::make_unique<TdmLottery>();
    const QString error = LoadFixtureScript(*m_db, QStringLiteral("statistics/media.sql"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    dmLottery = m_db.get();
    ResetAppSession();
    LoadCurLottery(*dmLottery, AppSession(), 1);
    m_boxes.Clear();
    m_window = TfrmMTStat::ShowSingle();
}

void MTStatFormTest::cleanup()
{
    delete m_window.data();
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
}

void MTStatFormTest::opensOnceWithoutWaitingAndScoresTheRecommendations()
{
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isModal());
    QVERIFY(m_window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!m_window->testAttribute(Qt::WA_QuitOnClose)); // it never keeps the program running
    QCOMPARE(m_window->objectName(), QStringLiteral("frmMTStat"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("媒体数据统计分析"));
    QCOMPARE(TfrmMTStat::ShowSingle(), m_window.data());

    // Opening scored every drawn recommendation; the undrawn ones wait.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM FL_MediaCommend WHERE LotteryID = 1 AND MatchNum IS NULL")), 2);

    auto *pages = Child<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(pages->tabText(0), QStringLiteral(" 单个期号统计 "));
    QCOMPARE(pages->tabText(2), QStringLiteral(" 高级媒体统计 "));

    const QStringList issues{"2020004", "2020003", "2020002", "2020001"};
    for (const char *combo : {"cbxIssue", "cbxIssueMin", "cbxIssueMax", "cbxSupIssueMin", "cbxSupIssueMax"})
        QCOMPARE(Items(combo), issues);
    QCOMPARE(Child<QComboBox>("cbxIssue")->currentText(), QStringLiteral("2020004")); // the next draw
    QCOMPARE(Child<QComboBox>("cbxIssueMin")->currentText(), QStringLiteral("2020001"));
    QCOMPARE(Child<QComboBox>("cbxSupIssueMin")->currentText(), QStringLiteral("2020001"));
    QCOMPARE(Child<QComboBox>("cbxIssueMax")->currentText(), QStringLiteral("2020004"));
    QCOMPARE(Items("cbxBetName"), (QStringList{"O'Brien 周刊", "专家组", "体彩=网", "日报", "晚报", "晨报"}));
    QCOMPARE(Child<QComboBox>("cbxBetName")->currentIndex(), 0);

    // Nothing is listed until the user chooses.
    for (const char *grid : {"grdMTIssue", "grdMTCompany", "DBGridEh1"})
        QCOMPARE(Child<QTableView>(grid)->model()->rowCount(), 0);
    QVERIFY(!Child<QPushButton>("btnCalcAll")->isVisible());
    for (const char *box : {"chkDescIssue", "chkDescCompany", "chkDescSup"})
        QVERIFY(Child<QCheckBox>(box)->isChecked());
    auto *bonusMax = Child<QSpinBox>("edtBonusMax");
    QCOMPARE(bonusMax->value(), 5000000);
    QVERIFY(bonusMax->isGroupSeparatorShown());
    QVERIFY(!bonusMax->isEnabled());
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void MTStatFormTest::issuePageListsTheRecommendationsOfTheChosenIssue()
{
    auto *grid = Child<QTableView>("grdMTIssue");
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("媒体推荐"));
    QCOMPARE(grid->columnWidth(1), 320);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    Select("cbxIssue", QStringLiteral("2020001"));
    QCOMPARE(Child<QLabel>("lblResult")->text(), QStringLiteral("01 02 03 04 05 06 07"));
    QCOMPARE(GridColumn("grdMTIssue", 0), (QStringList{"晨报", "晚报", "体彩=网", "专家组", "O'Brien 周刊"}));

    Child<QComboBox>("cbxSortIssue")->setCurrentIndex(1);
    QCOMPARE(GridColumn("grdMTIssue", 3), (QStringList{"7", "5", "4", "3", "1"}));

    // The descending box takes effect at the next refresh.
    Child<QCheckBox>("chkDescIssue")->setChecked(false);
    QCOMPARE(GridColumn("grdMTIssue", 3), (QStringList{"7", "5", "4", "3", "1"}));
    Child<QComboBox>("cbxSortIssue")->setCurrentIndex(2);
    QCOMPARE(GridColumn("grdMTIssue", 2), (QStringList{"1", "2", "3", "4", "8"}));

    // An issue not drawn yet lists its recommendations without a score.
    Select("cbxIssue", QStringLiteral("2020004"));
    QCOMPARE(Child<QLabel>("lblResult")->text(), QString());
    QCOMPARE(GridColumn("grdMTIssue", 3), QStringList{QString()});
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void MTStatFormTest::mediaPageShowsTheRecordWithItsChartAndRanges()
{
    auto *chart = Child<QChartView>("DBChart1")->chart();
    QCOMPARE(chart->title(), QStringLiteral("命中号码个数走势图"));
    QVERIFY(!chart->legend()->isVisible());
    auto *series = qobject_cast<QLineSeries *>(chart->series().value(0));
    QVERIFY(series);
    QCOMPARE(series->name(), QStringLiteral("一赔"));
    QCOMPARE(chart->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("命中号码个数"));

    Select("cbxBetName", QStringLiteral("晨报"));
    QCOMPARE(GridColumn("grdMTCompany", 0), (QStringList{"2020003", "2020002", "2020001"}));
    QCOMPARE(GridColumn("grdMTCompany", 5), (QStringList{"200000", "6000000000", "120000"}));

    Child<QPushButton>("btnStatCompany")->click();
    QCOMPARE(Child<QLabel>("lblShot1")->text(), QStringLiteral("2 - 5"));
    QCOMPARE(Child<QLabel>("lblBonusFW")->text(), QStringLiteral("120000 - 6000000000"));
    QCOMPARE(series->points(), (QList<QPointF>{{0, 3}, {1, 2}, {2, 5}}));

    // A media without hits in the range: an empty chart and the initial bonus range.
    Select("cbxBetName", QStringLiteral("日报"));
    Select("cbxIssueMax", QStringLiteral("2020002"));
    Child<QPushButton>("btnStatCompany")->click();
    QCOMPARE(series->count(), 0);
    QCOMPARE(Child<QLabel>("lblShot1")->text(), QStringLiteral("0 - 0"));
    QCOMPARE(Child<QLabel>("lblBonusFW")->text(), QStringLiteral("5000000 - 0"));
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void MTStatFormTest::summaryPageFiltersAndSavesTemplates()
{
    Child<QTabWidget>("PageControl1")->setCurrentIndex(2);

    // Nothing to save before a summary: refused before the name is asked for.
    Child<QPushButton>("btnSaveToFltMod")->click();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("请先点击“统计汇总”，再保存为模板！"));
    QVERIFY(!QFile::exists(TZcMedia::TemplateFileName()));
    m_boxes.Clear();

    // A filter's boxes follow its check box; its labels stay as they are.
    auto *times = Child<QCheckBox>("chkTimesFlt");
    times->setChecked(true);
    QVERIFY(Child<QSpinBox>("edtTimesMin")->isEnabled());
    QVERIFY(Child<QSpinBox>("edtTimesMax")->isEnabled());
    QVERIFY(!Child<QSpinBox>("edtBonusMin")->isEnabled());
    times->setChecked(false);
    QVERIFY(!Child<QSpinBox>("edtTimesMin")->isEnabled());
    QVERIFY(Child<QLabel>("lblTimesTo")->isEnabled());
    Child<QCheckBox>("chkIssueFlt")->setChecked(true);
    QVERIFY(Child<QComboBox>("cbxSupIssueMax")->isEnabled());
    Child<QCheckBox>("chkIssueFlt")->setChecked(false);

    // Choosing an order runs the summary: by average bets, descending.
    Child<QComboBox>("cbxSortSup")->setCurrentIndex(2);
    QCOMPARE(GridColumn("DBGridEh1", 0), (QStringList{"日报", "晚报", "O'Brien 周刊", "晨报", "专家组", "体彩=网"}));
    QCOMPARE(GridColumn("DBGridEh1", 2), (QStringList{"36.00", "5.00", "4.50", "3.00", "2.00", "1.00"}));

    times->setChecked(true);
    Child<QSpinBox>("edtTimesMin")->setValue(2);
    Child<QPushButton>("btnSupStat")->click();
    QCOMPARE(GridColumn("DBGridEh1", 0), (QStringList{"晚报", "O'Brien 周刊", "晨报", "专家组", "体彩=网"}));
    times->setChecked(false);
    Child<QPushButton>("btnSupStat")->click();
    QCOMPARE(Child<QTableView>("DBGridEh1")->model()->rowCount(), 6);

    // Saved in grid order; a media name that cannot be a key is left out and named.
    SaveTemplate(QStringLiteral("稳胆"));
    const QByteArray saved = TemplateFile();
    QCOMPARE(saved, TextCodec::EncodeGbk(QStringLiteral("[稳胆]\r\n日报=7-7@_@6-8\r\n晚报=3-6@_@2-7\r\n"
                                                         "O'Brien 周刊=1-4@_@0-5\r\n晨报=2-5@_@1-6\r\n"
                                                         "专家组=1-13@_@0-13\r\n")));
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY(m_boxes.LastText().contains(QStringLiteral("体彩=网")));
    m_boxes.Clear();

    // The same name again, answered No: the file stays as it was, byte for byte.
    Child<QCheckBox>("chkDescSup")->setChecked(false);
    Child<QComboBox>("cbxSortSup")->setCurrentIndex(0);
    m_boxes.QueueAnswer(IDNO);
    SaveTemplate(QStringLiteral("稳胆"));
    QCOMPARE(m_boxes.LastText(), QStringLiteral("该模板已经存在，要替换它吗？"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Question);
    QCOMPARE(TemplateFile(), saved);
    m_boxes.Clear();

    // Answered Yes: the section is replaced, in the grid's new order.
    m_boxes.QueueAnswer(IDYES);
    m_boxes.QueueAnswer(IDOK);
    SaveTemplate(QStringLiteral("稳胆"));
    QCOMPARE(TemplateFile(), TextCodec::EncodeGbk(QStringLiteral("[稳胆]\r\nO'Brien 周刊=1-4@_@0-5\r\n"
                                                                  "专家组=1-13@_@0-13\r\n日报=7-7@_@6-8\r\n"
                                                                  "晚报=3-6@_@2-7\r\n晨报=2-5@_@1-6\r\n")));
    m_boxes.Clear();

    // Names that would break the file are refused; a cancelled box saves nothing.
    SaveTemplate(QStringLiteral("a]b"));
    QCOMPARE(m_boxes.LastText(), QStringLiteral("模板名称不能为空，也不能含有“[”、“]”、“=”或换行符！"));
    m_boxes.Clear();
    SaveTemplate(QStringLiteral("另一个"), true);
    QCOMPARE(m_boxes.Messages().size(), 0);
    QVERIFY(!TemplateFile().contains(TextCodec::EncodeGbk(QStringLiteral("另一个"))));
}

void MTStatFormTest::closingFreesTheWindow()
{
    m_window->close();
    QTRY_VERIFY(m_window.isNull());
    m_window = TfrmMTStat::ShowSingle();
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(MTStatFormTest)
#include "MTStatFormTest.moc"

// The media statistics window, driven through its controls on the media fixture.
#include "ChartLabels.h"
#include "ChartTexts.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "MTStatForm.h"
#include "ModalDialogs.h"
#include "ScopedExceptionDialog.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "ZcMedia.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAbstractItemModel>
#include <QCategoryAxis>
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
#include <QStyle>
#include <QStyleOptionComboBox>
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
    void aRecordOfOneIssueShowsItsPoint();
    void summaryPageFiltersAndSavesTemplates();
    void aReversedMediaRangeIsNamedAndTheRecordStays_data();
    void aReversedMediaRangeIsNamedAndTheRecordStays();
    void aReversedSummaryRangeIsNamedAndTheSummaryStays();
    void issueNumbersShowWhole_data();
    void issueNumbersShowWhole();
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
    // The issues the hit chart's points stand over, all of them.
    QStringList IssueLabels()
    {
        const auto axes = Child<QChartView>("DBChart1")->chart()->axes(Qt::Horizontal);
        const auto *axis = qobject_cast<QCategoryAxis *>(axes.value(0));
        return axis ? PointLabels(axis) : QStringList();
    }
    // What the media page shows: its list, chart and ranges.
    QStringList MediaRecord()
    {
        auto *series = qobject_cast<QLineSeries *>(Child<QChartView>("DBChart1")->chart()->series().value(0));
        QStringList points;
        for (const QPointF &p : series->points())
            points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        return QStringList{GridColumn("grdMTCompany", 0).join(u' '), points.join(u' '),
                           Child<QLabel>("lblShot1")->text(), Child<QLabel>("lblBonusFW")->text()};
    }
    // The warning that names a reversed range, and nothing else: no fault.
    void ExpectReversedWarnings(const ScopedExceptionDialog &faults, int count, const char *from, const char *to)
    {
        const QString text = QStringLiteral("开奖期号范围颠倒：从 %1 期 到 %2 期。\r\n请在“从”选较早的期号，在“到”选较晚的期号。")
                                 .arg(QLatin1String(from), QLatin1String(to));
        QCOMPARE(m_boxes.Messages().size(), count);
        for (const auto &shown : m_boxes.Messages()) {
            QCOMPARE(shown.kind, TMsgKind::Warning);
            QCOMPARE(shown.text, text);
        }
        QCOMPARE(faults.Messages(), QStringList());
        m_boxes.Clear();
    }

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
    // A trend over the issues, oldest first whatever order the list takes, each point named by its
    // issue as the other trends name theirs.
    QCOMPARE(series->points(), (QList<QPointF>{{0, 5}, {1, 2}, {2, 3}}));
    QCOMPARE(IssueLabels(), (QStringList{"20001", "20002", "20003"}));
    Child<QComboBox>("cbxSortCompany")->setCurrentIndex(1); // by hits, descending
    QCOMPARE(GridColumn("grdMTCompany", 0), (QStringList{"2020001", "2020003", "2020002"}));
    Child<QPushButton>("btnStatCompany")->click();
    QCOMPARE(series->points(), (QList<QPointF>{{0, 5}, {1, 2}, {2, 3}}));
    QCOMPARE(IssueLabels(), (QStringList{"20001", "20002", "20003"}));

    // A media without hits in the range: an empty chart, and no range where nothing was counted.
    Select("cbxBetName", QStringLiteral("日报"));
    Select("cbxIssueMax", QStringLiteral("2020002"));
    Child<QPushButton>("btnStatCompany")->click();
    QCOMPARE(series->count(), 0);
    QCOMPARE(Child<QLabel>("lblShot1")->text(), QString());
    QCOMPARE(Child<QLabel>("lblBonusFW")->text(), QString());
    QCOMPARE(m_boxes.Messages().size(), 0);
}

// A media of one record: its one point is drawn, marked large enough to see, over the issue it
// belongs to, within an axis that holds it.
void MTStatFormTest::aRecordOfOneIssueShowsItsPoint()
{
    Child<QTabWidget>("PageControl1")->setCurrentWidget(Child<QWidget>("tsCompany"));
    Select("cbxBetName", QStringLiteral("日报"));
    Child<QPushButton>("btnStatCompany")->click();
    QCOMPARE(Child<QLabel>("lblShot1")->text(), QStringLiteral("7 - 7"));
    auto *view = Child<QChartView>("DBChart1");
    auto *series = qobject_cast<QLineSeries *>(view->chart()->series().value(0));
    QCOMPARE(series->points(), QList<QPointF>{QPointF(0, 7)});
    QCOMPARE(IssueLabels(), QStringList{"20003"});
    QVERIFY(series->pointsVisible());
    QVERIFY(series->markerSize() >= 5);
    QVERIFY(PointPainted(view, series, QPointF(0, 7)));
    // The point stands inside the plot, not on its edge.
    const QRectF plot = view->chart()->plotArea();
    const QPointF at = view->chart()->mapToPosition(QPointF(0, 7), series);
    QVERIFY(at.x() > plot.left() + plot.width() / 4 && at.x() < plot.right() - plot.width() / 4);
    QVERIFY(at.y() > plot.top() && at.y() < plot.bottom());

    // Another media of more records: the marks go back to their own size.
    Select("cbxBetName", QStringLiteral("晨报"));
    Child<QPushButton>("btnStatCompany")->click();
    QCOMPARE(series->count(), 3);
    QCOMPARE(series->markerSize(), 2.0);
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

void MTStatFormTest::aReversedMediaRangeIsNamedAndTheRecordStays_data()
{
    // The box the user turns so that 从 comes after 到, the issue chosen there, and the range named.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("从 after 到") << "cbxIssueMin" << "2020004" << "2020004" << "2020003";
    QTest::newRow("到 before 从") << "cbxIssueMax" << "2020001" << "2020002" << "2020001";
}

void MTStatFormTest::aReversedMediaRangeIsNamedAndTheRecordStays()
{
    QFETCH(QString, box);
    QFETCH(QString, issue);
    QFETCH(QString, from);
    QFETCH(QString, to);
    ScopedExceptionDialog faults;
    Select("cbxIssueMin", QStringLiteral("2020002"));
    Select("cbxIssueMax", QStringLiteral("2020003"));
    Select("cbxBetName", QStringLiteral("晨报"));
    Child<QPushButton>("btnStatCompany")->click();
    const QStringList shown = MediaRecord();
    // The list newest first, the chart over the issues oldest first.
    QCOMPARE(shown, (QStringList{"2020003 2020002", "0,2 1,3", "2 - 3", "200000 - 6000000000"}));
    QCOMPARE(m_boxes.Messages().size(), 0);

    // Turning the box, asking for "统计汇总" and choosing another media or order each name the range;
    // the list, the chart and the ranges stay as they were.
    Select(box.toLatin1().constData(), issue);
    ExpectReversedWarnings(faults, 1, from.toLatin1().constData(), to.toLatin1().constData());
    QCOMPARE(MediaRecord(), shown);
    Child<QPushButton>("btnStatCompany")->click();
    Select("cbxBetName", QStringLiteral("晚报"));
    Child<QComboBox>("cbxSortCompany")->setCurrentIndex(1);
    ExpectReversedWarnings(faults, 3, from.toLatin1().constData(), to.toLatin1().constData());
    QCOMPARE(MediaRecord(), shown);

    // Put right, the media chosen last is listed.
    Select("cbxIssueMin", QStringLiteral("2020001"));
    Select("cbxIssueMax", QStringLiteral("2020004"));
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(GridColumn("grdMTCompany", 0), (QStringList{"2020002", "2020001"}));
}

void MTStatFormTest::aReversedSummaryRangeIsNamedAndTheSummaryStays()
{
    ScopedExceptionDialog faults;
    Child<QTabWidget>("PageControl1")->setCurrentIndex(2);
    Child<QCheckBox>("chkIssueFlt")->setChecked(true);
    Select("cbxSupIssueMin", QStringLiteral("2020003"));
    Select("cbxSupIssueMax", QStringLiteral("2020003"));
    Child<QPushButton>("btnSupStat")->click();
    const QStringList listed = GridColumn("DBGridEh1", 0);
    QCOMPARE(listed, (QStringList{"晨报", "日报", "体彩=网"})); // the media that hit in 2020003
    QCOMPARE(m_boxes.Messages().size(), 0);

    // 从 after 到, asked for by "统计汇总" and by choosing an order.
    Select("cbxSupIssueMin", QStringLiteral("2020004"));
    QCOMPARE(m_boxes.Messages().size(), 0); // choosing an issue runs nothing here
    Child<QPushButton>("btnSupStat")->click();
    Child<QComboBox>("cbxSortSup")->setCurrentIndex(1);
    ExpectReversedWarnings(faults, 2, "2020004", "2020003");
    QCOMPARE(GridColumn("DBGridEh1", 0), listed);

    // Without the issue filter the range is not asked about.
    Child<QCheckBox>("chkIssueFlt")->setChecked(false);
    Child<QPushButton>("btnSupStat")->click();
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(Child<QTableView>("DBGridEh1")->model()->rowCount(), 6);
}

void MTStatFormTest::issueNumbersShowWhole_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("whileOpen");
    QTest::newRow("the usual font") << 1.0 << false;
    QTest::newRow("opened in a larger font") << 1.75 << false;
    QTest::newRow("the font enlarged while open") << 1.75 << true;
}

void MTStatFormTest::issueNumbersShowWhole()
{
    QFETCH(qreal, scale);
    QFETCH(bool, whileOpen);
    // Opened in its own font or in a larger one, as a screen of more dots per inch gives it, or
    // given the larger font once its lists are filled.
    if (!whileOpen) {
        delete m_window.data();
        m_window = new TfrmMTStat;
        m_window->setObjectName(QStringLiteral("frmMTStat"));
    }
    QFont font = m_window->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    m_window->setFont(font);
    QCOMPARE(TfrmMTStat::ShowSingle(), m_window.data());

    // A box draws its text into its edit field, a pixel in from each side, and cuts what is wider.
    const auto fieldOf = [](QComboBox *box) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.currentText = box->currentText();
        option.subControls = QStyle::SC_All;
        return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    };
    const struct {
        int page;
        QList<const char *> boxes;
    } pages[] = {{0, {"cbxIssue"}},
                 {1, {"cbxIssueMin", "cbxIssueMax", "cbxBetName"}},
                 {2, {"cbxSupIssueMin", "cbxSupIssueMax"}}};
    for (const auto &page : pages) {
        Child<QTabWidget>("PageControl1")->setCurrentIndex(page.page);
        QApplication::processEvents();
        for (const char *name : page.boxes) {
            auto *box = Child<QComboBox>(name);
            int widest = 0;
            for (int i = 0; i < box->count(); ++i)
                widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
            QVERIFY(box->count() > 0);
            const int room = fieldOf(box).width() - 2;
            QVERIFY2(room >= widest, qPrintable(QStringLiteral("%1: %2 < %3").arg(QLatin1String(name)).arg(room).arg(widest)));
        }
    }

    // A cell elides a text wider than the column less its margins: issues and prizes show whole.
    Child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    Select("cbxBetName", QStringLiteral("晨报"));
    auto *grid = Child<QTableView>("grdMTCompany");
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c : {0, 5}) {
        for (const QString &text : GridColumn("grdMTCompany", c))
            QVERIFY2(grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(text) + margins,
                     qPrintable(QStringLiteral("%1 in %2").arg(text).arg(grid->columnWidth(c))));
    }
    QCOMPARE(GridColumn("grdMTCompany", 5), (QStringList{"200000", "6000000000", "120000"}));
    QCOMPARE(m_boxes.Messages().size(), 0);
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

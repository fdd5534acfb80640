// Batch filtering: the list files (tolerance line, the three line forms, GBK with CR LF), the
// batch verdict of TBatchFltFactory over real plan files, and plans that are missing or do not
// prepare.
#include "BatchFltFixture.h"

TEST_F(BatchFltTest, VerdictOfTheBatchOverItsPlans)
{
    struct Case {
        const char *what;
        const char *tolerance; // the list's first line, or none
        const char *marks;     // per plan: 'x' may err, '-' may not
        const char *expected;  // per bet m = 0..7 (bit k: plan k rejects): R rejected, K kept
    } cases[] = {
        {"1-2, none may err: one rejecting plan is enough; none is too few", "E|1-2", "---", "RRRRRRRR"},
        {"1-2, all may err: one or two kept, three and none rejected", "E|1-2", "xxx", "RKKKKKKR"},
        {"no tolerance line: any rejecting plan, whatever the marks", nullptr, "xxx", "KRRRRRRR"},
        {"0-2, the second plan may not err", "e|0-2", "x-x", "KKRRKKRR"},
        {"0-1, all may err: two rejecting plans are too many", "E|0-1", "xxx", "KKKRKRRR"},
        {"a first line that is no tolerance line is a plan", "E|x-2", "xxx", nullptr},
    };
    const QStringList bets = MaskBets();
    for (const Case &c : cases) {
        TBatchFltFactory batch;
        ASSERT_TRUE(batch.LoadFromFile(WriteList(QStringLiteral("l.zcb"), c.tolerance, Marked(c.marks)))) << c.what;
        if (!c.expected) {
            // "E|x-2" stays a plan entry, a file that does not exist.
            EXPECT_FALSE(batch.ToleranceOn) << c.what;
            ASSERT_EQ(batch.Plans.size(), 4u) << c.what;
            EXPECT_EQ(batch.Plans[0].FileName, QStringLiteral("E|x-2")) << c.what;
            continue;
        }
        EXPECT_EQ(batch.ToleranceOn, c.tolerance != nullptr) << c.what;
        ASSERT_TRUE(batch.PrepareAll(Context())) << c.what << " " << batch.ErrorText.toStdString();
        ASSERT_EQ(batch.Sets.size(), 3u);
        QString verdicts;
        for (const QString &bet : bets)
            verdicts += batch.IsRejected(bet) ? u'R' : u'K';
        EXPECT_EQ(verdicts, QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(BatchFltTest, ListOfOnlyAToleranceLineAndAFreshRange)
{
    // No plans: the minimum alone decides.
    for (const auto &[line, rejected] : {std::pair{"E|0-3", false}, std::pair{"E|1-3", true}}) {
        TBatchFltFactory batch;
        ASSERT_TRUE(batch.LoadFromFile(WriteList(QStringLiteral("only.zcb"), line, {})));
        EXPECT_TRUE(batch.Plans.empty());
        ASSERT_TRUE(batch.PrepareAll(Context()));
        EXPECT_EQ(batch.IsRejected(MaskBet(0)), rejected) << line;
        EXPECT_EQ(batch.IsRejected(MaskBet(7)), rejected) << line;

        // A list without a tolerance line loaded next takes 0-0, not the range of the one before.
        ASSERT_TRUE(batch.LoadFromFile(WriteList(QStringLiteral("plain.zcb"), nullptr, Marked("xxx"))));
        EXPECT_EQ(batch.ToleranceMin, 0);
        EXPECT_EQ(batch.ToleranceMax, 0);
        ASSERT_TRUE(batch.PrepareAll(Context()));
        EXPECT_FALSE(batch.IsRejected(MaskBet(0)));
        EXPECT_TRUE(batch.IsRejected(MaskBet(1)));
        // The sets prepared for those plans go with them.
        ASSERT_TRUE(batch.LoadFromFile(File(QStringLiteral("only.zcb"))));
        EXPECT_TRUE(batch.Sets.empty());
    }

    // A list that does not exist: False, and the factory keeps what it held.
    TBatchFltFactory batch;
    ASSERT_TRUE(batch.LoadFromFile(WriteList(QStringLiteral("l.zcb"), "E|1-2", Marked("xx"))));
    EXPECT_FALSE(batch.LoadFromFile(File(QStringLiteral("none.zcb"))));
    EXPECT_TRUE(batch.ToleranceOn);
    EXPECT_EQ(batch.Plans.size(), 2u);
    batch.Reset();
    EXPECT_TRUE(batch.Plans.empty());
    EXPECT_FALSE(batch.ToleranceOn);
    EXPECT_EQ(batch.ToleranceMax, 0);
}

TEST_F(BatchFltTest, APlanMissingOrNotPreparedStopsThePreparation)
{
    const QString broken = WritePlan(QStringLiteral("坏.flt"), QStringLiteral("交集滤除"), QString()); // an empty list
    const QString folder = File(QStringLiteral("folder.flt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString plan;
        int answer; // to "忽略并继续吗？"; 0: not asked
        const char *message;
    } cases[] = {
        {File(QStringLiteral("无.flt")), 0, "过滤方案文件不存在，请检查或删除后重试！\r\n"},
        {folder, 0, "过滤方案文件不存在，请检查或删除后重试！\r\n"},
        {broken, IDNO, "过滤条件设置错误，批量过滤操作被取消！\r\n"},
        {broken, IDYES, nullptr},
    };
    for (const Case &c : cases) {
        m_boxes.Clear();
        if (c.answer)
            m_boxes.QueueAnswer(c.answer);
        TBatchFltFactory batch;
        batch.Plans = {{m_plans[0], true}, {c.plan, true}, {m_plans[1], true}};
        const bool ok = batch.PrepareAll(Context());
        EXPECT_EQ(m_boxes.Messages().size(), c.answer ? 1 : 0) << c.plan.toStdString();
        if (!c.message) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(batch.Sets.size(), 3u);
            continue;
        }
        EXPECT_FALSE(ok) << c.plan.toStdString();
        EXPECT_EQ(batch.ErrorText, QString::fromUtf8(c.message) + c.plan);
        EXPECT_EQ(batch.Sets.size(), 2u); // the sets made so far
    }
    // A missing plan inside a list of the second level names the plan; a list that does not
    // prepare names the list.
    std::vector<std::unique_ptr<TBatchFltFactory>> factories;
    QString message;
    const QString good = WriteList(QStringLiteral("good.zcb"), nullptr, Marked("x"));
    const QString missing = WriteList(QStringLiteral("missing.zcb"), nullptr, {{File(QStringLiteral("无.flt")), false}});
    EXPECT_FALSE(PrepareBatchLists({{good, false}, {missing, false}}, Context(), factories, message));
    EXPECT_EQ(message, MissingPlanMessage(File(QStringLiteral("无.flt"))));
    EXPECT_FALSE(PrepareBatchLists({{File(QStringLiteral("无.zcb")), false}}, Context(), factories, message));
    EXPECT_EQ(message, MissingPlanMessage(File(QStringLiteral("无.zcb"))));
    const QString declined = WriteList(QStringLiteral("declined.zcb"), nullptr, {{broken, false}});
    m_boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(PrepareBatchLists({{good, false}, {declined, false}}, Context(), factories, message));
    EXPECT_EQ(message, QStringLiteral("过滤条件设置错误，过滤操作被取消！\r\n") + declined);
    m_boxes.Clear();
    EXPECT_TRUE(PrepareBatchLists({{good, false}}, Context(), factories, message));
    EXPECT_EQ(factories.size(), 1u);
}

TEST_F(BatchFltTest, ListFilesRoundTrip)
{
    // The three line forms as the list windows' check list writes and reads them.
    struct Line {
        const char *text;
        const char *fileName;
        bool mayErr;
    } lines[] = {
        {"@1 1 --- --- /home/用户/方案 一.chp", "/home/用户/方案 一.chp", true},
        {"@1 0 --- --- /plans/a --- --- b.flt", "/plans/a --- --- b.flt", false}, // its own "--- ---" stays
        {"@1 2 001 002 /plans/c.flt", "/plans/c.flt", false},                      // greyed; image indexes
        {"&1 1 /plans/d.flt", "/plans/d.flt", true},
        {"&0 0 /plans/e.flt", "/plans/e.flt", false},
        {"  /plans/f f.flt  ", "/plans/f f.flt", false}, // a plain path, unchecked
        {"@", "", false},
    };
    for (const Line &l : lines) {
        const TFltProjectSet entry = ParseListLine(QString::fromUtf8(l.text));
        EXPECT_EQ(entry.FileName, QString::fromUtf8(l.fileName)) << l.text;
        EXPECT_EQ(entry.MayErr, l.mayErr) << l.text;
    }

    // Saved: GBK, CR LF, the tolerance line first while it is on; read back the same.
    TBatchList list;
    list.ToleranceOn = true;
    list.ToleranceMin = 1;
    list.ToleranceMax = 12;
    list.Plans = {{QStringLiteral("/home/用户/方案 一.chp"), true}, {QStringLiteral("/plans/a --- --- b.flt"), false}};
    const QString path = File(QStringLiteral("批量.zcb"));
    SaveBatchList(path, list);
    EXPECT_EQ(ReadAll(path), TextCodec::EncodeGbk(QStringLiteral("E|1-12\r\n@1 1 --- --- /home/用户/方案 一.chp\r\n"
                                                                 "@1 0 --- --- /plans/a --- --- b.flt\r\n")));
    TBatchList back;
    ASSERT_TRUE(LoadBatchList(path, back));
    EXPECT_TRUE(back.ToleranceOn);
    EXPECT_EQ(back.ToleranceMin, 1);
    EXPECT_EQ(back.ToleranceMax, 12);
    EXPECT_EQ(back.Plans, list.Plans);

    // Off: no tolerance line, and the list reads back with the tolerance off.
    list.ToleranceOn = false;
    SaveBatchList(path, list);
    EXPECT_FALSE(ReadAll(path).startsWith("E|"));
    ASSERT_TRUE(LoadBatchList(path, back));
    EXPECT_FALSE(back.ToleranceOn);
    EXPECT_EQ(back.Plans, list.Plans);

    // A hand-made list of every form, with blank lines and LF line ends, read by the factory.
    WriteRaw(path, TextCodec::EncodeGbk(QStringLiteral("e 2-3\n\n@1 1 --- --- /p/一.flt\n&1 1 /p/二.flt\r\n/p/三.flt\n\n")));
    TBatchFltFactory batch;
    ASSERT_TRUE(batch.LoadFromFile(path));
    EXPECT_TRUE(batch.ToleranceOn);
    EXPECT_EQ(batch.ToleranceMin, 2);
    EXPECT_EQ(batch.ToleranceMax, 3);
    EXPECT_EQ(batch.Plans, (TArrFltProject{{QStringLiteral("/p/一.flt"), true},
                                           {QStringLiteral("/p/二.flt"), true},
                                           {QStringLiteral("/p/三.flt"), false}}));

    // Tolerance lines.
    struct Tol {
        const char *line;
        bool on;
        int min;
        int max;
    } tols[] = {
        {"E|0-2", true, 0, 2}, {"e|3-10000", true, 3, 10000}, {"E#1-1", true, 1, 1}, {"E|2", false, 7, 9},
        {"S|0-2", false, 7, 9}, {"E|a-2", false, 7, 9},        {"E|1-b", false, 7, 9},
    };
    for (const Tol &t : tols) {
        int min = 7;
        int max = 9;
        EXPECT_EQ(ParseToleranceLine(QString::fromLatin1(t.line), min, max), t.on) << t.line;
        EXPECT_EQ(min, t.min) << t.line;
        EXPECT_EQ(max, t.max) << t.line;
    }

    // A file that cannot be written raises, and the list in place stays.
    const QByteArray before = ReadAll(path);
    EXPECT_THROW(SaveBatchList(File(QStringLiteral("no/such/l.zcb")), list), FileIO::EFileError);
    EXPECT_EQ(ReadAll(path), before);
}

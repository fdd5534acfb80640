/*
 * Unit tests for the shared helper routines in TShareFunc and a few free functions beside them:
 * URL form encoding, combination counts, text slicing, key filtering, sorted lookup, GBK text
 * files and DOS-style masks. The message box and desktop opener tests run through
 * ScopedMessageBoxes and SetUrlOpener, so no real dialog or browser appears. Each test that
 * installs an opener clears it with an empty one before it ends, because the opener is shared by
 * every later test.
 */
#include "TestSupport.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(ShareFunc, EncodeUrlForm)
{
    // Only ASCII letters and digits stay as they are; a space becomes '+', and every other byte,
    // punctuation included, becomes %XX in upper-case hexadecimal.
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {QStringLiteral("a b-1"), QStringLiteral("a+b%2D1")},
        {QStringLiteral("AZaz09"), QStringLiteral("AZaz09")},
        {QStringLiteral("_.~"), QStringLiteral("%5F%2E%7E")},
        {QStringLiteral("七"), QStringLiteral("%C6%DF")}, // every byte of the GBK form
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TShareFunc::EncodeUrlForm(c.in), c.out) << qPrintable(c.in);
}

TEST(ShareFunc, CombinationCount)
{
    // Fixed items are taken out of both N and K before counting: for 7, 4, 2 the count is C(5, 2)
    // = 10, and for 10, 3, 3 it is C(7, 0) = 1.
    struct Case { int n, k, fixed; int64_t count; };
    const Case cases[] = {
        {7, 3, 0, 35},
        {7, 4, 2, 10},
        {10, 3, 3, 1},
        {3, 5, 0, 0},
        {40, 20, 0, 137846528820LL}, // the falling product would overflow; the result fits
        {30, 7, 0, 2035800},
        {2, 5, 3, 0},                // more fixed items than N
        {30, 0, 0, 1},
        {66, 33, 0, 7219428434016265740LL},
    };
    // The last case, C(66, 33), still fits in a signed 64-bit count, so the routine must avoid
    // forming the full falling product first.
    for (const Case &c : cases)
        EXPECT_EQ(TShareFunc::CombinationCount(c.n, c.k, c.fixed), c.count) << c.n << " " << c.k << " " << c.fixed;
}

TEST(ShareFunc, MaxOfMinOf)
{
    // On an empty list the given default comes back unchanged; on a non-empty list the test
    // expects the list's own extreme, not the default.
    EXPECT_EQ(TShareFunc::MaxOf({}, 9), 9);
    EXPECT_EQ(TShareFunc::MinOf({}, -4), -4);
    EXPECT_EQ(TShareFunc::MinOf({3, -2, 7}, 0), -2);
    EXPECT_EQ(TShareFunc::MaxOf({3, -2, 7}, 0), 7);
}

TEST(ShareFunc, TextBeforeAndAfter)
{
    // With a one-character separator that is missing, length-1 is zero, so the whole text comes
    // back.
    EXPECT_EQ(TShareFunc::TextAfter(QStringLiteral("ab"), QStringLiteral("|")), QStringLiteral("ab"));
    EXPECT_EQ(TShareFunc::TextAfter(QStringLiteral("x:y:z"), QStringLiteral(":")), QStringLiteral("y:z"));
    // A longer separator that is missing drops length-1 characters.
    EXPECT_EQ(TShareFunc::TextAfter(QStringLiteral("abcdef"), QStringLiteral("@_@")), QStringLiteral("cdef"));
    EXPECT_EQ(TShareFunc::TextBefore(QStringLiteral("x:y"), QStringLiteral(":")), QStringLiteral("x"));
    EXPECT_EQ(TShareFunc::TextBefore(QStringLiteral("xy"), QStringLiteral(":")), QStringLiteral("xy"));
    // The index is counted from 1, and 0 means the character is absent.
    EXPECT_EQ(TShareFunc::CharIndex(u'c', QStringLiteral("abc")), 3);
    EXPECT_EQ(TShareFunc::CharIndex(u'z', QStringLiteral("abc")), 0);
    EXPECT_EQ(TShareFunc::ReplaceAllChar(QStringLiteral("a;b;c"), u';', u'\n'), QStringLiteral("a\nb\nc"));
}

// A rejected key is cleared to a null QChar, so the caller can tell the outcome from the key
// alone.
TEST(ShareFunc, NumericKeyPress)
{
    struct Case { QString text; QChar key; bool passes; };
    const Case cases[] = {
        {QStringLiteral("1.5"), u'.', false},
        {QStringLiteral("15"), u'.', true},
        {QStringLiteral(""), u'7', true},
        {QStringLiteral("1"), QChar(8), true},
        {QStringLiteral("1"), u'a', false},
        {QStringLiteral("1"), u'-', false},
    };
    for (const Case &c : cases) {
        QChar key = c.key;
        TShareFunc::NumericKeyPress(c.text, key);
        EXPECT_EQ(!key.isNull(), c.passes) << qPrintable(c.text) << " " << int(c.key.unicode());
    }
}

TEST(ShareFunc, SortedListHas)
{
    QStringList list{QStringLiteral("03"), QStringLiteral("11"), QStringLiteral("七"), QStringLiteral("a")};
    // The list must be sorted with the same ordering the lookup uses, which is why
    // QStringList::sort runs before any lookup.
    list.sort();
    for (const QString &s : list)
        EXPECT_TRUE(TShareFunc::SortedListHas(list, s)) << qPrintable(s);
    // The lookup is case-sensitive: "a" is present but "A" is not found.
    EXPECT_FALSE(TShareFunc::SortedListHas(list, QStringLiteral("A")));
    EXPECT_FALSE(TShareFunc::SortedListHas({}, QStringLiteral("x")));
}

TEST(ShareFunc, SmallTextRoutines)
{
    EXPECT_EQ(IsoDateTimeText(QStringLiteral("2024-03-05T20:30:00")), QStringLiteral("2024-03-05 20:30:00"));
    // The date and time parts are joined by a single space, so a text without a time part ends in
    // a trailing space.
    EXPECT_EQ(IsoDateTimeText(QStringLiteral("2024")), QStringLiteral("2024 "));
    // Spaces and dashes are stripped from the whole name, the extension kept.
    EXPECT_EQ(CleanListFileName(QStringLiteral(" a--- ---b.vqm ")), QStringLiteral("ab.vqm"));
    QString a = QStringLiteral("x"), b = QStringLiteral("y");
    TShareFunc::SwapStrings(a, b);
    EXPECT_EQ(a, QStringLiteral("y"));
    EXPECT_EQ(b, QStringLiteral("x"));
}

TEST(ShareFunc, MessageBoxesGoThroughTheHandler)
{
    ScopedMessageBoxes boxes;
    // The queued answer is what Ask returns, in place of a real user's choice.
    boxes.QueueAnswer(IDNO);
    EXPECT_EQ(TShareFunc::Ask(QStringLiteral("确定吗？"), MB_YESNO), IDNO);
    TShareFunc::ShowInfo(QStringLiteral("完成"));
    // The warning is recorded before EAbort is thrown, which is why three messages are counted
    // afterwards.
    EXPECT_THROW(TShareFunc::ShowWarningAbort(QStringLiteral("出错了")), EAbort);
    ASSERT_EQ(boxes.Messages().size(), 3);
    EXPECT_EQ(boxes.Messages()[0].kind, TMsgKind::Question);
    EXPECT_EQ(boxes.Messages()[1].kind, TMsgKind::Information);
    EXPECT_EQ(boxes.Messages()[2].kind, TMsgKind::Warning);
    for (const auto &m : boxes.Messages())
        EXPECT_EQ(m.caption, QStringLiteral("系统提示"));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("出错了"));
}

TEST(ShareFunc, BrowseUrlUsesTheOpener)
{
    QString opened;
    TShareFunc::SetUrlOpener([&](const QString &url) { opened = url; return true; });
    // Success is reported as a value above 32, not as a boolean.
    EXPECT_GT(TShareFunc::BrowseUrl(QStringLiteral("http://example.invalid/a")), 32);
    EXPECT_EQ(opened, QStringLiteral("http://example.invalid/a"));
    TShareFunc::SetUrlOpener({});
}

TEST(ShareFunc, ADocumentTheDesktopCannotOpenIsNamedWithItsPath)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("投注结果.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        QString target;      // what the caller opens
        QString url;         // what the desktop is asked to open
        QString named;       // what the box names
        const char *kind;    // and what it calls it
    } cases[] = {
        {file, QUrl::fromLocalFile(file).toString(), file, "文件"},
        {QUrl::fromLocalFile(file).toString(), QUrl::fromLocalFile(file).toString(), file, "文件"},
        {dir.path(), QUrl::fromLocalFile(dir.path()).toString(), dir.path(), "文件夹"},
        {QStringLiteral("http://example.invalid/help/?601"), QStringLiteral("http://example.invalid/help/?601"),
         QStringLiteral("http://example.invalid/help/?601"), "网页"},
    };
    // Each target is tried with an opener that succeeds and one that fails; only failure shows a
    // box.
    for (const auto &c : cases) {
        for (const bool works : {true, false}) {
            ScopedMessageBoxes boxes;
            QStringList asked;
            TShareFunc::SetUrlOpener([&](const QString &url) { asked << url; return works; });
            EXPECT_EQ(TShareFunc::OpenDocument(c.target), works) << c.target.toStdString();
            EXPECT_EQ(asked, QStringList{c.url});
            if (works) {
                EXPECT_TRUE(boxes.Messages().isEmpty());
                continue;
            }
            ASSERT_EQ(boxes.Messages().size(), 1);
            EXPECT_EQ(boxes.Messages().first().kind, TMsgKind::Information);
            const QStringList lines = boxes.LastText().split(QStringLiteral("\r\n"));
            // The first line of the failure box names what the target is: file, folder or web
            // page.
            EXPECT_TRUE(lines.first().contains(QString::fromUtf8(c.kind))) << lines.first().toStdString();
            // The full path on a line of its own, to be copied out of the box.
            EXPECT_EQ(lines.last(), c.named);
        }
    }
    // Without any desktop opener the user is told as well.
    TShareFunc::SetUrlOpener({});
    ScopedMessageBoxes boxes;
    // With no opener installed at all, OpenDocument fails and still tells the user, ending the
    // text with the path.
    EXPECT_FALSE(TShareFunc::OpenDocument(file));
    EXPECT_TRUE(boxes.LastText().endsWith(file));
}

TEST(ShareFunc, TextFiles)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("说明.txt"));
    // A missing file reports a length of 0 rather than failing.
    EXPECT_EQ(TShareFunc::TextFileLength(name), 0);
    EXPECT_TRUE(TShareFunc::SaveTextFile(name, QStringLiteral("第一行\r\n第二行")));
    EXPECT_EQ(TShareFunc::LoadTextFile(name), QStringLiteral("第一行\r\n第二行"));
    // The length counts characters, not bytes: 3 + CR + LF + 3 = 8.
    EXPECT_EQ(TShareFunc::TextFileLength(name), 8);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().size(), 14); // GBK: two bytes a character, no line break added
}

TEST(ShareFunc, DeleteFilesByDosMask)
{
    struct Case { QString name; QString mask; bool matches; };
    const Case cases[] = {
        {QStringLiteral("~CurTZ.vqm"), QStringLiteral("~*.*"), true},
        {QStringLiteral("~b"), QStringLiteral("~*.*"), true}, // no dot still matches "*.*"
        {QStringLiteral("a~b.txt"), QStringLiteral("~*.*"), false},
        {QStringLiteral("x.VQM"), QStringLiteral("*.vqm"), true},
        {QStringLiteral("x.vqm1"), QStringLiteral("*.vqm"), false},
        {QStringLiteral("ab.c"), QStringLiteral("a?.c"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesDosMask(c.name, c.mask), c.matches) << qPrintable(c.name) << " " << qPrintable(c.mask);

    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char *n : {"~CurTZ.vqm", "~b", "keep.txt"}) {
        QFile f(d.filePath(QString::fromUtf8(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    d.mkdir(QStringLiteral("~folder"));
    const QString cwd = QDir::currentPath();
    // Deleting must leave the current directory as it was and must skip folders even when their
    // names match the mask.
    TShareFunc::DeleteFilesInDir(dir.path(), QStringLiteral("~*.*"));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_EQ(d.entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
    EXPECT_TRUE(d.exists(QStringLiteral("~folder")));
}

} // namespace

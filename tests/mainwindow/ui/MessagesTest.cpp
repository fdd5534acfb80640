// What the program tells when it cannot do what was asked, each situation made for real (in the
// test's folders, through the forcing seam of the saves, or as a user who may not write a folder):
// the message names the state as it is, not another one that looks alike.

#include "AppGlobals.h"
#include "AppPath.h"
#include "BetTextFile.h"
#include "CommitJournal.h"
#include "DbIni.h"
#include "FileIO.h"
#include "FilterWindowTest.h"
#include "FltHzJoForm.h"
#include "FltWindowServices.h"
#include "PosModFltForm.h"
#include "QlcLottery.h"
#include "ResultStatForm.h"
#include "Session.h"
#include "TestSupport.h"
#include "qzDBUtils.h"
#include "qzDb.h"
#include "qzUtils.h"
#include "qztempfile.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

void PutBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
}

// The forcing of the saves fails (EIO) for the folder g_failing, and g_onFailure runs first.
QByteArray g_failing;
std::function<void()> g_onFailure;

int FailTheFolder(FileIO::TForce what, int fd, const QByteArray &name)
{
    if (what == FileIO::TForce::Folder && name == g_failing) {
        if (g_onFailure)
            g_onFailure();
        return EIO;
    }
    return (what == FileIO::TForce::File ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : errno;
}

} // namespace

class MessagesTest : public FilterWindowTest
{
    Q_OBJECT
public:
    MessagesTest()
        : FilterWindowTest(Draws::Fixture)
    {
    }

private Q_SLOTS:
    void everyMessageSaysWhatIsSo();

private:
    // The file the cases save.
    static QString Plan() { return QDir::tempPath() + QStringLiteral("/plan.txt"); }

    // What a save of Plan tells in a run of its own, Before run first: the refusal, else the
    // warnings shown, joined by "|". The run works in this process's work folder.
    static QString SaveTells(const std::function<void()> &before)
    {
        return SaidInARunOfItsOwn([&] {
            before();
            const ScopedMessageBoxes boxes;
            try {
                FileIO::WriteBytesAtomic(Plan(), "new");
            } catch (const FileIO::EFileError &e) {
                return e.Message().toUtf8();
            }
            return boxes.Texts().toUtf8();
        });
    }

    // The text of the error Act raises; empty when it raises none.
    template <class TError>
    static QByteArray Raised(const std::function<void()> &act)
    {
        try {
            act();
        } catch (const TError &e) {
            return e.Message().toUtf8();
        }
        return QByteArray();
    }
};

void MessagesTest::everyMessageSaysWhatIsSo()
{
    const QString data = AppPath::MakerDataDir();
    const QString journals = RunJournalsDir();
    const QString plan = Plan();
    const QString eio = FileIO::SystemErrorText(EIO);
    const QString denied = FileIO::SystemErrorText(EACCES);
    const QString recordsElsewhere =
        QStringLiteral("\r\n本次运行中，保存文件过程的记录改为存放在临时文件夹“%1”中；"
                       "如果保存文件的中途计算机停止运行，下次启动时可能无法恢复正在保存的文件。")
            .arg(QDir::cleanPath(WindowsTempDir()));
    // Nothing of the program's data folder, a file in its place included, before a case makes its own.
    const auto fresh = [&] {
        QFile::remove(data);
        QDir(data).removeRecursively();
    };
    // A file of the user's in the place of the folder Folder, the folders above it made.
    const auto fileInTheWay = [&](const QString &folder) {
        fresh();
        QDir().mkpath(QFileInfo(folder).path());
        PutBytes(folder, "the user's own");
    };
    const auto makingTheDataFolder = [] {
        return QString::fromUtf8(Raised<FileIO::EFileError>([] { MakeAppDataDir(QStringLiteral("vqm")); }));
    };
    // A folder where "nobody" may go but not write, and one it may write, for the cases as a user
    // who may not write a folder.
    QVERIFY(::chmod(QFile::encodeName(QDir::tempPath()).constData(), 0711) == 0);
    const QString locked = QDir::tempPath() + QStringLiteral("/locked");
    const QString open = QDir::tempPath() + QStringLiteral("/open");
    QVERIFY(QDir().mkpath(locked) && QDir().mkpath(open));
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0555) == 0);
    QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);

    // The assistants answer nothing; a button that does not reach them says why.
    FltWindowServices().errAssistant = [](TFilter &, const QString &, int) { return QString(); };
    const auto boxesShown = [this] {
        const QString shown = m_boxes->Texts();
        m_boxes->Clear();
        return shown;
    };
    const auto clicked = [&](auto &&window, const char *button) {
        window.show();
        ChildOf<QPushButton>(&window, QString::fromLatin1(button))->click();
        return boxesShown();
    };

    const struct {
        const char *what;
        std::function<std::optional<QString>()> shown;
        QString expected;
    } cases[] = {
        {"号码分布统计 ▸ 统计 on a bet file without bets",
         [&]() -> std::optional<QString> {
             if (!WriteBetTexts(AppSession().WorkFiles[wfCurTZ], {}, TBetTextRule::Of(AppSession().Lottery)))
                 return QStringLiteral("no bet file");
             return clicked(TfrmResultStat(), "btnQuery");
         },
         QStringLiteral("对不起，投注结果为空，请先进行投注操作！")},
        {"定位余数过滤's 容错助手 without condition lines",
         [&]() -> std::optional<QString> { return clicked(TfrmPosModFlt(), "SzcErrHelpBtn"); },
         QStringLiteral("对不起，当前过滤条件为空！")},
        {"定位余数过滤's 容错助手 on a line it cannot read",
         [&]() -> std::optional<QString> {
             TfrmPosModFlt window;
             window.SetWholeCondition(QStringLiteral("K|9/x"));
             return clicked(window, "SzcErrHelpBtn");
         },
         QStringLiteral("对不起，过滤条件未设置或设置错误!")},
        {"和值奇偶过滤's 容错助手 without condition lines",
         [&]() -> std::optional<QString> { return clicked(TfrmFltHzJo(), "ErrHelpBtn"); },
         QStringLiteral("对不起，当前过滤条件为空！")},
        {"a file where the journal's folder should be",
         [&]() -> std::optional<QString> { return SaveTells([&] { fileInTheWay(journals); }); },
         QStringLiteral("无法创建数据文件夹“%1”：文件“%1”占用了文件夹的位置").arg(journals) + recordsElsewhere},
        {"a file where a folder above the journal's should be",
         [&]() -> std::optional<QString> { return SaveTells([&] { fileInTheWay(data); }); },
         QStringLiteral("无法创建数据文件夹“%1”：文件“%2”占用了文件夹的位置").arg(journals, data) + recordsElsewhere},
        {"a folder above the journal's that fails to sync as the journal's are made",
         [&]() -> std::optional<QString> {
             return SaveTells([&] {
                 fresh();
                 g_failing = QFile::encodeName(data);
                 FileIO::SetForceCall(&FailTheFolder);
             });
         },
         QStringLiteral("无法保存文件 %1：无法写入保存过程的记录，文件夹 %2 未能写入磁盘：%3").arg(plan, data, eio)},
        {"the journal's folder, kept where its sync failed and so did its removal, at the next save",
         [&]() -> std::optional<QString> {
             return SaveTells([&] {
                 fresh();
                 g_failing = QFile::encodeName(QFileInfo(journals).path());
                 // Something put in the journal's folder meanwhile: it cannot be removed again.
                 g_onFailure = [&] { PutBytes(journals + QStringLiteral("/left"), "x"); };
                 FileIO::SetForceCall(&FailTheFolder);
                 try {
                     FileIO::WriteBytesAtomic(plan, "first");
                 } catch (const FileIO::EFileError &) {
                 }
                 g_onFailure = nullptr;
             });
         },
         QStringLiteral("无法保存文件 %1：无法写入保存过程的记录，文件夹 %2 未能写入磁盘：%3")
             .arg(plan, QFileInfo(journals).path(), eio)},
        {"a settings file that is not there, in a folder the user may not write",
         [&] {
             return SaidAsUser(locked, [&] {
                 AppPath::SetCommonDataDir(open);
                 return Raised<EDbIniError>([&] { TDbIni::Create(locked + QStringLiteral("/user")); });
             });
         },
         QStringLiteral("%1: 文件不存在，且其所在的文件夹无法写入：%2").arg(DbV1FileName(locked + QStringLiteral("/user")), denied)},
        {"a file where the data folder should be",
         [&]() -> std::optional<QString> {
             fileInTheWay(data + QStringLiteral("/vqm"));
             return makingTheDataFolder();
         },
         QStringLiteral("无法创建数据文件夹“%1/vqm”：文件“%1/vqm”占用了文件夹的位置").arg(data)},
        {"a file where a folder above the data folder should be",
         [&]() -> std::optional<QString> {
             fileInTheWay(data);
             return makingTheDataFolder();
         },
         QStringLiteral("无法创建数据文件夹“%1/vqm”：文件“%1”占用了文件夹的位置").arg(data)},
        {"the shared settings at the start, a file where the maker's data folder should be",
         [&]() -> std::optional<QString> {
             fileInTheWay(data);
             { const TQzDB settings; }
             return boxesShown();
         },
         QStringLiteral("设置文件“%1”无法打开：无法创建数据文件夹“%2”：文件“%2”占用了文件夹的位置\r\n"
                        "本次运行中修改的设置将不会保存。")
             .arg(TQzDB::MainFileName(), data)},
        {"a data folder in a folder the user may not write",
         [&] {
             return SaidAsUser(locked, [&] {
                 AppPath::SetCommonDataDir(locked);
                 return makingTheDataFolder().toUtf8();
             });
         },
         QStringLiteral("无法创建数据文件夹“%1/qz/vqm”：%2").arg(locked, denied)},
    };
    QStringList wrong;
    for (const auto &c : cases) {
        const std::optional<QString> shown = c.shown();
        if (!shown) {
            qInfo("%s: skipped, the test's folders cannot be reached as another user", c.what);
        } else if (*shown != c.expected) {
            qWarning("%s:\n  shown    %s\n  expected %s", c.what, qPrintable(*shown), qPrintable(c.expected));
            wrong << QString::fromUtf8(c.what);
        }
    }
    fresh();
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("wrong: ") + wrong.join(QStringLiteral("; "))));
}

QTEST_MAIN(MessagesTest)
#include "MessagesTest.moc"

#include "AppPath.h"
#include "FileIO.h"
#include "SqlDatabase.h"
#include "StartCleanup.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void PutBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A save that does not fit on the disk raises and leaves the previous file exactly as it was,
// with no temporary file beside it; one that fits is written whole.
TEST(AtomicWriteTest, FullDiskKeepsThePreviousFile)
{
    constexpr qint64 kDiskLeft = 4096;
    const QByteArray iniText = TextCodec::EncodeGbk(QStringLiteral("[SYSTEM]\r\nCurLotteryID=1\r\n"));
    struct Case {
        const char *what;
        QByteArray old;
        std::function<void(const QString &file, const QString &source)> save;
        bool fits;
    } cases[] = {
        {"bytes over a 3-byte file", "abc",
         [](const QString &file, const QString &) { FileIO::WriteBytesAtomic(file, QByteArray(9000, 'x')); }, false},
        {"bytes that fit", "abc",
         [](const QString &file, const QString &) { FileIO::WriteBytesAtomic(file, QByteArray(3000, 'x')); }, true},
        {"text in GBK", "abc",
         [](const QString &file, const QString &) { FileIO::WriteTextGbk(file, QStringLiteral("七乐彩").repeated(2000)); },
         false},
        {"copy of a 9,000-byte file", "abc",
         [](const QString &file, const QString &source) { FileIO::CopyFileAtomic(source, file); }, false},
        {"work copy of a 9,000-byte file", "abc",
         [](const QString &file, const QString &source) { FileIO::CopyWorkFile(source, file); }, false},
        {"work copy that fits", "abc",
         [](const QString &file, const QString &source) {
             PutBytes(source, QByteArray(2000, 's'));
             FileIO::CopyWorkFile(source, file);
             if (Bytes(file) != QByteArray(2000, 's'))
                 throw std::runtime_error("copy differs");
         },
         true},
        {"INI value of 6,000 characters", iniText,
         [](const QString &file, const QString &) {
             TExtIniFile ini(file);
             ini.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("Note"), QString(6000, u'x'));
         },
         false},
        {"INI saved once with AutoSave off", iniText,
         [](const QString &file, const QString &) {
             TExtIniFile ini(file);
             ini.SetAutoSave(false);
             for (int i = 0; i < 600; ++i)
                 ini.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("Key%1").arg(i), i);
             ini.UpdateFile();
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("vqm.ini"));
        PutBytes(file, c.old);
        const QString source = dir.filePath(QStringLiteral("source.bin"));
        PutBytes(source, QByteArray(9000, 's'));
        QString message;
        const TChildEnd end = RunWithFileSizeLimit(kDiskLeft, [&] { c.save(file, source); }, true, &message);
        if (c.fits) {
            EXPECT_EQ(end, TChildEnd::Returned);
            EXPECT_NE(Bytes(file), c.old);
        } else {
            EXPECT_EQ(end, TChildEnd::RaisedFileError);
            EXPECT_EQ(Bytes(file), c.old);
            // The message says why, in the program's words.
            EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
        }
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("source.bin"));
        EXPECT_EQ(left, QStringList{QStringLiteral("vqm.ini")});
    }
}

// A full disk and a file past the size limit are named in the program's words; any other error
// keeps the system's own text.
TEST(AtomicWriteTest, FailedCallsSayWhy)
{
    const struct {
        int error;
        QString text;
    } cases[] = {
        {ENOSPC, QStringLiteral("磁盘空间不足")},
        {EFBIG, QStringLiteral("文件超过系统允许的大小")},
        {EACCES, QString::fromLocal8Bit(std::strerror(EACCES))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileIO::SystemErrorText(c.error), c.text) << c.error;
}

// Files of one command are put in place all or none: when a later one cannot be renamed, those
// already renamed get their previous content back (a file that did not exist is gone again), the
// rest stay as they were, and nothing is left beside them.
TEST(AtomicWriteTest, FilesPutInPlaceTogetherOrNotAtAll)
{
    for (const bool firstExisted : {true, false}) {
        SCOPED_TRACE(firstExisted);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("~FltTZ.vqm"));
        const QString second = dir.filePath(QStringLiteral("~CurTZ.vqm"));
        if (firstExisted)
            PutBytes(first, "old removed");
        QSaveFile a(first);
        QSaveFile b(second);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        a.write("new removed");
        b.write("new kept");
        FileIO::FinishSaveFile(a);
        FileIO::FinishSaveFile(b);
        // Something takes the second name meanwhile that no file can replace.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("~CurTZ.vqm")));
        PutBytes(second + QStringLiteral("/inside"), "x");
        QString message;
        try {
            FileIO::CommitSaveFiles({&a, &b});
        } catch (const FileIO::EFileError &e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.contains(second)) << qPrintable(message);
        EXPECT_EQ(Bytes(first), firstExisted ? QByteArray("old removed") : QByteArray("<missing>"));
        QStringList expected{QStringLiteral("~CurTZ.vqm")};
        if (firstExisted)
            expected << QStringLiteral("~FltTZ.vqm");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  expected);
    }
}

} // namespace

namespace {

// The steps of a save before its commit (its temporary file opened, its content finished).
constexpr int kStepsBeforeCommit = 2;

// The forcing the system does, without the seam.
int ForceAsTheSystem(FileIO::TForce what, int fd)
{
    return (what == FileIO::TForce::File ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : errno;
}

// From now on the process's folders cannot be forced to the disk, as on a file system that answers
// so (EINVAL); files are forced as usual. For a forked child only.
void FoldersCannotBeForced()
{
    FileIO::SetForceCall([](FileIO::TForce what, int fd, const QByteArray &) {
        return what == FileIO::TForce::Folder ? EINVAL : ForceAsTheSystem(what, fd);
    });
}

// Writes "new " + the file's name to each of Targets and puts them in place in one commit.
void CommitNewContents(const QStringList &targets)
{
    std::vector<std::unique_ptr<QSaveFile>> files;
    std::vector<QSaveFile *> all;
    for (const QString &target : targets) {
        files.push_back(std::make_unique<QSaveFile>(target));
        FileIO::OpenForWriting(*files.back(), target);
        files.back()->write("new " + QFile::encodeName(QFileInfo(target).fileName()));
        FileIO::FinishSaveFile(*files.back());
        all.push_back(files.back().get());
    }
    FileIO::CommitSaveFiles(all);
}

// A commit of three files (the second new), killed at each of its steps in turn, then the next
// start, also after a restart of the machine: the files are wholly as before or wholly new and
// nothing is left, also where the saves write named temporary files, where no folder can be forced
// to the disk (the record stays until the next start), when a new content still under its own name
// went meanwhile (the commit is undone) and when the record of a commit that had made no name yet
// was cut short (it is left alone). Files of the user's named like the commit's own names stay.
TEST(AtomicWriteTest, ACommitKilledAtAnyStepIsFinishedOrUndoneAtTheNextStart)
{
    const ScopedCommonDataDir common;
    QTemporaryDir dir;
    const QStringList targets = {dir.filePath(QStringLiteral("removed.vqm")), dir.filePath(QStringLiteral("new.vqm")),
                                 dir.filePath(QStringLiteral("kept.vqm"))};
    PutBytes(targets[0] + QStringLiteral(".~abcdef12"), "the user's own");
    PutBytes(targets[2] + QStringLiteral(".Ab12Cd"), "the user's own");
    const auto reset = [&] {
        PutBytes(targets[0], "old removed");
        QFile::remove(targets[1]);
        PutBytes(targets[2], "old kept");
    };
    const auto commit = [&] { CommitNewContents(targets); };
    // The names the commit made beside the files, and which of them hold a new content.
    const auto commitNames = [&](bool fresh) {
        QStringList names;
        for (const QString &entry : QDir(dir.path()).entryList({QStringLiteral("*.vqm.~*")}, QDir::Files)) {
            const QByteArray bytes = Bytes(dir.filePath(entry));
            if (bytes != "the user's own" && (!fresh || bytes.startsWith("new")))
                names << dir.filePath(entry);
        }
        return names;
    };
    const struct {
        const char *what;
        void (*within)(); // how the child's file system behaves; Null: as it is
        std::function<bool()> meanwhile;
    } cases[] = {
        {"killed", nullptr, {}},
        {"killed, named temporary files", &ForbidUnnamedFiles, {}},
        {"killed, folders that cannot be forced", &FoldersCannotBeForced, {}},
        {"a new content gone", nullptr,
         [&] {
             const QStringList fresh = commitNames(true);
             return !fresh.isEmpty() && QFile::remove(fresh.last());
         }},
        {"the record cut short", &ForbidUnnamedFiles,
         [&] {
             if (!commitNames(false).isEmpty() || Bytes(targets[0]) != "old removed")
                 return false; // a name made, or the commit done
             QDirIterator records(RunJournalsDir(), {QStringLiteral(".commit-*")}, QDir::Files | QDir::Hidden,
                                  QDirIterator::Subdirectories);
             bool cut = false;
             while (records.hasNext()) {
                 QFile record(records.next());
                 cut = record.resize(record.size() / 2) || cut;
             }
             return cut;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = CommitKilledAtEachStepFaults(
            targets, reset,
            [&] {
                if (c.within)
                    c.within();
                commit();
            },
            c.meanwhile);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_EQ(Bytes(targets[0] + QStringLiteral(".~abcdef12")), QByteArray("the user's own"));
        EXPECT_EQ(Bytes(targets[2] + QStringLiteral(".Ab12Cd")), QByteArray("the user's own"));
    }
}

// A save of one file killed at each of its steps in turn (its temporary file opened, its content
// finished, the record written, the new content named beside the file, renamed over it), then the
// next start, also after a restart of the machine: the file is wholly as before or wholly new and
// nothing is beside it, for a file that exists and a new one, where saves write named temporary
// files and where no folder can be forced to the disk. Files of the user's named like the save's
// own names stay.
TEST(AtomicWriteTest, ASaveOfOneFileKilledAtAnyStepLeavesNothingBesideTheFile)
{
    const ScopedCommonDataDir common;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.txt"));
    PutBytes(file + QStringLiteral(".~abcdef12"), "the user's own");
    PutBytes(file + QStringLiteral(".Ab12Cd"), "the user's own");
    const struct {
        const char *what;
        bool existed;
        void (*within)();
    } cases[] = {
        {"a file that exists", true, nullptr},
        {"a new file", false, nullptr},
        {"named temporary files", true, &ForbidUnnamedFiles},
        {"a new file, named temporary files", false, &ForbidUnnamedFiles},
        {"folders that cannot be forced", true, &FoldersCannotBeForced},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = CommitKilledAtEachStepFaults(
            {file},
            [&] {
                if (c.existed)
                    PutBytes(file, "old");
                else
                    QFile::remove(file);
            },
            [&] {
                if (c.within)
                    c.within();
                FileIO::WriteBytesAtomic(file, "new");
            });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_EQ(Bytes(file + QStringLiteral(".~abcdef12")), QByteArray("the user's own"));
        EXPECT_EQ(Bytes(file + QStringLiteral(".Ab12Cd")), QByteArray("the user's own"));
    }
}

// The part of a save a forcing is for, told by its name.
enum class TPart { Content, Record, RecordsFolder, FilesFolder };

TPart PartOf(FileIO::TForce what, const QByteArray &name)
{
    // The records' folders, and those above them that are forced as they are made.
    const QByteArray journals = QFile::encodeName(RunJournalsDir());
    const bool records = name.startsWith(journals) || journals.startsWith(name + '/');
    if (what == FileIO::TForce::File)
        return records ? TPart::Record : TPart::Content;
    return records ? TPart::RecordsFolder : TPart::FilesFolder;
}

bool RecordThere()
{
    return !EntriesUnder(RunJournalsDir()).filter(QStringLiteral("/.commit-")).isEmpty();
}

// What a save did, in order, as the forcing seam and the step hook see it.
QStringList g_trace;
QStringList g_tracedFiles;

int TraceForcing(FileIO::TForce what, int fd, const QByteArray &name)
{
    const QString file = QFileInfo(QFile::decodeName(name)).fileName();
    switch (PartOf(what, name)) {
    case TPart::Content:
        g_trace << QStringLiteral("force ") + file;
        break;
    case TPart::Record:
        g_trace << QStringLiteral("force the record");
        break;
    case TPart::RecordsFolder:
        g_trace << QStringLiteral("force the records' folder");
        break;
    case TPart::FilesFolder:
        g_trace << QStringLiteral("force folder ") + file
                       + (RecordThere() ? QStringLiteral(", the record there") : QString());
        break;
    }
    return ForceAsTheSystem(what, fd);
}

void TraceStep()
{
    bool beside = false;
    for (const QString &file : std::as_const(g_tracedFiles)) {
        const QDir dir = QFileInfo(file).absoluteDir();
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries)
            beside = beside || !g_tracedFiles.contains(dir.filePath(entry));
    }
    g_trace << (beside ? QStringLiteral("step, a name beside") : QStringLiteral("step"));
}

// The record of a save is written and forced to the disk, and its folder too, before the first
// name is made beside the user's files; the folders of the files are forced before the record
// goes; for one file as for several in two folders.
TEST(AtomicWriteTest, TheRecordIsOnTheDiskBeforeTheFirstNameAndGoesOnceTheFoldersAre)
{
    const ScopedCommonDataDir common;
    QTemporaryDir dir;
    for (const char *folder : {"one", "a", "b"})
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    const QStringList one = {dir.filePath(QStringLiteral("one/plan.txt"))};
    const QStringList two = {dir.filePath(QStringLiteral("a/kept.vqm")), dir.filePath(QStringLiteral("b/removed.vqm"))};
    const struct {
        const char *what;
        QStringList files;
        QStringList trace;
    } cases[] = {
        {"one file", one,
         {"step", "force plan.txt", "step",                                      // written
          "force the record", "force the records' folder", "step",               // the record
          "step, a name beside", "step",                                         // named, renamed
          "force folder one, the record there"}},
        {"two files", two,
         {"step", "force kept.vqm", "step", "step", "force removed.vqm", "step", // written
          "force the record", "force the records' folder", "step",               // the record
          "step, a name beside",                                                 // the first kept
          "step, a name beside", "step, a name beside",                          // both named
          "step, a name beside", "step, a name beside",                          // both renamed
          "step",                                                                // the kept one gone
          "force folder a, the record there", "force folder b, the record there"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &file : c.files)
            PutBytes(file, "old");
        CommitNewContents(c.files); // the run's folder of records made
        g_tracedFiles = c.files;
        g_trace.clear();
        FileIO::SetForceCall(&TraceForcing);
        FileIO::SetCommitStepHook(&TraceStep);
        CommitNewContents(c.files);
        FileIO::SetCommitStepHook(nullptr);
        FileIO::SetForceCall(nullptr);
        EXPECT_EQ(g_trace.join(u'\n').toStdString(), c.trace.join(u'\n').toStdString());
        EXPECT_FALSE(RecordThere());
        for (const QString &file : c.files)
            EXPECT_EQ(Bytes(file), "new " + QFile::encodeName(QFileInfo(file).fileName()));
    }
}

// A run that ends normally while the records of its saves stay (the folders of their files could
// not be forced) leaves its folders to the next start, which finds the saves finished and removes
// them: also where a later save replaced one file of a pair saved together, whose other file (the
// last of the pair, kept aside by nobody) must not be taken for a commit to undo.
TEST(AtomicWriteTest, ARecordThatStaysAtANormalEndIsTheNextStartsToRemove)
{
    const ScopedCommonDataDir common;
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.txt"));
    const QString kept = dir.filePath(QStringLiteral("kept.vqm"));
    const QString removed = dir.filePath(QStringLiteral("removed.vqm"));
    const struct {
        const char *what;
        std::function<void()> saves;
        int records;
        QList<QPair<QString, QByteArray>> after;
    } cases[] = {
        {"one save", [&] { FileIO::WriteBytesAtomic(plan, "new"); }, 1, {{plan, "new"}}},
        {"a pair, then its first file again",
         [&] {
             CommitNewContents({kept, removed});
             FileIO::WriteBytesAtomic(kept, "newer");
         },
         2, {{kept, "newer"}, {removed, "new removed.vqm"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &file : {plan, kept, removed})
            PutBytes(file, "old");
        QStringList records;
        TKillOptions options;
        options.BeforeStart = [&] { records = EntriesUnder(RunJournalsDir()).filter(QStringLiteral("/.commit-")); };
        const TKilledCommit end = RunKilledInACommit(
            INT_MAX,
            [&] {
                FoldersCannotBeForced();
                c.saves();
                std::exit(0); // as the program ends: its run folders let go
            },
            options);
        EXPECT_FALSE(end.Killed);
        EXPECT_EQ(records.size(), c.records) << records.join(u' ').toStdString();
        EXPECT_TRUE(end.LeftOfRuns.isEmpty()) << end.LeftOfRuns.join(u' ').toStdString();
        for (const auto &[file, bytes] : c.after)
            EXPECT_EQ(Bytes(file), bytes) << qPrintable(file);
        EXPECT_EQ(EntriesUnder(dir.path()),
                  (QStringList{QStringLiteral("kept.vqm"), QStringLiteral("plan.txt"), QStringLiteral("removed.vqm")}));
    }
}

// The forcing the seam fails in a child, and how.
TPart g_failing = TPart::Content;
int g_failure = 0;

int FailOnePart(FileIO::TForce what, int fd, const QByteArray &name)
{
    return PartOf(what, name) == g_failing ? g_failure : ForceAsTheSystem(what, fd);
}

// What of the records' folders is there before the save whose forcing fails.
enum class TRecordsBefore { Nothing, JournalFolder, RunFolder };

// A forcing that fails (EIO) before the first name is made beside the files refuses the save with
// the reason, every file as it was and nothing beside, also where it is the forcing of the
// journal's folders as the save makes or finds them, the folder that failed named: a record there
// could be lost, so it is not kept in the temporary folder instead. One the file system cannot do
// (EINVAL) is no fault. A record that cannot be written (here past the file-size limit) refuses
// the save too. Where the folders of the files cannot be forced after the renames the save is done
// and its record stays, which the next start finds finished and removes. For one file and for two.
TEST(AtomicWriteTest, AForcingThatFailsRefusesTheSaveBeforeAnyNameOrKeepsTheRecord)
{
    const ScopedCommonDataDir common;
    QTemporaryDir temp;
    const ScopedEnv tmpEnv("TMPDIR", temp.path());
    QTemporaryDir dir;
    const QString eio = FileIO::SystemErrorText(EIO);
    const QString unwritten = QStringLiteral("无法写入保存过程的记录");
    const QString journals = RunJournalsDir();
    const QString tooLarge = FileIO::SystemErrorText(EFBIG);
    constexpr qint64 kNoLimit = qint64(1) << 40;
    using enum TRecordsBefore;
    const struct {
        const char *what;
        TPart part;
        int error;
        TRecordsBefore before;
        qint64 limit;
        QStringList says; // empty: saved
        bool recordStays;
    } cases[] = {
        {"the content fails", TPart::Content, EIO, RunFolder, kNoLimit, {eio}, false},
        {"the content cannot", TPart::Content, EINVAL, RunFolder, kNoLimit, {}, false},
        {"the record fails", TPart::Record, EIO, RunFolder, kNoLimit, {unwritten, eio}, false},
        {"the record cannot", TPart::Record, EINVAL, RunFolder, kNoLimit, {}, false},
        {"the records' folder fails", TPart::RecordsFolder, EIO, RunFolder, kNoLimit, {unwritten, eio}, false},
        {"the records' folder cannot", TPart::RecordsFolder, EINVAL, RunFolder, kNoLimit, {}, false},
        {"the journal's folders fail as they are made", TPart::RecordsFolder, EIO, Nothing, kNoLimit,
         {unwritten, common.Path(), eio}, false},
        {"the journal's folders cannot as they are made", TPart::RecordsFolder, EINVAL, Nothing, kNoLimit, {}, false},
        {"the journal's folders, there already, fail as the run's folder is made", TPart::RecordsFolder, EIO,
         JournalFolder, kNoLimit, {unwritten, common.Path(), eio}, false},
        {"the files' folders fail", TPart::FilesFolder, EIO, RunFolder, kNoLimit, {}, true},
        {"the files' folders cannot", TPart::FilesFolder, EINVAL, RunFolder, kNoLimit, {}, true},
        {"the record past the file-size limit", TPart::Content, 0, Nothing, 64, {unwritten, tooLarge}, false},
    };
    const QList<QStringList> fileSets = {
        {dir.filePath(QStringLiteral("plan.txt"))},
        {dir.filePath(QStringLiteral("kept.vqm")), dir.filePath(QStringLiteral("removed.vqm"))}};
    for (const QStringList &files : fileSets) {
        for (const auto &c : cases) {
            SCOPED_TRACE(files.size() == 1 ? "one file" : "two files");
            SCOPED_TRACE(c.what);
            for (const QString &file : files)
                PutBytes(file, "old");
            QDir(common.Path() + QStringLiteral("/qz")).removeRecursively();
            if (c.before == JournalFolder) {
                ASSERT_TRUE(QDir().mkpath(journals));
                QFile(journals).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
            QString message;
            const TChildEnd end = RunWithFileSizeLimit(
                c.limit,
                [&] {
                    if (c.before == RunFolder) {
                        CommitNewContents(files); // the run's folder of records made
                        for (const QString &file : files)
                            PutBytes(file, "old");
                    }
                    if (c.error != 0) {
                        g_failing = c.part;
                        g_failure = c.error;
                        FileIO::SetForceCall(&FailOnePart);
                    }
                    CommitNewContents(files);
                },
                true, &message);
            EXPECT_EQ(end, c.says.isEmpty() ? TChildEnd::Returned : TChildEnd::RaisedFileError) << qPrintable(message);
            // A refusal names the file and says why.
            for (const QString &said : c.says.isEmpty() ? QStringList() : c.says + QStringList(files.first()))
                EXPECT_TRUE(message.contains(said)) << qPrintable(message);
            QStringList names;
            for (const QString &file : files) {
                const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
                EXPECT_EQ(Bytes(file), c.says.isEmpty() ? "new " + name : QByteArray("old"));
                names << QFile::decodeName(name);
            }
            EXPECT_EQ(RecordThere(), c.recordStays);
            RemoveWorkFilesOfEndedRuns();
            EXPECT_EQ(EntriesUnder(RunJournalsDir()), QStringList());
            names.sort();
            EXPECT_EQ(EntriesUnder(dir.path()), names);
            for (const QString &file : files)
                QFile::remove(file);
        }
    }
}

// Where the folder of records cannot be made (a file where a folder of it should be; the journal a
// link to a folder elsewhere, which is not the user's private folder) the saves are done, their
// records kept in the run's work folder, and the user is told once a run, in a warning that names
// the folder, the reason and the work folder: two saves, one warning. Nothing is left beside the
// files, nor in the link's folder.
TEST(AtomicWriteTest, WithoutItsFolderOfRecordsASaveKeepsItsRecordInTheWorkFolderAndSaysSoOnce)
{
    const ScopedCommonDataDir common;
    QTemporaryDir temp;
    const ScopedEnv tmpEnv("TMPDIR", temp.path());
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QTemporaryDir report;
    const QString dataDir = common.Path() + QStringLiteral("/qz");
    const QString journals = RunJournalsDir();
    const QString plan = dir.filePath(QStringLiteral("plan.txt"));
    const QStringList pair = {dir.filePath(QStringLiteral("kept.vqm")), dir.filePath(QStringLiteral("removed.vqm"))};
    const struct {
        const char *what;
        std::function<void()> cause;
        QString reason;
    } cases[] = {
        {"a file in the way", [&] { PutBytes(dataDir, "the user's own"); },
         QStringLiteral("文件“%1”占用了文件夹的位置").arg(dataDir)},
        {"the journal a link",
         [&] {
             QDir().mkpath(QFileInfo(journals).path());
             QFile::link(elsewhere.path(), journals);
         },
         QStringLiteral("不是当前用户专用的")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dataDir);
        QDir(dataDir).removeRecursively();
        c.cause();
        for (const QString &file : QStringList(plan) + pair)
            PutBytes(file, "old");
        const QString seen = report.filePath(QStringLiteral("seen"));
        const TChildEnd end = RunWithFileSizeLimit(qint64(1) << 40, [&] {
            const ScopedMessageBoxes boxes;
            FileIO::WriteBytesAtomic(plan, "new");
            CommitNewContents(pair);
            QStringList warnings;
            for (const ScopedMessageBoxes::Shown &shown : boxes.Messages())
                warnings << (shown.kind == TMsgKind::Warning ? QStringLiteral("warning: ") : QStringLiteral("other: "))
                                + shown.text;
            PutBytes(seen, warnings.join(u'|').toUtf8());
        });
        ASSERT_EQ(end, TChildEnd::Returned);
        EXPECT_EQ(Bytes(plan), QByteArray("new"));
        EXPECT_EQ(Bytes(pair[0]), QByteArray("new kept.vqm"));
        EXPECT_EQ(Bytes(pair[1]), QByteArray("new removed.vqm"));
        const QString warning = QString::fromUtf8(Bytes(seen));
        EXPECT_EQ(warning.count(QStringLiteral("warning: ")), 1) << qPrintable(warning);
        for (const QString &said : {journals, c.reason, temp.path() + QStringLiteral("/qz-"), QStringLiteral("临时文件夹")})
            EXPECT_TRUE(warning.contains(said)) << qPrintable(said) << "\n" << qPrintable(warning);
        EXPECT_EQ(EntriesUnder(dir.path()),
                  (QStringList{QStringLiteral("kept.vqm"), QStringLiteral("plan.txt"), QStringLiteral("removed.vqm")}));
        EXPECT_EQ(EntriesUnder(elsewhere.path()), QStringList());
    }
}

} // namespace

namespace {

// Killed while it writes, before any commit, a run whose saves write named temporary files beside
// their targets leaves nothing there once the next run starts, also after a restart of the
// machine; the user's files stay.
TEST(AtomicWriteTest, NamedTemporaryFilesOfAKilledRunGoAtTheNextStart)
{
    const ScopedCommonDataDir common;
    QTemporaryDir dir;
    const QStringList targets = {dir.filePath(QStringLiteral("removed.vqm")), dir.filePath(QStringLiteral("kept.vqm"))};
    PutBytes(targets[0], "old removed");
    PutBytes(targets[0] + QStringLiteral(".Ab12Cd"), "the user's own");
    for (const bool emptyTemp : {false, true}) {
        SCOPED_TRACE(emptyTemp ? "the temporary folder emptied" : "killed");
        bool seen = false;
        TKillOptions options;
        options.EmptyTemp = emptyTemp;
        options.BeforeStart = [&] { seen = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() > 2; };
        const TKilledCommit end = RunKilledInACommit(
            1,
            [&] {
                ForbidUnnamedFiles();
                std::vector<std::unique_ptr<QSaveFile>> files;
                for (const QString &target : targets) {
                    files.push_back(std::make_unique<QSaveFile>(target));
                    FileIO::OpenForWriting(*files.back(), target);
                    files.back()->write("new");
                }
                FileIO::FinishSaveFile(*files.back());
                ::raise(SIGKILL);
            },
            options);
        EXPECT_TRUE(end.Killed);
        EXPECT_TRUE(seen) << "no temporary file was written beside the files";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString(),
                  "removed.vqm removed.vqm.Ab12Cd");
        EXPECT_EQ(Bytes(targets[0]), QByteArray("old removed"));
        EXPECT_EQ(Bytes(targets[0] + QStringLiteral(".Ab12Cd")), QByteArray("the user's own"));
        EXPECT_TRUE(end.LeftInTemp.isEmpty()) << end.LeftInTemp.join(u' ').toStdString();
        EXPECT_TRUE(end.LeftOfRuns.isEmpty()) << end.LeftOfRuns.join(u' ').toStdString();
    }
}

} // namespace

namespace {

// The start acts on a run's record only when no process holds the run's lock. A run that still
// lives (stopped inside its commit) keeps its record, in a private folder of the program's data
// folder, and what it made beside the files; a run that ended is finished or undone even when its
// process id belongs to a live process now, as after a restart of the machine.
TEST(AtomicWriteTest, TheStartActsOnTheRecordsOfEndedRunsOnly)
{
    const ScopedCommonDataDir common;
    QTemporaryDir dir;
    const QStringList targets = {dir.filePath(QStringLiteral("removed.vqm")), dir.filePath(QStringLiteral("kept.vqm"))};
    const QString journals = common.Path() + QStringLiteral("/qz/vqm/journal");
    ASSERT_EQ(RunJournalsDir(), journals);
    const struct {
        const char *what;
        bool alive;
    } cases[] = {{"a live run", true}, {"an ended run whose id a live process has", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutBytes(targets[0], "old removed");
        PutBytes(targets[1], "old kept");
        TKillOptions options;
        options.EmptyTemp = true;
        QStringList duringRun;
        QStringList afterStart;
        // Killed after the second step of its commit: the record written and the previous content of
        // the first file kept under a second name.
        (c.alive ? options.WhileAlive : options.BeforeStart) = [&] {
            duringRun = EntriesUnder(dir.path()) + EntriesUnder(journals);
            if (!c.alive) {
                // Process 1 lives as long as the system does.
                const QString run = QDir(journals).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::Hidden).value(0);
                QDir(journals).rename(run, QStringLiteral("run-1-") + run.right(6));
                duringRun = EntriesUnder(dir.path()) + EntriesUnder(journals);
            }
            RemoveWorkFilesOfEndedRuns();
            afterStart = EntriesUnder(dir.path()) + EntriesUnder(journals);
        };
        const TKilledCommit end =
            RunKilledInACommit(2 * kStepsBeforeCommit + 2, [&] { CommitNewContents(targets); }, options);
        ASSERT_TRUE(end.Killed);
        EXPECT_EQ(duringRun.filter(QRegularExpression(QStringLiteral("^removed\\.vqm\\.~[0-9a-f]{8}$"))).size(), 1)
            << duringRun.join(u' ').toStdString();
        EXPECT_EQ(duringRun.filter(QRegularExpression(QStringLiteral("^run-[0-9]+-\\w{6}/\\.commit-"))).size(), 1)
            << duringRun.join(u' ').toStdString();
        if (c.alive)
            EXPECT_EQ(afterStart, duringRun);
        else
            EXPECT_EQ(afterStart, (QStringList{QStringLiteral("kept.vqm"), QStringLiteral("removed.vqm")}));
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(journals).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(Bytes(targets[0]), QByteArray("old removed"));
        EXPECT_EQ(Bytes(targets[1]), QByteArray("old kept"));
        EXPECT_EQ(EntriesUnder(dir.path()), (QStringList{QStringLiteral("kept.vqm"), QStringLiteral("removed.vqm")}));
        EXPECT_TRUE(end.LeftOfRuns.isEmpty()) << end.LeftOfRuns.join(u' ').toStdString();
    }
}

// A previous content the start cannot put back stays under its kept name with the commit's record,
// and the start, as the program runs it (EndEarlierRuns), names the file and that name in a
// warning, at every start until the cause is gone; then the next start makes the files whole,
// removes both and says nothing.
TEST(AtomicWriteTest, APreviousContentTheStartCannotPutBackIsNamedAndKept)
{
    const ScopedCommonDataDir common;
    QTemporaryDir temp;
    const ScopedEnv tmpEnv("TMPDIR", temp.path());
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QStringList targets = {folder + QStringLiteral("/removed.vqm"), folder + QStringLiteral("/kept.vqm")};
    const QFile::Permissions open = QFile(folder).permissions();
    const struct {
        const char *what;
        bool asRoot; // root renames in any folder
        std::function<void()> cause;
        std::function<void()> mend;
        QByteArray removedAfter; // what the first file holds once mended
        QByteArray keptAfter;
    } cases[] = {
        {"a folder took the file's name", true,
         [&] {
             QFile::remove(targets[0]);
             QDir().mkpath(targets[0] + QStringLiteral("/inside"));
         },
         [&] { QDir(targets[0]).removeRecursively(); }, "old removed", "old kept"},
        // The new contents are all there: the next start finishes the commit.
        {"the files' folder refuses renames", false, [&] { QFile(folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner); },
         [&] { QFile(folder).setPermissions(open); }, "new removed.vqm", "new kept.vqm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asRoot && ::getuid() == 0)
            continue;
        PutBytes(targets[0], "old removed");
        PutBytes(targets[1], "old kept");
        TKillOptions options;
        options.EmptyTemp = true;
        options.BeforeStart = c.cause;
        // Killed after the fifth step of its commit: the first file renamed over, the second's new
        // content named.
        const TKilledCommit end =
            RunKilledInACommit(2 * kStepsBeforeCommit + 5, [&] { CommitNewContents(targets); }, options);
        ASSERT_TRUE(end.Killed);
        ASSERT_EQ(end.Unrestored.size(), 1u);
        const FileIO::TUnrestoredFile &left = end.Unrestored.front();
        EXPECT_EQ(left.Target, targets[0]);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1\\.~[0-9a-f]{8}$").arg(QRegularExpression::escape(targets[0])))
                        .match(left.Kept)
                        .hasMatch())
            << left.Kept.toStdString();
        EXPECT_EQ(Bytes(left.Kept), QByteArray("old removed"));
        const QString warning = FileIO::UnrestoredAtStartText(end.Unrestored);
        EXPECT_TRUE(warning.contains(targets[0] + QStringLiteral(" 原来的内容保存在 ") + left.Kept)) << warning.toStdString();
        EXPECT_EQ(EntriesUnder(RunJournalsDir()).filter(QStringLiteral("/.commit-")).size(), 1)
            << EntriesUnder(RunJournalsDir()).join(u' ').toStdString();

        // Until the cause is gone every start says so again.
        ScopedMessageBoxes boxes;
        EndEarlierRuns();
        ASSERT_EQ(boxes.Messages().size(), 1);
        EXPECT_EQ(boxes.Messages().front().kind, TMsgKind::Warning);
        EXPECT_EQ(boxes.LastText(), warning);
        EXPECT_TRUE(QFile::exists(left.Kept));
        c.mend();
        boxes.Clear();
        EndEarlierRuns();
        EXPECT_EQ(boxes.Texts(), QString());
        EXPECT_EQ(Bytes(targets[0]), c.removedAfter);
        EXPECT_EQ(Bytes(targets[1]), c.keptAfter);
        EXPECT_EQ(EntriesUnder(folder), (QStringList{QStringLiteral("kept.vqm"), QStringLiteral("removed.vqm")}));
        EXPECT_EQ(EntriesUnder(RunJournalsDir()), QStringList());
    }
}

// What the program keeps for the account is the account's alone, whatever the umask: a file it
// writes or makes there is 0600 (a store's journal too), a folder it makes 0700, and a file of the
// account an earlier version left open to others loses their rights as the program writes or
// opens it. What the user saves elsewhere gets the ordinary mode or keeps the one it has, and so
// does a file of the program folder, even one inside the account's folders.
TEST(AccountFileTest, WhatTheProgramKeepsForTheAccountIsItsAlone)
{
    const ScopedCommonDataDir data;
    const ScopedConfigHome config;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString program = AppPath::MakerDataDir() + QStringLiteral("/portable");
    AppPath::SetProgramDir(program);
    const mode_t umaskBefore = ::umask(022);
    // The mode in octal, "missing" when there is nothing.
    const auto modeOf = [](const QString &path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8).toStdString()
                                                                       : std::string("missing");
    };
    const auto writeStore = [](const QString &file) {
        SqlDatabase db;
        ASSERT_TRUE(db.Open(file, SqlDatabase::ReadWriteCreate, "key")) << qPrintable(db.LastError());
        ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (v)")));
    };
    const auto save = [](const QString &file) { FileIO::WriteTextGbk(file, QStringLiteral("[SYSTEM]\r\n")); };
    const auto open = [](const QString &file) { TExtIniFile ini(file); };
    const struct {
        const char *what;
        QString file;
        int before; // -1: missing
        std::function<void(const QString &)> act;
        std::string after;
    } cases[] = {
        {"the settings, written anew", AppPath::MakerConfigDir() + QStringLiteral("/vqm.ini"), -1, save, "600"},
        {"the settings an earlier version left open, written", AppPath::MakerConfigDir() + QStringLiteral("/old.ini"), 0644, save, "600"},
        {"the settings an earlier version left open, read", AppPath::MakerConfigDir() + QStringLiteral("/read.ini"), 0664, open, "600"},
        {"the client id's Qz.ini", AppPath::ClientIdIniFile(), -1, save, "600"},
        {"a plan kept for the next start", AppPath::AccountDataFile(QStringLiteral("LastProj.tmp")), 0644, save, "600"},
        {"a settings store made", AppPath::MakerDataDir() + QStringLiteral("/qz.cfg.v1"), -1, writeStore, "600"},
        {"a settings store left open to others", AppPath::MakerDataDir() + QStringLiteral("/qz.user.v1"), -1,
         [&](const QString &file) {
             writeStore(file);
             ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
             writeStore(file);
         }, "600"},
        {"the journal of a store's write", AppPath::MakerDataDir() + QStringLiteral("/j.v1-journal"), -1,
         [&](const QString &file) {
             const QString store = file.chopped(8);
             writeStore(store);
             SqlDatabase db;
             ASSERT_TRUE(db.Open(store, SqlDatabase::ReadWrite, "key"));
             ASSERT_TRUE(db.Begin());
             ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO t VALUES (1)")));
             EXPECT_EQ(modeOf(file), "600"); // the journal lives only while the write does
             db.Rollback();
         }, "missing"},
        {"a file of the configuration home not the program's", AppPath::ConfigHomeDir() + QStringLiteral("/other.ini"), -1, save, "644"},
        {"a bet file the user saves in a folder of his own", elsewhere.filePath(QStringLiteral("chosen.txt")), -1, save, "644"},
        {"a bet file of the user's own, saved again", elsewhere.filePath(QStringLiteral("own.txt")), 0664, save, "664"},
        {"a draw database taken in", AppPath::AccountDataFile(QStringLiteral("Data/vqm.db")), -1,
         [&](const QString &file) { FileIO::CopyFileAtomic(elsewhere.filePath(QStringLiteral("chosen.txt")), file); }, "600"},
        {"a file of the program folder, read", program + QStringLiteral("/vqm.ini"), 0644, open, "644"},
    };
    ASSERT_TRUE(QDir().mkpath(AppPath::MakerConfigDir()));
    ASSERT_TRUE(QDir().mkpath(AppPath::AccountDataDir()));
    ASSERT_TRUE(QDir().mkpath(AppPath::AccountDataFile(QStringLiteral("Data"))));
    ASSERT_TRUE(QDir().mkpath(program));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before >= 0) {
            PutBytes(c.file, "[SYSTEM]\r\n");
            ASSERT_EQ(::chmod(QFile::encodeName(c.file).constData(), mode_t(c.before)), 0);
        }
        c.act(c.file);
        EXPECT_EQ(modeOf(c.file), c.after);
    }

    // Folders: those the program makes for the account 0700, those above them too, whatever mode
    // the caller asked for; elsewhere the ordinary mode.
    QString reason;
    ASSERT_TRUE(FileIO::MakeFolders(AppPath::AccountDataFile(QStringLiteral("Data/mt")), reason));
    ASSERT_TRUE(FileIO::MakeFolders(elsewhere.filePath(QStringLiteral("a/b")), reason));
    EXPECT_EQ(modeOf(AppPath::AccountDataFile(QStringLiteral("Data/mt"))), "700");
    EXPECT_EQ(modeOf(elsewhere.filePath(QStringLiteral("a"))), "755");
    EXPECT_EQ(modeOf(elsewhere.filePath(QStringLiteral("a/b"))), "755");
    {
        const ScopedCommonDataDir fresh;
        const QString home = fresh.Path() + QStringLiteral("/share");
        AppPath::SetCommonDataDir(home);
        ASSERT_TRUE(FileIO::MakeFolders(AppPath::AccountDataDir(), reason, 0777));
        for (const QString &made : {home, AppPath::MakerDataDir(), AppPath::AccountDataDir()})
            EXPECT_EQ(modeOf(made), "700") << qPrintable(made);
    }

    ::umask(umaskBefore);
    AppPath::SetProgramDir(QString());
}

} // namespace

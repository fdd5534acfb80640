// The printing library as the main program meets it: loaded into a host that has its own copy of
// the support library, called through its one export, from a program folder of its own.

#include "PrintingPack.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableView>
#include <QtTest>

#include <dlfcn.h>

#include <functional>

namespace {

const char *const kHostSwitch = "--qzprt-host";
const char *const kShippedHostSwitch = "--qzprt-host-shipped";

QStringList Rows(const QWidget *window, const char *name)
{
    QStringList rows;
    if (const auto *view = window->findChild<const QTableView *>(QString::fromLatin1(name))) {
        for (int i = 0; i < view->model()->rowCount(); ++i)
            rows << view->model()->index(i, 1).data().toString();
    } else {
        rows << QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }
    return rows;
}

// Work files of the print window left in the data folder.
QStringList WorkFiles(const QString &dataHome)
{
    QStringList found;
    QDirIterator it(dataHome, {QStringLiteral("*tmp.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// What nm prints on the library with Options; empty when nm fails.
QByteArray Nm(const QStringList &options)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), options + QStringList{QStringLiteral(QZPRT_LIBRARY)});
    if (!nm.waitForFinished(30000) || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0)
        return {};
    return nm.readAllStandardOutput();
}

// The classes, structs and namespaces the headers under Folder declare at file level (forward
// declarations and the uic namespace Ui left out).
QStringList DeclaredTypes(const QString &folder)
{
    static const QRegularExpression declaration(QStringLiteral(R"(^(?:class|struct|enum class|namespace)\s+(\w+)[^;]*$)"),
                                                QRegularExpression::MultilineOption);
    QStringList names;
    QDirIterator it(folder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile header(it.next());
        if (!header.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(header.readAll());
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (name != QLatin1String("Ui") && !names.contains(name))
                names << name;
        }
    }
    return names;
}

using TExport = void (*)(const char *, const char *, const char *);

// The library's export, loaded from beside the host; null with Why filled when it cannot be.
TExport LoadExport(QString &why)
{
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/libqzprt.so"));
    void *lib = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        why = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto qzPrtCode = reinterpret_cast<TExport>(dlsym(lib, "qzPrtCode"));
    if (!qzPrtCode)
        why = QStringLiteral("the library has no qzPrtCode");
    return qzPrtCode;
}

// Calls the export; once its modal window shows, Inspect sees it and the window is closed, so the
// call returns.
void CallAndInspect(TExport qzPrtCode, const char *lotteryCode, const char *playCode, const char *bets,
                    const std::function<void(QDialog *)> &inspect)
{
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        inspect(dialog);
        dialog->reject();
    });
    poll.start();
    qzPrtCode(lotteryCode, playCode, bets);
}

} // namespace

// Runs in the copy inside the temporary program folder.
class ExportHostSide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theExportShowsTheBetsAndReturnsWhenTheWindowCloses()
    {
        const QString cwd = QDir::currentPath();
        QString why;
        const TExport qzPrtCode = LoadExport(why);
        QVERIFY2(qzPrtCode, qPrintable(why));

        QString seenClass;
        QStringList singles;
        QStringList multiples;
        QStringList workFilesOpen;
        const auto inspect = [&](QDialog *dialog) {
            seenClass = QString::fromLatin1(dialog->metaObject()->className());
            singles = Rows(dialog, "lstDSResult");
            multiples = Rows(dialog, "lstFSResult");
            workFilesOpen = WorkFiles(qEnvironmentVariable("XDG_DATA_HOME"));
        };
        // GBK text, as the main program hands it over.
        CallAndInspect(qzPrtCode, "vqm", "", "01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 08\r\n", inspect);

        QCOMPARE(seenClass, QStringLiteral("TfrmLotBillPrinter"));
        QCOMPARE(singles, QStringList{QStringLiteral("01 02 03 04 05 06 07")});
        QCOMPARE(multiples, QStringList{QStringLiteral("01 02 03 04 05 06 07 08")});
        QCOMPARE(workFilesOpen.size(), 1);
        QCOMPARE(WorkFiles(qEnvironmentVariable("XDG_DATA_HOME")), QStringList());
        QCOMPARE(QDir::currentPath(), cwd);
        // The choices the window saved went to the user store of the account's data folder, none
        // beside the host.
        QVERIFY(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/qz/qzprt.user.v1")));
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/qzprt.user.v1")));
        // A second call works on the same start-up.
        seenClass.clear();
        CallAndInspect(qzPrtCode, "vqm", nullptr, nullptr, inspect);
        QCOMPARE(seenClass, QStringLiteral("TfrmLotBillPrinter"));
        QCOMPARE(singles, QStringList());
    }
};

// Runs in the copy inside a program folder that holds the store the build ships.
class ShippedStoreHostSide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theMainProgramsCallOffersItsLotteryUnderTheWholeCountry()
    {
        QString why;
        const TExport qzPrtCode = LoadExport(why);
        QVERIFY2(qzPrtCode, qPrintable(why));
        QString province;
        QString lottery;
        QStringList lotteries;
        QStringList singles;
        CallAndInspect(qzPrtCode, "vqm", "", "01 02 03 04 05 06 07\r\n", [&](QDialog *dialog) {
            if (const auto *box = dialog->findChild<const QComboBox *>(QStringLiteral("cbxProvince")))
                province = box->currentText();
            if (const auto *box = dialog->findChild<const QComboBox *>(QStringLiteral("cbxCPType"))) {
                lottery = box->currentText();
                for (int i = 0; i < box->count(); ++i)
                    lotteries << box->itemText(i);
            }
            singles = Rows(dialog, "lstDSResult");
        });
        QCOMPARE(province, QStringLiteral("全国"));
        QCOMPARE(lottery, QStringLiteral("七乐彩"));
        QVERIFY(lotteries.contains(QStringLiteral("七乐彩")));
        QCOMPARE(singles, QStringList{QStringLiteral("01 02 03 04 05 06 07")});
    }
};

class ExportHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLibraryDefinesOnlyItsExport()
    {
        const QByteArray defined = Nm({QStringLiteral("-D"), QStringLiteral("--defined-only")});
        QStringList names;
        for (const QByteArray &line : defined.split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 3)
                names << QString::fromLatin1(fields.last());
        }
        QCOMPARE(names, QStringList{QStringLiteral("qzPrtCode")});
    }

    // The library holds the bets core, the support library and its own code: nothing of the lottery
    // model or its windows, which a link to them would pull in through their generated code.
    void theLibraryCarriesNoLotteryClass()
    {
        const QStringList lotteryTypes = DeclaredTypes(QStringLiteral(VQM_SOURCE_DIR "/lottery"));
        QVERIFY(lotteryTypes.contains(QStringLiteral("TdmLottery")));
        QVERIFY(lotteryTypes.contains(QStringLiteral("TfrmLotteryData")));
        const QString symbols = QString::fromLatin1(Nm({QStringLiteral("-C")}));
        // The full symbol table is there to look at: the print window's own class shows in it.
        QVERIFY(symbols.contains(QStringLiteral("TfrmLotBillPrinter::")));
        QStringList found;
        for (const QString &name : lotteryTypes) {
            if (symbols.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name))))
                found << name;
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
    }

    void aHostLoadsTheLibraryAndCallsItsExport()
    {
        RunHost(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_entry"), kHostSwitch,
                "theExportShowsTheBetsAndReturnsWhenTheWindowCloses");
    }

    // A host that is no Qt program ends through the C library's exit after the library made its
    // own application object and showed its window.
    void aCHostExitsCleanlyAfterTheWindow()
    {
        QTemporaryDir program;
        QTemporaryDir data;
        QTemporaryDir user;
        QVERIFY(program.isValid() && data.isValid() && user.isValid());
        const QString host = program.filePath(QStringLiteral("host"));
        QVERIFY(QFile::copy(QStringLiteral(QZPRT_C_HOST), host));
        QVERIFY(QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::copy(QStringLiteral(QZPRT_LIBRARY), program.filePath(QStringLiteral("libqzprt.so"))));
        QString error;
        QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_entry"),
                                     program.filePath(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
                 qPrintable(error));
        // Both display-less platforms: on the minimal one an application object destroyed in the
        // C library's exit ran Qt's clean-up routines on what was already gone.
        for (const QString &platform : {QStringLiteral("offscreen"), QStringLiteral("minimal")}) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path());
            env.insert(QStringLiteral("TMPDIR"), user.path());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
            child.setProcessEnvironment(env);
            child.setWorkingDirectory(user.path());
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(host, {program.filePath(QStringLiteral("libqzprt.so")), QStringLiteral(QZPRT_WINDOW_CLOSER)});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(output.contains("windows closed"), qPrintable(platform + QLatin1Char(' ') + QString::fromUtf8(output)));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(platform + QLatin1Char(' ') + QString::fromUtf8(output)));
        }
    }

    void theShippedStoreServesTheMainProgram()
    {
        RunHost(QStringLiteral(VQM_SOURCE_DIR "/resources/printing"), kShippedHostSwitch,
                "theMainProgramsCallOffersItsLotteryUnderTheWholeCountry");
    }

private:
    // Copies this program and the library into a program folder with the store packed from
    // Sources, and runs the host side there.
    static void RunHost(const QString &sources, const char *hostSwitch, const char *hostTest)
    {
        QTemporaryDir program;
        QTemporaryDir data;
        QTemporaryDir user;
        QVERIFY(program.isValid() && data.isValid() && user.isValid());
        const QString host = program.filePath(QStringLiteral("host"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), host));
        QVERIFY(QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::copy(QStringLiteral(QZPRT_LIBRARY), program.filePath(QStringLiteral("libqzprt.so"))));
        QString error;
        QVERIFY2(PackPrintingSources(sources, program.filePath(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
                 qPrintable(error));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path());
        env.insert(QStringLiteral("TMPDIR"), user.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(user.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(host, {QString::fromLatin1(hostSwitch)});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains(hostTest), output.constData());
        QVERIFY(!QFile::exists(QStringLiteral(VQM_SOURCE_DIR "/qzprt.user.v1")));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kHostSwitch) == 0) {
        ExportHostSide host;
        return QTest::qExec(&host, 1, argv);
    }
    if (argc > 1 && qstrcmp(argv[1], kShippedHostSwitch) == 0) {
        ShippedStoreHostSide host;
        return QTest::qExec(&host, 1, argv);
    }
    ExportHostTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExportHostTest.moc"

// The plug-in manager offscreen with the sample plug-ins copied into a temporary program folder's
// "Com": what reaches "vqm.ini" after adding, moving and deleting rows, and what it refuses.

#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterWindowTest.h"
#include "ModalDialogs.h"
#include "TestPlugins.h"
#include "TestSupport.h"
#include "frmDllFltManage.h"
#include "unt_IniFile.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Expected as the whole of m_boxes->Texts() for most data rows, and as the text after the "|" in
// the "beside Com" row.
const QString kWrongFile = QStringLiteral("对不起，您所选择的不是正确的过滤插件文件！");

} // namespace

// Each slot starts from init, so every test sees freshly installed libraries and the same
// three-section ini; m_folders, m_boxes and UseIni come from FilterWindowTest.
class DllFltManageTest : public FilterWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void addMoveDeleteSaveAndReopen();
    void cancelLeavesTheFileAsItWas();
    void savingAnEmptyGridErasesTheSection();
    void librariesThatCannotBeRegisteredChangeNothing_data();
    void librariesThatCannotBeRegisteredChangeNothing();
    void aNameListedInOtherCaseSelectsItsRow();

private:
    QString IniPath() const { return m_folders->ProgramFile(QStringLiteral("vqm.ini")); }
    QByteArray IniBytes() const { return FileIO::ReadBytes(IniPath()); }
    void WriteIni(const QString &text);
    // Shows the form in mode 0; the caller owns it, so each form is destroyed when its test
    // function returns.
    std::unique_ptr<TfrmDllFltManage> Open();
    // Reads column 0 of each row in grid order; a row without an item in column 0 would make
    // item() return null here.
    static QStringList Names(const TfrmDllFltManage &form);
    // The sample plug-in "named" answering with these texts.
    static void Name(const QByteArray &name, const QByteArray &version = "1.0", const QByteArray &author = "某");

    // Absolute paths of the installed "full" and "named" libraries; init checks that neither is
    // empty.
    QString m_full;
    QString m_named;
};

// The plug-in section sits between two other sections so that saving can show those sections kept
// and the plug-in section rewritten at the end.
void DllFltManageTest::init()
{
    FilterWindowTest::init();
    m_full = InstallTestPlugin(m_folders->ProgramPath(), QStringLiteral("full"));
    m_named = InstallTestPlugin(m_folders->ProgramPath(), QStringLiteral("named"));
    QVERIFY(!m_full.isEmpty() && !m_named.isEmpty());
    WriteIni(QStringLiteral("[SYSTEM]\r\nA=1\r\n[过滤插件]\r\n甲=0.9&_&某&_&Com/liba.so\r\n[其他]\r\nB=2\r\n"));
}

// UseIni after writing makes the program read this file, so a test can replace the ini before
// opening a form.
void DllFltManageTest::WriteIni(const QString &text)
{
    FileIO::WriteTextGbk(IniPath(), text);
    UseIni(IniPath());
}

std::unique_ptr<TfrmDllFltManage> DllFltManageTest::Open()
{
    auto form = std::make_unique<TfrmDllFltManage>();
    form->SetMode(0);
    form->show();
    return form;
}

QStringList DllFltManageTest::Names(const TfrmDllFltManage &form)
{
    QStringList names;
    for (int row = 0; row < form.sgrdDllFlt->rowCount(); ++row)
        names << form.sgrdDllFlt->item(row, 0)->text();
    return names;
}

// These variables stay set across later test functions because init never resets them, so each
// test that loads m_named sets them first.
void DllFltManageTest::Name(const QByteArray &name, const QByteArray &version, const QByteArray &author)
{
    qputenv("VQM_TEST_PLUGIN_NAME", name);
    qputenv("VQM_TEST_PLUGIN_VERSION", version);
    qputenv("VQM_TEST_PLUGIN_AUTHOR", author);
}

void DllFltManageTest::addMoveDeleteSaveAndReopen()
{
    auto form = Open();
    QCOMPARE(form->windowTitle(), QStringLiteral("过滤插件管理器"));
    QCOMPARE(Names(*form), QStringList{"甲"});
    // A registered file name is shown below the program folder.
    QCOMPARE(form->edtDllFilename->text(), m_folders->ProgramFile(QStringLiteral("Com/liba.so")));

    // "添加" opens in the plug-in folder with the library filters.
    WhenModal<QFileDialog>([this](QFileDialog *dialog) {
        // Both paths go through cleanPath so that a trailing separator or "." part does not fail
        // the comparison.
        QCOMPARE(QDir::cleanPath(dialog->directory().absolutePath()), TFilterFactoryBase::PluginFolder());
        QCOMPARE(dialog->nameFilters(), (QStringList{"过滤插件(*.so)", "过滤插件(*.bit)"}));
        dialog->selectFile(m_full);
        static_cast<QDialog *>(dialog)->accept();
    });
    form->btnAdd->click();
    // The "full" plug-in reports MyFlt; the new row is appended at the end and becomes the current
    // row, so the edit box shows its absolute path.
    QCOMPARE(Names(*form), (QStringList{"甲", "MyFlt"}));
    QCOMPARE(form->sgrdDllFlt->currentRow(), 1);
    QCOMPARE(form->sgrdDllFlt->item(1, 1)->text(), QStringLiteral("1.0"));
    QCOMPARE(form->sgrdDllFlt->item(1, 2)->text(), QStringLiteral("测试"));
    QCOMPARE(form->edtDllFilename->text(), m_full);

    // Moving the last row down and then the first row up does nothing; the selection follows.
    form->btnMoveDown->click();
    QCOMPARE(Names(*form), (QStringList{"甲", "MyFlt"}));
    form->btnMoveUp->click();
    QCOMPARE(Names(*form), (QStringList{"MyFlt", "甲"}));
    QCOMPARE(form->sgrdDllFlt->currentRow(), 0);
    // Row 0 is now current, so moving up again is a no-op.
    form->btnMoveUp->click();
    QCOMPARE(Names(*form), (QStringList{"MyFlt", "甲"}));
    QCOMPARE(form->edtDllFilename->text(), m_full);

    // Only the name is given, so the "named" plug-in reports the default version 1.0 and author.
    Name("乙");
    form->AddLibrary(m_named);
    QCOMPARE(Names(*form), (QStringList{"MyFlt", "甲", "乙"}));
    // Selects 甲, the middle row, so the deletion removes it from between the other two rows.
    form->sgrdDllFlt->setCurrentCell(1, 0);
    form->btnDelete->click();
    QCOMPARE(Names(*form), (QStringList{"MyFlt", "乙"}));
    // None of the adds, moves or deletes above produced a message box.
    QVERIFY(m_boxes->Messages().isEmpty());

    form->btnOK->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // Saved at once, relative to the program folder, other sections untouched.
    const QString text = FileIO::ReadText(IniPath());
    // Rows are written in grid order with paths made relative to the program folder, and the
    // deleted 甲 entry is gone.
    QCOMPARE(text, QStringLiteral("[SYSTEM]\r\nA=1\r\n[其他]\r\nB=2\r\n"
                                  "[过滤插件]\r\nMyFlt=1.0&_&测试&_&Com/libfull.so\r\n乙=1.0&_&某&_&Com/libnamed.so\r\n"));

    // A new form reads the saved file, and its first row, MyFlt, is current, so its absolute path
    // appears again.
    auto again = Open();
    QCOMPARE(Names(*again), (QStringList{"MyFlt", "乙"}));
    QCOMPARE(again->edtDllFilename->text(), m_full);
}

void DllFltManageTest::cancelLeavesTheFileAsItWas()
{
    const QByteArray before = IniBytes();
    auto form = Open();
    // The add gives 甲, MyFlt; moving up gives MyFlt, 甲; selecting row 1 then deletes 甲, so only
    // the added row remains in the grid.
    form->AddLibrary(m_full);
    form->btnMoveUp->click();
    form->sgrdDllFlt->setCurrentCell(1, 0);
    form->btnDelete->click();
    QCOMPARE(Names(*form), QStringList{"MyFlt"});
    form->btnClose->click();
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(IniBytes(), before);
}

void DllFltManageTest::savingAnEmptyGridErasesTheSection()
{
    auto form = Open();
    // Row 0, 甲, is current on opening, so this first delete empties the grid.
    form->btnDelete->click();
    QCOMPARE(form->sgrdDllFlt->rowCount(), 0);
    // With nothing left to select, deleting does nothing.
    form->btnDelete->click();
    QCOMPARE(form->edtDllFilename->text(), QString());
    form->btnOK->click();
    // With no rows left, even the section header is removed, while both other sections keep their
    // keys.
    QCOMPARE(FileIO::ReadText(IniPath()), QStringLiteral("[SYSTEM]\r\nA=1\r\n[其他]\r\nB=2\r\n"));
}

void DllFltManageTest::librariesThatCannotBeRegisteredChangeNothing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("author");
    QTest::addColumn<QString>("copyTo"); // where the library is chosen from, below the program folder
    QTest::addColumn<QString>("messages");

    // %1 becomes the chosen library path and %2 the text of OutsidePluginFolder(); the test fills
    // both in before comparing.
    const QString refused = QStringLiteral("过滤插件没有成功装入!\r\n%1\r\n%2|") + kWrongFile;
    QTest::newRow("empty name") << QByteArray() << QByteArray("1.0") << QByteArray("某") << QString() << kWrongFile;
    QTest::newRow("name with =") << QByteArray("a=b") << QByteArray("1.0") << QByteArray("某") << QString() << kWrongFile;
    QTest::newRow("name opening a section") << QByteArray("x\r\n[SYSTEM]") << QByteArray("1.0") << QByteArray("某")
                                            << QString() << kWrongFile;
    // A separator inside a field would turn one entry into extra fields, such as a different file
    // name.
    QTest::newRow("version with the separator") << QByteArray("丙") << QByteArray("1&_&/tmp/evil.so") << QByteArray("某")
                                                << QString() << kWrongFile;
    QTest::newRow("developer with a line break") << QByteArray("丙") << QByteArray("1.0") << QByteArray("某\n[SYSTEM]")
                                                 << QString() << kWrongFile;
    // Outside the plug-in folder the library is not even loaded.
    QTest::newRow("beside Com") << QByteArray("丙") << QByteArray("1.0") << QByteArray("某")
                                << QStringLiteral("libnamed.so") << refused;
}

void DllFltManageTest::librariesThatCannotBeRegisteredChangeNothing()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, author);
    QFETCH(QString, copyTo);
    QFETCH(QString, messages);

    QString library = m_named;
    // Only the "beside Com" row copies the library, into the program folder itself rather than
    // into Com.
    if (!copyTo.isEmpty()) {
        library = m_folders->ProgramFile(copyTo);
        QVERIFY(QFile::copy(m_named, library));
    }
    Name(name, version, author);
    auto form = Open();
    form->AddLibrary(library);
    // Only the template that contains %1 is filled in; plain messages are compared as they are.
    QCOMPARE(m_boxes->Texts(), messages.contains(QStringLiteral("%1"))
                                   ? messages.arg(library, TFilterFactoryBase::OutsidePluginFolder())
                                   : messages);
    QCOMPARE(Names(*form), QStringList{"甲"});
    form->btnOK->click();
    // The saved file is parsed back rather than compared as text, to check that the original 甲
    // entry and the SYSTEM key survive a save after each refusal.
    const TExtIniFile saved(IniPath());
    const QList<TDllFltInfo> infos = ReadPluginRegistrations(saved, PluginFilterSection());
    QCOMPARE(infos.size(), 1);
    QCOMPARE(infos[0].Name, QStringLiteral("甲"));
    QCOMPARE(infos[0].FileName, QStringLiteral("Com/liba.so"));
    QCOMPARE(saved.ReadString(QStringLiteral("SYSTEM"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    m_boxes->Clear();
}

// The ini is replaced before opening, so the grid starts as MyFlt, 甲.
void DllFltManageTest::aNameListedInOtherCaseSelectsItsRow()
{
    WriteIni(QStringLiteral("[过滤插件]\r\nMyFlt=1.0&_&测试&_&Com/libfull.so\r\n甲=0.9&_&某&_&Com/liba.so\r\n"));
    auto form = Open();
    form->sgrdDllFlt->setCurrentCell(1, 0);
    // MYFLT matches the existing MyFlt row only when case is ignored.
    Name("MYFLT");
    form->AddLibrary(m_named);
    // The add puts in no second row and shows no message; it selects row 0, the existing MyFlt
    // row, instead of keeping row 1, and the edit box still shows the "full" library path rather
    // than the one just chosen.
    QCOMPARE(Names(*form), (QStringList{"MyFlt", "甲"}));
    QCOMPARE(form->sgrdDllFlt->currentRow(), 0);
    QCOMPARE(form->edtDllFilename->text(), m_full);
    QVERIFY(m_boxes->Messages().isEmpty());
}

QTEST_MAIN(DllFltManageTest)
#include "DllFltManageTest.moc"

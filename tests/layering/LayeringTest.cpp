// How the parts stand on each other, read from the sources and from the build: the units of every
// folder of the tree include each other without a cycle, no two top folders include each other's
// headers, no two headers share a name, only the windows read the program's globals (declared in
// one header), and a program that uses only the bets core links nothing of the database, settings
// or network.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Which units each unit includes. A header is the unit of its base name; a source file belongs to
// the unit whose header it includes first when that header sits beside it (every source includes
// its own header first, and a unit's second source includes that header too), or else to the unit
// of its own base name. The sources under ProgramFolders (tests, benchmarks) are programs, each a
// unit of its own, whatever they include first.
using TUnitGraph = QHash<QString, QSet<QString>>;

TUnitGraph ReadUnits(const QString &root, const QStringList &folders, const QStringList &programFolders = {})
{
    QStringList files;
    for (const QString &folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    QHash<QString, QString> headers; // base name -> its folder
    for (const QString &file : files)
        if (file.endsWith(QLatin1String(".h")))
            headers.insert(QFileInfo(file).completeBaseName(), QFileInfo(file).path());
    const auto isProgram = [&](const QString &file) {
        const QString path = QDir(root).relativeFilePath(file);
        return std::any_of(programFolders.cbegin(), programFolders.cend(),
                           [&](const QString &folder) { return path.startsWith(folder + QLatin1Char('/')); });
    };

    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\.h")"),
                                            QRegularExpression::MultilineOption);
    TUnitGraph graph;
    for (const QString &file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << file.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        QStringList included;
        for (auto it = include.globalMatch(text); it.hasNext();)
            included << QFileInfo(it.next().captured(1)).fileName();
        QString unit = QFileInfo(file).completeBaseName();
        if (file.endsWith(QLatin1String(".cpp")) && !included.isEmpty() && !isProgram(file)
            && headers.value(included.first()) == QFileInfo(file).path())
            unit = included.first();
        QSet<QString> &uses = graph[unit];
        for (const QString &header : included)
            if (header != unit && headers.contains(header))
                uses.insert(header);
    }
    return graph;
}

// The groups of units that reach each other through their includes (strongly connected
// components of more than one unit), each sorted, in name order.
QList<QStringList> Cycles(const TUnitGraph &graph)
{
    QHash<QString, int> index;
    QHash<QString, int> low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> cycles;
    std::function<void(const QString &)> visit = [&](const QString &unit) {
        index[unit] = low[unit] = int(index.size());
        stack << unit;
        onStack.insert(unit);
        for (const QString &next : graph.value(unit)) {
            if (!index.contains(next)) {
                visit(next);
                low[unit] = std::min(low[unit], low[next]);
            } else if (onStack.contains(next)) {
                low[unit] = std::min(low[unit], index[next]);
            }
        }
        if (low[unit] != index[unit])
            return;
        QStringList component;
        QString top;
        do {
            top = stack.takeLast();
            onStack.remove(top);
            component << top;
        } while (top != unit);
        if (component.size() > 1) {
            component.sort();
            cycles << component;
        }
    };
    QStringList units = graph.keys();
    units.sort();
    for (const QString &unit : units)
        if (!index.contains(unit))
            visit(unit);
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

QString Describe(const QList<QStringList> &cycles)
{
    QStringList parts;
    for (const QStringList &c : cycles)
        parts << c.join(QStringLiteral(" ↔ "));
    return parts.join(QStringLiteral("; "));
}

TEST(IncludeCycles, FoundInSmallTrees)
{
    // Files of a tree under "src" as name → its include lines.
    struct Case {
        const char *what;
        QList<QPair<QString, QStringList>> files;
        QList<QStringList> cycles;
        QStringList programFolders = {};
    };
    const Case cases[] = {
        {"each source includes the other's header",
         {{"A.h", {}}, {"A.cpp", {"A.h", "B.h"}}, {"B.h", {}}, {"B.cpp", {"B.h", "A.h"}}},
         {{"A", "B"}}},
        {"three headers in a ring, one of them in a subfolder",
         {{"A.h", {"B.h"}}, {"B.h", {"ui/C.h"}}, {"ui/C.h", {}}, {"ui/C.cpp", {"C.h", "A.h"}}},
         {{"A", "B", "C"}}},
        {"a unit's second source includes its header first",
         {{"A.h", {"Types.h"}}, {"A.cpp", {"A.h"}}, {"Types.h", {}}, {"Types.cpp", {"A.h", "Types.h"}}},
         {}},
        {"layers that only look down",
         {{"Core.h", {}}, {"Core.cpp", {"Core.h"}}, {"Top.h", {"Core.h"}}, {"Top.cpp", {"Top.h", "Core.h", "QtCore.h"}}},
         {}},
        {"a unit's second source beside its header closes the ring",
         {{"A.h", {}}, {"A.cpp", {"A.h"}}, {"ASlots.cpp", {"A.h", "B.h"}}, {"B.h", {"A.h"}}, {"B.cpp", {"B.h"}}},
         {{"A", "B"}}},
        {"a program's main file that includes a lower header first belongs to no unit",
         {{"low/Guard.h", {}}, {"low/Guard.cpp", {"Guard.h"}}, {"top/Form.h", {"Guard.h"}}, {"top/main.cpp", {"Guard.h", "Form.h"}}},
         {}},
        {"a benchmark beside a helper header is a program of its own",
         {{"bench/Bets.h", {}}, {"bench/Pass.h", {"Bets.h"}}, {"bench/bench_pass.cpp", {"Bets.h", "Pass.h"}}},
         {},
         {QStringLiteral("src/bench")}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto &[name, includes] : c.files) {
            const QString path = dir.filePath(QStringLiteral("src/") + name);
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            for (const QString &header : includes)
                f.write(QStringLiteral("#include \"%1\"\n").arg(header).toUtf8());
            f.write("int x;\n");
        }
        EXPECT_EQ(Describe(Cycles(ReadUnits(dir.path(), {QStringLiteral("src")}, c.programFolders))), Describe(c.cycles))
            << c.what;
    }
}

// Every top folder of the checkout that is not a build folder.
QStringList TreeFolders()
{
    QStringList folders;
    const QDir root(QStringLiteral(VQM_SOURCE_DIR));
    for (const QFileInfo &top : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!QFileInfo::exists(top.filePath() + QStringLiteral("/CMakeCache.txt")))
            folders << top.fileName();
    return folders;
}

TEST(IncludeCycles, NoneBetweenTheUnitsOfTheWholeTree)
{
    const QStringList folders = TreeFolders();
    for (const char *folder : {"core", "common", "lottery", "bets", "statistics", "filters", "printing", "mainwindow",
                               "tools", "bench", "tests"})
        ASSERT_TRUE(folders.contains(QLatin1String(folder))) << folder;
    const TUnitGraph graph = ReadUnits(QStringLiteral(VQM_SOURCE_DIR), folders, {QStringLiteral("tests"), QStringLiteral("bench")});
    for (const char *unit : {"BetFile", "dmLottery", "Filter", "DbIni", "unt_ResultFormat", "MainBaseForm", "StatForm",
                             "PrinterUtils", "qzPrtCode"})
        ASSERT_TRUE(graph.contains(QLatin1String(unit))) << unit;
    const QList<QStringList> cycles = Cycles(graph);
    EXPECT_TRUE(cycles.isEmpty()) << Describe(cycles).toStdString();
}

// Which top folders each top folder includes: an edge from A to B when a file under A includes a
// header that exists under B only.
TUnitGraph ReadFolders(const QString &root, const QStringList &folders)
{
    QHash<QString, QSet<QString>> holders; // header file name -> the top folders that hold it
    QList<QPair<QString, QString>> files;  // top folder, file
    for (const QString &folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.append({folder, file});
            if (file.endsWith(QLatin1String(".h")))
                holders[QFileInfo(file).fileName()].insert(folder);
        }
    }
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+\.h)")re"),
                                            QRegularExpression::MultilineOption);
    TUnitGraph graph;
    for (const auto &[folder, file] : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << file.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = include.globalMatch(text); it.hasNext();) {
            const QSet<QString> in = holders.value(QFileInfo(it.next().captured(1)).fileName());
            if (in.size() == 1 && !in.contains(folder))
                graph[folder].insert(*in.cbegin());
        }
    }
    return graph;
}

// The pairs of folders that include each other's headers, as "A ↔ B" in name order.
QStringList BothWays(const TUnitGraph &graph)
{
    QStringList pairs;
    for (auto it = graph.cbegin(); it != graph.cend(); ++it)
        for (const QString &other : it.value())
            if (it.key() < other && graph.value(other).contains(it.key()))
                pairs << it.key() + QStringLiteral(" ↔ ") + other;
    pairs.sort();
    return pairs;
}

TEST(FolderLayers, FoundInSmallTrees)
{
    // Files of a tree as path → its include lines; its top folders are those of the paths.
    struct Case {
        const char *what;
        QList<QPair<QString, QStringList>> files;
        QStringList bothWays;
    };
    const Case cases[] = {
        {"two folders include each other's headers, from their subfolders",
         {{"a/A.h", {}}, {"a/ui/F.cpp", {"B.h"}}, {"b/B.h", {}}, {"b/logic/L.cpp", {"ui/F.h"}}, {"a/ui/F.h", {}}},
         {QStringLiteral("a ↔ b")}},
        {"layers that only look down",
         {{"low/L.h", {}}, {"low/L.cpp", {"L.h"}}, {"top/T.h", {"L.h"}}, {"top/T.cpp", {"T.h", "L.h", "QtCore.h"}}},
         {}},
        {"a header that both folders hold is no edge",
         {{"a/A.h", {}}, {"a/A.cpp", {"A.h", "X.h"}}, {"a/X.h", {}}, {"b/X.h", {}}, {"b/B.cpp", {"A.h"}}},
         {}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QSet<QString> folders;
        for (const auto &[name, includes] : c.files) {
            folders.insert(name.section(QLatin1Char('/'), 0, 0));
            const QString path = dir.filePath(name);
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            for (const QString &header : includes)
                f.write(QStringLiteral("#include \"%1\"\n").arg(header).toUtf8());
            f.write("int x;\n");
        }
        EXPECT_EQ(BothWays(ReadFolders(dir.path(), QStringList(folders.cbegin(), folders.cend()))), c.bothWays) << c.what;
    }
}

TEST(FolderLayers, NoTwoFoldersOfTheTreeIncludeEachOther)
{
    const TUnitGraph graph = ReadFolders(QStringLiteral(VQM_SOURCE_DIR), TreeFolders());
    // The folders really read: the program's windows stand on the statistics, which stand on the filters.
    ASSERT_TRUE(graph.value(QStringLiteral("statistics")).contains(QStringLiteral("filters")));
    ASSERT_TRUE(graph.value(QStringLiteral("mainwindow")).contains(QStringLiteral("statistics")));
    const QStringList bothWays = BothWays(graph);
    EXPECT_TRUE(bothWays.isEmpty()) << bothWays.join(QStringLiteral("; ")).toStdString();
}

TEST(HeaderNames, NoTwoHeadersOfTheTreeShareAName)
{
    // A quoted include finds a header by its name along the include path: of two headers with one
    // name, the file gets whichever comes first there.
    const QDir root(QStringLiteral(VQM_SOURCE_DIR));
    QHash<QString, QStringList> byName;
    for (const QFileInfo &top : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(top.filePath() + QStringLiteral("/CMakeCache.txt")))
            continue; // a build folder
        QDirIterator it(top.filePath(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            byName[QFileInfo(path).fileName()] << root.relativeFilePath(path);
        }
    }
    ASSERT_TRUE(byName.contains(QStringLiteral("InputForm.h")) && byName.contains(QStringLiteral("BetFile.h")));
    QStringList shared;
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        if (it->size() > 1) {
            it->sort();
            shared << it->join(QStringLiteral(", "));
        }
    }
    shared.sort();
    EXPECT_TRUE(shared.isEmpty()) << shared.join(QStringLiteral("; ")).toStdString();
}

// The text of a source with its comments blanked and the insides of its string and character
// literals blanked, line breaks kept: a name in a comment or a message is no use of it.
QString CodeOnly(const QString &text)
{
    QString code = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/')
                state = Line;
            else if (c == u'/' && next == u'*')
                state = Block;
            else if (c == u'"')
                state = String;
            else if (c == u'\'' && !(i > 0 && code[i - 1].isLetterOrNumber())) // not a digit separator
                state = Char;
            if (state == Line || state == Block)
                code[i] = u' ';
            break;
        case Line:
            if (c == u'\n')
                state = Code;
            else
                code[i] = u' ';
            break;
        case Block:
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                ++i;
                state = Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        case String:
        case Char:
            if (c == u'\\') {
                code[i] = u' ';
                if (i + 1 < code.size() && code[i + 1] != u'\n')
                    code[++i] = u' ';
            } else if ((state == String && c == u'"') || (state == Char && c == u'\'')) {
                state = Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        }
    }
    return code;
}

// The program globals the windows' header declares: its extern variables and its functions.
QStringList DeclaredGlobals(const QString &header)
{
    static const QRegularExpression variable(QStringLiteral(R"(^\s*extern\s[^;(]*?(\w+)\s*(\[[^\]]*\])?\s*;)"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression function(QStringLiteral(R"(^\s*[A-Za-z_][\w:<>,\s]*[\s*&]+(\w+)\s*\([^;{]*\)\s*;)"),
                                             QRegularExpression::MultilineOption);
    const QString code = CodeOnly(header);
    QStringList names;
    for (const auto *re : {&variable, &function})
        for (auto it = re->globalMatch(code); it.hasNext();)
            names << it.next().captured(1);
    names.removeDuplicates();
    names.sort();
    return names;
}

// Where the windows' globals may be read: a window (a file under a ui/ folder), the program's main
// file and the printing library's entry point.
bool MayReadGlobals(const QString &path)
{
    return path.contains(QLatin1String("/ui/")) || path == QLatin1String("mainwindow/main.cpp")
           || path == QLatin1String("printing/entry/qzPrtCode.cpp");
}

// Each place under Folders (relative to Root) that declares a global other than in GlobalsHeader
// or reads one of Names where it may not, as "file:line: text".
QStringList GlobalUses(const QString &root, const QStringList &folders, const QString &globalsHeader,
                       const QStringList &names)
{
    static const QRegularExpression declaration(QStringLiteral(R"(\bextern\b(?!\s*"))"));
    const QRegularExpression use(QStringLiteral(R"((?<![\w.>:])(%1)\b)").arg(names.join(u'|')));
    // A member, parameter or local of the same name declared on the line is no use of the global.
    const QRegularExpression sameName(
        QStringLiteral(R"(^\s*(?!(return|case|throw|delete|co_return)\b)[A-Za-z_][\w:<>,*&\s]*[\s*&](%1)\s*[;={\[,)])")
            .arg(names.join(u'|')));
    QStringList found;
    const QDir base(root);
    for (const QString &folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = base.relativeFilePath(it.next());
            if (path == globalsHeader)
                continue;
            QFile f(root + QLatin1Char('/') + path);
            if (!f.open(QIODevice::ReadOnly))
                ADD_FAILURE() << "cannot read " << path.toStdString();
            const QStringList lines = CodeOnly(QString::fromUtf8(f.readAll())).split(u'\n');
            for (qsizetype n = 0; n < lines.size(); ++n) {
                const bool declares = declaration.match(lines[n]).hasMatch();
                const bool reads = !names.isEmpty() && !MayReadGlobals(path) && use.match(lines[n]).hasMatch()
                                   && !sameName.match(lines[n]).hasMatch();
                if (declares || reads)
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(lines[n].simplified());
            }
        }
    }
    found.sort();
    return found;
}

TEST(ProgramGlobals, FoundInSmallTrees)
{
    const QString header = QStringLiteral("common/ui/AppGlobals.h");
    const QString globals = QStringLiteral("class TSession;\n"
                                           "// The session.\n"
                                           "TSession &AppSession();\n"
                                           "extern TIni *AppIni;\n"
                                           "extern QString UserId; // set at start\n"
                                           "extern std::array<QString, 10> WorkFiles;\n");
    struct Case {
        const char *what;
        QString path;
        QString text;
        bool found;
    };
    const Case cases[] = {
        {"logic reads the settings", "filters/Factory.cpp", "int x = AppIni->ReadInteger(\"a\", \"b\", 1);", true},
        {"logic calls the session", "bets/Chip.cpp", "const auto &l = AppSession().Lottery;", true},
        {"logic declares a global of its own", "lottery/Vars.h", "extern int BigCodeMin;", true},
        {"a window declares a global outside the header", "bets/ui/Form.h", "extern QString Caption;", true},
        {"a window reads them", "bets/ui/Form.cpp", "AppIni->WriteBool(\"a\", \"b\", AppSession().ShowChipInfo);", false},
        {"the program's main file reads them", "mainwindow/main.cpp", "AppIni = nullptr;", false},
        {"a comment and a message name them", "bets/Chip.cpp",
         "// reads AppIni\n/* AppSession() */ Raise(\"AppIni\"); char c = 'A';", false},
        {"a member or parameter of the same name", "common/Report.h", "s.UserId = r->UserId; Report::WorkFiles();", false},
        {"a member declared with the same name", "common/Report.h", "struct R {\n    QString UserId;\n};", false},
        {"a local made from the global", "common/Report.cpp", "const QString id = UserId;", true},
        {"the global returned", "common/Report.cpp", "return UserId;", true},
        {"a C interface", "filters/plugin.h", "extern \"C\" {\nextern \"C\" int Load();", false},
        {"a longer name", "common/User.cpp", "QString UserIdText; int AppIniCount;", false},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto &[path, text] : {std::pair{header, globals}, std::pair{c.path, c.text}}) {
            QDir().mkpath(QFileInfo(dir.filePath(path)).path());
            QFile f(dir.filePath(path));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        const QStringList names = DeclaredGlobals(globals);
        ASSERT_EQ(names, (QStringList{"AppIni", "AppSession", "UserId", "WorkFiles"}));
        const QString top = c.path.section(u'/', 0, 0);
        EXPECT_EQ(!GlobalUses(dir.path(), {top}, header, names).isEmpty(), c.found) << c.what;
    }
}

TEST(ProgramGlobals, OnlyTheWindowsReadThemAndOneHeaderDeclaresThem)
{
    const QString header = QStringLiteral("common/ui/AppGlobals.h");
    QFile f(QStringLiteral(VQM_SOURCE_DIR) + QLatin1Char('/') + header);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << header.toStdString();
    const QStringList names = DeclaredGlobals(QString::fromUtf8(f.readAll()));
    for (const char *name : {"AppSession", "dmLottery", "FilterFactory", "AppIni", "UserIni", "SettingsDB"})
        ASSERT_TRUE(names.contains(QLatin1String(name))) << name;
    QStringList folders = TreeFolders();
    folders.removeAll(QStringLiteral("tests"));
    folders.removeAll(QStringLiteral("bench"));
    const QStringList uses = GlobalUses(QStringLiteral(VQM_SOURCE_DIR), folders, header, names);
    EXPECT_TRUE(uses.isEmpty()) << uses.join(u'\n').toStdString();
}

TEST(BetsCore, AProgramOfTheCoreLinksOnlyTheCore)
{
    QFile map(QStringLiteral(VQM_BETCORE_LINK_MAP));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly)) << "the link map of vqm_betcore_program is missing";
    const QString text = QString::fromUtf8(map.readAll());

    // Objects taken from static libraries: "libname.a(Unit.cpp.o)".
    static const QRegularExpression member(QStringLiteral(R"(([^\s/()]+\.a)\(([^)\s]+)\))"));
    QHash<QString, QSet<QString>> taken;
    for (auto it = member.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        taken[m.captured(1)].insert(m.captured(2));
    }
    // The program really uses the core, so the map names its units.
    ASSERT_TRUE(taken.value(QStringLiteral("libvqmbetcore.a")).contains(QStringLiteral("BetFile.cpp.o")));
    ASSERT_TRUE(taken.value(QStringLiteral("libvqmbetcore.a")).contains(QStringLiteral("Combination.cpp.o")));
    const QSet<QString> allowed = {QStringLiteral("libvqmbetcore.a"), QStringLiteral("libqzcommon_core.a")};
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
        EXPECT_TRUE(allowed.contains(it.key()))
            << it.key().toStdString() << " linked into the core program: " << QStringList(it.value().values()).join(u' ').toStdString();

    // Shared libraries the program loads: none of the database, settings stores or network.
    static const QRegularExpression load(QStringLiteral(R"(^LOAD (\S+))"), QRegularExpression::MultilineOption);
    QStringList loaded;
    for (auto it = load.globalMatch(text); it.hasNext();)
        loaded << QFileInfo(it.next().captured(1)).fileName();
    ASSERT_FALSE(loaded.isEmpty());
    for (const QString &library : loaded)
        for (const char *forbidden : {"sqlcipher", "sqlite", "curl", "libz.", "usb"})
            EXPECT_FALSE(library.contains(QLatin1String(forbidden))) << library.toStdString();
}

} // namespace

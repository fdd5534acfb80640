#include "ExceptionReport.h"

#include "QzREST.h"
#include "ga.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <link.h>
#include <sys/utsname.h>

namespace {

QString DateTimeText(const QDateTime &time)
{
    return time.toString(ShortDateFormat() + QLatin1Char(' ') + TimeFormat());
}

void AddStack(QStringList &lines, const TReportStack &stack)
{
    lines.append(QStringLiteral("Stack list, generated %1").arg(DateTimeText(stack.Generated)));
    lines.append(stack.Lines);
}

QByteArray ReadSystemFile(const char *name)
{
    QFile file(QString::fromLatin1(name));
    // Files under /proc report no size: read until the end.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "key : value" lines up to the first empty line (the first processor).
QByteArray FieldOf(const QByteArray &text, const QByteArray &key)
{
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

QString ReportRuleLine(int width, QChar ch)
{
    return QString(std::max(width, 0), ch);
}

QString EndedMessage(const QString &message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A sentence that already ends, in either script, takes no second full stop.
    static const QString kEnds = QStringLiteral(".!?。！？");
    if (text.isEmpty() || !kEnds.contains(text.back()))
        text += QLatin1Char('.');
    return text;
}

QStringList ReportHeadLines(const TReportHead &head, const QString &rule)
{
    QStringList lines;
    lines.append(rule);
    lines.append(QStringLiteral("Exception log with detailed tech info. Generated on %1.").arg(DateTimeText(head.Generated)));
    lines.append(QStringLiteral("You may send it to the application vendor, helping him to understand what had happened."));
    lines.append(QStringLiteral(" Application title: %1").arg(head.AppTitle));
    lines.append(QStringLiteral(" Application file: %1").arg(head.AppFile));
    lines.append(rule);
    lines.append(QStringLiteral("Exception class: %1").arg(head.ClassName));
    if (head.HasMessage)
        lines.append(QStringLiteral("Exception message: %1").arg(EndedMessage(head.Message)));
    if (head.FromThread)
        lines.append(QStringLiteral("Thread: %1").arg(head.ThreadText));
    else
        lines.append(QStringLiteral("Exception address: %1").arg(QString::number(head.Address, 16).toUpper(), 16, QLatin1Char('0')));
    lines.append(rule);
    return lines;
}

QStringList ReportBodyLines(const TReportBody &body, const QString &rule)
{
    QStringList lines;
    lines.append(QStringLiteral("Main thread ID = %1").arg(body.MainThreadId));
    lines.append(QStringLiteral("Exception thread ID = %1").arg(body.ExceptionThreadId));
    lines.append(rule);

    if (!body.ExceptionStack.Lines.isEmpty()) {
        lines.append(QStringLiteral("Exception stack"));
        AddStack(lines, body.ExceptionStack);
        lines.append(rule);
    }
    if (!body.MainStack.Lines.isEmpty()) {
        lines.append(QStringLiteral("Call stack for main thread"));
        AddStack(lines, body.MainStack);
        lines.append(rule);
    }
    // Threads whose stacks cannot be taken are still named, so that the report shows what ran.
    for (const TReportThread &thread : body.OtherThreads) {
        if (thread.Id == body.ExceptionThreadId)
            continue;
        lines.append(QStringLiteral("Call stack for thread %1 %2 \"%3\"").arg(thread.Id).arg(thread.Info, thread.Name));
        if (!thread.Stack.Lines.isEmpty())
            AddStack(lines, thread.Stack);
        lines.append(rule);
    }

    const TSystemReport &s = body.System;
    lines.append(QStringLiteral("System   : %1 %2, Version: %3.%4, Build: %5, \"%6\"")
                     .arg(s.OsName, s.ProductType)
                     .arg(s.Major)
                     .arg(s.Minor)
                     .arg(s.Build, 0, 16)
                     .arg(s.ServicePack));
    lines.append(QStringLiteral("Processor: %1, %2, %3 MHz").arg(s.CpuVendor, s.CpuName).arg(s.CpuMHz)
                 + s.CpuMarks.join(QString()));
    lines.append(QStringLiteral("Memory: %1; free %2").arg(s.MemoryMiB).arg(s.FreeMemoryMiB));
    lines.append(QStringLiteral("Display  : %1x%2 pixels, %3 bpp").arg(s.ScreenWidth).arg(s.ScreenHeight).arg(s.ScreenDepth));
    lines.append(rule);

    if (body.ModulesKnown) {
        lines.append(QStringLiteral("List of loaded modules:"));
        QList<TReportModule> modules = body.Modules;
        std::stable_sort(modules.begin(), modules.end(),
                         [](const TReportModule &a, const TReportModule &b) { return a.Address < b.Address; });
        // Shared objects here are placed anywhere and carry no version resource.
        for (const TReportModule &module : modules) {
            lines.append(QStringLiteral("[%1] %2").arg(module.Address, 8, 16, QLatin1Char('0')).arg(module.Path));
            lines.append(QString(11, QLatin1Char(' ')) + QStringLiteral("(no module version info)"));
        }
        lines.append(rule);
    }

    if (!body.ActiveControls.isEmpty()) {
        lines.append(QStringLiteral("Active Controls hierarchy:"));
        for (const auto &control : body.ActiveControls)
            lines.append(QStringLiteral("%1 \"%2\"").arg(control.first, control.second));
        lines.append(rule);
    }
    return lines;
}

void ParseCpuInfo(const QByteArray &text, TSystemReport &system)
{
    system.CpuVendor = QString::fromUtf8(FieldOf(text, "vendor_id"));
    system.CpuName = QString::fromUtf8(FieldOf(text, "model name"));
    system.CpuMHz = qRound(FieldOf(text, "cpu MHz").toDouble());
    const QList<QByteArray> flags = FieldOf(text, "flags").split(' ');
    // The report's marks in its order, each with the flag that shows it ("pni" is SSE3).
    static const QList<QPair<QByteArray, QString>> marks = {
        {"mmxext", QStringLiteral(" MMXex")},   {"mmx", QStringLiteral(" MMX")},
        {"sse", QStringLiteral(" SSE")},        {"sse2", QStringLiteral(" SSE2")},
        {"pni", QStringLiteral(" SSE3")},       {"ssse3", QStringLiteral(" SSSE3")},
        {"sse4_1", QStringLiteral(" SSE41")},   {"sse4_2", QStringLiteral(" SSE42")},
        {"sse4a", QStringLiteral(" SSE4A")},    {"3dnowext", QStringLiteral(" 3DNow!ex")},
        {"3dnow", QStringLiteral(" 3DNow!")},   {"lm", QStringLiteral(" 64 bits")},
        {"nx", QStringLiteral(" DEP")},
    };
    system.CpuMarks.clear();
    for (const auto &mark : marks) {
        if (flags.contains(mark.first))
            system.CpuMarks.append(mark.second);
    }
}

void ParseMemInfo(const QByteArray &text, TSystemReport &system)
{
    auto kib = [&text](const QByteArray &key) -> qint64 {
        for (const QByteArray &line : text.split('\n')) {
            if (line.startsWith(key + ':'))
                return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    };
    system.MemoryMiB = kib("MemTotal") / 1024;
    system.FreeMemoryMiB = kib("MemAvailable") / 1024;
}

QString ParseOsRelease(const QByteArray &text)
{
    QString name;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        QByteArray value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (key == "PRETTY_NAME")
            return QString::fromUtf8(value);
        if (key == "NAME")
            name = QString::fromUtf8(value);
    }
    return name;
}

TSystemReport GatherSystemReport()
{
    TSystemReport system;
    system.OsName = ParseOsRelease(ReadSystemFile("/etc/os-release"));
    utsname names{};
    if (uname(&names) == 0) {
        system.ProductType = QString::fromUtf8(names.sysname);
        const QStringList release = QString::fromUtf8(names.release).split(QLatin1Char('.'));
        system.Major = release.value(0).toInt();
        system.Minor = release.value(1).toInt();
        system.Build = release.value(2).section(QLatin1Char('-'), 0, 0).toInt();
        system.ServicePack = QString::fromUtf8(names.version);
    }
    ParseCpuInfo(ReadSystemFile("/proc/cpuinfo"), system);
    ParseMemInfo(ReadSystemFile("/proc/meminfo"), system);
    return system;
}

bool GatherModules(QList<TReportModule> &modules)
{
    modules.clear();
    const int rc = dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) -> int {
            auto *list = static_cast<QList<TReportModule> *>(data);
            QString path = QString::fromLocal8Bit(info->dlpi_name);
            // The program itself comes without a name.
            if (path.isEmpty() && list->isEmpty())
                path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
            if (!path.isEmpty())
                list->append({static_cast<quint64>(info->dlpi_addr), path});
            return 0;
        },
        &modules);
    return rc == 0 && !modules.isEmpty();
}

QString PostErrorReport(const QString &apiHost, const QString &userId, const QString &report)
{
    const QString url = QStringLiteral("http://") + apiHost + QStringLiteral("/bug/vqm");
    const QList<THttpFormPart> fields = {
        THttpFormPart::Text("qz", userId.toUtf8()),
        THttpFormPart::Text("mobile", QByteArray()),
        THttpFormPart::Text("body", report.toUtf8()),
    };
    THttpReply reply;
    // The reply's text ("ok") changes nothing; only a report the server did not take is told.
    if (!HttpPostForm(url, fields,
                      QByteArrayLiteral("Accept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)"),
                      reply, 64 * 1024))
        return QStringLiteral("错误报告发送失败：无法连接服务器 %1").arg(apiHost);
    if (reply.Status < 200 || reply.Status > 299)
        return QStringLiteral("错误报告发送失败：服务器拒绝接收（HTTP %1）").arg(reply.Status);
    return QString();
}

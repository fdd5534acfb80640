#include "qzid.h"

#include <QFile>
#include <QSysInfo>

#include <atomic>
#include <ctime>
#include <mutex>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<uint32_t> g_machineValue{0};
std::atomic<uint32_t> g_counter{0};
std::once_flag g_seeded;

void SetState(uint32_t machineValue, uint32_t counter)
{
    g_machineValue = machineValue & 0xFFFFFFu;
    g_counter = counter;
}

uint32_t TickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

// The local date and time counted in seconds since 1970-01-01 as if it were UTC.
uint32_t LocalUnixTime()
{
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return static_cast<uint32_t>(static_cast<uint64_t>(timegm(&local)));
}

uint32_t ThreadIdLow16()
{
    return static_cast<uint32_t>(syscall(SYS_gettid)) & 0xFFFFu;
}

void SeedFromMachine()
{
    QFile file(QStringLiteral("/etc/machine-id"));
    QString machineId;
    if (file.open(QIODevice::ReadOnly))
        machineId = QString::fromLatin1(file.readLine(64)).trimmed();
    int32_t value = qzid::MachineValueFromId(machineId);
    if (value < 0) {
        QString host = QSysInfo::machineHostName();
        if (host.isEmpty())
            host = qEnvironmentVariable("HOSTNAME");
        value = static_cast<int32_t>(qzid::FoldComputerName(host));
    }
    SetState(static_cast<uint32_t>(value), TickCount());
}

void EnsureSeeded()
{
    std::call_once(g_seeded, SeedFromMachine);
}

} // namespace

void InitObjectIdSeed()
{
    std::call_once(g_seeded, [] {});
    SeedFromMachine();
}

QString TBSONObjectIdGenerator::Generate()
{
    EnsureSeeded();
    const uint32_t counter = g_counter.fetch_add(1) + 1;
    return QStringLiteral("%1%2%3%4")
        .arg(LocalUnixTime(), 8, 16, QLatin1Char('0'))
        .arg(g_machineValue.load() & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
        .arg(ThreadIdLow16(), 4, 16, QLatin1Char('0'))
        .arg(counter & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString NewObjectId()
{
    return TBSONObjectIdGenerator::Generate();
}

namespace qzid {

int32_t MachineValueFromId(const QString &machineId)
{
    if (machineId.size() < 6)
        return -1;
    int32_t value = 0;
    for (qsizetype i = 0; i < 6; ++i) {
        const int digit = QStringView(u"0123456789abcdef").indexOf(machineId.at(i).toLower());
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

uint32_t FoldComputerName(const QString &name)
{
    uint32_t value = 0x010101;
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9')
            value = (value * 36 + (c - u'0')) % 0x1000000u;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            value = (value * 36 + (c % 32) + 9) % 0x1000000u;
    }
    return value;
}

void SeedObjectIds(uint32_t machineValue, uint32_t counter)
{
    std::call_once(g_seeded, [] {});
    SetState(machineValue, counter);
}

uint32_t MachineValue()
{
    EnsureSeeded();
    return g_machineValue.load();
}

} // namespace qzid

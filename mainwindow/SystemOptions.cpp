/*
 * Reads and writes the "SYSTEM" options through one table that pairs each ini key with a member
 * pointer of TSystemOptions. Both reading and writing walk the same keys in the same order, and
 * std::visit picks the typed ini call. The undo count is stored one higher under its own key. The
 * file also parses /proc/meminfo, formats megabytes, and recovers device pixel sizes from Qt's
 * logical sizes.
 */
#include "SystemOptions.h"

#include "AppPath.h"
#include "unt_IniFile.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QList>
#include <QtMath>

#include <variant>

namespace {

const QString kSystem = QStringLiteral("SYSTEM");
constexpr int kMaxUndoSteps = 100;
constexpr int kFreshUndoSteps = 1;

// The keys in the order they are read and written, each with its option; an option's default is
// its value in a new TSystemOptions. "RecordEdit" follows them with a rule of its own.
struct TOptionKey {
    const char *Key;
    // The alternative's type chooses ReadInteger, ReadBool or ReadString. A member of any other
    // type needs a new alternative plus a lambda in both visits.
    std::variant<int TSystemOptions::*, bool TSystemOptions::*, QString TSystemOptions::*> Option;
};
const TOptionKey kKeys[] = {
    {"pageConfig", &TSystemOptions::PageIndex},
    {"chkShowExceed", &TSystemOptions::ShowExceed},
    {"chkAutoUpdateInfo", &TSystemOptions::AutoUpdateInfo},
    {"DefaultChipDir", &TSystemOptions::DefaultChipDir},
    {"ShowChipInfo", &TSystemOptions::ShowChipInfo},
    {"ShowFltInfo", &TSystemOptions::ShowFltInfo},
    {"UncombineBeforeFlt", &TSystemOptions::UncombineBeforeFlt},
    {"AutoLoadProj", &TSystemOptions::AutoLoadProj},
    {"rdbUseProxy", &TSystemOptions::UseProxy},
    {"edtProxyIP", &TSystemOptions::ProxyIP},
    {"edtProxyPort", &TSystemOptions::ProxyPort},
    {"rdbUseSysProxy", &TSystemOptions::UseSysProxy},
    {"rdbNotUseProxy", &TSystemOptions::NotUseProxy},
};
const QString kUndoKey = QStringLiteral("RecordEdit");

// Merges the three lambdas into one visitor with all their call operators. The deduction guide
// lets TOverloaded{...} be written without naming the lambda types.
template <typename... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <typename... F>
TOverloaded(F...) -> TOverloaded<F...>;

} // namespace

QString DefaultUserDir()
{
    return AppPath::AccountDataFile(QStringLiteral("User")) + u'/';
}

TSystemOptions ReadSystemOptions(TExtIniFile &ini)
{
    TSystemOptions o;
    // Set before the loop so the missing-key default is the account's User folder and not an empty
    // string.
    o.DefaultChipDir = DefaultUserDir();
    for (const TOptionKey &k : kKeys) {
        const QString key = QString::fromLatin1(k.Key);
        // Each read's default is the member's current value, which is its initializer in the
        // struct.
        std::visit(TOverloaded{[&](int TSystemOptions::*f) { o.*f = ini.ReadInteger(kSystem, key, o.*f); },
                               [&](bool TSystemOptions::*f) { o.*f = ini.ReadBool(kSystem, key, o.*f); },
                               [&](QString TSystemOptions::*f) { o.*f = ini.ReadString(kSystem, key, o.*f); }},
                   k.Option);
    }
    // A fresh install shows one step, the least the dialog's own OK accepts.
    o.UndoSteps = qBound(0, ini.ReadInteger(kSystem, kUndoKey, kFreshUndoSteps + 1) - 1, kMaxUndoSteps);
    // UndoSteps is the stored value less one, clamped to 0..100. A missing key reads 2 and gives
    // 1; a stored 0 gives -1, clamped to 0; a stored 500 gives 100.
    return o;
}

bool WriteSystemOptions(TExtIniFile &ini, const TSystemOptions &o)
{
    for (const TOptionKey &k : kKeys) {
        const QString key = QString::fromLatin1(k.Key);
        std::visit(TOverloaded{[&](int TSystemOptions::*f) { ini.WriteInteger(kSystem, key, o.*f); },
                               [&](bool TSystemOptions::*f) { ini.WriteBool(kSystem, key, o.*f); },
                               [&](QString TSystemOptions::*f) { ini.WriteString(kSystem, key, o.*f); }},
                   k.Option);
    }
    // All the table's keys are already written by this point; only "RecordEdit" is skipped.
    if (o.UndoSteps == 0)
        return false;
    // Stored one higher to match the read's minus one: 5 steps are stored as 6.
    ini.WriteInteger(kSystem, kUndoKey, o.UndoSteps + 1);
    return true;
}

void ApplySystemOptions(TSession &session, const TSystemOptions &options)
{
    session.WorkFiles[wfUserDir] = options.DefaultChipDir;
    session.ShowChipInfo = options.ShowChipInfo;
    session.ShowFltInfo = options.ShowFltInfo;
}

TMemoryStatus ParseMemInfo(const QByteArray &text)
{
    TMemoryStatus status;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        // Only these two names are taken. If a name repeats, the later line overwrites the
        // earlier.
        qint64 *target = name == "MemTotal" ? &status.TotalBytes
                         : name == "MemAvailable" ? &status.AvailableBytes
                                                  : nullptr;
        if (!target)
            continue;
        // "  16318480 kB"
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kb = fields.value(0).toLongLong(&ok);
        // A number that fails to parse leaves the field at 0.
        if (ok)
            *target = kb * 1024;
    }
    return status;
}

TMemoryStatus ReadMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file of the proc system reports no size: read it to its end.
    return ParseMemInfo(file.readAll());
}

QString MegabyteText(qint64 bytes)
{
    constexpr qint64 kMB = 1048576;
    // Adding half a megabyte rounds to the nearest. 1572864 bytes (1.5 MB) gives 2; one byte less
    // gives 1.
    return QStringLiteral("%1 MB").arg((bytes + kMB / 2) / kMB);
}

QSize DevicePixels(const QSize &logical, qreal ratio)
{
    const qreal inverse = qreal(1) / ratio; // Qt scales the device size by this, then rounds
    const auto side = [ratio, inverse](int size) {
        const qreal centre = size * ratio;
        int best = -1;
        // Candidates lie within one ratio of centre, and each is kept only if scaling back rounds
        // to the logical size. Example: 683 at 1.5 scans 1023..1026. 1024 and 1025 both round back
        // to 683, and the even 1024 wins.
        for (int device = qFloor(centre - ratio); device <= qCeil(centre + ratio); ++device) {
            if (device < 0 || qRound(device * inverse) != size)
                continue;
            const bool even = device % 2 == 0;
            const bool bestEven = best % 2 == 0;
            // While best is -1, -1 % 2 is -1, so bestEven is false, but the best < 0 test takes
            // the first fit anyway. Afterwards even beats odd, and within the same parity the
            // nearer one wins.
            if (best < 0 || (even && !bestEven) || (even == bestEven && qAbs(device - centre) < qAbs(best - centre)))
                best = device;
        }
        // When no device size rounds back to the logical one, the rounded product is used.
        return best < 0 ? qRound(centre) : best;
    };
    return {side(logical.width()), side(logical.height())};
}

/*
 * Holds a filter set as owned filters looked up by a case-insensitive name key, and moves the set
 * to and from an INI file. The 过滤 section keeps each condition in one-line form; the 容错 section
 * keeps tolerance memberships and the total range. On load, conditions over a byte limit are
 * spilled to temporary files, and PrepareAll reads them back only if this process wrote them, then
 * prepares every filter against one context. A name that is neither a registered class nor an
 * accepted plug-in becomes a placeholder filter.
 */
#include "FilterFactory.h"

#include "qztempfile.h"

#include "AppPath.h"
#include "CommFilterBase.h"
#include "FilterCatalog.h"
#include "FileIO.h"
#include "Progress.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "qzid.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

const QString kSectionFilters = QStringLiteral("过滤");
const QString kSectionTolerance = QStringLiteral("容错");
const QString kKeyAdvanced = QStringLiteral("高级过滤");
const QString kKeyTotal = QStringLiteral("总容错");
// Conditions whose GBK encoding exceeds this many bytes are spilled to a work file on load
// (SpillCondition).
constexpr qsizetype kSpillLimit = 2000;

// The files this program spilled conditions into (work files of its private temporary folder,
// deleted at exit): only those are ever read back.
struct TSpillStore
{
    // Guards files: SpillCondition inserts and ResolveCondition looks up under this lock.
    QMutex lock;
    QSet<QString> files;
};

TSpillStore &Spills()
{
    static TSpillStore store;
    return store;
}

// A filter name as part of a file name: letters and digits stay, anything else (path separators,
// dots) becomes "_".
QString FileNamePart(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        out += (c.isLetterOrNumber() || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    // Output is capped at 64 characters; "a/b.c" becomes "a_b_c".
    return out.left(64);
}

// Whole names of a "name|name|" text.
bool NameListHas(const QString &list, const QString &name)
{
    // Needed because "a|b|" splits with a trailing empty entry, which an empty name would
    // otherwise match.
    if (name.isEmpty())
        return false;
    const QStringList names = list.split(QLatin1Char('|'));
    // Matches whole names only: "ab" is not found in "abc|".
    return names.contains(name);
}

TFilterFactoryBase::TPluginCreator &PluginCreator()
{
    // Process-wide, shared by every factory and replaced by SetPluginCreator.
    static TFilterFactoryBase::TPluginCreator creator;
    return creator;
}

TFilterFactoryBase::TPluginRegistry &PluginRegistry()
{
    static TFilterFactoryBase::TPluginRegistry registry;
    return registry;
}

} // namespace

// --- TFilterFactoryBase ---

TFilterFactoryBase::TFilterFactoryBase() = default;

TFilterFactoryBase::~TFilterFactoryBase()
{
    Clear();
}

TFilter *TFilterFactoryBase::Items(int index) const
{
    // An out-of-range index gives nullptr instead of failing.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_filters[size_t(index)].get();
}

TFilter *TFilterFactoryBase::Add(std::unique_ptr<TFilter> filter)
{
    m_filters.push_back(std::move(filter));
    // The factory keeps ownership. The returned pointer stays valid while the vector grows,
    // because only the unique_ptr moves; it is invalidated by Clear.
    return m_filters.back().get();
}

void TFilterFactoryBase::Clear()
{
    m_filters.clear();
}

QString TFilterFactoryBase::NameKey(const QString &name)
{
    // Trims blanks and lowers only ASCII A–Z, so " Sum " and "sum" share the key "sum", while
    // other letters compare as written.
    QString key = name.trimmed();
    for (QChar &c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

int TFilterFactoryBase::IndexOfName(const QString &name) const
{
    const QString key = NameKey(name);
    // Linear search; the first filter whose key matches wins.
    for (size_t i = 0; i < m_filters.size(); ++i)
        if (NameKey(m_filters[i]->Name) == key)
            return int(i);
    return -1;
}

TFilter *TFilterFactoryBase::FindByKey(const QString &key) const
{
    // IndexOfName normalises again, which leaves an existing key unchanged.
    const int index = IndexOfName(key);
    return index < 0 ? nullptr : m_filters[size_t(index)].get();
}

TFilter *TFilterFactoryBase::AddPlugin(const QString &name, const QString &path)
{
    const QString key = NameKey(name);
    // A filter already under this key is returned and Path is ignored, so no duplicate is added.
    if (TFilter *existing = FindByKey(key))
        return existing;
    // The plug-in is created under the lowered key.
    return Add(CreatePlugin(key, path));
}

void TFilterFactoryBase::SetPluginCreator(TPluginCreator creator, TPluginRegistry registry)
{
    PluginCreator() = std::move(creator);
    PluginRegistry() = std::move(registry);
}

bool TFilterFactoryBase::HasPluginCreator()
{
    return bool(PluginCreator());
}

QString TFilterFactoryBase::PluginFolder()
{
    return QDir::cleanPath(AppPath::ProgramDir() + QStringLiteral("/Com"));
}

TFilterFactoryBase::TPluginPath TFilterFactoryBase::PluginLibraryPath(const QString &registration, QString &path,
                                                                      QString *reason)
{
    path.clear();
    // Needs at least three "&_&"-separated parts, and the third names the library file; anything
    // shorter is Missing.
    const QStringList parts = registration.split(QStringLiteral("&_&"));
    if (parts.size() < 3)
        return TPluginPath::Missing;
    return PluginFilePath(parts[2], path, reason);
}

TFilterFactoryBase::TPluginPath TFilterFactoryBase::PluginFilePath(const QString &fileName, QString &path,
                                                                   QString *reason)
{
    const QString library = AppPath::NormalizeSeparators(fileName.trimmed());
    // A Windows drive path ("C:/...") is absolute there and outside the plug-in folder here.
    const bool drive = library.size() >= 2 && library[1] == QLatin1Char(':');
    // Relative names match the folders on disk without regard to case, as on Windows.
    path = QDir::cleanPath(drive || QDir::isAbsolutePath(library)
                               ? library
                               : AppPath::ResolveUnder(AppPath::ProgramDir(), library));
    // An empty name or a drive path is refused without touching the disk. Any other path goes to
    // PluginRefusal, where an empty answer means accepted.
    const QString why = library.isEmpty() || drive ? OutsidePluginFolder() : PluginRefusal(path);
    if (reason)
        *reason = why;
    return why.isEmpty() ? TPluginPath::Accepted : TPluginPath::Refused;
}

namespace {

// Owned by the user running the program, or by the system.
bool OwnedHere(const QFileInfo &info)
{
    // The owner must be the effective user or root (uid 0).
    return info.ownerId() == ::geteuid() || info.ownerId() == 0;
}

// Whether Gid is the user's own private group: the user's primary group, named after the user,
// with no member listed and no other user's primary group. Only then does group write give
// nobody else a hand on the file.
bool IsOwnPrivateGroup(gid_t gid)
{
    const uid_t uid = ::geteuid();
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may report no limit (−1), so 16384 bytes are used then.
    std::vector<char> userBuffer(size_t(size > 0 ? size : 16384));
    passwd user{};
    passwd *foundUser = nullptr;
    // A failed lookup, or a primary group other than gid, means the group is not private.
    if (::getpwuid_r(uid, &user, userBuffer.data(), userBuffer.size(), &foundUser) != 0 || !foundUser
        || user.pw_gid != gid)
        return false;
    size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> groupBuffer(size_t(size > 0 ? size : 16384));
    group entry{};
    group *foundGroup = nullptr;
    // A group with many members may need a larger buffer.
    int error = 0;
    // Doubles the buffer on ERANGE up to 16 MiB; past that the error stays and the group counts as
    // not private.
    while ((error = ::getgrgid_r(gid, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup)) == ERANGE
           && groupBuffer.size() < (size_t(1) << 24))
        groupBuffer.resize(groupBuffer.size() * 2);
    // The group must carry the user's name and list no members.
    if (error != 0 || !foundGroup || qstrcmp(entry.gr_name, user.pw_name) != 0
        || (entry.gr_mem && entry.gr_mem[0]))
        return false;
    bool alone = true;
    ::setpwent();
    // Scans the password database for any other user whose primary group is gid.
    while (const passwd *other = ::getpwent())
        if (other->pw_gid == gid && other->pw_uid != uid) {
            alone = false;
            break;
        }
    ::endpwent();
    return alone;
}

// Writable by anyone but the user: by all, or through a group that is not the user's own.
bool WritableByOthers(const QFileInfo &info)
{
    const QFileDevice::Permissions mode = info.permissions();
    // World write always counts; group write counts only when the group is not the user's private
    // group.
    return (mode & QFileDevice::WriteOther)
           || ((mode & QFileDevice::WriteGroup) && !IsOwnPrivateGroup(gid_t(info.groupId())));
}

} // namespace

QString TFilterFactoryBase::OutsidePluginFolder()
{
    return QStringLiteral("原因：只装入程序文件夹的插件目录 %1/ 中的插件。").arg(PluginFolder());
}

QString TFilterFactoryBase::PluginRefusal(const QString &path)
{
    // Checks run in this order: location, then the plug-in folder itself, then the file, then each
    // folder up to the plug-in folder.
    if (!InPluginFolder(path))
        return OutsidePluginFolder();
    const QString folder = PluginFolder();
    const QFileInfo com(folder);
    // A missing plug-in folder passes here; a linked or foreign-owned one refuses every library.
    if (com.isSymLink() || (com.exists() && !OwnedHere(com)))
        return QStringLiteral("原因：插件目录 %1/ 不是程序文件夹自己的目录（它是链接，或属于其他用户）。").arg(folder);
    const QFileInfo file(path);
    if (!file.exists())
        return QString(); // nothing to load: loading it fails on its own
    if (!OwnedHere(file))
        return QStringLiteral("原因：插件文件属于其他用户。");
    if (WritableByOthers(file))
        return QStringLiteral("原因：插件文件可被其他用户写入。");
    // Every folder from the library's up to the plug-in folder (links already led inside it).
    const QString top = com.canonicalFilePath();
    // Walks from the file's real folder up through its parents. For Com/a/b/x.so it checks
    // Com/a/b, Com/a, then Com, and stops because that equals top.
    for (QFileInfo dir(file.canonicalPath());; dir = QFileInfo(dir.absolutePath())) {
        if (!OwnedHere(dir) || WritableByOthers(dir))
            return QStringLiteral("原因：插件所在的目录 %1/ 可被其他用户写入。").arg(dir.absoluteFilePath());
        // Also stops once the path leaves the plug-in folder, so the walk never climbs above it.
        if (dir.absoluteFilePath() == top || !dir.absoluteFilePath().startsWith(top + QLatin1Char('/')))
            break;
    }
    return QString();
}

bool TFilterFactoryBase::InPluginFolder(const QString &path)
{
    const QString folder = PluginFolder();
    // The lexical check comes first. The folder itself and a sibling such as ".../Comx/..." fail,
    // because "/" must follow the folder name.
    if (!QDir::isAbsolutePath(path) || !QDir::cleanPath(path).startsWith(folder + QLatin1Char('/')))
        return false;
    // A link inside the folder must not lead out of it.
    const QFileInfo info(path);
    // For an existing path or a dangling link, the resolved target must lie inside the resolved
    // folder; a dangling link resolves to empty and fails. A plain missing path passes on the
    // lexical check alone.
    if (info.exists() || info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || realFolder.isEmpty() || !real.startsWith(realFolder + QLatin1Char('/')))
            return false;
    }
    return true;
}

QString TFilterFactoryBase::FindPluginRegistration(const TExtIniFile &ini, const QString &name)
{
    const QString section = QStringLiteral("过滤插件");
    const QString key = NameKey(name);
    // Tries the lowered key first, then compares every key by NameKey, so an entry stored as
    // "MyPlug" is found for "myplug".
    const QString exact = ini.ReadString(section, key, QString());
    if (!exact.isEmpty())
        return exact;
    QStringList keys;
    ini.ReadSection(section, keys);
    for (const QString &k : keys)
        if (NameKey(k) == key)
            return ini.ReadString(section, k, QString());
    return QString();
}

std::unique_ptr<TFilter> TFilterFactoryBase::CreatePlugin(const QString &name, const QString &path) const
{
    // With no creator, or one that returns nullptr, the result is a placeholder named by the key.
    if (PluginCreator())
        if (std::unique_ptr<TFilter> f = PluginCreator()(name, path))
            return f;
    return std::make_unique<TPlaceholderFilter>(name);
}

void TFilterFactoryBase::SetTotalTolerance(bool on, int min, int max)
{
    // Stored as given; min and max are not checked against each other.
    m_totalOn = on;
    m_totalMin = min;
    m_totalMax = max;
}

void TFilterFactoryBase::GetTotalTolerance(bool &on, int &min, int &max) const
{
    on = m_totalOn;
    min = m_totalMin;
    max = m_totalMax;
}

bool TFilterFactoryBase::IsRejected(const QString &bet) const
{
    // Both decode the text into a temporary TBetText whose view lasts only for the call.
    return IsRejectedBet(TBetText(bet).View());
}

int TFilterFactoryBase::TotalScore(const QString &bet) const
{
    return TotalScore(TBetText(bet).View());
}

void TFilterFactoryBase::BindIssue(const QString &issue)
{
    // Every filter is rebound; PrepareAll clears the remembered issue again.
    m_boundIssue = issue;
    for (const auto &f : m_filters)
        f->BindIssue(issue);
}

bool TFilterFactoryBase::PrepareAll(const TFilterContext &context)
{
    m_context = context;
    m_boundIssue.clear();
    for (const auto &f : m_filters) {
        // A spilled condition's path is replaced by its text before preparing. A path not recorded
        // by this process becomes an empty condition.
        f->Condition = ResolveCondition(f->Condition);
        if (f->PrepareFresh(context))
            continue;
        // Cancellation is checked before asking, so a stopped run returns false without a
        // question.
        if (ProgressScopeCancelled())
            return false; // the user stopped a long preparation: nothing to ask
        // Answering yes skips past the bad filter and goes on. Any other answer ends the whole
        // preparation with false.
        if (TShareFunc::Ask(f->Name + QStringLiteral(" 过滤条件设置错误，忽略并继续吗？"), MB_YESNO) != IDYES)
            return false;
    }
    return true;
}

bool TFilterFactoryBase::SaveToFile(const QString &fileName)
{
    m_error.clear();
    try {
        TExtIniFile ini(fileName);
        // With autosave off, nothing reaches the file until UpdateFile.
        ini.SetAutoSave(false);
        // Filters removed since the file was last saved must not come back with the next load.
        ini.EraseSection(kSectionFilters);
        ini.EraseSection(kSectionTolerance);
        QString advanced;
        for (const auto &f : m_filters) {
            ini.WriteString(kSectionFilters, f->Name, TSupFilter::EncodeLines(f->Condition));
            // The common filter saves its tolerant names under its own key and never joins the
            // 高级过滤 list. Other filters join that list only when InTotalTolerance is set.
            if (f->Name == CommFilterName()) {
                if (auto *comm = dynamic_cast<TCommFilterBase *>(f.get()))
                    ini.WriteString(kSectionTolerance, CommFilterName(), comm->TolerantNames);
            } else if (f->InTotalTolerance) {
                advanced += f->Name + QLatin1Char('|');
            }
        }
        ini.WriteString(kSectionTolerance, kKeyAdvanced, advanced);
        // Written as e.g. "Y|2-5" when on or "N|0-0" when off; LoadFromFile parses exactly this
        // shape.
        ini.WriteString(kSectionTolerance, kKeyTotal,
                        QLatin1String(m_totalOn ? "Y|" : "N|") + QStringLiteral("%1-%2").arg(m_totalMin).arg(m_totalMax));
        ini.UpdateFile();
        return true;
    } catch (const FileIO::EFileError &e) {
        m_error = e.Message();
        return false;
    }
}

bool TFilterFactoryBase::LoadFromFile(const QString &fileName)
{
    m_error.clear();
    // Loading starts from an empty set with tolerance off, so a file that cannot be opened leaves
    // the set empty.
    Clear();
    SetTotalTolerance(false, 0, 0);
    m_storedMin = 0;
    m_storedMax = 0;
    std::unique_ptr<TExtIniFile> ini;
    try {
        ini = std::make_unique<TExtIniFile>(fileName);
    } catch (const FileIO::EFileError &e) {
        m_error = e.Message();
        return false;
    }
    const QString advanced = ini->ReadString(kSectionTolerance, kKeyAdvanced, QString());
    const QString total = ini->ReadString(kSectionTolerance, kKeyTotal, QString());
    QStringList keys;
    ini->ReadSection(kSectionFilters, keys);
    for (const QString &key : keys) {
        QString value = TSupFilter::DecodeLines(ini->ReadString(kSectionFilters, key, QString()));
        // A large condition is kept as the path of its spill file until PrepareAll resolves it.
        value = SpillCondition(value, key);
        // CreateByName returns the existing filter for a repeated key, so two keys differing only
        // in case share one filter and the later condition wins.
        TFilter *f = CreateByName(key);
        f->Condition = value;
        if (f->Name == CommFilterName()) {
            if (auto *comm = dynamic_cast<TCommFilterBase *>(f))
                comm->TolerantNames = ini->ReadString(kSectionTolerance, CommFilterName(), QString());
        } else {
            f->InTotalTolerance = NameListHas(advanced, f->Name);
        }
    }
    // Without a total line, tolerance stays off and the stored range stays 0-0.
    if (total.isEmpty())
        return true;
    const qsizetype p = total.indexOf(QLatin1Char('-'));
    // For "Y|2-5", p is 3, so min reads mid(2,1) "2" and max reads "5". A dash before position 2
    // leaves min unread.
    const std::optional<int> min = p >= 2 ? TryStrToInt(QStringView(total).mid(2, p - 2)) : std::nullopt;
    const std::optional<int> max = p >= 0 ? TryStrToInt(QStringView(total).mid(p + 1, 100)) : std::nullopt;
    // Any text not starting with "Y" is off. "N|1-3" keeps tolerance off but stores 1-3.
    if (!total.startsWith(QLatin1Char('Y'))) {
        // Off: the verdict takes no tolerance, but the panel shows the range the user had set.
        if (min && max) {
            m_storedMin = *min;
            m_storedMax = *max;
        }
        return true;
    }
    // An unreadable range under "Y" fails the load, but the filters read so far stay in the set.
    if (!min || !max) {
        m_error = QStringLiteral("'%1' 不是有效的总容错范围").arg(total);
        return false;
    }
    SetTotalTolerance(true, *min, *max);
    m_storedMin = *min;
    m_storedMax = *max;
    return true;
}

QString TFilterFactoryBase::SpillCondition(const QString &text, const QString &name)
{
    // The limit is measured in GBK bytes, the encoding the spill file is written in.
    if (TextCodec::EncodeGbk(text).size() <= kSpillLimit)
        return text;
    TSpillStore &store = Spills();
    QMutexLocker locker(&store.lock);
    QString path;
    try {
        // If naming or writing the file fails, the text is returned unchanged, so the filter keeps
        // its condition inline.
        path = NewTempFileName(FileNamePart(name) + QStringLiteral(".mod"));
    } catch (const FileIO::EFileError &) {
        return text;
    }
    try {
        FileIO::WriteTextGbk(path, text);
    } catch (const FileIO::EFileError &) {
        return text;
    }
    // The path is recorded only after a successful write; it is what ResolveCondition later
    // accepts.
    store.files.insert(path);
    return path;
}

QString TFilterFactoryBase::ResolveCondition(const QString &text)
{
    // Only text with ".mod" past its first character is treated as a path. Any such text must be a
    // recorded spill path, or it resolves to empty.
    if (text.indexOf(QStringLiteral(".mod")) < 1)
        return text;
    TSpillStore &store = Spills();
    {
        QMutexLocker locker(&store.lock);
        // The lock is held only for the lookup; the file is read outside it.
        if (!store.files.contains(text))
            return QString(); // not one of ours: never read a file a plan merely names
    }
    if (!QFileInfo::exists(text))
        return QString();
    try {
        return FileIO::ReadText(text);
    } catch (const FileIO::EFileError &) {
        return QString();
    }
}

// --- TPlaceholderFilter ---

TPlaceholderFilter::TPlaceholderFilter(const QString &name)
{
    Name = name;
}

// --- TFilterFactory ---

namespace {

QHash<QString, TFilterFactory::TCreator> &Creators()
{
    static QHash<QString, TFilterFactory::TCreator> creators;
    return creators;
}

} // namespace

const QStringList &TFilterFactory::DisplayNames()
{
    // Built once, on the first call, from the catalog in test order; later registrations do not
    // change it.
    static const QStringList names = [] {
        QStringList out;
        for (const TFilterDescriptor *d : FilterCatalog::All())
            out << d->Name;
        return out;
    }();
    return names;
}

void TFilterFactory::RegisterClass(const QString &displayName, TCreator creator)
{
    // A second creator for the same display name replaces the first.
    Creators().insert(displayName, creator);
}

bool TFilterFactory::IsRegistered(const QString &displayName)
{
    // A registered null creator counts as not registered.
    return Creators().value(displayName, nullptr) != nullptr;
}

QString TFilterFactory::RegisteredDisplayName(const QString &name)
{
    const QString key = NameKey(name);
    // Matches display names case-insensitively and skips null creators. When several names share a
    // key, hash order decides which one is returned.
    for (auto it = Creators().cbegin(); it != Creators().cend(); ++it)
        if (it.value() && NameKey(it.key()) == key)
            return it.key();
    return QString();
}

TFilter *TFilterFactory::CreateByName(const QString &name)
{
    const QString key = NameKey(name);
    if (TFilter *existing = FindByKey(key))
        return existing;
    if (const QString display = RegisteredDisplayName(key); !display.isEmpty())
        return Add(Creators().value(display)());
    // Registrations keep the capitals of the plug-in's own name, while the set keeps it lower-cased.
    const QString registration = PluginRegistry() ? PluginRegistry()(key) : QString();
    // A registration without a library, or with one outside the plug-in folder, cannot be loaded.
    QString path;
    if (registration.isEmpty() || PluginLibraryPath(registration, path) != TPluginPath::Accepted)
        return Add(std::make_unique<TPlaceholderFilter>(name.trimmed()));
    return Add(CreatePlugin(key, path));
}

#pragma once
// The maker's other programs: the list from the update host, where an installed one says it lives,
// and starting it. No windows here.

#include <QList>
#include <QString>

// The most the program list may take.
constexpr qint64 kSoftListMaxBytes = qint64(64) << 10;

struct TSoftEntry {
    QString Id;
    QString Name;
    bool operator==(const TSoftEntry &) const = default;
};

// The id of the web-site tile that ends every list.
QString WebSiteSoftId(); // "www"

// The list of a JSON array of {"id", "name"} objects, in order, followed by the web-site tile
// {"www", "访问澜岳网站"}. Entries that are not objects or whose id is not [A-Za-z0-9_]+ are
// dropped; a text that is not a JSON array gives the web-site tile alone.
QList<TSoftEntry> ParseSoftList(const QString &json);

// The list fetched from the update host's "inf/soft.json" (UTF-8, at most kSoftListMaxBytes), or
// the built-in one when that fails; either way with the web-site tile.
QList<TSoftEntry> LoadSoftList();

// The window's height for Count tiles, three a row: ceiling(Count / 3) × 90 + 45.
int SoftWindowHeight(int count);

// "http://" + web site + "/down/qz" + Id + ".exe"; empty when no web site is configured.
QString SoftDownloadUrl(const QString &id);

// The text file "exe" in MakerDataDir() + "/" + Id, written by the installed program, names its
// executable. True, with ExePath, when the id is well formed and that names an existing regular
// executable file (an absolute path; a trailing line end is not part of it).
bool FindInstalledExe(const QString &id, QString &exePath);

// What a program's tile does, with Target the address or program it opens.
enum class TSoftAction {
    None,         // nothing to open: not installed and no address configured; no tile shows
    OpenSite,     // the web-site tile: the maker's web site
    RunInstalled, // the program installed here
    Download,     // the program's download address
};
TSoftAction SoftAction(const QString &id, QString &target);

// Starts ExePath, an existing regular executable file, without a shell and without arguments, in
// its own folder. False when it is not such a file or cannot be started.
bool RunInstalled(const QString &exePath);

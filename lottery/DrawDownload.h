#pragma once
// Draws from the maker's draw service: the address of a draw array, fetching and reading it,
// and the history update that fetches whole years into a lottery.

#include "dmLottery.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

class TDBIniFile;

// "https://" + the configured API host + "/"; empty when no API host is configured, and then
// nothing is requested.
QString DrawServerBaseUrl();

// BaseUrl + "kj/" + LotName + "/" + Since, both path parts percent-encoded; empty when BaseUrl is.
QString DrawsUrl(const QString &BaseUrl, const QString &LotName, const QString &Since);

enum class TDrawFetch {
    Failed, // no reply, or a reply that is not JSON
    Empty,  // the JSON value null: nothing to import
    Draws,  // a JSON value for ImportDrawsJson
};

// GETs Url and reads the reply as JSON. ETag, when given, receives the reply's ETag (empty when
// it had none).
TDrawFetch FetchDraws(const QString &Url, QJsonValue &Draws, QString *ETag = nullptr);

// What a download of the latest draws did.
struct TLatestDownloadResult {
    TDrawFetch Fetch = TDrawFetch::Failed;
    TDrawImportResult Draws; // only when Fetch is Draws
    QString Since;           // the marker the request asked for
};

// The main window's download of the lottery's latest draws: asks BaseUrl for
// "kj/<LotName>/<since>", since being "update"/"since_" + LotName of Store (the current year as
// four digits before the first download), and imports the reply. The reply's ETag becomes the
// new marker once its draws are in the database (also when nothing was new); a reply that could
// not be read or written keeps the old one, so the next download asks again. Store may be null
// (no marker kept). The request alone runs through Fetch (at once without one): the window runs
// it off its thread, while the marker and the import stay on the caller's, which owns the
// database. Raises EDatabaseError.
using TFetchRunner = std::function<void(const std::function<void()> &request)>;
TLatestDownloadResult DownloadLatestDraws(TdmLottery &Db, const TLotteryInfo &Lottery, TDBIniFile *Store,
                                          const QString &BaseUrl, const TFetchRunner &fetch = {});

// What a history update did.
struct THistoryUpdateResult {
    TDrawImportResult Draws; // summed over the years
    QList<int> FailedYears;  // years that could not be fetched, read or written
    bool Cancelled = false;  // the user ended the run; the years imported before stay
    bool Succeeded() const { return !Cancelled && FailedYears.isEmpty() && Draws.Succeeded(); }
};

// The logic behind the window "历史数据更新": the years a run may cover, and the run itself.
class THisUpdate
{
public:
    THisUpdate() = delete;

    static constexpr int MinYear = 2000;
    static constexpr int MaxYear = 3000;

    // Fetches "kj/<LotName>/<year>" of the lottery for every year FromYear..ToYear (kept
    // within MinYear..MaxYear) from BaseUrl and imports each year on its own, in one transaction.
    // A year without draws yet is nothing to import; a year that cannot be fetched or written is
    // counted and the run goes on. YearDone is called after every year (the window advances its
    // bar). Each request runs through Fetch (at once without one: the window runs it off its
    // thread); the imports stay on the caller's, which owns the database. Once Cancel is set the
    // run stops before the next year, and a year whose request it ended brings nothing. Raises
    // EDatabaseError.
    static THistoryUpdateResult Run(TdmLottery &Db, const TLotteryInfo &Lottery, const QString &BaseUrl,
                                    int FromYear, int ToYear, const std::function<void(int Year)> &YearDone = {},
                                    const TFetchRunner &Fetch = {}, const std::atomic<bool> *Cancel = nullptr);
};

#pragma once
// Bet files of the two match-betting games read into the print window's lists: jingcai (game kind
// 7) and single match (kind 1001). The import dispatch calls these for those kinds.

#include <QString>
#include <QStringList>

namespace MatchBetFiles {

// Besides its bets, a reader tells in Notes each line that is not blank and does not parse
// ("第3行：" and the line as read) and a spreadsheet that cannot become bets (its message). Nothing
// on a line raises.

// FilterIndex 1: jingcai bet lines, each line that parses stored as read; 2: a spreadsheet saved
// from the betting site (a refused sheet gives no bets and its message in Notes). Both lists are
// cleared first; False when the file does not exist.
bool ReadJczqFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                  QStringList &singles, QStringList *notes = nullptr);
// FilterIndex 1, 2, 3: the "|" layout, the 广州 tab layout, the four-field layout; each line that
// parses is stored in the library's own form.
bool ReadDanchangFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                      QStringList &singles, QStringList *notes = nullptr);

// The note that names a line (1-based) that was not read, its text shortened when long.
QString SkippedLineNote(qsizetype lineNumber, const QString &line);

} // namespace MatchBetFiles

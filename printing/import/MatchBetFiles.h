#pragma once
// Bet files of the two match-betting games read into the print window's lists: jingcai (game kind
// 7) and single match (kind 1001). The import dispatch calls these for those kinds.

#include <QString>
#include <QStringList>

namespace MatchBetFiles {

// FilterIndex 1: jingcai bet lines, each line that parses stored as read; 2: a spreadsheet saved
// from the betting site. Both lists are cleared first; False when the file does not exist.
bool ReadJczqFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                  QStringList &singles);
// FilterIndex 1, 2, 3: the "|" layout, the 广州 tab layout, the four-field layout; each line that
// parses is stored in the library's own form.
bool ReadDanchangFile(const QString &fileName, QStringList &multiples, int singleLength, int filterIndex,
                      QStringList &singles);

} // namespace MatchBetFiles

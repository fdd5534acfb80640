#pragma once
// A statistics page: the table rows of a statistic id put into a page template. Templates are HTML
// pages of the program's "Soft" folder holding "#caption#" once and "#content#" once inside a
// table element.

#include "StatTables.h"

#include <QString>

// A file of the program folder's "Soft": the shipped page templates, only read.
QString SoftFile(const QString &name);
// The template of the statistics windows' table pages, in the program folder, and the page they
// show, "Soft/~temp.htm" of the account's data folder (its folder made when missing).
QString StatTemplateFile();
QString StatWorkFile();

// Whether the table of Id reads the LotteryStat rows (they must be loaded with the draws).
bool StatNeedsMissRows(int id);

// Appends the rows of the table of Id over the range, with the settings the statistics windows
// use: the special number marked in tables 5 and 6, joining the pairs of table 12 when it counts
// as a bet number, left out of table 13 and the remainder tables. Any id without a table (the match
// table 30 among them) appends nothing.
void BuildStatRows(int id, const TStatDraws &in, THtmlRows &rows);

// A template split at its places: the page is Head, the rows, Tail. The first "#caption#" holds
// the caption (HTML-escaped); the first "#content#" takes the rows, and without one the rows are
// left out. Both places are found in the template itself, so a caption that reads like a
// placeholder stays as it is.
struct TStatTemplate {
    QString Head;
    QString Tail;
    bool HasContent = false;
};
TStatTemplate SplitStatTemplate(const QString &templateText, const QString &caption);
QString FillStatTemplate(const QString &templateText, const QString &caption, const QString &rows);
// The page of the table of Id, written once, in place.
QString BuildStatPage(const QString &templateText, const QString &caption, int id, const TStatDraws &in);

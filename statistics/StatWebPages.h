#pragma once
// The draw statistics as a folder of static web pages, "Soft/www/" of the account's data folder
// (the templates are the program folder's): page N is
// the statistic of action N of the statistics windows' list (0-based), a table page copied from the
// page the window showed, or a chart page holding the chart's picture from "pic/".

#include <QString>

// The folder of the pages and the folder of their pictures inside it, each ending with "/".
QString WebPagesFolder();
QString WebPicturesFolder();
// "qz" + N + ".htm" and "pic/qz" + N + ".png" (relative to the pages' folder, as the pages link them).
QString WebPageName(int n);
QString WebPictureName(int n);
// The templates of the table pages ("Soft/qz.htm") and of the chart pages ("Soft/ZAV.htm").
QString WebTableTemplateFile();
QString WebChartTemplateFile();

// A chart page: the template with the caption (HTML-escaped) in its first "#caption#" and one table
// row holding the picture in its first "#content#".
QString BuildChartPage(const QString &templateText, const QString &caption, const QString &picture);

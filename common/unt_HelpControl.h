#pragma once
// Help topics: the help pages shipped as HTML in the program folder's "help" folder, opened in the
// desktop's browser; without them, the matching page of the maker's web help.

#include <QString>

// What ShowHelpTopic opens: the page "help/<Topic>.html" (the contents "help/index.html" for an
// empty or unknown topic) as a file URL; without local help, the web site's "help/?" + Topic;
// empty when neither exists.
QString HelpTopicUrl(const QString &topic);

// The page Page of the help folder Folder as a file URL, else its page Fallback; empty when
// neither exists. Only a plain page name ("101.html") may become a file name.
QString HelpPageUrl(const QString &folder, const QString &page, const QString &fallback);

// Opens the topic; nothing happens when there is no help to open.
void ShowHelpTopic(const QString &topic);

class THelpFun
{
public:
    THelpFun() = delete;
    static void ShowTopic(int number);
};

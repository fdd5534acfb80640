#pragma once
// Base of the printing library's windows: the library's own look (caption "A", 415 × 239, "宋体"
// 12 pixels, centred) and its help pages. The library's file windows derive from the shared
// TfrmFileBase and take this look through ApplyLook.

#include "BaseForm.h"

class TfrmPrintLibBase : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmPrintLibBase(QWidget *parent = nullptr);

    // Caption "A", client area 415 × 239, the library's font.
    static void ApplyLook(QWidget *window);
    static QFont LibraryFont(); // "宋体" 12 pixels (the CJK fallbacks where it is not installed)

    // Information box captioned "系统提示".
    void ShowInfo(const QString &text);

    // The help topic shown for N: N from 100 on, else the print window's topic 101.
    static int HelpTopicNumber(int n);
    // The page of topic N in the library's help folder: "N.html".
    static QString HelpTopicFile(int n);
    // Program folder + "help/lbprinter".
    static QString HelpFolder();
    // Opens the page of HelpTopicNumber(N) (topic 101 when that page is missing) in the browser.
    static void ShowChmTopic(int n);

public Q_SLOTS:
    // For descendants that bind a help button to it: the topic is the button's "tag" property.
    void btnHelpBaseClick();
};

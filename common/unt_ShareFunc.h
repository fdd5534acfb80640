#pragma once
// Class-level helpers used all over the program: the "系统提示" message boxes, program-folder file
// names, whole-file text, URL form encoding and small string and number routines.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>

// Button sets and answers keep the Windows values: callers compare against them.
enum : int {
    MB_OK = 0,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// Unwinds the current command up to the event loop without any further message.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "EAbort"; }
};

// The user's request cannot be done as asked (a reversed issue range, a bet line of more singles
// than can be counted): no fault of the program. The text tells the user why; wherever it is
// raised, the user reads it in the warning box, never in the exception dialog.
class EUserRequestError : public std::runtime_error
{
public:
    explicit EUserRequestError(const QString &text);
    QString Text() const { return QString::fromUtf8(what()); }
};

// Mixed into an exception class whose cause is no fault of the program, whatever else it is (a
// data file found damaged while the program runs): its text tells the user what happened and what
// to do, and it goes to the warning box as EUserRequestError does, never to the exception dialog.
class TNoFault
{
protected:
    TNoFault() = default;
    ~TNoFault() = default;
};

enum class TMsgKind { Warning, Information, Question, Error };

class QWidget;

// Every message box of the program goes through this handler. The window layer installs one
// that shows a QMessageBox; tests install one that records the text and answers.
// Buttons is MB_OK, MB_YESNO or MB_YESNOCANCEL; the result is an ID* value. ButtonTexts, when not
// empty, are the buttons' own captions in the set's order (Yes before No). Owner, when given, is
// the window the box belongs to; without one it belongs to the application.
using TMessageBoxHandler = std::function<int(TMsgKind kind, const QString &caption, const QString &text,
                                             int buttons, int defaultButton, const QStringList &buttonTexts,
                                             QWidget *owner)>;
// Shows a tip with a check box (title, text, the box's caption); answers whether it was ticked.
using TTipHandler = std::function<bool(const QString &title, const QString &text, const QString &checkText)>;
// Opens a URL in the desktop's browser; installed by the window layer, replaceable by tests.
using TUrlOpener = std::function<bool(const QString &url)>;

class TShareFunc
{
public:
    TShareFunc() = delete;

    static const QString &Caption(); // "系统提示"

    static int ShowWarning(const QString &msg, QWidget *owner = nullptr);
    // ShowWarning from any thread: called on another than the user-interface thread, the box is
    // queued to that thread and the call returns at once.
    static void ShowWarningFromAnyThread(const QString &msg);
    static void ShowInfo(const QString &msg, QWidget *owner = nullptr);
    static void ShowErrorBox(const QString &msg, QWidget *owner = nullptr);
    static int Ask(const QString &msg, int buttons);
    // Ask with an explicit default button (the overwrite question defaults to No).
    static int AskDefault(const QString &msg, int buttons, int defaultButton);
    // A Yes/No question with its own title and button captions; IDYES for the first button.
    static int AskChoice(const QString &caption, const QString &msg, const QString &yesText, const QString &noText);
    [[noreturn]] static void ShowWarningAbort(const QString &msg);
    // The plain box of the application (its own caption, not "系统提示").
    static void ShowMessage(const QString &msg);
    // A tip with a check box; false (not ticked) without a window layer.
    static bool ShowTip(const QString &title, const QString &text, const QString &checkText);
    // The plain error box of the application (its own caption, the error icon).
    static void ShowError(const QString &msg);

    // A file the program ships, below the program folder: only read. What the program writes for
    // the account goes into the account's folders (AppPath::AccountDataFile, the account's
    // "vqm.ini").
    static QString AppPathFile(const QString &fileName);
    static QString LoadTextFile(const QString &fileName);               // raises FileIO::EFileError
    static bool SaveTextFile(const QString &fileName, const QString &text); // raises FileIO::EFileError
    static qint64 TextFileLength(const QString &fileName);
    static void DeleteFilesInDir(const QString &dir, const QString &mask);
    // Hands Url to the desktop's opener without a word; above 32 when it was taken. Only
    // OpenDocument calls it: every link, page, file and folder opens through that one.
    static int BrowseUrl(const QString &url);
    // Opens a local file or folder (a path or a "file:" URL) or a web page with the desktop's
    // program. When the desktop cannot, an information box names the file with its folder, or
    // the address, for the user to open it; the result says whether it was opened.
    static bool OpenDocument(const QString &target);

    static QString EncodeUrlForm(const QString &s);
    static int MaxOf(const QList<int> &values, int defaultValue);
    static int MinOf(const QList<int> &values, int defaultValue);
    static int CharIndex(QChar ch, const QString &s);
    static bool SortedListHas(const QStringList &list, const QString &s);
    static int64_t CombinationCount(int n, int k, int fixed);
    static void SwapStrings(QString &a, QString &b);
    // Key filter for number fields: backspace and digits pass, "." passes while the text has none.
    // A swallowed key is set to the null character.
    static void NumericKeyPress(const QString &editText, QChar &key);
    static QString ReplaceAllChar(const QString &s, QChar oldCh, QChar newCh);
    static QString TextBefore(const QString &s, const QString &sep);
    static QString TextAfter(const QString &s, const QString &sep);

    static void SetMessageBoxHandler(TMessageBoxHandler handler);
    static void SetUrlOpener(TUrlOpener opener);
    static void SetTipHandler(TTipHandler handler);
};

// yyyy-mm-ddThh:nn:ss → yyyy-mm-dd hh:nn:ss (whatever lies at those places for shorter texts).
QString IsoDateTimeText(const QString &s);
// True for an absolute http or https address with a host: the only links the program opens when
// they come from outside.
bool IsWebLink(const QString &url);

// Removes every "--- ---" and trims (names read from batch lists).
QString CleanListFileName(const QString &s);

// Deletes the files matching Mask; a mask may carry a folder ("dir/~*.*"), else the current
// folder is meant. DOS wildcard rules: "*.*" matches names without a dot too. Folders are skipped;
// files that cannot be deleted are ignored.
void DeleteFilesByMask(const QString &mask);
// True when Name matches the DOS-style wildcard Mask (case-insensitive, as on Windows).
bool MatchesDosMask(const QString &name, const QString &mask);

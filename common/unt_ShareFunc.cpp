#include "unt_ShareFunc.h"

#include "AppPath.h"
#include "FileIO.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace {

QMutex g_hookLock;
TMessageBoxHandler g_messageBox;
TUrlOpener g_urlOpener;
TTipHandler g_tipHandler;

int RunMessageBox(TMsgKind kind, const QString &text, int buttons, int defaultButton,
                  const QString &caption = TShareFunc::Caption(), const QStringList &buttonTexts = {},
                  QWidget *owner = nullptr)
{
    TMessageBoxHandler handler;
    {
        QMutexLocker lock(&g_hookLock);
        handler = g_messageBox;
    }
    if (handler)
        return handler(kind, caption, text, buttons, defaultButton, buttonTexts, owner);
    // No window layer (command-line tools, logic tests): report and take the default answer.
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    if (buttons == MB_OK)
        return IDOK;
    return defaultButton;
}

} // namespace

const QString &TShareFunc::Caption()
{
    static const QString caption = QStringLiteral("系统提示");
    return caption;
}

int TShareFunc::ShowWarning(const QString &msg, QWidget *owner)
{
    return RunMessageBox(TMsgKind::Warning, msg, MB_OK, IDOK, Caption(), {}, owner);
}

void TShareFunc::ShowWarningFromAnyThread(const QString &msg)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, [msg] { ShowWarning(msg); }, Qt::QueuedConnection);
    else
        ShowWarning(msg);
}

void TShareFunc::ShowInfo(const QString &msg, QWidget *owner)
{
    RunMessageBox(TMsgKind::Information, msg, MB_OK, IDOK, Caption(), {}, owner);
}

void TShareFunc::ShowErrorBox(const QString &msg, QWidget *owner)
{
    RunMessageBox(TMsgKind::Error, msg, MB_OK, IDOK, Caption(), {}, owner);
}

int TShareFunc::Ask(const QString &msg, int buttons)
{
    return AskDefault(msg, buttons, IDYES);
}

int TShareFunc::AskDefault(const QString &msg, int buttons, int defaultButton)
{
    return RunMessageBox(TMsgKind::Question, msg, buttons, defaultButton);
}

int TShareFunc::AskChoice(const QString &caption, const QString &msg, const QString &yesText, const QString &noText)
{
    return RunMessageBox(TMsgKind::Question, msg, MB_YESNO, IDYES, caption, {yesText, noText});
}

EUserRequestError::EUserRequestError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

void TShareFunc::ShowWarningAbort(const QString &msg)
{
    ShowWarning(msg);
    throw EAbort();
}

void TShareFunc::ShowMessage(const QString &msg)
{
    RunMessageBox(TMsgKind::Information, msg, MB_OK, IDOK, QString());
}

bool TShareFunc::ShowTip(const QString &title, const QString &text, const QString &checkText)
{
    TTipHandler handler;
    {
        QMutexLocker lock(&g_hookLock);
        handler = g_tipHandler;
    }
    if (handler)
        return handler(title, text, checkText);
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return false;
}

void TShareFunc::ShowError(const QString &msg)
{
    RunMessageBox(TMsgKind::Error, msg, MB_OK, IDOK, QString());
}

QString TShareFunc::AppPathFile(const QString &fileName)
{
    return AppPath::ResolveUnder(AppPath::ProgramDir(), fileName);
}

QString TShareFunc::LoadTextFile(const QString &fileName)
{
    return FileIO::ReadText(fileName);
}

bool TShareFunc::SaveTextFile(const QString &fileName, const QString &text)
{
    FileIO::WriteTextGbk(fileName, text);
    return true;
}

qint64 TShareFunc::TextFileLength(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return 0;
    return LoadTextFile(fileName).size();
}

void TShareFunc::DeleteFilesInDir(const QString &dir, const QString &mask)
{
    // No change of the process's current folder: it is shared by every thread.
    DeleteFilesByMask(QDir(dir).filePath(mask));
}

int TShareFunc::BrowseUrl(const QString &url)
{
    TUrlOpener opener;
    {
        QMutexLocker lock(&g_hookLock);
        opener = g_urlOpener;
    }
    if (!opener)
        return 0;
    // Windows shell convention: a result above 32 means success.
    return opener(url) ? 42 : 0;
}

bool TShareFunc::OpenDocument(const QString &target)
{
    const QUrl given(target);
    const bool local = given.isLocalFile() || given.scheme().size() < 2; // a path, or a drive letter
    const QString path = QDir::toNativeSeparators(given.isLocalFile() ? given.toLocalFile() : target);
    if (BrowseUrl(local ? QUrl::fromLocalFile(path).toString() : target) > 32)
        return true;
    const QString what = !local ? QStringLiteral("网页") : QFileInfo(path).isDir() ? QStringLiteral("文件夹")
                                                                                   : QStringLiteral("文件");
    ShowInfo(QStringLiteral("没有找到能打开下面%1的程序，请手动打开：\r\n\r\n").arg(what) + (local ? path : target));
    return false;
}

QString TShareFunc::EncodeUrlForm(const QString &s)
{
    static const char hex[] = "0123456789ABCDEF";
    // Byte by byte of the GBK form, as the maker's servers expect.
    const QByteArray bytes = TextCodec::EncodeGbk(s);
    QString out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += QLatin1Char(static_cast<char>(c));
        } else if (c == ' ') {
            out += u'+';
        } else {
            out += u'%';
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0x0F]);
        }
    }
    return out;
}

int TShareFunc::MaxOf(const QList<int> &values, int defaultValue)
{
    if (values.isEmpty())
        return defaultValue;
    return *std::max_element(values.begin(), values.end());
}

int TShareFunc::MinOf(const QList<int> &values, int defaultValue)
{
    if (values.isEmpty())
        return defaultValue;
    return *std::min_element(values.begin(), values.end());
}

int TShareFunc::CharIndex(QChar ch, const QString &s)
{
    return static_cast<int>(s.indexOf(ch)) + 1;
}


bool TShareFunc::SortedListHas(const QStringList &list, const QString &s)
{
    qsizetype lo = 0;
    qsizetype hi = list.size() - 1;
    while (lo <= hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        const int c = list.at(mid).compare(s, Qt::CaseSensitive);
        if (c == 0)
            return true;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return false;
}

int64_t TShareFunc::CombinationCount(int n, int k, int fixed)
{
    if (fixed > n)
        return 0;
    const int m = n - fixed;
    const int r = k - fixed;
    if (r <= 0)
        return 1;
    if (r > m)
        return 0;
    // Multiplicative form in 128 bits: every partial product is itself a binomial coefficient,
    // so nothing overflows while the result fits in 64 bits.
    const int rr = std::min(r, m - r);
    unsigned __int128 c = 1;
    for (int i = 0; i < rr; ++i) {
        c = c * static_cast<unsigned>(m - i) / static_cast<unsigned>(i + 1);
        if (c > static_cast<unsigned __int128>(INT64_MAX))
            return -1;
    }
    return static_cast<int64_t>(c);
}

void TShareFunc::SwapStrings(QString &a, QString &b)
{
    a.swap(b);
}

void TShareFunc::NumericKeyPress(const QString &editText, QChar &key)
{
    if (key == QChar(8) || (key >= u'0' && key <= u'9'))
        return;
    if (key == u'.' && !editText.contains(u'.'))
        return;
    key = QChar(0);
}

QString TShareFunc::ReplaceAllChar(const QString &s, QChar oldCh, QChar newCh)
{
    QString r = s;
    r.replace(oldCh, newCh);
    return r;
}

QString TShareFunc::TextBefore(const QString &s, const QString &sep)
{
    const qsizetype p = s.indexOf(sep);
    return p < 0 ? s : s.left(p);
}

QString TShareFunc::TextAfter(const QString &s, const QString &sep)
{
    const qsizetype p = s.indexOf(sep);
    if (p >= 0)
        return s.mid(p + sep.size());
    // Without the separator the copy starts at the 1-based position length(Sep).
    return s.mid(std::max<qsizetype>(sep.size() - 1, 0));
}

void TShareFunc::SetMessageBoxHandler(TMessageBoxHandler handler)
{
    QMutexLocker lock(&g_hookLock);
    g_messageBox = std::move(handler);
}

void TShareFunc::SetUrlOpener(TUrlOpener opener)
{
    QMutexLocker lock(&g_hookLock);
    g_urlOpener = std::move(opener);
}

void TShareFunc::SetTipHandler(TTipHandler handler)
{
    QMutexLocker lock(&g_hookLock);
    g_tipHandler = std::move(handler);
}

bool IsWebLink(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !parsed.host().isEmpty();
}

QString IsoDateTimeText(const QString &s)
{
    return s.mid(0, 10) + u' ' + s.mid(11, 8);
}

QString CleanListFileName(const QString &s)
{
    QString r = s;
    r.remove(QStringLiteral("--- ---"));
    return r.trimmed();
}

bool MatchesDosMask(const QString &name, const QString &mask)
{
    QString pattern = mask;
    bool dotOptional = false;
    // "x.*" also matches "x" with no extension, as on Windows.
    if (pattern.endsWith(QLatin1String(".*"))) {
        pattern.chop(2);
        dotOptional = true;
    }
    QString rx;
    for (QChar c : pattern) {
        if (c == u'*')
            rx += QLatin1String(".*");
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    if (dotOptional)
        rx += QLatin1String("(\\..*)?");
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(name).hasMatch();
}

void DeleteFilesByMask(const QString &mask)
{
    const QString normalized = AppPath::NormalizeSeparators(mask);
    const QFileInfo info(normalized);
    const QDir dir = info.dir();
    const QString pattern = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entries) {
        if (MatchesDosMask(e, pattern))
            QFile::remove(dir.filePath(e));
    }
}

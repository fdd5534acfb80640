#pragma once
// The base of every condition window: the own-tolerance and second-level range boxes (the E and S
// lines of a condition), a page for the descendant's own editor (tabFilter), a page that filters
// one bet by the current condition and shows why, ".flt" condition files and a help button.
// The caption is the filter's name: the filter assistant hands its range to the window by it.

#include "FilterCatalog.h"
#include "FileBaseForm.h"
#include "Filter.h"

#include <functional>
#include <memory>

namespace Ui {
class TfrmFltBase;
}

// Who hands a range to a condition window: the filter assistant (a line's value range) or the
// tolerance assistant (the own tolerance).
enum class TRangeSender { FilterAssistant, ToleranceAssistant };

class TfrmFltBase : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmFltBase(QWidget *parent = nullptr);
    ~TfrmFltBase() override;

    bool Cancelled = true;
    QString LastRange;

    virtual bool CheckMinMax(int min, int max, bool showMessage);
    // The condition without the tolerance lines.
    virtual QString GetWholeCondition() { return QString(); }
    virtual void SetWholeCondition(const QString &) {}
    virtual QString GetAssistantCondition() { return QString(); }
    // A new filter of the window's class; the caller owns it.
    virtual std::unique_ptr<TFilter> CreateFilter() { return nullptr; }
    virtual void SetCondition(const QString &text);
    virtual QString GetCondition();

    // A range text handed over by an assistant: a filter-assistant range goes to the window's line
    // editor when the window takes it (ReceiveEditorRange); otherwise, and always from the
    // tolerance assistant, it fills the own-tolerance boxes.
    void ReceiveRange(const QString &text, TRangeSender sender = TRangeSender::FilterAssistant);
    // Import of lists: clear first? From "SYSTEM"/"ClearFlt4Load" (1 yes, 2 no), else asked.
    // Needs no window: the sample dialogs ask the same.
    static bool AskClearBeforeImport();
    // "导入" of the sample and generator lists: the bet-file dialog, Load reading the chosen file's
    // lines, only the single bets of zone A kept. None: its warning. Else, when MayClear, the
    // question whether to clear first; Add(clear, bets); the count when lines were left out.
    // The text lines of a bet file, trimmed; a file that cannot be read gives none.
    static void ReadBetLines(const QString &fileName, QStringList &list);
    static void ImportSingleBets(TfrmFileBase &form, const std::function<void(const QString &, QStringList &)> &load,
                                 bool mayClear, const std::function<void(bool clear, const QStringList &bets)> &add);
    // The page descendants fill with their condition editor.
    QWidget *FilterPage() const;
    void btnFltValidateClick();
    void btnSaveClick();
    void btnLoadClick();

protected:
    // A filter-assistant range for the line editor of windows whose assistant charts a line's
    // value; True when the window took it. The base takes none.
    virtual bool ReceiveEditorRange(const QString &) { return false; }
    // Windows that are no filter's: no own-tolerance boxes (so no tolerance line) and no
    // simulated filtering.
    void HideToleranceAndValidation();
    void FormShow() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void chkCanErrClick();
    void Label6Click();

    std::unique_ptr<Ui::TfrmFltBase> ui;
};

// A filter's editing in its window: caption = the filter's name (unless the window keeps its own),
// the condition shown, the window modal; the window's condition is taken when the user confirmed.
bool EditFilterInWindow(TFilter &filter, TfrmFltBase &window, bool captionFromFilter = true);

// Makes the condition window of a filter, new for each edit; it may set itself up from the filter
// (the kind of a filter class that serves several names).
using TFilterWindowMaker = std::function<std::unique_ptr<TfrmFltBase>(const TFilter &filter)>;
// Registers the window as the editor of the filters of that display name: their Edit opens it
// modally on the condition (EditFilterInWindow), and the window is freed afterwards.
void RegisterFilterWindow(const QString &name, TFilterWindowMaker make);
// The same under the name of a filter of the catalogue.
void RegisterFilterWindow(const TFilterDescriptor &filter, TFilterWindowMaker make);

// A condition window's file registers its windows with a file-scope object of this type: the
// function registers them against their filters' descriptors. RegisterFilterWindows runs every
// such function; the program calls it once at start-up. The window library is linked whole, so
// no registration is dropped.
struct TFilterWindowRegistration
{
    explicit TFilterWindowRegistration(void (*registerWindows)());
};
void RegisterFilterWindows();

// Hands a range text to the top-level filter window whose caption is Caption (the first one when
// several carry it). False when no such window is open.
bool SendRangeToWindow(const QString &caption, const QString &text,
                       TRangeSender sender = TRangeSender::FilterAssistant);

#pragma once
// The bets as a numbered text list on the thermal roll (header, numbered items, a footer on every
// roll page, trailer), and the first page printed on a newly attached thermal printer.

#include "unt_PrintBase.h"

#include <QImage>
#include <QString>

#include <functional>

class IUsbPrinterPort;
class TCommPrint;

// A picture of the shared settings store by name ("kf.jpg"); a null image when it is missing.
using TPictureSource = std::function<QImage(const QString &ident)>;

class TQzPrtCode : public TPrintType
{
public:
    // n is the 1-based line number; the position is not used.
    bool PrintSingle(int n, int position) override;
    bool PrintMultiple(int n, int position) override;
    void BeginJob() override;
    void EndJob() override;
    // The back end's page event: the time, the page number and the contact line at the foot.
    void PrintPageFooter(TCommPrint &printer);

    // The picture under the header, when the store has it; read by whoever makes the list.
    QImage ContactPicture;
    int PageNumber = 1;
    int LinesDone = 0; // lines of single bets completed

    static const char *const HeaderLines[5];
};

// Prints the first page on the thermal printer behind port, or at devicePath when the port finds
// none (empty: nowhere); nothing when it cannot be opened.
void PrintWelcomePage(bool is80mm, IUsbPrinterPort &port, const QString &devicePath,
                      const TPictureSource &pictures = {});

#pragma once
// Chooses the ticket layout class for a lottery name and a province.

#include <QString>

#include <memory>

class TPrintType;

// The layout class a lottery is printed with, its game tag and (11-choose-5) its pick count.
struct TPrintTypeChoice {
    QString ClassId; // empty: no layout class fits
    QString GameTag;
    int PickCount = 0;
};

class TPrintFactory
{
public:
    TPrintFactory() = delete;

    // The rules in their order; the first that holds decides. The name is compared lower-cased,
    // the province whole.
    static TPrintTypeChoice ChoosePrintType(const QString &province, const QString &lotteryName);
    // A new print type, or null when no layout class fits or its class is not built in.
    static std::unique_ptr<TPrintType> CreatePrintType(const QString &province, const QString &lotteryName);
};

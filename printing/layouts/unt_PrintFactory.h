#pragma once
// Chooses the ticket layout class for a lottery name and a province, and builds it from the classes
// the layout families have registered.

#include <QString>

#include <functional>
#include <memory>

class TPrintType;

// The layout class a lottery is printed with, its game tag and (11-choose-5) its pick count.
struct TPrintTypeChoice {
    QString ClassId; // empty: no layout class fits
    QString GameTag;
    int PickCount = 0;
};

// Builds a new print type of one class; it receives the choice, so a class can take the pick count.
using TPrintTypeCreator = std::function<std::unique_ptr<TPrintType>(const TPrintTypeChoice &)>;

class TPrintFactory
{
public:
    TPrintFactory() = delete;

    // The rules in their order; the first that holds decides. The name is compared lower-cased,
    // the province whole.
    static TPrintTypeChoice ChoosePrintType(const QString &province, const QString &lotteryName);
    // A new print type, or null when no layout class fits or its class is not registered. A game
    // tag the rules give replaces the one the class's constructor set.
    static std::unique_ptr<TPrintType> CreatePrintType(const QString &province, const QString &lotteryName);

    // Makes classId buildable by CreatePrintType; an empty creator removes the class. Gives the
    // creator it replaced (empty when there was none), so a caller can put it back.
    static TPrintTypeCreator RegisterPrintType(const QString &classId, TPrintTypeCreator creator);
    static bool IsPrintTypeRegistered(const QString &classId);
};

// Registers a layout class while static objects are built. A family file registers its classes with
//   static const TPrintTypeRegistrar reg("TSSQPrint", [](const TPrintTypeChoice &) {
//       return std::make_unique<TSSQPrint>(); });
// The program links the layouts through qzprt_layouts_all, which keeps every registering file.
struct TPrintTypeRegistrar {
    TPrintTypeRegistrar(const char *classId, TPrintTypeCreator creator)
    {
        TPrintFactory::RegisterPrintType(QString::fromLatin1(classId), std::move(creator));
    }
};

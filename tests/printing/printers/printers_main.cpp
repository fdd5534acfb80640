#include <QApplication>

#include <gtest/gtest.h>

// Pages draw text and office printers need the desktop's printing system: a full application.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

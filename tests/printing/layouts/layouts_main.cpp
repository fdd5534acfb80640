#include <QGuiApplication>

#include <gtest/gtest.h>

// Layouts draw marks and text on printer pages: a GUI application for the fonts.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

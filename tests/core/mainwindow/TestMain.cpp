// Test entry of kpwcore_mainwindow_tests: a widget application on the offscreen platform with
// Dutch as the default locale. Started as "--houd-slot <file>" it is instead the helper process
// that holds the program's instance lock until its standard input closes, so a test can play
// another running copy of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QLockFile>

#include <cstdio>
#include <cstring>

namespace {

int houdSlot(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLockFile slot(QString::fromLocal8Bit(argv[2]));
    if (!slot.tryLock(0))
        return 1;
    std::puts("vast");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--houd-slot") == 0)
        return houdSlot(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Runs either a requested self-check, returning its code, or the program's event loop.
 */
#include "app/program.h"
#include "app/selfcheck.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTextStream out(stdout);
    if (const std::optional<int> checked = app::selfCheckIfAsked(QApplication::arguments(), out))
        return *checked;
    // Held in a local so that it outlives the event loop.
    auto program = app::startProgram();
    return application.exec();
}

/*
 * Starts the program and runs Qt's event loop until quit.
 */
#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    auto program = app::startProgram();
    return application.exec();
}

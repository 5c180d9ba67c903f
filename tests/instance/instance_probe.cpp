// A start of a program keyed by a settings file, for the single-instance tests: prints "first" and
// waits until its input closes (or it is killed), or prints "second" once it has asked the running copy
// to come forward, and ends with exit code 0 either way.

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

#include "platform/forms/Instance.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    TSingleInstance instance(nullptr, argv[1]);
    std::printf("%s\n", instance.First() ? "first" : "second");
    std::fflush(stdout);
    if (!instance.First())
        return 0;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            QCoreApplication::quit();
    });
    return application.exec();
}

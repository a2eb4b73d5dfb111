// The floor of a lookup process: a program that only creates a QCoreApplication and ends.

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return 0;
}

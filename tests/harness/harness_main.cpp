// brindlex-harness: the client's services without a window, for end-to-end tests. Not shipped.
#include "Harness.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Harness harness;
    harness.start();
    Emit("ready");
    return application.exec();
}

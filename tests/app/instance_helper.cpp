// app_instance_helper: starts as the entry point does and stops there. A second start prints
// "running" and ends with status 0; the first prints "primary", then "ready", answers "echo <text>"
// on standard input and ends when it closes.
#include "app/Application.h"

#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void Print(const QByteArray& i_line) {
    std::fwrite(i_line.constData(), 1, static_cast<size_t>(i_line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Application application("BrindlexQt", argc, argv);
    if (application.isRunning()) {
        Print("running");
        return 0;
    }
    Print("primary");

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<int>(got));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith("echo "))
                Print(line);
        }
    });
    Print("ready");
    return application.exec();
}

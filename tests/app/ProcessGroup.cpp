#include "ProcessGroup.h"

#include <csignal>
#include <unistd.h>

ProcessGroup::ProcessGroup() {
    // In the child, before the program runs: it leads a group of its own, which its own children
    // join.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
}

ProcessGroup::~ProcessGroup() {
    endAll();
}

bool ProcessGroup::start(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment) {
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setProcessEnvironment(environment);
    process_.start();
    if (!process_.waitForStarted(10000)) return false;
    group_ = process_.processId();
    return true;
}

bool ProcessGroup::waitForFinished(int milliseconds) {
    return process_.waitForFinished(milliseconds);
}

void ProcessGroup::endAll() {
    if (group_ > 0) {
        // The group outlives its leader while any member lives, so this reaches the members a
        // finished leader left behind as well.
        ::kill(static_cast<pid_t>(-group_), SIGKILL);
        group_ = 0;
    }
    if (process_.state() != QProcess::NotRunning) process_.waitForFinished(10000);
}

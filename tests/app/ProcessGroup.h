#pragma once
// A program started by a test in a process group of its own. Whatever it starts in turn (xvfb-run
// starts Xvfb and the program under test) belongs to that group, and the whole group is ended
// when the test is done with it, passed or failed: no process of a test outlives it to keep its
// output pipe open and stall the test run.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class ProcessGroup {
public:
    ProcessGroup();
    // Ends every process of the group that is still there.
    ~ProcessGroup();
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    // Starts the program as the leader of a new group; false when it could not be started.
    bool start(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment);
    // True when the group's leader finished within the time.
    bool waitForFinished(int milliseconds);
    // Kills every process of the group, the leader included, and waits for the leader.
    void endAll();

    // The leader, for its exit status and output.
    QProcess& leader() { return process_; }

private:
    QProcess process_;
    qint64 group_ = 0;
};

// The end-to-end test's program is started in a process group of its own and ended as a whole, so
// that nothing it started outlives the test: neither while the leader still runs (a test that
// fails or times out) nor after it finished and left a child behind.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "ProcessGroup.h"

namespace {

// True while the process runs; a process that only waits to be reaped by whoever inherited it
// has ended.
bool Running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// A killed process needs a moment to be taken down.
bool EndsSoon(qint64 pid) {
    QDeadlineTimer deadline(10000);
    while (Running(pid)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(ProcessGroupTest, EndsWhatTheProgramStartedWhetherOrNotTheProgramStillRuns) {
    struct Case {
        const char* what;
        QString script;
        bool leaderFinishes;
    };
    const Case cases[] = {
        {"a leader still running, as when a test times out", "sleep 300 & echo $!; wait", false},
        {"a leader that finished and left its child running", "sleep 300 & echo $!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 child = 0;
        {
            ProcessGroup group;
            ASSERT_TRUE(group.start("/bin/sh", {"-c", c.script},
                                    QProcessEnvironment::systemEnvironment()));
            ASSERT_TRUE(group.leader().waitForReadyRead(10000));
            child = group.leader().readLine().trimmed().toLongLong();
            ASSERT_GT(child, 0);
            EXPECT_EQ(group.waitForFinished(c.leaderFinishes ? 10000 : 200), c.leaderFinishes);
            EXPECT_TRUE(Running(child)) << "the child runs until the group is ended";
        }
        EXPECT_TRUE(EndsSoon(child)) << "the child " << child << " outlived its test";
    }
}

}  // namespace

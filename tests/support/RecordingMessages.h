#pragma once
// A message sink for tests: records every box the program shows, answers confirmations from a
// queue (OK when the queue is empty) and records quit requests instead of quitting.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/Messages.h"

class RecordingMessages : public platform::MessageSink {
public:
    enum class Kind { Message, Confirm, Quit };
    struct Entry {
        Kind kind;
        QString text;
        platform::BoxIcon icon = platform::BoxIcon::None;
        int exitCode = 0;
    };

    // Installs itself for the lifetime of the object and restores the previous sink afterwards.
    RecordingMessages();
    ~RecordingMessages() override;
    RecordingMessages(const RecordingMessages&) = delete;
    RecordingMessages& operator=(const RecordingMessages&) = delete;

    void message(const QString& text) override;
    bool confirm(const QString& text, platform::BoxIcon icon) override;
    void quit(int exitCode) override;

    // The next confirmations are answered with these (true = OK), in order.
    void answerNext(bool ok) { answers_.push_back(ok); }

    const std::vector<Entry>& entries() const { return entries_; }
    // Texts of every box shown (messages and confirmations), in order.
    QStringList texts() const;
    int quitCount() const;
    void clear() { entries_.clear(); }

private:
    platform::MessageSink* previous_ = nullptr;
    std::deque<bool> answers_;
    std::vector<Entry> entries_;
};

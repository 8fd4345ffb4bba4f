/*
 * Each sink call appends an entry in call order, and confirmations are also answered from
 * answers_, oldest first.
 */
#include "RecordingMessages.h"

// The replaced sink is kept and put back by the destructor, so recorders nested in one test unwind
// in reverse order.
RecordingMessages::RecordingMessages() { previous_ = platform::SetMessageSink(this); }

RecordingMessages::~RecordingMessages() { platform::SetMessageSink(previous_); }

void RecordingMessages::message(const QString& text) {
    entries_.push_back({Kind::Message, text, platform::BoxIcon::None, 0});
}

bool RecordingMessages::confirm(const QString& text, platform::BoxIcon icon) {
    entries_.push_back({Kind::Confirm, text, icon, 0});
    if (answers_.empty()) return true;
    const bool ok = answers_.front();
    answers_.pop_front();
    return ok;
}

void RecordingMessages::quit(int exitCode) {
    entries_.push_back({Kind::Quit, QString(), platform::BoxIcon::None, exitCode});
}

QStringList RecordingMessages::texts() const {
    QStringList out;
    // Quit entries carry no text and are left out.
    for (const Entry& e : entries_) {
        if (e.kind != Kind::Quit) out << e.text;
    }
    return out;
}

int RecordingMessages::quitCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.kind == Kind::Quit ? 1 : 0;
    return n;
}

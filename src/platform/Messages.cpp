/*
 * Every box, confirmation and quit request goes through one installed sink; with none set, texts
 * go to stderr and confirmations answer Cancel. The file-local sink pointer, quit flag and exit
 * code are the shared state. Quit and FatalStop record the request before handing it on, so
 * QuitRequested reports it whatever the sink does, until ClearQuitRequest resets both.
 */
#include "platform/Messages.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Not owned; SetMessageSink swaps it and returns the previous pointer so a caller can put it back.
MessageSink* g_sink = nullptr;
bool g_quitRequested = false;
int g_quitExitCode = 0;

void printToStderr(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

MessageSink* SetMessageSink(MessageSink* sink) {
    MessageSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

void MsgBox(const QString& text) {
    if (g_sink) {
        g_sink->message(text);
    } else {
        printToStderr(text);
    }
}

void MsgBoxes(const QStringList& texts) {
    for (const QString& text : texts) MsgBox(text);
}

static QString twoParagraphs(const QString& first, const QString& second) {
    return first + QLatin1String(kLineEnd) + QLatin1String(kLineEnd) + second;
}

bool Confirm(const QString& question, const QString& detail) {
    const QString text = twoParagraphs(question, detail);
    if (g_sink) return g_sink->confirm(text, BoxIcon::Question);
    printToStderr(text);
    return false;
}

void Notice(const QString& firstLine, const QString& explanation) {
    MsgBox(twoParagraphs(firstLine, explanation));
}

bool NoticeOkCancel(const QString& firstLine, const QString& explanation) {
    const QString text = twoParagraphs(firstLine, explanation);
    if (g_sink) return g_sink->confirm(text, BoxIcon::None);
    printToStderr(text);
    return false;
}

void FatalStop(const QString& text, int exitCode) {
    MsgBox(text);
    Quit(exitCode);
}

void Quit(int exitCode) {
    // Recorded first, so the request stays readable even when the sink's quit does not end the
    // program at once.
    g_quitRequested = true;
    g_quitExitCode = exitCode;
    if (g_sink) {
        g_sink->quit(exitCode);
    } else {
        // Flushed so the printed texts reach stderr before exit ends the process.
        std::fflush(stderr);
        std::exit(exitCode);
    }
}

bool QuitRequested(int* exitCode) {
    if (exitCode != nullptr) *exitCode = g_quitExitCode;
    return g_quitRequested;
}

void ClearQuitRequest() {
    g_quitRequested = false;
    g_quitExitCode = 0;
}

}  // namespace platform

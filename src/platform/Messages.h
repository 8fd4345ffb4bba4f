#pragma once
// Message boxes, confirmations and the program's quit request.
//
// Everything the program says to the user in a box goes through these functions. The widget
// layer installs a sink that shows real boxes; tests install a sink that records the texts and
// answers confirmations, so no test ever blocks on a modal box. Without any sink installed (a
// core program with no display) messages go to stderr and confirmations answer Cancel.

#include <QString>
#include <QStringList>

namespace platform {

enum class BoxIcon { None, Question };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A plain box with the text alone and an OK button.
    virtual void message(const QString& text) = 0;
    // A box with OK and Cancel; true when the user chose OK.
    virtual bool confirm(const QString& text, BoxIcon icon) = 0;
    // The program is asked to end with this exit code.
    virtual void quit(int exitCode) = 0;
};

// Installs a sink (not owned) and returns the one it replaces; nullptr restores the default.
MessageSink* SetMessageSink(MessageSink* sink);

// A plain message box: the text alone, OK.
void MsgBox(const QString& text);

// One plain box for each text, in order: what a computation returned for the user to read.
void MsgBoxes(const QStringList& texts);

// A confirmation: the question, an empty line, the detail; OK and Cancel with the question icon.
bool Confirm(const QString& question, const QString& detail);

// A notice: first line, empty line, explanation. OK alone, no icon.
void Notice(const QString& firstLine, const QString& explanation);

// A notice with OK and Cancel and no icon; true for OK.
bool NoticeOkCancel(const QString& firstLine, const QString& explanation);

// Shows the message, then asks the program to end (a condition it cannot go on from).
void FatalStop(const QString& text, int exitCode = 1);

// Asks the application to end with the exit code.
void Quit(int exitCode = 0);

// True once the program was asked to end (Quit, FatalStop) since the last ClearQuitRequest,
// whatever the sink did with the request; the exit code asked for goes to exitCode. Start-up
// reads it: a request made before the event loop runs (a broken line table while the main window
// opens) ends the program there, where the event loop's own quit would not.
bool QuitRequested(int* exitCode = nullptr);
void ClearQuitRequest();

// A file name as messages show it: between double quotes.
inline QString Quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The platform's line end inside message texts.
inline constexpr const char* kLineEnd = "\n";

}  // namespace platform

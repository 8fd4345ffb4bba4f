#pragma once
// Writing an output file of the program (an exported ".spe" file, a picture, a results file):
// always a new file under a name that FileNameIncrement has numbered, never over an existing
// one, and never silently failing.

#include <QByteArray>
#include <QString>
#include <functional>

// The unnumbered path of an output file named after name (made safe as a file name) in folder.
QString PlainOutputPath(const QString& folder, const QString& name, const QString& extension);

// Creates a new file at path, which is plainPath as FileNameIncrement numbered it, with the
// bytes that bytesFor gives for that path. When something takes the name before the file is in
// place, plainPath is numbered again and bytesFor is asked for the new name (a file may name
// itself inside). On return path holds the name tried last. False, with the reason in error,
// when the file could not be written.
bool CreateNumberedNewFile(const QString& plainPath, QString& path,
                           const std::function<QByteArray(const QString& path)>& bytesFor,
                           QString* error = nullptr);

// The one-line message for an output file that could not be written.
QString FileNotWrittenMessage(const QString& path, const QString& error);

// Saves a PNG picture as a new file named fileName (numbered when the name is taken) on the
// Desktop, making the Desktop folder when it is missing. Empty bytes stand for a picture that
// could not be made. Any failure is told in one message box naming the path.
void SaveNewPngOnDesktop(const QByteArray& png, const QString& fileName);

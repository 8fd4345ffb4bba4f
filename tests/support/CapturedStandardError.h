#pragma once
// The process's standard error, written to a file while one lives: what the program, and the
// processes it starts that share it, write there.

#include <QByteArray>
#include <QString>
#include <QStringList>

class CapturedStandardError {
public:
    explicit CapturedStandardError(const QString& path);
    ~CapturedStandardError();
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // What was written, once standard error is restored.
    QStringList lines();
    // What was written so far, standard error still captured.
    QByteArray writtenSoFar() const;

private:
    void restore();

    QString file_;
    int saved_ = -1;
};

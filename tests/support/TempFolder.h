#pragma once
// A fresh temporary folder per test, removed afterwards.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    // The absolute path of a name inside the folder.
    QString file(const QString& name) const;
    // Writes bytes to a name inside the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    QStringList entries() const;

private:
    QTemporaryDir dir_;
};

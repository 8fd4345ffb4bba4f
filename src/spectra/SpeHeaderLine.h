#pragma once
// One text line of a ".spe" header, split into fields at every single blank: field 1 is the
// keyword, and two blanks in a row delimit an empty field.

#include <QString>
#include <QStringList>

class SpeHeaderLine {
public:
    explicit SpeHeaderLine(const QString& text);

    // The text up to the first blank (the whole line when it has none).
    QString keyword() const { return fields_.front(); }
    // Field n, counted from 1; empty beyond the last field.
    QString field(int n) const;
    // Val of field n.
    double number(int n) const;
    int fieldCount() const { return static_cast<int>(fields_.size()); }

private:
    QStringList fields_;
};

#pragma once
// One text line of a ".spe" header, split into fields at every single blank: field 1 is the
// keyword, and two blanks in a row delimit an empty field.
//
// Only the fields the program reads are split off: a header line may be megabytes of blanks, and
// one string per blank would cost many times the file's size.

#include <QString>
#include <QStringList>

class SpeHeaderLine {
public:
    // The highest field any keyword of the format uses (field 9 of "SpectralRegDef:").
    static constexpr int kFieldsRead = 9;

    explicit SpeHeaderLine(const QString& text);

    // The text up to the first blank (the whole line when it has none).
    QString keyword() const { return fields_.front(); }
    // Field n, counted from 1; empty beyond the last field and beyond kFieldsRead.
    QString field(int n) const;
    // Val of field n.
    double number(int n) const;
    // The fields split off: those of the line, but never more than kFieldsRead.
    int fieldCount() const { return static_cast<int>(fields_.size()); }

private:
    QStringList fields_;
};

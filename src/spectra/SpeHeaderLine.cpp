#include "spectra/SpeHeaderLine.h"

#include "platform/Numbers.h"

SpeHeaderLine::SpeHeaderLine(const QString& text) {
    // Every line of a header is split: one allocation for its fields, not one per field.
    fields_.reserve(kFieldsRead);
    qsizetype start = 0;
    while (fields_.size() < kFieldsRead) {
        const qsizetype blank = text.indexOf(u' ', start);
        if (blank < 0) {
            fields_ << text.mid(start);
            break;
        }
        fields_ << text.mid(start, blank - start);
        start = blank + 1;
    }
}

QString SpeHeaderLine::field(int n) const {
    if (n < 1 || n > fields_.size()) return QString();
    return fields_.at(n - 1);
}

double SpeHeaderLine::number(int n) const {
    return platform::Val(field(n));
}

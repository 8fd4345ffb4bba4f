#include "spectra/SpeHeaderLine.h"

#include "platform/Numbers.h"

SpeHeaderLine::SpeHeaderLine(const QString& text)
    : fields_(text.split(u' ', Qt::KeepEmptyParts)) {}

QString SpeHeaderLine::field(int n) const {
    if (n < 1 || n > fields_.size()) return QString();
    return fields_.at(n - 1);
}

double SpeHeaderLine::number(int n) const { return platform::Val(field(n)); }

#pragma once
// The program's one text-to-number reading and its number-to-text formats, always with the C
// locale ("." decimal point, "," grouping), and the one conversion from Double to Integer.

#include <QString>
#include <QtGlobal>

namespace platform {

// Reads the longest number at the start of the text after leading blanks and tabs: an optional
// sign, digits with an optional fraction, an optional exponent. 0 when the text does not begin
// with a number.
double Val(const QString& text);

// True when the whole text, blanks around it aside, is one number as Val reads it: an optional
// sign, digits with an optional fraction, an optional exponent. False for an empty text.
bool IsNumeric(const QString& text);

// Nearest whole number; exact halves go away from zero.
double Round(double v);

// The program's conversion of a Double to an Integer: rounds like Round and saturates at the
// Integer limits; NaN gives 0. Used for every pixel position and every stored whole number, so
// no value from a file or a computation can overflow an integer.
int CInt(double v);
// The same for a 64-bit whole number (sizes on the sample in nm and nm2).
qint64 CInt64(double v);

// The next whole number down (FloorInt) or up (CeilInt) as an Integer, saturating like CInt.
int FloorInt(double v);
int CeilInt(double v);

// Default text of a number: up to 15 significant digits, no trailing zeros ("3", "-12.2").
QString Str(double v);
QString Str(int v);
QString Str(long long v);

// Number text by pattern: "0", "00", "000" (at least that many digits), "#.000", "###,###",
// "0.0", "-#.0e" (scientific) and combinations of '0', '#', ',', '.', 'e'.
QString Format(double v, const QString& pattern);

}  // namespace platform

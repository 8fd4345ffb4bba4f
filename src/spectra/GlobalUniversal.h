#pragma once
// Stateless utilities shared by every part of the program, and its identity texts.

#include <QString>
#include <QStringList>
#include <vector>

namespace GlobalUniversal {

// Start value of minimum and maximum searches.
inline constexpr double DoubleInfinity = 1e300;

// The program's identity, set once at start-up and shown by the About box.
extern QString AppName;
extern QString AppDescription;
extern QString AppAuthor;

// Base-10 logarithm as ln(x) / ln(10): 1000 gives 2.9999999999999996.
double log10(double x);

// The first available of the preferred sans-serif families, else "Times".
QString SansSerifFont();
bool FontAvailable(const QString& name);

// True when the first character is one of the 52 ASCII letters.
bool IsLetter(const QString& s);

// The text made safe for a file name (blanks allowed or replaced).
QString CleanString(const QString& s, bool allowBlanks);

// Replaces path by the first free numbered sibling ("name 02.ext", ...) when path is taken.
void FileNameIncrement(QString& path);

// Turns every name into a numeric-aware sort key in place ("x7.spe" -> "x00007.spe").
void SmartNumbering(QStringList& names);
// The indices of names in the ascending order of their SmartNumbering keys (letter case ignored;
// equal keys keep their order).
std::vector<int> SmartOrder(const QStringList& names);

QString Month3Letter(int month);
QString CurrentDateStringV1();  // "05-Mar-2009"
QString CurrentTimeStringV1();  // "14:07"
QString TrimAllSpaces(const QString& s);

}  // namespace GlobalUniversal

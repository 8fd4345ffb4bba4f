/*
 * GoogleTest calls the PrintTo overload matching a value's type when a check fails; each one here
 * writes one Qt value as text, strings quoted and geometry in constructor form.
 */
#pragma once
// Lets GoogleTest print Qt values readably in failure messages. Included into every test
// translation unit by the build.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    // A comma and space go before every item but the first, giving {"a", "b"}; an empty list
    // prints {}.
    for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}
// Gives the whole size but shows at most 200 bytes, percent-encoded except spaces, so binary data
// stays printable.
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << "bytes(" << b.size() << ") \"" << b.left(200).toPercentEncoding(" ").toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << ", " << s.height() << ')';
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "QPoint(" << p.x() << ", " << p.y() << ')';
}

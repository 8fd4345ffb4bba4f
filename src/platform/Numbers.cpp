#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

// The number syntax of Val from position i of the text: the position after the number, or -1
// when no number starts there.
template <typename Text>
qsizetype NumberEnd(const Text& s, qsizetype i) {
    const qsizetype n = s.size();
    const auto digit = [&s](qsizetype k) { return s[k] >= '0' && s[k] <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype digits = 0;
    while (i < n && digit(i)) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && digit(i)) ++i, ++digits;
    }
    if (digits == 0) return -1;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        qsizetype expDigits = 0;
        while (j < n && digit(j)) ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

}  // namespace

double Val(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const char* s = bytes.constData();
    qsizetype start = 0;
    while (start < bytes.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
    const qsizetype end = NumberEnd(bytes, start);
    if (end < 0) return 0.0;

    // from_chars takes no leading '+'.
    qsizetype first = start;
    if (s[first] == '+') ++first;
    double value = 0.0;
    const auto result = std::from_chars(s + first, s + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = s[first] == '-';
        // Either too large (infinity) or too small (zero) to hold.
        const std::string piece(s + first, s + end);
        const double approx = std::strtod(piece.c_str(), nullptr);
        return std::isfinite(approx) ? approx : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A whole number as an integer of the type, saturating at its limits; NaN gives 0.
template <typename Int>
Int Saturated(double whole) {
    if (std::isnan(whole)) return 0;
    // The limits as Doubles: the largest rounds up to 2^31 or 2^63, the first value beyond it.
    if (whole >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(whole);
}

}  // namespace

bool IsNumeric(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    qsizetype end = NumberEnd(text, i);
    if (end < 0) return false;
    while (end < text.size() && IsBlank(text[end])) ++end;
    return end == text.size();
}

double Round(double v) {
    return std::round(v);
}

int CInt(double v) {
    return Saturated<int>(std::round(v));
}

qint64 CInt64(double v) {
    return Saturated<qint64>(std::round(v));
}

int FloorInt(double v) {
    return Saturated<int>(std::floor(v));
}

int CeilInt(double v) {
    return Saturated<int>(std::ceil(v));
}

QString Str(double v) {
    if (v == 0.0) return QStringLiteral("0");  // also -0.0
    return QString::number(v, 'g', 15);
}

QString Str(int v) {
    return QString::number(v);
}

QString Str(long long v) {
    return QString::number(v);
}

namespace {

struct PatternParts {
    int minIntDigits = 0;   // '0' before the decimal point
    bool grouping = false;  // ',' before the decimal point
    bool hasPoint = false;
    int requiredDecimals = 0;  // '0' after the point
    int optionalDecimals = 0;  // '#' after the point
    bool scientific = false;
};

PatternParts parsePattern(const QString& pattern) {
    PatternParts p;
    bool afterPoint = false;
    for (const QChar c : pattern) {
        if (c == u'e' || c == u'E') {
            p.scientific = true;
            break;
        }
        if (c == u'.') {
            afterPoint = true;
            p.hasPoint = true;
        } else if (c == u',') {
            if (!afterPoint) p.grouping = true;
        } else if (c == u'0') {
            if (afterPoint) {
                ++p.requiredDecimals;
            } else {
                ++p.minIntDigits;
            }
        } else if (c == u'#') {
            if (afterPoint) ++p.optionalDecimals;
        }
    }
    return p;
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

// Writes |v| with the pattern's integer and fraction rules; no sign.
QString formatFixed(double magnitude, const PatternParts& p) {
    const int decimals = p.requiredDecimals + p.optionalDecimals;
    QString text = QString::number(magnitude, 'f', decimals);
    QString intPart = text;
    QString fracPart;
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        intPart = text.left(dot);
        fracPart = text.mid(dot + 1);
    }
    // Optional decimals lose their trailing zeros.
    while (fracPart.size() > p.requiredDecimals && fracPart.endsWith(u'0')) fracPart.chop(1);
    // Integer digits: drop leading zeros, then pad to the required count.
    while (intPart.size() > 1 && intPart.startsWith(u'0')) intPart.remove(0, 1);
    if (intPart == QLatin1String("0") && p.minIntDigits == 0) intPart.clear();
    while (intPart.size() < p.minIntDigits) intPart.prepend(u'0');
    if (p.grouping) intPart = groupThousands(intPart);

    QString out = intPart;
    if (!fracPart.isEmpty()) out += u'.' + fracPart;
    if (out.isEmpty()) out = QStringLiteral("0");
    return out;
}

// One digit before the point, the pattern's decimals after it, then "e" with a signed exponent.
// The parts are those of the pattern up to its "e".
QString formatScientific(double magnitude, const PatternParts& mantissa) {
    const int decimals = mantissa.requiredDecimals + mantissa.optionalDecimals;
    int exponent = 0;
    double m = magnitude;
    if (magnitude != 0.0) {
        exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        m = magnitude / std::pow(10.0, exponent);
        // Rounding the mantissa can carry into a new digit (9.96 -> 10.0).
        const double scale = std::pow(10.0, decimals);
        if (std::round(m * scale) / scale >= 10.0) {
            m /= 10.0;
            ++exponent;
        }
    }
    PatternParts mp = mantissa;
    mp.minIntDigits = 1;
    mp.grouping = false;
    const QString sign = exponent < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return formatFixed(m, mp) + u'e' + sign + QString::number(std::abs(exponent));
}

}  // namespace

QString Format(double v, const QString& pattern) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const bool negative = v < 0;
    const double magnitude = std::fabs(v);
    const PatternParts p = parsePattern(pattern);
    QString body = p.scientific ? formatScientific(magnitude, p) : formatFixed(magnitude, p);
    bool allZero = true;
    for (const QChar c : body) {
        if (c >= u'1' && c <= u'9') allZero = false;
        if (c == u'e') break;
    }
    if (negative && !allZero) body.prepend(u'-');
    return body;
}

}  // namespace platform

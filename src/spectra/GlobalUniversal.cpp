#include "spectra/GlobalUniversal.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Messages.h"

namespace GlobalUniversal {

QString AppName;
QString AppDescription;
QString AppAuthor;

namespace {

// Characters a file name may keep; everything else becomes "_". The underscore itself is the
// replacement, so it is not in the set.
const QString& fileNameCharacters() {
    static const QString set = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00b5"
        "1234567890-+()[]{}&%$#@!?<>^~.,");
    return set;
}

// Drops every c that follows another c, so each run of c becomes one c.
QString collapseRuns(const QString& text, QChar c) {
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == c && result.endsWith(c)) continue;
        result.append(ch);
    }
    return result;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

double log10(double x) {
    // Deliberately ln(x) / ln(10): the axes' tick steps have always been computed from this
    // quotient, which puts exact powers of ten such as 1000 just below the whole number.
    return std::log(x) / std::log(10.0);
}

bool FontAvailable(const QString& name) {
    const QStringList families = platform::InstalledFontFamilies();
    for (const QString& family : families) {
        if (family.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QString SansSerifFont() {
    static const char* const preferred[] = {
        "Geneva", "Arial", "Verdana", "Helvetica", "Monaco", "Trebuchet MS",
#if defined(Q_OS_LINUX)
        // The usual sans-serif families of Linux desktops, which rarely have any of the above.
        "DejaVu Sans", "Liberation Sans", "Noto Sans",
#endif
    };
    // The list is asked for once: it can be long, and every plot rebuild asks for this font.
    const QStringList installed = platform::InstalledFontFamilies();
    for (const char* family : preferred) {
        const QString name = QString::fromLatin1(family);
        if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return QStringLiteral("Times");
}

bool IsLetter(const QString& s) {
    if (s.isEmpty()) return false;
    const QChar c = s.front();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString CleanString(const QString& s, bool allowBlanks) {
    if (s.isEmpty()) return QStringLiteral("?");

    const QString& allowed = fileNameCharacters();
    // The appended underscore joins any trailing run of replaced characters, so removing the last
    // character afterwards removes that whole run.
    const QString text = s + u'_';
    QString replaced;
    replaced.reserve(text.size());
    for (const QChar c : text) {
        const bool keep = allowed.contains(c, Qt::CaseSensitive) || (allowBlanks && c == u' ');
        replaced.append(keep ? c : QChar(u'_'));
    }
    QString result = collapseRuns(replaced, u'_');
    result.chop(1);

    if (allowBlanks) {
        result = collapseRuns(result + u' ', u' ');
        result.chop(1);
    }
    return result;
}

void FileNameIncrement(QString& path) {
    if (!platform::ItemExists(path)) return;

    const QString name = platform::DisplayName(path);
    // The folder part exactly as the caller wrote it, so the result lies beside the given item.
    const QString folder = path.left(path.size() - name.size());
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();

    const auto candidate = [&](int n) {
        return folder + base + u' ' + twoDigits(n) + extension;
    };
    int n = 2;
    while (platform::ItemExists(candidate(n))) {
        ++n;
        // Past 999 the numbering goes on (1000, 1001, ...): every caller creates a new file at the
        // result, so it must never name an existing item.
        if (n == 1000) platform::MsgBox(QStringLiteral("filename increment reaches 1000"));
    }
    path = candidate(n);
}

void SmartNumbering(QStringList& names) {
    for (QString& entry : names) {
        QString ending;
        if (entry.size() > 4 && entry.at(entry.size() - 4) == u'.') {
            ending = entry.right(4);
            entry.chop(4);
        }
        qsizetype digitsStart = entry.size();
        while (digitsStart > 0 && isAsciiDigit(entry.at(digitsStart - 1))) --digitsStart;
        QString digits = entry.mid(digitsStart);
        entry.truncate(digitsStart);

        // Pad the digit text itself: exact for runs of any length, where a number would lose
        // digits beyond double precision.
        qsizetype firstSignificant = 0;
        while (firstSignificant < digits.size() && digits.at(firstSignificant) == u'0') ++firstSignificant;
        digits = digits.mid(firstSignificant);
        if (digits.size() < 5) digits = QString(5 - digits.size(), u'0') + digits;

        entry += digits + ending;
    }
}

std::vector<int> SmartOrder(const QStringList& names) {
    QStringList keys = names;
    SmartNumbering(keys);
    std::vector<int> order(static_cast<size_t>(keys.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys.at(a).compare(keys.at(b), Qt::CaseInsensitive) < 0;
    });
    return order;
}

QString Month3Letter(int month) {
    static const QStringList months =
        QStringLiteral("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec").split(u',');
    if (month < 1 || month > months.size()) return QString();
    return months.at(month - 1);
}

QString CurrentDateStringV1() {
    const QDate date = platform::Now().date();
    return twoDigits(date.day()) + u'-' + Month3Letter(date.month()) + u'-' +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString CurrentTimeStringV1() {
    const QTime time = platform::Now().time();
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString TrimAllSpaces(const QString& s) {
    QString result = s;
    result.remove(u' ');
    return result;
}

}  // namespace GlobalUniversal

#include "quant/AugerPreferred.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <cmath>
#include <utility>

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "quant/LineDesignation.h"
#include "spectra/GlobalUniversal.h"
#include "spectra/classPlotData.h"

namespace {

// A target or source of the file, already lower-cased.
struct FileDesignation {
    QString symbol;
    int lineNumber = 0;
    bool mainLine = false;
};

// Empty when the text does not begin with a letter.
std::optional<FileDesignation> ReadFileDesignation(const QString& text) {
    if (!GlobalUniversal::IsLetter(text)) return std::nullopt;
    const DesignationParts parts = SplitDesignation(text);
    return FileDesignation{parts.symbol, platform::CInt(platform::Val(parts.rest)),
                           parts.rest.contains(u'*')};
}

QString TitleCase(const QString& symbol) {
    return symbol.left(1).toUpper() + symbol.mid(1).toLower();
}

// Every line of the file searches all entries before it, the table's and those the earlier
// lines appended; kept in hashes so that a long file reads in time proportional to its length.
class LineIndex {
public:
    LineIndex(const std::vector<classAugerEnergies>& table,
              const std::vector<classAugerEnergies>& added)
        : table_(table), added_(added) {
        for (const classAugerEnergies& e : table_) note(e);
    }

    bool hasElement(const QString& symbol) const { return elements_.contains(symbol); }

    // The last entry of that element and line number, nullptr for none.
    const classAugerEnergies* last(const QString& symbol, int lineNumber) const {
        const auto found = last_.constFind(Key(symbol, lineNumber));
        if (found == last_.cend()) return nullptr;
        const size_t at = *found;
        return at < table_.size() ? &table_[at] : &added_[at - table_.size()];
    }

    // To be called for each entry appended to added, as it is appended.
    void noteAppended() { note(added_.back()); }

private:
    using Key = std::pair<QString, int>;

    void note(const classAugerEnergies& e) {
        const QString symbol = e.ElementName.toLower();
        elements_.insert(symbol);
        last_.insert(Key(symbol, e.LineNumber), count_++);
    }

    const std::vector<classAugerEnergies>& table_;
    const std::vector<classAugerEnergies>& added_;
    QSet<QString> elements_;
    QHash<Key, size_t> last_;  // position in the table followed by the appended entries
    size_t count_ = 0;
};

// The entry one line of the file appends, or nothing when the line is skipped.
std::optional<classAugerEnergies> ReadPreferredLine(const QString& line, const LineIndex& lines) {
    const QStringList f = line.split(u'\t');
    auto field = [&f](qsizetype i) { return i < f.size() ? f[i] : QString(); };
    const auto target = ReadFileDesignation(field(0).toLower());
    if (!target || !lines.hasElement(target->symbol)) return std::nullopt;
    const auto source = ReadFileDesignation(field(1).toLower());
    if (!source) return std::nullopt;
    const classAugerEnergies* from = lines.last(source->symbol, source->lineNumber);
    if (from == nullptr) return std::nullopt;

    classAugerEnergies entry = *from;
    entry.ElementName = TitleCase(target->symbol);
    entry.LineNumber = target->lineNumber;
    entry.MainLine = target->mainLine;
    // A factor that reads as infinite or not a number ("1e309", a long run of digits) is as bad
    // as one that is not a number at all; it would make every height of the line meaningless.
    const double factor = platform::Val(field(2));
    entry.CorrectionFactor = factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
    const int lower = platform::FloorInt(platform::Val(field(3)));
    const int upper = platform::CeilInt(platform::Val(field(4)));
    if (0 < lower && lower < upper && upper < kMaxEnergy) {
        entry.AnaLower = lower;
        entry.AnaUpper = upper;
    }
    return entry;
}

QStringList& FolderOverride() {
    static QStringList folders;
    return folders;
}

}  // namespace

std::vector<classAugerEnergies> ApplyAugerPreferred(const QString& text,
                                                    const std::vector<classAugerEnergies>& table) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    std::vector<classAugerEnergies> added;
    LineIndex lines(table, added);
    for (const QString& line : text.split(lineEnd)) {
        if (auto entry = ReadPreferredLine(line, lines)) {
            added.push_back(std::move(*entry));
            lines.noteAppended();
        }
    }
    return added;
}

QStringList AugerPreferredFolders() {
    if (!FolderOverride().isEmpty()) return FolderOverride();
    QStringList folders;
    if (QCoreApplication::instance() != nullptr) folders << QCoreApplication::applicationDirPath();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!config.isEmpty()) folders << config;
    return folders;
}

void SetAugerPreferredFolders(const QStringList& folders) {
    FolderOverride() = folders;
}

std::optional<QString> ReadAugerPreferredText() {
    for (const QString& folder : AugerPreferredFolders()) {
        const QString path = QDir(folder).filePath(QLatin1String(kAugerPreferredFileName));
        // A device, a pipe or a huge file under that name is no file of lines the user wrote:
        // like a file that cannot be read, it is passed over. One byte past the limit tells.
        const std::optional<QByteArray> bytes =
            platform::ReadWholeFile(path, nullptr, kAugerPreferredSizeLimit + 1);
        if (!bytes || bytes->size() > kAugerPreferredSizeLimit) continue;
        return QString::fromUtf8(*bytes);
    }
    return std::nullopt;
}

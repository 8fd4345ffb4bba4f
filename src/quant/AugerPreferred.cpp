#include "quant/AugerPreferred.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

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

// The entries the searches of one line see: the table, then the entries appended before it.
class Lines {
public:
    Lines(const std::vector<classAugerEnergies>& table,
          const std::vector<classAugerEnergies>& added)
        : table_(table), added_(added) {}

    bool hasElement(const QString& symbol) const {
        for (const auto* list : {&table_, &added_}) {
            for (const classAugerEnergies& e : *list) {
                if (e.ElementName.toLower() == symbol) return true;
            }
        }
        return false;
    }

    // The last entry of that element and line number, nullptr for none.
    const classAugerEnergies* last(const QString& symbol, int lineNumber) const {
        for (const auto* list : {&added_, &table_}) {
            for (auto e = list->rbegin(); e != list->rend(); ++e) {
                if (e->LineNumber == lineNumber && e->ElementName.toLower() == symbol) return &*e;
            }
        }
        return nullptr;
    }

private:
    const std::vector<classAugerEnergies>& table_;
    const std::vector<classAugerEnergies>& added_;
};

// The entry one line of the file appends, or nothing when the line is skipped.
std::optional<classAugerEnergies> ReadPreferredLine(const QString& line, const Lines& lines) {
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
    const double factor = platform::Val(field(2));
    entry.CorrectionFactor = factor == 0.0 ? 1.0 : factor;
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
    for (const QString& line : text.split(lineEnd)) {
        if (auto entry = ReadPreferredLine(line, Lines(table, added))) added.push_back(*entry);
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
        const QFileInfo info(path);
        if (!info.exists() || info.isDir() || !info.isReadable()) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        return QString::fromUtf8(file.readAll());
    }
    return std::nullopt;
}

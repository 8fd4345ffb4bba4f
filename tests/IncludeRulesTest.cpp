// The shape of the code, checked on the sources themselves:
// - dependencies point down: platform <- spectra <- plots, quant, periodictable, analysisareas <-
//   app. A folder includes from itself and from the folders below it, never from a folder beside
//   or above it, so nothing outside src/app includes "app/...";
// - the core (the files of velmora_core) includes no QtGui or QtWidgets header and no file of the
//   program that is not itself a core file.
// The build writes the core's files and the Qt include folders into VELMORA_INCLUDE_RULES_FILE.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {

// The layer of each folder of src/: a folder may include from a lower layer and from itself.
const std::map<QString, int> kLayers = {
    {QStringLiteral("platform"), 0},      {QStringLiteral("spectra"), 1},
    {QStringLiteral("plots"), 2},         {QStringLiteral("quant"), 2},
    {QStringLiteral("periodictable"), 2}, {QStringLiteral("analysisareas"), 2},
    {QStringLiteral("app"), 3},
    // The picture reader, a program of its own: nothing of the main program includes it.
    {QStringLiteral("pictures"), 3},
};

struct Include {
    QString name;
    bool quoted = false;  // "..." rather than <...>
    int line = 0;
};

// The #include lines of a source text.
std::vector<Include> IncludesOf(const QString& text) {
    static const QRegularExpression directive(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    std::vector<Include> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = directive.match(lines[i]);
        if (m.hasMatch())
            out.push_back({m.captured(2), m.captured(1) == u'"', static_cast<int>(i + 1)});
    }
    return out;
}

// The folder of a path relative to src/ ("plots/fplotcv.h" -> "plots").
QString FolderOf(const QString& path) {
    return path.section(u'/', 0, 0);
}

// Why a file of one folder may not include a program header; empty when it may.
QString FolderRuleBreach(const QString& file, const QString& header) {
    const auto from = kLayers.find(FolderOf(file));
    const auto to = kLayers.find(FolderOf(header));
    if (from == kLayers.end() || to == kLayers.end() || from->first == to->first) return {};
    if (to->second < from->second) return {};
    return QStringLiteral("%1 includes \"%2\": %3/ may include only from the folders below it")
        .arg(file, header, from->first);
}

// The rules' inputs as the build wrote them.
struct Inputs {
    QSet<QString> core;         // paths relative to src/
    QStringList widgetFolders;  // the QtGui and QtWidgets header folders
};

Inputs ReadInputs(const QString& sourceDir) {
    Inputs in;
    QFile file(QStringLiteral(VELMORA_INCLUDE_RULES_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return in;
    const QDir src(sourceDir);
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("core:"))) {
            const QString path = QFileInfo(line.mid(5)).absoluteFilePath();
            const QString relative = src.relativeFilePath(path);
            if (!relative.startsWith(QStringLiteral(".."))) in.core.insert(relative);
        } else if (line.startsWith(QStringLiteral("qt:"))) {
            const QString folder = line.mid(3);
            const QString name = QFileInfo(folder).fileName();
            if (name == QLatin1String("QtGui") || name == QLatin1String("QtWidgets"))
                in.widgetFolders << folder;
        }
    }
    in.widgetFolders.removeDuplicates();
    return in;
}

// True for a <...> include of QtGui or QtWidgets.
bool IsWidgetHeader(const QString& name, const QStringList& widgetFolders) {
    if (name.startsWith(QStringLiteral("QtGui")) || name.startsWith(QStringLiteral("QtWidgets")))
        return true;
    for (const QString& folder : widgetFolders) {
        if (QFileInfo::exists(QDir(folder).filePath(name))) return true;
    }
    return false;
}

// Every source file under src/, relative to it.
QStringList SourceFiles(const QString& sourceDir) {
    QStringList files;
    QDirIterator it(sourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir src(sourceDir);
    while (it.hasNext()) files << src.relativeFilePath(it.next());
    files.sort();
    return files;
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TEST(IncludeRules, TheRulesThemselves) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"plots/fplotcv.cpp", "app/PlotWindow.h", false},
        {"plots/fplotcv.cpp", "periodictable/PeriodicTable.h", false},
        {"quant/QuantWindow.cpp", "app/MenuBar1.h", false},
        {"spectra/SpeReader.cpp", "plots/PlotModel.h", false},
        {"platform/Menus.cpp", "spectra/GlobalHere.h", false},
        {"app/PlotWindow.cpp", "plots/fplotcv.h", true},
        {"plots/fplotcv.cpp", "spectra/GlobalHere.h", true},
        {"plots/fplotcv.cpp", "plots/PlotModel.h", true},
        {"spectra/SpeReader.cpp", "platform/Files.h", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            FolderRuleBreach(QString::fromLatin1(c.file), QString::fromLatin1(c.header)).isEmpty(),
            c.allowed)
            << c.file << " -> " << c.header;
    }
    const std::vector<Include> found = IncludesOf(QStringLiteral(
        "#include \"a/b.h\"\n// #include \"not/this.h\"\n  #  include <QWidget>\nint x;\n"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "a/b.h");
    EXPECT_TRUE(found[0].quoted);
    EXPECT_EQ(found[1].name, "QWidget");
    EXPECT_EQ(found[1].line, 3);
}

TEST(IncludeRules, DependenciesPointDownAndTheCoreIsWidgetFree) {
    const QString sourceDir = QStringLiteral(VELMORA_SOURCE_DIR);
    const Inputs in = ReadInputs(sourceDir);
    // The inputs are what they should be, or every check below would pass vacuously.
    ASSERT_TRUE(in.core.contains(QStringLiteral("spectra/SpeReader.cpp")))
        << "no list of the core's files in " << VELMORA_INCLUDE_RULES_FILE;
    ASSERT_TRUE(in.core.contains(QStringLiteral("plots/PlotModel.h")));
    ASSERT_FALSE(in.core.contains(QStringLiteral("plots/fplotcv.cpp")));
    ASSERT_FALSE(in.widgetFolders.isEmpty()) << "no QtGui and QtWidgets header folders";
    ASSERT_TRUE(IsWidgetHeader(QStringLiteral("QColor"), in.widgetFolders));
    ASSERT_TRUE(IsWidgetHeader(QStringLiteral("QWidget"), in.widgetFolders));
    ASSERT_FALSE(IsWidgetHeader(QStringLiteral("QString"), in.widgetFolders));

    const QStringList files = SourceFiles(sourceDir);
    ASSERT_GT(files.size(), 50);
    const QSet<QString> known(files.begin(), files.end());
    QStringList breaches;
    for (const QString& file : files) {
        const bool core = in.core.contains(file);
        for (const Include& include : IncludesOf(ReadText(QDir(sourceDir).filePath(file)))) {
            const QString where = file + u':' + QString::number(include.line) + u' ';
            if (include.quoted) {
                const QString breach = FolderRuleBreach(file, include.name);
                if (!breach.isEmpty()) breaches << where + breach;
                if (core && known.contains(include.name) && !in.core.contains(include.name)) {
                    breaches << where + QStringLiteral("the core includes \"%1\", a widget file")
                                            .arg(include.name);
                }
            } else if (core && IsWidgetHeader(include.name, in.widgetFolders)) {
                breaches << where + QStringLiteral("the core includes <%1> of QtGui or QtWidgets")
                                        .arg(include.name);
            }
        }
    }
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(u'\n').toStdString();
}

// Tools > "Export Selected Spectra...": the question, one new ".spe" file per checked spectrum
// beside the most recently read file, numbered when the name is taken, each read back exactly;
// files that cannot be read or written are reported by name and nothing is overwritten.

#include <QDir>
#include <QFile>

#include "AppFixture.h"
#include "RealData.h"
#include "app/PlotWindow.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "spectra/GlobalHere.h"
#include "spectra/SpeReader.h"

namespace {

const QString kDetail = QStringLiteral(
    "This operation will only result in usable .spe files when the last IMPORTED file (%1) was "
    "of the same type as the spectra to be exported.");

class ExportTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        platform::SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(10, 0)); });
    }

    static void exportChecked() { choose(QStringLiteral("ToolsExportSpectra")); }

    // The file read back as the program reads it; it must be one clean spectrum.
    classPlotData readBack(const QString& path) {
        const SpeReadResult r = ReadSpeFileAt(path, SgVariant::Used, SpatialData{});
        EXPECT_EQ(r.messages, QStringList()) << path.toStdString();
        EXPECT_EQ(r.spectra.size(), 1u) << path.toStdString();
        return r.spectra.empty() ? classPlotData{} : *r.spectra.front();
    }

    // Row 0 of the file equals the raw counts of the spectrum wherever the spectrum has a value,
    // and the file has values nowhere else.
    void expectSameCounts(const classPlotData& file, const classPlotData& spectrum) {
        int compared = 0;
        for (int e = 0; e <= kMaxEnergy; ++e) {
            ASSERT_EQ(file.hasValue(e), spectrum.hasValue(e)) << "at " << e << " eV";
            if (!spectrum.hasValue(e)) continue;
            ASSERT_EQ(file.value(kRawRow, e), spectrum.value(kRawRow, e)) << "at " << e << " eV";
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }
};

TEST_F(ExportTest, EveryCheckedSpectrumBecomesANewFileReadBackExactly) {
    const QString film = writeSpe("film.spe", 2, 100, 40);
    load({film, film});
    ASSERT_EQ(rows(), (QStringList{"film (1)", "film (2)", "film (1)", "film (2)"}));
    setChecks("1110");
    const QStringList before = folder->entries();
    messages->clear();

    exportChecked();

    ASSERT_EQ(messages->entries().size(), 1u);
    EXPECT_EQ(messages->entries()[0].kind, RecordingMessages::Kind::Confirm);
    EXPECT_EQ(messages->entries()[0].icon, platform::BoxIcon::Question);
    EXPECT_EQ(
        messages->texts()[0],
        QStringLiteral("Are you sure you want to export 3 spectra?\n\n") + kDetail.arg("film.spe"));
    // Rows with the same name: the plain name, then the first free numbered one.
    QStringList expected = before;
    expected << "film (1).spe"
             << "film (1) 02.spe"
             << "film (2).spe";
    expected.sort();
    EXPECT_EQ(folder->entries(), expected);

    expectSameCounts(readBack(folder->file("film (1).spe")), GlobalHere::DataArray[0]);
    expectSameCounts(readBack(folder->file("film (2).spe")), GlobalHere::DataArray[1]);
    expectSameCounts(readBack(folder->file("film (1) 02.spe")), GlobalHere::DataArray[2]);
    const QByteArray header = folder->read("film (1) 02.spe");
    EXPECT_TRUE(header.contains("AcqFilename: film (1) 02.spe\r\n"));
    EXPECT_TRUE(header.contains("FileDate: 2026 3 7\r\n"));

    // Nothing in memory changed.
    EXPECT_EQ(rows(), (QStringList{"film (1)", "film (2)", "film (1)", "film (2)"}));
    EXPECT_EQ(window->LastSpeFileOpened, film);
    EXPECT_EQ(GlobalHere::DataArray.size(), 4);

    // A second export never overwrites: the names are numbered on.
    exportChecked();
    EXPECT_TRUE(QFile::exists(folder->file("film (1) 03.spe")));
    EXPECT_TRUE(QFile::exists(folder->file("film (2) 02.spe")));
}

TEST_F(ExportTest, OneSpectrumQuestionCancelAndNoCheckedRow) {
    load({writeSpe("a.spe", 2)});
    setChecks("00");
    messages->clear();
    exportChecked();
    EXPECT_EQ(messages->texts(), QStringList()) << "no checked row: nothing is asked";

    setChecks("01");
    window->LB->setListIndex(0);  // the highlighted row plays no part
    const QStringList before = folder->entries();
    messages->answerNext(false);
    exportChecked();
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("Are you sure you want to export 1 spectrum?\n\n") +
                          kDetail.arg("a.spe")});
    EXPECT_EQ(folder->entries(), before) << "Cancel writes nothing";

    exportChecked();
    EXPECT_TRUE(QFile::exists(folder->file("a (2).spe")));
    EXPECT_FALSE(QFile::exists(folder->file("a (1).spe")));
}

TEST_F(ExportTest, RealInstrumentFileExportsToItsOwnCounts) {
    SKIP_WITHOUT_SHARED_FOLDER();
    const std::optional<QByteArray> real = platform::ReadWholeFile(RealDataFile("Au_foil2.spe"));
    ASSERT_TRUE(real.has_value());
    const QString copy = folder->write("Au_foil2.spe", *real);
    load({copy});
    ASSERT_EQ(rows(), QStringList{"Au_foil2 (1)"});
    messages->clear();

    exportChecked();

    EXPECT_EQ(messages->entries().size(), 1u) << "the question alone";
    const QString exported = folder->file("Au_foil2 (1).spe");
    ASSERT_TRUE(QFile::exists(exported));
    expectSameCounts(readBack(exported), GlobalHere::DataArray[0]);
}

TEST_F(ExportTest, AVanishedTemplateIsReportedByNameAndWritesNothing) {
    const QString path = writeSpe("gone.spe");
    load({path});
    ASSERT_TRUE(QFile::remove(path));
    const QStringList before = folder->entries();
    messages->clear();

    exportChecked();

    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[1].contains(path)) << messages->texts()[1].toStdString();
    EXPECT_TRUE(messages->texts()[1].contains("gone (1).spe\" was not exported"));
    EXPECT_EQ(folder->entries(), before);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedByNameAndTheOthersAreWritten) {
    load({writeSpe("a.spe", 2)});
    // A name longer than any file system takes.
    const QString longName = QString(300, u'x');
    window->LB->setCell(0, 0, longName);
    messages->clear();

    exportChecked();

    ASSERT_EQ(messages->texts().size(), 2);
    const QString failed = QDir(folder->path()).filePath(longName + ".spe");
    EXPECT_TRUE(
        messages->texts()[1].startsWith("The file \"" + failed + "\" could not be written: "))
        << messages->texts()[1].toStdString();
    EXPECT_EQ(folder->entries(), (QStringList{"a (2).spe", "a.spe"}))
        << "no temporary file is left behind";
}

TEST_F(ExportTest, AnUnwritableFolderIsReportedByName) {
    load({writeSpe("a.spe")});
    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permissions do not bind a superuser; the long-name case covers the write failure
    // there.
    if (QFile probe(folder->file("probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user can write into a read-only folder";
    }
    messages->clear();

    exportChecked();

    QFile::setPermissions(folder->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[1].contains(folder->file("a (1).spe")))
        << messages->texts()[1].toStdString();
    EXPECT_EQ(folder->entries(), QStringList{"a.spe"});
}

}  // namespace

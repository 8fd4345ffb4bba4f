#pragma once
// Reading a ".spe" file: bytes in; one spectrum per spatial area, the spatial data of the file
// and the ordered texts of the message boxes out. Nothing here shows a box or touches the
// program-wide data; the main window's Open1speFile does that with the result:
//
//     const SpeReadResult r = ReadSpeFileAt(path, variant, currentSpatialData);
//     if (r.nameAccepted) LastSpeFileOpened = path;   // also for a refused file
//     <spatial properties> = r.spatial;               // always
//     platform::MsgBoxes(r.messages);
//     for (i ...) { DataArray.append(r.spectra[i]); append a checked row r.rowNames[i]; }
//
// A file is checked completely before any spectrum is made: a file that breaks the format or
// the limits of the store (at most 20 spatial areas, area numbers 1 to 21, energies 0 to
// 3501 eV, values inside the file and all of them numbers, at most kSpeFileSizeLimit bytes) is
// refused with one message naming the file and the problem, and gives no spectra. The warnings of a
// readable but inconsistent file (the 1001-line header, "NoSpectralReg error", the r(1) and size
// messages) come in messages before any refusal that follows from the same inconsistency.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "spectra/SavitzkyGolay.h"
#include "spectra/SpeHeaderReader.h"
#include "spectra/SpectralRegStructure.h"
#include "spectra/classPlotData.h"

// The spatial information of the most recently read file, as the main window keeps it.
struct SpatialData {
    static constexpr int kAreaRows = 21;
    static constexpr int kAreaColumns = 6;

    // Every file whose name passes the ".spe" test starts afresh (SpatialDataOfNewFile), so the
    // areas, field of view and magnification of an earlier file are never taken for its own.

    // Number of areas: 1 at the start of every read, then field 2 of each "NumSpatialAreas:"
    // and "SpatialArea:" line, the last one read winning. Never above kAreaRows.
    int SpatialCount = 1;
    // Row = area number - 1; columns 0 to 4 = kind, x1, y1, x2, y2 (512 x 512 frame); column 5
    // is never written. Rows that the file does not define are zero.
    std::array<std::array<double, kAreaColumns>, kAreaRows> SpatialArea{};
    // The file's display name less a final ".spe".
    QString SpatialName;
    // Field of view in micrometres; 0 (unknown) when the file has no "SemFieldOfView:" line.
    double SpatialFOV = 0.0;
    // Magnification from "EBeamScanIncXY:"; 0 (unknown) when the file has none or a value <= 0.
    int SpatialMag = 0;
};

// The spatial data with which the read of a ".spe" file begins: its name, one area, every area
// row zero, field of view and magnification 0.
SpatialData SpatialDataOfNewFile(const QString& spatialName);

struct SpeReadResult {
    // The name passed the ".spe" test: the file becomes LastSpeFileOpened, also when it is
    // refused afterwards.
    bool nameAccepted = false;
    // The file gives nothing (bad name, unreadable, step size, broken file). spectra and
    // rowNames are then empty.
    bool refused = false;
    // The spatial data after the read: for a file whose name passes the test, what its header
    // lines set over SpatialDataOfNewFile; a refused file keeps what the lines before the
    // refusal set. For a name that fails the test (or no file), the caller's values with
    // SpatialCount 1.
    SpatialData spatial;
    // One record per spatial area, in area order, ShowItem true, rows 0 to 2 filled.
    std::vector<std::shared_ptr<classPlotData>> spectra;
    // The row texts, same order: name + " (" + area number + ")".
    QStringList rowNames;
    // Texts of every message box the read shows, in order, including any from the filters.
    QStringList messages;
};

// The longest file the reader takes, 64 MiB: far beyond any spectrum file (20 areas over the
// whole energy axis are 280 kB per region), so that no mistaken or hostile file makes the
// program hold many times its size.
inline constexpr qint64 kSpeFileSizeLimit = 64LL * 1024 * 1024;

// Reads one file from its display name and bytes. variant is the smoothing treatment for rows
// 1 and 2; current is the main window's spatial data before the call, kept only when the name
// fails the ".spe" test.
SpeReadResult ReadSpeFile(const QString& displayName, const QByteArray& bytes, SgVariant variant,
                          const SpatialData& current);

// The same from a path: an empty path is "no file given", the name is tested before the file
// is read, a file that cannot be read is refused with a message naming it, and no more of a file
// is read than it takes to tell that it is too long.
SpeReadResult ReadSpeFileAt(const QString& path, SgVariant variant, const SpatialData& current);

// True when the display name ends in ".spe" (letter case ignored, as the drop test does).
bool HasSpeExtension(const QString& displayName);
// The display name less a final ".spe" when it is longer than four characters.
QString SpeBaseName(const QString& displayName);

// Texts of the reader's message boxes.
namespace SpeReaderText {
inline constexpr char kNoFile[] = "Not a FolderItem in Open1speFile";
inline constexpr char kNotSpe[] = "Non-spe file in Open1speFile";
inline constexpr char kStepSize[] = "This program can only handle a step size of 1 eV.";
inline constexpr char kLineLimit[] = "Emergency loop exit in Open1speFile";
inline constexpr char kRegionCount[] = "NoSpectralReg error";
}  // namespace SpeReaderText

// ---------------------------------------------------------------------------------------------
// The checked layout of a file, shared with the exporter, which builds only from files that the
// reader accepts.

// The four leading words of the binary part take this many bytes.
inline constexpr qint64 kSpeWordsSize = 16;
// The program handles the unsigned words of a file as 32-bit signed Integers.
inline qint64 SpeWordAsInteger(std::uint32_t word) {
    return static_cast<std::int32_t>(word);
}

struct SpeRegion {
    int points = 0;       // field 6
    int firstEnergy = 0;  // Round of the lesser of fields 8 and 9
};

struct SpeLayout {
    int regionCount = 0;             // nreg, from "NoSpectralReg:"
    std::vector<SpeRegion> regions;  // one per "SpectralRegDef:" line; the first nreg are read
    std::array<std::uint32_t, 4> words{};       // r(0) to r(3)
    std::vector<SpectralRegStructure> records;  // nreg records
    int areas = 0;                              // area count of record 0 (0 to 20)
    qint64 headerEnd = 0;                       // byte after the "EOFH" line's end
    qint64 recordsEnd = 0;                      // headerEnd + 16 + 96 x nreg
    qint64 dataStart = 0;    // headerEnd + r(2) + r(3), between recordsEnd and the file's end
    qint64 totalPoints = 0;  // sum of the points of the nreg regions
};

struct SpeCheck {
    SpeHeaderText header;             // read whether or not the file is refused
    std::optional<SpeLayout> layout;  // empty when the file is refused
    QString reason;                   // the refusal's reason, "its header has no ..." style
};

// Steps of a read up to the values: the header with its effects on spatial, the four words, the
// records and every limit. Appends the warnings and, on refusal, the refusal message to
// messages. spatial must already hold SpatialCount 1 and the SpatialName of the file.
SpeCheck CheckSpeFile(const QString& displayName, const QByteArray& bytes, SpatialData& spatial,
                      QStringList& messages);

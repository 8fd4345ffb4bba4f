/*
 * Splits bytes into lines at CR LF, a lone LF or a lone CR, keeping each line as Latin-1 text with
 * the byte offset just past its end. It stops at the first "EOFH" line, after kSpeHeaderLineLimit
 * lines, or at the end of bytes; onlyLoneCrSoFar carries across lines so the "EOFH" line's end is
 * judged by all earlier ones.
 */
#include "spectra/SpeHeaderReader.h"

namespace {

enum class LineEnd { None, CrLf, Lf, Cr };

// Exact match on the text before the first blank: "EOFH2" does not count, and a line that starts
// with a blank has an empty keyword.
bool hasEofhKeyword(QByteArrayView line) {
    const qsizetype blank = line.indexOf(' ');
    const QByteArrayView keyword = blank < 0 ? line : line.first(blank);
    return keyword == "EOFH";
}

}  // namespace

SpeHeaderText ReadSpeHeader(const QByteArray& bytes) {
    SpeHeaderText header;
    const qsizetype size = bytes.size();
    const char* data = bytes.constData();
    qsizetype pos = 0;
    bool onlyLoneCrSoFar = true;  // every earlier line ended in a lone CR

    while (pos < size && static_cast<int>(header.lines.size()) < kSpeHeaderLineLimit) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
        const QByteArrayView line(data + pos, end - pos);

        LineEnd lineEnd = LineEnd::None;
        // With no line end, the last line runs to the end of bytes and next stays there, which
        // ends the loop.
        qsizetype next = end;
        if (end < size && data[end] == '\n') {
            lineEnd = LineEnd::Lf;
            next = end + 1;
        } else if (end < size) {  // CR
            const bool lfFollows = end + 1 < size && data[end + 1] == '\n';
            lineEnd = lfFollows ? LineEnd::CrLf : LineEnd::Cr;
            next = end + (lfFollows ? 2 : 1);
        }

        const bool eofh = hasEofhKeyword(line);
        // In a header of lone-CR lines, an LF right after "EOFH"'s CR belongs to the binary part.
        if (eofh && lineEnd == LineEnd::CrLf && onlyLoneCrSoFar && !header.lines.empty()) {
            // Example: in "A\rEOFH\r\n" next becomes 7 rather than 8.
            next = end + 1;
        }
        if (lineEnd != LineEnd::Cr) onlyLoneCrSoFar = false;

        header.lines.push_back(QString::fromLatin1(line));
        header.endPositions.push_back(next);
        pos = next;
        if (eofh) {
            header.foundEofh = true;
            break;
        }
    }
    header.reachedLineLimit = static_cast<int>(header.lines.size()) >= kSpeHeaderLineLimit;
    return header;
}

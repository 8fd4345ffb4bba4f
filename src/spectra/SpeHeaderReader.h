#pragma once
// The text header of a ".spe" file, read as bytes line by line up to the line whose keyword is
// "EOFH", with the exact byte position after each line's end.
//
// A line ends in CR LF, a lone LF or a lone CR. Files of this format end their lines in CR LF,
// but files passed through other tools come with either of the other two. One ambiguity is
// settled on purpose: when every earlier line ended in a lone CR, the CR after "EOFH" ends the
// header on its own, even when an LF byte follows, because that byte is the first byte of the
// binary part.

#include <QByteArray>
#include <QString>
#include <vector>

// The most lines either side reads before it gives up looking for "EOFH".
inline constexpr int kSpeHeaderLineLimit = 1001;

struct SpeHeaderText {
    // The lines read, without their line ends, each byte one character (Latin-1), so a line
    // written back as Latin-1 gives the same bytes.
    std::vector<QString> lines;
    // Byte position after the line end of each line read (same indices as lines).
    std::vector<qint64> endPositions;
    // True when the last line read has the keyword "EOFH".
    bool foundEofh = false;
    // True when the loop stopped because kSpeHeaderLineLimit lines were read (also when the
    // last of them was "EOFH").
    bool reachedLineLimit = false;

    // The byte position after the last line read: the header end when foundEofh. 0 when no
    // line could be read.
    qint64 end() const { return endPositions.empty() ? 0 : endPositions.back(); }
};

// Reads lines from the start of bytes until a line whose keyword (text up to the first blank)
// is exactly "EOFH", until kSpeHeaderLineLimit lines have been read, or until the bytes end.
SpeHeaderText ReadSpeHeader(const QByteArray& bytes);

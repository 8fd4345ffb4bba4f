#include "pictures/DecoderInput.h"

#include "pictures/AllocationFailures.h"

namespace pictures {

DecoderInput::DecoderInput(QIODevice& source, Reads reads)
    : source_(source), failuresAtLastRead_(AllocationFailures()) {
    // Unbuffered, every read the decoder makes reaches readData, and none is made for it ahead.
    open(reads == Reads::AsMade ? QIODevice::ReadOnly | QIODevice::Unbuffered
                                : QIODevice::ReadOnly);
}

bool DecoderInput::allocationFailedSinceLastRead() const {
    return AllocationFailures() > failuresAtLastRead_;
}

qint64 DecoderInput::readData(char* data, qint64 maxSize) {
    // Counted as the read starts: a failure within it comes after.
    failuresAtLastRead_ = AllocationFailures();
    if (source_.pos() != pos() && !source_.seek(pos())) return -1;
    return source_.read(data, maxSize);
}

}  // namespace pictures

#include "platform/TiffDecoder.h"

#include <QByteArray>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <tiffio.h>

namespace platform {

namespace {

// libtiff reads the most scans a JPEG strip may start from this setting each time it starts
// decoding one, and gives up when a strip starts the scan of that number: the setting is one
// more than the scans allowed. The message it gives then names the setting.
constexpr char kJpegScanSetting[] = "LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER";

thread_local TiffMessages* current = nullptr;

}  // namespace

// libtiff's handlers are the program's, for every thread: the picture read on this thread, if
// any, takes the message; else it goes on to libtiff's own handler, which writes it out.
struct TiffMessageSink {
    static inline TIFFErrorHandler libtiffError = nullptr;
    static inline TIFFErrorHandler libtiffWarning = nullptr;

    static void Install() {
        static std::once_flag once;
        std::call_once(once, [] {
            libtiffError = TIFFSetErrorHandler(OnError);
            libtiffWarning = TIFFSetWarningHandler(OnWarning);
        });
    }

    static void Take(TIFFErrorHandler libtiff, bool error, const char* module, const char* format,
                     va_list arguments) {
        TiffMessages* picture = current;
        if (picture) {
            if (error && format && std::strstr(format, kJpegScanSetting))
                picture->tooManyJpegScans_ = true;
            if (++picture->count_ > TiffMessages::kShown) return;
        }
        if (libtiff) libtiff(module, format, arguments);
    }
    static void OnError(const char* module, const char* format, va_list arguments) {
        Take(libtiffError, true, module, format, arguments);
    }
    static void OnWarning(const char* module, const char* format, va_list arguments) {
        Take(libtiffWarning, false, module, format, arguments);
    }
};

void LimitTiffJpegScans(int most) {
    qputenv(kJpegScanSetting, QByteArray::number(most + 1));
}

TiffMessages::TiffMessages() : outer_(current) {
    TiffMessageSink::Install();
    current = this;
}

TiffMessages::~TiffMessages() {
    current = outer_;
    if (count_ > kShown) {
        std::fprintf(stderr, "TIFF decoder: %lld more messages on this picture not shown.\n",
                     count_ - kShown);
    }
}

}  // namespace platform

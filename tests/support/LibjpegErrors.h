#pragma once
// libjpeg's errors as a jump back to the caller, which libjpeg asks of a program that goes on
// after one: its default ends the process.

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

struct LibjpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The error manager for a libjpeg object: an error jumps back to errors.jump (set it with setjmp
// before each call into libjpeg that may fail), and warnings are written nowhere.
inline jpeg_error_mgr* JumpingErrors(LibjpegErrors& errors) {
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<LibjpegErrors*>(info->err)->jump, 1);
    };
    errors.pub.emit_message = [](j_common_ptr, int) {};
    return &errors.pub;
}

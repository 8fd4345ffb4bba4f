#pragma once
// A flag set for the length of a scope: the guard sets it and gives it back the value it had on
// every way out of the scope (an early return, an exception). The main window lowers its "react
// to changes" flags with it while code changes the spectra list or the number popup, so that the
// handlers of those controls stay quiet, and a forgotten restore cannot leave them deaf.

namespace platform {

class ScopedFlag {
public:
    ScopedFlag(bool& flag, bool value) : flag_(flag), previous_(flag) { flag_ = value; }
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    const bool previous_;
};

}  // namespace platform

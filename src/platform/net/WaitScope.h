#pragma once

#include <functional>

namespace qv::net {

// What a network call of this thread does while it waits for its peer.  The
// step runs about every 20 ms; it keeps the windows painting (and may show a
// progress dialog) and answers false to abandon the call.  While no scope
// lives, a call processes the window messages but not the user's input, so no
// window can start a second operation from inside the wait.
class WaitScope {
public:
    using Step = std::function<bool()>;
    explicit WaitScope(Step step);
    ~WaitScope();
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;

    // One step of the innermost scope of this thread (or the plain pump);
    // false when the wait is to be abandoned.
    static bool step();

private:
    Step step_;
    WaitScope *outer_;
};

}  // namespace qv::net

/*
 * Keeps a per-thread stack of wait steps, linked through outer_, and runs the top one.
 */
#include "platform/net/WaitScope.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace qv::net {

namespace {
thread_local WaitScope *innermost = nullptr;
}

WaitScope::WaitScope(Step step) : step_(std::move(step)), outer_(innermost) {
    innermost = this;
}

WaitScope::~WaitScope() {
    // Scopes have to end in reverse order of creation, or innermost would point at a destroyed
    // one.
    innermost = outer_;
}

bool WaitScope::step() {
    if (innermost && innermost->step_) return innermost->step_();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

}  // namespace qv::net

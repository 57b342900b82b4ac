#pragma once

#include <QString>
#include <stdexcept>

namespace qv::report {

// A template that cannot be found or read, or an output that cannot be
// written.  message() is the Spanish text shown to the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

}  // namespace qv::report

#pragma once

#include <QString>
#include <stdexcept>

// A failure of the CFDI engine's own routines (a file that cannot be read or
// written, a value that is not a number where the original string needs one,
// an answer of the stamping provider that lacks what is read from it).
class ECFDError : public std::runtime_error {
public:
    explicit ECFDError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

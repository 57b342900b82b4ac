#pragma once

#include <QString>
#include <stdexcept>

namespace qv::crypto {

// A failure of the certificate, key or signature layer.  Every exception of
// the seal certificate and key checks derives from it, so a window can show
// any of them by its text.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// The library's text for the oldest error code in OpenSSL's error queue of
// this thread, taken off the queue ("error:1C800064:Provider routines::bad
// decrypt").  With an empty queue it is the library's text for code 0.
QString takeOldestError();

// Empties the error queue of this thread, so that the next failure's text is
// the one read.
void clearErrors();

}  // namespace qv::crypto

#pragma once

#include <QString>

namespace qv::os {

// Salted password hashes for user logins: PBKDF2-HMAC-SHA256 with a random
// 16-byte salt, kept as one text
//   "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"
// so the iteration count can grow without invalidating stored hashes.
class PasswordHash {
public:
    static constexpr int DefaultIterations = 600000;

    // A new hash of the password with a fresh random salt.
    static QString hash(const QString &password, int iterations = DefaultIterations);

    // True when the password gives the stored hash.  The comparison takes
    // constant time, and a malformed or empty stored text costs the same work
    // as a real one (so a missing user cannot be told apart by timing).
    static bool verify(const QString &password, const QString &stored);

    // True when the text has the form hash() produces.
    static bool isHash(const QString &stored);
};

}  // namespace qv::os

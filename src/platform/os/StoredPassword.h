#pragma once

#include <QString>

#include <optional>

namespace qv::os {

// The stored-password cipher: how the passwords the program must hand on in
// clear (the seal key's, the mail account's, database logins, the stamping
// provider's) are kept in the databases.
//
// A stored password is the base64 text (64-character lines, each ended by
// CR LF) of a 4-byte little-endian length followed by the password's 8-bit
// (Windows-1252) bytes, zero-padded to 16-byte blocks, each block enciphered
// alone with AES-256.  The key is the setting CIPHER_KEY zero-padded to 32
// bytes whose bytes are taken in reversed order inside each group of four:
// the block cipher the passwords were first stored with read its key as
// little-endian words.  Texts stored by other installations stay readable
// only with the same key and order.
class StoredPassword {
public:
    // The stored text of a password.
    static QString encipher(const QString &password);

    // The password of a stored text; nothing when the text is not one
    // (not base64, or too short to hold the length).  Blanks and line breaks
    // inside the text are ignored.
    static std::optional<QString> decipher(const QString &stored);

    // True when the text has the shape encipher() writes: base64 of a length
    // and exactly the 16-byte blocks that length needs.  The shape does not
    // depend on the key, so a text enciphered elsewhere is still recognised
    // and never enciphered twice; a password typed in clear (no line breaks,
    // rarely valid base64, never with a matching length) does not have it.
    static bool isEnciphered(const QString &text);

    // The password a stored column holds: deciphered when the column holds an
    // enciphered text, the text itself while it still holds one in clear (a
    // row the one-time conversion has not reached, or one written by a tool
    // outside the program).  Empty stays empty.  The one reader of the
    // stamping provider's and the "FEL" passwords.
    static QString clear(const QString &stored);

    // What a column keeps for a password that may arrive in clear or already
    // enciphered: the text itself when enciphered, otherwise its enciphered
    // text.  Empty stays empty (no password).
    static QString forStorage(const QString &text);
};

}  // namespace qv::os

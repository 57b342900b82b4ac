#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qv::ui {

// A window or import built on a save it shares with others tells the user
// in its own words: each entry pairs a sentence the shared save writes (or a
// telling part of it) with the caller's own text.  In the caller's text
// "%1" stands for what the shared message said before that sentence (the
// procedure's own words, which the caller keeps in front of its own), its
// closing period not doubled by the caller's; with nothing in front, the
// caller's text starts after "%1" and its period.  "%2" stands for what
// the message said after the sentence (a row number).
struct TextoPropio {
    const char *compartido;  // UTF-8
    const char *propio;      // UTF-8
};

// The caller's words for what the shared save answered: the first of its
// messages holding an entry's shared sentence (entries tried in order)
// gives that entry's own text; when none holds one, the messages as they
// came, joined by blanks.  `hallado`, when given, tells whether an entry
// gave the text.
QString textoPropio(const QStringList &mensajes, std::initializer_list<TextoPropio> tabla, bool *hallado = nullptr);
inline QString textoPropio(const QString &mensaje, std::initializer_list<TextoPropio> tabla, bool *hallado = nullptr) {
    return textoPropio(QStringList{mensaje}, tabla, hallado);
}

}  // namespace qv::ui

#pragma once

#include "platform/db/Numbering.h"

#include <QString>
#include <functional>

namespace qv::freight {

// The numbers of the freight catalogues (transport figures within their
// type, trucks and trailers within their record type) come from the
// numbering helper, never from a MAX read: the window shows the number a new
// record would take now, and the save takes the real one inside its write.

// The number to show is Numbering::shown (it reserves nothing).

// Writes a new numbered record in one unit of work: the number shown when
// nobody took it meanwhile, else the next free one of the scope, is handed to
// `escribe` (the wrapper call) under the counter's lock, so a second saver
// proposing the same number waits and then gets the next.  `numero` comes in
// as shown and goes out as saved.  A result of 0 or less rolls everything
// back.  No dialog opens here.
int guardaConNumero(const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito, qint64 &numero,
                    const std::function<int(qint64)> &escribe);

// A new record of a numbered catalogue written through guardaConNumero, its
// messages told once the unit of work has ended: the wrapper's message when
// it refused (nothing stays written), else the notice when the number shown
// had been taken meanwhile ("El número N ya estaba ocupado: `registro` se
// guardó con el número M.").  Gives the wrapper's result.
int registraNumerado(const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito, qint64 &numero,
                     const QString &registro, const std::function<int(qint64)> &escribe);

// The change of a stored record, one wrapper call or several (a field at a
// time), in one unit of work: the first refusal undoes every call before it
// and its message shows once the unit has ended.  Gives the last result.
int guardaCambios(const std::function<int()> &escribe);

}  // namespace qv::freight

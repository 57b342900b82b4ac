#pragma once

#include "data/TfuncPrefacturas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Storing a pre-invoice or pro-forma without any widget: the new document
// under the number taken inside the write, or the stored one replaced (its
// lines removed, the header rewritten, the lines written again), each line's
// concept as the customer's own when it came from another customer's list,
// and the completion mark, all in one unit of work, so a refused step leaves
// the database as it was.
namespace qv::documents {

struct CabeceraPrefactura {
    // The header as stored; its number and folio are the save's for a new
    // document.
    TfuncPrefacturas::Prefactura datos;
    int idPrefactura = 0;  // above 0: the stored document it rewrites
    // A new one: the number shown (the next free one when another clerk took
    // it meanwhile), from the first folio of its range.  A stored one: the
    // number it keeps.
    qint64 numero = 0;
    int folioInicial = 1;
    // The folio the window proposed: left as it was, it follows the number
    // taken.
    QString folioPropuesto;
};

struct LineaPrefactura {
    int fila = 0;  // the line's place, for the messages
    TfuncPrefacturas::PrefacturaDetalle detalle;  // its document's id is the save's
    // A concept from another customer's list: registered as this customer's
    // own under the line's code (the next free number when it is taken).
    bool redaccionNueva = false;
};

enum class PasoPrefactura { Encabezado, Detalle };

struct PrefacturaGuardada {
    int idPrefactura = 0;  // 0: refused, `mensaje` says why
    qint64 numero = 0;
    QString folio;
    QString mensaje;
    // Each new concept whose proposed number was taken meanwhile, with the
    // one it got; told after the commit.
    QStringList avisos;
    // The concepts registered, by line: the line then names them.
    struct Redaccion {
        int fila = 0, idProducto = 0;
        QString codigo;
    };
    std::vector<Redaccion> nuevas;
};

// `falla`, for tests only: true at a step (and line) refuses the save there.
PrefacturaGuardada guardaPrefactura(const CabeceraPrefactura &c, const std::vector<LineaPrefactura> &lineas,
                                    const std::function<bool(PasoPrefactura, int)> &falla = {});

// The number a new document of the series shows: the next of the company's
// of its kind, from the first folio of its range.
qint64 numeroPropuestoPrefactura(const QString &tipo, const QString &serie, int folioInicial);

}  // namespace qv::documents

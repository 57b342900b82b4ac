#pragma once

// What one movement number posted, read from its ledger rows: the sum of its
// charges and of its credits in pesos, and how many of its rows carry a
// fraction of a cent (the amount is stored in ten-thousandths).
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <ostream>

namespace qv::test {

struct CuadreMovimiento {
    Currency cargos, abonos;
    int filas = 0, fraccionDeCentavo = 0;
    bool cuadra() const { return filas > 0 && cargos == abonos && fraccionDeCentavo == 0; }
};

inline CuadreMovimiento cuadreMovimiento(db::Connection &c, qint64 numMovimiento) {
    db::Query q(c, QStringLiteral("SELECT tipomovimiento, importe FROM contabilidad WHERE nummovimiento = :m"));
    q.bind(QStringLiteral("m"), numMovimiento);
    CuadreMovimiento r;
    for (q.open(); !q.eof(); q.next()) {
        const Currency importe = q.field(QStringLiteral("importe")).asCurrency();
        ++r.filas;
        if (importe.raw() % (Currency::Scale / 100) != 0) ++r.fraccionDeCentavo;
        if (q.field(QStringLiteral("tipomovimiento")).asString().trimmed() == QLatin1String("Cargo"))
            r.cargos += importe;
        else
            r.abonos += importe;
    }
    return r;
}

inline std::ostream &operator<<(std::ostream &o, const CuadreMovimiento &c) {
    return o << c.filas << " filas, cargos " << c.cargos.toString(4).toStdString() << ", abonos "
             << c.abonos.toString(4).toStdString() << ", " << c.fraccionDeCentavo << " con fracción de centavo";
}

}  // namespace qv::test

#include "data/NumeroRegistro.h"

#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace qv::data {

namespace {
// The write of a numbered record in its own transaction on `c`: the number
// taken again through the helper when `toma`, else as given; `numero` goes
// out as written.  A result of 0 or less rolls everything back.
int escribeNumerado(db::Connection &c, const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito,
                    qint64 first, bool toma, qint64 &numero, const std::function<int(qint64)> &escribe) {
    db::Transaction tr(c);
    const qint64 n = toma ? db::Numbering::proposed(c, tabla, columna, ambito, numero, first) : numero;
    const int r = escribe(n);
    if (r <= 0) return r;  // the transaction rolls back as it goes
    tr.commit();
    numero = n;
    return r;
}

// Runs a unit of work; a database failure reads as a refusal with its text.
int enUnidad(const std::function<int()> &unidad) {
    try {
        return unidad();
    } catch (const db::DbError &e) {
        func->MensajeError = e.text();
        return 0;
    }
}
}  // namespace

int guardaConNumero(const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito, qint64 &numero,
                    const std::function<int(qint64)> &escribe) {
    return escribeNumerado(func->Conexion(), tabla, columna, ambito, 1, true, numero, escribe);
}

int altaNumerada(db::Connection &c, const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito,
                 qint64 first, qint64 propuesto, qint64 &numero, const std::function<int(qint64)> &escribe) {
    return enUnidad(
        [&] { return escribeNumerado(c, tabla, columna, ambito, first, numero == propuesto, numero, escribe); });
}

int guardaCambios(const std::function<int()> &escribe) {
    const int r = enUnidad([&] {
        db::Transaction tr(func->Conexion());
        const int resultado = escribe();
        if (resultado > 0) tr.commit();
        return resultado;
    });
    if (r <= 0) qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    return r;
}

int registraNumerado(const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito, qint64 &numero,
                     const QString &registro, const std::function<int(qint64)> &escribe) {
    const qint64 mostrado = numero;
    const int r = enUnidad([&] { return guardaConNumero(tabla, columna, ambito, numero, escribe); });
    if (r <= 0) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return r;
    }
    if (const QString aviso = db::Numbering::takenNotice(mostrado, numero, registro); !aviso.isEmpty())
        qv::ui::message(aviso);
    return r;
}

}  // namespace qv::data

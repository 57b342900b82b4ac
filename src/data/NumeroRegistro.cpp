#include "data/NumeroRegistro.h"

#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace qv::data {

int guardaConNumero(const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito, qint64 &numero,
                    const std::function<int(qint64)> &escribe) {
    db::Connection &c = func->Conexion();
    db::Transaction tr(c);
    const qint64 n = db::Numbering::proposed(c, tabla, columna, ambito, numero);
    const int r = escribe(n);
    if (r <= 0) return r;  // the transaction rolls back as it goes
    tr.commit();
    numero = n;
    return r;
}

namespace {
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

int altaNumerada(db::Connection &c, const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito,
                 qint64 first, qint64 propuesto, qint64 &numero, const std::function<int(qint64)> &escribe) {
    return enUnidad([&] {
        db::Transaction tr(c);
        const qint64 n =
            numero == propuesto ? db::Numbering::proposed(c, tabla, columna, ambito, numero, first) : numero;
        const int r = escribe(n);
        if (r <= 0) return r;  // the transaction rolls back as it goes
        tr.commit();
        numero = n;
        return r;
    });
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

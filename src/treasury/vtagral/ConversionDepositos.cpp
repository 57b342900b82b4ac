/*
 * Replaces the exchange vouchers of a deposit and runs the stored procedure that converts it.
 * GuardaFichasCambios validates the lines first and then deletes and inserts inside one
 * transaction, returning an empty string on success or the message to show. RealizaTraspaso looks
 * up the two subaccounts and passes them to the procedure with the deposit and the user.
 */
#include "treasury/vtagral/ConversionDepositos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>

using qv::Currency;

namespace qv::vtagral {

QString GuardaFichasCambios(int idDeposito, int ejercicio, Currency totalDeposito,
                            const std::vector<LineaCambio> &lineas) {
    int fila = 0;
    for (const LineaCambio &l : lineas) {
        // Counted before the skip, so the number in the message is the line's position in the
        // list, including lines without an amount.
        ++fila;
        if (l.importe <= Currency()) continue;
        const QString n = QString::number(l.numFicha);
        if (l.numFicha <= 0)
            return QStringLiteral("Debe estar seleccionado un número para la ficha. Fila (") + QString::number(fila) +
                   QStringLiteral("). ");
        if (l.mes < 1 || l.mes > 12)
            return QStringLiteral("Debe seleccionar un mes válido. Ficha (") + n + QStringLiteral("). ");
        // The month was checked just above, so the date here depends only on the year: February
        // allows 29 days in 2024 and 28 in 2023.
        if (l.dia < 1 || l.dia > QDate(ejercicio, l.mes, 1).daysInMonth())
            return QStringLiteral("Debe seleccionar un día válido del mes. Ficha (") + n + QStringLiteral("). ");
    }
    db::Transaction unidad(func->Conexion());
    // The old lines are removed in the same transaction that inserts the new ones; a failed delete
    // returns without reaching the commit.
    if (func->EliminaFichasCambios(idDeposito) < 0) return func->MensajeError;
    // One statement prepared for every line, its values bound.
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("INSERT INTO \"fichas cambios\" (iddeposito, totaldeposito, numficha, fecha, importe) "
                               "VALUES (:d, :t, :n, :f, :i)"));
    for (const LineaCambio &l : lineas) {
        // The same test as in the validation loop; the two must agree, or a line that was never
        // checked would be inserted.
        if (l.importe <= Currency()) continue;
        q.bind(QStringLiteral("d"), idDeposito)
            .bind(QStringLiteral("t"), totalDeposito)
            .bind(QStringLiteral("n"), l.numFicha)
            .bind(QStringLiteral("f"), QDate(ejercicio, l.mes, l.dia).startOfDay())
            .bind(QStringLiteral("i"), l.importe);
        q.exec();
    }
    unidad.commit();
    return {};
}

CuentasTasquelmo BuscaCuentasTasquelmo() {
    CuentasTasquelmo c;
    const QString tasquelmo = QStringLiteral("Tasquelmo");
    const int deudores = func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
    const int acreedores = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    // The subaccount is searched only under a main account that was found. A missing account or a
    // negative answer ends as 0, so callers see one value for "none".
    c.deudores = deudores > 0 ? func->IDSubCuentaPorNomFijo(deudores, tasquelmo) : 0;
    c.acreedores = acreedores > 0 ? func->IDSubCuentaPorNomFijo(acreedores, tasquelmo) : 0;
    if (c.deudores < 0) c.deudores = 0;
    if (c.acreedores < 0) c.acreedores = 0;
    return c;
}

int RealizaTraspaso(int idDeposito) {
    const CuentasTasquelmo c = BuscaCuentasTasquelmo();
    db::StoredProc &sp = stp->ConvFichaDep;
    // The procedure object is shared through stp, so parameters from an earlier call are cleared
    // before setting these.
    sp.clearParams();
    sp.setParam(QStringLiteral("pIDDeposito"), qint64(idDeposito))
        .setParam(QStringLiteral("pIDSubCtaDeudorDiv"), qint64(c.deudores))
        .setParam(QStringLiteral("pIDSubCtaAcreedorDiv"), qint64(c.acreedores))
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
    sp.execute();
    // The result is the procedure's own return value, passed on without interpretation.
    return int(sp.returnValue());
}

}  // namespace qv::vtagral

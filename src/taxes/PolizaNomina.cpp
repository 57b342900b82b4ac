/*
 * Builds the month's payroll ledger entry for one wage kind in two stages that share the object's
 * movement rows. lee() reads the payroll database, checks the accounts against the company's chart
 * and leaves summed rows in `movimientos` and three account lists in private fields. genera()
 * works from that state, so lee() must have succeeded for the same month and kind first. It
 * deletes the earlier lines, turns each row into debit and credit lines, and posts them in one
 * call before the commit. documentos() and existe() query the month's payroll documents directly
 * and do not depend on lee().
 */
#include "taxes/PolizaNomina.h"

#include "data/MovimientosContables.h"
#include "data/TdbmAdminNominas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/WriteGuard.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace qv::taxes {

using qv::Currency;

namespace {

// The line break keeps the two parts apart: number "10" with name "1A" and number "101" with name
// "A" would otherwise give the same key.
QString clave(const QString &numero, const QString &nombre) {
    return numero + u'\n' + nombre;
}

// Closing first makes the shared query run again even if an earlier call left it open, for
// instance after an exception.
std::vector<int> ids(qv::db::Query &q) {
    std::vector<int> l;
    q.close();
    for (q.open(); !q.eof(); q.next()) l.push_back(int(q.field(QStringLiteral("idcuentacontable")).asInt64()));
    q.close();
    return l;
}

bool contiene(const std::vector<int> &l, int id) {
    return std::find(l.begin(), l.end(), id) != l.end();
}

// The company's accounts of the current branch by number and name (the
// first id of each pair), read once.
QHash<QString, int> cuentasEmpresa() {
    // The descending order matters: QHash::insert overwrites, so the last row read wins. If ids 9
    // and 4 share a number and name, 9 goes in first and 4 replaces it.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcuentacontable, numcuentacontable, nomcuentacontable FROM "
                                   "vista_cuentas_contables WHERE idempresa = :e AND idsucursal = :s "
                                   "ORDER BY idcuentacontable DESC"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    QHash<QString, int> m;
    for (q.open(); !q.eof(); q.next())
        m.insert(clave(q.field(QStringLiteral("numcuentacontable")).asString(),
                       q.field(QStringLiteral("nomcuentacontable")).asString()),
                 int(q.field(QStringLiteral("idcuentacontable")).asInt64()));
    return m;
}

// The month's nómina documents: by pay period, and by settlement apart
// (a settlement's id may equal a pay period's).
struct Documentos {
    QHash<int, int> periodos, finiquitos;
};

// As in cuentasEmpresa(), rows come by descending id and later inserts overwrite, so the lowest
// idnomina of a period or settlement is the one kept.
Documentos documentosDelMes(int ejercicio, int mes) {
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idnomina, idperiodotrabajo, tiponomina FROM vista_nominas_datos_principales "
                                   "WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :y AND mes = :m "
                                   "ORDER BY idnomina DESC"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    Documentos d;
    for (q.open(); !q.eof(); q.next()) {
        // The comparison is exact and case-sensitive; any other text files the document under the
        // pay periods.
        const bool finiquito = q.field(QStringLiteral("tiponomina")).asString() == QLatin1String("Finiquito");
        (finiquito ? d.finiquitos : d.periodos)
            .insert(int(q.field(QStringLiteral("idperiodotrabajo")).asInt64()),
                    int(q.field(QStringLiteral("idnomina")).asInt64()));
    }
    return d;
}

}  // namespace

bool PolizaNomina::esAsalariados(const QString &tipo) {
    return tipo.trimmed().toUpper() == QLatin1String("ASALARIADOS");
}

// @choice The kind of a nómina document is read from the name of its pay
// period kind (tiponomina, e.g. "Semana Asimilados"), which always carries
// "Asimilados" for the assimilated kind, rather than from its description.
std::vector<int> PolizaNomina::documentos() const {
    // The filter becomes NOT LIKE for the salaried kind and LIKE for the other. A "Finiquito"
    // document does not contain "Asimilados", so it is listed with the salaried ones. arg()
    // replaces only %1; the percent signs around Asimilados are not followed by a digit and stay
    // as SQL wildcards.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idnomina FROM vista_nominas_datos_principales WHERE idempresa = :e AND "
                                   "idsucursal = :s AND ejercicio = :y AND mes = :m AND tiponomina %1LIKE "
                                   "'%Asimilados%' ORDER BY numperiodo, idnomina")
                        .arg(esAsalariados(tipoNomina) ? QStringLiteral("NOT ") : QString()));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    std::vector<int> l;
    for (q.open(); !q.eof(); q.next()) l.push_back(int(q.field(QStringLiteral("idnomina")).asInt64()));
    return l;
}

// Counts the ledger lines posted straight from the month's payroll documents, those with no
// reference document. The document filter accepts any spelling esAsalariados() accepts, but
// `tipopoliza` is compared with tipoNomina as it stands, so the text must be the one genera()
// wrote.
bool PolizaNomina::existe() const {
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad c WHERE c.idempresa = :e AND c.documento = "
                                   "'Nom' AND c.iddocumentoref = 0 AND c.documentoref = '' AND c.tipopoliza = :t AND "
                                   "c.iddocumento IN (SELECT idnomina FROM vista_nominas_datos_principales WHERE "
                                   "idempresa = :e AND idsucursal = :s AND ejercicio = :y AND mes = :m AND tiponomina "
                                   "%1LIKE '%Asimilados%')")
                        .arg(esAsalariados(tipoNomina) ? QStringLiteral("NOT ") : QString()));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("t"), tipoNomina);
    // COUNT gives one row even when nothing matches, so the field is read without testing eof().
    q.open();
    return q.field(QStringLiteral("n")).asInt64() > 0;
}

// One reading of the month (qryPolizaNominaMes) serves both uses: every
// account of the month's lines of either kind is checked against the
// company's chart, and the rows of the kind asked (only the stamped ones
// when asked) are summed per account and period over the stamped flag, in
// the reading's order.
bool PolizaNomina::lee() {
    error.clear();
    movimientos.clear();
    TdbmAdminNominas &m = TdbmAdminNominas::instancia();
    try {
        const QHash<QString, int> cuentas = cuentasEmpresa();
        // Set once from tipoNomina and compared below with each row's own flag.
        const bool asimilados = !esAsalariados(tipoNomina);
        QSet<QString> revisadas;
        // Per movement, its place; its amounts are summed as money.  The
        // payroll database keeps its amounts as floating-point pesos: each
        // row is brought to money once, where it is read, and never summed
        // as a double.
        QHash<QString, std::size_t> lugar;
        // The query object belongs to the shared data module, so it is closed before the new month
        // and company are bound. The company bound here is the payroll database's id, not the
        // IDEmpresa used for the chart.
        qv::db::Query &q = m.qryPolizaNominaMes;
        q.close();
        q.bind(QStringLiteral("pEjercicio"), ejercicio)
            .bind(QStringLiteral("pMes"), mes)
            .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresaNomina);
        for (q.open(); !q.eof(); q.next()) {
            // The account check comes before the kind and stamped filters, so an absent account
            // used only by the other kind or by an unstamped row also refuses the reading.
            // Settlement rows are left out here; genera() looks their accounts up when it posts.
            MovimientoNomina r;
            r.idCuentaNomina = int(q.field(QStringLiteral("idcuentacontable")).asInt64());
            r.numCuenta = q.field(QStringLiteral("numcuentacontable")).asString();
            r.nomCuenta = q.field(QStringLiteral("nomcuentacontable")).asString();
            r.esFiniquito = q.field(QStringLiteral("esfiniquito")).asInt64() != 0;
            // Every linked account of the month must be in the company's chart.
            if (!r.esFiniquito) {
                // The payroll account id is part of the key, so two payroll accounts with the same
                // number and name are each checked, and each named if absent from the chart.
                const QString cuenta = QString::number(r.idCuentaNomina) + u'\n' + clave(r.numCuenta, r.nomCuenta);
                if (!revisadas.contains(cuenta)) {
                    revisadas.insert(cuenta);
                    // value() gives 0 for a pair the chart does not hold. The loop goes on after a
                    // miss so that the message names every absent account at once; the heading is
                    // written only with the first.
                    if (cuentas.value(clave(r.numCuenta, r.nomCuenta)) <= 0) {
                        if (error.isEmpty()) error = QStringLiteral(" Faltan la(s) cuenta(s): ");
                        error += r.numCuenta + u' ' + r.nomCuenta + QStringLiteral(". ");
                    }
                }
            }
            if ((q.field(QStringLiteral("asimilados")).asInt64() != 0) != asimilados) continue;
            if (soloTimbradas && q.field(QStringLiteral("timbrada")).asInt64() == 0) continue;
            r.nomCtaMayorFijo = q.field(QStringLiteral("nomctamayorfijo")).asString();
            r.idPeriodoTrabajo = int(q.field(QStringLiteral("idperiodotrabajo")).asInt64());
            r.descripcion = q.field(QStringLiteral("descripcion")).asString();
            r.fechaPago = q.field(QStringLiteral("fechapago")).asDateTime();
            const Currency cargo = Currency::fromDouble(q.field(QStringLiteral("cargo")).asFloat());
            const Currency abono = Currency::fromDouble(q.field(QStringLiteral("abono")).asFloat());
            // The key holds every field copied into the row except the amounts, so merging two
            // rows loses no detail. The stamped flag is left out: a stamped charge of 100.00 and
            // an unstamped one of 50.00 for the same account, period and texts become one row of
            // 150.00 when both are read.
            const QString llave =
                QStringLiteral("%1|%2|%3|").arg(r.idCuentaNomina).arg(r.idPeriodoTrabajo).arg(int(r.esFiniquito)) +
                clave(r.numCuenta, r.nomCuenta) + u'\n' + r.nomCtaMayorFijo + u'\n' + r.descripcion + u'\n' +
                r.fechaPago.toString(Qt::ISODateWithMs);
            const auto it = lugar.constFind(llave);
            if (it != lugar.constEnd()) {
                movimientos[*it].cargo += cargo;
                movimientos[*it].abono += abono;
                continue;
            }
            // The place is taken before push_back, when size() is still the index the new row will
            // get. Indexes are kept instead of pointers because the vector may move its rows as it
            // grows.
            lugar.insert(llave, movimientos.size());
            r.cargo = cargo;
            r.abono = abono;
            movimientos.push_back(r);
        }
        q.close();
        // Rows gathered so far are dropped, so a refused reading leaves genera() nothing to post.
        if (!error.isEmpty()) {
            movimientos.clear();
            return false;
        }
        // These lists hold payroll account ids, not ids of the company's chart; genera() compares
        // them with idCuentaNomina to build its three totals.
        cuentasNeto_ = ids(m.qryCuentasNeto);
        cuentasPercep_ = ids(m.qryCuentasPercep);
        cuentasSueldo_ = ids(m.qryCuentasSueldo);
    } catch (const qv::db::DbError &ex) {
        error = ex.text();
        movimientos.clear();
        return false;
    }
    return true;
}

bool PolizaNomina::genera() {
    error.clear();
    // First of the month, plus a month, less a day: for February 2024 that is 1 March less one
    // day, 29 February.
    fechaPoliza = QDateTime(QDate(ejercicio, mes, 1).addMonths(1).addDays(-1), QTime(0, 0));
    totalNeto = totalPercep = totalSueldo = Currency();
    int escrituras = 0;
    // A write is counted only after it has succeeded, because each call site tests the real result
    // first. With fallaEnEscritura at 2, the second successful write is treated as refused.
    auto falla = [&] { return fallaEnEscritura > 0 && ++escrituras == fallaEnEscritura; };
    auto rechazo = [&](const QString &texto) {
        error = texto;
        return false;
    };
    // No message opens while the unit of work is open.
    qv::ui::DeferredMessages avisos;
    try {
        const QHash<QString, int> cuentas = cuentasEmpresa();
        const Documentos docs = documentosDelMes(ejercicio, mes);
        const int idMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        // The chart and document maps are read before the unit of work opens. Any return ahead of
        // commit() abandons it, deletions included. `avisos` is declared earlier and so is
        // destroyed later, once the unit has ended.
        qv::db::Transaction unidad(func->Conexion());
        // Every document of the kind is cleared, not just those with rows in `movimientos`, so old
        // lines of a period that no longer has rows do not survive beside the new entry.
        for (const int idNomina : documentos()) {
            qv::db::StoredProc &sp = stp->EliminarNomConta;
            sp.clearParams();
            sp.setParam(QStringLiteral("pIDNomina"), idNomina).setParam(QStringLiteral("pTipoPoliza"), tipoNomina);
            sp.execute();
            if (sp.returnValue() <= 0 || falla())
                return rechazo(
                    QStringLiteral("Hubo un error al eliminar los registros anteriores, cosulte con su administrador"));
        }
        numMovimiento = func->SiguienteNumMovimiento();
        // Every line of the movement is gathered and posted in one call; the
        // row each came from names a refused line.
        std::vector<qv::data::MovimientoContable> lineas;
        // Runs parallel to `lineas`, one pointer per line, so a refused index finds its row. The
        // pointers aim into `movimientos`, which must not change until the posting is over.
        std::vector<const MovimientoNomina *> origen;
        lineas.reserve(movimientos.size() * 2);
        for (const MovimientoNomina &leido : movimientos) {
            // The sign change below works on a copy, so `movimientos` stays as read.
            MovimientoNomina r = leido;
            // A negative charge is posted on the other side: -250.00 as charge becomes a credit of
            // 250.00. This comes before the creditor document and the totals, which use the
            // changed amounts.
            if (r.cargo.raw() < 0) {
                r.abono = -r.cargo;
                r.cargo = Currency();
            }
            const int idCuenta = cuentas.value(clave(r.numCuenta, r.nomCuenta));
            // The map must follow the row's type, since pay period 7 and settlement 7 are
            // different documents.
            const int idNomina = (r.esFiniquito ? docs.finiquitos : docs.periodos).value(r.idPeriodoTrabajo);
            if (idNomina < 1)
                return rechazo(QStringLiteral("No se traspasó el periodo de nómina al sistema de contabilidad: ") +
                               r.descripcion);
            if (idCuenta < 1)
                return rechazo(QStringLiteral("No se encontró la cuenta: ") + r.numCuenta + QStringLiteral(": ") +
                               r.nomCuenta);
            QString documentoDet;
            int idDocumentoDet = 0;
            // These rows first get a document of their own, whose id goes on their ledger lines as
            // detail; other rows keep an empty detail and id 0.
            if (r.nomCtaMayorFijo == QLatin1String("ACREEDORES DIVERSOS")) {
                func->MensajeError.clear();
                // Number 0: the next of the company's sundry-creditor documents.
                idDocumentoDet = func->AltaAcreedoresDiversos(
                    dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, idCuenta, 0, 0, ejercicio, mes,
                    r.fechaPago, r.abono, dbmAdministrativo->NomUsuario, 0, idNomina, QStringLiteral("Nom"),
                    idMonedaPesos, qv::Rate(), Currency(), 0);
                if (idDocumentoDet < 1 || falla()) return rechazo(func->MensajeError);
                documentoDet = QStringLiteral("Pres Ter");
            }
            for (const auto &[tipo, importe] :
                 {std::pair{QStringLiteral("Cargo"), r.cargo}, std::pair{QStringLiteral("Abono"), r.abono}}) {
                // A row with both amounts gives two lines; a zero side gives none.
                if (importe.raw() <= 0) continue;
                qv::data::MovimientoContable l;
                l.numMovimiento = numMovimiento;
                l.tipoMovimiento = tipo;
                l.idCuentaContable = idCuenta;
                l.importe = importe;
                l.idDocumento = idNomina;
                l.documento = QStringLiteral("Nom");
                l.tipoPoliza = tipoNomina;
                l.numPoliza = mes;
                l.fecha = fechaPoliza;
                l.ejercicio = ejercicio;
                l.mes = mes;
                l.descripcion = r.descripcion;
                l.documentoDet = documentoDet;
                l.idDocumentoDet = idDocumentoDet;
                lineas.push_back(std::move(l));
                // The address is that of the row in the vector, not of the copy `r`, which ends
                // with this turn of the loop.
                origen.push_back(&leido);
            }
            // An account found in more than one list adds to each of those totals.
            const Currency suma = r.cargo + r.abono;
            if (contiene(cuentasNeto_, r.idCuentaNomina)) totalNeto += suma;
            if (contiene(cuentasPercep_, r.idCuentaNomina)) totalPercep += suma;
            if (contiene(cuentasSueldo_, r.idCuentaNomina)) totalSueldo += suma;
        }
        // A month with nothing to post is no entry: nothing is written (the
        // earlier entry it would replace stays) and the user is told.
        if (lineas.empty()) return rechazo(QStringLiteral("No hay movimientos que registrar"));
        {
            func->MensajeError.clear();
            int rechazada = 0;
            if (qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, lineas, &rechazada) < 1 ||
                falla()) {
                QString texto = func->MensajeError;
                // When the refusal points to no line, the message is left with the ledger's own
                // text alone.
                if (const auto k = qv::data::indiceRechazado(rechazada, origen.size())) {
                    const MovimientoNomina &r = *origen[*k];
                    texto += QStringLiteral("Cuenta ") + r.numCuenta + u' ' + r.nomCuenta + QStringLiteral(", ") +
                             r.descripcion + u'.';
                }
                return rechazo(texto);
            }
        }
        unidad.commit();
    } catch (const qv::db::DbError &ex) {
        return rechazo(ex.text());
    }
    return true;
}

}  // namespace qv::taxes

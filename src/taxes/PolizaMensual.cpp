#include "taxes/PolizaMensual.h"
#include "data/MovimientosContables.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/WriteGuard.h"

#include <QDate>

namespace qv::taxes {

using qv::Currency;

namespace {

// The entry and the ledger movement it posted (the entry's deletion leaves
// the movement behind: its lines carry the entry as their source document).
bool borraPolizaMensual(const QString &tipoPoliza, int idPoliza) {
    func->MensajeError.clear();
    if (func->EliminarPoliza(idPoliza) <= 0) return false;
    qv::procedures::cambiaContabilidad(
        func->Conexion(),
        QStringLiteral("DELETE FROM contabilidad WHERE idempresa = :e AND documento = :d AND iddocumento = :i"),
        {{"e", dbmAdministrativo->IDEmpresa}, {"d", tipoPoliza}, {"i", idPoliza}});
    return true;
}

// The entries of the type the month holds now.
std::vector<int> polizasDelMes(int idTipo, int ejercicio, int mes) {
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idpoliza FROM polizas WHERE idempresa = :e AND idsucursal = :s AND "
                                   "idtipopoliza = :t AND ejercicio = :y AND mes = :m"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("t"), idTipo)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    std::vector<int> ids;
    for (q.open(); !q.eof(); q.next()) ids.push_back(q.field(QStringLiteral("idpoliza")).asInteger());
    return ids;
}

}  // namespace

QString PolizaMensual::Pagos(int idPoliza) {
    QString pagos;
    if (idPoliza > 0) func->ChequesDePoliza(idPoliza, pagos);
    return pagos.trimmed();
}

bool PolizaMensual::Elimina(const QString &tipoPoliza, int idPoliza, QString &error) {
    qv::ui::DeferredMessages avisos;
    try {
        qv::db::Transaction unidad(func->Conexion());
        if (!borraPolizaMensual(tipoPoliza, idPoliza)) {
            error = func->MensajeError;
            return false;
        }
        unidad.commit();
    } catch (const qv::db::DbError &ex) {
        error = ex.text() + QStringLiteral(". ");
        return false;
    }
    return true;
}

int PolizaMensual::Guarda() {
    error.clear();
    // An entry already paid through the payment window stays as it is.
    if (const QString pagos = Pagos(idPoliza); !pagos.isEmpty()) {
        error = avisoPagos + pagos + QStringLiteral(". ");
        return 0;
    }
    const QDate dia = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
    const QDateTime fecha(dia, QTime(0, 0));
    int escrituras = 0;
    auto falla = [&] { return fallaEnEscritura > 0 && ++escrituras == fallaEnEscritura; };
    auto rechazo = [&](const QString &texto) {
        error += func->MensajeError + texto;
        return 0;
    };
    // No message opens while the unit of work is open; they show after it.
    qv::ui::DeferredMessages avisos;
    int nueva = 0;
    try {
        qv::db::Transaction unidad(func->Conexion());
        func->MensajeError.clear();
        const int idTipo = func->IDTipoPolizaPorTipo(tipoPoliza);
        // The month keeps one entry of the type: the one the user saw is
        // replaced (it may have been deleted meanwhile); one saved by another
        // user since is not overwritten unseen.
        bool anteriorVigente = false;
        for (const int id : polizasDelMes(idTipo, ejercicio, mes)) {
            if (id != idPoliza) {
                error = QStringLiteral("Ya existe esa póliza y no se pudo modificar. ");
                return 0;
            }
            anteriorVigente = true;
        }
        if (anteriorVigente && (!borraPolizaMensual(tipoPoliza, idPoliza) || falla()))
            return rechazo(QStringLiteral(". "));
        const int numPoliza = func->SiguienteNumPoliza(mes, ejercicio, mes, idTipo);
        if (numPoliza <= 0 || falla()) return rechazo(QStringLiteral(". "));
        const int numMovimiento = int(func->SiguienteNumMovimiento());
        nueva = func->AltaPoliza(numPoliza, ejercicio, mes, idTipo, descripcion, total, Currency(), total, fecha, 0,
                                 QString());
        if (nueva <= 0 || falla()) return rechazo(QStringLiteral(". "));
        if (desglose && (!desglose(nueva) || falla())) return rechazo(QString());

        std::vector<Tfunc::PartidaContable> partidas;
        for (const LineaPolizaMensual &l : lineas)
            partidas.push_back(
                {l.tipoMovimiento, l.idCuentaContable, l.importe, Currency(), qv::Rate::fromRaw(qv::Rate::Scale)});
        Tfunc::EncabezadoPartidas e;
        e.idEmpresa = dbmAdministrativo->IDEmpresa;
        e.numMovimiento = numMovimiento;
        e.idDocumento = nueva;
        e.documento = e.tipoPoliza = tipoPoliza;
        e.numPoliza = numPoliza;
        e.fecha = fecha;
        e.ejercicio = ejercicio;
        e.mes = mes;
        e.descripcion = descripcion;
        int rechazada = 0;
        if (func->AltaContabilidadPartidas(e, partidas, &rechazada) < 1 || falla()) {
            const std::optional<std::size_t> i = qv::data::indiceRechazado(rechazada, lineas.size());
            // A refusal that names no line says the entry's movements were
            // not saved, naming none of them.
            return rechazo(i ? lineas[*i].fallaMovimiento
                             : QStringLiteral("No se guardaron los movimientos de la póliza. "));
        }
        for (const LineaPolizaMensual &l : lineas) {
            const bool cargo = l.tipoMovimiento == QLatin1String("Cargo");
            if (func->AltaPolizaDetalle(nueva, l.idCuentaContable, cargo ? l.importe : Currency(),
                                        cargo ? Currency() : l.importe, 0, descripcion, fecha) <= 0 ||
                falla())
                return rechazo(l.fallaDetalle);
        }
        unidad.commit();
    } catch (const qv::db::DbError &ex) {
        error += ex.text() + QStringLiteral(". ");
        return 0;
    }
    return nueva;
}

}  // namespace qv::taxes

#include "taxes/Poliza3Porc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/WriteGuard.h"

#include <QDate>
#include <vector>

namespace qv::taxes {

using qv::Currency;

CuentasPoliza3Porc CuentasPoliza3Porc::Busca() {
    CuentasPoliza3Porc c;
    const int porPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    const int gastos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    const int noDeducibles = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    c.porPagar = porPagar > 0 ? func->IDSubCuentaPorNomFijo(porPagar, Poliza3Porc::TipoPoliza) : 0;
    c.gasto = gastos > 0 ? func->IDSubCuentaPorNomFijo(gastos, Poliza3Porc::TipoPoliza) : 0;
    c.actualizacion =
        gastos > 0 ? func->IDSubCuentaPorNomFijo(gastos, QStringLiteral("Actualizaciones de impuestos")) : 0;
    c.recargos =
        noDeducibles > 0 ? func->IDSubCuentaPorNomFijo(noDeducibles, QStringLiteral("Gastos No Deducibles")) : 0;
    return c;
}

// The entry and the ledger movement it posted (the entry's deletion leaves
// the movement behind).
static bool borra(int idPoliza) {
    func->MensajeError.clear();
    if (func->EliminarPoliza(idPoliza) <= 0) return false;
    qv::db::Query q(func->Conexion(), QStringLiteral("DELETE FROM contabilidad WHERE idempresa = :e AND documento = :d "
                                                     "AND iddocumento = :i"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("d"), Poliza3Porc::TipoPoliza)
        .bind(QStringLiteral("i"), idPoliza);
    q.exec();
    return true;
}

bool Poliza3Porc::Elimina(int idPoliza, QString &error) {
    qv::ui::DeferredMessages avisos;
    try {
        qv::db::Transaction unidad(func->Conexion());
        if (!borra(idPoliza)) {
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

int Poliza3Porc::Guarda() {
    error.clear();
    if (total() <= Currency()) return 0;
    if (idPoliza > 0) {
        // An entry already paid through the payment window stays as it is.
        QString pagos;
        func->ChequesDePoliza(idPoliza, pagos);
        if (!pagos.trimmed().isEmpty()) {
            error = QStringLiteral(
                        "No se puede modificar la póliza de 3%, debido a que tiene los siguientes pagos "
                        "registrados: ") +
                    pagos + QStringLiteral(". ");
            return 0;
        }
    }
    const QString falloMov = QStringLiteral("No se guardó el movimiento del total de 3% S/Nóminas. ");
    const QString falloDet = QStringLiteral("No se guardó el detalle del total de 3% S/Nóminas. ");
    struct Linea {
        Currency importe;
        bool siempre;
        const char *tipo;
        int cuenta;
        QString fallaMovimiento, fallaDetalle;
    };
    const Linea lineas[] = {
        {importe, true, "Cargo", cuentas.gasto, falloMov, falloDet},
        {actualizacion, false, "Cargo", cuentas.actualizacion, falloMov,
         QStringLiteral("No se guardó La Actualización del total de 3% S/Nóminas. ")},
        {recargos, false, "Cargo", cuentas.recargos, falloMov, falloDet},
        {total(), true, "Abono", cuentas.porPagar,
         QStringLiteral("No se guardó la movimiento del total de 3% S/Nóminas. "), falloDet},
    };
    std::vector<const Linea *> aPostear;
    for (const Linea &l : lineas)
        if (l.siempre || l.importe > Currency()) aPostear.push_back(&l);

    const QDate dia = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
    const QDateTime fecha(dia, QTime(0, 0));
    const QString descripcion = TipoPoliza + QLatin1Char(' ') + nomMes + QLatin1Char('-') + QString::number(ejercicio);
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
        if (idPoliza > 0 && (!borra(idPoliza) || falla())) return rechazo(QStringLiteral(". "));
        const int idTipo = func->IDTipoPolizaPorTipo(TipoPoliza);
        const int numPoliza = func->SiguienteNumPoliza(mes, ejercicio, mes, idTipo);
        if (numPoliza <= 0 || falla()) return rechazo(QStringLiteral(". "));
        const int numMovimiento = int(func->SiguienteNumMovimiento());
        nueva = func->AltaPoliza(numPoliza, ejercicio, mes, idTipo, descripcion, total(), Currency(), total(), fecha, 0,
                                 QString());
        if (nueva <= 0 || falla()) return rechazo(QStringLiteral(". "));

        std::vector<Tfunc::PartidaContable> partidas;
        for (const Linea *l : aPostear)
            partidas.push_back(
                {QString::fromLatin1(l->tipo), l->cuenta, l->importe, Currency(), qv::Rate::fromRaw(qv::Rate::Scale)});
        Tfunc::EncabezadoPartidas e;
        e.idEmpresa = dbmAdministrativo->IDEmpresa;
        e.numMovimiento = numMovimiento;
        e.idDocumento = nueva;
        e.documento = e.tipoPoliza = TipoPoliza;
        e.numPoliza = numPoliza;
        e.fecha = fecha;
        e.ejercicio = ejercicio;
        e.mes = mes;
        e.descripcion = descripcion;
        int rechazada = 0;
        if (func->AltaContabilidadPartidas(e, partidas, &rechazada) < 1 || falla()) {
            const int i = rechazada >= 1 && rechazada <= int(aPostear.size()) ? rechazada - 1 : 0;
            return rechazo(aPostear[std::size_t(i)]->fallaMovimiento);
        }
        for (const Linea *l : aPostear) {
            const bool cargo = QLatin1String(l->tipo) == QLatin1String("Cargo");
            if (func->AltaPolizaDetalle(nueva, l->cuenta, cargo ? l->importe : Currency(),
                                        cargo ? Currency() : l->importe, 0, descripcion, fecha) <= 0 ||
                falla())
                return rechazo(l->fallaDetalle);
        }
        unidad.commit();
    } catch (const qv::db::DbError &ex) {
        error += ex.text() + QStringLiteral(". ");
        return 0;
    }
    return nueva;
}

}  // namespace qv::taxes

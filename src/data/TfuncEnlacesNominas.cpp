// The monthly import of authorised nómina periods into the company's nómina
// register through the nómina document writes.
#include "data/Tfunc.h"

#include "data/TdbmAdminNominas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"

// Brings one month of authorised payroll periods from the nómina database into the company's own
// register. It connects, picks the query for the kind of payroll, copies the month's rows into
// memory and closes that query, then looks up each period in the register. A missing period is
// added and a known one has its total corrected when it differs, so running the same month twice
// adds nothing new. The parameter idEmpresaNomina selects the rows to read, while the writes go to
// the current company and branch of dbmAdministrativo.
void Tfunc::ImportaNominasMes(int ejercicio, int mes, int idEmpresaNomina, const QString &tipoNomina) {
    MensajeError.clear();
    TdbmAdminNominas &m = TdbmAdminNominas::instancia();
    m.conectaNominas();
    if (!m.cnnNominas.connected()) {
        m.cnnNominas.disconnect();
        return;
    }
    qv::db::Query &periodos = tipoNomina.trimmed().toUpper() == QLatin1String("ASALARIADOS") ? m.qryPeriodosAut
                                                                                             : m.qryPeriodosAutAsim;
    periodos.close();
    periodos.bind(QStringLiteral("pEjercicio"), ejercicio);
    periodos.bind(QStringLiteral("pMes"), mes);
    periodos.bind(QStringLiteral("pIDEmpresa"), idEmpresaNomina);
    // The whole month is read before writing: the register lives in another
    // database and each write may run in a transaction of its own.
    struct Periodo {
        // Plain copies of the fields, so nothing here depends on the query once it is closed.
        int ejercicio, mes, numeroPeriodo, idPeriodoTrabajo, idPeriodo;
        QString nomPeriodo, descripcion;
        QDateTime fechaPago;
        qv::Currency total;
    };
    QList<Periodo> lista;
    for (periodos.open(); !periodos.eof(); periodos.next())
        lista << Periodo{int(periodos.field(QStringLiteral("ejercicio")).asInt64()),
                         int(periodos.field(QStringLiteral("mes")).asInt64()),
                         int(periodos.field(QStringLiteral("numeroperiodo")).asInt64()),
                         int(periodos.field(QStringLiteral("idperiodotrabajo")).asInt64()),
                         int(periodos.field(QStringLiteral("idperiodo")).asInt64()),
                         periodos.field(QStringLiteral("nomperiodo")).asString(),
                         periodos.field(QStringLiteral("descripcion")).asString(),
                         periodos.field(QStringLiteral("fechapago")).asDateTime(),
                         qv::Currency::fromDouble(periodos.field(QStringLiteral("totalpagar")).asFloat())};
    periodos.close();

    qv::db::Query &registro = qry->Nominas;
    for (const Periodo &p : lista) {
        registro.close();
        registro.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        registro.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        registro.bind(QStringLiteral("pEjercicio"), p.ejercicio);
        registro.bind(QStringLiteral("pMes"), p.mes);
        // The register's payroll type is the period's own name, the same value AltaNominas stores
        // below. Looking it up by the tipoNomina parameter would miss the rows written here.
        registro.bind(QStringLiteral("pTipoNomina"), p.nomPeriodo);
        registro.bind(QStringLiteral("pNumPeriodo"), p.numeroPeriodo);
        registro.bind(QStringLiteral("pIDPeriodoTrabajo"), p.idPeriodoTrabajo);
        registro.open();
        if (registro.eof() || registro.field(QStringLiteral("idnomina")).isNull()) {
            registro.close();
            const int r = AltaNominas(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, p.ejercicio,
                                      p.mes, p.nomPeriodo, p.numeroPeriodo, p.descripcion, p.total, p.fechaPago,
                                      p.idPeriodoTrabajo, p.idPeriodo, qv::Currency(), dbmAdministrativo->NomUsuario);
            // The loop goes on after a failed period, so the message says that at least one was
            // not registered, not which one.
            if (r < 1) MensajeError = QStringLiteral("No se registró la nómina");
        } else {
            const int idNomina = int(registro.field(QStringLiteral("idnomina")).asInt64());
            // Both totals are amounts of type Currency, the source's float having been converted
            // when it was read, so the raw comparison is exact. A stored 1500.25 against a read
            // 1500.25 causes no write.
            const qv::Currency guardado = registro.field(QStringLiteral("totalpagar")).asCurrency();
            // The id and the total are copied out first, because the shared query is closed before
            // the update runs.
            registro.close();
            if (guardado.raw() != p.total.raw()) ActualizaTotalNomina(idNomina, p.total);
        }
    }
    registro.close();
    m.cnnNominas.disconnect();
}

#include "data/TdbmAdminNominas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

TdbmAdminNominas *dbmAdminNominas = nullptr;

namespace {

// The authorised lines of a year, month and nómina company.
const char *const LineasAutorizadas = R"(
FROM vista_nominas_empleados ne
JOIN vista_periodos_trabajo pt ON ne.idperiodotrabajo = pt.idperiodotrabajo
JOIN vista_nominas_autorizadas na ON ne.idperiodotrabajo = na.idperiodotrabajo AND na.idempresa = ne.idempresa
JOIN vista_empleados_datos_completos vedc ON vedc.idempleado = ne.idempleado
WHERE pt.ejercicio = :pEjercicio AND pt.mes = :pMes AND ne.idempresa = :pIDEmpresa)";

QString periodos(bool asimilados) {
    return QStringLiteral(R"(SELECT pt.idperiodotrabajo, pt.idperiodo, pt.nomperiodo, pt.ejercicio, pt.mes,
       pt.numeroperiodo, pt.fechainicio, pt.fechafinal, pt.fechapago, pt.descripcion,
       SUM(ne.importe) AS totalpagar)") +
           QString::fromLatin1(LineasAutorizadas) +
           (asimilados ? QStringLiteral(" AND pt.nomperiodo LIKE '%Asimilados%'")
                       : QStringLiteral(" AND pt.nomperiodo NOT LIKE '%Asimilados%'")) +
           QStringLiteral(R"( AND ne.idconcepto = 212
GROUP BY pt.idperiodotrabajo, pt.idperiodo, pt.nomperiodo, pt.ejercicio, pt.mes, pt.numeroperiodo,
         pt.fechainicio, pt.fechafinal, pt.fechapago, pt.descripcion)");
}

}  // namespace

TdbmAdminNominas::TdbmAdminNominas() {
    qryPeriodosAut.setSql(periodos(false) + QStringLiteral(R"(
UNION
SELECT fin.finiquitoid AS idperiodotrabajo, 10 AS idperiodo, 'Finiquito' AS nomperiodo,
       year(fin.fechapagocheque) AS ejercicio, month(fin.fechapagocheque) AS mes, fin.empleado AS numeroperiodo,
       fin.fechapagocheque AS fechainicio, fin.fechapagocheque AS fechafinal, fin.fechapagocheque AS fechapago,
       'Finiquito ' || fin.tipofiniquito || ' ' || fin.nombrecompleto AS descripcion, fin.totalpagar
FROM vista_finiquitos fin
WHERE year(fin.fechapagocheque) = :pEjercicio AND month(fin.fechapagocheque) = :pMes
  AND fin.idempresa = :pIDEmpresa AND fin.esdefinitivo = 1
ORDER BY ejercicio, idperiodo, mes)"));
    qryPeriodosAutAsim.setSql(periodos(true) + QStringLiteral(" ORDER BY pt.ejercicio, pt.idperiodo, pt.mes"));
    qryEmpleadosNomina.setSql(QStringLiteral("SELECT DISTINCT ne.idempleado, ne.empleado") +
                              QString::fromLatin1(LineasAutorizadas) + QStringLiteral(" ORDER BY ne.empleado"));
}

TdbmAdminNominas &TdbmAdminNominas::instancia() {
    if (!dbmAdminNominas) dbmAdminNominas = new TdbmAdminNominas;
    return *dbmAdminNominas;
}

void TdbmAdminNominas::conectaNominas() {
    cnnNominas.disconnect();
    cnnNominas.setUser(dbmAdministrativo->UsuarioNomina);
    cnnNominas.setPassword(func->PasswordConexion(dbmAdministrativo->PasswordNomina));
    cnnNominas.setDatabase(dbmAdministrativo->BDNomina);
    cnnNominas.setServer(dbmAdministrativo->ServidorNomina);
    cnnNominas.connect();
}

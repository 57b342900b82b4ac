#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

// The nómina data module: the connection to the company's nómina database (a
// separate database reached through the same connection layer) and the named
// queries the nómina windows run on it.  Every user re-points cnnNominas from
// the login state (ServidorNomina, BDNomina, UsuarioNomina and the deciphered
// PasswordNomina) before use; see conectaNominas().
class TdbmAdminNominas {
public:
    TdbmAdminNominas();
    TdbmAdminNominas(const TdbmAdminNominas &) = delete;
    TdbmAdminNominas &operator=(const TdbmAdminNominas &) = delete;

    qv::db::Connection cnnNominas{QStringLiteral("cnnNominas")};

    // Authorised work periods of a year and month of a nómina company, with
    // the period's total to pay (concept 212), and the definitive settlements
    // paid in the month as periods named "Finiquito".  pEjercicio, pMes, pIDEmpresa.
    qv::db::Query qryPeriodosAut{cnnNominas};
    // The same for the periods of income assimilated to wages.
    qv::db::Query qryPeriodosAutAsim{cnnNominas};
    // Employees with authorised lines in the month.  pEjercicio, pMes, pIDEmpresa.
    qv::db::Query qryEmpleadosNomina{cnnNominas};

    // The month's entry movements, one row per account and pay period (or
    // settlement): idcuentacontable, numcuentacontable, nomcuentacontable,
    // idperiodotrabajo, descripcion, nomctamayorfijo, cargo, abono, fechapago,
    // and esfiniquito (1 for a settlement's rows, whose idperiodotrabajo is
    // the settlement's id and may equal a pay period's).
    // Salaried wages with the definitive settlements paid in the month, all or
    // stamped only; assimilated wages, all or stamped only.
    // pEjercicio, pMes, pIDEmpresa.
    qv::db::Query qryPolizaNomina{cnnNominas};
    qv::db::Query qryPolizaNominaTimb{cnnNominas};
    qv::db::Query qryPolizaNominaAsim{cnnNominas};
    qv::db::Query qryPolizaNominaTimbAsim{cnnNominas};
    // The accounts linked to the month's authorised lines of both kinds.
    // pEjercicio, pMes, pIDEmpresa.
    qv::db::Query qryPolNomCtas{cnnNominas};
    // The month in one reading, serving both the account check and the
    // movements of either kind: the columns of qryPolizaNomina per account,
    // pay period (or settlement), kind (asimilados 1 for the assimilated
    // kind) and stamped flag (timbrada 1: a stamped receipt or settlement),
    // by account (id, number, name), payment date and period.  The rows of a
    // kind summed over the flag are that kind's query; only its stamped ones,
    // the stamped query; its accounts (esfiniquito 0), qryPolNomCtas.
    // Planned from the month's pay periods.  pEjercicio, pMes, pIDEmpresa.
    qv::db::Query qryPolizaNominaMes{cnnNominas};
    // The accounts linked to net pay (212), salary (1) and the perceptions.
    qv::db::Query qryCuentasNeto{cnnNominas};
    qv::db::Query qryCuentasSueldo{cnnNominas};
    qv::db::Query qryCuentasPercep{cnnNominas};
    // The month's pay periods of a kind grouped by name, with their first and
    // last number and dates, by first start date.  pEjercicio, pMes.
    qv::db::Query qryPeriodosPoliza{cnnNominas};
    qv::db::Query qryPeriodosPolizaAsim{cnnNominas};
    // The linked concepts of one employee's authorised lines of the month.
    // pEjercicio, pMes, pIDEmpresa, pIDEmpleado.
    qv::db::Query qryConceptosEnlace{cnnNominas};
    // One row when the employee has no link for the concept.  pIDEmpleado,
    // pIDConcepto.
    qv::db::Query qryVerifica{cnnNominas};
    // Every employee and concept of the month's authorised lines whose
    // concept is linked for some employee but not for this one (the check of
    // qryEmpleadosNomina, qryConceptosEnlace and qryVerifica in one reading):
    // idempleado, empleado, idconcepto, nomconcepto.  pEjercicio, pMes, pIDEmpresa.
    qv::db::Query qryEnlacesFaltantes{cnnNominas};

    // Disconnects and re-points cnnNominas at the login state's nómina
    // database, then connects.  Throws DbError when it cannot connect.
    void conectaNominas();
    // The server a link names; a blank one is the firm's own.
    static QString servidorNominas(const QString &servidorEnlace);

    // The module of the program: dbmAdminNominas, created on first use when
    // start-up has not created it.
    static TdbmAdminNominas &instancia();
};

extern TdbmAdminNominas *dbmAdminNominas;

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

    // Disconnects and re-points cnnNominas at the login state's nómina
    // database, then connects.  Throws DbError when it cannot connect.
    void conectaNominas();

    // The module of the program: dbmAdminNominas, created on first use when
    // start-up has not created it.
    static TdbmAdminNominas &instancia();
};

extern TdbmAdminNominas *dbmAdminNominas;

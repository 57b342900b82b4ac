/*
 * Registers bank accounts and collection banks through stored procedures, each in a transaction of
 * its own, and turns list items and result codes into what the windows show. Both registrations
 * follow the same path: settle the number inside the transaction, run the procedure, then commit
 * and hand the number back on a result above 0, or roll back. They work on the shared
 * administrative connection, with the company, branch and user taken from dbmAdministrativo.
 */
#include "treasury/AltaCuentaBanco.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace qv::treasury {

namespace {

// Numbers run separately for each company and branch. The number shown and the number saved must
// use this same scope, or they would be counted over different sets of accounts.
qv::db::Numbering::Scope alcanceNumBanco() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}

}  // namespace

int siguienteNumBanco() {
    return int(qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("bancos cuentas"),
                                        QStringLiteral("numbanco"), alcanceNumBanco()));
}

// The caller's numBanco is changed only after the commit, so a refused registration leaves the
// structure as it came in and the user can correct it and try again.
int registraCuentaBanco(CuentaBancoNueva &c) {
    qv::db::Connection &conn = dbmAdministrativo->cnnAdministrativo;
    qv::db::Transaction tr(conn);
    // Settled inside the transaction, so that choosing the number and storing the account belong
    // to one unit of work.
    const int numero = int(qv::db::Numbering::proposed(conn, QStringLiteral("bancos cuentas"),
                                                       QStringLiteral("numbanco"), alcanceNumBanco(), c.numBanco));
    qv::db::StoredProc p(conn, QStringLiteral("stpAltaBancos;1"));
    p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pIDBanco"), 0)
        .setParam(QStringLiteral("pNumBanco"), numero)
        .setParam(QStringLiteral("pNomBanco"), c.nomBanco)
        .setParam(QStringLiteral("pNumSucursal"), 0)
        .setParam(QStringLiteral("pNomSucursal"), QStringLiteral(""))
        .setParam(QStringLiteral("pIDMoneda"), c.idMoneda)
        .setParam(QStringLiteral("pCuentaBancaria"), c.cuentaBancaria)
        .setParam(QStringLiteral("pSaldo"), 0)
        .setParam(QStringLiteral("pFechaRegistro"), c.fechaRegistro)
        .setParam(QStringLiteral("pEsFiscal"), c.esFiscal)
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario)
        .setParam(QStringLiteral("pIDRFC"), c.idRFC)
        .setParam(QStringLiteral("pIDBancoSAT"), c.idBancoSAT);
    // The test is for null, not for empty: an empty but non-null string is still sent. In the same
    // way an account type of 0 is sent and only a negative one is left out.
    if (!c.clabe.isNull()) p.setParam(QStringLiteral("pCLABE"), c.clabe);
    if (c.idTipoCuentaBanco >= 0) p.setParam(QStringLiteral("pIDTipoCuentaBanco"), c.idTipoCuentaBanco);
    p.execute();
    const int r = p.returnValue();
    if (r > 0) {
        tr.commit();
        c.numBanco = numero;
    } else {
        tr.rollback();
    }
    return r;
}

// Same sequence as registraCuentaBanco, but the empty scope counts over the whole table, because
// these banks are not divided by company. As there, numero keeps its value when the result is 0 or
// below.
int registraBancoCobro(int &numero, const QString &nombre, const QString &clave) {
    qv::db::Connection &conn = dbmAdministrativo->cnnAdministrativo;
    qv::db::Transaction tr(conn);
    const int guardado =
        int(qv::db::Numbering::proposed(conn, QStringLiteral("bancos"), QStringLiteral("banco"), {}, numero));
    qv::db::StoredProc p(conn, QStringLiteral("stpAltaBancosCobros;1"));
    p.setParam(QStringLiteral("pNumBanco"), guardado)
        .setParam(QStringLiteral("pNomBanco"), nombre)
        .setParam(QStringLiteral("pClave"), clave)
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
    p.execute();
    const int r = p.returnValue();
    if (r > 0) {
        tr.commit();
        numero = guardado;
    } else {
        tr.rollback();
    }
    return r;
}

// Meant for results of registraCuentaBanco that are not above 0. A code without a case of its own,
// 0 included, gets the general text.
QString mensajeAltaBancos(int codigo) {
    switch (codigo) {
        case -100:
            return QStringLiteral("No hay una cuenta de mayor bajo el nombre de Bancos");
        case -101:
            return QStringLiteral(
                "No se encontró la cuenta contable del banco seleccionado para el alta del mismo banco, "
                "con sucursal nueva");
        case -102:
            return QStringLiteral(
                "No se encontró la cuenta contable del banco seleccionado, para el banco y sucursal "
                "existentes, pero con diferente tipo de moneda");
        case -103:
            return QStringLiteral("Ya existe el banco con esa sucursal y ese tipo de moneda");
        case -104:
            return QStringLiteral("No se pudo seleccionar el IDAntecesor, consulte a su Administrador de sistemas");
        case -105:
            return QStringLiteral("Error al insertar el registro en la tabla [bancos cuentas]");
        case -106:
            return QStringLiteral("Error al insertar el registro en la tabla [bancos cuentas registro] ");
        case -107:
            return QStringLiteral("No se localizaron registros del la cuenta IDAntecesor seleccionado");
        case -108:
            return QStringLiteral("Error en el Alta de cuentas del banco");
        default:
            return QStringLiteral(
                "Hubo errores en el registro del banco, favor de consultar a su administrador de sistemas");
    }
}

// With elegida false nothing is queried and the defaults come back: ids of 0 and empty texts.
CuentaDeLista cuentaDeLista(const QString &item, bool elegida) {
    CuentaDeLista c;
    if (!elegida) return c;
    // The separator is three characters long: in "BANCO - 0123" it is found at 5, so the bank is
    // the first 5 characters and the number starts at 8. Without a separator the whole item is the
    // bank and the number stays null.
    const int guion = item.indexOf(QStringLiteral(" - "));
    c.banco = guion < 0 ? item : item.left(guion);
    c.numero = guion < 0 ? QString() : item.mid(guion + 3);
    qv::db::Query &q = qry->BancosNomCta;
    // This query object is shared through qry, so it is closed before it gets new values and again
    // once the row has been read.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pClave"), c.banco)
        .bind(QStringLiteral("pCuentaBancaria"), c.numero);
    q.open();
    // An account without a ledger subaccount is treated like one that was not found: the RFC id
    // stays 0 too, while banco and numero are still filled in.
    if (!q.eof() && !q.field(QStringLiteral("idcuentacontable")).isNull()) {
        c.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
        c.nomCuentaContable = q.field(QStringLiteral("nomcuentacontable")).asString();
        c.idRFC = q.field(QStringLiteral("idrfc")).asInteger();
    }
    q.close();
    return c;
}

// Cuts by fixed positions, 0 to 3, 4 to 9 and 10 to 12, which fits a 13-character RFC typed
// without hyphens.
QString rfcConGuiones(const QString &rfc) {
    return rfc.left(4) + u'-' + rfc.mid(4, 6) + u'-' + rfc.mid(10, 3);
}

}  // namespace qv::treasury

#include "treasury/AltaCuentaBanco.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "platform/db/StoredProc.h"

namespace qv::treasury {

int siguienteNumBanco() {
    qv::db::Query &q = qry->BancosNumMax;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    const int mayor =
        q.eof() || q.field(QStringLiteral("numbanco")).isNull() ? 0 : q.field(QStringLiteral("numbanco")).asInteger();
    q.close();
    return mayor + 1;
}

int registraCuentaBanco(const CuentaBancoNueva &c) {
    qv::db::StoredProc p(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpAltaBancos;1"));
    p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pIDBanco"), 0)
        .setParam(QStringLiteral("pNumBanco"), c.numBanco)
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
    if (!c.clabe.isNull()) p.setParam(QStringLiteral("pCLABE"), c.clabe);
    if (c.idTipoCuentaBanco >= 0) p.setParam(QStringLiteral("pIDTipoCuentaBanco"), c.idTipoCuentaBanco);
    p.execute();
    return p.returnValue();
}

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

QString rfcConGuiones(const QString &rfc) {
    return rfc.left(4) + u'-' + rfc.mid(4, 6) + u'-' + rfc.mid(10, 3);
}

}  // namespace qv::treasury

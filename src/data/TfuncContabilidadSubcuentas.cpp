// Subaccount registration and two small ledger helpers.
#include "data/Tfunc.h"

#include "platform/db/Query.h"

namespace {

const stpw::Wrapper wAltaSubCtas{
    .procedure = "stpAltaSubCtas;1",
    .params = {"pIDAntecesor", "pNumCuenta", "pNomCuenta", "pEsExenta", "pSinRFC", "pTieneSucursales", "pEsTasaCero"},
    .codes = {{-101, "Se debe indicar el nombre de la cuenta. "},
              {-100, "Se debe indicar la cuenta antecesora. "},
              {-65, "Una cuenta de titulo no puede ser cuenta de mayor también. "},
              {-64, "Ya existe una cuenta de titulo con ese nombre. "},
              {-52, "Error al insertar la nueva cuenta en el catálogo. "},
              {-51, "Ya existe una subcuenta con ese número o nombre en esa cuenta de mayor. "},
              {-50, "Ya existe una cuenta de mayor con ese número o nombre. "}},
    .defaultText = "Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas. ",
};
const stpw::Wrapper wAltaSubCtasEmpresaLigada = wAltaSubCtas.onLinkedCompany();

}  // namespace

int Tfunc::AltaSubCtas(int idAntecesor, int numCuenta, const QString &nomCuenta, bool esExenta, bool sinRFC,
                       bool tieneSucursales, bool esTasaCero) {
    return Ejecuta(wAltaSubCtas, {idAntecesor, numCuenta, nomCuenta, esExenta, sinRFC, tieneSucursales, esTasaCero});
}

int Tfunc::AltaSubCtasEmpresaLigada(int idAntecesor, int numCuenta, const QString &nomCuenta, bool esExenta,
                                    bool sinRFC, bool tieneSucursales, bool esTasaCero) {
    return Ejecuta(wAltaSubCtasEmpresaLigada,
                   {idAntecesor, numCuenta, nomCuenta, esExenta, sinRFC, tieneSucursales, esTasaCero});
}

bool Tfunc::ActualizaRefFichaCheque(int idCheque, int idFicha) {
    EjecutaSql(QStringLiteral("UPDATE contabilidad SET documentoref2 = 'Ficha', iddocumentoref2 = :ficha "
                              "WHERE documento = 'CH' AND iddocumento = :cheque AND documentoref = 'CH' "
                              "AND iddocumentoref = :cheque"),
               {{"ficha", idFicha}, {"cheque", idCheque}});
    return true;
}

int Tfunc::CuentaTiposCliente() {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT COUNT(DISTINCT tipocliente) AS n FROM clientes"));
    q.open();
    return q.eof() || q.field(QStringLiteral("n")).isNull() ? 0 : q.field(QStringLiteral("n")).asInteger();
}

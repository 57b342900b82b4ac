/*
 * Looks up the ledger ids a voucher needs and packs them, with the captured amounts, into the
 * records its save writes. The loaders write into the shared EstadoDeposito, while lineaFicha and
 * registroFicha only read it, so the voucher id, collection type and description must be set
 * before a line is built. An id of 0 stands for nothing found, and callers test for it instead of
 * catching an error.
 */
#include "treasury/depositos/CuentasDeposito.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"

namespace qv::depositos {

void cargaCuentasFijas(EstadoDeposito &e) {
    const auto mayor = [](const char *nombre) { return func->IDCuentaPorNomFijo(QString::fromUtf8(nombre)); };
    // The subaccount's name comes first and its major account's second. The major is needed
    // because a subaccount is looked up within it.
    const auto sub = [](const char *nombre, const char *deMayor) {
        return func->IDSubCuentaPorNomFijoMayor(QString::fromUtf8(nombre), QString::fromUtf8(deMayor));
    };
    e.IDCtaIVACobrado = mayor("IVA COBRADO");
    e.IDCtaIVAPorCobrar = mayor("IVA POR COBRAR");
    e.IDCtaIVARecuperado = mayor("IVA RECUPERADO");
    e.IDCtaAnticiposImpuestos = mayor("ANTICIPOS DE IMPUESTOS");
    e.IDCtaOtrosIngresos = mayor("OTROS INGRESOS");
    e.IDCtaGastosND = mayor("GASTOS NO DEDUCIBLES");
    // GuardadoFicha::aceptaDiferencia refuses a nonzero difference while this id is below 1, so a
    // renamed account in the chart stops that path.
    e.IDSubCtaGastosND = sub("Gastos No Deducibles", "GASTOS NO DEDUCIBLES");
    e.IDCtaPerdidaCambiaria = mayor("PERDIDA CAMBIARIA");
    e.IDCtaGananciaCambiaria = mayor("GANANCIA CAMBIARIA");
    e.IDSubCtaPerdidaCambiaria = sub("Perdida Cambiaria", "PERDIDA CAMBIARIA");
    e.IDSubCtaGananciaCambiaria = sub("Ganancia Cambiaria", "GANANCIA CAMBIARIA");
    e.IDCtaAnticipoClientesDolares = mayor("ANTICIPO DE CLIENTES DOLARES");
    e.IDSubCtaFluctAnticipoDolares = sub("Fluctuacion Cambiaria", "ANTICIPO DE CLIENTES DOLARES");
    e.IDCtaAnticipoClientes = mayor("ANTICIPO DE CLIENTES");
    e.IDCtaAportaciones = mayor("APORTACIONES AL CAPITAL");
    e.IDCtaInfonavit = mayor("CREDITOS INFONAVIT EMPLEADOS");
    e.IDCtaDeudoresEmpleados = mayor("DEUDORES EMPLEADOS");
    e.IDCtaDeudoresVarios = mayor("DEUDORES VARIOS");
    e.IDCtaAcreedoresDiversos = mayor("ACREEDORES DIVERSOS");
}

bool cargaCuentaBanco(EstadoDeposito &e, int idCuentaContable) {
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idmoneda, tipomoneda, esfiscal, idcuentafluctuacion FROM vista_bancos_cuentas "
                               "WHERE idcuentacontable = :c AND idempresa = :e"));
    q.bind(QStringLiteral("c"), idCuentaContable).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (idCuentaContable <= 0 || q.eof()) {
        // A currency id of 0 makes cuentaEnPesos() answer true, and an account id of 0 is what
        // ValidaEncabezadoFicha rejects, so a failed lookup leaves nothing of the previously
        // chosen bank here.
        e.IDCuentaBanco = e.IDMonedaBanco = e.IDCuentaFluctuacionBanco = 0;
        e.TipoMonedaBanco = QStringLiteral("Pesos");
        e.EsBancoFiscal = true;
        return false;
    }
    e.IDCuentaBanco = idCuentaContable;
    e.IDMonedaBanco = q.field(QStringLiteral("idmoneda")).asInteger();
    e.TipoMonedaBanco = q.field(QStringLiteral("tipomoneda")).asString();
    // cuentaEnPesos() compares this text, so a blank currency name has to become "Pesos" for the
    // account to count as a peso one.
    if (e.TipoMonedaBanco.isEmpty()) e.TipoMonedaBanco = QStringLiteral("Pesos");
    e.EsBancoFiscal = q.field(QStringLiteral("esfiscal")).asBoolean();
    e.IDCuentaFluctuacionBanco = q.field(QStringLiteral("idcuentafluctuacion")).asInteger();
    // Must follow the currency id and name above, since cuentaEnPesos() reads both.
    e.SePagaEnPesos = e.cuentaEnPesos();
    return true;
}

void tipoDelCatalogo(EstadoDeposito &e, const QString &nombre) {
    // The hash is shared by copies of the state, so a type read through one copy is found by the
    // others.
    auto leido = e.TiposLeidos->constFind(nombre);
    if (leido == e.TiposLeidos->constEnd()) {
        db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT idcobranza, tipocobranza, clave FROM vista_cobranzas WHERE tipocobranza = :t"));
        q.bind(QStringLiteral("t"), nombre);
        q.open();
        EstadoDeposito::TipoLeido t;
        if (!q.eof())
            t = {q.field(QStringLiteral("idcobranza")).asInteger(), q.field(QStringLiteral("tipocobranza")).asString(),
                 q.field(QStringLiteral("clave")).asString()};
        // A name without a row is stored too, with id 0 and empty texts, so asking for it again
        // runs no second query.
        leido = e.TiposLeidos->insert(nombre, t);
    }
    e.IDCobranza = leido->id;
    // Replaces the state's current type, even with an empty text when the name is unknown.
    // GuardaDiferenciaGastosND therefore sets its own TipoCobranza after this call.
    e.TipoCobranza = leido->tipo;
    e.ClaveCobranza = leido->clave;
}

CuentasCliente cuentasCliente(int idCliente) {
    db::Query c(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idcuentacontable, idcuentafluctuacion, rfc FROM vista_clientes_datos_completos "
                               "WHERE idcliente = :c"));
    c.bind(QStringLiteral("c"), idCliente);
    c.open();
    // An unknown customer gives zeros in all three ids.
    if (c.eof()) return {};
    CuentasCliente r{c.field(QStringLiteral("idcuentacontable")).asInteger(),
                     c.field(QStringLiteral("idcuentafluctuacion")).asInteger(), 0};
    // Read while the row is open, because the query is closed before the RFC is searched.
    const QString rfc = c.field(QStringLiteral("rfc")).asString();
    c.close();
    r.idRFC = func->BuscaRFC(rfc);
    return r;
}

Tfunc::FichaDetalle lineaFicha(const EstadoDeposito &e, const DatosCobro &cobro, int idCuenta, qv::Currency importe) {
    Tfunc::FichaDetalle det;
    det.idFicha = e.IDFicha;
    det.idCuentaContable = idCuenta;
    det.cantidadPagada = importe;
    det.formaPago = cobro.formaPago;
    det.numCobro = cobro.numCobro;
    det.idBanco = det.idBancoSATOrig = cobro.idBancoSAT;
    det.numCtaOrig = cobro.numCtaOrig;
    det.idCobranza = e.IDCobranza;
    det.descripcion = e.DescripcionMovimiento;
    return det;
}

Tfunc::ReciboRegistro registroFicha(const EstadoDeposito &e, int idDocumento, qv::Currency saldo,
                                    qv::Currency cobrado) {
    Tfunc::ReciboRegistro reg;
    // With a balance of 1,000 and 400 collected, 600 remains and the row is "Pendiente de pago";
    // collecting the full 1,000 leaves zero, the one result marked "Pagado".
    const qv::Currency nuevo = saldo - cobrado;
    reg.idRecibo = idDocumento;
    reg.fechaRegistro = e.FechaFicha.startOfDay();
    reg.estadoRegistro = nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
    reg.formaPago = e.FormaPago;
    reg.cantidadPagada = cobrado;
    reg.saldoaPagar = reg.saldoNuevo = nuevo;
    reg.saldoAnterior = saldo;
    reg.idFichaDeposito = e.IDFicha;
    reg.usuario = dbmAdministrativo->NomUsuario;
    return reg;
}

}  // namespace qv::depositos

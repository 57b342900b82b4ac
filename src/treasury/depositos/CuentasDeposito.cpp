#include "treasury/depositos/CuentasDeposito.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"

namespace qv::depositos {

void cargaCuentasFijas(EstadoDeposito &e) {
    const auto mayor = [](const char *nombre) { return func->IDCuentaPorNomFijo(QString::fromUtf8(nombre)); };
    const auto sub = [](const char *nombre, const char *deMayor) {
        return func->IDSubCuentaPorNomFijoMayor(QString::fromUtf8(nombre), QString::fromUtf8(deMayor));
    };
    e.IDCtaIVACobrado = mayor("IVA COBRADO");
    e.IDCtaIVAPorCobrar = mayor("IVA POR COBRAR");
    e.IDCtaIVARecuperado = mayor("IVA RECUPERADO");
    e.IDCtaAnticiposImpuestos = mayor("ANTICIPOS DE IMPUESTOS");
    e.IDCtaOtrosIngresos = mayor("OTROS INGRESOS");
    e.IDCtaGastosND = mayor("GASTOS NO DEDUCIBLES");
    e.IDSubCtaGastosND = sub("Gastos No Deducibles", "GASTOS NO DEDUCIBLES");
    e.IDCtaPerdidaCambiaria = mayor("PERDIDA CAMBIARIA");
    e.IDCtaGananciaCambiaria = mayor("GANANCIA CAMBIARIA");
    e.IDSubCtaPerdidaCambiaria = sub("Perdida Cambiaria", "PERDIDA CAMBIARIA");
    e.IDSubCtaGananciaCambiaria = sub("Ganancia Cambiaria", "GANANCIA CAMBIARIA");
    e.IDCtaAnticipoClientesDolares = mayor("ANTICIPO DE CLIENTES DOLARES");
    e.IDSubCtaFluctAnticipoDolares = sub("Fluctuacion Cambiaria", "ANTICIPO DE CLIENTES DOLARES");
    e.IDCtaAnticipoClientes = mayor("ANTICIPO DE CLIENTES");
}

bool cargaCuentaBanco(EstadoDeposito &e, int idCuentaContable) {
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idmoneda, tipomoneda, esfiscal, idcuentafluctuacion FROM vista_bancos_cuentas "
                               "WHERE idcuentacontable = :c AND idempresa = :e"));
    q.bind(QStringLiteral("c"), idCuentaContable).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (idCuentaContable <= 0 || q.eof()) {
        e.IDCuentaBanco = e.IDMonedaBanco = e.IDCuentaFluctuacionBanco = 0;
        e.TipoMonedaBanco = QStringLiteral("Pesos");
        e.EsBancoFiscal = true;
        return false;
    }
    e.IDCuentaBanco = idCuentaContable;
    e.IDMonedaBanco = q.field(QStringLiteral("idmoneda")).asInteger();
    e.TipoMonedaBanco = q.field(QStringLiteral("tipomoneda")).asString();
    if (e.TipoMonedaBanco.isEmpty()) e.TipoMonedaBanco = QStringLiteral("Pesos");
    e.EsBancoFiscal = q.field(QStringLiteral("esfiscal")).asBoolean();
    e.IDCuentaFluctuacionBanco = q.field(QStringLiteral("idcuentafluctuacion")).asInteger();
    e.SePagaEnPesos = e.cuentaEnPesos();
    return true;
}

void tipoDelCatalogo(EstadoDeposito &e, const QString &nombre) {
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idcobranza, tipocobranza, clave FROM vista_cobranzas WHERE tipocobranza = :t"));
    q.bind(QStringLiteral("t"), nombre);
    q.open();
    e.IDCobranza = q.eof() ? 0 : q.field(QStringLiteral("idcobranza")).asInteger();
    e.TipoCobranza = q.eof() ? QString() : q.field(QStringLiteral("tipocobranza")).asString();
    e.ClaveCobranza = q.eof() ? QString() : q.field(QStringLiteral("clave")).asString();
}

}  // namespace qv::depositos

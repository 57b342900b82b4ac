/*
 * Builds in memory a waybill whose header, freight record, single line and entry all state the
 * same 1,000.00, with no tax. The customer, his currency and the accounts are looked up on the
 * connection passed in, so their ids follow that firm's data. Saving is left to the caller, who
 * may first alter the returned value, as the tests in dollars do.
 */
#pragma once

// A waybill ready to save on a demo firm, for any test that saves one (the
// waybill's own tests take it through GuiaGuardadaFixture.h).
#include "freight/GuardadoGuia.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <QVariant>

namespace qv::test {

// A waybill of 1,000.00 freight charged to company 1's demo sender (customer
// 301) of the firm on `c`,
// two packages, its carta porte with origin 1 and destination 2.
inline qv::freight::GuiaAGuardar guiaDePrueba(db::Connection &c) {
    using namespace qv::freight;
    using qv::Currency;
    // Gives the first column of the first row as an integer. No row and a NULL both give 0, so a
    // MIN over no matching accounts yields id 0 here instead of an error.
    const auto uno = [&c](const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {}) {
        db::Query q(c, sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() || q.field(q.fieldNames().first()).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
    };
    GuiaAGuardar g;
    Tfunc::FacturaMaestro &m = g.maestro;
    const int cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 301")));
    m.idEmpresa = 1;
    m.idSucursal = 1;
    m.idCliente = cliente;
    m.idMoneda = m.idMonedaPago =
        int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
    m.tipoPago = QStringLiteral("CRÉDITO");
    m.fechaFactura = QDateTime(QDate(2024, 6, 3), QTime(10, 0));
    // With no tax or withholding the four amounts coincide. A change here must also reach the
    // amount in words, the freight record, the line and both movements of the entry.
    m.importe = m.subtotal = m.subtotalAntRet = m.totalPagar = Currency(1000);
    m.totalPagarLetra = QStringLiteral("MIL PESOS 00/100 M.N.");
    m.clasificacionFac = QStringLiteral("Servicios");
    m.serie = QStringLiteral("G");
    m.tipoComprobante = QStringLiteral("ingreso");
    m.version = QStringLiteral("4.0");
    // The series is part of the folio's scope, so it has to be set before this call.
    m.numFactura = qv::db::Numbering::shown(c, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                            ambitoFolioGuia(1, m.serie));
    g.flete.idRemitente = cliente;
    g.flete.flete = Currency(1000);
    g.bultos = {{QStringLiteral("1"), QStringLiteral("CG"), QStringLiteral("Tarimas de acero")},
                {QStringLiteral("2"), QStringLiteral("CG"), QStringLiteral("Rollos de lámina")}};
    const int cuentaCliente =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
    const int cuentaFlete =
        int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                               "contables\" WHERE idempresa = 1 AND nomcuentafijo = 'Flete'")));
    // Charge and credit balance at 1,000.00. Keep the order: tests take the customer's account
    // from movement 0 and the freight account from movement 1.
    g.asiento.movimientos = {{QStringLiteral("Cargo"), cuentaCliente, Currency(1000), {}, {}},
                             {QStringLiteral("Abono"), cuentaFlete, Currency(1000), {}, {}}};
    Tfunc::FacturaDetalle linea;
    linea.descripcion = QStringLiteral("Flete");
    linea.cantidad = Currency(1);
    linea.importe = linea.subtotal = linea.subtotalAntRet = linea.totalPagar = Currency(1000);
    linea.idCuentaContable = cuentaFlete;
    // Tests copy this one line as the base for their own, so its account carries over to them.
    g.lineas = {linea};
    CartaPorteAGuardar cp;
    cp.numTotalMerc = 1;
    cp.totalDistRecKm = Currency(790);
    for (const auto &[tipo, numero] : {std::pair{"Origen", 1}, std::pair{"Destino", 2}}) {
        Tfunc::CartaPorteUbicacion u;
        u.tipoUbicacion = QString::fromLatin1(tipo);
        u.numUbicacion = numero;
        u.rfcRemDest = QStringLiteral("ANO0501019A1");
        u.fechaHoraSalLlega = m.fechaFactura;
        u.codigoPostal = QStringLiteral("64000");
        cp.ubicaciones.push_back(u);
    }
    // The carta porte is optional in the waybill; a test that wants none resets it.
    g.cartaPorte = cp;
    return g;
}

}  // namespace qv::test

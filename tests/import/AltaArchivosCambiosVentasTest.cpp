// The import window's changes of registered sales on the demo firm: invoices
// moved to the customer of their row (a new one registered on the way) and
// invoices cancelled through the cancellation procedure; rows whose invoice
// is missing are listed; a second run changes nothing.
#include "tests/import/AltaArchivosDocumentos.h"

namespace {

// Both helpers read the invoice row straight from the database by its id, so the tests judge what
// was stored and not what the window shows.
class AltaArchivosCambiosVentas : public qv::test::AltaArchivosDocumentos {
protected:
    QString estado(int id) {
        return texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :f"), {{"f", id}});
    }
    qint64 cliente(int id) {
        return uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = :f"), {{"f", id}});
    }
};

TEST_F(AltaArchivosCambiosVentas, CancelsListedInvoicesOnce) {
    // The numbers 801 and 802 become D801 and D802 in the workbook, while the returned ids serve
    // the queries.
    const int a = facturaCliente(801), b = facturaCliente(802);
    // The two failing rows stand between the good ones, so D802 is only cancelled if the run
    // carries on past them. D899 has a number that no invoice bears; DX has no number to read at
    // all and gets a longer text. The last row leaves its third cell empty and is cancelled all
    // the same.
    const QList<QStringList> libro{{QStringLiteral("D"), QStringLiteral("D801"), QStringLiteral("No")},
                                   {QStringLiteral("D"), QStringLiteral("D899"), QStringLiteral("No")},
                                   {QStringLiteral("D"), QStringLiteral("DX"), QStringLiteral("No")},
                                   {QStringLiteral("D"), QStringLiteral("D802"), QString()}};
    importa(libro, false, QStringLiteral("Cancelar facturas"));
    EXPECT_EQ(errores(), (QStringList{QStringLiteral("D899 Fila: 2|La factura no se encuentra"),
                                      QStringLiteral("No se localizó en número consecutivo de la factura. Fac(DX). "
                                                     "Fila: 3|La factura no se encuentra")}));
    EXPECT_EQ(estado(a), QStringLiteral("Cancelado"));
    EXPECT_EQ(estado(b), QStringLiteral("Cancelado"));
    // Counted after the first run, so that any accounting movement written by the second would
    // show.
    const qint64 movimientos = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    importa(libro, false, QStringLiteral("Cancelar facturas"));
    // Still only the two unfound rows: an invoice already cancelled is not listed as an error.
    EXPECT_EQ(errores().size(), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientos);
}

TEST_F(AltaArchivosCambiosVentas, MovesInvoicesToTheirRowsCustomers) {
    const int a = facturaCliente(811), b = facturaCliente(812);
    // Customer number 3 is what the workbook carries; invoices store idcliente, so it is
    // translated here for the comparison.
    const qint64 tres = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 3"));
    // The first row names its customer by number alone. The second leaves the number empty and
    // gives a name and an RFC, which leads to a new customer.
    const QList<QStringList> libro{
        {QStringLiteral("D"), QStringLiteral("D811"), QStringLiteral("3"), QString(), QString(), QStringLiteral("No")},
        {QStringLiteral("D"), QStringLiteral("D812"), QString(), QStringLiteral("NUEVO CLIENTE DEL NORTE"),
         QStringLiteral("NCN010101AB1"), QStringLiteral("No")}};
    importa(libro, false, QStringLiteral("Ventas Modificar Cliente"));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(cliente(a), tres);
    // COALESCE turns "no such customer" into 0, which the ASSERT below catches before the id is
    // compared.
    const qint64 nuevo =
        uno(QStringLiteral("SELECT COALESCE(MAX(idcliente), 0) FROM clientes WHERE nomcliente = "
                           "'NUEVO CLIENTE DEL NORTE'"));
    ASSERT_GT(nuevo, 0);
    EXPECT_EQ(cliente(b), nuevo);
    importa(libro, false, QStringLiteral("Ventas Modificar Cliente"));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    // The second run must find the customer registered by the first; a count of 2 would mean that
    // it was registered again.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE nomcliente = 'NUEVO CLIENTE DEL NORTE'")), 1);
}

}  // namespace

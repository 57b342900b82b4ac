// The same deposit voucher captured in the deposit window and read from a
// "Depósitos" workbook: one voucher save (GuardadoFicha with the invoice
// collections' saver), so the same ficha, line, register row on the
// invoice, place in the month's collection report and balanced movements,
// each collecting an invoice of its own, under a movement number of its own.
#include "tests/import/VentanaContraImportacion.h"
#include "tests/treasury/depositos/VentanaDepositoFixture.h"
#include "treasury/depositos/PanelFacturas.h"

#include "ui_PanelFacturas.h"
#include "ui_TfrmAltaDepositosCFDI.h"

#include <tuple>

namespace {

using qv::Currency;
using qv::test::conDeSuGuardado;
using qv::test::TablaDocumento;

class FichaVentanaContraImportacion : public qv::test::VentanaDeposito {
protected:
    void TearDown() override {
        importacion.reset();
        VentanaDeposito::TearDown();
    }
    // An invoice of 1,160.00 owed by customer 2, printed (the import finds
    // the books' non-electronic invoices by series and number), with its
    // entry: the customer charged 1,160.00, sales 1,000.00 and the IVA
    // 160.00 credited on "IVA POR COBRAR" 16, whose collected share the
    // voucher moves.
    int impresa(int numero) {
        const int id = factura(numero, false, Currency(1160), Currency(1160), "1", Currency(160));
        exec(QStringLiteral("UPDATE facturas SET eselectronica = 0 WHERE idfactura = :f"), {{"f", id}});
        const auto cuenta = [&](const char *num) {
            return uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = "
                                      "1 AND numcuentacontable = :n"),
                       {{"n", QString::fromLatin1(num)}});
        };
        const qint64 deudor = uno(QStringLiteral("SELECT c.idcuentacontable FROM clientes c JOIN facturas f ON "
                                                 "f.idcliente = c.idcliente WHERE f.idfactura = :f"),
                                  {{"f", id}});
        for (const auto &[tipo, idCuenta, importe] :
             {std::tuple{"Cargo", deudor, 11600000}, std::tuple{"Abono", cuenta("401.1"), 10000000},
              std::tuple{"Abono", cuenta("208.1"), 1600000}})
            exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                                "importe, iddocumento, documento, fecha, ejercicio, mes) VALUES (1, 900000 + :n, :t, "
                                ":c, :i, :f, 'Fac', '2024-05-02 09:00:00', 2024, 5)"),
                 {{"n", numero}, {"t", QString::fromLatin1(tipo)}, {"c", idCuenta}, {"i", importe}, {"f", id}});
        return id;
    }
    std::unique_ptr<qv::test::ImportacionPorVentana> importacion = std::make_unique<qv::test::ImportacionPorVentana>();
};

// What a voucher collecting one invoice writes, looked up by its ficha.
const std::vector<TablaDocumento> kFicha{
    {"fichas deposito", "SELECT * FROM \"fichas deposito\" WHERE idficha = :v",
     conDeSuGuardado({"idficha", "numficha", "numfichacomp"})},
    // Each collects its own invoice.
    {"fichas deposito detalles",
     "SELECT * FROM \"fichas deposito detalles\" WHERE idficha = :v ORDER BY idfichadetalle",
     conDeSuGuardado({"idfichadetalle", "idficha", "idfactura", "idfacturaregistro", "descripcion"})},
    {"facturas registro",
     "SELECT r.* FROM \"facturas registro\" r JOIN \"fichas deposito detalles\" d ON d.idfacturaregistro = "
     "r.idfacturaregistro WHERE d.idficha = :v",
     conDeSuGuardado({"idfacturaregistro", "idfactura", "idfichadeposito"})},
    {"facturas",
     "SELECT f.* FROM facturas f JOIN \"fichas deposito detalles\" d ON d.idfactura = f.idfactura WHERE d.idficha "
     "= :v",
     conDeSuGuardado({"idfactura", "numfactura", "numfaccomp", "idfacturaregistro"})},
    // Both in the June report of the account.
    {"depositos detalles", "SELECT * FROM \"depositos detalles\" WHERE idficha = :v",
     conDeSuGuardado({"iddepositodetalle", "idficha"})},
    {"contabilidad",
     "SELECT * FROM contabilidad WHERE documentoref = 'Ficha' AND iddocumentoref = :v ORDER BY tipomovimiento, "
     "idcuentacontable, importe",
     conDeSuGuardado({"idcontabilidad", "nummovimiento", "iddocumentoref", "iddocumento", "numpoliza", "descripcion"})},
    {"un número de movimiento",
     "SELECT COUNT(DISTINCT nummovimiento) AS n, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
     "END) AS cuadre FROM contabilidad WHERE documentoref = 'Ficha' AND iddocumentoref = :v",
     {}},
};

// A cash voucher of 580.00 on 10/06/2024 collects half of an invoice: one
// typed in the window (the invoice by its folio, sent to the grid), the same
// through a workbook row naming the bank account, the ficha and the other
// invoice by series and number.
TEST_F(FichaVentanaContraImportacion, AFichaGivesTheSameRowsAndMovements) {
    const int a = impresa(41);
    const int b = impresa(42);
    auto *w = ficha("580", "Facturas");
    auto *p = panel<PanelFacturas>(w);
    ASSERT_NE(p, nullptr);
    qv::test::escribeComoUsuario(p->ui->edtFactura1, QStringLiteral("R41"));
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    ASSERT_EQ(p->filas.size(), 1u) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    const qint64 porVentana = ultimaFicha();
    delete ventana.data();

    const QString cuenta =
        qv::test::textoDe(business(),
                          QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                         "idcuentacontable = :b"),
                          {{"b", bancoPesos}});
    const QStringList e = importacion->importa(
        QStringLiteral("Depósitos"),
        {{cuenta, QStringLiteral("10/06/2024"), QStringLiteral("580"), QStringLiteral("9"), QStringLiteral("EFECTIVO"),
          QString(), QString(), QStringLiteral("R"), QStringLiteral("42"), QString(), QString()}});
    EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString() << dlg->texts().join(u'|').toStdString();
    const qint64 porImportacion = ultimaFicha();
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", porImportacion}}), 9);

    qv::test::mismasFilas(business(), kFicha, porVentana, porImportacion);
    // One movement number, balanced.
    EXPECT_EQ(qv::test::filasDocumento(business(), kFicha.back(), porVentana), QStringLiteral("n=1|cuadre=0"));
    EXPECT_EQ(saldo(a), Currency(580));
    EXPECT_EQ(saldo(b), Currency(580));
    EXPECT_NE(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'Ficha' AND "
                                 "iddocumentoref = :f"),
                  {{"f", porVentana}}),
              uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'Ficha' AND "
                                 "iddocumentoref = :f"),
                  {{"f", porImportacion}}));
}

}  // namespace

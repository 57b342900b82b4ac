// The same supplier payment typed into the payment window and read from a
// "Cheques" workbook: one payment save (qv::payments::GuardaPago), so the
// same cheque, line, register row on the invoice and balanced movements,
// each payment of an invoice of its own, alike, under a movement number of
// its own.
#include "tests/import/VentanaContraImportacion.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmPagoFacturas.h"

namespace {

using qv::test::conDeSuGuardado;
using qv::test::TablaDocumento;

class ChequeVentanaContraImportacion : public qv::test::VentanaCheques {
protected:
    void SetUp() override {
        VentanaCheques::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    void TearDown() override {
        importacion.reset();
        VentanaCheques::TearDown();
    }
    std::unique_ptr<qv::test::ImportacionPorVentana> importacion = std::make_unique<qv::test::ImportacionPorVentana>();
};

// What one payment of one invoice writes, looked up by its cheque.
const std::vector<TablaDocumento> kCheque{
    // Its own number and invoice: in the texts too.
    {"cheques", "SELECT * FROM cheques WHERE idcheque = :v",
     conDeSuGuardado({"idcheque", "numcheque", "numchequecomp", "idchequeregistro", "descripcion", "concepto"})},
    {"cheques registro", "SELECT * FROM \"cheques registro\" WHERE idcheque = :v",
     conDeSuGuardado({"idchequeregistro", "idcheque"})},
    // Each pays its own invoice.
    {"cheques detalles", "SELECT * FROM \"cheques detalles\" WHERE idcheque = :v ORDER BY idchequedetalle",
     conDeSuGuardado({"idchequedetalle", "idcheque", "idfactura", "idfacturaregistro", "referencia"})},
    {"facturas registro",
     "SELECT r.* FROM \"facturas registro\" r JOIN \"cheques detalles\" d ON d.idfacturaregistro = "
     "r.idfacturaregistro WHERE d.idcheque = :v",
     conDeSuGuardado({"idfacturaregistro", "idfactura", "idcheque", "numcheque"})},
    {"facturas",
     "SELECT f.* FROM facturas f JOIN \"cheques detalles\" d ON d.idfactura = f.idfactura WHERE d.idcheque = :v",
     conDeSuGuardado({"idfactura", "numfactura", "numfaccomp", "idfacturaregistro"})},
    {"contabilidad",
     "SELECT * FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref = :v ORDER BY tipomovimiento, "
     "idcuentacontable, importe",
     conDeSuGuardado({"idcontabilidad", "nummovimiento", "iddocumentoref", "iddocumento", "numpoliza", "descripcion"})},
    {"un número de movimiento",
     "SELECT COUNT(DISTINCT nummovimiento) AS n, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
     "END) AS cuadre FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref = :v",
     {}},
};

// A cheque of 580.00 on 20/06/2024 pays half of an invoice of 1,160.00: one
// through the window (the invoice chosen from its list), the same through a
// workbook row naming the bank account, the supplier and the other invoice.
TEST_F(ChequeVentanaContraImportacion, AChequeGivesTheSameRowsAndMovements) {
    factura(601, "1000", "160", "1160");
    const int otra = factura(602, "1000", "160", "1160");
    abre();
    encabezado("580");
    ASSERT_EQ(facturas->ui->lbxFacturas->count(), 2);
    aplica({facturas->ui->lbxFacturas->item(0)->text()});
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    dlg->answer(qv::ui::Answer::Yes);  // the bank's balance is below the amount
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"))
        << dlg->texts().join(u'|').toStdString();
    const qint64 porVentana = uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"));
    delete w.data();

    const QString cuenta = qv::test::textoDe(
        business(),
        QStringLiteral(
            "SELECT c.nomcuentacontable FROM \"catalogo cuentas contables\" c WHERE c.idcuentacontable = :b"),
        {{"b", banco}});
    const QString proveedor =
        qv::test::textoDe(business(), QStringLiteral("SELECT numproveedor FROM proveedores WHERE idproveedor = :p"),
                          {{"p", idProveedor}});
    const QString folio =
        qv::test::textoDe(business(), QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :f"),
                          {{"f", otra}})
            .trimmed();
    const QStringList e = importacion->importa(
        QStringLiteral("Cheques"),
        {{cuenta, QStringLiteral("20/06/2024"), QStringLiteral("580"), QStringLiteral("CHEQUE"), QStringLiteral("7"),
          QString(), QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES"), proveedor, QString(), folio}});
    EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString() << dlg->texts().join(u'|').toStdString();
    const qint64 porImportacion = uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"));
    ASSERT_NE(porImportacion, porVentana);
    EXPECT_EQ(uno(QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"), {{"c", porImportacion}}), 7);

    qv::test::mismasFilas(business(), kCheque, porVentana, porImportacion);
    // One movement number, balanced.
    EXPECT_EQ(qv::test::filasDocumento(business(), kCheque.back(), porVentana), QStringLiteral("n=1|cuadre=0"));
    EXPECT_NE(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'CH' AND "
                                 "iddocumentoref = :c"),
                  {{"c", porVentana}}),
              uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'CH' AND "
                                 "iddocumentoref = :c"),
                  {{"c", porImportacion}}));
}

}  // namespace

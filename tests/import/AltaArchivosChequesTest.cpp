// The import window's supplier payments on the demo firm: each row one
// cheque, transfer or card payment of a supplier invoice through the
// payment window's save, with its register row, its line and its balanced
// movements; the whole file refused when a row's supplier, invoice or
// balance fails; the first refused row of the save ends the run.
#include "tests/import/AltaArchivosDocumentos.h"
#include "tests/support/RechazoPorPaso.h"

namespace {

using qv::test::compra;

// A row of the payment layout.
QStringList cheque(const QString &banco, const char *fecha, const char *importe, const char *tipo, const char *numero,
                   const char *proveedor, const QString &factura, const char *beneficiario = "PROVEEDOR") {
    return {banco,
            QString::fromUtf8(fecha),
            QString::fromUtf8(importe),
            QString::fromUtf8(tipo),
            QString::fromUtf8(numero),
            QString(),
            QString::fromUtf8(beneficiario),
            QString::fromUtf8(proveedor),
            QString(),
            factura};
}

class AltaArchivosCheques : public qv::test::AltaArchivosBanco {
protected:
    void SetUp() override {
        AltaArchivosBanco::SetUp();
        if (IsSkipped()) return;
        // The invoice the payments pay: 1,000.00 plus 160.00 of IVA.
        importa({compra("A 501", "2", "10/06/2024", "1000", "160", "1160")});
        ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
        idFactura = factura("A", 501);
        ASSERT_GT(idFactura, 0);
        folio = texto(QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :id"), {{"id", idFactura}})
                    .trimmed();
        ASSERT_FALSE(folio.isEmpty());
    }
    void paga(const QList<QStringList> &filas) { importa(filas, false, QStringLiteral("Cheques")); }
    // The payment's movements as "type:account:cents", in their order.
    QString movimientosCheque(int numero) {
        return filas(QStringLiteral("SELECT c.tipomovimiento AS t, cc.numcuentacontable AS n, c.importe / 100 AS i "
                                    "FROM contabilidad c JOIN \"catalogo cuentas contables\" cc ON "
                                    "cc.idcuentacontable = c.idcuentacontable WHERE c.nummovimiento = (SELECT "
                                    "MAX(x.nummovimiento) FROM contabilidad x JOIN cheques ch ON ch.idcheque = "
                                    "x.iddocumentoref AND x.documentoref = 'CH' WHERE ch.numcheque = %1) ORDER BY "
                                    "c.idcontabilidad")
                         .arg(numero));
    }
    QString registros() {
        return filas(QStringLiteral("SELECT estadoregistro AS e, cantidadpagada / 100 AS p, saldonuevo / 100 AS s FROM "
                                    "\"facturas registro\" WHERE idfactura = %1 AND tiporegistro = 'Abono' ORDER BY "
                                    "idfacturaregistro")
                         .arg(idFactura));
    }
    qint64 pagosEscritos() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM cheques) + (SELECT COUNT(*) FROM \"cheques "
                           "detalles\") + (SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM "
                           "contabilidad)"));
    }
    QString folio;
    int idFactura = 0;
};

// A cheque pays half the invoice and moves half its IVA; a transfer pays
// the rest and leaves it paid.  Each payment's movements balance under one
// movement number.  The same workbook again writes nothing: its numbers are
// taken.
TEST_F(AltaArchivosCheques, PartAndRestPaidWithTheirRegistersAndMovements) {
    const QList<QStringList> libro{cheque(banco, "20/06/2024", "580", "CHEQUE", "1001", "2", folio),
                                   cheque(banco, "21/06/2024", "580", "TRANSFERENCIA", "1002", "2", folio)};
    paga(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(registros(), QStringLiteral("Pendiente de pago:58000:58000,Pagado:58000:0"));
    const QString cuentaBanco = texto(QStringLiteral("SELECT numcuentacontable FROM \"catalogo cuentas contables\" "
                                                     "WHERE nomcuentacontable = :n AND idempresa = 1"),
                                      {{"n", banco}});
    const QString mov = movimientosCheque(1001);
    EXPECT_TRUE(
        mov.startsWith(QStringLiteral("Abono:") + cuentaBanco + QStringLiteral(":58000,Abono:112.1:8000,Cargo:")))
        << mov.toStdString();
    EXPECT_TRUE(mov.endsWith(QStringLiteral(":8000,Cargo:") +
                             texto(QStringLiteral("SELECT c.numcuentacontable FROM proveedores p JOIN \"catalogo "
                                                  "cuentas contables\" c ON c.idcuentacontable = p.idcuentacontable "
                                                  "WHERE p.numproveedor = 2 AND p.tipoproveedor = 'Bienes'")) +
                             QStringLiteral(":58000")))
        << mov.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                 "END), 0) FROM contabilidad WHERE documentoref = 'CH'")),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE numcheque IN (1001, 1002)")), 2);
    const qint64 antes = pagosEscritos();
    paga(libro);
    EXPECT_EQ(pagosEscritos(), antes);
    // The invoice is paid: the check pass lists both rows.
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 2) << e.join(u'\n').toStdString();
    for (const QString &fila : e)
        EXPECT_TRUE(fila.contains(QStringLiteral("El saldo de la factura es menor"))) << fila.toStdString();
}

// The check pass refuses the file before anything is written, listing every
// row that fails.
TEST_F(AltaArchivosCheques, CheckPassRefusesTheWholeFile) {
    const qint64 antes = pagosEscritos();
    paga({cheque(banco, "20/06/2024", "100", "CHEQUE", "2001", "2", folio),
          cheque(banco, "20/06/2024", "5000", "CHEQUE", "2002", "2", folio),
          cheque(banco, "20/06/2024", "100", "CHEQUE", "2003", "999", folio),
          cheque(banco, "20/06/2024", "100", "CHEQUE", "2004", "2", QStringLiteral("NOEXISTE")),
          cheque(banco, "31/06/2024", "100", "CHEQUE", "2005", "2", folio)});
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 4) << e.join(u'\n').toStdString();
    EXPECT_TRUE(
        e[0].endsWith(QStringLiteral("El saldo de la factura es menor a la cantidad del cheque. Factura: ") + folio))
        << e[0].toStdString();
    EXPECT_TRUE(e[1].endsWith(QStringLiteral("No se encontró al proveedor. "))) << e[1].toStdString();
    EXPECT_TRUE(e[2].endsWith(QStringLiteral("No se localizó la factura. Factura: NOEXISTE"))) << e[2].toStdString();
    EXPECT_TRUE(e[3].contains(QStringLiteral("no es una fecha válida"))) << e[3].toStdString();
    EXPECT_EQ(pagosEscritos(), antes);
}

// In the save pass the first refused row ends the run: a cheque number taken
// on its account, a row without beneficiary; the payments before stay.
TEST_F(AltaArchivosCheques, SavePassStopsAtTheFirstRefusedRow) {
    paga({cheque(banco, "20/06/2024", "100", "CHEQUE", "3001", "2", folio),
          cheque(banco, "20/06/2024", "100", "CHEQUE", "3001", "2", folio),
          cheque(banco, "20/06/2024", "100", "CHEQUE", "3002", "2", folio)});
    ASSERT_EQ(errores().size(), 1);
    EXPECT_TRUE(errores()[0].contains(QStringLiteral("ya está registrado"))) << errores()[0].toStdString();
    EXPECT_EQ(registros(), QStringLiteral("Pendiente de pago:10000:106000"));
    paga({cheque(banco, "20/06/2024", "100", "CHEQUE", "3003", "2", folio, "")});
    // No beneficiary: the supplier is found by its number, the payment still
    // needs the name.
    ASSERT_EQ(errores().size(), 1);
    EXPECT_TRUE(errores()[0].endsWith(QStringLiteral("Falta el nombre del beneficiario. ")))
        << errores()[0].toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE numcheque = 3003")), 0);
}

// Whole-number cells come back into the grids as typed: "3101.0" (kept with
// decimals) and " 3101 " (with spaces) are 3101 in the file grid, and the
// second row, refused because the first took that number, lists 3101.
TEST_F(AltaArchivosCheques, WholeNumberCellsShowAsTypedInBothGrids) {
    paga({cheque(banco, "20/06/2024", "100", "CHEQUE", "3101.0", "2.0", folio),
          cheque(banco, "20/06/2024", "100", "CHEQUE", " 3101 ", " 2", folio)});
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e[0].startsWith(banco + QStringLiteral("|CHEQUE 3101|"))) << e[0].toStdString();
    EXPECT_TRUE(e[0].contains(QStringLiteral("ya está registrado"))) << e[0].toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE numcheque = 3101")), 1);
    const ModeloRejilla *archivo = w->Archivo();
    for (int fila : {1, 2}) {
        EXPECT_EQ(archivo->celda(5, fila), QStringLiteral("3101")) << fila;
        EXPECT_EQ(archivo->celda(8, fila), QStringLiteral("2")) << fila;
        // The text the view shows.
        EXPECT_EQ(w->ui->grdArchivo->model()->index(fila, 5).data().toString(), QStringLiteral("3101")) << fila;
    }
    // A text column keeps its cell.
    EXPECT_EQ(archivo->celda(2, 1), QStringLiteral("20/06/2024"));
}

// The database refusing any write of the payment leaves nothing of it (no
// cheque, line, register row or movement) and lists the row.
TEST_F(AltaArchivosCheques, AFailureAtEachWriteLeavesNothingOfThePayment) {
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] { abreCon(QStringLiteral("Cheques"), {cheque(banco, "20/06/2024", "580", "CHEQUE", "4001", "2", folio)}); },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 3);
    EXPECT_EQ(registros(), QStringLiteral("Pendiente de pago:58000:58000"));
}

}  // namespace

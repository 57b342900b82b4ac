// "Obtener Info Facturas" on the demo firm: the invoices a workbook lists,
// found by series and number (a supplier's by the supplier's number, RFC or
// name), and what was paid against each, in the output grid; the rows that
// match nothing in the error grid.
#include "tests/import/AltaArchivosSoporte.h"
#include "tests/support/LibrosCuadran.h"

#include "import/InformacionFacturas.h"
#include "import/TiposArchivo.h"

namespace {

using qv::test::AltaArchivos;

// Tests the invoice lookup through the import window, plus the function that splits an invoice
// into series and number. The fixture writes invoices and register rows straight into the tables,
// loads a workbook of the rows to look up, and reads back the output grid as text to compare with
// the error grid. The test rows depend on each other: an invoice's id is needed for its payments,
// and a cheque's or note's id for the payment that refers to it. Stored balances differ on purpose
// from what the payments leave, so the two balance columns can be told apart.
class InformacionFacturas : public AltaArchivos {
protected:
    // A customer invoice of the demo firm (not electronic) and its id.
    int factura(const char *serie, int numero, double total, const char *tipo = "Cliente", int proveedor = 0) {
        // The stored balance is a quarter of the total, whatever is paid later: 1,000.00 is stored
        // with 250.00. The full number is series and number joined, so "QA-" and 501 give
        // "QA-501". Amounts go in as the raw value of Currency.
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, serie, numfactura, numfaccomp, "
                            "eselectronica, numcliente, nomcliente, rfccliente, idproveedor, fechafactura, "
                            "totalpagar, saldoapagar, estadofactura) VALUES (1, 1, :t, :s, :n, :c, 0, 77, "
                            "'CLIENTE PAGOS', 'CPA800101AB1', :p, '2026-03-10 00:00:00', :tot, :saldo, 'Activa')"),
             {{"t", QString::fromLatin1(tipo)},
              {"s", QString::fromLatin1(serie)},
              {"n", numero},
              {"c", QString::fromLatin1(serie) + QString::number(numero)},
              {"p", proveedor},
              {"tot", QVariant::fromValue(qv::Currency::fromDouble(total).raw())},
              {"saldo", QVariant::fromValue(qv::Currency::fromDouble(total / 4).raw())}});
        // Reads back the row just inserted, so nothing else may insert an invoice between the two
        // statements.
        return int(uno(QStringLiteral("SELECT MAX(idfactura) AS n FROM facturas")));
    }
    // A register row of the invoice: its charge ("Cargo") or a payment.
    void pago(int idFactura, const char *forma, double importe, const char *estado, int cheque = 0, int nota = 0,
              const char *tipo = "Abono") {
        // The cheque and note ids are 0 unless the payment refers to one, and the deposit slip is
        // 0 in each row. The first row of a test is dated 11/03/2026, the next 12/03/2026, so no
        // two share a date.
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago, idcheque, idnota, idfichadeposito) VALUES (:f, :d, "
                            ":tr, :fp, :c, :e, :ch, :no, 0)"),
             {{"f", idFactura},
              {"fp", QString::fromLatin1(forma)},
              {"c", QVariant::fromValue(qv::Currency::fromDouble(importe).raw())},
              {"e", QString::fromLatin1(estado)},
              {"ch", cheque},
              {"no", nota},
              {"tr", QString::fromLatin1(tipo)},
              {"d", QDateTime(QDate(2026, 3, 11).addDays(dia_++), QTime(0, 0))}});
    }
    // Each register row a day after the one before.
    int dia_ = 0;
    void consulta(const QList<QStringList> &filas) {
        abre();
        eligeTipo(QStringLiteral("Obtener Info Facturas"));
        // The titles come from the type's own template, so a test row only has to keep the column
        // order: type, series, number, supplier number, name, RFC and a last column left blank
        // here.
        carga(libro(QStringLiteral("info.xlsx"),
                    qv::importacion::Plantilla(QStringLiteral("Obtener Info Facturas"), false), filas));
        guarda();
    }
    // One string per grid row, cells joined by a bar, the title row first. celda takes the column
    // before the row, and the cast relies on the grid holding a ModeloRejilla.
    QStringList salida() const {
        QStringList l;
        const auto *m = dynamic_cast<const ModeloRejilla *>(w->ui->grdReporte->model());
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) c << m->celda(k, r);
            l << c.join(u'|');
        }
        return l;
    }
};

TEST(InformacionFacturasSepara, SeriesPrefixAndNumber) {
    struct Caso {
        const char *serie, *texto, *serieCompleta;
        qint64 numero;
    };
    // The number is the run of digits at the end; what stands before it joins the series with its
    // blanks trimmed, so "F 0077" gives "F" and 77. Text that doesn't end in a digit gives 0 and
    // adds nothing to the series, as "12A" shows.
    for (const Caso &c : {Caso{"B", "A-1234", "BA-", 1234}, Caso{"", "12A", "", 0}, Caso{"X", "", "X", 0},
                          Caso{"", "F 0077", "F", 77}, Caso{"S", "99", "S", 99}}) {
        QString serie;
        EXPECT_EQ(qv::importacion::InformacionFacturas::SeparaFactura(QString::fromLatin1(c.serie),
                                                                      QString::fromLatin1(c.texto), serie),
                  c.numero)
            << c.texto;
        EXPECT_EQ(serie, QString::fromLatin1(c.serieCompleta)) << c.texto;
    }
}

// A customer invoice paid by two cheques and a credit note, with a cancelled
// and a returned payment left out, gives one row with the sums, the
// references and the balance; the rows that match nothing are listed and
// the pass goes on.
TEST_F(InformacionFacturas, PaymentsOfTheListedInvoicesAndTheRowsThatMatchNothing) {
    // The invoice is stored with a balance of 250.00 while its register leaves 650.00, so the
    // mismatch is declared as intended, with its reason.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int cuenta =
        int(uno(QStringLiteral("SELECT MIN(idcuentacontable) AS n FROM \"catalogo cuentas contables\"")));
    const QString nomCuenta = texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                                   "idcuentacontable = :c"),
                                    {{"c", cuenta}});
    // Trimmed because the expected reference joins its parts with single blanks.
    const QString clave =
        texto(QStringLiteral("SELECT clavecheque FROM \"tipos cheque\" WHERE tipocheque = 'Cheque'")).trimmed();
    int numCheque = 900;
    // Each call takes the next number, from 901 on, and returns the new cheque's id for the
    // register row. The text given is what the report shows, not the number.
    const auto cheque = [&](const char *comp) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "numchequecomp, ejercicio, mes, fecha) VALUES (1, 1, :b, 'Cheque', :n, :c, 2026, 3, "
                            "'2026-03-20 00:00:00')"),
             {{"b", cuenta}, {"n", ++numCheque}, {"c", QString::fromLatin1(comp)}});
        return int(uno(QStringLiteral("SELECT MAX(idcheque) AS n FROM cheques")));
    };
    exec(
        QStringLiteral("INSERT INTO notas (idempresa, idsucursal, tiponota, numnota, fecha) VALUES (1, 1, 'Cliente', "
                       "45, '2026-03-20 00:00:00')"));
    const int nota = int(uno(QStringLiteral("SELECT MAX(idnota) AS n FROM notas")));
    const int f = factura("QA-", 501, 1000);
    // The charge is the invoice's own amount and must not count as a payment. The active rows add
    // up to 300.00 in cheques and 50.00 in notes; with the cancelled 300.00 and the returned
    // 400.00 the balance would be -50.00 instead of 650.00.
    pago(f, "", 1000, "Activo", 0, 0, "Cargo");
    pago(f, "Cheque", 100, "Activo", cheque("CH-11"));
    pago(f, "Cheque", 200, "Activo", cheque("CH-12"));
    pago(f, "Nota", 50, "Activo", 0, nota);
    pago(f, "Cheque", 300, "Cancelado", cheque("CH-13"));
    pago(f, "Deposito", 400, "Devuelto");
    // One good row, then one row for each way to fail. The lower-case "cliente" is accepted as a
    // type, so its error is about the number.
    consulta({{"CLIENTE", "Q", "A-501", "", "", "", ""},
              {"OTRO", "Q", "A-501", "", "", "", ""},
              {"cliente", "Q", "12A", "", "", "", ""},
              {"PROVEEDOR", "Q", "A-501", "", "", "", ""},
              {"PROVEEDOR", "Q", "A-501", "987654", "", "", ""},
              {"PROVEEDOR", "Q", "A-501", "98.5", "", "PPA800101AB1", ""},
              {"CLIENTE", "Q", "A-502", "", "", "", ""}});
    // The second cell joins supplier number, name and RFC with blanks, so it holds two blanks when
    // all three are empty. Rows count from 1 below the titles. In row 6 the number that isn't
    // whole stops the row even though an RFC is given.
    EXPECT_EQ(errores(), (QStringList{
                             "QA-501|  |2|Debe Indicar si es factura de Cliente o Proveedor. Fac(QA-501). ",
                             "Q12A|  |3|No se localizó en número consecutivo de la factura. Fac(Q12A). ",
                             "QA-501|  |4|Se debe indicar el proveedor. Fac(QA-501). ",
                             "QA-501|987654  |5|No se localizó al proveedor. Fac(QA-501). ",
                             "QA-501|98.5  PPA800101AB1|6|La celda de la fila 6, columna D ('98.5') no es un número "
                             "entero válido.",
                             "QA-502|  |7|No se localizó la factura en el sistema. Fac(QA-502). ",
                         }));
    const QString refCh = QStringList{clave, "CH-11", nomCuenta}.join(u' ') + QStringLiteral(", ") +
                          QStringList{clave, "CH-12", nomCuenta}.join(u' ');
    // The balance is worked out as 1,000.00 - 50.00 - 300.00 = 650.00, while the last column is
    // the stored 250.00. The empty cell before them is the description of the other payments, of
    // which there are none.
    EXPECT_EQ(salida(),
              (QStringList{"FACTURA No.|CLIENTE|FECHA|ESTADO FACTURA|TOTAL|- NOTAS DESC|- NOTAS|- CH O TRANS "
                           "DESC|- CH O TRANS |- OTROS |- OTROS DESCR|- SALDO|- SALDO REAL",
                           QStringLiteral("QA-501|77 CLIENTE PAGOS CPA800101AB1|10/03/2026|Activa|1,000.00|50.00| NC "
                                          "45|300.00|%1|0.00||650.00|250.00")
                               .arg(refCh)}));
    // One failed row is enough for this ending, even with a row in the output grid.
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Hubo errores"));
    EXPECT_TRUE(w->ui->btnSalir->isEnabled());
}

// Every row failing leaves the output grid as it was; all rows found say so.
TEST_F(InformacionFacturas, AllFailedLeavesTheOutputGridAndAllFoundReports) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    consulta({{"CLIENTE", "Q", "A-9999", "", "", "", ""}});
    EXPECT_EQ(errores().size(), 1);
    // Two rows of two empty cells: not even the titles were written.
    EXPECT_EQ(salida(), (QStringList{"|", "|"}));
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Hubo errores"));
    pago(factura("QB-", 7, 100), "", 100, "Activo", 0, 0, "Cargo");
    // Set before the type is chosen again, so that a question asked from there on is answered with
    // Yes.
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Obtener Info Facturas"));
    // Drops the texts of the first save, so the last one checked below belongs to the second.
    dlg->clear();
    // Loaded into the window already open, not through consulta, which would open it again. Here
    // the dash comes with the series and the number stands alone, and the invoice found is still
    // QB-7.
    carga(libro(QStringLiteral("info2.xlsx"),
                qv::importacion::Plantilla(QStringLiteral("Obtener Info Facturas"), false),
                {{"CLIENTE", "QB-", "7", "", "", "", ""}}));
    guarda();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    // Stops the test here if the row is missing, since the next line reads index 1.
    ASSERT_EQ(salida().size(), 2);
    EXPECT_TRUE(salida()[1].startsWith(QStringLiteral("QB-7|77 CLIENTE PAGOS CPA800101AB1|10/03/2026|Activa|100.00|")));
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Reporte generado exitosamente"));
}

// A supplier's invoices found through the supplier by number, by RFC when
// the number is blank, by name when both are; a file whose last row is a
// supplier's shows the supplier columns under "PROVEEDOR".
TEST_F(InformacionFacturas, SupplierInvoicesThroughTheSupplierByNumberRfcOrName) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    exec(
        QStringLiteral("INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, nomproveedor, rfc, "
                       "tipoproveedor) VALUES (1, 1, 9801, 1, 'PROV PAGOS', 'PPA800101AB1', 'Bienes')"));
    const int proveedor = int(uno(QStringLiteral("SELECT MAX(idproveedor) AS n FROM proveedores")));
    for (int n : {1, 2, 3}) {
        const int f = factura("PF-", n, 100 * n, "Proveedor", proveedor);
        // factura fills the customer columns even for a supplier's invoice. With both sets
        // present, the expected "9801 PROV PAGOS PPA800101AB1" shows that the report reads the
        // supplier's.
        exec(QStringLiteral("UPDATE facturas SET numproveedor = 9801, nomproveedor = 'PROV PAGOS', rfcproveedor = "
                            "'PPA800101AB1' WHERE idfactura = :f"),
             {{"f", f}});
        pago(f, "", 100 * n, "Activo", 0, 0, "Cargo");
        // A transfer with no cheque or note behind it, to land in the column of other payments.
        if (n == 2) pago(f, "Transferencia", 40, "Activo");
    }
    // Row 2 carries a name that isn't the supplier's, so it is found only if the RFC goes before
    // the name. Row 4 finds the supplier but no invoice 4.
    consulta({{"PROVEEDOR", "PF-", "1", "9801", "", "", ""},
              {"PROVEEDOR", "PF-", "2", "", "OTRO NOMBRE", "PPA800101AB1", ""},
              {"PROVEEDOR", "PF-", "3", "", "PROV PAGOS", "", ""},
              {"PROVEEDOR", "PF-", "4", "", "PROV PAGOS", "", ""}});
    EXPECT_EQ(errores(),
              QStringList{QStringLiteral("PF-4| PROV PAGOS |4|No se localizó la factura en el sistema. Fac(PF-4). ")});
    const QStringList s = salida();
    ASSERT_EQ(s.size(), 4);
    EXPECT_TRUE(s[0].startsWith(QStringLiteral("FACTURA No.|PROVEEDOR|FECHA|")));
    const QString parte = QStringLiteral("9801 PROV PAGOS PPA800101AB1");
    EXPECT_EQ(s[1], QStringLiteral("PF-1|%1|10/03/2026|Activa|100.00|0.00||0.00||0.00||100.00|25.00").arg(parte));
    // The transfer counts under other payments with a reference of two blanks, and leaves 200.00 -
    // 40.00 = 160.00; the stored balance is 200.00 / 4 = 50.00.
    EXPECT_EQ(s[2], QStringLiteral("PF-2|%1|10/03/2026|Activa|200.00|0.00||0.00||40.00|  |160.00|50.00").arg(parte));
    EXPECT_TRUE(s[3].startsWith(QStringLiteral("PF-3|%1|").arg(parte)));
}

}  // namespace

// Saving a payment receipt: one payment over three invoices in pesos and
// dollars saved through "Guardar", checked to the cent in every record and
// in the journal movement; a failure made at each step of the save leaves
// nothing behind; a receipt whose stamp failed is stamped again, once.
#include "platform/db/ProcedureRegistry.h"
#include "tests/sales/pagos/ReciboFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QMap>
#include <functional>

using namespace qv::documents;

using namespace qv;

namespace {

using Paso = TfrmAltaFacPagosV33::PasoGuardado;

class ReciboGuardar : public test::ReciboTest {
protected:
    // The records are what these tests look at: the CFDI step stands in for
    // a stamp that succeeds.
    void SetUp() override {
        test::ReciboTest::SetUp();
        TfrmAltaFacPagosV33::GenerarCFDI = [](TfrmAltaFacPagosV33 &w) {
            w.UUID = QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-%1").arg(w.IDFactura, 12, 10, QLatin1Char('0'));
            return true;
        };
    }
    void TearDown() override {
        TfrmAltaFacPagosV33::GenerarCFDI = nullptr;
        TfrmAltaFacPagosV33::FallaGuardado = nullptr;
        test::ReciboTest::TearDown();
    }
    // The shared payment over R1, R2 and R3 (see the fixture).
    TfrmAltaFacPagosV33 *captura() {
        TfrmAltaFacPagosV33 *w = capturaTresFacturas();
        if (w) dlg->clear();
        return w;
    }
    Currency saldo(int idFactura) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), idFactura));
    }
    // How many rows each record of a receipt has, for "nothing left".
    QList<qint64> cuentas() {
        QList<qint64> r;
        for (const char *t :
             {"SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'",
              "SELECT COUNT(*) FROM \"fichas deposito\"", "SELECT COUNT(*) FROM \"fichas deposito detalles\"",
              "SELECT COUNT(*) FROM \"depositos detalles\"", "SELECT COUNT(*) FROM \"facturas complpago\"",
              "SELECT COUNT(*) FROM \"facturas complpago doctorel\"", "SELECT COUNT(*) FROM \"facturas registro\"",
              "SELECT COUNT(*) FROM contabilidad", "SELECT COUNT(*) FROM \"estados cuenta detalles\"",
              "SELECT COUNT(*) FROM \"clientes ctabanco\""})
            r << uno(QString::fromLatin1(t));
        return r;
    }
    // Sum of a movement's cargos minus its abonos.
    Currency descuadre(qint64 mov) {
        return Currency::fromRaw(uno(
            QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END), 0) "
                           "FROM contabilidad WHERE nummovimiento = :v"),
            mov));
    }
};

// Another user saved a receipt under the folio the window proposed: the save
// takes the next folio of the series, leaves the other receipt as it was and
// says so after the unit of work; its voucher takes the next number of the
// month's deposit.
TEST_F(ReciboGuardar, FolioTakenMeanwhileSavesUnderTheNext) {
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    const int numero = w->ui->edtNumFactura->text().toInt();
    ASSERT_GT(numero, 0);
    Tfunc::FacturaMaestro otra;
    otra.idEmpresa = 1;
    otra.idSucursal = 1;
    otra.idCliente = w->IDCliente;
    otra.tipoFactura = QStringLiteral("Cliente");
    otra.numFactura = numero;
    otra.idMoneda = otra.idMonedaPago = w->IDMoneda;
    otra.fechaFactura = w->ui->dtpFecha->dateTime();
    otra.estadoRegistro = QStringLiteral("Factura en ceros");
    otra.totalPagarLetra = QStringLiteral("CERO PESOS");
    otra.clasificacionFac = QStringLiteral("Bienes");
    otra.serie = w->Serie;
    otra.tipoComprobante = QStringLiteral("pago");
    otra.esElectronica = true;
    otra.version = QStringLiteral("4.0");
    const int idOtra = func->AltaFacturaMaestroElec(otra);
    ASSERT_GT(idOtra, 0) << func->MensajeError.toStdString();
    dlg->answer(ui::Answer::No);  // no mail, when the firm has mail settings
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const QStringList t = dlg->texts();
    ASSERT_TRUE(t.contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("El complemento de pago se guardó con el folio ") + w->Serie.trimmed() +
                           QString::number(numero + 1)))
        << t.join(QLatin1Char('|')).toStdString();
    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE tipocomprobante = 'pago'"));
    ASSERT_NE(id, idOtra);
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id), numero + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), idOtra), numero);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas complpago\" WHERE idfactura = :v"), idOtra), 0);
    // The voucher's number is its own within the month's deposit.
    const qint64 ficha = uno(QStringLiteral("SELECT idficha FROM \"facturas complpago\" WHERE idfactura = :v"), id);
    ASSERT_GT(ficha, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" f JOIN \"fichas deposito\" g "
                                 "ON g.iddeposito = f.iddeposito AND g.numficha = f.numficha WHERE f.idficha = :v"),
                  ficha),
              1);
}

TEST_F(ReciboGuardar, OnePaymentOverThreeInvoicesIsRecordedToTheCent) {
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    const int numero = w->ui->edtNumFactura->text().toInt();
    dlg->answer(ui::Answer::No);  // no mail, when the firm has mail settings
    // The receipt's ledger lines, the invoices' IEPS shares among them, are
    // written in one call: none line by line, none through the IEPS call.
    QMap<QString, int> llamadas;
    {
        db::ScopedProcedureHook cuenta([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            ++llamadas[db::normaliseProcedureName(info.name)];
            return std::nullopt;
        });
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    }
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(llamadas.value(QStringLiteral("stpguardarcontaieps")), 0);
    EXPECT_EQ(llamadas.value(QStringLiteral("stpaltacontabilidad")), 0);
    EXPECT_EQ(llamadas.value(QStringLiteral("stpaltacontabilidadmovimientos")), 1);

    const int id = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'pago' AND "
                                          "numfactura = :v"),
                           numero));
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Factura en ceros"));
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM facturas WHERE idfactura = :v"), id), 0);
    // The stamp the CFDI step left is recorded.
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id),
              QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-%1").arg(id, 12, 10, QLatin1Char('0')));

    // The invoices' balances.
    EXPECT_EQ(saldo(r1), Currency());
    EXPECT_EQ(saldo(r2), Currency());
    EXPECT_EQ(saldo(r3), Currency(900));

    // One payment record with its voucher, three related documents.
    const qint64 pago =
        uno(QStringLiteral("SELECT idfacturacomplpago FROM \"facturas complpago\" WHERE idfactura = :v"), id);
    ASSERT_GT(pago, 0);
    const qint64 ficha = uno(QStringLiteral("SELECT idficha FROM \"facturas complpago\" WHERE idfactura = :v"), id);
    ASSERT_GT(ficha, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT monto FROM \"facturas complpago\" WHERE idfactura = :v"), id),
              Currency(10000).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :v"), ficha),
              Currency(10000).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM \"fichas deposito\" WHERE idficha = :v"), ficha), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"depositos detalles\" WHERE idficha = :v"), ficha), 1);

    // Per invoice: the register row, what the voucher collects, the complement's record.
    struct Esperado {
        int idFactura;
        Currency anterior, pagado, nuevo, cobrado;
        const char *estado;
    };
    for (const Esperado &e :
         {Esperado{r1, Currency(3000), Currency(3000), Currency(), Currency(3000), "Pagado"},
          Esperado{r2, Currency(200), Currency(200), Currency(), Currency(3900), "Pagado"},
          Esperado{r3, Currency(4000), Currency(3100), Currency(900), Currency(3100), "Pendiente de pago"}}) {
        SCOPED_TRACE(e.idFactura);
        db::Query q(firm(), QStringLiteral("SELECT cantidadpagada, saldoanterior, saldonuevo, estadoregistro, "
                                           "idfichadeposito, formapago FROM \"facturas registro\" WHERE idfactura = :f "
                                           "AND documento = 'ComplPago' AND iddocumento = :p"));
        q.bind(QStringLiteral("f"), e.idFactura).bind(QStringLiteral("p"), pago);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("cantidadpagada")).asCurrency(), e.pagado);
        EXPECT_EQ(q.field(QStringLiteral("saldoanterior")).asCurrency(), e.anterior);
        EXPECT_EQ(q.field(QStringLiteral("saldonuevo")).asCurrency(), e.nuevo);
        EXPECT_EQ(q.field(QStringLiteral("estadoregistro")).asString(), QString::fromLatin1(e.estado));
        EXPECT_EQ(q.field(QStringLiteral("idfichadeposito")).asInt64(), ficha);
        EXPECT_EQ(q.field(QStringLiteral("formapago")).asString(), QStringLiteral("Ficha"));
        EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" WHERE idficha = %1 "
                                     "AND idfactura = :v")
                          .arg(ficha),
                      e.idFactura),
                  e.cobrado.raw());
        EXPECT_EQ(
            uno(QStringLiteral("SELECT imppagado FROM \"facturas complpago doctorel\" WHERE idfacturacomplpago = %1 "
                               "AND idfacturadr = :v")
                    .arg(pago),
                e.idFactura),
            e.pagado.raw());
    }

    // The movement: the bank takes the 10,000.00; the customer is credited
    // 3,000 + 200 + 3,100 nominal, R2's 3,400.00 fluctuation and a 300.00
    // gain; the whole balances.
    const qint64 mov = uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE iddocumentoref = :v "
                                          "AND documentoref = 'Ficha'"),
                           ficha);
    ASSERT_GT(mov, 0);
    EXPECT_EQ(descuadre(mov), Currency());
    const auto suma = [&](const char *tipo, const QString &donde) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad c WHERE "
                                                    "nummovimiento = :v AND tipomovimiento = '%1' AND ")
                                             .arg(QLatin1String(tipo)) +
                                         donde,
                                     mov));
    };
    EXPECT_EQ(suma("Cargo", QStringLiteral("documento = 'RC'")), Currency(10000));
    const qint64 ctaCliente =
        uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), idCliente);
    EXPECT_EQ(suma("Abono", QStringLiteral("idcuentacontable = %1").arg(ctaCliente)), Currency(6300));
    EXPECT_EQ(suma("Abono", QStringLiteral("idcuentacontable = %1").arg(w->IDSubCuentaGananciaCambiaria)),
              Currency(300));
    const qint64 ctaFluct =
        uno(QStringLiteral("SELECT idcuentafluctuacion FROM clientes WHERE idcliente = :v"), idCliente);
    ASSERT_GT(ctaFluct, 0);
    EXPECT_EQ(suma("Abono", QStringLiteral("idcuentacontable = %1").arg(ctaFluct)), Currency(3400));
    // Every line names the payment record and the receipt's entry type.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :v AND documento = 'Fac' "
                                 "AND (documentoref2 <> 'ComplPago' OR tipopoliza <> 'Pago')"),
                  mov),
              0);

    // The bank statement records the deposit.
    EXPECT_EQ(uno(QStringLiteral("SELECT abono FROM \"estados cuenta detalles\" WHERE idficha = :v"), ficha),
              Currency(10000).raw());
    // The window is ready for the next receipt.
    EXPECT_EQ(w->ui->edtNumFactura->text().toInt(), numero + 1);
}

// A failure made at each step of the save: the message says so and not one
// record of the receipt is left; the invoices owe what they owed.
TEST_F(ReciboGuardar, AFailureAtAnyStepLeavesNothing) {
    struct Caso {
        const char *nombre;
        Paso paso;
        int fila;  // 0: any
    };
    const Caso casos[] = {
        {"maestro", Paso::Maestro, 0},
        {"depósito", Paso::Deposito, 0},
        {"ficha", Paso::Ficha, 0},
        {"pago", Paso::Pago, 0},
        {"registro de R1", Paso::Registro, 1},
        {"registro de R3", Paso::Registro, 3},
        {"detalle de ficha", Paso::FichaDetalle, 2},
        {"documento relacionado", Paso::DoctoRel, 3},
        {"movimientos de R2", Paso::Movimientos, 2},
        {"detalle del depósito", Paso::DepositoDetalle, 0},
        {"estado de cuenta", Paso::EstadoCuenta, 0},
    };
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    const QList<qint64> antes = cuentas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacPagosV33::FallaGuardado = [&c](Paso paso, int fila) {
            return paso == c.paso && (c.fila == 0 || fila == c.fila);
        };
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText().right(36), QStringLiteral(" No se guardó el complemento de pago"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("Falla provocada en el guardado. ")));
        EXPECT_EQ(cuentas(), antes);
        EXPECT_EQ(saldo(r1), Currency(3000));
        EXPECT_EQ(saldo(r2), Currency(200));
        EXPECT_EQ(saldo(r3), Currency(4000));
        EXPECT_EQ(w->IDFactura, 0);
    }
    // With nothing failing, the same capture saves.
    TfrmAltaFacPagosV33::FallaGuardado = nullptr;
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldo(r3), Currency(900));
}

// Each procedure call of the save refused in turn: the receipt is not saved,
// no table keeps anything of it and the capture stays for another try.
TEST_F(ReciboGuardar, ARefusalAtAnyProcedureCallLeavesNothing) {
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(),
        [&] {
            dlg->clear();
            dlg->answer(ui::Answer::No);
        },
        [&] { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_TRUE(
                dlg->texts().join(QLatin1Char('|')).contains(QStringLiteral(" No se guardó el complemento de pago")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->IDFactura, 0);
        });
    EXPECT_GE(pasos, 6);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldo(r3), Currency(900));
}

// The records are committed before the CFDI; a stamp that fails keeps the
// receipt, and "Guardar" then stamps that receipt, not a second one.
TEST_F(ReciboGuardar, AFailedStampKeepsTheReceiptForStampingAgain) {
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    const qint64 recibos = uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'"));
    TfrmAltaFacPagosV33::FallaGuardado = [](Paso paso, int) { return paso == Paso::Documento; };
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    // Which receipt waits and where to stamp it.
    EXPECT_TRUE(
        dlg->lastText().startsWith(QStringLiteral("El complemento de pago ") + w->SerieFolio.trimmed() +
                                   QStringLiteral(" quedó guardado sin timbrar")) &&
        dlg->lastText().endsWith(QStringLiteral("; use \"Guardar\" aquí o \"Timbrar\" en la consulta para timbrarlo.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = w->IDFactura;
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'")), recibos + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 0);
    EXPECT_EQ(saldo(r3), Currency(900));

    TfrmAltaFacPagosV33::FallaGuardado = nullptr;
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'")), recibos + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    EXPECT_EQ(saldo(r3), Currency(900));
}

// A stamp the provider gave stays recorded when a later check of the CFDI
// step leaves a message: the receipt is saved and stamped, the message is a
// warning, and the next "Guardar" starts a new receipt.
TEST_F(ReciboGuardar, AStampWithLaterMessagesIsRecorded) {
    TfrmAltaFacPagosV33::GenerarCFDI = [this](TfrmAltaFacPagosV33 &w) {
        db::Query q(firm(),
                    QStringLiteral("INSERT INTO \"facturas xml\" (idfactura, nomarchivoxml, xml) VALUES (:f, :n, :x)"));
        q.bind(QStringLiteral("f"), w.IDFactura)
            .bind(QStringLiteral("n"), QStringLiteral("recibo.xml"))
            .bind(QStringLiteral("x"),
                  QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"><cfdi:Complemento>"
                                 "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
                                 "UUID=\"11111111-2222-4333-8444-555555555555\" FechaTimbrado=\"2026-06-15T10:00:00\" "
                                 "SelloCFD=\"abc\" NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"def\"/>"
                                 "</cfdi:Complemento></cfdi:Comprobante>"))
            .exec();
        w.MensajeValidacion += QStringLiteral("La suma de los pagos no coincide con el monto. ");
        w.HuboError = true;
        return true;
    };
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const QStringList t = dlg->texts();
    EXPECT_TRUE(t.contains(QStringLiteral("La suma de los pagos no coincide con el monto. ")))
        << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << t.join(QLatin1Char('|')).toStdString();
    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE tipocomprobante = 'pago'"));
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    EXPECT_FALSE(w->PendienteTimbrar);
}

// The provider stamped the receipt but its stamp data row cannot be
// written: the save warns (never "…correctamente") and the receipt stays
// stamped; the next "Guardar", or closing the window, writes the row without
// stamping again.
class ReciboTimbreSinRegistrar : public ReciboGuardar {
protected:
    void prueba(bool alCerrar) {
        TfrmAltaFacPagosV33::GenerarCFDI = [this](TfrmAltaFacPagosV33 &w) {
            ++timbrados;
            w.UUID = QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-%1").arg(w.IDFactura, 12, 10, QLatin1Char('0'));
            w.FechaTimbrado = QStringLiteral("2026-06-15T10:00:05");
            return true;
        };
        TfrmAltaFacPagosV33 *w = captura();
        ASSERT_NE(w, nullptr);
        TimbradoCFDI::FallaRegistro = [](TimbradoCFDI::PasoRegistro p) {
            return p == TimbradoCFDI::PasoRegistro::Timbre;
        };
        dlg->answer(ui::Answer::No);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        TimbradoCFDI::FallaRegistro = nullptr;
        const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE tipocomprobante = 'pago'"));
        const QString uuid = QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-%1").arg(id, 12, 10, QLatin1Char('0'));
        const QStringList t = dlg->texts();
        EXPECT_FALSE(t.contains(QStringLiteral("El complemento de pago se guardó correctamente")))
            << t.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->lastText().startsWith(
            QStringLiteral("El complemento de pago quedó timbrado con el folio fiscal %1, pero no se pudo registrar su "
                           "timbre en la base de datos: falla provocada.")
                .arg(uuid)))
            << t.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->IDFactura, id);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas timbrado\" WHERE idfactura = :v"), id), 0);
        EXPECT_EQ(timbrados, 1);
        dlg->clear();
        dlg->answer(ui::Answer::No);
        if (alCerrar) {
            w->close();
        } else {
            QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        }
        EXPECT_EQ(timbrados, 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas timbrado\" WHERE idfactura = :v AND uuid = '%1'")
                          .arg(uuid),
                      id),
                  1)
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        if (!alCerrar) {
            EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(dlg->texts(), QStringList());
        }
    }
    void TearDown() override {
        TimbradoCFDI::FallaRegistro = nullptr;
        ReciboGuardar::TearDown();
    }
    int timbrados = 0;
};

TEST_F(ReciboTimbreSinRegistrar, RecordedByTheNextGuardar) {
    prueba(false);
}

TEST_F(ReciboTimbreSinRegistrar, RecordedWhenTheWindowCloses) {
    prueba(true);
}

// Several payments in one receipt: each its own voucher and payment record,
// the invoice's register follows them in order, no bank statement line; a
// failure in the second payment leaves nothing of the first either.
TEST_F(ReciboGuardar, SeveralPaymentsEachWithItsVoucherInOneUnitOfWork) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    r1 = factura(1, false, Currency(3480), Currency(3480), QStringLiteral("1"), Currency(480));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    for (const auto &[fecha, monto] : {std::pair{"10/06/2026", "1740"}, std::pair{"12/06/2026", "500"}}) {
        capturaPago(w, QString::fromLatin1(fecha), QString::fromLatin1(monto), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R1")});
        QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    }
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QList<qint64> antes = cuentas();

    TfrmAltaFacPagosV33::FallaGuardado = [](Paso paso, int fila) { return paso == Paso::Registro && fila == 3; };
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó el complemento de pago")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuentas(), antes);
    EXPECT_EQ(saldo(r1), Currency(3480));

    TfrmAltaFacPagosV33::FallaGuardado = nullptr;
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE tipocomprobante = 'pago'"));
    EXPECT_EQ(saldo(r1), Currency(1240));
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(DISTINCT idficha) FROM \"facturas complpago\" WHERE idfactura = :v"), id), 2);
    db::Query q(firm(),
                QStringLiteral("SELECT r.cantidadpagada, r.saldonuevo FROM \"facturas registro\" r JOIN "
                               "\"facturas complpago\" p ON p.idfacturacomplpago = r.iddocumento AND "
                               "r.documento = 'ComplPago' WHERE p.idfactura = :f ORDER BY r.idfacturaregistro"));
    q.bind(QStringLiteral("f"), id);
    QStringList filas;
    for (q.open(); !q.eof(); q.next())
        filas << q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(2) + QLatin1Char('/') +
                     q.field(QStringLiteral("saldonuevo")).asCurrency().toString(2);
    EXPECT_EQ(filas, (QStringList{QStringLiteral("1740.00/1740.00"), QStringLiteral("500.00/1240.00")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" e JOIN \"facturas complpago\" p "
                                 "ON p.idficha = e.idficha WHERE p.idfactura = :v"),
                  id),
              0);
    // One movement for the receipt, balanced.
    const qint64 mov =
        uno(QStringLiteral("SELECT MAX(c.nummovimiento) FROM contabilidad c JOIN \"facturas complpago\" p "
                           "ON p.idficha = c.iddocumentoref AND c.documentoref = 'Ficha' "
                           "WHERE p.idfactura = :v"),
            id);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(DISTINCT c.nummovimiento) FROM contabilidad c JOIN "
                           "\"facturas complpago\" p ON p.idficha = c.iddocumentoref AND c.documentoref = 'Ficha' "
                           "WHERE p.idfactura = :v"),
            id),
        1);
    EXPECT_EQ(descuadre(mov), Currency());
}

// What is refused before anything is written, one change per case from a
// capture that saves: the message shown, and no receipt.
TEST_F(ReciboGuardar, RefusalsBeforeWritingShowTheirMessage) {
    factura(3, false, Currency(4640), Currency(4000));
    const QString no = QStringLiteral(" No se guardó el complemento de pago");
    struct Caso {
        const char *nombre;
        std::function<void(TfrmAltaFacPagosV33 *)> cambia;
        QString mensaje;  // empty: it saves
    };
    const QList<Caso> casos = {
        {"tipo de cambio de 50.0001", [](auto *w) { w->ui->edtTipoCambio->setText(QStringLiteral("50.0001")); },
         QStringLiteral("El tipo de cambio es muy alto, verifique. ") + no},
        {"número que no es entero", [](auto *w) { w->ui->edtNumFactura->setText(QStringLiteral("12A")); },
         QStringLiteral("El número del recibo de pago no es válido: 12A. ") + no},
        {"sin número", [](auto *w) { w->ui->edtNumFactura->clear(); },
         QStringLiteral("Debe estar seleccionado el número del recibo de pago o complemento. ") + no},
        {"sin lugar de expedición", [](auto *w) { w->ui->edtLugarExp->clear(); },
         QStringLiteral("Debe indicar el código postal del lugar de expedición del CFDI. ") + no},
        {"carpeta de salida inexistente", [](auto *w) { w->RutaSalida = QStringLiteral("/no/existe"); },
         QStringLiteral("No existe el directorio: /no/existe. ")},
        {"certificado que no es de sello",
         [](auto *w) {
             w->EsCertificadoSello = false;
             w->CertificadoDesconocido = false;
         },
         QStringLiteral("El certificado seleccionado no es válido, verifique")},
        {"RFC del cliente mal formado", [](auto *w) { w->RFCCliente = QStringLiteral("MCI7306249"); }, QString()},
        {"tipo de cambio con una letra", [](auto *w) { w->ui->edtTipoCambio->setText(QStringLiteral("19.5O")); },
         QStringLiteral("'19.5O' no es un valor numérico válido.")},
        {"tipo de cambio de 50", [](auto *w) { w->ui->edtTipoCambio->setText(QStringLiteral("50")); }, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        delete frmAltaFacPagosV33;
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        ASSERT_NE(w, nullptr);
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("4000"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R3")});
        c.cambia(w);
        const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'"));
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        if (c.mensaje.isEmpty() && QString::fromLatin1(c.nombre).startsWith(QLatin1String("RFC"))) {
            // The RFC check's own reason is shown.
            EXPECT_EQ(dlg->texts().size(), 1);
            EXPECT_EQ(dlg->lastText(), func->MensajeError);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'")), antes);
        } else if (c.mensaje.isEmpty()) {
            EXPECT_EQ(dlg->texts().value(0), QStringLiteral("El complemento de pago se guardó correctamente"))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'")), antes + 1);
        } else {
            EXPECT_EQ(dlg->texts().join(QLatin1Char('|')), c.mensaje);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipocomprobante = 'pago'")), antes);
        }
    }
}

// The receipt that substitutes a cancelled one records the link to it inside
// the save: a link the database refuses (here a rule of the table) leaves
// nothing of the receipt, and its message shows once the unit of work has
// rolled back.
TEST_F(ReciboGuardar, ARefusedSubstitutionLinkLeavesNothing) {
    if (test::onPostgres()) {
        sqlFirm(
            QStringLiteral("CREATE FUNCTION prueba_rechaza() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'rechazada'; END $$ LANGUAGE plpgsql"));
        sqlFirm(
            QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE INSERT ON \"facturas cfdi relacionados\" "
                           "FOR EACH ROW EXECUTE FUNCTION prueba_rechaza()"));
    } else {
        sqlFirm(
            QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE INSERT ON \"facturas cfdi relacionados\" "
                           "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    }
    TfrmAltaFacPagosV33 *w = captura();
    ASSERT_NE(w, nullptr);
    const QList<qint64> antes = cuentas();
    w->EsSustitucion = true;
    w->IDFacturaSustituida = r1;
    w->UUIDSustituido = QStringLiteral("11111111-2222-4333-8444-555555555555");
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText().right(36), QStringLiteral(" No se guardó el complemento de pago"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->texts().size(), 1);
    EXPECT_EQ(cuentas(), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cfdi relacionados\"")), 0);
    EXPECT_EQ(saldo(r3), Currency(4000));
    EXPECT_EQ(w->IDFactura, 0);
}

// A rate or an amount mistyped in a payment in dollars over an invoice in
// pesos (100.00 dollars at 20 pay 1,500.00 pesos, 1,425.00 of them exchange
// fluctuation) is refused at its field, and the receipt is never saved with
// it read as 0: no record and no movement of fluctuation or exchange gain.
TEST_F(ReciboGuardar, AMistypedRateOrAmountIsRefusedAtItsFieldAndNothingIsBooked) {
    factura(1, false, Currency(1500), Currency(1500));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    qv::ui::Grid *g = u->grdPagoDR;
    const QList<qint64> antes = cuentas();
    const auto noEsNumero = [](const char *t) {
        return QStringList{QStringLiteral("'%1' no es un valor numérico válido.").arg(QString::fromLatin1(t))};
    };

    // The spread refuses the rate; no line is spread at 0.
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("100"), QStringLiteral("USD"), QStringLiteral("2O"),
                QStringLiteral("03"));
    dlg->clear();
    enviaFacturas(w, {QStringLiteral("R1")});
    EXPECT_EQ(dlg->texts(), noEsNumero("2O"));
    EXPECT_EQ(w->focusWidget(), u->edtTipoCambio);
    EXPECT_EQ(u->edtTipoCambio->text(), QStringLiteral("2O"));
    EXPECT_TRUE(g->cell(14, 1).isEmpty());
    EXPECT_EQ(cuentas(), antes);

    // Mended, the same payment spreads as it should.
    u->edtTipoCambio->setText(QStringLiteral("20"));
    dlg->clear();
    enter(u->edtFactura2);
    ASSERT_EQ(g->cell(12, 1), QStringLiteral("1,425.00")) << dlg->texts().join(QLatin1Char('|')).toStdString();

    // A rate mistyped after the spread stops the save before it writes.
    u->edtTipoCambio->setText(QStringLiteral("2O.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), noEsNumero("2O.00"));
    EXPECT_EQ(w->focusWidget(), u->edtTipoCambio);
    EXPECT_EQ(cuentas(), antes);
    u->edtTipoCambio->setText(QStringLiteral("20"));

    // An amount typed into the paid documents' grid: refused at its cell,
    // when typed and again at the save.
    g->setCurrentCell(1, 10);
    g->editItem(g->item(1, 10));
    auto *editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1,5OO"));
    dlg->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->texts(), noEsNumero("1,5OO"));
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 10);
    dlg->clear();
    u->btnGuardar->click();
    EXPECT_EQ(dlg->texts(), noEsNumero("1,5OO"));
    EXPECT_EQ(g->currentColumn(), 10);
    EXPECT_EQ(cuentas(), antes);
}

}  // namespace

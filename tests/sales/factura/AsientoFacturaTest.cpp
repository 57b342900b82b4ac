// The journal entry a sales invoice's save writes, for a table of invoices:
// every movement (kind, account, amount, IVA rate, exchange rate) in the
// order posted, and what the movements of the entry share (one movement
// number, the "CDO" entry numbered with the invoice, its date, period, RFC
// and text, no other reference).  The amounts are worked out by hand from
// the lines: the customer is charged the total in the invoice's currency and
// the fluctuation brings it to pesos; each line credits its subtotal and
// taxes in pesos and charges its retentions and local tax.
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "sales/factura/PolizaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/VentanaFacturaFixture.h"
#include "tests/support/FilasContables.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <QTest>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace {

// One concept line as the capture leaves it in the grid.
struct LineaAsiento {
    const char *importe = "0", *descuento = "0", *subtotal = "0", *iva = "0", *ieps = "0", *retIVA = "0", *retISR = "0",
               *impLocal = "0", *total = "0";
    const char *porcIVA = "16", *porcIEPS = "0", *porcRetIVA = "0", *porcRetISR = "0", *porcLocal = "0";
    bool exenta = false, tasaCero = false;
};

// The accounts a movement may go to, named in the cases.
enum class CuentaAsiento { Cliente, ClienteDlls, Fluctuacion, Ventas, IVA16, IVA8, IEPS, RetIVA, RetISR, Local };

struct MovAsiento {
    const char *tipo;
    CuentaAsiento cuenta;
    const char *importe, *porcIVA, *tipoCambio;
};

struct MovLeido {
    QString tipo;
    int cuenta = 0;
    Currency importe, porcIVA, tipoCambio;
    bool operator==(const MovLeido &o) const {
        return tipo == o.tipo && cuenta == o.cuenta && importe == o.importe && porcIVA == o.porcIVA &&
               tipoCambio == o.tipoCambio;
    }
};
std::ostream &operator<<(std::ostream &os, const MovLeido &m) {
    return os << m.tipo.toStdString() << " " << m.cuenta << " " << m.importe.toString(4).toStdString() << " iva "
              << m.porcIVA.toString(4).toStdString() << " tc " << m.tipoCambio.toString(4).toStdString();
}

struct CasoAsiento {
    const char *nombre;
    bool dolares;
    std::vector<LineaAsiento> lineas;
    std::vector<MovAsiento> esperado;
};

class AsientoFactura : public test::VentanaFacturaTest {
protected:
    TfrmAltaFacElecV33 *abreAsiento(bool dolares) {
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return nullptr;
        eligeCliente2(w, true);
        if (dolares) {
            // Chosen as the clerk does, so the invoice is stored in dollars.
            w->ui->cbxTipoMoneda->setCurrentIndex(1);
            emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
            w->ui->edtTipoCambio->setText(QStringLiteral("20.00"));
        }
        return w;
    }
    // The accounts as the save found them: the customer's that the invoice
    // is charged to and its fluctuation's (the dollar ones it may create),
    // through the entry's helper; the firm's own from its catalogue.
    int cuentaDe(TfrmAltaFacElecV33 *w, CuentaAsiento c) {
        const qv::documents::CuentasVenta cuentas = PolizaFactura(*w).CuentasFactura();
        switch (c) {
            case CuentaAsiento::Cliente:
            case CuentaAsiento::ClienteDlls:
                return cuentas.idCuentaCliente;
            case CuentaAsiento::Fluctuacion:
                return cuentas.idCuentaFluctuacion;
            case CuentaAsiento::Ventas:
                return idVentasAsiento;
            case CuentaAsiento::IVA16:
                return test::subcuentaFija("IVA POR COBRAR", "16");
            case CuentaAsiento::IVA8:
                return test::subcuentaFija("IVA POR COBRAR", "8");
            case CuentaAsiento::IEPS:
                return test::subcuentaFija("IEPS POR COBRAR", "IEPS");
            case CuentaAsiento::RetIVA:
                return test::subcuentaFija("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
            case CuentaAsiento::RetISR:
                return test::subcuentaFija("ANTICIPOS DE IMPUESTOS", "Anticipos ISR");
            case CuentaAsiento::Local:
                return func->IDSubCuentaPorNomFijoMayor(QStringLiteral("3% Sobre Nominas"),
                                                        QStringLiteral("IMPUESTOS POR PAGAR"));
        }
        return 0;
    }
    void capturaAsiento(TfrmAltaFacElecV33 *w, const std::vector<LineaAsiento> &lineas) {
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        g->setRowCount(int(lineas.size()) + 1);
        // The SAT key's catalogue id, as the capture's key list gives it.
        const qint64 idClaveProdServ = uno(
            QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = '86121500'"));
        int r = 1;
        for (const LineaAsiento &l : lineas) {
            const auto m = [](const char *t) { return QString::fromLatin1(t); };
            const int idIVA = l.exenta || l.tasaCero
                                  ? 0
                                  : cuentaDe(w, qstrcmp(l.porcIVA, "8") ? CuentaAsiento::IVA16 : CuentaAsiento::IVA8);
            g->addCheckBox(0, r);
            ponCampoLinea(g, r, CV::ClaveProdServ, QStringLiteral("86121500"));
            ponCampoLinea(g, r, CV::IDCatProdServ, QString::number(idClaveProdServ));
            ponCampoLinea(g, r, CV::Redaccion, QStringLiteral("Servicio de prueba"));
            ponCampoLinea(g, r, CV::Cantidad, QStringLiteral("1"));
            ponCampoLinea(g, r, CV::Precio, m(l.importe));
            ponCampoLinea(g, r, CV::Subtotal, m(l.subtotal));
            ponCampoLinea(g, r, CV::IEPS, m(l.ieps));
            ponCampoLinea(g, r, CV::IVA, m(l.iva));
            ponCampoLinea(g, r, CV::RetIVA, m(l.retIVA));
            ponCampoLinea(g, r, CV::RetISR, m(l.retISR));
            ponCampoLinea(g, r, CV::ImpLocal, m(l.impLocal));
            ponCampoLinea(g, r, CV::Total, m(l.total));
            ponCampoLinea(g, r, CV::IDProducto, QString::number(idProductoAsiento));
            ponCampoLinea(g, r, CV::IDCuentaContable, QString::number(idVentasAsiento));
            ponCampoLinea(g, r, CV::IDCtaIVA, idIVA > 0 ? QString::number(idIVA) : QString());
            ponCampoLinea(g, r, CV::TieneRetencion, QString::fromLatin1(qstrcmp(l.retIVA, "0") || qstrcmp(l.retISR, "0") ? "-1" : "0"));
            ponCampoLinea(g, r, CV::EsExenta, QString::fromLatin1(l.exenta ? "-1" : "0"));
            ponCampoLinea(g, r, CV::PorcIVA, m(l.porcIVA));
            ponCampoLinea(g, r, CV::PorcRetIVA, m(l.porcRetIVA));
            ponCampoLinea(g, r, CV::PorcRetISR, m(l.porcRetISR));
            ponCampoLinea(g, r, CV::PorcIEPS, m(l.porcIEPS));
            ponCampoLinea(g, r, CV::IEPSPlano, m(l.ieps));
            ponCampoLinea(g, r, CV::Descuento, m(l.descuento));
            ponCampoLinea(g, r, CV::Importe, m(l.importe));
            ponCampoLinea(g, r, CV::UnidadMedida, QStringLiteral("Servicio"));
            ponCampoLinea(g, r, CV::EsTasaCero, QString::fromLatin1(l.tasaCero ? "-1" : "0"));
            ponCampoLinea(g, r, CV::PorcRetLocal, m(l.porcLocal));
            ponCampoLinea(g, r, CV::ImporteRetLocal, m(l.impLocal));
            ++r;
        }
        test::totalesSiguenLineas(w);
    }
    QList<MovLeido> movimientosAsiento(int idFactura) {
        db::Query q(firm(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe, porciva, tipocambio "
                                           "FROM contabilidad WHERE iddocumento = :f AND documento = 'Fac' "
                                           "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("f"), idFactura);
        QList<MovLeido> r;
        for (q.open(); !q.eof(); q.next())
            r << MovLeido{q.field(QStringLiteral("tipomovimiento")).asString(),
                          int(q.field(QStringLiteral("idcuentacontable")).asInt64()),
                          q.field(QStringLiteral("importe")).asCurrency(),
                          q.field(QStringLiteral("porciva")).asCurrency(),
                          q.field(QStringLiteral("tipocambio")).asRate().toCurrency()};
        return r;
    }

    int idVentasAsiento = 0, idProductoAsiento = 0;
};

// The invoices of the table: pesos and dollars, IVA at 16, 8, 0 and
// exempt, IEPS, withholdings, discounts of the line and as negative lines, a
// local tax.
std::vector<CasoAsiento> casosAsiento() {
    return {
        {"IVA 16 with IVA and ISR withheld (a company's fee)",
         false,
         {{.importe = "1000",
           .subtotal = "1000",
           .iva = "160",
           .retIVA = "106.67",
           .retISR = "100",
           .total = "953.33",
           .porcRetIVA = "10.6667",
           .porcRetISR = "10"}},
         {{"Cargo", CuentaAsiento::Cliente, "953.33", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "1000", "16", "0"},
          {"Abono", CuentaAsiento::IVA16, "160", "0", "0"},
          {"Cargo", CuentaAsiento::RetIVA, "106.67", "0", "0"},
          {"Cargo", CuentaAsiento::RetISR, "100", "0", "0"}}},
        {"IVA 8 of the border region, a discount and a line at 16",
         false,
         {{.importe = "600", .descuento = "100", .subtotal = "500", .iva = "40", .total = "540", .porcIVA = "8"},
          {.importe = "250", .descuento = "50", .subtotal = "200", .iva = "32", .total = "232"}},
         {{"Cargo", CuentaAsiento::Cliente, "772", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "500", "8", "0"},
          {"Abono", CuentaAsiento::IVA8, "40", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "200", "16", "0"},
          {"Abono", CuentaAsiento::IVA16, "32", "0", "0"}}},
        {"a zero-rated and an exempt line credit only their sales",
         false,
         {{.importe = "300", .subtotal = "300", .total = "300", .porcIVA = "0", .tasaCero = true},
          {.importe = "200", .subtotal = "200", .total = "200", .porcIVA = "0", .exenta = true}},
         {{"Cargo", CuentaAsiento::Cliente, "500", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "300", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "200", "0", "0"}}},
        {"IEPS at 8 % with IVA on the price with IEPS",
         false,
         {{.importe = "100", .subtotal = "100", .iva = "17.28", .ieps = "8", .total = "125.28", .porcIEPS = "0.08"}},
         {{"Cargo", CuentaAsiento::Cliente, "125.28", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "100", "16", "0"},
          {"Abono", CuentaAsiento::IVA16, "17.28", "0", "0"},
          {"Abono", CuentaAsiento::IEPS, "8", "0", "0"}}},
        {"a local tax withheld",
         false,
         {{.importe = "1000", .subtotal = "1000", .iva = "160", .impLocal = "30", .total = "1130", .porcLocal = "3"}},
         {{"Cargo", CuentaAsiento::Cliente, "1130", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "1000", "16", "0"},
          {"Abono", CuentaAsiento::IVA16, "160", "0", "0"},
          {"Cargo", CuentaAsiento::Local, "30", "0", "0"}}},
        {"a discount written as a negative line comes off the line before it",
         false,
         {{.importe = "1000", .subtotal = "1000", .iva = "160", .total = "1160"},
          {.importe = "-100", .subtotal = "-100", .iva = "-16", .total = "-116"},
          {.importe = "50", .subtotal = "50", .total = "50", .porcIVA = "0", .exenta = true}},
         // 900 of sales at 16 % and their IVA of 144 (LIVA art. 1), then the
         // exempt line: 1,094 charged.
         {{"Cargo", CuentaAsiento::Cliente, "1094", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "900", "16", "0"},
          {"Abono", CuentaAsiento::IVA16, "144", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "50", "0", "0"}}},
        {"dollars at 20.00 with a discount and an exempt line",
         true,
         {{.importe = "120", .descuento = "20", .subtotal = "100", .iva = "16", .total = "116"},
          {.importe = "10.5", .subtotal = "10.5", .total = "10.5", .porcIVA = "0", .exenta = true}},
         // 126.50 dollars are 2,530 pesos: 126.50 on the customer's dollar
         // account and 2,403.50 of fluctuation.
         {{"Cargo", CuentaAsiento::ClienteDlls, "126.5", "0", "0"},
          {"Cargo", CuentaAsiento::Fluctuacion, "2403.5", "0", "0"},
          {"Abono", CuentaAsiento::Ventas, "2000", "16", "20"},
          {"Abono", CuentaAsiento::IVA16, "320", "0", "20"},
          {"Abono", CuentaAsiento::Ventas, "210", "0", "20"}}},
        {"IEPS with both withholdings, a discount and a negative line",
         false,
         {{.importe = "120",
           .descuento = "20",
           .subtotal = "100",
           .iva = "17.28",
           .ieps = "8",
           .retIVA = "10.67",
           .retISR = "10",
           .total = "104.61",
           .porcIEPS = "0.08",
           .porcRetIVA = "10.6667",
           .porcRetISR = "10"},
          {.importe = "-10", .subtotal = "-10", .iva = "-1.6", .total = "-11.6"}},
         {}},
        {"dollars at 20.00 with IEPS and a negative line",
         true,
         {{.importe = "100", .subtotal = "100", .iva = "17.28", .ieps = "8", .total = "125.28", .porcIEPS = "0.08"},
          {.importe = "-10", .subtotal = "-10", .iva = "-1.6", .total = "-11.6"}},
         {}},
    };
}

TEST_F(AsientoFactura, EachInvoicePostsItsEntryInPesos) {
    ventaGravada(idVentasAsiento, idProductoAsiento);
    for (const CasoAsiento &c : casosAsiento()) {
        if (c.esperado.empty()) continue;  // only compared with its stored invoice's entry
        SCOPED_TRACE(c.nombre);
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abreAsiento(c.dolares);
        ASSERT_NE(w, nullptr);
        capturaAsiento(w, c.lineas);
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
        // The accounts as the save found them (the dollar ones it may create).
        QList<MovLeido> esperado;
        for (const MovAsiento &m : c.esperado) {
            const int cuenta = cuentaDe(w, m.cuenta);
            ASSERT_GT(cuenta, 0) << int(m.cuenta);
            esperado << MovLeido{QString::fromLatin1(m.tipo), cuenta,
                                 Currency::fromString(QString::fromLatin1(m.importe)),
                                 Currency::fromString(QString::fromLatin1(m.porcIVA)),
                                 Currency::fromString(QString::fromLatin1(m.tipoCambio))};
        }
        const QList<MovLeido> leidos = movimientosAsiento(id);
        EXPECT_EQ(leidos, esperado);
        Currency cargos, abonos;
        for (const MovLeido &x : leidos) (x.tipo == QLatin1String("Cargo") ? cargos : abonos) += x.importe;
        EXPECT_EQ(cargos, abonos);

        // What every movement of the entry shares.
        db::Query m(firm(),
                    QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT c.nummovimiento) AS movs, "
                                   "SUM(CASE WHEN c.tipopoliza = 'CDO' AND c.numpoliza = f.numfactura AND c.fecha = "
                                   "f.fechafactura AND c.ejercicio = 2026 AND c.mes = 6 AND c.idrfc = f.idrfc AND "
                                   "c.idrfc > 0 AND c.descripcion = :d AND c.idempresa = 1 AND c.iddocumentoref = 0 "
                                   "AND c.documentoref = '' AND c.iddocumentodet = 0 AND c.esexenta = 0 AND "
                                   "c.idpoliza = 0 AND c.referencia = '' THEN 1 ELSE 0 END) AS iguales, "
                                   "MIN(c.nummovimiento) AS num FROM contabilidad c JOIN facturas f ON f.idfactura = "
                                   "c.iddocumento WHERE c.iddocumento = :f AND c.documento = 'Fac'"));
        m.bind(QStringLiteral("f"), id);
        m.bind(QStringLiteral("d"),
               QStringLiteral("Factura: ") +
                   QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id)));
        m.open();
        EXPECT_EQ(m.field(QStringLiteral("n")).asInt64(), qint64(esperado.size()));
        EXPECT_EQ(m.field(QStringLiteral("movs")).asInt64(), 1);
        EXPECT_EQ(m.field(QStringLiteral("iguales")).asInt64(), qint64(esperado.size()));
        // The movement number is the one the ledger gave last.
        EXPECT_EQ(m.field(QStringLiteral("num")).asInt64(), uno(QStringLiteral("SELECT MAX(nummovimiento) FROM "
                                                                               "contabilidad")));
    }
}

// The save builds its entry from the header and lines it has just written;
// an invoice stored earlier builds it from its rows read back.  Both give the
// same ledger rows, column for column, for every invoice of the table: the
// stored invoice's entry is posted again under another movement number just
// before the save commits (its complements written), compared, and undone.
TEST_F(AsientoFactura, TheSavesEntryIsTheEntryOfTheStoredInvoice) {
    // On the save's own connection, inside its unit of work.
    const auto filas = [](int numMovimiento) { return qv::test::filasDelMovimiento(func->Conexion(), numMovimiento); };
    ventaGravada(idVentasAsiento, idProductoAsiento);
    for (const CasoAsiento &c : casosAsiento()) {
        SCOPED_TRACE(c.nombre);
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abreAsiento(c.dolares);
        ASSERT_NE(w, nullptr);
        capturaAsiento(w, c.lineas);
        QStringList guardadas, leidas;
        QString mensaje;
        TfrmAltaFacElecV33::FallaGuardado = [&](TfrmAltaFacElecV33::PasoGuardado paso, int) {
            if (paso != TfrmAltaFacElecV33::PasoGuardado::Complementos) return false;
            PolizaFactura poliza(*w);
            guardadas = filas(poliza.NumeroMovimiento());
            db::Transaction nivel(func->Conexion());
            const int otro = func->SiguienteNumMovimiento();
            const ResultadoPaso r = poliza.ContabilizarGuardadaComo(otro);
            if (!r.hecho) mensaje = r.mensaje.isEmpty() ? QStringLiteral("(rechazado sin motivo)") : r.mensaje;
            leidas = filas(otro);
            nivel.rollback();
            return false;
        };
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
        EXPECT_GE(guardadas.size(), 3);
        EXPECT_EQ(guardadas, leidas);
        // Nothing of the entry read back was kept.
        const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = 'Fac'"),
                      id),
                  qint64(guardadas.size()));
    }
}

}  // namespace

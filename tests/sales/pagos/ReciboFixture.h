#pragma once

// The payment-receipt window on the demo firm, opened from the menu, with the
// company's certificate in the program's folder and a few invoices of the
// demo customer 2 (MUNICIPIO DE CUAUTITLAN IZCALLI) with a balance.
#include "platform/ui/Grid.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace qv::test {

class ReciboTest : public VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacPagosV33>();
        if (HasFatalFailure()) return;
        pesos = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'")));
        dolares = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
        idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        // The records of a save are tested apart from its CFDI, which the
        // CFDI tests build, seal and stamp for real.
        // It names the receipt's files as the stamping road does.
        TfrmAltaFacPagosV33::GenerarDocumento = [](TfrmAltaFacPagosV33 &w) {
            w.NomArchivoXML = w.RFCEmpresa.trimmed() + QStringLiteral(" - ") + w.Serie.trimmed() +
                              QString::number(w.NumFactura) + QStringLiteral("__Timbrado");
            return true;
        };
    }
    void TearDown() override {
        delete frmAltaFacPagosV33;
        TfrmAltaFacPagosV33::GenerarDocumento = nullptr;
        TfrmAltaFacPagosV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacPagosV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    TfrmAltaFacPagosV33 *abre(const char *item) {
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        EXPECT_NE(frmAltaFacPagosV33, nullptr) << item << " " << dlg->texts().join(QLatin1Char('|')).toStdString();
        return frmAltaFacPagosV33;
    }
    // An electronic PPD invoice of customer 2, series "R", with its balance;
    // amounts in the invoice's currency, the rate as decimal text.
    int factura(int numero, bool enDolares, Currency total, Currency saldo, const QString &tc = QStringLiteral("1"),
                Currency iva = Currency()) {
        db::Query i(firm(),
                    QStringLiteral(
                        "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, "
                        "cpcliente, tipofactura, tipocomprobante, serie, numfactura, numfaccomp, eselectronica, "
                        "idmoneda, fechafactura, totalpagar, iva, cantidadpagada, saldoapagar, tipocambio, uuid, "
                        "idcatmetodopago, metodopago, estadofactura, estadoregistro) "
                        "VALUES (1, 1, :c, 2, 'MUNICIPIO DE CUAUTITLAN IZCALLI', 'MCI7306249Y1', 54700, 'Cliente', "
                        "'ingreso', 'R', :n, :nc, 1, :m, '2026-05-02 09:00:00', :t, :iva, :p, :s, :tc, :u, :mp, 'PPD', "
                        "'Activo', 'Pendiente de pago')"));
        i.bind(QStringLiteral("mp"),
               int(uno(QStringLiteral("SELECT idcatmetodopago FROM \"cat metodopago\" WHERE cvemetodopago = 'PPD'"))));
        i.bind(QStringLiteral("n"), numero).bind(QStringLiteral("nc"), QStringLiteral("R%1").arg(numero));
        i.bind(QStringLiteral("m"), enDolares ? dolares : pesos).bind(QStringLiteral("t"), total);
        i.bind(QStringLiteral("iva"), iva).bind(QStringLiteral("p"), total - saldo);
        i.bind(QStringLiteral("s"), saldo).bind(QStringLiteral("tc"), Rate::fromString(tc));
        i.bind(QStringLiteral("u"), QStringLiteral("6A1B2C3D-0000-4000-8000-%1").arg(numero, 12, 10, QLatin1Char('0')));
        i.bind(QStringLiteral("c"), idCliente);
        i.exec();
        return int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'R' AND numfactura = %1 "
                                      "AND tipofactura = 'Cliente'")
                           .arg(numero)));
    }
    // A stamped payment receipt "A<numero>" of customer 2 as the save leaves
    // it: the master, its payments and the invoices each pays.
    struct Pago {
        QString fecha;  // "yyyy-MM-dd hh:mm:ss"
        Currency monto;
        QString cveFormaPago, cveMoneda, tc;
    };
    struct Pagado {
        int pago;  // index into the payments
        int idFacturaDR, parcialidad;
        Currency anterior, pagado, insoluto;
    };
    int recibo(int numero, const QString &estado, const QList<Pago> &pagos, const QList<Pagado> &pagados,
               const QString &xml = {}) {
        db::Query f(firm(), QStringLiteral(
                                "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, "
                                "rfccliente, cpcliente, tipofactura, tipocomprobante, serie, numfactura, numfaccomp, "
                                "eselectronica, idmoneda, fechafactura, totalpagar, tipocambio, uuid, estadofactura, "
                                "estadoregistro, totalpagarletra, lugarexp, rfcempresa) "
                                "VALUES (1, 1, :c, 2, 'MUNICIPIO DE CUAUTITLAN IZCALLI', 'MCI7306249Y1', 54700, "
                                "'Cliente', 'pago', 'A', :n, :nc, 1, :m, '2026-06-01 12:00:00', 0, 10000000000, :u, "
                                ":e, 'Pagado', 'CERO PESOS 00/100 M.N.', '42501', 'EKU9003173C9')"));
        f.bind(QStringLiteral("n"), numero).bind(QStringLiteral("nc"), QStringLiteral("A%1").arg(numero));
        f.bind(QStringLiteral("m"), pesos).bind(QStringLiteral("e"), estado).bind(QStringLiteral("c"), idCliente);
        f.bind(QStringLiteral("u"), QStringLiteral("ABCDEF01-0000-4000-8000-%1").arg(numero, 12, 10, QLatin1Char('0')));
        f.exec();
        const int id = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'A' AND numfactura = %1 "
                                              "AND tipocomprobante = 'pago'")
                                   .arg(numero)));
        QList<int> ids;
        for (const Pago &p : pagos) {
            db::Query q(
                firm(),
                QStringLiteral(
                    "INSERT INTO \"facturas complpago\" (idfactura, version, fechapago, idcatformapago, "
                    "idcatmoneda, idmoneda, tipocambio, monto, numoperacion, idbancoctaben, nombancoben, "
                    "ctabeneficiario) VALUES (:f, '2.0', :d, (SELECT idcatformapago FROM \"cat formapago\" "
                    "WHERE cveformapago = :fp), (SELECT idcatmoneda FROM \"cat moneda\" WHERE cvemoneda = :cm), "
                    ":m, :tc, :monto, 'OP-1', 0, 'BANAMEX', '0123456789')"));
            q.bind(QStringLiteral("f"), id).bind(QStringLiteral("d"), QDateTime::fromString(p.fecha, Qt::ISODate));
            q.bind(QStringLiteral("fp"), p.cveFormaPago).bind(QStringLiteral("cm"), p.cveMoneda);
            q.bind(QStringLiteral("m"), p.cveMoneda == QLatin1String("USD") ? dolares : pesos);
            q.bind(QStringLiteral("tc"), Rate::fromString(p.tc)).bind(QStringLiteral("monto"), p.monto);
            q.exec();
            ids << int(uno(QStringLiteral("SELECT MAX(idfacturacomplpago) FROM \"facturas complpago\"")));
        }
        for (const Pagado &d : pagados) {
            db::Query q(firm(), QStringLiteral("INSERT INTO \"facturas complpago doctorel\" (idfacturacomplpago, "
                                               "idfactura, iddocumento, idfacturadr, numparcialidad, impsaldoant, "
                                               "imppagado, impsaldoinsoluto) VALUES (:p, :f, (SELECT uuid FROM "
                                               "facturas WHERE idfactura = :dr), :dr2, :np, :a, :g, :i)"));
            q.bind(QStringLiteral("dr2"), d.idFacturaDR);
            q.bind(QStringLiteral("p"), ids.value(d.pago)).bind(QStringLiteral("f"), id);
            q.bind(QStringLiteral("dr"), d.idFacturaDR).bind(QStringLiteral("np"), d.parcialidad);
            q.bind(QStringLiteral("a"), d.anterior).bind(QStringLiteral("g"), d.pagado);
            q.bind(QStringLiteral("i"), d.insoluto);
            q.exec();
        }
        if (!xml.isEmpty()) {
            db::Query x(firm(), QStringLiteral("INSERT INTO \"facturas xml\" (idfactura, nomarchivoxml, xml) "
                                               "VALUES (:f, :n, :x)"));
            x.bind(QStringLiteral("f"), id)
                .bind(QStringLiteral("n"), QStringLiteral("EKU9003173C9 - A%1__Timbrado").arg(numero));
            x.bind(QStringLiteral("x"), xml).exec();
        }
        return id;
    }
    // Typed as a user types it (a masked edit takes the digits only).
    void escribe(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    void enter(QWidget *w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Chooses the entry whose hidden value is `valor` in a combo.
    static void elige(QComboBox *c, const qv::ui::Lista &oculta, const QString &valor) {
        const int i = oculta.indexOf(valor);
        ASSERT_GE(i, 0) << valor.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The capture of a payment on the "COMPLEMENTO PAGO" page, as typed.
    void capturaPago(TfrmAltaFacPagosV33 *w, const QString &fecha, const QString &monto, const QString &cveMoneda,
                     const QString &tc, const QString &cveFormaPago) {
        auto *u = w->ui.get();
        escribe(u->edtFechaPago, fecha);
        escribe(u->edtMonto, monto);
        enter(u->edtMonto);
        elige(u->cbxMoneda, w->cbxCveMoneda, cveMoneda);
        u->edtTipoCambio->setText(tc);
        elige(u->cbxFormaPago, w->cbxCveFormaPago, cveFormaPago);
        if (u->cbxCtaBancoBen->count() > 1 && w->cbxNomBancoID.item(0).toInt() <= 0)
            u->cbxCtaBancoBen->setCurrentIndex(1);
    }
    // Invoice references typed in "Factura 1".. and Enter on the next empty one.
    void enviaFacturas(TfrmAltaFacPagosV33 *w, const QStringList &refs) {
        QLineEdit *const e[] = {w->ui->edtFactura1, w->ui->edtFactura2, w->ui->edtFactura3, w->ui->edtFactura4,
                                w->ui->edtFactura5};
        // Enter on the last one typed brings them all (on "Factura 1" for one).
        for (int i = 0; i < refs.size(); ++i) escribe(e[i], refs[i]);
        enter(e[refs.isEmpty() ? 0 : refs.size() - 1]);
    }

    int pesos = 0, dolares = 0, idCliente = 0;

    // The payment the saving and cancelling tests share: 10,000.00 pesos at
    // 19.50 over
    //   R1  pesos,   balance 3,000.00 (IVA 480.00 of a total of 3,480.00)
    //   R2  dollars, balance   200.00 at the invoice's rate of 18.00
    //   R3  pesos,   balance 4,000.00
    // with what was paid before standing in each invoice's register. R1 and
    // R2 are paid off (R2's 200 dollars are 3,900.00 pesos: 200.00 nominal,
    // 3,400.00 fluctuation and a 300.00 exchange gain) and R3 keeps 900.00.
    int r1 = 0, r2 = 0, r3 = 0;
    TfrmAltaFacPagosV33 *capturaTresFacturas() {
        r1 = factura(1, false, Currency(3480), Currency(3000), QStringLiteral("1"), Currency(480));
        r2 = factura(2, true, Currency(232), Currency(200), QStringLiteral("18"));
        r3 = factura(3, false, Currency(4640), Currency(4000));
        for (const auto &[id, pagado] :
             {std::pair{r1, Currency(480)}, std::pair{r2, Currency(32)}, std::pair{r3, Currency(640)}}) {
            db::Query q(firm(),
                        QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, "
                                       "estadoregistro, tiporegistro, formapago, cantidadpagada) VALUES "
                                       "(:f, '2026-05-20 12:00:00', 'Pendiente de pago', 'Abono', 'Ficha', :p)"));
            q.bind(QStringLiteral("f"), id).bind(QStringLiteral("p"), pagado).exec();
        }
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        if (!w) return nullptr;
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("10000"), QStringLiteral("MXN"),
                    QStringLiteral("19.50"), QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        return w;
    }
};

}  // namespace qv::test

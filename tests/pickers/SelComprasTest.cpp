// The purchase picker on the demo firm: the company's last folio proposed,
// a purchase listed with its invoices and total row, the refusals, another
// company's purchase out of reach, and the hand-back per caller key.
#include "pickers/ReceptorCompra.h"
#include "pickers/TfrmSelCompras.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/pickers/SelectorVentasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmSelCompras.h"

#include <QPointer>

using namespace qv;

namespace {

// A caller that keeps what the picker hands back (the quotation window
// stands here until it is built).
class Llamadora : public QWidget, public ReceptorCompra {
public:
    // Appends a copy, so the list's size counts the hand-backs as well as keeping their content.
    void RecibeCompra(const CompraDevuelta &c) override { recibidas << c; }
    QList<CompraDevuelta> recibidas;
};

// Fixture with one purchase that the picker must find and a second, under another company, that it
// must not. SetUp keeps the ids and names that the tests compare against, abre opens the picker
// for a given caller key, and busca runs one search the way a user does.
class SelCompras : public test::SelectorVentasTest {
protected:
    void SetUp() override {
        SelectorVentasTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to be set before the first call to compra(), which passes this member on as the
        // purchase's customer.
        idCliente =
            int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1 AND nomcliente <> ''")));
        ASSERT_GT(idCliente, 0);
        nomCliente = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), idCliente);
        const qint64 cuenta =
            uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                               "WHERE idempresa = 1 AND nomcuentacontable <> ''"));
        nomCuenta = texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                         "WHERE idcuentacontable = :v"),
                          cuenta);
        // Purchase 501 of this company: three supplier invoices.  Purchase 777
        // (a higher number) belongs to another company.
        idCompra = compra(1, 501, "3480");
        const char *proveedores[] = {"AEROLINEA UNO", "HOTEL DOS", "AUTOBUSES TRES"};
        // The index gives the dates 2026-06-01 to 2026-06-03, so date order is also the order of
        // the names. Three totals of 1160 make the 3480 given to the purchase.
        for (int i = 0; i < 3; ++i)
            factura(1, idCompra, proveedores[i], QStringLiteral("2026-06-0%1").arg(i + 1), "1000", "160", "1160",
                    cuenta);
        // An invoice to a customer linked to the purchase is not one of its
        // supplier invoices.
        const int cte = factura(1, idCompra, "NO VA", QStringLiteral("2026-06-04"), "5", "0", "5", cuenta);
        // The row is created like the supplier ones and only then changed, so its type is what
        // sets it apart. If it were listed, the grid would have a sixth row and the total would
        // read 3,485.00.
        sqlFirm(QStringLiteral("UPDATE facturas SET tipofactura = 'Cliente' WHERE idfactura = %1").arg(cte));
        const int ajena = compra(2, 777, "50");
        factura(2, ajena, "OTRA EMPRESA", QStringLiteral("2026-06-01"), "50", "0", "50", cuenta);
    }
    // The picker goes before the base class frees the invoice window, which may be its owner.
    // Deleting is harmless when the global is already null, as it is after the picker has closed.
    void TearDown() override {
        delete frmSelCompras;
        SelectorVentasTest::TearDown();
    }
    int compra(int empresa, int numero, const char *total) { return compraAgencia(empresa, numero, idCliente, total); }
    int factura(int empresa, int compra, const char *proveedor, const QString &fecha, const char *subtotal,
                const char *iva, const char *total, qint64 cuenta) {
        return facturaDeCompra(empresa, compra, proveedor, fecha, subtotal, iva, total, cuenta);
    }
    // Fills the global as well as returning the pointer, so that TearDown can find the window.
    // Origen is set before show(), so the key is already in place when the window appears.
    TfrmSelCompras *abre(QWidget *duenio, const char *origen) {
        auto *d = new TfrmSelCompras(duenio);
        frmSelCompras = d;
        d->Origen = QString::fromLatin1(origen);
        d->show();
        return d;
    }
    void busca(TfrmSelCompras *d, const QString &folio) {
        d->ui->edtNumFolio->setText(folio);
        d->ui->edtNumFolio->setFocus();
        QTest::keyClick(d->ui->edtNumFolio, Qt::Key_Return);
    }

    // idCompra is the database id of the purchase, not the folio 501 that is typed and shown.
    int idCliente = 0, idCompra = 0;
    QString nomCliente, nomCuenta;
};

TEST_F(SelCompras, ProposesTheCompanysLastFolioAndListsItsInvoicesWithTheTotal) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    Llamadora llamadora;
    TfrmSelCompras *d = abre(&llamadora, "Cotizacion");
    auto *u = d->ui.get();
    EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("  -  SELECCIONAR LA COMPRA")));
    // 777 is higher but another company's.
    EXPECT_EQ(u->edtNumFolio->text(), QStringLiteral("501"));
    // Return is pressed on the proposed folio without typing anything, so the proposal itself must
    // be searchable.
    QTest::keyClick(u->edtNumFolio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d->IDCompra, idCompra);
    EXPECT_EQ(u->edtCompra->text(), QStringLiteral("501"));
    EXPECT_EQ(u->edtCliente->text(), nomCliente);

    ui::Grid *g = u->grdRepFacturas;
    ASSERT_EQ(g->rowCount(), 5);  // header, three invoices, total
    EXPECT_EQ(g->rowTexts(1),
              (QStringList{QString(), QStringLiteral("01/06/2026"), QStringLiteral("AEROLINEA UNO"), nomCuenta,
                           QStringLiteral("1,000.00"), QStringLiteral("160.00"), QStringLiteral("1,160.00")}));
    // cell() takes column then row, while item() below takes row then column: cell(6, 4) and
    // item(4, 6) are the same total cell.
    EXPECT_EQ(g->cell(2, 3), QStringLiteral("AUTOBUSES TRES"));
    EXPECT_EQ(g->cell(3, 4), QStringLiteral("TOTAL:"));
    EXPECT_EQ(g->cell(6, 4), QStringLiteral("3,480.00"));
    EXPECT_TRUE(g->item(4, 6)->font().bold());
    // The alignment value can also carry a vertical flag, so the right-hand bit is masked out
    // instead of comparing the whole value.
    EXPECT_TRUE(g->item(4, 6)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(g->item(1, 4)->textAlignment() & Qt::AlignRight);

    // "SELECCIONAR" hands the purchase to the caller under its key.
    u->btnSelCompra->click();
    // Fatal on purpose, because the lines below index the first element.
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    EXPECT_EQ(llamadora.recibidas[0].origen, QStringLiteral("Cotizacion"));
    EXPECT_EQ(llamadora.recibidas[0].idCompra, idCompra);
    EXPECT_EQ(llamadora.recibidas[0].texto(), QStringLiteral("No. 501, Total: 3,480.00"));
}

TEST_F(SelCompras, RefusedFoliosLeaveNoPurchase) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // queda is the text left in the folio box after the refusal: "abc" stays, while the folios
    // that were not found are cleared.
    const struct {
        const char *folio, *mensaje, *queda;
    } casos[] = {
        {"", "Captute el folio de la compra", ""},
        {"abc", "'abc' no es un valor entero válido.", "abc"},
        {"777", "No se encontró la compra seleccionada", ""},  // another company's
        {"999999", "No se encontró la compra seleccionada", ""},
    };
    Llamadora llamadora;
    TfrmSelCompras *d = abre(&llamadora, "Cotizacion");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.folio);
        // Each case starts from a successful search. Otherwise the empty fields checked below
        // could be left over from the previous refusal.
        busca(d, QString::fromLatin1("501"));
        ASSERT_EQ(d->IDCompra, idCompra);
        // Drops earlier messages, so the comparison below proves that this search gave exactly
        // one.
        dlg->clear();
        busca(d, QString::fromUtf8(c.folio));
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(d->IDCompra, 0);
        EXPECT_EQ(d->ui->edtNumFolio->text(), QString::fromUtf8(c.queda));
        EXPECT_TRUE(d->ui->edtCompra->text().isEmpty());
        EXPECT_TRUE(d->ui->edtCliente->text().isEmpty());
        // The emptied grid keeps its header and one blank row, hence 2 and not 1.
        ASSERT_EQ(d->ui->grdRepFacturas->rowCount(), 2);
        EXPECT_TRUE(d->ui->grdRepFacturas->rowTexts(1).join(QString()).isEmpty());
    }
    // A failed search hands back "no purchase".
    d->ui->btnSelCompra->click();
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    EXPECT_EQ(llamadora.recibidas[0].idCompra, 0);
    EXPECT_TRUE(llamadora.recibidas[0].texto().isEmpty());
}

// The invoice's button opens the picker with its key; the choice lands in
// the invoice's purchase, and a failed search clears it again.
TEST_F(SelCompras, TheInvoiceButtonTakesThePurchaseBack) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    QPointer<TfrmAltaFacElecV33> w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    // The order matters: 501 links a purchase first, so the failed search has something to clear.
    for (const char *folio : {"501", "999999"}) {
        SCOPED_TRACE(folio);
        w->ui->btnSelCompra->click();
        // Read again on each pass, since the previous picker is destroyed at the end of its turn.
        TfrmSelCompras *d = frmSelCompras;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Origen, QStringLiteral("FacturaElec3"));
        busca(d, QString::fromLatin1(folio));
        d->ui->btnSelCompra->click();
        // Runs pending deferred deletions now; without this the global could still point to the
        // closed picker at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmSelCompras, nullptr);
        const bool hallada = QString::fromLatin1(folio) == QStringLiteral("501");
        EXPECT_EQ(GuardadoVentanaFactura(*w).CompraLigada(), hallada ? idCompra : 0);
        EXPECT_EQ(w->ui->edtCompra->text(), hallada ? QStringLiteral("No. 501, Total: 3,480.00") : QString());
    }
    // Another caller's key reaches nothing in the invoice (the last search
    // failed: no purchase linked).
    ASSERT_EQ(GuardadoVentanaFactura(*w).CompraLigada(), 0);
    CompraDevuelta otra;
    // The id is that of a real purchase, so only the key differs from the hand-back accepted above
    // under "FacturaElec3". An invoice that ignored the key would link it and fail the checks
    // below.
    otra.origen = QStringLiteral("Cotizacion");
    otra.idCompra = idCompra;
    w->RecibeCompra(otra);
    EXPECT_EQ(GuardadoVentanaFactura(*w).CompraLigada(), 0);
    EXPECT_TRUE(w->ui->edtCompra->text().isEmpty());
}

}  // namespace

// The pre-invoice window on the demo firm, opened from the menu and driven by
// keys and clicks: a pre-invoice captured with customer, salesman and concept
// through the real dialogs, saved, looked up, modified and approved; the
// refusals that write nothing; the lines against TotalesFactura.
#include "data/TfuncPrefacturas.h"
#include "tests/sales/factura/FacturaAGuardar.h"
#include "documents/FormatosFactura.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmAltaVendedores.h"
#include "parties/TfrmBusquedaClientes.h"
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "pickers/TfrmSelDocumento.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/Rate.h"
#include "platform/ui/Modal.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/pickers/ProductosFixture.h"
#include "tests/sales/prefactura/PrefacturaFixture.h"
#include "tests/support/ClavesProdServCompletas.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaClientes.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaPrefactura.h"
#include "ui_TfrmAltaVendedores.h"
#include "ui_TfrmBusquedaClaveProdServ.h"
#include "ui_TfrmBusquedaClientes.h"
#include "ui_TfrmBusquedaProductos.h"
#include "ui_TfrmSelDocumento.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;
using qv::test::pdfTexto;
using qv::test::Prefactura;

namespace {

// Opens the window once per menu item and checks that the item alone decides the type, the series,
// the title and the proposed folio. The window is destroyed between the two cases, so the second
// one cannot inherit the first one's mode.
TEST_F(Prefactura, EachMenuItemOpensItsModeWithItsFolioSettings) {
    const struct {
        const char *item, *tipo, *serie, *titulo;
    } casos[] = {{"mniPrefacturaCons", "Prefactura", "PF", "  -  PREFACTURA"},
                 {"mniProformaCons", "Proforma", "PRO", "  -  PROFORMA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        QElapsedTimer reloj;
        reloj.start();
        TfrmAltaPrefactura *w = abre(c.item);
        ASSERT_NE(w, nullptr);
        // The three seconds cover the menu click and whatever the window loads as it opens, since
        // the clock starts just before the click.
        EXPECT_LT(reloj.elapsed(), 3000);
        EXPECT_EQ(datos(w).tipoPrefactura, QString::fromLatin1(c.tipo));
        EXPECT_TRUE(w->windowTitle().endsWith(QString::fromLatin1(c.titulo)));
        EXPECT_EQ(datos(w).serie, QString::fromLatin1(c.serie));
        // With nothing stored yet the proposed number is 1, so the folio is the series followed by
        // it: PF1 or PRO1.
        EXPECT_EQ(w->ui->edtNumPrefactura->text(), QString::fromLatin1(c.serie) + QStringLiteral("1"));
        EXPECT_GT(w->ui->cbxFormaPago->count(), 1);
        EXPECT_TRUE(w->ui->mmoEmisor->toPlainText().contains(QStringLiteral("R.F.C.")));
        // A document not yet stored offers the preview but not the print button.
        EXPECT_TRUE(w->ui->btnVistaPrevia->isVisible());
        EXPECT_FALSE(w->ui->btnImprimir->isVisible());
        w->close();
        // The test does not return to an event loop, so deletions posted by the close are run by
        // hand here. The global pointer must be null afterwards, otherwise the next case would not
        // start from a fresh window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmAltaPrefactura, nullptr);
    }
}

// Follows one document through its life, each stage starting from what the one before stored: a
// first save, a lookup by folio with a second line added, the approval, and the refusal of a later
// change. The folio PF1 and the id read after the first save tie the stages together.
TEST_F(Prefactura, CapturedSavedLookedUpModifiedAndApproved) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    EXPECT_TRUE(u->mmoCliente->toPlainText().startsWith(QStringLiteral("Cliente ")));
    enter(u->edtNumVendedor, QStringLiteral("1"));
    EXPECT_GT(datos(w).idVendedor, 0);
    EXPECT_FALSE(u->edtNomVendedor->text().isEmpty());
    u->edtReferencia->setText(QStringLiteral("REF-7"));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("2")));
    qv::ui::Grid *g = u->grdDetalleFactura;
    // A grid emptied of its lines also has two rows, so this count alone does not prove that the
    // line was added; the field checks that follow do.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(campoLinea(g, 1, CV::ClaveProdServ), QStringLiteral("86121502"));
    EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Servicio de consultoría"));
    // The concept costs 1,000: 2 x 1,000.00 = 2,000.00, plus 16 % IVA 320.00, gives the 2,320.00
    // of the total.
    EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QStringLiteral("2,000.00"));
    EXPECT_EQ(campoLinea(g, 1, CV::IVA), QStringLiteral("320.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("2,320.00"));
    EXPECT_EQ(u->pnlTotalaPagarLetra->text(), QStringLiteral("DOS MIL TRESCIENTOS VEINTE PESOS 00/100 M.N."));

    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    const qint64 id = uno(QStringLiteral("SELECT idprefactura FROM prefacturas WHERE folio = 'PF1'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM prefacturas WHERE idprefactura = :v"), id), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT numprefactura FROM prefacturas WHERE idprefactura = :v"), id), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT referencia FROM prefacturas WHERE idprefactura = :v"), id),
              QStringLiteral("REF-7"));
    // The amount is stored as an integer with four decimals: 2,320.00 x 10,000 = 23200000.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM prefacturas WHERE idprefactura = :v"), id), 23200000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v"), id), 1);
    // The PDF of the stored document, read back.
    const QString pdf =
        QDir(rutaPrograma() + QStringLiteral("DOC")).filePath(QStringLiteral("Prefactura - PF1_SinTimbrar.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The text of the PDF is checked only where the pdftotext program is installed; that the file
    // exists is checked everywhere.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString t = pdfTexto(pdf);
        EXPECT_TRUE(t.contains(QStringLiteral("Servicio de consultoría"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("2,320.00"))) << t.toStdString();
        ASSERT_NO_FATAL_FAILURE(pdfDelDocumento(t, c2, QStringLiteral("2,000.00"), QStringLiteral("320.00"),
                                                QStringLiteral("DOS MIL TRESCIENTOS VEINTE PESOS 00/100 M.N.")));
    }
    // Cleared for the next one.
    EXPECT_EQ(u->edtNumPrefactura->text(), QStringLiteral("PF2"));
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Guardar"));

    // Looked up by its folio, modified with a second line.
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    // The caption of the save button tells a stored document from a new one: "&Modificar" after a
    // lookup that found something, "&Guardar" otherwise. Many tests here use it to be sure which
    // of the two is on screen.
    ASSERT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("2,320.00"));
    EXPECT_FALSE(u->edtNomVendedor->text().isEmpty());
    u->edtReferencia->setText(QStringLiteral("OTRA"));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    // The stored line's 2,320.00 plus the new one's 1,000.00 and its IVA of 160.00.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("3,480.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se modificó correctamente")});
    // A change rewrites the same document: still one header, now with two lines under the same id.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM prefacturas")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v"), id), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM prefacturas WHERE idprefactura = :v"), id), 34800000);
    // The reference stays as first stored.
    EXPECT_EQ(texto(QStringLiteral("SELECT referencia FROM prefacturas WHERE idprefactura = :v"), id),
              QStringLiteral("REF-7"));

    // Approved: it opens locked, and the procedure refuses its change.
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    // Index 2 is the approved state, as the text read after the next lookup confirms. The save
    // that approves still goes through; the lock applies once the document is opened again.
    u->cbxEstadoFac->setCurrentIndex(2);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se modificó correctamente")});
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    EXPECT_TRUE(datos(w).aprobada);
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    EXPECT_FALSE(u->gbxInfoRedaccion->isEnabled());
    EXPECT_EQ(u->cbxEstadoFac->currentText(), QStringLiteral("APROBADA"));
    // The window's button is disabled by now, so the data layer is called directly to show that it
    // refuses on its own. A header with nothing but the customer is enough: the call returns -558
    // and leaves its sentence in func->MensajeError.
    TfuncPrefacturas::Prefactura p;
    p.idCliente = c2;
    EXPECT_EQ(TfuncPrefacturas().ModPrefactura(int(id), p), -558);
    EXPECT_EQ(func->MensajeError, QStringLiteral("No se puede modificar la prefactura porque esta aprobada. "));

    // A proforma with the same folio text is another document: the lookup
    // of one type never shows the other's.
    u->btnLimpiar->click();
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("3,480.00"));
    // The same row, still approved and still PF1, only changes its type. The window is in
    // pre-invoice mode, so the lookup no longer finds it and goes back to a new document with its
    // save button enabled.
    sqlFirm(QStringLiteral("UPDATE prefacturas SET tipoprefactura = 'Proforma' WHERE idprefactura = ") +
            QString::number(id));
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Guardar"));
    EXPECT_TRUE(u->btnGuardar->isEnabled());
}

// Goes through the refusals in the order a clerk would meet them: at the line, at the key of the
// concept, at the save and at leaving the window. The line cases need an empty grid and the save
// cases need three good lines, so the order of the parts matters.
TEST_F(Prefactura, RefusalsShowTheirSentenceAndWriteNothing) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));

    // At the line: nothing is added.
    struct CasoLinea {
        // campo is the field to spoil and foco the control expected to hold the focus after the
        // refusal; here they are the same field in each case, which takes the clerk back to what
        // has to be mended.
        QLineEdit *campo;
        const char *texto;
        const char *mensaje;
        QWidget *foco;
    };
    // The "2O" has a letter O in place of a zero. The last case is a well-formed number that is
    // too big: 5,000 off a line of 1 x 1,000.
    const CasoLinea lineas[] = {
        {u->edtCantidadServ, "2O", "'2O' no es un valor numérico válido.", u->edtCantidadServ},
        {u->edtPrecioServ, "1,0x0", "'1,0x0' no es un valor numérico válido.", u->edtPrecioServ},
        {u->edtDesctoServ, "diez", "'diez' no es un valor numérico válido.", u->edtDesctoServ},
        {u->edtDesctoServ, "5000", "El descuento no puede ser mayor al importe de la línea", u->edtDesctoServ},
    };
    for (const CasoLinea &c : lineas) {
        SCOPED_TRACE(c.texto);
        // The concept is picked anew for each case, so the line starts from the concept's own
        // values and not from the text spoiled before.
        QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
        ASSERT_TRUE(dobleClic(frmBusquedaProductos->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        u->edtCantidadServ->setText(QStringLiteral("1"));
        // Written after the quantity, because the first case spoils the quantity itself and would
        // otherwise be overwritten with the good value.
        c.campo->setText(QString::fromUtf8(c.texto));
        dlg->clear();
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(w->focusWidget(), c.foco);
        // Row 1 exists even without lines, so an empty total there is the sign that nothing was
        // added.
        EXPECT_TRUE(campoLinea(u->grdDetalleFactura, 1, CV::Total).isEmpty());
        u->edtDesctoServ->clear();
    }
    // A key that is not among the company's leaves the placeholder: the
    // concept picked carries a key of the SAT's catalogue the company's list
    // does not hold.
    const QString sinClave = QString::number(uno(QStringLiteral(
        "SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\" WHERE idcatalogoprodserv NOT IN "
        "(SELECT idcatalogoprodserv FROM vista_cat_claveprodserv_empresa WHERE idempresa = 1)")));
    // The concept's own key, kept so that it can be put back once the refusal is checked; the
    // lines added for the save cases need it.
    const QString conClave = QString::number(
        uno(QStringLiteral("SELECT idcatalogoprodserv FROM productos WHERE idproducto = :v"), consultoria));
    sqlFirm(QStringLiteral("UPDATE productos SET idcatalogoprodserv = %1 WHERE idproducto = %2")
                .arg(sinClave)
                .arg(consultoria));
    // The concept has to be picked again after the change in the table, so that the window works
    // with the key it carries now.
    QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
    ASSERT_TRUE(dobleClic(frmBusquedaProductos->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    u->edtCantidadServ->setText(QStringLiteral("1"));
    dlg->clear();
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe capturar la clave de producto o servicio"));
    EXPECT_EQ(w->focusWidget(), u->cbxClaveProdServ);
    u->edtDesctoServ->clear();
    sqlFirm(QStringLiteral("UPDATE productos SET idcatalogoprodserv = %1 WHERE idproducto = %2")
                .arg(conClave)
                .arg(consultoria));
    // Three lines, because the last save case fails on the third one; 3 x 1,160.00 = 3,480.00.
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    ASSERT_EQ(u->edtTotal->text(), QStringLiteral("3,480.00"));

    // At the save: nothing is written.
    struct CasoGuardado {
        // prepara runs inside the loop, after the header has been put right, and not when the
        // table is built; it captures the window's controls by reference.
        const char *nombre;
        std::function<void()> prepara;
        const char *mensaje;
    };
    // Each entry spoils one thing of a document that could otherwise be saved. Several sentences
    // end in a space, which belongs to the text the window shows at the save and must be kept for
    // the comparison to hold.
    const CasoGuardado guardados[] = {
        {"PPD con forma 03",
         [&] {
             qv::test::eligeClave(u->cbxMetodoPago, QStringLiteral("PPD"));
             qv::test::eligeClave(u->cbxFormaPago, QStringLiteral("03"));
         },
         "La forma de pago debe ser: 99-Por definir cuando el método de pago sea: PPD-Pago en parcialidades o "
         "diferido. "},
        {"cliente de otra empresa",
         [&] {
             // The customer chosen has gone to another company of the firm.
             sqlFirm(QStringLiteral("UPDATE clientes SET idempresa = idempresa + 1 WHERE idcliente = %1").arg(c2));
         },
         "No ha seleccionado correctamente al cliente. "},
        {"tipo de cambio con letras",
         [&] {
             // setCurrentIndex alone does not emit activated, the signal a choice by the user
             // sends, so it is emitted by hand for the window to react to the new currency.
             u->cbxTipoMoneda->setCurrentIndex(1);
             emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
             u->edtTipoCambio->setText(QStringLiteral("17.5O"));
         },
         "'17.5O' no es un valor numérico válido."},
        {"tipo de cambio muy alto",
         [&] {
             u->cbxTipoMoneda->setCurrentIndex(1);
             emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
             u->edtTipoCambio->setText(QStringLiteral("100.01"));
         },
         "El tipo de cambio es muy alto, verifique. "},
        {"sin folio", [&] { u->edtNumPrefactura->clear(); }, "Debe capturar un folio para la Prefactura. "},
        {"falla en la tercera línea",
         [&] {
             // Lets the steps of rows 1 and 2 pass and fails at the detail step of row 3. The
             // counts of zero that follow therefore show that a failure halfway undoes what the
             // save had already done.
             TfrmAltaPrefactura::FallaGuardado = [](TfrmAltaPrefactura::PasoGuardado paso, int fila) {
                 return paso == TfrmAltaPrefactura::PasoGuardado::Detalle && fila == 3;
             };
         },
         "Falla provocada en el guardado. No se guardó la prefactura"},
    };
    for (const CasoGuardado &c : guardados) {
        SCOPED_TRACE(c.nombre);
        // Undoes the case before: cabecera picks the customer and the payment data again, then
        // come the currency, the rate and the folio. Only after that does prepara spoil its own
        // item.
        ASSERT_NO_FATAL_FAILURE(cabecera(w));
        u->cbxTipoMoneda->setCurrentIndex(0);
        emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
        u->edtTipoCambio->clear();
        u->edtNumPrefactura->setText(QStringLiteral("PF1"));
        c.prepara();
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cuantas(), 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\"")), 0);
        // Done after each case, whichever it was. The hook would make the next save fail, and the
        // customer must be back in the company before cabecera looks him up again.
        TfrmAltaPrefactura::FallaGuardado = nullptr;
        sqlFirm(QStringLiteral("UPDATE clientes SET idempresa = %1 WHERE idcliente = %2")
                    .arg(dbm->IDEmpresa)
                    .arg(c2));
    }
    // Left with the capture pending: the question, and "No" keeps the window.
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    dlg->clear();
    // The answer is set before the click, since the question is modal and has to be answered while
    // click() is still running.
    dlg->answer(ui::Answer::No);
    u->btnSalir->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    // The same window is still there, with the focus on the save button, so the clerk can store
    // what was pending.
    EXPECT_EQ(frmAltaPrefactura, w);
    EXPECT_EQ(w->focusWidget(), u->btnGuardar);
}

// Each line through the window against the figures worked by hand, which are
// what the invoice's TotalesFactura gives for the same line; the document's
// total and words are the invoice's too.
TEST_F(Prefactura, LineAmountsAreTheInvoiceCalculators) {
    // One line per case. precio is what is typed and precioBase what the calculator receives; they
    // differ only where the price includes its IEPS: 108 / 1.08 = 100. In the rounding case 3 x
    // 33.335 = 100.005 gives 100.01, and 16 % of that gives 16.00. The last two members have
    // defaults because only the local tax case sets them.
    struct Caso {
        const char *nombre;
        bool exenta, tasaCero, precioConIEPS, dolares, extranjero;
        const char *ieps;  // the subaccount's IEPS rate, a fraction ("" without)
        const char *cantidad, *precio, *descuento;
        const char *precioBase;  // the unit price the line states (the price without its IEPS)
        const char *subtotal, *montoIEPS, *iva, *total, *objImp;
        const char *nomFijo = "";       // the subaccount's fixed name
        const char *impLocal = "0.00";  // the local tax taken off the total
    } casos[] = {
        {"16 %", false, false, false, false, false, "", "2", "1000", "", "1000", "2,000.00", "0.00", "320.00",
         "2,320.00", "02"},
        {"exenta", true, false, false, false, false, "", "3", "150.50", "", "150.50", "451.50", "0.00", "0.00",
         "451.50", "02"},
        {"descuento", false, false, false, false, false, "", "3", "100", "50", "100", "250.00", "0.00", "40.00",
         "290.00", "02"},
        {"redondeo", false, false, false, false, false, "", "3", "33.335", "", "33.335", "100.01", "0.00", "16.00",
         "116.01", "02"},
        // 4 x 250 at 0 %: the rate is stated, with no amount.
        {"tasa cero", false, true, false, false, false, "", "4", "250", "", "250", "1,000.00", "0.00", "0.00",
         "1,000.00", "02"},
        // 108 with its 8 % IEPS inside: 100 each, 200.00 + IEPS 16.00; the IVA
        // is charged on the value with its IEPS (LIVA art. 12): 16 % of 216.00
        // = 34.56.
        {"IEPS en el precio", false, false, true, false, false, "0.08", "2", "108", "", "100", "200.00", "16.00",
         "34.56", "250.56", "02"},
        // 108 without it: 216.00, IEPS 8 % = 17.28, IVA 16 % of 233.28 =
        // 37.3248 -> 37.32.
        {"IEPS sobre el precio", false, false, false, false, false, "0.08", "2", "108", "", "108", "216.00", "17.28",
         "37.32", "270.60", "02"},
        // Dollars stay dollars: 3 x 33.33 = 99.99, IVA 15.9984 -> 16.00.
        {"dólares", false, false, false, true, false, "", "3", "33.33", "", "33.33", "99.99", "0.00", "16.00", "115.99",
         "02"},
        // An exported service is taxed at 0 %: an object of tax ("02").
        {"cliente extranjero", false, true, false, false, true, "", "2", "500", "", "500", "1,000.00", "0.00", "0.00",
         "1,000.00", "02"},
        // The state's 3 % wage tax on 1,000.00: 30.00 taken off the total.
        {"impuesto local", false, false, false, false, false, "", "1", "1000", "", "1000", "1,000.00", "0.00", "160.00",
         "1,130.00", "02", "IMPUESTO SOBRE NOMINA", "30.00"},
    };
    // The account's fixed name and the customer's RFC as they were, so that the cases that do not
    // change them get the originals back.
    const QString fijo =
        texto(QStringLiteral("SELECT nomcuentafijo FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :v"),
              idCuenta);
    const QString rfc = texto(QStringLiteral("SELECT rfc FROM clientes WHERE idcliente = :v"), c2);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto t = [](const char *x) { return QString::fromUtf8(x); };
        // Each turn writes all the settings a case depends on, also those it leaves at their usual
        // value, and does it before the window opens. Without that a case would run with the tax,
        // the name or the RFC of the one before.
        cuentaConIVA(c.exenta, c.tasaCero);
        // Emptied first, so that a case without IEPS finds no rate and a case with it finds only
        // its own.
        sqlFirm(QStringLiteral("DELETE FROM \"cuentas contables ieps\""));
        if (*c.ieps)
            sqlFirm(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps, "
                                   "usuario) VALUES (%1, %2, 'ADMIN')")
                        .arg(idCuenta)
                        // kept as a percentage's count of 10^-10: the fraction × 100
                        .arg(Rate::fromString(t(c.ieps)).raw() * 100));
        dbm->PrecioConImpuesto = c.precioConIEPS;
        db::Query nf(firm(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f WHERE "
                                            "idcuentacontable = :c"));
        // The pointer is dereferenced to test for an empty text: a case without a fixed name of
        // its own gets the original one.
        nf.bind(QStringLiteral("f"), *c.nomFijo ? t(c.nomFijo) : fijo);
        nf.bind(QStringLiteral("c"), idCuenta);
        nf.exec();
        // The generic RFC for foreigners is what makes the customer a foreign one here; the other
        // cases write his own back.
        sqlFirm(QStringLiteral("UPDATE clientes SET rfc = '%1' WHERE idcliente = %2")
                    .arg(c.extranjero ? QStringLiteral("XEXX010101000") : rfc)
                    .arg(c2));
        TfrmAltaPrefactura *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        ASSERT_NO_FATAL_FAILURE(cabecera(w));
        if (c.dolares) {
            u->cbxTipoMoneda->setCurrentIndex(1);
            emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
            // Dollars ask for their exchange rate.
            ASSERT_TRUE(u->edtTipoCambio->isVisibleTo(w));
            u->edtTipoCambio->setText(QStringLiteral("17.50"));
        }
        QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
        ASSERT_TRUE(dobleClic(frmBusquedaProductos->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An exempt account and one at 0 % look the same in this box, both "No". What tells them
        // apart is the zero-rate mark of the added line, checked further down.
        EXPECT_EQ(u->cbxTieneIVAS->currentText(), c.exenta || c.tasaCero ? QStringLiteral("No") : QStringLiteral("Sí"));
        u->edtCantidadServ->setText(t(c.cantidad));
        u->edtPrecioServ->setText(t(c.precio));
        // Quantity and price are only set as text; the Enter on the discount is the one key that
        // makes the window compute the line from all three.
        enter(u->edtDesctoServ, t(c.descuento));
        EXPECT_EQ(u->edtValorRedac->text(), t(c.subtotal));
        EXPECT_EQ(u->edtIEPS->text(), t(c.montoIEPS));
        EXPECT_EQ(u->edtIVAServ->text(), t(c.iva));
        EXPECT_EQ(u->edtTotalServ->text(), t(c.total));
        EXPECT_EQ(u->edtImpLocal->text(), t(c.impLocal));

        // The invoice's calculator on the same line.
        documents::LineaFactura l;
        // The rates do not share a scale: IVA and the local tax go in as percentages (16 and 3),
        // the IEPS as a fraction (0.08). The unit price must be the one without its IEPS, or the
        // tax would be counted twice.
        l.cantidad = Currency::fromString(t(c.cantidad));
        l.valorUnitario = Currency::fromString(t(c.precioBase));
        l.descuento = *c.descuento ? Currency::fromString(t(c.descuento)) : Currency();
        l.porcIVA = c.exenta || c.tasaCero ? Currency() : Currency(16);
        l.porcIEPS = *c.ieps ? Currency::fromString(t(c.ieps)) : Currency();
        l.porcRetLocal = *c.nomFijo ? Currency(3) : Currency();
        // The expected figures are compared with the calculator as well as with the window. If the
        // two ever part, the failing block tells which of them moved away from the figures worked
        // by hand.
        const documents::ImportesLinea r = documents::TotalesFactura::calculaLinea(l, 2);
        EXPECT_EQ(documents::conMascara(r.subtotal), t(c.subtotal));
        EXPECT_EQ(documents::conMascara(r.ieps), t(c.montoIEPS));
        EXPECT_EQ(documents::conMascara(r.iva), t(c.iva));
        EXPECT_EQ(documents::conMascara(r.total), t(c.total));
        EXPECT_EQ(documents::conMascara(r.impLocal), t(c.impLocal));

        // Added, the grid row and the document are the invoice's.
        QTest::keyClick(u->btnAgregarRedaccion, Qt::Key_Return);
        qv::ui::Grid *g = u->grdDetalleFactura;
        ASSERT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colTotal)), t(c.total)) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colIEPS)), t(c.montoIEPS));
        EXPECT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colCveObjImp)), t(c.objImp));
        EXPECT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colEsTasaCero)), documents::booleano(c.tasaCero));
        // A document of this single line, summed by the invoice's own class; the window's totals
        // and the amount in words must match it.
        documents::TotalesFactura documento(2);
        documento.agrega(r);
        const documents::TotalesComprobante tot = documento.calcula();
        const QString moneda = c.dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
        EXPECT_EQ(u->edtTotal->text(), documents::conMascara(tot.TotalComprobante));
        EXPECT_EQ(u->edtIEPSTotal->text(), documents::conMascara(tot.IEPSComprobante));
        EXPECT_EQ(u->edtImpLocalTotal->text(), documents::conMascara(tot.ImpLocalComprobante));
        EXPECT_EQ(u->pnlTotalaPagarLetra->text(),
                  documents::TotalesFactura::TotalEnLetra(tot.TotalComprobante, moneda, func->SimboloMoneda(moneda)));
        // Only the dollar case is saved, so it is the first document in the table and takes PF1;
        // the other cases are closed without storing anything.
        if (c.dolares) {
            // Stored in dollars at its rate.
            EXPECT_TRUE(u->pnlTotalaPagarLetra->text().contains(QStringLiteral("DÓLARES 99/100")))
                << u->pnlTotalaPagarLetra->text().toStdString();
            dlg->clear();
            QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
            ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
            EXPECT_EQ(uno(QStringLiteral("SELECT tipocambio FROM prefacturas WHERE folio = 'PF1'")),
                      Rate::fromString(QStringLiteral("17.5")).raw());
            // 115.99 dollars with four decimals, 1159900: the amount is not converted to pesos,
            // the rate is stored beside it.
            EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM prefacturas WHERE folio = 'PF1'")), 1159900);
            EXPECT_EQ(uno(QStringLiteral("SELECT idcatmoneda FROM prefacturas WHERE folio = 'PF1'")),
                      func->IDCatMonedaPorTipo(QStringLiteral("Dólares")));
        }
        // The window is cleared and destroyed, so the next case opens one that reads the account,
        // the rates and the customer afresh.
        cierra(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmAltaPrefactura, nullptr);
        dlg->clear();
    }
}

// Two clerks with the same proposed folio: the second save takes the next
// number, its folio follows it, and the clerk is told.
TEST_F(Prefactura, TwoClerksGetDistinctFoliosAndTheSecondIsTold) {
    TfrmAltaPrefactura *pa = abre();
    ASSERT_NE(pa, nullptr);
    // The second clerk's window is built by hand next to the one the menu opened, which gives two
    // captures alive at once in a single program.
    auto *b = new TfrmAltaPrefactura(nullptr);
    b->show();
    // Both windows must be open before either saves; only then do they propose the same folio,
    // which is the clash this test needs.
    ASSERT_EQ(pa->ui->edtNumPrefactura->text(), QStringLiteral("PF1"));
    ASSERT_EQ(b->ui->edtNumPrefactura->text(), QStringLiteral("PF1"));
    for (TfrmAltaPrefactura *w : {pa, b}) {
        ASSERT_NO_FATAL_FAILURE(cabecera(w));
        ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    }
    dlg->clear();
    QTest::mouseClick(pa->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La Prefactura se guardó correctamente"));
    dlg->clear();
    QTest::mouseClick(b->ui->btnGuardar, Qt::LeftButton);
    // The text comes from the same function that words the notice, with the number proposed (1)
    // and the one taken (2), so the test does not repeat its wording.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La Prefactura se guardó correctamente. ") +
                                   db::Numbering::takenNotice(1, 2, QStringLiteral("la prefactura")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT folio) FROM prefacturas")), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT numprefactura FROM prefacturas WHERE folio = 'PF2'")), 2);
    // This window is closed by the test that built it; the one opened from the menu is left to the
    // fixture's TearDown.
    cierra(b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The customer through the customer search, a new salesman through the
// salesman register's hand-back, and a SAT key of the whole catalogue added
// to the company's list through the key search.
TEST_F(Prefactura, DialogsHandBackCustomerSalesmanAndKey) {
    // Three round trips from the same window, one after the other: each dialog is opened by its
    // button, used, closed and deleted, and only then is the window asked what it received.
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // With this environment variable set, a picture of the window is written to the path it holds;
    // without it nothing happens, and the checks do not depend on it.
    if (qEnvironmentVariableIsSet("QV_PREFACTURA_PNG")) {
        w->resize(1366, 740);
        w->grab().save(qEnvironmentVariable("QV_PREFACTURA_PNG"));
    }
    QTest::mouseClick(u->btnBuscarClientes, Qt::LeftButton);
    // Guarded pointer: the search may delete itself as it closes, and the pointer then turns null
    // instead of dangling.
    QPointer<TfrmBusquedaClientes> bc = frmBusquedaClientes;
    ASSERT_FALSE(bc.isNull());
    const QString nombre = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), c2);
    // The entries of the box read name, dash, number, so the customer's number is part of the text
    // looked for: name + " - 2".
    const int i = bc->ui->cbxNomCliente->findText(nombre + QStringLiteral(" - 2"));
    ASSERT_GE(i, 0) << nombre.toStdString();
    bc->ui->cbxNomCliente->setCurrentIndex(i);
    QTest::mouseClick(bc->ui->btnSalida, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(datos(w).idCliente, c2);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_TRUE(u->mmoCliente->toPlainText().contains(nombre));

    QTest::mouseClick(u->btnAltaVendedores, Qt::LeftButton);
    QPointer<TfrmAltaVendedores> av = frmAltaVendedores;
    ASSERT_FALSE(av.isNull());
    av->ui->edtNomVendedor->setText(QStringLiteral("VENDEDORA NUEVA"));
    av->ui->cbxTipoComision->setCurrentIndex(av->ui->cbxTipoComision->findText(QStringLiteral("Ninguna")));
    QTest::mouseClick(av->ui->btnGuardar, Qt::LeftButton);
    // The register may already have closed itself after the save; the pointer is tested so that
    // close() is not called on a deleted window.
    if (!av.isNull()) av->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("VENDEDORA NUEVA"));
    EXPECT_EQ(datos(w).idVendedor, uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE nomvendedor = :v"),
                                 QStringLiteral("VENDEDORA NUEVA")));

    // The key wanted is one of the whole catalogue, so it is loaded before the search opens; the
    // count makes sure the load really took place.
    ASSERT_GT(test::cargaClavesProdServCompletas(firm()), 50000);
    QTest::mouseClick(u->btnCveProdServ, Qt::LeftButton);
    QPointer<TfrmBusquedaClaveProdServ> ks = frmBusquedaClaveProdServ;
    ASSERT_FALSE(ks.isNull());
    ks->ui->edtClaveProdServ->setText(QStringLiteral("10101501"));
    ks->ui->btnBuscaClave->click();
    QTreeWidgetItem *clave = nullptr;
    // The tree shows the key followed by its description, hence the comparison by its beginning.
    // Without a match the pointer stays null and the test stops at the next line.
    for (QTreeWidgetItemIterator it(ks->ui->trvCatalogoFiltro); *it; ++it)
        if ((*it)->text(0).startsWith(QStringLiteral("10101501"))) clave = *it;
    ASSERT_NE(clave, nullptr);
    clave->setCheckState(0, Qt::Checked);
    ks->ui->btnAgregar->click();
    // The choice is written straight into the search window before it closes; the box of the
    // pre-invoice must then show that key with its description.
    ks->ClaveProdServElegida = QStringLiteral("10101501");
    ks->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(u->cbxClaveProdServ->currentText(), QStringLiteral("10101501 - Gatos vivos"));
}

// The preview of a capture and the PDF of a stored document go to the
// documents folder; a missing folder or template writes no file.
TEST_F(Prefactura, PreviewAndStoredPdfOrNoFileWhenFolderOrTemplateIsMissing) {
    // Checks the two files a document can produce, told apart by name: "(VP)" for the preview of a
    // capture and "_SinTimbrar" for a stored one. After that the folder and then the template are
    // taken away, and finally both are put back.
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    const QDir doc(rutaPrograma() + QStringLiteral("DOC"));
    dlg->clear();
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(doc.filePath(QStringLiteral("Prefactura - PF1(VP).pdf"))));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(pdfDelDocumento(pdfTexto(doc.filePath(QStringLiteral("Prefactura - PF1(VP).pdf"))), c2,
                                                QStringLiteral("1,000.00"), QStringLiteral("160.00"),
                                                QStringLiteral("MIL CIENTO SESENTA PESOS 00/100 M.N.")));
    }
    EXPECT_EQ(cuantas(), 0);  // a preview stores nothing

    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    const QString pdf = doc.filePath(QStringLiteral("Prefactura - PF1_SinTimbrar.pdf"));
    // The save has just written this file. It is removed so that finding it later can only mean
    // that the print button made it again.
    ASSERT_TRUE(QFile::remove(pdf));
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    ASSERT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));  // the stored one is shown
    // The pre-invoice's folio settings name the documents' folder and the
    // template; the window reads them again when it is cleared.
    const auto ajustes = [&](const QString &ruta, const QString &plantilla) {
        // Changes the folio settings and brings PF1 back on screen. The order counts: the table
        // first, then the clear that reads it, then the lookup, as clearing leaves a new document.
        // It holds an ASSERT, which leaves only the lambda, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET ruta = :r, nomarchivorave = :p "
                                           "WHERE nomcomprobante = 'Prefactura'"));
        q.bind(QStringLiteral("r"), ruta);
        q.bind(QStringLiteral("p"), plantilla);
        q.exec();
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        enter(u->edtNumPrefactura, QStringLiteral("PF1"));
        ASSERT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
    };
    // A folder the window made when it read the settings, gone since.
    const QString noExiste = doc.path() + QStringLiteral("/noexiste");
    ASSERT_NO_FATAL_FAILURE(ajustes(noExiste, QStringLiteral("Prefactura")));
    // Removed after the settings were read: the window creates a folder it does not find, so
    // taking it away earlier would not leave it missing at the print.
    ASSERT_TRUE(QDir(noExiste).removeRecursively());
    dlg->clear();
    QTest::mouseClick(u->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No existe la carpeta de documentos: ") + noExiste);
    ASSERT_NO_FATAL_FAILURE(ajustes(doc.path(), QStringLiteral("NoExiste")));
    dlg->clear();
    QTest::mouseClick(u->btnImprimir, Qt::LeftButton);
    // For the missing template only the number of messages is checked, one, and not its wording.
    EXPECT_EQ(dlg->texts().size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // With folder and template right again the same click writes the file, which shows that the
    // two refusals came from the settings and not from the document.
    ASSERT_NO_FATAL_FAILURE(ajustes(doc.path(), QStringLiteral("Prefactura")));
    QTest::mouseClick(u->btnImprimir, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf));
}
}  // namespace

namespace {

// Without a quantity a line is one unit: of the price typed, or, with no
// price either, of the amount its subtotal shows, the discount taken off that
// amount once; such a line is added and stored as one unit.
TEST_F(Prefactura, QuantityLeftBlankMakesOneUnit) {
    // Plays the same rule three times: a price alone, then an amount alone with a discount, then
    // the added and stored line, which must keep the figures the fields showed.
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
    ASSERT_TRUE(dobleClic(frmBusquedaProductos->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A price without a quantity.
    u->edtCantidadServ->clear();
    // Enter on the price fills the empty quantity with 1.00, so the subtotal is 1 x 80.00.
    enter(u->edtPrecioServ, QStringLiteral("80"));
    EXPECT_EQ(u->edtCantidadServ->text(), QStringLiteral("1.00"));
    EXPECT_EQ(u->edtValorRedac->text(), QStringLiteral("80.00"));

    // 2 x 125 shows 250.00; quantity and price cleared, a discount of 50.
    u->edtCantidadServ->setText(QStringLiteral("2"));
    enter(u->edtPrecioServ, QStringLiteral("125"));
    ASSERT_EQ(u->edtValorRedac->text(), QStringLiteral("250.00"));
    u->edtCantidadServ->clear();
    u->edtPrecioServ->clear();
    // Quantity and price are empty now, but the subtotal still shows 250.00 from the step before;
    // the Enter on the discount starts from that amount.
    enter(u->edtDesctoServ, QStringLiteral("50"));
    EXPECT_EQ(u->edtCantidadServ->text(), QStringLiteral("1.00"));
    // The price takes the amount before the discount: 250.00 - 50.00 = 200.00, IVA 32.00, total
    // 232.00. Had it taken 200.00, the next calculation would take the 50 off again and leave
    // 150.00.
    EXPECT_EQ(u->edtPrecioServ->text(), QStringLiteral("250.00"));
    EXPECT_EQ(u->edtImporteServ->text(), QStringLiteral("250.00"));
    EXPECT_EQ(u->edtValorRedac->text(), QStringLiteral("200.00"));
    EXPECT_EQ(u->edtIVAServ->text(), QStringLiteral("32.00"));
    EXPECT_EQ(u->edtTotalServ->text(), QStringLiteral("232.00"));
    // "Agregar" computes the line again: the discount is not taken twice.
    QTest::keyClick(u->btnAgregarRedaccion, Qt::Key_Return);
    qv::ui::Grid *g = u->grdDetalleFactura;
    EXPECT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colCantidad)), QStringLiteral("1.00"));
    EXPECT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colSubtotal)), QStringLiteral("200.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("232.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\"")), 1);
    // 232.00 with four decimals: one unit, the discount taken once.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM prefacturas WHERE folio = 'PF1'")), 2320000);
}

// The exchange rate is checked as it is typed (Enter or leaving it): the
// sentence, the focus kept in the field; a good rate moves on to the
// customer.
TEST_F(Prefactura, ExchangeRateIsCheckedAtItsField) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // Focus changes, and with them the check on leaving the field, need the window to be the
    // active one.
    QApplication::setActiveWindow(w);
    u->cbxTipoMoneda->setFocus();
    u->cbxTipoMoneda->setCurrentIndex(1);
    // Enter on the box takes the place of the activated signal other tests emit by hand: it shows
    // the rate field and moves the focus into it.
    QTest::keyClick(u->cbxTipoMoneda, Qt::Key_Return);
    // Dollars ask for their exchange rate.
    ASSERT_TRUE(u->edtTipoCambio->isVisibleTo(w));
    ASSERT_EQ(w->focusWidget(), u->edtTipoCambio);
    const struct {
        const char *texto, *mensaje;
    } casos[] = {
        {"100.01", "El tipo de cambio es muy alto, verifique."},
        {"0", "Debe indicar el tipo de cambio del día."},
        {"-17", "Debe indicar el tipo de cambio del día."},
        {"17.5O", "'17.5O' no es un valor numérico válido."},
    };
    // Zero and a negative rate share one sentence. The upper limit is stated without the space at
    // the end that the same refusal carries at the save.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        dlg->clear();
        u->edtTipoCambio->clear();
        // Typed key by key instead of set with setText, so the field goes through the same events
        // as with a clerk.
        test::escribeComoUsuario(u->edtTipoCambio, QString::fromLatin1(c.texto));
        QTest::keyClick(u->edtTipoCambio, Qt::Key_Return);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(w->focusWidget(), u->edtTipoCambio);
    }
    // Leaving the field by Tab checks it too.
    dlg->clear();
    u->edtTipoCambio->clear();
    test::escribeComoUsuario(u->edtTipoCambio, QStringLiteral("250"));
    QTest::keyClick(u->edtTipoCambio, Qt::Key_Tab);
    // Exactly one message: leaving by Tab must not check the field twice, and the focus comes back
    // to it.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El tipo de cambio es muy alto, verifique.")});
    EXPECT_EQ(w->focusWidget(), u->edtTipoCambio);
    // 100 itself passes.
    dlg->clear();
    u->edtTipoCambio->clear();
    // The limit itself is allowed: 100.00 passes in silence where 100.01 was refused.
    test::escribeComoUsuario(u->edtTipoCambio, QStringLiteral("100.00"));
    QTest::keyClick(u->edtTipoCambio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // The accepted rate has moved the focus on, so it is brought back before the next one is
    // typed.
    u->edtTipoCambio->setFocus();
    dlg->clear();
    u->edtTipoCambio->clear();
    test::escribeComoUsuario(u->edtTipoCambio, QStringLiteral("17.2531"));
    QTest::keyClick(u->edtTipoCambio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->focusWidget(), u->btnBuscarClientes);
    // Four decimals are kept as typed, not rounded to the two of an amount.
    EXPECT_EQ(u->edtTipoCambio->text(), QStringLiteral("17.2531"));
}

// "Modificar" opens the customer master on the window's customer; what is
// saved there comes back into the window.
TEST_F(Prefactura, ModifyButtonOpensTheCustomerAndTakesItBack) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // Without a customer there is nothing to modify, so the button stays hidden until cabecera has
    // picked one.
    EXPECT_FALSE(u->btnModificarCte->isVisibleTo(w));
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    ASSERT_TRUE(u->btnModificarCte->isVisibleTo(w));
    QTest::mouseClick(u->btnModificarCte, Qt::LeftButton);
    QPointer<TfrmAltaClientes> a = frmAltaClientes;
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a->IDCliente, c2);
    EXPECT_EQ(a->ui->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(a->ui->btnGuardar->text(), QStringLiteral("Modificar"));
    test::escribeComoUsuario(a->ui->edtCalle, QStringLiteral("AV. JUAREZ"));
    dlg->clear();
    // The answer for the question the master may ask on saving, set before the click because the
    // dialog is modal.
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información del cliente"));
    if (!a.isNull()) a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window still has the same customer but shows the new street, without his number being
    // typed again.
    EXPECT_EQ(datos(w).idCliente, c2);
    EXPECT_TRUE(u->mmoCliente->toPlainText().contains(QStringLiteral("Dirección AV. JUAREZ")))
        << u->mmoCliente->toPlainText().toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT domicilio FROM clientes WHERE idcliente = :v"), c2),
              QStringLiteral("AV. JUAREZ"));
    // A number without customer leaves nothing to modify.
    enter(u->edtNumCliente, QStringLiteral("999"));
    EXPECT_FALSE(u->btnModificarCte->isVisibleTo(w));
}

// A scrap line of the firm whose key is VELMORANTE writes the IVA-withheld
// legend into the observations once, after what was typed there; another
// firm's scrap line writes nothing.
TEST_F(Prefactura, ScrapLineWritesTheWithheldIvaLegendOnce) {
    const QString leyenda =
        QStringLiteral("Impuesto Retenido de Conformidad con la Ley del Impuesto al Valor Agregado");
    // The fixed name of the sale account is what marks a line as scrap, so both lines captured
    // below count as such.
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Chatarra' WHERE "
                           "idcuentacontable = ") +
            QString::number(idCuenta));
    // The firm's key belongs to the shared connection data; it is kept here and put back after the
    // loop for whatever runs next.
    const QString clave = dbm->ClaveEmpresa;
    // The firm that writes nothing goes first and stores nothing, so the document saved in the
    // second turn is still PF1.
    for (const char *empresa : {"OTRA", "VELMORANTE"}) {
        SCOPED_TRACE(empresa);
        dbm->ClaveEmpresa = QString::fromLatin1(empresa);
        TfrmAltaPrefactura *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        ASSERT_NO_FATAL_FAILURE(cabecera(w));
        // Typed before the lines are added, because the legend must be appended to it, after a
        // full stop and a space, and not replace it.
        u->mmoObservaciones->setPlainText(QStringLiteral("Entrega en patio"));
        ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
        // The second scrap line shows the "once": the legend is already in the observations and is
        // not added again.
        ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("2")));
        EXPECT_EQ(u->edtTotal->text(), QStringLiteral("3,480.00"));
        EXPECT_EQ(u->mmoObservaciones->toPlainText(), dbm->ClaveEmpresa == QLatin1String("OTRA")
                                                          ? QStringLiteral("Entrega en patio")
                                                          : QStringLiteral("Entrega en patio. ") + leyenda);
        if (dbm->ClaveEmpresa == QLatin1String("VELMORANTE")) {
            // Blank observations take the legend alone, and it stays with the document.
            u->mmoObservaciones->clear();
            // "Once" holds while the legend is there: with the observations cleared, another scrap
            // line writes it again, this time without anything before it.
            ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
            EXPECT_EQ(u->mmoObservaciones->toPlainText(), leyenda);
            dlg->clear();
            QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
            ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
            EXPECT_EQ(texto(QStringLiteral("SELECT observaciones FROM prefacturas WHERE folio = 'PF1'")), leyenda);
        }
        cierra(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dbm->ClaveEmpresa = clave;
}

// "Quitar líneas seleccionadas" asks first and removes the ticked lines only;
// with none left the grid keeps one empty row; an approved document's lines
// stay without a question.
TEST_F(Prefactura, TickedLinesAreRemovedAfterTheQuestion) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    // Three lines told apart by their quantities, so the ones that remain can be recognised: (1 +
    // 2 + 3) x 1,160.00 = 6,960.00.
    for (const char *cantidad : {"1", "2", "3"}) ASSERT_NO_FATAL_FAILURE(linea(w, QString::fromLatin1(cantidad)));
    qv::ui::Grid *g = u->grdDetalleFactura;
    ASSERT_EQ(g->rowCount(), 4);
    ASSERT_EQ(u->edtTotal->text(), QStringLiteral("6,960.00"));
    // The space bar ticks a line, as a click on its box does.
    g->setFocus();
    // The argument orders differ: setCurrentCell takes row then column, while isChecked,
    // setChecked and hasCheckBox take column then row.
    g->setCurrentCell(3, TfrmAltaPrefactura::colCheck);
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_TRUE(g->isChecked(TfrmAltaPrefactura::colCheck, 3));
    // The tick made with the space bar is taken off again, so that only the line in row 2 is
    // marked when the question comes.
    g->setChecked(TfrmAltaPrefactura::colCheck, 3, false);
    const QString pregunta = QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?");
    g->setChecked(TfrmAltaPrefactura::colCheck, 2, true);
    // "No" keeps them.
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{pregunta});
    EXPECT_EQ(g->rowCount(), 4);
    // "Sí" removes the ticked one: the 2-unit line.
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colCantidad)), QStringLiteral("1.00"));
    // The 3-unit line has moved up from row 3 to row 2, and the total falls by the 2,320.00
    // removed: 4,640.00.
    EXPECT_EQ(qv::test::campoLinea(g, 2, qv::test::CV(TfrmAltaPrefactura::colCantidad)), QStringLiteral("3.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("4,640.00"));
    // All of them: one empty row with its box.
    g->setChecked(TfrmAltaPrefactura::colCheck, 1, true);
    g->setChecked(TfrmAltaPrefactura::colCheck, 2, true);
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    // The row that remains is blank but has its box; its empty total tells it from a line.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->hasCheckBox(TfrmAltaPrefactura::colCheck, 1));
    EXPECT_TRUE(qv::test::campoLinea(g, 1, qv::test::CV(TfrmAltaPrefactura::colTotal)).isEmpty());
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));

    // An approved document.
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    // The document is approved through a save and then looked up again, because it is the reopened
    // document that is locked.
    u->cbxEstadoFac->setCurrentIndex(2);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    ASSERT_TRUE(datos(w).aprobada);
    EXPECT_FALSE(u->btnEliminar->isEnabled());
    // Its boxes do not toggle.
    ASSERT_TRUE(g->hasCheckBox(TfrmAltaPrefactura::colCheck, 1));
    g->setFocus();
    g->setCurrentCell(1, TfrmAltaPrefactura::colCheck);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_FALSE(g->isChecked(TfrmAltaPrefactura::colCheck, 1));
    // The space bar no longer works, so the tick is set from code: with a line marked, an enabled
    // button would have something to remove. On a disabled one click() does nothing, hence no
    // question and the line still there.
    g->setChecked(TfrmAltaPrefactura::colCheck, 1, true);
    dlg->clear();
    u->btnEliminar->click();
    EXPECT_TRUE(dlg->texts().isEmpty());
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,160.00"));
}

// A pre-invoice an invoice was stamped from opens as it is, but its change is
// refused by the procedures inside the save (the first step, removing its
// lines, already refuses): the message, and the stored document as it was.
TEST_F(Prefactura, ChangeOfAStampedDocumentIsRefusedAndLeavesItAsItWas) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    const qint64 id = uno(QStringLiteral("SELECT idprefactura FROM prefacturas WHERE folio = 'PF1'"));
    // The invoice is written straight into the table, tied to the pre-invoice by its id, with a
    // uuid and in force. That is enough for the procedures to take the document as stamped without
    // going through the invoice window.
    sqlFirm(QStringLiteral("INSERT INTO facturas (idempresa, idcliente, fechafactura, tipofactura, uuid, "
                           "estadofactura, idprefactura) VALUES (1, %1, '2026-06-15 11:00:00', 'Cliente', "
                           "'6F1A2B3C-0000-4000-8000-000000000001', 'Vigente', %2)")
                .arg(c2)
                .arg(id));
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    ASSERT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));  // the stored one is shown
    // A second line makes the attempted change visible: 3,480.00 on the screen against the
    // 1,160.00 stored.
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("2")));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No se puede eliminar el detalle de la prefactura porque tiene una factura "
                             "timbrada. No se guardó la prefactura"));
    // One line and 1,160.00 (11600000 with four decimals), as first saved: neither the removal of
    // the old line nor the new one has left a trace.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v"), id), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM prefacturas WHERE idprefactura = :v"), id), 11600000);
}

// A document is dated when it is saved, not when it was started; a line whose
// total is 0 is kept off the document, and a grid of only such lines is
// refused.
TEST_F(Prefactura, SaveDatesTheDocumentAndLeavesOutLinesOfTotalZero) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    // A discount equal to the amount is accepted, only a larger one is refused, and gives a line
    // whose total is 0.00.
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1"), QStringLiteral("1000")));
    ASSERT_EQ(qv::test::campoLinea(u->grdDetalleFactura, 1, qv::test::CV(TfrmAltaPrefactura::colTotal)), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe agregar el detalle de la factura, verifique. "));
    EXPECT_EQ(cuantas(), 0);
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    // The clock is moved on while the capture is open: the window was opened on the 15th at 10:00,
    // so finding the 16th at 9:30 proves that the date is read at the save. TearDown gives the
    // real clock back.
    TfrmAltaPrefactura::Ahora = [] { return QDateTime(QDate(2026, 6, 16), QTime(9, 30)); };
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    // Both lines were in the grid at the save; only the one with a total has been stored.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\"")), 1);
    db::Query q(firm(), QStringLiteral("SELECT fecha FROM prefacturas WHERE folio = 'PF1'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("fecha")).asDateTime(), QDateTime(QDate(2026, 6, 16), QTime(9, 30)));
}

// What the window stores is what the electronic invoice takes as its source:
// the pre-invoice listed and picked in the invoice's document dialog brings
// its reference, lines and total into the invoice.
TEST_F(Prefactura, SavedDocumentIsPickedAsTheInvoiceSource) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    u->edtReferencia->setText(QStringLiteral("REF-9"));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("2")));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    const qint64 id = uno(QStringLiteral("SELECT idprefactura FROM prefacturas WHERE folio = 'PF1'"));
    // Nothing is pending after the save, so the window closes without its question and need not be
    // cleared first.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString ruta = rutaPrograma();
    // The invoice window has a folder and a clock of its own, apart from those the fixture sets
    // for the pre-invoice; both are put back at the end.
    TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(11, 0)); };
    // The hook is emptied while the invoice window is in use and kept aside, so that the end of
    // the test restores exactly what was there.
    const auto generar = TfrmAltaFacElecV33::GenerarDocumento;
    TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    QPointer<TfrmAltaFacElecV33> f = frmAltaFacElecV33;
    ASSERT_FALSE(f.isNull());
    QString folio, total;
    {
        // The click on the picture below blocks in the modal dialog, so what is done inside must
        // be installed before it; the driver runs this function on the dialog and is gone at the
        // end of the block. An ASSERT in here leaves only the function, which is why folio and
        // total are carried out and checked afterwards.
        ui::ScopedModalDriver elige([&](QDialog &d) {
            auto *s = dynamic_cast<TfrmSelDocumento *>(&d);
            ASSERT_NE(s, nullptr);
            // The dialog is searched by the number alone, 1, and lists the document under its full
            // folio, PF1.
            s->ui->edtNumFactura->setText(QStringLiteral("1"));
            QTest::mouseClick(s->ui->btnBuscar, Qt::LeftButton);
            qv::ui::Grid *g = s->ui->grdDocumentos;
            ASSERT_EQ(g->rowCount(), 2);
            // Column first, then row: columns 1 and 7 of the only document listed.
            folio = g->cell(1, 1);
            total = g->cell(7, 1);
            g->setChecked(0, 1, true);
            QTest::mouseClick(s->ui->btnAplicar, Qt::LeftButton);
        });
        QTest::mouseClick(f->ui->imgPrefacturas, Qt::LeftButton);
    }
    EXPECT_EQ(folio, QStringLiteral("PF1"));
    EXPECT_EQ(total, QStringLiteral("2,320.00"));
    EXPECT_EQ(test::facturaAGuardar(f).idPrefactura, id);
    EXPECT_EQ(f->ui->edtReferencia->text(), QStringLiteral("REF-9"));
    EXPECT_EQ(campoLinea(f->ui->grdDetalleFactura, 1, CV::Redaccion), QStringLiteral("Servicio de consultoría"));
    EXPECT_EQ(f->ui->edtTotal->text(), QStringLiteral("2,320.00"));
    // The invoice was never saved; deleting the window instead of closing it leaves no room for a
    // question about pending data.
    delete f.data();
    TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
    TfrmAltaFacElecV33::GenerarDocumento = generar;
}

// A customer registered through "Alta de clientes" becomes the window's
// customer as it closes, with his payment data.
TEST_F(Prefactura, CustomerRegisteredThroughTheMasterIsTaken) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnAltaClientes, Qt::LeftButton);
    QPointer<TfrmAltaClientes> a;
    // The master is looked for among the visible top-level windows, so what is tested is the one
    // that the button has just brought up.
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *d = dynamic_cast<TfrmAltaClientes *>(v); d && d->isVisible()) a = d;
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a->Origen, QStringLiteral("Prefactura"));
    // Sets the entry and emits the signal of a user's choice, which setCurrentIndex does not send;
    // the master reacts to the kind of person and to the payment data through it.
    const auto elige = [](QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    elige(a->ui->cbxTipoPersona, 1);
    test::escribeComoUsuario(a->ui->edtRazonSocial, QStringLiteral("FERRETERIA EL CLAVO"));
    test::escribeComoUsuario(a->ui->edtRFCMoral, QStringLiteral("FCL010101AB1"));
    test::escribeComoUsuario(a->ui->edtCalle, QStringLiteral("AV. CONSTITUCION"));
    test::escribeComoUsuario(a->ui->edtNumExterior, QStringLiteral("100"));
    test::escribeComoUsuario(a->ui->edtCodigoPostal, QStringLiteral("64000"));
    elige(a->ui->cbxFormaPago, 1);
    elige(a->ui->cbxUsoCFDI, 1);
    dlg->clear();
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    // Called from a window, the master closes as it saves and hands the customer back.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // Closed can mean hidden or already deleted, and the guarded pointer covers both.
    EXPECT_FALSE(!a.isNull() && a->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 id = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE nomcliente = 'FERRETERIA EL CLAVO'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(datos(w).idCliente, id);
    EXPECT_TRUE(u->mmoCliente->toPlainText().contains(QStringLiteral("FERRETERIA EL CLAVO")))
        << u->mmoCliente->toPlainText().toStdString();
    EXPECT_TRUE(u->mmoCliente->toPlainText().contains(QStringLiteral("CP 64000")));
    // Compared with what was stored for the new customer, so the check does not depend on which
    // use the first entry of the master's list happens to be.
    EXPECT_EQ(qv::test::claveElegida(u->cbxUsoCFDI),
              texto(QStringLiteral("SELECT cveusocfdi FROM vista_clientes_metodo_pago WHERE idcliente = :v"), id));
    EXPECT_TRUE(u->btnModificarCte->isVisibleTo(w));
}

// Method PPD takes form 99 at once, and leaving the form on another one is
// told and mended; with PUE any form stays.  A postal code of four digits is
// shown with its leading zero; a foreign-currency customer is looked up among
// the dollar customers only.
TEST_F(Prefactura, PaymentRuleAndCustomerLookupAsTheClerkSeesThem) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // The code is stored as a number and loses its leading zero: 8000 must be shown as 08000. It
    // is changed before cabecera because the window reads the customer there.
    sqlFirm(QStringLiteral("UPDATE clientes SET codigopostal = 8000 WHERE idcliente = ") + QString::number(c2));
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    EXPECT_TRUE(u->mmoCliente->toPlainText().contains(QStringLiteral("CP 08000")))
        << u->mmoCliente->toPlainText().toStdString();
    const auto activa = [](QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    const auto forma = [&] { return qv::test::claveElegida(u->cbxFormaPago); };
    dlg->clear();
    // cabecera left the document with PUE and form 03. Choosing PPD changes the form to 99 without
    // a message, since the clerk has not done anything wrong.
    activa(u->cbxMetodoPago, qv::test::indiceClave(u->cbxMetodoPago, QStringLiteral("PPD")));
    EXPECT_EQ(forma(), QStringLiteral("99"));
    EXPECT_TRUE(dlg->texts().isEmpty());
    // Here the clerk picks 03 himself under PPD, so he is told and the form returns to 99.
    activa(u->cbxFormaPago, qv::test::indiceClave(u->cbxFormaPago, QStringLiteral("03")));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La forma de pago debe ser: 99-Por definir cuando el método de "
                                                       "pago sea: PPD-Pago en parcialidades o diferido")});
    EXPECT_EQ(forma(), QStringLiteral("99"));
    dlg->clear();
    activa(u->cbxMetodoPago, qv::test::indiceClave(u->cbxMetodoPago, QStringLiteral("PUE")));
    activa(u->cbxFormaPago, qv::test::indiceClave(u->cbxFormaPago, QStringLiteral("03")));
    EXPECT_EQ(forma(), QStringLiteral("03"));
    EXPECT_TRUE(dlg->texts().isEmpty());

    // Customer 2 is a peso customer: not found among the foreign ones.
    activa(u->cbxTipoMonedaCte, 1);
    enter(u->edtNumCliente, QStringLiteral("2"));
    // The failed lookup also drops the customer chosen before: the id goes back to 0 and his data
    // disappear, so a save could not use him by mistake.
    EXPECT_EQ(datos(w).idCliente, 0);
    EXPECT_TRUE(u->mmoCliente->toPlainText().isEmpty());
    sqlFirm(QStringLiteral("UPDATE clientes SET idmoneda = %1 WHERE idcliente = %2")
                .arg(func->IDMonedaPorTipo(QStringLiteral("Dólares")))
                .arg(c2));
    // The same number is found as soon as the customer's currency is dollars, so it was the
    // currency that kept him out.
    enter(u->edtNumCliente, QStringLiteral("2"));
    EXPECT_EQ(datos(w).idCliente, c2);
}

}  // namespace

// The invoice window's concept lines loaded from a workbook ("Enviar a Grid",
// "Agregar a Detalle") and its salesman dialogs (search with hand-back,
// register), on the demo firm.
#include "data/TdbmAdministrativo.h"
#include "parties/ReceptorVendedor.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "parties/TfrmAltaVendedores.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaVendedores.h"
#include "ui_TfrmBusquedaVendedores.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <xlsxwriter.h>

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace {

// The salesman the save would store with the invoice.
int vendedorAGuardar(TfrmAltaFacElecV33 *w) {
    // Asks the record the save would build and not the boxes on screen, so a window that shows one
    // salesman and keeps the id of another is noticed. 0 means no salesman.
    return GuardadoVentanaFactura(*w).FacturaAGuardar().maestro.idVendedor;
}

// Each test starts with the user logged in and the 4.0 invoice window opened from the menu. `w` is
// that window and `u` its widgets; both are plain pointers, valid until the window is deleted.
class FacturaArchivoVendedor : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip in the base class ends just its own SetUp. Without this return the login below
        // would run in a test already marked as skipped.
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        ASSERT_TRUE(carpeta.isValid());
        // The path ends in a slash, as the one that TearDown puts back does. The function captures
        // `ruta` by value because it is called long after this local is gone.
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        // A fixed clock keeps the window's dates the same on whatever day the tests run. This and
        // the folder are static, shared by the windows of the class, so they are set before the
        // window opens and put back in TearDown.
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        // The records are looked at here, not the electronic document.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        u = w->ui.get();
        // An invoice in pesos without IEPS, as the window opens.
        ASSERT_EQ(u->cbxTipoMoneda->currentIndex(), 0);  // "Moneda Nac."
        // These two belong to the shared data module and not to the window. The case with the tax
        // included in the price changes the second one, so it is set again for each test.
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->PrecioConImpuesto = false;
        // The start of the text is matched, as an entry may go on after "16". findText gives -1
        // when nothing matches, which the next line refuses.
        const int i16 = u->cbxPorcIVAS->findText(QStringLiteral("16"), Qt::MatchStartsWith);
        ASSERT_GE(i16, 0);
        u->cbxPorcIVAS->setCurrentIndex(i16);
        // Drops any message shown while the window was opening, so the tests count just their own.
        dlg->clear();
    }
    void TearDown() override {
        // The window goes first, while its folder and clock are still the test's, and the base
        // class cleans up last. Deleting a null pointer does nothing, which covers a test that
        // already deleted the window, provided the global reads null by then.
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    // First column of the first row as a number. No rows also gives 0, so a test that needs an id
    // checks that it is greater than 0.
    qint64 uno(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // A workbook with the layout users fill: headings, then one concept per
    // row (key, quantity, unit, text, price, amount).
    QString libro(const QList<QStringList> &filas) {
        // The counter gives each workbook its own file, conceptos1.xlsx, conceptos2.xlsx and so
        // on, so a second load in the same test doesn't write over the first.
        const QString archivo = carpeta.filePath(QStringLiteral("conceptos%1.xlsx").arg(++libros));
        lxw_workbook *wb = workbook_new(archivo.toUtf8().constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        const char *titulos[] = {"CLAVE", "CANTIDAD", "UNIDAD", "DESCRIPCION", "PRECIO ", "IMPORTE"};
        for (int c = 0; c < 6; ++c) worksheet_write_string(ws, 0, lxw_col_t(c), titulos[c], nullptr);
        // Row r goes below the headings, at r + 1. A row may have fewer than six texts; the cells
        // left over are not written, as happens with empty texts.
        for (int r = 0; r < filas.size(); ++r)
            for (int c = 0; c < filas[r].size(); ++c) {
                const QString t = filas[r][c];
                bool numero = false;
                // A text that reads as a number becomes a numeric cell, as if typed in a
                // spreadsheet: "1.5" is stored as 1.5 and "dos" stays text.
                const double v = t.toDouble(&numero);
                if (t.isEmpty()) continue;
                if (numero)
                    worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v, nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), t.toUtf8().constData(), nullptr);
            }
        // Closing is what writes the file, so an error in doing so shows up here. The workbook's
        // memory is freed too, and `wb` and `ws` can't be used afterwards.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return archivo;
    }
    // Fills the staging grid alone. The lines reach the invoice when the test then clicks
    // btnAgregarADet.
    void carga(const QString &archivo) {
        u->edtArchivo->setText(archivo);
        u->btnGuardarenGrid->click();
    }
    // An empty detail grid keeps a blank row under its heading, so two rows can mean no line or
    // one. An empty ClaveProdServ in row 1 tells them apart; otherwise the heading is taken off:
    // three rows are two lines.
    int lineas() const {
        const ui::Grid *g = u->grdDetalleFactura;
        return g->rowCount() == 2 && campoLinea(g, 1, CV::ClaveProdServ).isEmpty() ? 0 : g->rowCount() - 1;
    }

    // Holds the workbooks and acts as the program's folder; it is removed together with the
    // fixture.
    QTemporaryDir carpeta;
    TfrmAltaFacElecV33 *w = nullptr;
    Ui::TfrmAltaFacElecV33 *u = nullptr;
    int libros = 0;
};

// The worksheet lands in the staging grid shifted one column, a check box
// per data row; a file that is not a workbook leaves it without rows.
TEST_F(FacturaArchivoVendedor, SendToGridStagesTheWorksheet) {
    // The second row stops after the text and has an empty unit, so a row of uneven length is
    // loaded as well.
    carga(libro({{"GAMEPAD007", "2", "PIEZA", "Control azul", "1", "2"}, {"ASESORIA", "1.5", "", "Asesoría"}}));
    const ui::Grid *s = u->grdDetExcel;
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The heading and two data rows; the seven columns are the six of the sheet and the one for
    // the check boxes.
    ASSERT_EQ(s->rowCount(), 3);
    EXPECT_EQ(s->colCount(), 7);
    EXPECT_EQ(s->fixedRows(), 1);
    EXPECT_EQ(s->fixedCols(), 1);
    // cell() and the check box calls take the column first and then the row, while campoLinea
    // takes the row first. Here it is column 1 of the heading row; cell(2, 2) below is the
    // quantity of the second concept.
    EXPECT_EQ(s->cell(1, 0), QStringLiteral("CLAVE"));
    // mid(1) leaves out the check box column, so what remains lines up with the row of the
    // workbook.
    EXPECT_EQ(s->rowTexts(1).mid(1), (QStringList{"GAMEPAD007", "2", "PIEZA", "Control azul", "1", "2"}));
    EXPECT_EQ(s->cell(2, 2), QStringLiteral("1.5"));
    for (int r = 1; r < 3; ++r) {
        EXPECT_TRUE(s->hasCheckBox(0, r));
        EXPECT_FALSE(s->isChecked(0, r));
    }

    // Named as a workbook but holding plain text, so the refusal has to come from the contents and
    // not from the extension.
    const QString roto = carpeta.filePath(QStringLiteral("roto.xlsx"));
    {
        // The inner block closes the file, and with that writes it out, before the window tries to
        // open it.
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es un libro");
    }
    carga(roto);
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown().first().icon, ui::Icon::Error);
    // The rows staged by the first load have to be gone as well, or they could be added as if they
    // came from the refused file.
    EXPECT_LE(s->rowCount(), 1);
}

// Each row's amounts come from the catalogue price (the workbook's price and
// amount are ignored) and the window's rates, as a hand-captured line's.
TEST_F(FacturaArchivoVendedor, FileLinesTakeTheCataloguePriceAndTheWindowsRates) {
    // The texts are what the grid has to show, so thousands separators and decimals count. First
    // case: 956.04 x 2 = 1,912.08, IVA 305.9328 shown as 305.93, total 2,218.01. `importe` is
    // without separators and stays at the catalogue price, 956.04, even when that price includes
    // the IEPS and the subtotal is 885.22.
    struct Caso {
        const char *nombre;
        bool precioConImpuesto;
        double porcIEPS;
        const char *clave, *cantidad;
        const char *precio, *subtotal, *ieps, *iva, *total, *importe;
        // Left null when the line's total is also the document's, as in the cases without IEPS
        // aparte.
        const char *totalDocumento = nullptr;  // when the document's cents differ from the line's
    } casos[] = {
        {"IVA 16", false, 0, "GAMEPAD007", "2", "956.04", "1,912.08", "0.00", "305.93", "2,218.01", "1912.08"},
        {"cantidad con decimales", false, 0, "ASESORIA", "1.5", "5,000", "7,500.00", "0.00", "1,200.00", "8,700.00",
         "7500"},
        // The IVA is on the subtotal with its IEPS (LIVA art. 12): IEPS
        // 956.04 x 0.08 = 76.4832; IVA (956.04 + 76.4832) x 0.16 = 165.2037;
        // the line 1,197.7269, the document its amounts in cents: 956.04 +
        // 76.48 + 165.20 = 1,197.72.
        {"IEPS aparte", false, 0.08, "GAMEPAD007", "1", "956.04", "956.04", "76.48", "165.20", "1,197.73", "956.04",
         "1,197.72"},
        // 956.04 / 1.08 = 885.22 and IEPS 70.82; the IVA on the price with
        // its IEPS: 956.04 x 0.16 = 152.9664 -> 152.97.
        {"IEPS incluido en el precio", true, 0.08, "GAMEPAD007", "1", "885.222222", "885.22", "70.82", "152.97",
         "1,109.01", "956.04"},
    };
    // The sales subaccount at position 1, typed as "1" on the line in capture.
    const int idVentas1 = int(uno(QStringLiteral(
        "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
        "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
        "AND s.posicion = 1")));
    // 0 would mean that no such subaccount was found, and the statements below would then touch no
    // account or add a rate to one that doesn't exist.
    ASSERT_GT(idVentas1, 0);
    // The demo's school fees are exempt; this subaccount is taxed here.
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                           "WHERE idcuentacontable = %1")
                .arg(idVentas1));
    // The cases share one window. Each pass clears it, picks the IVA again and removes the
    // subaccount's IEPS rate, so that nothing from the case before enters its figures.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        u->cbxPorcIVAS->setCurrentIndex(u->cbxPorcIVAS->findText(QStringLiteral("16"), Qt::MatchStartsWith));
        dbm->PrecioConImpuesto = c.precioConImpuesto;
        // The IEPS rate of the window is the one of the line in capture:
        // the sales subaccount typed there carries the case's rate.
        sqlFirm(QStringLiteral("DELETE FROM \"cuentas contables ieps\" WHERE idcuentacontable = %1").arg(idVentas1));
        // Without a rate nothing is typed on the line in capture and the window stays without
        // IEPS. With one, the row has to be in the table before the account is typed.
        if (c.porcIEPS > 0) {
            sqlFirm(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps, usuario) "
                                   "VALUES (%1, %2, 'ADMIN')")
                        .arg(idVentas1)
                        // kept as a percentage's count of 10^-10: 0.08 -> 8 % -> 8 x 10^10
                        .arg(qint64(std::llround(c.porcIEPS * 100)) * 10000000000LL));
            // Entering the account is what brings its rate to the window; the label is checked so
            // that a rate that wasn't taken is noticed here and not as a wrong amount later.
            qv::test::tecleaYEnter(u->edtCuentaVenta, "1");
            qv::test::tecleaYEnter(u->edtCantidad, "1");
            EXPECT_EQ(u->lbledtPorcIEPS->text(), QStringLiteral("(8%) IEPS"));
        }
        // Typing the line above may have left messages; from here on just those of the load count.
        dlg->clear();
        // The 1 in price and amount matches none of the expected figures, so a value taken from
        // the file would be seen at once.
        carga(libro({{c.clave, c.cantidad, "", "Línea del archivo", "1", "1"}}));
        u->btnAgregarADet->click();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        // Fatal, since the checks below read row 1 as the line that was added. The captured
        // account and quantity must not have become a line of their own.
        ASSERT_EQ(lineas(), 1);
        const ui::Grid *g = u->grdDetalleFactura;
        EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Línea del archivo"));
        EXPECT_EQ(campoLinea(g, 1, CV::Cantidad), QString::fromLatin1(c.cantidad));
        EXPECT_EQ(campoLinea(g, 1, CV::Precio), QString::fromLatin1(c.precio));
        EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QString::fromLatin1(c.subtotal));
        EXPECT_EQ(campoLinea(g, 1, CV::IEPS), QString::fromLatin1(c.ieps));
        EXPECT_EQ(campoLinea(g, 1, CV::IVA), QString::fromLatin1(c.iva));
        EXPECT_EQ(campoLinea(g, 1, CV::ImpLocal), QStringLiteral("0.00"));
        EXPECT_EQ(campoLinea(g, 1, CV::Total), QString::fromLatin1(c.total));
        // The product is found from the key in the file, and the line has to carry that product's
        // id.
        EXPECT_EQ(campoLinea(g, 1, CV::IDProducto).toInt(),
                  uno(QStringLiteral("SELECT idproducto FROM productos WHERE idempresa = 1 AND claveproducto = '") +
                      QString::fromLatin1(c.clave) + QLatin1Char('\'')));
        EXPECT_GT(campoLinea(g, 1, CV::IDCuentaContable).toInt(), 0);
        EXPECT_EQ(campoLinea(g, 1, CV::PorcIVA), QStringLiteral("16.00"));
        EXPECT_EQ(campoLinea(g, 1, CV::Descuento), QStringLiteral("0"));
        EXPECT_EQ(campoLinea(g, 1, CV::Importe), QString::fromLatin1(c.importe));
        EXPECT_EQ(campoLinea(g, 1, CV::Codigo), QString::fromLatin1(c.clave));
        EXPECT_FALSE(campoLinea(g, 1, CV::ClaveUnidad).isEmpty());
        EXPECT_EQ(campoLinea(g, 1, CV::CveObjImpuesto), QStringLiteral("02"));
        // The totals panel follows the lines.
        EXPECT_EQ(u->edtTotal->text(), QString::fromLatin1(c.totalDocumento ? c.totalDocumento : c.total));
    }
}

// A row that fails a check is reported and skipped; the next rows are still
// added; a quantity that is no number stops the load with the lines before it.
TEST_F(FacturaArchivoVendedor, RefusedRowsAreSkippedWithTheirMessage) {
    // Traced by row: the first is added, NOEXISTE gives the first message, the empty quantity the
    // second, ASESORIA with 2 is added, and "dos" gives the third and ends the load. The last row
    // is valid but isn't reached, so two lines remain and not three.
    carga(libro({{"GAMEPAD007", "1"},
                 {"NOEXISTE", "3"},
                 {"ASESORIA", ""},
                 {"ASESORIA", "2"},
                 {"GAMEPAD007", "dos"},
                 {"GAMEPAD007", "5"}}));
    u->btnAgregarADet->click();
    const QStringList t = dlg->texts();
    ASSERT_EQ(t.size(), 3) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t[0], QStringLiteral("No está seleccionado correctamente el número de redacción"));
    EXPECT_EQ(t[1], QStringLiteral("Debe capturar la cantidad del producto o servicio"));
    // Just the quoted text is looked for, so the rest of the message can be worded in another way.
    EXPECT_TRUE(t[2].contains(QStringLiteral("\"dos\""))) << t[2].toStdString();
    ASSERT_EQ(lineas(), 2);
    EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, CV::Codigo), QStringLiteral("GAMEPAD007"));
    EXPECT_EQ(campoLinea(u->grdDetalleFactura, 2, CV::Codigo), QStringLiteral("ASESORIA"));
    // The sum is 10,956.04 and its IVA 1,752.9664, so the total 12,709.0064 shows as 12,709.01.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("12,709.01"));  // 956.04 + 10,000.00, IVA 16 %

    // A heading-only workbook stages one blank row, which fails its lookup.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    dlg->clear();
    carga(libro({}));
    // The heading and the blank row, the least that a readable workbook leaves; the unreadable one
    // in the staging test leaves no data row.
    EXPECT_EQ(u->grdDetExcel->rowCount(), 2);
    u->btnAgregarADet->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No está seleccionado correctamente el número de redacción")});
    EXPECT_EQ(lineas(), 0);
}

// The search hands its choice back to the invoice; a text that is no
// salesman clears it, and so does closing after switching the search type.
TEST_F(FacturaArchivoVendedor, SalesmanSearchHandsItsChoiceBack) {
    // People see and type the number, 1, while the invoice stores the id; the test needs both and
    // doesn't assume that they are equal.
    const int idLaura = int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 1")));
    ASSERT_GT(idLaura, 0);
    // Opens the dialog as the invoice's button does and checks its key, "FacturaElec3". Each call
    // gives a new dialog, so pointers kept from an earlier one must be taken again.
    auto abre = [this] {
        u->btnBuscaVendedores->click();
        EXPECT_NE(frmBusquedaVendedores, nullptr);
        EXPECT_TRUE(frmBusquedaVendedores->windowTitle().endsWith(QStringLiteral("  -  BÚSQUEDA DE VENDEDORES")));
        EXPECT_EQ(frmBusquedaVendedores->Origen, QStringLiteral("FacturaElec3"));
        return frmBusquedaVendedores;
    };
    auto *b = abre();
    auto *bu = b->ui.get();
    EXPECT_GE(bu->cbxNomVendedor->findText(QStringLiteral("LAURA RAMIREZ SOTO")), 0);
    EXPECT_TRUE(bu->gbxNomVendedor->isVisible());
    // Typed in lower case, though the list has it in capitals: the search has to find the salesman
    // all the same.
    bu->cbxNomVendedor->setEditText(QStringLiteral("laura ramirez soto"));
    b->cbxNomVendedorChange();
    EXPECT_EQ(bu->edtNumVendedor->text(), QStringLiteral("1"));
    bu->btnAplicar->click();
    // The closed dialog is deleted through a deferred event, which waits for the event loop.
    // Sending those events here makes the deletion happen now; without it the global could still
    // point to the dialog in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmBusquedaVendedores, nullptr);
    EXPECT_EQ(vendedorAGuardar(w), idLaura);
    EXPECT_EQ(u->edtNumVendedor->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
    EXPECT_TRUE(dlg->texts().isEmpty());

    // By number, then a text that is no salesman.
    b = abre();
    // The widgets of the first dialog went away with it, so `bu` has to be read again from the new
    // one.
    bu = b->ui.get();
    bu->rbNumero->click();
    EXPECT_TRUE(bu->gbxNumVendedor->isVisible());
    bu->cbxNumVendedor->setEditText(QStringLiteral("1"));
    b->cbxNumVendedorChange();
    EXPECT_EQ(bu->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
    // Follows a valid choice on purpose: the name shown for salesman 1 has to be emptied along
    // with the warning.
    bu->cbxNumVendedor->setEditText(QStringLiteral("999"));
    b->cbxNumVendedorChange();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un vendedor de la lista disponible")});
    EXPECT_TRUE(bu->edtNomVendedor->text().isEmpty());
    // Closed without Apply, the dialog still hands its state back. The invoice had the first
    // salesman from the search before, so the 0 and the empty boxes show that the empty choice
    // replaced him.
    b->close();
    EXPECT_EQ(vendedorAGuardar(w), 0);
    EXPECT_TRUE(u->edtNumVendedor->text().isEmpty());
    EXPECT_TRUE(u->edtNomVendedor->text().isEmpty());

    // A choice, then a switch of the search type: nothing is handed back.
    qv::test::tecleaYEnter(u->edtNumVendedor, "1");
    // The salesman is put back in the invoice first; otherwise the 0 expected at the end would be
    // there from the start and prove nothing.
    ASSERT_EQ(vendedorAGuardar(w), idLaura);
    b = abre();
    bu = b->ui.get();
    bu->cbxNomVendedor->setEditText(QStringLiteral("LAURA RAMIREZ SOTO"));
    b->cbxNomVendedorChange();
    EXPECT_EQ(b->IDVendedor, idLaura);
    // Switching the kind of search drops the id at once, and Apply then hands back that 0, which
    // clears the invoice's salesman.
    bu->rbNumero->click();
    EXPECT_EQ(b->IDVendedor, 0);
    bu->btnAplicar->click();
    EXPECT_EQ(vendedorAGuardar(w), 0);
    EXPECT_TRUE(u->edtNomVendedor->text().isEmpty());
}

// Keeps each salesman it is given in a list, so a test can tell one delivery from none or from
// two. The register holds a plain pointer to it, so it has to outlive the form.
struct ReceptorPrueba : ReceptorVendedor {
    QList<VendedorDevuelto> recibidos;
    void RecibeVendedor(const VendedorDevuelto &v) override { recibidos << v; }
};

// The register's refusals, a new salesman (with and without a login) and
// the modification of a saved one.
TEST_F(FacturaArchivoVendedor, SalesmanRegisterChecksAndSaves) {
    u->btnAltaVendedores->click();
    TfrmAltaVendedores *a = frmAltaVendedores;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Origen, QStringLiteral("FacturaElec3"));
    auto *au = a->ui.get();
    EXPECT_EQ(au->edtNumVendedor->text(), QStringLiteral("2"));  // the demo company has salesman 1
    EXPECT_EQ(au->btnGuardar->text(), QStringLiteral("Guardar"));
    EXPECT_FALSE(au->pnlClave->isVisible());

    // Sets each field anew, empty ones included, so that a case doesn't depend on what the one
    // before typed.
    auto llena = [au](const char *nombre, const char *comision, const char *porc, bool clave, const char *login,
                      const char *pass, const char *pass2) {
        au->edtNomVendedor->setText(QString::fromUtf8(nombre));
        // A text that isn't in the list gives -1 and leaves the box without a selection, so the
        // names have to match the form's entries exactly.
        au->cbxTipoComision->setCurrentIndex(au->cbxTipoComision->findText(QString::fromUtf8(comision)));
        au->edtPorcComision->setText(QString::fromUtf8(porc));
        (clave ? au->rbClaveSi : au->rbClaveNo)->click();
        au->edtClave->setText(QString::fromUtf8(login));
        au->edtPassword->setText(QString::fromUtf8(pass));
        au->edtPassword2->setText(QString::fromUtf8(pass2));
    };
    // Each row breaks one rule and meets those checked before it, so the table follows the order
    // of the register's checks. The password "juanp" equal to the login, for instance, is
    // confirmed correctly, so the confirmation can't be what stops it. The last row takes the
    // login of the demo user, which already exists.
    const struct {
        const char *nombre, *comision, *porc;
        bool clave;
        const char *login, *pass, *pass2, *mensaje;
    } rechazos[] = {
        {"", "Ninguna", "", false, "", "", "", "Registre el nombre del vendedor"},
        {"JUAN PEREZ", "[Seleccione]", "", false, "", "", "", "Seleccione un tipo de comisión"},
        {"JUAN PEREZ", "Venta realizada", "", false, "", "", "",
         "Capture un porcentaje válido para la comisión del vendedor"},
        {"JUAN PEREZ", "Ninguna", "", true, "", "x1", "x1", "Escriba una clave para el vendedor"},
        {"JUAN PEREZ", "Ninguna", "", true, "juan p", "x1", "x1", "La clave para el vendedor no debe tener espacios vacíos"},
        {"JUAN PEREZ", "Ninguna", "", true, "juanp", "", "", "Escriba la contraseña para el vendedor"},
        {"JUAN PEREZ", "Ninguna", "", true, "juanp", "juanp", "juanp", "La clave y la contraseña deben de ser diferentes"},
        {"JUAN PEREZ", "Ninguna", "", true, "juanp", "a b", "a b",
         "La contraseña para el vendedor no debe tener espacios vacíos"},
        {"JUAN PEREZ", "Ninguna", "", true, "juanp", "s3creta", "", "Escriba la confirmación de la contraseña"},
        {"JUAN PEREZ", "Ninguna", "", true, "juanp", "s3creta", "otra",
         "La contrseña y la confirmación deben ser idénticas"},
        {"JUAN PEREZ", "Ninguna", "", true, database::DemoData::Usuario.name, "s3creta", "s3creta",
         "Esa clave ya está asignada, favor capturar otra"},
    };
    // Compared again after the loop: a refusal has to leave no row behind, whatever message it
    // gave.
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM vendedores"));
    for (const auto &r : rechazos) {
        SCOPED_TRACE(r.mensaje);
        dlg->clear();
        llena(r.nombre, r.comision, r.porc, r.clave, r.login, r.pass, r.pass2);
        a->btnGuardarClick();
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(r.mensaje));
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vendedores")), antes);

    // Saved without a state: "Mexico"; the dialog clears itself and
    // proposes the next number.
    dlg->clear();
    llena("JUAN PEREZ", "Ninguna", "", false, "", "", "");
    au->cbxEntidadFederativa->setCurrentIndex(0);
    a->btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el vendedor")});
    {
        // Number 2 is the one the form proposed when it opened, and the empty nomusuario shows
        // that no login was tied to this salesman.
        db::Query q(firm(), QStringLiteral("SELECT numvendedor, estado, tipocomision, nomusuario FROM vendedores "
                                           "WHERE nomvendedor = 'JUAN PEREZ'"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("numvendedor")).asInteger(), 2);
        EXPECT_EQ(q.field(QStringLiteral("estado")).asString(), QStringLiteral("Mexico"));
        EXPECT_EQ(q.field(QStringLiteral("tipocomision")).asString(), QStringLiteral("Ninguna"));
        EXPECT_TRUE(q.field(QStringLiteral("nomusuario")).asString().isEmpty());
    }
    EXPECT_EQ(au->edtNumVendedor->text(), QStringLiteral("3"));
    EXPECT_TRUE(au->edtNomVendedor->text().isEmpty());

    // With a login: the salesman and a program user of type "Vendedor".
    dlg->clear();
    // The form took the number 3 from its own proposal after the save before, so this salesman
    // goes in without the number being typed.
    llena("ANA LOPEZ", "Venta cobrada", "5", true, "anal", "s3creta", "s3creta");
    a->btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el vendedor")});
    const int idAna = int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE nomvendedor = 'ANA LOPEZ'")));
    ASSERT_GT(idAna, 0);
    {
        // The login is kept in another schema, conta_general, and points to the salesman by id;
        // both rows have to come out of the one save.
        db::Query q(firm(), QStringLiteral("SELECT idvendedor FROM conta_general.usuarios_contabilidad "
                                           "WHERE nomusuario = 'anal'"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("idvendedor")).asInteger(), idAna);
    }

    // A saved salesman: unchanged, saving does nothing; renamed, after Yes.
    dlg->clear();
    // Entering a number in use loads that salesman and turns the button into "Modificar". From
    // then on the same click handler updates the row instead of adding one.
    au->edtNumVendedor->setText(QStringLiteral("2"));
    a->edtNumVendedorKeyPress();
    EXPECT_EQ(au->edtNomVendedor->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(au->btnGuardar->text(), QStringLiteral("Modificar"));
    a->btnGuardarClick();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    au->edtNomVendedor->setText(QStringLiteral("JUAN PEREZ GARZA"));
    // The answer is prepared before the click, because the question is asked and answered inside
    // btnGuardarClick.
    dlg->answer(ui::Answer::Yes);
    a->btnGuardarClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información del vendedor"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vendedores WHERE nomvendedor = 'JUAN PEREZ GARZA'")), 1);

    // The invoice window got nothing back from the register's saves.
    a->close();
    // Opened from the invoice's button, the register still leaves the invoice without a salesman,
    // although it saved two and changed one.
    EXPECT_EQ(vendedorAGuardar(w), 0);
    EXPECT_TRUE(u->edtNumVendedor->text().isEmpty());
}

// Opened by the printed invoice, a save closes the register and hands the
// new salesman back; other keys get nothing.
TEST_F(FacturaArchivoVendedor, SalesmanRegisterHandsBackToThePrintedInvoice) {
    // Declared before the forms, which keep a pointer to it, and emptied at the start of each pass
    // so that a delivery isn't counted twice.
    ReceptorPrueba receptor;
    for (const char *origen : {"Facturas-Clientes", "FacturaElec3"}) {
        SCOPED_TRACE(origen);
        receptor.recibidos.clear();
        dlg->clear();
        auto *a = new TfrmAltaVendedores(w);
        // The key decides whether the save hands the salesman back; the receiver is given in both
        // passes, so the one that gets nothing shows that the key and not a missing receiver was
        // the reason.
        a->Origen = QString::fromLatin1(origen);
        a->Receptor = &receptor;
        a->show();
        // The name alone is filled in. The number, the commission and the choice of no login are
        // those the form opens with, and the save accepts them.
        a->ui->edtNomVendedor->setText(QStringLiteral("VENDEDOR ") + QString::fromLatin1(origen));
        a->btnGuardarClick();
        const bool impresa = QString::fromLatin1(origen) == QStringLiteral("Facturas-Clientes");
        if (impresa) {
            // With this key the save shows no message; the delivery to the receiver is the sign
            // that it worked.
            EXPECT_TRUE(dlg->texts().isEmpty());
            ASSERT_EQ(receptor.recibidos.size(), 1);
            EXPECT_EQ(receptor.recibidos[0].nomVendedor, QStringLiteral("VENDEDOR Facturas-Clientes"));
            EXPECT_GT(receptor.recibidos[0].idVendedor, 0);
            // The demo firm has just salesman 1 and this pass runs first. With the two keys
            // swapped the number would be 3.
            EXPECT_EQ(receptor.recibidos[0].numVendedor, 2);
        } else {
            EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el vendedor")});
            a->close();
            // Checked after closing, so that a delivery made by the close and not by the save
            // would be seen too.
            EXPECT_TRUE(receptor.recibidos.isEmpty());
        }
        // Removes the form of this pass before the next one is created; `a` can't be used after
        // this point.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The invoice window is deleted first, so the register opens with no window waiting for a
// salesman, and its key has to be empty.
TEST_F(FacturaArchivoVendedor, SalesmanRegisterOpensFromTheMenu) {
    delete frmAltaFacElecV33;
    frmMenuPublico->ItemClick(QStringLiteral("mniAltaVendedores"));
    ASSERT_NE(frmAltaVendedores, nullptr);
    EXPECT_TRUE(frmAltaVendedores->windowTitle().endsWith(QStringLiteral("  -  ALTA DE VENDEDOR")));
    EXPECT_TRUE(frmAltaVendedores->Origen.isEmpty());
    // 2 again, as in the tests above that save salesmen: each test counts on finding the demo firm
    // with its single salesman.
    EXPECT_EQ(frmAltaVendedores->ui->edtNumVendedor->text(), QStringLiteral("2"));
    frmAltaVendedores->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

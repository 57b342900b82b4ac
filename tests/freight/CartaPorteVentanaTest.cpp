// The paper waybill window opened from the program's menu on the demo firm
// and driven by keys: a waybill typed, saved in one unit of work, read back
// through the queries its printout uses, printed and shown again by its
// number; the preview of the screen; the refusals that write nothing.
#include "freight/TfrmCartaPorte.h"
#include "platform/money/AmountText.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoPdf.h"
#include "ui_TfrmCartaPorte.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

namespace qv::test {
namespace {

// Drives the paper waybill window with the clerk's menu item, keys and buttons, and checks its
// fields and focus, the messages collected in dlg and the rows left in the database. A test
// typically calls abre(), fills the window with tecleaCartaPorte() and clicks a button, and
// huella() taken before and after tells whether anything was stored. No viewer is opened: the
// MuestraPdf hook puts the path of each PDF into pdfs, where tests count the files or read their
// text. The window is a global and its hooks are static, so TearDown has to delete the one and
// reset the others.
class CartaPorteVentana : public VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip or a fatal failure inside a called function only leaves that function, so each is
        // asked for here before going on to a step that needs the one before.
        if (IsSkipped()) return;
        preparaVentana<TfrmCartaPorte>();
        if (HasFatalFailure()) return;
        // The hook captures this fixture, so it must not outlive the test; TearDown puts an empty
        // one in its place.
        TfrmCartaPorte::MuestraPdf = [this](const QString &pdf) { pdfs << pdf; };
    }
    void TearDown() override {
        // The window goes first, while the hooks and the shell it was opened from still exist.
        // Deleting a null pointer does nothing, so a test that opened no window ends here as well.
        delete frmCartaPorte;
        TfrmCartaPorte::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmCartaPorte::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmCartaPorte::MuestraPdf = [](const QString &) {};
        ShellTest::TearDown();
    }

    // The menu item "Carta Porte (No Fiscal)", as the clerk clicks it.
    TfrmCartaPorte *abre() {
        // Each call starts with a new window, and pointers to the former one or to its widgets are
        // dead from here on. Tests that change settings by SQL do so before calling. The result is
        // null when the menu item is missing or opens nothing, which is why callers assert on it
        // first.
        delete frmCartaPorte;
        QAction *item = frmMenuPublico->Item(QStringLiteral("mniCartaPorte"));
        if (!item) return nullptr;
        item->trigger();
        // focusWidget() only answers for the active window, and the tests follow the focus from
        // field to field.
        if (frmCartaPorte) QApplication::setActiveWindow(frmCartaPorte);
        return frmCartaPorte;
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // The next entry of a list, chosen with the arrow key.
    static void abajo(QComboBox *c) {
        // In a list without an edit line Home goes to the first entry, so Down lands on the second
        // whatever was chosen before. A further Down by the caller goes one entry on, as for "Por
        // cobrar".
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        QTest::keyClick(c, Qt::Key_Down);
    }
    // A cell of the package grid typed and closed with Enter.
    static void celda(qv::ui::Grid *g, const QString &texto) {
        // The first character goes to the grid itself and opens the cell's editor; the rest goes
        // to whatever then holds the focus. The text must not be empty, since its first character
        // is read unchecked.
        QTest::keyClick(g, texto.at(0).toLatin1());
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor writes its text and closes on the next turn of the loop.
        QApplication::processEvents();
    }
    static void cargo(QLineEdit *e, const QString &importe) {
        // An empty amount is sent through as well: the field stays blank and Enter still moves on,
        // which is how a waybill without that charge is typed.
        escribeComoUsuario(e, importe);
        enter(e);
    }

    // A whole waybill typed from the number field on, field by field with
    // Enter: Monterrey to Guadalajara, the demo's sender (a legal person)
    // pays cash; one package; freight 1,000, insurance 100 and tolls 50 with
    // 100 off the freight.
    struct Captura {
        QString bulto = QStringLiteral("Cajas de tornillos");
        int tipoCobro = 1;  // 1 "Pagado" (the sender pays), 2 "Por cobrar" (the recipient)
        // Amounts are kept as text because they are typed, not assigned; otros is empty by
        // default, so the standard waybill has three charges.
        QString flete = QStringLiteral("1000"), seguro = QStringLiteral("100"), autopistas = QStringLiteral("50"),
                otros, descuento = QStringLiteral("100");
    };
    void tecleaCartaPorte(TfrmCartaPorte *w) { tecleaCartaPorte(w, Captura()); }
    // A failed ASSERT here only leaves this function, so callers follow it with
    // ASSERT_FALSE(HasFatalFailure()). The fields are visited in the window's own Enter order, and
    // the focus checks on the way stop the typing where that order breaks, before text lands in
    // the wrong field.
    void tecleaCartaPorte(TfrmCartaPorte *w, const Captura &c) {
        auto *u = w->ui.get();
        u->edtNumRemision->setFocus();
        enter(u->edtNumRemision);
        ASSERT_EQ(QApplication::focusWidget(), u->dtpFecha);
        enter(u->dtpFecha);
        u->cbxOrigen->lineEdit()->clear();
        // The origin is typed by its name and the destination further down by its key, GDL, so
        // both ways of finding a city are used; the saved waybill must show "Guadalajara" for the
        // key.
        QTest::keyClicks(u->cbxOrigen->lineEdit(), QStringLiteral("Monterrey"));
        enter(u->cbxOrigen->lineEdit());
        abajo(u->cbxNomRem);
        ASSERT_EQ(u->cbxNomRem->currentText(), QStringLiteral("ACEROS DEL NORTE"));
        enter(u->cbxNomRem);
        abajo(u->cbxRecoleccion);
        enter(u->cbxRecoleccion);
        // The destination by its key.
        u->cbxDestino->lineEdit()->clear();
        QTest::keyClicks(u->cbxDestino->lineEdit(), QStringLiteral("GDL"));
        enter(u->cbxDestino->lineEdit());
        abajo(u->cbxNomDest);
        enter(u->cbxNomDest);
        abajo(u->cbxEntrega);
        enter(u->cbxEntrega);
        ASSERT_EQ(QApplication::focusWidget(), u->edtCuota);
        QTest::keyClicks(u->edtCuota, QStringLiteral("1500"));
        enter(u->edtCuota);
        QTest::keyClicks(u->edtValorDec, QStringLiteral("20000"));
        enter(u->edtValorDec);
        QTest::keyClicks(u->edtCondPago, QStringLiteral("Contado"));
        enter(u->edtCondPago);
        abajo(u->cbxTipoCobro);
        // Who pays decides more than a label: with "Pagado" the legal-person sender bears the
        // retention, with "Por cobrar" the natural-person recipient has none.
        if (c.tipoCobro == 2) QTest::keyClick(u->cbxTipoCobro, Qt::Key_Down);
        ASSERT_EQ(u->cbxTipoCobro->currentText(),
                  c.tipoCobro == 2 ? QStringLiteral("Por cobrar") : QStringLiteral("Pagado"));
        enter(u->cbxTipoCobro);
        ASSERT_EQ(QApplication::focusWidget(), u->grdBultos);
        // One row of the grid, cell after cell; each Enter must leave the grid ready for the next
        // cell. The third cell is the description, the fourth the weight, 120, and the last the
        // estimated weight, 130, as they are read back after saving.
        for (const QString &t : {QStringLiteral("1"), QStringLiteral("CJ"), c.bulto, QStringLiteral("120"),
                                 QStringLiteral("2"), QStringLiteral("130")})
            celda(u->grdBultos, t);
        escribeComoUsuario(u->edtCondujoDe, QStringLiteral("Monterrey"));
        enter(u->edtCondujoDe);
        QTest::keyClicks(u->edtCondujoA, QStringLiteral("Saltillo"));
        enter(u->edtCondujoA);
        // The second stretch of the route is passed over with Enter alone, so nothing is typed
        // into either of its fields.
        enter(u->edtConduciraDe);
        enter(u->edtConduciraA);
        ASSERT_EQ(QApplication::focusWidget(), u->edtFlete);
        cargo(u->edtFlete, c.flete);
        cargo(u->edtSeguro, c.seguro);
        u->edtAutopistas->setFocus();
        cargo(u->edtAutopistas, c.autopistas);
        u->edtOtros->setFocus();
        cargo(u->edtOtros, c.otros);
        cargo(u->edtDescuento, c.descuento);
        // Enter on the discount has to end on the subtotal; callers check the figures or click
        // their button from this point.
        ASSERT_EQ(QApplication::focusWidget(), u->edtSubtotal);
    }

    // Row counts of the four tables a waybill is stored in. Comparing two of them shows rows added
    // or removed, not rows changed in place.
    struct Huella {
        qint64 remisiones, detalles, transportes, bultos;
        bool operator==(const Huella &) const = default;
    };
    Huella huella() {
        // The values are listed in the order of the members, which is what ties each count to its
        // table.
        return {uno(QStringLiteral("SELECT COUNT(*) FROM remisiones")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"remisiones detalles\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM transportes")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"transportes detalles\""))};
    }
    // The folder name is joined with no separator, so rutaPrograma() has to end in one.
    QString documentos() const { return rutaPrograma() + QStringLiteral("FAC"); }

    // Paths in the order they were shown. abre() does not empty the list, so a test with several
    // windows counts all of their PDFs together.
    QStringList pdfs;
};

TEST_F(CartaPorteVentana, TypedSavedReadBackPrintedAndShownAgain) {
    TfrmCartaPorte *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  CARTA PORTE"))) << w->windowTitle().toStdString();
    EXPECT_EQ(u->edtSerie->text(), QStringLiteral("R"));
    EXPECT_EQ(u->edtNumRemision->text(), QStringLiteral("1"));
    EXPECT_TRUE(u->btnImprimir->isHidden());
    // Taken before the typing, so that the comparison after saving covers everything the waybill
    // wrote.
    const Huella antes = huella();
    tecleaCartaPorte(w);
    ASSERT_FALSE(HasFatalFailure());
    QApplication::processEvents();
    // 1,150 of charges less 100: IVA 16 % of 1,050 = 168 (144 + 16 + 8),
    // 4 % of the net freight retained for the legal-person sender.
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("1050"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("168"));
    EXPECT_EQ(u->edtRetIVA->text(), QStringLiteral("36"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1182"));
    EXPECT_TRUE(u->mmoTotalLetra->toPlainText().contains(QStringLiteral("CIENTO OCHENTA Y DOS PESOS 00/100")))
        << u->mmoTotalLetra->toPlainText().toStdString();
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La carta porte se guardó correctamente.")))
        << dlg->texts().join(u'|').toStdString();
    const Huella despues = huella();
    // Three detail lines, one for each charge with an amount: freight, insurance and tolls; the
    // empty other charge adds none. The single grid row gives one package.
    EXPECT_EQ(despues, (Huella{antes.remisiones + 1, antes.detalles + 3, antes.transportes + 1, antes.bultos + 1}));

    const qint64 id =
        uno(QStringLiteral("SELECT idremision FROM remisiones WHERE prefijo = 'R' AND numremision = 1 "
                           "AND tiporemision = 'Cliente' AND idempresa = 1"));
    ASSERT_GT(id, 0);
    // "Pagado" is stored as a cash sale, and the remission belongs to the sender, client 301,
    // because the sender pays.
    EXPECT_EQ(texto(QStringLiteral("SELECT tipopago FROM remisiones WHERE idremision = :v"), id),
              QStringLiteral("CONTADO"));
    EXPECT_EQ(uno(QStringLiteral("SELECT idcliente FROM remisiones WHERE idremision = :v"), id),
              uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301")));
    qv::db::Query &rem = qry->TransportesRem;
    // The query is a shared one of the program, so it is closed before the new parameter is bound
    // and closed again after reading; an open one would still stand on its former rows.
    rem.close();
    rem.bind(QStringLiteral("pIDRemision"), id);
    rem.open();
    ASSERT_FALSE(rem.eof());
    const auto importe = [&rem](const char *c) { return rem.field(QString::fromLatin1(c)).asCurrency(); };
    EXPECT_EQ(importe("subtotal"), Currency(1050));
    EXPECT_EQ(importe("iva"), Currency(168));
    EXPECT_EQ(importe("retiva"), Currency(36));
    EXPECT_EQ(importe("totalpagar"), Currency(1182));
    EXPECT_EQ(importe("flete"), Currency(1000));
    EXPECT_EQ(importe("seguro"), Currency(100));
    EXPECT_EQ(importe("autopistas"), Currency(50));
    EXPECT_EQ(importe("cuotaconv"), Currency(1500));
    EXPECT_EQ(importe("valordec"), Currency(20000));
    EXPECT_EQ(rem.field(QStringLiteral("nomorigen")).asString(), QStringLiteral("Monterrey"));
    EXPECT_EQ(rem.field(QStringLiteral("nomdestino")).asString(), QStringLiteral("Guadalajara"));
    EXPECT_EQ(rem.field(QStringLiteral("nomrem")).asString(), QStringLiteral("ACEROS DEL NORTE"));
    EXPECT_EQ(rem.field(QStringLiteral("nomdest")).asString(), QStringLiteral("LAURA GÓMEZ RÍOS"));
    EXPECT_EQ(rem.field(QStringLiteral("nomtipocobro")).asString(), QStringLiteral("Pagado"));
    EXPECT_EQ(rem.field(QStringLiteral("condujoa")).asString(), QStringLiteral("Saltillo"));
    const qint64 idTransporte = rem.field(QStringLiteral("idtransporte")).asInt64();
    rem.close();
    qv::db::Query &det = qry->TransportesDet;
    det.close();
    det.bind(QStringLiteral("pIDTransporte"), idTransporte);
    det.open();
    ASSERT_FALSE(det.eof());
    EXPECT_EQ(det.field(QStringLiteral("descripcion")).asString(), QStringLiteral("Cajas de tornillos"));
    EXPECT_EQ(det.field(QStringLiteral("clase")).asString(), QStringLiteral("CJ"));
    EXPECT_EQ(det.field(QStringLiteral("peso")).asCurrency(), Currency(120));
    EXPECT_EQ(det.field(QStringLiteral("pesoest")).asCurrency(), Currency(130));
    // Moving past the first package must reach the end: the empty rows of the grid are not stored.
    det.next();
    EXPECT_TRUE(det.eof());
    det.close();
    // The charges other than the freight carry the IVA subaccount of their
    // rate, "16" under "IVA POR COBRAR".
    const qint64 cuentaIVA = uno(QStringLiteral(
        "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
        "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'IVA POR COBRAR' "
        "AND s.nomcuentafijo = '16'"));
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentaiva FROM \"remisiones detalles\" WHERE idremision = :v "
                                 "AND descripcion = 'Seguro'"),
                  id),
              cuentaIVA);
    // The freight line carries no IVA subaccount, so 0 is expected here although the line does
    // bear IVA.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentaiva FROM \"remisiones detalles\" WHERE idremision = :v "
                                 "AND descripcion = 'Flete'"),
                  id),
              0);
    // One line per charge; their IVA adds up to the remission's.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(iva) FROM \"remisiones detalles\" WHERE idremision = :v"), id),
              Currency(168).raw());
    // Amounts are stored as whole ten-thousandths, so the sum is compared with raw(): 36 is
    // 360000. It is 4 % of the net freight, 900, not of the whole subtotal.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(retiva) FROM \"remisiones detalles\" WHERE idremision = :v"), id),
              Currency(36).raw());

    // Printed at once through the folio's template, then a new document.
    ASSERT_EQ(pdfs.size(), 1);
    // The name is made from the serie and the number, so the same waybill printed again gets the
    // same name.
    EXPECT_EQ(QFileInfo(pdfs.first()).fileName(), QStringLiteral("Carta Porte - R1.pdf"));
    const QString impreso = textoPdf(pdfs.first());
    for (const char *t : {"Escuela Kemper Urgate", "CARTA PORTE", "Remisión No.: R 1", "ACEROS DEL NORTE",
                          "LAURA GÓMEZ RÍOS", "Origen: Monterrey", "Destino: Guadalajara", "Cajas de tornillos",
                          "1,050.00", "168.00", "36.00", "1,182.00", "CIENTO OCHENTA Y DOS PESOS"})
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(t))) << t << " en " << impreso.toStdString();
    // After saving, the window proposes the next number and lets go of the stored waybill:
    // IDRemision 0 means that none is shown.
    EXPECT_EQ(u->edtNumRemision->text(), QStringLiteral("2"));
    EXPECT_TRUE(u->edtTotal->text().isEmpty());
    EXPECT_EQ(w->IDRemision, 0);

    // Shown again by its number.
    escribeComoUsuario(u->edtNumRemision, QStringLiteral("1"));
    // Enter on the number is what looks the waybill up; the text alone changes nothing.
    enter(u->edtNumRemision);
    EXPECT_EQ(w->IDRemision, id);
    EXPECT_FALSE(u->edtEstadoRem->isHidden());
    EXPECT_EQ(u->edtEstadoRem->text(), QStringLiteral("ACTIVO"));
    EXPECT_TRUE(u->btnVistaPrevia->isHidden());
    EXPECT_FALSE(u->btnImprimir->isHidden());
    EXPECT_EQ(u->cbxOrigen->currentText(), QStringLiteral("Monterrey"));
    EXPECT_EQ(u->cbxNomRem->currentText(), QStringLiteral("ACEROS DEL NORTE"));
    EXPECT_EQ(u->cbxNomDest->currentText(), QStringLiteral("LAURA GÓMEZ RÍOS"));
    EXPECT_EQ(u->edtRFCRem->text(), QStringLiteral("ANO0501019A1"));
    EXPECT_EQ(u->mmoDomRem->toPlainText(), QStringLiteral("AV. INDUSTRIAL # 500, COL. MONTERREY CENTRO C.P. 64000"));
    // A stored total is shown with separators and cents, while the same figure during typing was
    // "1182"; a comparison has to use the form of the moment.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,182.00"));
    EXPECT_EQ(u->grdBultos->cell(2, 2), QStringLiteral("Cajas de tornillos"));

    // Saved again while shown: the remission number is refused.
    dlg->clear();
    // The waybill on screen still has number 1, so saving it runs into its own row and must leave
    // the counts as they were.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("Ya existe ese número de remisión de clientes.")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(huella(), despues);
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumRemision);

    // Printed again from the shown document.
    QTest::mouseClick(u->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(pdfs.size(), 2);
    // Printing also clears the window, so the number has to be typed again below to see the
    // changed state.
    EXPECT_EQ(w->IDRemision, 0);
    // A cancelled one shows its state.
    sqlFirm(QStringLiteral("UPDATE remisiones SET estadoremision = 'Cancelado' WHERE idremision = ") +
            QString::number(id));
    escribeComoUsuario(u->edtNumRemision, QStringLiteral("1"));
    enter(u->edtNumRemision);
    EXPECT_EQ(u->edtEstadoRem->text(), QStringLiteral("CANCELADO"));
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(u'|').toStdString();
}

// Three stages share one test: a preview that works, one with the documents folder removed, and
// one with a template name that leads to no file. The stages depend on their order, since the
// folder and the setting are not put back.
TEST_F(CartaPorteVentana, PreviewOfTheScreenAndWithoutTemplateOrFolderNoFile) {
    TfrmCartaPorte *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    const Huella antes = huella();
    Captura malla;
    malla.bulto = QStringLiteral("Rollos de malla");
    tecleaCartaPorte(w, malla);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    ASSERT_EQ(pdfs.size(), 1) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(pdfs.first()).fileName(), QStringLiteral("Carta Porte - R1.pdf"));
    const QString vista = textoPdf(pdfs.first());
    for (const char *t : {"Escuela Kemper Urgate", "Remisión No.: R 1", "ACEROS DEL NORTE", "Rollos de malla",
                          "Origen: Monterrey", "Destino: Guadalajara", "1,182.00", "CIENTO OCHENTA Y DOS PESOS"})
        EXPECT_TRUE(vista.contains(QString::fromUtf8(t))) << t << " en " << vista.toStdString();
    // The preview writes a PDF but no row, and the window then starts a new capture, so the next
    // stage types the waybill again.
    EXPECT_EQ(huella(), antes);
    EXPECT_TRUE(u->edtTotal->text().isEmpty());
    // The file and its path are dropped so that the emptiness checks below speak only of the later
    // attempts.
    QFile::remove(pdfs.first());
    pdfs.clear();

    // The documents folder gone: no file, the capture stays.
    tecleaCartaPorte(w);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QDir(documentos()).removeRecursively());
    dlg->clear();
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No existe el directorio: ")))
        << dlg->lastText().toStdString();
    EXPECT_TRUE(pdfs.isEmpty());
    // The folder is not created in passing: the missing directory is told and left missing.
    EXPECT_FALSE(QDir(documentos()).exists());
    // Unlike a successful preview, a refused one keeps what was typed, so the clerk can try again.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1182"));

    // A template the folio names that does not exist: no file either.
    sqlFirm(
        QStringLiteral("UPDATE \"empresas folios\" SET nomarchivorave = 'NoExiste.rav' "
                       "WHERE nomcomprobante = 'Remision'"));
    w = abre();
    ASSERT_NE(w, nullptr);
    // u still pointed into the window that abre() has just deleted, so it is taken again before
    // any field is used.
    u = w->ui.get();
    tecleaCartaPorte(w);
    ASSERT_FALSE(HasFatalFailure());
    dlg->clear();
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No existe la plantilla: ")))
        << dlg->lastText().toStdString();
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_TRUE(QDir(documentos()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    // Saved, the waybill stays stored though its printout cannot be written.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // The capture survived the refused preview and is saved without typing it again. Storing comes
    // before printing, so the missing template costs the printout and not the waybill.
    EXPECT_EQ(huella().remisiones, antes.remisiones + 1);
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No existe la plantilla: ")))
        << dlg->lastText().toStdString();
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_TRUE(QDir(documentos()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// The charges as typed in the window against CalculoGuia's figures for the
// same charges, saved and read back: the lines' IVA adds up to the
// document's, the retention only for a legal-person payer.
struct CasoCargos {
    const char *nombre;
    int tipoCobro;
    // Written as the clerk types them; an empty text is a charge left blank.
    const char *flete, *seguro, *autopistas, *otros, *descuento;
    bool extranjero;  // the recipient with the foreign RFC
    const char *tipoPago;
    // Multiplied by 100 these give Currency's raw ten-thousandths: 123600 stands for 1236.00, raw
    // 12360000.
    long subtotal, iva, retiva, total;  // hundredths
};

TEST_F(CartaPorteVentana, ChargesAsCalculoGuiaWorksThemAndTheirLinesAddUp) {
    // Discount off the freight: 1000 + 50 - 100 = 950, IVA 152, retention 4 % of 900 = 36, total
    // 1066. With the discount above the freight, 100 + 80 - 150 = 30 and the IVA is 16 % of that,
    // 4.80; no net freight is left, so nothing is retained even though the sender is a legal
    // person.
    const CasoCargos casos[] = {
        {"sender pays, a legal person", 1, "1000", "100", "", "", "", false, "CONTADO", 110000, 17600, 4000, 123600},
        {"recipient pays, a natural person", 2, "1000", "100", "", "", "", false, "CRÉDITO", 110000, 17600, 0, 127600},
        {"discount off the freight", 1, "1000", "", "50", "", "100", false, "CONTADO", 95000, 15200, 3600, 106600},
        {"three charges of 0.10", 2, "0.10", "", "0.10", "0.10", "", false, "CRÉDITO", 30, 5, 0, 35},
        {"discount above the freight", 1, "100", "", "", "80", "150", false, "CONTADO", 3000, 480, 0, 3480},
        {"foreign recipient", 2, "1000", "", "", "", "", true, "CRÉDITO", 100000, 0, 0, 100000},
    };
    for (const CasoCargos &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set in every case and not only in the foreign one, so that no row depends on the RFC an
        // earlier row left behind. It is done before the window is opened.
        sqlFirm(QStringLiteral("UPDATE clientes SET rfc = '%1' WHERE numcliente = 401")
                    .arg(c.extranjero ? QStringLiteral("XEXX010101000") : QStringLiteral("GORL850303AB1")));
        TfrmCartaPorte *w = abre();
        ASSERT_NE(w, nullptr);
        Captura k;
        k.tipoCobro = c.tipoCobro;
        k.flete = QString::fromLatin1(c.flete);
        k.seguro = QString::fromLatin1(c.seguro);
        k.autopistas = QString::fromLatin1(c.autopistas);
        k.otros = QString::fromLatin1(c.otros);
        k.descuento = QString::fromLatin1(c.descuento);
        tecleaCartaPorte(w, k);
        ASSERT_FALSE(HasFatalFailure());
        // The same charges through the calculator.
        qv::freight::CargosGuia g;
        const auto importe = [](const char *t) { return qv::importeDeTexto(QString::fromLatin1(t)); };
        g.Flete = importe(c.flete);
        g.CargoSeguro = importe(c.seguro);
        g.CargoAutopistas = importe(c.autopistas);
        g.CargoOtros = importe(c.otros);
        qv::freight::DatosTotalesGuia d;
        d.ImporteDescuento = importe(c.descuento);
        d.PorcentajeIVAAnual = Currency(16);
        // The demo's sender is a legal person and its recipient a natural one, so the payer chosen
        // in the window settles this flag for the calculator.
        d.ClienteMoral = c.tipoCobro == 1;
        // Only the foreign RFC changes the result; an empty one is enough for a domestic payer.
        d.RFCCliente = c.extranjero ? QStringLiteral("XEXX010101000") : QString();
        d.IVASobreSubtotal = true;
        const qv::freight::TotalesGuia t = qv::freight::CalculoGuia::CalculaTotales(g, d);
        // Compared charge by charge, since two different ways of spreading the IVA could still
        // give the same total.
        for (int i = 0; i < qv::freight::NumCargos; ++i) {
            EXPECT_EQ(w->Totales.Cargos[i], t.Cargos[i]) << i;
            EXPECT_EQ(w->Totales.IVACargos[i], t.IVACargos[i]) << i;
            EXPECT_EQ(w->Totales.RetIVACargos[i], t.RetIVACargos[i]) << i;
        }
        EXPECT_EQ(w->Totales.TotalPagar, t.TotalPagar);
        // The literal figure keeps this from being only a comparison of the calculator with
        // itself.
        EXPECT_EQ(w->Totales.TotalPagar, Currency::fromRaw(c.total * 100));
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        // Numbers run on from case to case, so the waybill is found by its highest id and not by a
        // fixed number.
        const qint64 id = uno(QStringLiteral("SELECT MAX(idremision) FROM remisiones"));
        ASSERT_GT(id, 0) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT tipopago FROM remisiones WHERE idremision = :v"), id),
                  QString::fromUtf8(c.tipoPago));
        qv::db::Query &rem = qry->TransportesRem;
        rem.close();
        rem.bind(QStringLiteral("pIDRemision"), id);
        rem.open();
        ASSERT_FALSE(rem.eof());
        EXPECT_EQ(rem.field(QStringLiteral("subtotal")).asCurrency(), Currency::fromRaw(c.subtotal * 100));
        EXPECT_EQ(rem.field(QStringLiteral("iva")).asCurrency(), Currency::fromRaw(c.iva * 100));
        EXPECT_EQ(rem.field(QStringLiteral("retiva")).asCurrency(), Currency::fromRaw(c.retiva * 100));
        EXPECT_EQ(rem.field(QStringLiteral("totalpagar")).asCurrency(), Currency::fromRaw(c.total * 100));
        rem.close();
        // The stored lines must add up as well: in the row with 4.80 of IVA the sum is 48000, raw.
        EXPECT_EQ(uno(QStringLiteral("SELECT SUM(iva) FROM \"remisiones detalles\" WHERE idremision = :v"), id),
                  c.iva * 100);
        EXPECT_EQ(uno(QStringLiteral("SELECT SUM(retiva) FROM \"remisiones detalles\" WHERE idremision = :v"), id),
                  c.retiva * 100);
    }
}

TEST_F(CartaPorteVentana, AProposedNumberTakenMeanwhileMovesOnAndTheClerkIsTold) {
    TfrmCartaPorte *w = abre();
    ASSERT_NE(w, nullptr);
    tecleaCartaPorte(w);
    ASSERT_FALSE(HasFatalFailure());
    // The number is proposed when the window opens, not when it saves; this confirms that the
    // window holds 1 before the other remission takes it.
    ASSERT_EQ(w->ui->edtNumRemision->text(), QStringLiteral("1"));
    // Another clerk's remission takes number 1 of the serie meanwhile.
    sqlFirm(
        QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, tiporemision, prefijo, numremision, "
                       "fecharemision) VALUES (1, 1, 'Cliente', 'R', 1, '2026-06-15 09:00:00')"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(
        QStringLiteral("El número 1 ya estaba ocupado: la carta porte se guardó con el número 2.")))
        << dlg->texts().join(u'|').toStdString();
    // The total tells this waybill from the other clerk's row, which was inserted without one.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM remisiones WHERE prefijo = 'R' AND numremision = 2 "
                                 "AND totalpagar = :v"),
                  QVariant(qlonglong(Currency(1182).raw()))),
              1);
    ASSERT_EQ(pdfs.size(), 1);
    // The printout has to carry the number really stored, 2, and not the one shown while typing;
    // the next proposal is then 3.
    EXPECT_EQ(QFileInfo(pdfs.first()).fileName(), QStringLiteral("Carta Porte - R2.pdf"));
    EXPECT_EQ(w->ui->edtNumRemision->text(), QStringLiteral("3"));
}

// Printing with no document shown looks up the number typed: a typo there
// is refused at the field (never taken as number 0), a sound number prints
// its waybill.
TEST_F(CartaPorteVentana, PrintingATypedNumberRefusesATypo) {
    TfrmCartaPorte *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    tecleaCartaPorte(w);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(pdfs.size(), 1) << dlg->texts().join(u'|').toStdString();
    // With no waybill shown, the print button goes by the typed number, which is the path under
    // test.
    ASSERT_EQ(w->IDRemision, 0);
    const struct {
        const char *tecleado;
        const char *mensaje;  // nullptr: printed
    } casos[] = {
        {"1x", "'1x' no es un valor entero válido"},
        {"uno", "'uno' no es un valor entero válido"},
        {"1", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        escribeComoUsuario(u->edtNumRemision, QString::fromLatin1(c.tecleado));
        // Each case compares with the count before its own click, so the PDF printed on saving
        // does not matter.
        const qsizetype impresos = pdfs.size();
        dlg->clear();
        // What the button runs (it shows once a waybill is on screen).
        u->btnImprimir->click();
        if (c.mensaje) {
            EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
            // A refused number sends the clerk back to the field, with nothing printed and no
            // waybill loaded.
            EXPECT_EQ(QApplication::focusWidget(), u->edtNumRemision);
            EXPECT_EQ(pdfs.size(), impresos);
            EXPECT_EQ(w->IDRemision, 0);
        } else {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
            ASSERT_EQ(pdfs.size(), impresos + 1);
            EXPECT_EQ(QFileInfo(pdfs.last()).fileName(), QStringLiteral("Carta Porte - R1.pdf"));
        }
    }
}

TEST_F(CartaPorteVentana, AChargeTheCompanyDoesNotLetTypeIsNotRead) {
    // Changed before the window is opened, so the freight field is already read-only when the
    // typing starts.
    sqlFirm(QStringLiteral("UPDATE \"empresas transportes\" SET modificaflete = 0 WHERE idempresa = 1"));
    TfrmCartaPorte *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(u->edtFlete->isReadOnly());
    EXPECT_FALSE(u->edtSeguro->isReadOnly());
    u->edtFlete->setFocus();
    QTest::keyClicks(u->edtFlete, QStringLiteral("500"));
    enter(u->edtFlete);
    // The 500 never reaches the field, and Enter leaves 0. Only the insurance counts: 100, IVA 16,
    // total 116, with nothing retained because there is no freight.
    EXPECT_EQ(u->edtFlete->text(), QStringLiteral("0"));
    cargo(u->edtSeguro, QStringLiteral("100"));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("100"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("16"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("116"));
}

struct Rechazo {
    const char *nombre;
    // Applied to a complete waybill that could be saved, so the refusal comes from this one
    // change.
    std::function<void(Ui::TfrmCartaPorte *)> cambia;
    const char *mensaje;
    // A function and not a pointer, because every case opens a new window and its widgets do not
    // exist when the table is built.
    std::function<QWidget *(Ui::TfrmCartaPorte *)> foco;
};

TEST_F(CartaPorteVentana, RefusalsShowTheirMessageAndFocusAndWriteNothing) {
    // A city of another company, which the list offers, and a waybill
    // already saved under number 1.
    sqlFirm(
        QStringLiteral("INSERT INTO ciudades (idempresa, idsucursal, idestado, numciudad, claveciudad, nomciudad, "
                       "grupo, kms, fecha) VALUES (2, 1, 0, 1, 'TRC', 'Torreón', 'A', 0, '2024-01-02')"));
    {
        TfrmCartaPorte *w = abre();
        ASSERT_NE(w, nullptr);
        tecleaCartaPorte(w);
        ASSERT_FALSE(HasFatalFailure());
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        // With number 1 stored, later windows propose another one, and typing 1 again gives the
        // case of a number already used.
        ASSERT_EQ(huella().remisiones, 1) << dlg->texts().join(u'|').toStdString();
    }
    // Types with no Enter at the end, so the city is still unresolved when the save button is
    // clicked.
    const auto ciudad = [](QComboBox *c, const QString &t) {
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), t);
    };
    const Rechazo casos[] = {
        {"letters in a weight",
         [](Ui::TfrmCartaPorte *u) {
             u->grdBultos->setFocus();
             // The same row the package was typed in; column 3 is its fourth cell, the weight,
             // where "12a" takes the place of 120.
             u->grdBultos->setCurrentCell(2, 3);
             celda(u->grdBultos, QStringLiteral("12a"));
         },
         "no es un valor numérico válido.", [](Ui::TfrmCartaPorte *u) { return u->grdBultos; }},
        {"letters in a charge", [](Ui::TfrmCartaPorte *u) { escribeComoUsuario(u->edtOtros, QStringLiteral("5x")); },
         "'5x' no es un valor numérico válido.", [](Ui::TfrmCartaPorte *u) { return u->edtOtros; }},
        {"letters in the discount",
         [](Ui::TfrmCartaPorte *u) { escribeComoUsuario(u->edtDescuento, QStringLiteral("diez")); },
         "'diez' no es un valor numérico válido.", [](Ui::TfrmCartaPorte *u) { return u->edtDescuento; }},
        {"number above the range",
         [](Ui::TfrmCartaPorte *u) { escribeComoUsuario(u->edtNumRemision, QStringLiteral("1000000")); },
         "El número de folio no se encuentra dentro de un rango autorizado. No se puede guardar la carta porte.",
         [](Ui::TfrmCartaPorte *u) { return u->edtNumRemision; }},
        {"number already used",
         [](Ui::TfrmCartaPorte *u) { escribeComoUsuario(u->edtNumRemision, QStringLiteral("1")); },
         "Ya existe ese número de remisión de clientes.", [](Ui::TfrmCartaPorte *u) { return u->edtNumRemision; }},
        {"route city unknown", [&](Ui::TfrmCartaPorte *u) { ciudad(u->cbxOrigen, QStringLiteral("Saltillo")); },
         "La ciudad de origen no es una ciudad registrada de la empresa.",
         [](Ui::TfrmCartaPorte *u) { return u->cbxOrigen; }},
        {"route city of another company", [&](Ui::TfrmCartaPorte *u) { ciudad(u->cbxDestino, QStringLiteral("TRC")); },
         "La ciudad de destino no es una ciudad registrada de la empresa.",
         [](Ui::TfrmCartaPorte *u) { return u->cbxDestino; }},
        {"no charge",
         [](Ui::TfrmCartaPorte *u) {
             // The other charge is blank already. The subtotal is cleared too, because a subtotal
             // with no charges can stand for the amount by itself.
             for (QLineEdit *e : {u->edtFlete, u->edtSeguro, u->edtAutopistas, u->edtDescuento, u->edtSubtotal})
                 e->clear();
         },
         "No se generó cantidad en la factura, verifique.", [](Ui::TfrmCartaPorte *u) { return u->edtFlete; }},
    };
    // Taken after the first waybill was saved, so that one row is part of what must stay
    // unchanged.
    const Huella antes = huella();
    for (const Rechazo &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmCartaPorte *w = abre();
        ASSERT_NE(w, nullptr);
        tecleaCartaPorte(w);
        ASSERT_FALSE(HasFatalFailure());
        c.cambia(w->ui.get());
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        // Looks in all the messages told since the click, by part of the text: the weight's row
        // leaves out the quoted value in front.
        EXPECT_TRUE(dlg->texts().join(u'|').contains(QString::fromUtf8(c.mensaje)))
            << dlg->texts().join(u'|').toStdString();
        EXPECT_FALSE(dlg->texts().contains(QStringLiteral("La carta porte se guardó correctamente.")));
        QWidget *foco = QApplication::focusWidget(), *esperado = c.foco(w->ui.get());
        // The focus may sit on a child, such as the edit line of a list or the editor of a grid
        // cell, so an ancestor counts as the expected field.
        EXPECT_TRUE(foco && (foco == esperado || esperado->isAncestorOf(foco)))
            << (foco ? foco->objectName().toStdString() : "none");
        EXPECT_EQ(huella(), antes);
        // The one PDF is that of the waybill saved at the start; a refused one must not be printed
        // either.
        EXPECT_TRUE(pdfs.size() == 1);
    }
}

}  // namespace
}  // namespace qv::test

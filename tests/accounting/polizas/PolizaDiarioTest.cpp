// The diary journal-entry window: its frame (numbering, grids, loading an
// entry back), the save as one unit of work, the refusals, removing
// documents, deleting the entry, and the printed listing.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"
#include "data/Tfunc.h"
#include "platform/ui/Grid.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using W = TfrmAltaPolizaDiario;
using qv::Currency;

class PolizaDiario : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        if (IsSkipped()) return;
        func->Reloj = [] { return QDate(2024, 3, 15); };
        dbm().TipoPersona = QStringLiteral("Moral");
    }
    void TearDown() override {
        if (w) {
            // Nothing pending: close without a question.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        if (func) func->Reloj = nullptr;
        PolizasDb::TearDown();
    }
    W *abre() {
        w = new W();
        w->show();
        return w;
    }
    // A free line (Captura libre) on a subaccount, as the tab adds it.
    void lineaLibre(const QString &numCuenta, const QString &tipo, qint64 pesos,
                    const QString &ref = QStringLiteral("R-1")) {
        const int idCuenta = cuenta(numCuenta);
        ASSERT_GT(idCuenta, 0) << numCuenta.toStdString();
        W::Documento d;
        d.referencia = ref;
        d.tipoGasto = func->NomCuentaPorID(idCuenta);
        d.descripcion = QStringLiteral("Reclasificación");
        d.aplicado = Currency(int(pesos));
        d.tipoMovimiento = tipo;
        d.idCuentaContable = idCuenta;
        d.tipoPersona = QStringLiteral("Ninguna");
        d.esCapturaLib = true;
        w->Doc = d;
        w->Tipo = W::TipoDocumento::CapturaLibre;
        w->AgregarDocumento();
        const bool cargo = tipo == QLatin1String("Cargo");
        w->AgregarMovimiento(func->NumCuentaPorID(idCuenta), ref, idCuenta, cargo ? Currency(int(pesos)) : Currency(),
                             cargo ? Currency() : Currency(int(pesos)), qv::Rate(), d.descripcion);
    }
    qint64 cuantos(const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    }
    struct Conteo {
        qint64 polizas, documentos, detalles, movimientos, registros;
        bool operator==(const Conteo &) const = default;
    };
    Conteo conteo() {
        return {cuantos("polizas"), cuantos("polizas documentos"), cuantos("polizas detalles"), cuantos("contabilidad"),
                cuantos("polizas documentos registro")};
    }
    QPointer<W> w;
};

TEST_F(PolizaDiario, OpensWithTheNextNumberOfTheMonthAndEmptyGrids) {
    // An entry of March already holds number 4; February's does not count.
    ASSERT_GT(func->AltaPoliza(4, 2024, 3, func->IDTipoPolizaPorTipo(QStringLiteral("Diario")), QStringLiteral("x"), {},
                               {}, {}, QDateTime(QDate(2024, 3, 2), {}), 0, {}),
              0);
    ASSERT_GT(func->AltaPoliza(9, 2024, 2, func->IDTipoPolizaPorTipo(QStringLiteral("Diario")), QStringLiteral("x"), {},
                               {}, {}, QDateTime(QDate(2024, 2, 2), {}), 0, {}),
              0);
    abre();
    EXPECT_EQ(w->ui->edtNumPoliza->text(), QStringLiteral("5"));
    EXPECT_EQ(w->ui->dtpFecha->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->ui->grdPolizaDoc->colCount(), 53);
    EXPECT_EQ(w->ui->grdConta->colCount(), 14);
    EXPECT_EQ(w->ui->grdContaImp->colCount(), 13);
    EXPECT_EQ(w->ui->grdPolizaDoc->rowCount(), 2);
    EXPECT_TRUE(w->ui->grdPolizaDoc->hasCheckBox(0, 1));
    EXPECT_EQ(w->ui->grdPolizaDoc->cell(W::cdAplicado, 0), QStringLiteral("APLICADO"));
    EXPECT_EQ(w->ui->grdPolizaDoc->cell(W::cdIDPolizaDoc, 0), QStringLiteral("IDPolizaDoc"));
    EXPECT_TRUE(w->ui->grdPolizaDoc->isColHidden(W::cdNomCuentaFijo));
    EXPECT_FALSE(w->ui->grdPolizaDoc->isColHidden(W::cdTipoMovimiento));
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Guardar"));
    EXPECT_FALSE(w->ui->cbxNumPoliza->isVisible());
    // RFC lists: empty entry, "(Ninguno)", the registered RFCs, "[Alta RFC]" last.
    ASSERT_GE(w->ui->cbxRFC->count(), 3);
    EXPECT_EQ(w->ui->cbxRFC->itemText(1), QStringLiteral("(Ninguno)"));
    EXPECT_EQ(w->ui->cbxTipoPersona->itemText(1), QStringLiteral("Ninguna"));
    EXPECT_EQ(w->ui->cbxRFC->itemText(w->ui->cbxRFC->count() - 1), QStringLiteral("[Alta RFC]"));
    EXPECT_EQ(w->ui->cbxIDRFC->count(), w->ui->cbxRFC->count());
    // The date decides the number.
    w->ui->dtpFecha->setDate(QDate(2024, 2, 10));
    EXPECT_EQ(w->ui->edtNumPoliza->text(), QStringLiteral("10"));
}

// Another user saved an entry under the number the window proposed: the save
// takes the next one, leaves the other entry as it was and says so once the
// unit of work has ended.
TEST_F(PolizaDiario, ProposedNumberTakenMeanwhileSavesUnderTheNext) {
    abre();
    ASSERT_EQ(w->ui->edtNumPoliza->text(), QStringLiteral("1"));
    const int otra =
        func->AltaPoliza(1, 2024, 3, func->IDTipoPolizaPorTipo(QStringLiteral("Diario")),
                         QStringLiteral("De otro usuario"), {}, {}, {}, QDateTime(QDate(2024, 3, 2), {}), 0, {});
    ASSERT_GT(otra, 0);
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 500);
    lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 500);
    dlg->answerChoice(1);  // "Continuar"
    w->ui->btnGuardar->click();
    ASSERT_EQ(dlg->shown().size(), 2) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->shown()[0].text, QStringLiteral("La póliza se guardó con el número 2"));
    EXPECT_EQ(dlg->shown()[1].kind, qv::ui::ScriptedDialogs::Kind::Choice);
    EXPECT_EQ(w->ui->edtNumPoliza->text(), QStringLiteral("2"));
    ASSERT_GT(w->IDPoliza, 0);
    EXPECT_NE(w->IDPoliza, otra);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idpoliza = :p AND numpoliza = 2 "
                                 "AND descripcion = 'Póliza Diario 2'"),
                  {{"p", w->IDPoliza}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE idpoliza = :p AND numpoliza = 2"),
                  {{"p", w->IDPoliza}}),
              2);
    // The other user's entry: its header as written, nothing of this save.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idpoliza = :p AND numpoliza = 1 "
                                 "AND descripcion = 'De otro usuario'"),
                  {{"p", otra}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"polizas documentos\" WHERE idpoliza = :p"), {{"p", otra}}), 0);
}

TEST_F(PolizaDiario, MovementLinesShareTheHeadingOfTheirMajorAccount) {
    abre();
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 100);
    lineaLibre(QStringLiteral("601.8"), QStringLiteral("Cargo"), 50);
    lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 150);
    qv::ui::Grid *g = w->ui->grdConta;
    // heading 601, two lines, heading 101, one line.
    ASSERT_EQ(g->rowCount(), 6);
    EXPECT_EQ(g->cell(W::ccSubCta, 1), QStringLiteral("601"));
    EXPECT_TRUE(g->cell(W::ccCargo, 1).isEmpty());
    EXPECT_EQ(g->cell(W::ccCargo, 2), QStringLiteral("100.00"));
    EXPECT_EQ(g->cell(W::ccCargo, 3), QStringLiteral("50.00"));
    EXPECT_EQ(g->cell(W::ccSubCta, 4), QStringLiteral("101"));
    EXPECT_EQ(g->cell(W::ccAbono, 5), QStringLiteral("150.00"));
    EXPECT_EQ(w->ui->edtCargos->text(), QStringLiteral("       150.00"));
    EXPECT_EQ(w->ui->edtAbonos->text(), QStringLiteral("       150.00"));
    // Document sequence 1, 2, 3 in the document grid; the empty row was used.
    qv::ui::Grid *d = w->ui->grdPolizaDoc;
    ASSERT_EQ(d->rowCount(), 4);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(d->cell(W::cdIDDocumentoRef, r), QString::number(r));
    EXPECT_TRUE(w->InformacionPendiente());
}

TEST_F(PolizaDiario, FreeLinesSavedLoadedPrintedAndDeletedWithEverything) {
    const Conteo antes = conteo();
    abre();
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 1234);
    lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 1234);
    dlg->answerChoice(1);  // "Continuar"
    w->ui->btnGuardar->click();
    ASSERT_EQ(dlg->shown().size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg->shown()[0].kind, qv::ui::ScriptedDialogs::Kind::Choice);
    EXPECT_EQ(dlg->shown()[0].choices, (QStringList{QStringLiteral("Sí, terminar"), QStringLiteral("Continuar")}));
    EXPECT_EQ(dlg->shown()[0].focused, 1);
    const int idPoliza = w->IDPoliza;
    ASSERT_GT(idPoliza, 0);
    EXPECT_EQ(conteo(), (Conteo{antes.polizas + 1, antes.documentos + 2, antes.detalles + 2, antes.movimientos + 2,
                                antes.registros + 2}));
    EXPECT_FALSE(w->ui->grdPolizaDoc->cell(W::cdIDPolizaDoc, 1).isEmpty());
    EXPECT_FALSE(w->InformacionPendiente());
    // The movements: one movement number, the free line's reference to its entry.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE idpoliza = :p"),
                  {{"p", idPoliza}}),
              1);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE idpoliza = :p AND documentoref = 'Diario' "
                           "AND iddocumentoref = :p AND tipopoliza = 'Diario' AND numpoliza = 1 AND esexenta = 1"),
            {{"p", idPoliza}}),
        2);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE idpoliza = :p AND tipomovimiento = 'Cargo'"),
            {{"p", idPoliza}}),
        12340000);

    // Clear, query March and load number 1 back.
    w->ui->btnLimpiarPoliza->click();
    EXPECT_EQ(w->ui->edtNumPoliza->text(), QStringLiteral("2"));
    w->ui->btnConsultar->click();
    EXPECT_TRUE(w->ui->cbxNumPoliza->isVisible());
    ASSERT_EQ(w->ui->cbxNumPoliza->count(), 2);
    w->ui->cbxNumPoliza->setCurrentIndex(1);
    w->cbxNumPolizaChange();
    EXPECT_EQ(w->IDPoliza, idPoliza);
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    qv::ui::Grid *d = w->ui->grdPolizaDoc;
    ASSERT_EQ(d->rowCount(), 4);  // two documents and the empty row for the next
    EXPECT_EQ(d->cell(W::cdAplicado, 1), QStringLiteral("1,234.00"));
    EXPECT_EQ(d->cellColor(W::cdTipoPol, 1), QColor(216, 228, 248));
    qv::ui::Grid *g = w->ui->grdConta;
    ASSERT_EQ(g->rowCount(), 5);  // a heading and a line per document
    EXPECT_EQ(g->cell(W::ccSubCta, 1), QStringLiteral("601"));
    EXPECT_EQ(g->cell(W::ccCargo, 2), QStringLiteral("1,234.00"));
    EXPECT_EQ(g->cell(W::ccAbono, 4), QStringLiteral("1,234.00"));
    EXPECT_FALSE(w->InformacionPendiente());

    // Printed listing.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("poliza.pdf"));
        w->ImprimePdf(pdf);
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(QStringLiteral("3 - 1 2024"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ESCUELA KEMPER URGATE SA DE CV"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Total póliza:"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("1,234.00"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Fecha de impresión"))) << texto.toStdString();
    }

    // Delete it: nothing of it stays.
    dlg->clear();
    w->ui->btnEliminarPoliza->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminó correctamente la póliza")});
    EXPECT_EQ(conteo(), antes);
    EXPECT_EQ(w->IDPoliza, 0);
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Guardar"));
}

// An expense paid from a sundry debtor's balance: the expense and its line,
// the debtor's payment, the expense, IVA and debtor movements; deleting the
// entry gives the debtor its balance back.
TEST_F(PolizaDiario, DebtorExpensePostsItsRegistersAndDeletionUndoesThem) {
    const int cuentaDeudor = cuenta(QStringLiteral("106"));
    exec(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, idcuentacontable, numdocumento, "
                        "ejercicio, mes, fecha, totalpagar) VALUES (1, 1, :c, 900, 2024, 3, :f, :t)"),
         {{"c", cuentaDeudor}, {"f", QDate(2024, 3, 1)}, {"t", QVariant::fromValue(qint64(1000) * 10000)}});
    const int deudor = int(uno(QStringLiteral("SELECT MAX(iddeudordiverso) FROM \"deudores diversos\"")));
    exec(QStringLiteral("INSERT INTO rfc (rfc, nombre, tipopersona) VALUES ('PAPE800101AB1', 'PAPELERA', 'Física')"));
    const int idRFC = int(uno(QStringLiteral("SELECT MAX(idrfc) FROM rfc")));
    auto saldo = [&] {
        return uno(QStringLiteral("SELECT saldoapagar FROM vista_deudores_diversos WHERE iddeudordiverso = :d"),
                   {{"d", deudor}});
    };
    ASSERT_EQ(saldo(), qint64(1000) * 10000);
    const Conteo antes = conteo();
    const qint64 gastos = cuantos("gastos");
    abre();
    const int gasto = cuenta(QStringLiteral("601.7")), iva = cuenta(QStringLiteral("112.1"));
    W::Documento d;
    d.referencia = QStringLiteral("F-77");
    d.tipoGasto = func->NomCuentaPorID(gasto);
    d.descripcion = QStringLiteral("Papelería");
    d.rfc = QStringLiteral("PAPE800101AB1");
    d.subtotal = Currency(100);
    d.iva = Currency(16);
    d.total = Currency(116);
    d.aplicado = Currency(116);
    d.tipoMovimiento = QStringLiteral("Cargo");
    d.nomCuentaFijo = func->NomCuentaFijoPorID(gasto);
    d.idCuentaContable = gasto;
    d.idRFC = idRFC;
    d.tipoPersona = QStringLiteral("Física");
    d.nomRFC = QStringLiteral("PAPELERA");
    d.idCuentaIVA = iva;
    d.porcIVA = Currency(16);
    d.esDeudor = true;
    d.idDeudorDiv = deudor;
    d.idCtaDeudor = cuentaDeudor;
    w->Doc = d;
    w->Tipo = W::TipoDocumento::DeudorDiverso;
    w->AgregarDocumento();
    EXPECT_EQ(w->ui->grdPolizaDoc->cell(W::cdTipoPol, 1), QStringLiteral("DEUDOR"));
    EXPECT_EQ(w->ui->grdPolizaDoc->cell(W::cdIDDocumento, 1), QString::number(deudor));
    w->AgregarMovimiento(func->NumCuentaPorID(gasto), d.referencia, gasto, Currency(100), {}, {}, d.descripcion);
    w->AgregarMovimiento(func->NumCuentaPorID(iva), d.referencia, iva, Currency(16), {}, {}, d.descripcion);
    w->AgregarMovimiento(func->NumCuentaPorID(cuentaDeudor), d.referencia, cuentaDeudor, {}, Currency(116), {},
                         d.descripcion);
    w->NumFactura = 77;
    dlg->answerChoice(1);
    w->ui->btnGuardar->click();
    ASSERT_GT(w->IDPoliza, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int idPoliza = w->IDPoliza;
    EXPECT_EQ(cuantos("gastos"), gastos + 1);
    EXPECT_EQ(saldo(), qint64(884) * 10000);
    struct Linea {
        int cuenta;
        const char *tipo;
        qint64 pesos;
    };
    for (const Linea &l : {Linea{gasto, "Cargo", 100}, Linea{iva, "Cargo", 16}, Linea{cuentaDeudor, "Abono", 116}})
        EXPECT_EQ(
            uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE idpoliza = :p AND idcuentacontable = :c "
                               "AND tipomovimiento = :t AND documento = 'Gastos D' AND documentoref = 'Deudor Div' "
                               "AND iddocumentoref = :d"),
                {{"p", idPoliza}, {"c", l.cuenta}, {"t", QString::fromLatin1(l.tipo)}, {"d", deudor}}),
            l.pesos * 10000)
            << l.tipo << " " << l.cuenta;
    EXPECT_EQ(uno(QStringLiteral(
                  "SELECT COUNT(*) FROM \"gastos detalles\" WHERE idgasto = (SELECT MAX(idgasto) FROM gastos)")),
              1);

    dlg->clear();
    w->ui->btnEliminarPoliza->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminó correctamente la póliza")});
    EXPECT_EQ(conteo(), antes);
    EXPECT_EQ(cuantos("gastos"), gastos);
    EXPECT_EQ(saldo(), qint64(1000) * 10000);
}

TEST_F(PolizaDiario, UnbalancedEntryIsRefusedBeforeAnythingIsWritten) {
    const Conteo antes = conteo();
    abre();
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 100);
    lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 99);
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Las sumas deben ser iguales, verifique")});
    EXPECT_EQ(conteo(), antes);
    EXPECT_EQ(w->IDPoliza, 0);
}

TEST_F(PolizaDiario, EntryChecks) {
    struct Caso {
        const char *nombre;
        std::function<void(W::Documento &)> cambia;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"sin cuenta", [](W::Documento &d) { d.idCuentaContable = 0; },
         "No esta seleccionado correctamente la cuenta: Fila = 1"},
        {"iva sin rfc",
         [](W::Documento &d) {
             d.iva = Currency(16);
             d.porcIVA = Currency(16);
             d.subtotal = Currency(100);
             d.total = Currency(116);
         },
         "Seleccione el rfc correctamente: Fila = 1"},
        {"iva sin porcentaje",
         [](W::Documento &d) {
             d.iva = Currency(16);
             d.subtotal = Currency(100);
             d.total = Currency(116);
             d.idRFC = 1;
             d.rfc = QStringLiteral("XAXX010101000");
         },
         "El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: Fila = 1"},
        {"porcentaje sin iva", [](W::Documento &d) { d.porcIVA = Currency(16); },
         "Debe estar en cero el total de iva, cuando se selecciona que no tiene: Fila = 1"},
        {"operaciones", [](W::Documento &d) { d.retISR = Currency(5); }, "Las operaciones no concuerdan. Fila = 1"},
        {"deudor sin deudor",
         [](W::Documento &d) {
             d.esDeudor = true;
             d.idCuentaIVA = 1;
         },
         "No esta seleccionado correctamente el deudor diverso: Fila = 1"},
    };
    const Conteo antes = conteo();
    abre();
    for (const Caso &c : casos) {
        w->LimpiarVentana();
        dlg->clear();
        W::Documento d;
        d.referencia = QStringLiteral("F-1");
        d.subtotal = Currency(100);
        d.total = Currency(100);
        d.aplicado = Currency(100);
        d.tipoMovimiento = QStringLiteral("Cargo");
        d.idCuentaContable = cuenta(QStringLiteral("601.7"));
        c.cambia(d);
        w->Doc = d;
        w->Tipo = W::TipoDocumento::CapturaLibre;
        w->AgregarDocumento();
        w->ui->btnGuardar->click();
        EXPECT_TRUE(dlg->texts().contains(QString::fromUtf8(c.mensaje)))
            << c.nombre << ": " << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(conteo(), antes);
}

// A refusal at any write of the save leaves nothing: not the header, not an
// earlier document, not a movement; the rows are unsaved again.
TEST_F(PolizaDiario, AFailureAtAnyStepOfTheSaveLeavesNothing) {
    const char *pasos[] = {"poliza", "documento", "polizadetalle", "documentoreg", "contabilidad"};
    const Conteo antes = conteo();
    for (const char *paso : pasos) {
        abre();
        lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 300);
        lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 300);
        // The second document fails (the first for the header).
        int vistos = 0;
        const QString nombre = QString::fromLatin1(paso);
        w->FallaInyectada = [&vistos, nombre](const QString &p) {
            if (p != nombre) return true;
            return nombre == QLatin1String("poliza") ? false : ++vistos < 2;
        };
        dlg->clear();
        w->ui->btnGuardar->click();
        EXPECT_EQ(conteo(), antes) << paso;
        EXPECT_EQ(w->IDPoliza, 0) << paso;
        EXPECT_TRUE(w->ui->grdPolizaDoc->cell(W::cdIDPolizaDoc, 1).isEmpty()) << paso;
        EXPECT_TRUE(w->InformacionPendiente()) << paso;
        ASSERT_FALSE(dlg->shown().isEmpty()) << paso;
        if (nombre == QLatin1String("poliza"))
            EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se registró correctamente la póliza. "))) << paso;
        else
            EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" Hubo errores al guardar la póliza. ")))
                << paso << ": " << dlg->lastText().toStdString();
        // Saved once the failure is gone.
        w->FallaInyectada = nullptr;
        dlg->clear();
        dlg->answerChoice(0);  // "Sí, terminar": the window clears
        w->ui->btnGuardar->click();
        EXPECT_EQ(cuantos("polizas"), antes.polizas + 1) << paso << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cuantos("contabilidad"), antes.movimientos + 2) << paso;
        EXPECT_EQ(w->IDPoliza, 0) << paso;  // cleared by "Sí, terminar"
        // The deletion takes it all away again.
        EXPECT_GT(func->EliminarPoliza(int(uno(QStringLiteral("SELECT MAX(idpoliza) FROM polizas")))), 0) << paso;
        EXPECT_EQ(conteo(), antes) << paso;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w.data();
    }
}

// Each procedure call of the save refused in turn, its movements' too: the
// entry is not saved, no table keeps anything of it, the rows are unsaved.
TEST_F(PolizaDiario, ARefusalAtAnyProcedureCallLeavesNothing) {
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w.data();
            }
            abre();
            lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 300);
            lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 300);
            dlg->clear();
            dlg->answerChoice(0);
        },
        [&] { w->ui->btnGuardar->click(); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_EQ(w->IDPoliza, 0);
            EXPECT_TRUE(w->InformacionPendiente());
            EXPECT_FALSE(dlg->shown().isEmpty());
        });
    EXPECT_GE(pasos, 4);
}

TEST_F(PolizaDiario, RemovingASavedDocumentDeletesItAtOnce) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    abre();
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 100, QStringLiteral("A"));
    lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 100, QStringLiteral("B"));
    dlg->answerChoice(1);
    w->ui->btnGuardar->click();
    ASSERT_GT(w->IDPoliza, 0);
    const qint64 movimientos = cuantos("contabilidad");
    // An unsaved third line, then remove the saved first one and the new one:
    // the entry would keep the abono of B alone, 0.00 against 100.00, so
    // nothing goes and the window says why.
    lineaLibre(QStringLiteral("601.8"), QStringLiteral("Cargo"), 40, QStringLiteral("C"));
    w->ui->grdPolizaDoc->setChecked(0, 1, true);
    w->ui->grdPolizaDoc->setChecked(0, 3, true);
    dlg->clear();
    w->ui->btnEliminarSel->click();
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral(" no cuadra: cargos 0.00, abonos 100.00")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(cuantos("contabilidad"), movimientos);
    EXPECT_EQ(cuantos("polizas documentos"), 2);
    EXPECT_EQ(w->ui->grdPolizaDoc->cell(W::cdReferencia, 1), QStringLiteral("A"));
    // Both saved documents at once leave nothing to balance: they go at once,
    // with the unsaved one.
    w->ui->grdPolizaDoc->setChecked(0, 2, true);
    dlg->clear();
    w->ui->btnEliminarSel->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(cuantos("contabilidad"), movimientos - 2);
    EXPECT_EQ(cuantos("polizas documentos"), 0);
}

TEST_F(PolizaDiario, ClosingAsksOnlyWithUnsavedDocuments) {
    abre();
    EXPECT_TRUE(w->FormCloseQuery());
    EXPECT_TRUE(dlg->shown().isEmpty());
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 100);
    dlg->answer(qv::ui::Answer::No);
    EXPECT_FALSE(w->FormCloseQuery());
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    // Clearing with pending data asks too, and No keeps the rows.
    dlg->answer(qv::ui::Answer::No);
    w->ui->btnLimpiarPoliza->click();
    EXPECT_EQ(
        dlg->lastText(),
        QStringLiteral("Tiene información pendiente de guardar, se borrarán los datos capturados ¿Desea continuar?"));
    EXPECT_EQ(w->ui->grdPolizaDoc->cell(W::cdAplicado, 1), QStringLiteral("100.00"));
}

TEST_F(PolizaDiario, LoadingChecksYearMonthAndNumber) {
    abre();
    w->ui->btnConsultar->click();
    struct Caso {
        const char *ejercicio, *mes, *mensaje;
    };
    const Caso casos[] = {{"1900", "3", "Capture un ejercicio válido"},
                          {"2024", "13", "Capture un mes válido"},
                          {"2024", "3", "No se encontró la póliza seleccionada"}};
    for (const Caso &c : casos) {
        dlg->clear();
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        w->ui->edtMes->setText(QString::fromLatin1(c.mes));
        w->ui->cbxNumPoliza->setCurrentIndex(0);
        w->cbxNumPolizaChange();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.ejercicio << "/" << c.mes;
    }
    EXPECT_EQ(w->IDPoliza, 0);
}

// Each document's last movement is ruled below, on screen and on paper.  An
// entry of two free lines loaded back: grdConta holds the 601 heading (1),
// its line (2), the 101 heading (3) and its line (4), so the separators are
// rows 2 and 4; the print grid copies them two rows down (4 and 6), after
// its three title rows, with the total at 7 and the empty row at 8.
TEST_F(PolizaDiario, DocumentSeparatorsRuledOnScreenAndOnPaper) {
    abre();
    lineaLibre(QStringLiteral("601.7"), QStringLiteral("Cargo"), 1234);
    lineaLibre(QStringLiteral("101.1"), QStringLiteral("Abono"), 1234);
    dlg->answerChoice(1);  // "Continuar"
    w->ui->btnGuardar->click();
    ASSERT_GT(w->IDPoliza, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    w->ui->btnLimpiarPoliza->click();
    w->ui->btnConsultar->click();
    ASSERT_EQ(w->ui->cbxNumPoliza->count(), 2);
    w->ui->cbxNumPoliza->setCurrentIndex(1);
    w->cbxNumPolizaChange();
    ASSERT_EQ(w->ui->grdConta->rowCount(), 5);
    EXPECT_EQ(w->Separadores, (QList<int>{2, 4}));

    // 1 top, 2 left, 4 right, 8 bottom.
    struct Caso {
        int fila, pantalla;
    };
    for (const Caso &k : {Caso{0, 15}, Caso{1, 2}, Caso{2, 8}, Caso{3, 0}, Caso{4, 8}})
        for (int c : {W::ccSubCta, W::ccAbono}) EXPECT_EQ(w->BordesConta(c, k.fila), k.pantalla) << k.fila;

    w->ArmaGridImpresion();
    ASSERT_EQ(w->ui->grdContaImp->rowCount(), 9);
    EXPECT_EQ(w->ui->grdContaImp->cell(2, 7), QStringLiteral("Total póliza: "));
    struct CasoImp {
        int fila, pantalla, papel;
    };
    const CasoImp impresion[] = {
        {0, 15, 15}, {1, 15, 15}, {2, 15, 15},
        {3, 2, 2},          // the first movement row
        {4, 8, 8},          // the first document's last line
        {5, 0, 2},          // on paper closed on the left under the separator
        {6, 8, 8},          // the second document's last line
        {7, 0, 2 | 8},      // the total row, below the separator: left, and ruled below
        {8, 2, 2},          // the last row
    };
    for (const CasoImp &k : impresion) {
        EXPECT_EQ(w->BordesImpresion(1, k.fila, false), k.pantalla) << k.fila;
        EXPECT_EQ(w->BordesImpresion(1, k.fila, true), k.papel) << k.fila;
    }

    // On screen the line under row 2 is drawn black; row 3 has none.
    qv::ui::Grid *g = w->ui->grdConta;
    g->resize(800, 300);
    const QImage imagen = g->viewport()->grab().toImage();
    const auto negro = [&](int fila) {
        const QRect r = g->visualRect(g->model()->index(fila, W::ccDescripcion));
        return qGray(imagen.pixel(r.center().x(), r.bottom() - 1)) < 60;
    };
    EXPECT_TRUE(negro(2));
    EXPECT_FALSE(negro(3));
    EXPECT_TRUE(negro(4));
}

TEST_F(PolizaDiario, ExcelFileNameAndPrintGridTotals) {
    abre();
    w->ui->dtpFecha->setDate(QDate(2024, 3, 1));
    w->ui->edtNumPoliza->setText(QStringLiteral("12"));
    EXPECT_EQ(w->NombreArchivoPoliza(), QStringLiteral("POLIZA 3 - 12 2024"));
    EXPECT_EQ(w->TituloPoliza(), QStringLiteral("POLIZA  3 - 12 2024"));
    // No movement lines: titles, a zero total row and an empty row.
    w->ArmaGridImpresion();
    qv::ui::Grid *p = w->ui->grdContaImp;
    ASSERT_EQ(p->rowCount(), 5);
    EXPECT_EQ(p->cell(0, 1), QStringLiteral("PÓLIZA DE DIARIO"));
    EXPECT_EQ(p->cell(4, 2), QStringLiteral("CARGO"));
    EXPECT_EQ(p->cell(2, 3), QStringLiteral("Total póliza: "));
    EXPECT_EQ(p->cell(4, 3), QStringLiteral("0.00"));
    EXPECT_EQ(p->cell(5, 3), QStringLiteral("0.00"));
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("p.xlsx"));
    QString propuesto;
    w->ArchivoExcel = [&](const QString &pr) {
        propuesto = pr;
        return archivo;
    };
    w->ui->btnEnviarXLS->click();
    EXPECT_EQ(propuesto, QStringLiteral("POLIZA 3 - 12 2024.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(archivo));
}

}  // namespace

// Attaching fiscal folios: a folder of stamped CFDI files is matched to the
// listed documents by series, folio and RFC; unmatched rows are left alone
// and "Guardar" stores only UUIDs attached to documents that had none.
#include "ServiciosFixture.h"
#include "sat/FolioCFDI.h"
#include "sat/TfrmAgregarDatosDoc.h"
#include "ui_TfrmAgregarDatosDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qv::test {
// From CfdiTestSupport.h, whose printer of texts the database fixture has too.
QString satPath(const QString &relative);

namespace {

// Tests the path of a fiscal folio from an XML file to the invoice table. The first test checks
// the reader alone, FolioCFDI::lee(), on files built by cfdi32() and on sample files. The
// fixture's tests then drive the window in the order a user would: list the invoices of a period,
// choose a folder, attach, save. The grid shows what is attached before anything is stored, so the
// tests read the grid first and the database only after "Guardar".
QString muestras() {
    return qv::test::satPath(QStringLiteral("samples/"));
}

// A CFDI 3.2 of our own (the SAT's samples are 3.3 and 4.0).
QByteArray cfdi32(const char *serie, const char *folio, const char *tipo, const char *receptor, const char *uuid) {
    QByteArray x = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                   R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" version="3.2" serie=")" +
                   QByteArray(serie) + "\" folio=\"" + folio + "\" tipoDeComprobante=\"" + tipo +
                   R"("><cfdi:Emisor rfc="EKU9003173C9"/><cfdi:Receptor rfc=" )" + receptor + " \"/>";
    if (*uuid)
        x += R"(<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" )"
             R"(version="1.0" UUID=")" +
             QByteArray(uuid) + "\"/></cfdi:Complemento>";
    return x + "</cfdi:Comprobante>";
}

// The file is closed when f goes out of scope, so its content is complete on disk once the
// function returns. The ASSERT leaves only this helper, not the test that called it.
void escribe(const QString &ruta, const QByteArray &datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

TEST(FolioCFDI, ReadsWhatTheMatchNeeds) {
    QTemporaryDir dir;
    escribe(dir.filePath(QStringLiteral("a.xml")), cfdi32("B", "015", "ingreso", "XEXX010101000", "U-32"));
    escribe(dir.filePath(QStringLiteral("n.xml")), cfdi32("B", "16", "egreso", "XEXX010101000", "U-33"));
    escribe(dir.filePath(QStringLiteral("s.xml")), cfdi32("", "7", "ingreso", "XEXX010101000", ""));
    escribe(dir.filePath(QStringLiteral("r.xml")), "<html>no");
    // The reader takes 3.2 but not 2.2. The replacement touches only the document's own version,
    // because the XML declaration and the stamp carry "1.0".
    QByteArray v22 = cfdi32("B", "1", "ingreso", "X", "U");
    v22.replace("version=\"3.2\"", "version=\"2.2\"");
    escribe(dir.filePath(QStringLiteral("v.xml")), v22);
    struct Caso {
        QString ruta;
        bool valido;
        const char *clave, *receptor, *uuid;
    };
    // What each built file shows: a.xml has folio "015" and must give the key B15, without the
    // leading zero; s.xml has no series and no stamp, yet is valid with the bare folio as key and
    // an empty UUID. An "egreso", a broken XML, an old version and a file that does not exist all
    // come back as not valid. The last sample keeps its UUID in lower case, as written in the
    // file.
    const Caso casos[] = {
        {dir.filePath(QStringLiteral("a.xml")), true, "B15", "XEXX010101000", "U-32"},
        {dir.filePath(QStringLiteral("s.xml")), true, "7", "XEXX010101000", ""},
        {dir.filePath(QStringLiteral("n.xml")), false, "", "", ""},
        {dir.filePath(QStringLiteral("r.xml")), false, "", "", ""},
        {dir.filePath(QStringLiteral("v.xml")), false, "", "", ""},
        {dir.filePath(QStringLiteral("no-existe.xml")), false, "", "", ""},
        {muestras() + QStringLiteral("cfdiutils_cfdi33-real.xml"), true, "H11541", "DIM8701081LA",
         "CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC"},
        {muestras() + QStringLiteral("cfdiutils_cfdi40-real.xml"), true, "O52375239", "COSC8001137NA",
         "C2832671-DA6D-11EF-A83D-00155D012007"},
        {muestras() + QStringLiteral("satcfdi_cfdv33-signed-tfd.xml"), true, "A123ABC", "BASJ600902KL9",
         "ea8152af-b116-4812-817a-3b4f9617c99c"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        const FolioCFDI d = FolioCFDI::lee(c.ruta);
        EXPECT_EQ(d.valido, c.valido);
        // For a file that is not valid the other fields are not compared; the empty texts in its
        // row only fill the struct.
        if (!c.valido) continue;
        EXPECT_EQ(d.clave(), QString::fromLatin1(c.clave));
        EXPECT_EQ(d.rfcReceptor, QString::fromLatin1(c.receptor));
        EXPECT_EQ(d.uuid, QString::fromLatin1(c.uuid));
    }
}

class AgregarDatosDoc : public ServiciosSat {
protected:
    // Returns a value and so can only use EXPECT; the pointer may come back null after a reported
    // failure.
    TfrmAgregarDatosDoc *abreVentana() {
        auto *w = abre<TfrmAgregarDatosDoc>("TfrmAgregarDatosDoc", "  -  AGREGAR EL FOLIO FISCAL A COMPROBANTES");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Lists the whole of 2024, from month 1 to month 12, so the invoices of the fixture fall
    // inside the period.
    void ejecuta(TfrmAgregarDatosDoc *w) {
        w->ui->edtInicial->setText(QStringLiteral("1"));
        w->ui->edtFinal->setText(QStringLiteral("12"));
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    }
    // The row of an invoice number in the sales list.
    int fila(TfrmAgregarDatosDoc *w, const QString &numero) {
        for (int r = 1; r < w->ui->grdFacturas->rowCount(); ++r)
            if (w->ui->grdFacturas->cell(1, r) == numero) return r;
        ADD_FAILURE() << numero.toStdString();
        return 0;
    }
    // Reads the table and not the grid, so it tells a stored UUID from one that is only attached.
    QString uuidGuardado(int id) { return texto("SELECT uuid FROM facturas WHERE idfactura = :f", {{"f", id}}); }
};

TEST_F(AgregarDatosDoc, FolderAttachesUuidsToMatchingRowsOnly) {
    // Each invoice stands for one outcome: H11541 and O52375239 match sample files, H11542 has the
    // right series and RFC but no file with its folio, B15 matches in spite of a leading zero, B16
    // has only an "egreso" file, and T20 already has a UUID in the books.
    const int h41 = factura(11541, {}, "H", QStringLiteral("DIM8701081LA"));
    const int o = factura(52375239, {}, "O", QStringLiteral("COSC8001137NA"));
    const int h42 = factura(11542, {}, "H", QStringLiteral("DIM8701081LA"));
    const int b15 = factura(15, {}, "B");
    const int b16 = factura(16, {}, "B");
    const int t20 = factura(20, uuidDePrueba(20), "T");

    QTemporaryDir dir;
    for (const char *m : {"cfdiutils_cfdi33-real.xml", "cfdiutils_cfdi40-real.xml", "satcfdi_cfdv33-signed-tfd.xml"})
        ASSERT_TRUE(QFile::copy(muestras() + QLatin1String(m), dir.filePath(QLatin1String(m))));
    // The same stamped file twice: one row only.
    ASSERT_TRUE(QFile::copy(muestras() + QStringLiteral("cfdiutils_cfdi33-real.xml"),
                            dir.filePath(QStringLiteral("copia.xml"))));
    escribe(dir.filePath(QStringLiteral("b15.xml")), cfdi32("B", "015", "ingreso", "XEXX010101000", "U-B15"));
    escribe(dir.filePath(QStringLiteral("b16.xml")), cfdi32("B", "16", "egreso", "XEXX010101000", "U-B16"));
    // Series and folio match T20, but the UUID is a different one, so an overwrite would show at
    // once.
    escribe(dir.filePath(QStringLiteral("t20.xml")), cfdi32("T", "20", "ingreso", "XEXX010101000", "U-T20"));
    // Cut off in the first tag: an unreadable file must not stop the rest of the folder from being
    // processed.
    escribe(dir.filePath(QStringLiteral("roto.xml")), "<cfdi:Comprobante");

    TfrmAgregarDatosDoc *w = abreVentana();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ui->PageControl->isTabVisible(0));
    EXPECT_FALSE(w->ui->PageControl->isTabVisible(1));
    ejecuta(w);
    qv::ui::Grid *g = w->ui->grdFacturas;
    // The heading plus the six invoices created above. It is a lower bound, so other rows in the
    // list do no harm.
    ASSERT_GE(g->rowCount(), 7);

    // A cancelled folder choice leaves no folder, and without one nothing is read.
    QTest::mouseClick(w->ui->btnExaminar, Qt::LeftButton);
    // No answer was queued, and the scripted dialog then acts as if the user had cancelled.
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown().first().kind, qv::ui::ScriptedDialogs::Kind::File);
    EXPECT_EQ(dlg->shown().first().file, qv::ui::FileQuestion::Folder);
    EXPECT_EQ(w->ui->edtDirectorio->text(), QString());
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe seleccionar la carpeta donde se encuentran los xml"));

    // The answer has to be queued before the click, because the dialog is answered while the click
    // is being handled.
    dlg->answerFile(dir.path());
    QTest::mouseClick(w->ui->btnExaminar, Qt::LeftButton);
    EXPECT_EQ(w->ui->edtDirectorio->text(), QDir::toNativeSeparators(dir.path()));
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    struct Esperado {
        const char *numero;
        QString uuid, archivo;
    };
    // An empty archivo means that the file column stays blank. T20 keeps the UUID from the books
    // and gets no file, although t20.xml has its key. H11541 has to name the original sample and
    // not copia.xml, which has the same content.
    const Esperado esperados[] = {
        {"H11541", QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC"), QStringLiteral("cfdiutils_cfdi33-real.xml")},
        {"O52375239", QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"),
         QStringLiteral("cfdiutils_cfdi40-real.xml")},
        {"B15", QStringLiteral("U-B15"), QStringLiteral("b15.xml")},
        {"H11542", QString(), QString()},
        {"B16", QString(), QString()},
        {"T20", uuidDePrueba(20), QString()},
    };
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.numero);
        const int r = fila(w, QString::fromLatin1(e.numero));
        EXPECT_EQ(g->cell(8, r), e.uuid);
        EXPECT_EQ(g->cell(9, r),
                  e.archivo.isEmpty() ? QString() : QFileInfo(dir.filePath(e.archivo)).absoluteFilePath());
        // Only a UUID read from the books is painted; one attached stays white.
        EXPECT_EQ(g->cellColor(8, r).isValid(), qstrcmp(e.numero, "T20") == 0);
    }

    // A row button attaches whatever file is chosen.
    escribe(dir.filePath(QStringLiteral("suelto.xml")), cfdi32("Z", "1", "ingreso", "OTRO", "U-SUELTO"));
    // The button sits in column 9, the one that also holds the path of the attached file.
    auto *boton = qobject_cast<QPushButton *>(g->cellWidget(fila(w, QStringLiteral("H11542")), 9));
    ASSERT_NE(boton, nullptr);
    QTest::mouseClick(boton, Qt::LeftButton);  // cancelled: the row keeps no file
    EXPECT_EQ(g->cell(8, fila(w, QStringLiteral("H11542"))), QString());
    dlg->answerFile(dir.filePath(QStringLiteral("suelto.xml")));
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(dlg->shown().last().filter, QStringLiteral("XML files (*.xml *.XML)"));
    EXPECT_EQ(g->cell(8, fila(w, QStringLiteral("H11542"))), QStringLiteral("U-SUELTO"));

    // Forgets the questions shown so far, so that the empty list after the click speaks for
    // "Guardar" alone.
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << "Guardar shows nothing";
    EXPECT_EQ(uuidGuardado(h41), QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC"));
    EXPECT_EQ(uuidGuardado(o), QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));
    EXPECT_EQ(uuidGuardado(b15), QStringLiteral("U-B15"));
    EXPECT_EQ(uuidGuardado(h42), QStringLiteral("U-SUELTO"));
    // B16 got no file, so saving must leave its UUID empty.
    EXPECT_EQ(uuidGuardado(b16), QString());
    EXPECT_EQ(uuidGuardado(t20), uuidDePrueba(20));
    // After saving, the attached UUID is painted like one read from the books; before the click
    // the same cell had no colour.
    EXPECT_EQ(g->cellColor(8, fila(w, QStringLiteral("B15"))), QColor(216, 228, 248));

    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    // The heading and one more row are what is left of the list after cancelling.
    EXPECT_EQ(g->rowCount(), 2);
}

TEST_F(AgregarDatosDoc, PeriodChecks) {
    TfrmAgregarDatosDoc *w = abreVentana();
    struct Caso {
        const char *del, *al, *ejercicio, *mensaje;
    };
    // The row "1" to "0" fixes the order of the checks: 0 is also lower than 1, but the message
    // has to be about the final month, so each month is checked by itself before the two are
    // compared. An empty month counts as invalid, like 0.
    const Caso casos[] = {
        {"0", "5", "2024", "Capture un mes inicial válido"},
        {"", "5", "2024", "Capture un mes inicial válido"},
        {"1", "0", "2024", "Capture un mes final válido"},
        {"1", "5", "1900", "Capture el ejercicio válido"},
        {"6", "5", "2024", "El mes final debe ser mayor o igual al mes inicial"},
    };
    for (const Caso &c : casos) {
        w->ui->edtInicial->setText(QString::fromLatin1(c.del));
        w->ui->edtFinal->setText(QString::fromLatin1(c.al));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
    }
    // "A la Fecha" lists everything up to the day, of any year.
    factura(701, {}, "T");
    // Searches the grid anew on each call, so the same lambda serves both runs. It captures the
    // pointer, not the content of the list.
    const auto listada = [w] {
        for (int r = 1; r < w->ui->grdFacturas->rowCount(); ++r)
            if (w->ui->grdFacturas->cell(1, r) == QStringLiteral("T701")) return true;
        return false;
    };
    QTest::mouseClick(w->ui->rbtALaFecha, Qt::LeftButton);
    // Both sides of the limit: the invoice is listed up to 20 May and no longer up to 19 May, so
    // the chosen day itself is included.
    w->ui->dtpFecha->setDate(QDate(2024, 5, 20));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(listada());
    w->ui->dtpFecha->setDate(QDate(2024, 5, 19));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_FALSE(listada());

    // The purchase side shows its three lists.
    w->ui->cbxTipoDocumento->setCurrentIndex(1);
    // Changing the document type swaps the tabs at once, before anything is listed: the sales tab
    // goes and tabs 1 to 3 appear.
    EXPECT_FALSE(w->ui->PageControl->isTabVisible(0));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(w->ui->PageControl->isTabVisible(i));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
}

}  // namespace
}  // namespace qv::test

// The file reconciliation on invoices of March 2030 of series CA: a
// workbook with a document the books lack, one with another amount, one
// cancelled in the books and one the books hold as given; the documents
// of the books the workbook lacks; the refusals before anything is
// compared; purchases found by name or RFC and credit notes by note and
// invoice; the difference grid read back from Excel.
#include "documents/FormatoReporte.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/ConciliacionArchivos.h"
#include "reports/TfrmConciliaArchivos.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmConciliaArchivos.h"
#include "tests/support/Bytes.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace qv::documents;

using qv::test::money;
using Conciliacion = ConciliacionArchivos;

namespace {

const QStringList kEncabezadosFacturacion{"FECHA", "SERIE", "FACTURA", "SUC", "IMPORTE"};

class ConciliaArchivos : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        factura(501, "100", QDate(2030, 3, 5));
        factura(502, "200", QDate(2030, 3, 6));
        factura(503, "50", QDate(2030, 3, 7));
        const int cancelada = factura(504, "100", QDate(2030, 3, 8));
        ASSERT_GT(f().CancelarFactura(cancelada), 0) << f().MensajeError.toStdString();
        factura(505, "10", QDate(2030, 4, 2));
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // A customer invoice of series CA for `subtotal` plus 16 % IVA.
    int factura(qint64 numero, const char *subtotal, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "CA");
        m.importe = m.subtotal = money(subtotal);
        m.iva = qv::Currency::fromRaw(m.subtotal.raw() * 16 / 100);
        m.totalPagar = m.subtotalAntRet = m.subtotal + m.iva;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // A workbook of its headings and rows, written as the program writes one.
    QString libro(const char *nombre, const QStringList &encabezados, const QList<QStringList> &filas) {
        QStandardItemModel m(int(filas.size()), int(encabezados.size()));
        m.setHorizontalHeaderLabels(encabezados);
        for (int r = 0; r < filas.size(); ++r)
            for (int c = 0; c < filas[r].size(); ++c) m.setItem(r, c, new QStandardItem(filas[r][c]));
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        qv::sheet::exportarExcel(ruta, m);
        return ruta;
    }
    // The workbook of the main case: the fifth row comes after a blank one
    // and is not read.
    QString libroFacturacion() {
        return libro("conciliacion.xlsx", kEncabezadosFacturacion,
                     {{"05/03/2030", "CA", "501", "1", "116"},
                      {"06/03/2030", "CA", "502", "1", "200"},
                      {"07/03/2030", "CA", "509", "1", "75.50"},
                      {"08/03/2030", "CA", "504", "1", "116"},
                      {"", "", "", "", ""},
                      {"07/03/2030", "CA", "503", "1", "58"}});
    }
    TfrmConciliaArchivos *abre() {
        w = new TfrmConciliaArchivos;
        w->show();
        return w;
    }
    // The workbook chosen with "Explorar..." and sent to the grid.
    void carga(const QString &archivo) {
        dlg->answerFile(archivo);
        QTest::mouseClick(w->ui->btnSelArchivo, Qt::LeftButton);
        EXPECT_EQ(w->ui->edtArchivo->text(), archivo);
        dlg->clear();
        ASSERT_TRUE(w->ui->btnEnviar->isEnabled());
        QTest::mouseClick(w->ui->btnEnviar, Qt::LeftButton);
    }
    void marzo() {
        qv::test::estados::escribe(w->ui->edtInicial, QStringLiteral("3"));
        qv::test::estados::escribe(w->ui->edtFinal, QStringLiteral("3"));
        qv::test::estados::escribe(w->ui->edtEjercicio, QStringLiteral("2030"));
    }
    static QString datos(QTableView *g) { return qv::test::estados::volcado(g, 1); }

    QTemporaryDir dir;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmConciliaArchivos> w;
};

// The workbook against March 2030: its rows the books lack (CA509), hold
// with another amount (CA502) or hold cancelled (CA504) to be loaded, with
// their difference; CA503, of the books and after the workbook's first
// blank row, to be removed; April's CA505 outside the period.
TEST_F(ConciliaArchivos, MissingDifferentAndExtraDocuments) {
    abre();
    EXPECT_EQ(w->ui->cbxTipoArchivo->currentText(), QStringLiteral("FACTURACION"));
    EXPECT_TRUE(w->ui->rbNacionales->isChecked());
    EXPECT_TRUE(w->ui->pnlPeriodo->isVisible());
    EXPECT_FALSE(w->ui->pnlFecha->isVisible());
    carga(libroFacturacion());
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    const auto *archivo = static_cast<ModeloRejilla *>(w->ui->grdArchivo->model());
    EXPECT_EQ(archivo->celda(3, 0), QStringLiteral("FACTURA"));
    EXPECT_EQ(archivo->celda(3, 3), QStringLiteral("509"));
    marzo();
    dlg->clear();
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    qv::test::estados::comoEsperado(datos(w->ui->grdDifCargarSis), "concilia_cargar");
    qv::test::estados::comoEsperado(datos(w->ui->grdDifBorrarSis), "concilia_borrar");
    EXPECT_EQ(w->ui->PageControl->currentWidget(), w->ui->tbsDifCargarSis);

    // Up to a date: April's invoice joins the ones to remove.
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton, {}, QPoint(6, w->ui->rbALaFecha->height() / 2));
    EXPECT_TRUE(w->ui->pnlFecha->isVisible());
    w->ui->dtpFecha->setDate(QDate(2030, 4, 30));
    w->ui->chkDifCargar->setChecked(false);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString borrar = datos(w->ui->grdDifBorrarSis);
    EXPECT_TRUE(borrar.contains(QStringLiteral("|CA503|"))) << borrar.toStdString();
    EXPECT_TRUE(borrar.contains(QStringLiteral("|CA505|"))) << borrar.toStdString();
    // The grid whose box was not ticked keeps its rows.
    qv::test::estados::comoEsperado(datos(w->ui->grdDifCargarSis), "concilia_cargar");
    // "Limpiar pantalla" empties both difference grids; the workbook stays.
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    for (QTableView *g : {w->ui->grdDifCargarSis, w->ui->grdDifBorrarSis})
        EXPECT_EQ(datos(g), QStringLiteral("|||||\n"));
    EXPECT_EQ(archivo->celda(3, 3), QStringLiteral("509"));
}

// The difference grid in Excel under its proposed name, read back.
TEST_F(ConciliaArchivos, DifferencesReadBackFromExcel) {
    abre();
    carga(libroFacturacion());
    marzo();
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString salida = dir.filePath(QStringLiteral("diferencias.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(salida);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.contains(QStringLiteral("DIF. CARGAR "))) << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, salida);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(salida, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("FECHA|FACTURA|SUC|IMPORTE|DIFERENCIA"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("07/03/2030|CA509|1|75.5|"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("CA502|1|200|-32"))) << filas.toStdString();
}

// Each refusal: its one message, the field with the focus where it names
// one, and both difference grids still empty.
TEST_F(ConciliaArchivos, RefusalsLeaveTheGridsEmpty) {
    const QString bueno = libroFacturacion();
    const QString sinTitulos = libro("sin_titulos.xlsx", {"DIA", "SERIE", "NUMERO", "SUC", "IMPORTE"},
                                     {{"05/03/2030", "CA", "501", "1", "116"}});
    const QString importeMalo =
        libro("importe.xlsx", kEncabezadosFacturacion,
              {{"05/03/2030", "CA", "501", "1", "116"}, {"06/03/2030", "CA", "502", "1", "12abc"}});
    const QString fechaMala = libro("fecha.xlsx", kEncabezadosFacturacion, {{"31/02/2030", "CA", "501", "1", "116"}});
    const QString xls = dir.filePath(QStringLiteral("viejo.xls"));
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(qv::test::bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(504, '\0'));
    f.close();
    struct Caso {
        const char *nombre;
        QString archivo;  // empty: none loaded
        const char *ini, *fin, *ej;
        bool marcas;
        const char *mensaje;  // the start of the one message
        const char *foco;     // nullptr: the focus is not checked
    };
    const Caso casos[] = {
        {"xls binario", xls, "3", "3", "2030", true, "El archivo ", nullptr},
        {"sin archivo", {}, "3", "3", "2030", true, " No está cargado el archivo. ", nullptr},
        {"sin títulos", sinTitulos, "3", "3", "2030", true,
         " La columna No. 1 debe ser la fecha de la factura.  La columna No. 3 debe ser el número de la factura. ",
         nullptr},
        {"letras en el año", bueno, "3", "3", "2O30", true, "'2O30' no es un valor entero válido", "edtEjercicio"},
        {"letras en el mes", bueno, "l", "3", "2030", true, "'l' no es un valor entero válido", "edtInicial"},
        {"mes final menor", bueno, "4", "3", "1900", true, "El mes final debe ser mayor o igual al mes inicial",
         "edtFinal"},
        {"año 1900", bueno, "3", "3", "1900", true, "Seleccione un ejercicio válido", "edtEjercicio"},
        {"mes 13", bueno, "3", "13", "2030", true, "Capture un mes válido", "edtFinal"},
        {"sin diferencias", bueno, "3", "3", "2030", false, "Debe seleccionar un tipo de diferencia a comparar",
         nullptr},
        {"importe con letras", importeMalo, "3", "3", "2030", true,
         "El importe '12abc' del renglón 3 del archivo no es un valor numérico válido.", nullptr},
        {"fecha que no existe", fechaMala, "3", "3", "2030", true,
         "La fecha '31/02/2030' del renglón 2 del archivo no es una fecha válida.", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        if (!c.archivo.isEmpty()) carga(c.archivo);
        w->ui->edtInicial->setText(QString::fromLatin1(c.ini));
        w->ui->edtFinal->setText(QString::fromLatin1(c.fin));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ej));
        w->ui->chkDifCargar->setChecked(c.marcas);
        w->ui->chkDifBorrar->setChecked(c.marcas);
        // A workbook that cannot be read is refused as it is loaded.
        if (c.archivo != xls) {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
            dlg->clear();
            QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        }
        ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'\n').toStdString();
        EXPECT_TRUE(dlg->texts().first().startsWith(QString::fromUtf8(c.mensaje)))
            << dlg->texts().first().toStdString();
        if (c.archivo == xls) {
            EXPECT_TRUE(dlg->texts().first().contains(QStringLiteral("guárdelo como .xlsx")));
        }
        if (c.foco) {
            EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        }
        for (QTableView *g : {w->ui->grdDifCargarSis, w->ui->grdDifBorrarSis})
            EXPECT_EQ(datos(g), QStringLiteral("|||||\n"));
        delete w.data();
        dlg->clear();
    }
}

// Changing the type with a workbook on screen asks first: "No" keeps the
// workbook and its type, "Sí" lays the grids out for the new type.
TEST_F(ConciliaArchivos, TypeChangeAsksBeforeDroppingTheWorkbook) {
    abre();
    carga(libroFacturacion());
    dlg->answer(qv::ui::Answer::No);
    w->ui->cbxTipoArchivo->setCurrentIndex(2);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("La información del archivo seleccionado, se quitará de la pantalla, ¿Desea continuar?"));
    EXPECT_EQ(w->ui->cbxTipoArchivo->currentIndex(), 0);
    EXPECT_EQ(static_cast<ModeloRejilla *>(w->ui->grdArchivo->model())->celda(3, 3), QStringLiteral("509"));
    dlg->answer(qv::ui::Answer::Yes);
    w->ui->cbxTipoArchivo->setCurrentIndex(2);
    EXPECT_EQ(w->TipoParte, QStringLiteral("Proveedor"));
    EXPECT_EQ(datos(w->ui->grdArchivo), QStringLiteral("||||||\n"));
    const auto *m = static_cast<ModeloRejilla *>(w->ui->grdDifCargarSis->model());
    EXPECT_EQ(m->celda(4, 0), QStringLiteral("PROVEEDOR"));
}

// Enter from the type through the months to "Ejecutar", which Enter runs;
// with "A la Fecha" from the type to the date.
TEST_F(ConciliaArchivos, EnterMovesThroughThePeriod) {
    abre();
    carga(libroFacturacion());
    w->ui->cbxTipoArchivo->setFocus();
    QTest::keyClick(w->ui->cbxTipoArchivo, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtInicial);
    QTest::keyClicks(w->ui->edtInicial, QStringLiteral("3"));
    QTest::keyClick(w->ui->edtInicial, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtFinal);
    QTest::keyClicks(w->ui->edtFinal, QStringLiteral("3"));
    QTest::keyClick(w->ui->edtFinal, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtEjercicio);
    QTest::keyClicks(w->ui->edtEjercicio, QStringLiteral("2030"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    qv::test::estados::comoEsperado(datos(w->ui->grdDifCargarSis), "concilia_cargar");
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton, {}, QPoint(6, w->ui->rbALaFecha->height() / 2));
    EXPECT_EQ(w->focusWidget(), w->ui->dtpFecha);
    w->ui->cbxTipoArchivo->setFocus();
    QTest::keyClick(w->ui->cbxTipoArchivo, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->dtpFecha);
}

// Each kind reads its books with its own query on both engines: a purchase
// by folio with its supplier, a customer credit note by note and invoice
// with the amount it applies, each within the company, branch, currency and
// period asked.
TEST_F(ConciliaArchivos, EachKindReadsItsBooks) {
    Tfunc::FacturaMaestro p = maestro(7801, "", "58");
    p.tipoFactura = QStringLiteral("Proveedor");
    p.idCliente = 0;
    p.idProveedor = proveedor;
    p.fechaFactura = QDateTime(QDate(2030, 3, 9), QTime(9, 0));
    ASSERT_GT(f().AltaFacturaMaestro(p), 0) << f().MensajeError.toStdString();
    const int ca501 = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfaccomp = 'CA501'")));
    notaDeCredito(ca501, cliente, 61, QDate(2030, 3, 10));
    const QString nombre =
        texto(QStringLiteral("SELECT nomproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
    Conciliacion::Filtro marzo;
    marzo.idEmpresa = marzo.idSucursal = 1;
    marzo.idMoneda = moneda;
    marzo.ejercicio = 2030, marzo.mesInicial = marzo.mesFinal = 3;
    using T = Conciliacion::Tipo;
    auto busca = [&](T t) { return Conciliacion::DocumentosParaBuscar(business(), t, 1, 1); };
    auto periodo = [&](T t, const Conciliacion::Filtro &f) {
        return Conciliacion::DocumentosDelPeriodo(business(), t, f);
    };
    auto folios = [](const QList<Conciliacion::Documento> &docs) {
        QStringList l;
        for (const auto &d : docs) l << d.nota + u'/' + d.folio + u'/' + d.proveedor + u'/' + formato::miles(d.importe);
        return l.join(u' ');
    };
    EXPECT_TRUE(folios(busca(T::Compras)).contains(QStringLiteral("/7801/") + nombre + QStringLiteral("/58.00")))
        << folios(busca(T::Compras)).toStdString();
    EXPECT_TRUE(folios(periodo(T::Compras, marzo)).contains(QStringLiteral("/7801/")))
        << folios(periodo(T::Compras, marzo)).toStdString();
    EXPECT_EQ(folios(busca(T::NotasVentas)).count(QStringLiteral("NC61/CA501//11.60")), 1)
        << folios(busca(T::NotasVentas)).toStdString();
    EXPECT_EQ(folios(periodo(T::NotasVentas, marzo)), QStringLiteral("NC61/CA501//11.60"));
    EXPECT_TRUE(periodo(T::NotasCompras, marzo).isEmpty());
    // Another currency, another branch of purchase or another period: none.
    Conciliacion::Filtro otro = marzo;
    otro.idMoneda = moneda + 1000;
    EXPECT_TRUE(periodo(T::Facturacion, otro).isEmpty());
    otro = marzo;
    otro.nomSucursal = QStringLiteral("NINGUNA");
    EXPECT_TRUE(periodo(T::Facturacion, otro).isEmpty());
    otro = marzo;
    otro.porPeriodo = false;
    otro.fechaCorte = QDate(2030, 3, 5);
    const QString hastaEl5 = folios(periodo(T::Facturacion, otro));
    EXPECT_TRUE(hastaEl5.contains(QStringLiteral("/CA501/")) && !hastaEl5.contains(QStringLiteral("/CA502/")))
        << hastaEl5.toStdString();
}

// The comparisons alone, on documents given: purchases found by folio with
// the supplier's name or else its RFC, credit notes by note and invoice, a
// cancelled document counting nothing.
TEST(ConciliacionArchivos, MatchesEachKindByItsKeys) {
    using D = Conciliacion::Documento;
    auto doc = [](const char *folio, const char *nota, const char *prov, const char *rfc, const char *importe) {
        D d;
        d.fecha = QDate(2030, 3, 5);
        d.folio = QString::fromUtf8(folio), d.nota = QString::fromUtf8(nota);
        d.proveedor = QString::fromUtf8(prov), d.rfc = QString::fromUtf8(rfc);
        d.importe = money(importe);
        return d;
    };
    struct Caso {
        const char *nombre;
        Conciliacion::Tipo tipo;
        D libro, renglon;
        int cargar, borrar;  // rows of each difference list
    };
    D cancelada = doc("A1", "", "", "", "116");
    cancelada.cancelado = true;
    const Caso casos[] = {
        {"compra por nombre", Conciliacion::Tipo::Compras, doc("F1", "", "Ñandú SA", "AAA010101AAA", "10"),
         doc(" F1 ", "", "ñandú sa", "XXX", "10"), 0, 0},
        {"compra por RFC", Conciliacion::Tipo::Compras, doc("F1", "", "Ñandú SA", "AAA010101AAA", "10"),
         doc("F1", "", "Otro", "aaa010101aaa", "10"), 0, 0},
        {"compra de otro proveedor", Conciliacion::Tipo::Compras, doc("F1", "", "Ñandú SA", "AAA010101AAA", "10"),
         doc("F1", "", "Otro", "BBB010101BBB", "10"), 1, 1},
        {"compra con otro importe", Conciliacion::Tipo::Compras, doc("F1", "", "Ñandú SA", "AAA010101AAA", "10"),
         doc("F1", "", "Ñandú SA", "", "11"), 1, 0},
        {"nota de venta", Conciliacion::Tipo::NotasVentas, doc("A1", "NC5", "", "", "11.60"),
         doc("A1", "NC5", "", "", "11.60"), 0, 0},
        {"nota de otra factura", Conciliacion::Tipo::NotasVentas, doc("A1", "NC5", "", "", "11.60"),
         doc("A2", "NC5", "", "", "11.60"), 1, 1},
        {"factura cancelada", Conciliacion::Tipo::Facturacion, cancelada, doc("A1", "", "", "", "116"), 1, 0},
        {"factura cancelada en cero", Conciliacion::Tipo::Facturacion, cancelada, doc("A1", "", "", "", "0"), 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Conciliacion::DiferenciasCargar(c.tipo, {c.renglon}, {c.libro}).size(), c.cargar);
        EXPECT_EQ(Conciliacion::DiferenciasBorrar(c.tipo, {c.renglon}, {c.libro}).size(), c.borrar);
    }
    // Only sales invoices show the difference.
    const auto filas = Conciliacion::DiferenciasCargar(Conciliacion::Tipo::Facturacion, {doc("A1", "", "", "", "100")},
                                                       {doc("A1", "", "", "", "116")});
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0], (QStringList{"05/03/2030", "A1", "", "100.00", "-16.00"}));
}

// "FECHA N.C." on the "Dif. Cargar" side: the workbook's own note date when
// its column D holds one (a text that is no date is left blank, never
// refused), else the note's date in the books when the note is there with
// another amount; a note missing from the books with no date stays blank.
TEST(ConciliacionArchivos, TheNoteDateOfTheWorkbookOrTheBooksFillsDifCargar) {
    using D = Conciliacion::Documento;
    struct Caso {
        const char *nombre;
        Conciliacion::Tipo tipo;
        const char *fechaNC;  // column D of the workbook
        bool enLibros;        // the note in the books, for 10.00 on 02/03/2030
        const char *esperada;
    };
    const Caso casos[] = {
        {"venta, fecha del archivo, falta en libros", Conciliacion::Tipo::NotasVentas, "07/03/2030", false,
         "07/03/2030"},
        {"venta, sin fecha, otro importe en libros", Conciliacion::Tipo::NotasVentas, "", true, "02/03/2030"},
        {"venta, fecha del archivo sobre la de libros", Conciliacion::Tipo::NotasVentas, "2030-03-09", true,
         "09/03/2030"},
        {"venta, texto que no es fecha", Conciliacion::Tipo::NotasVentas, "s/f", false, ""},
        {"compra, fecha del archivo", Conciliacion::Tipo::NotasCompras, "08/03/2030", false, "08/03/2030"},
        {"compra, sin fecha, otro importe en libros", Conciliacion::Tipo::NotasCompras, "", true, "02/03/2030"},
        {"compra, sin fecha, falta en libros", Conciliacion::Tipo::NotasCompras, "", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool compras = c.tipo == Conciliacion::Tipo::NotasCompras;
        QList<QStringList> hoja{Conciliacion::EncabezadosArchivo(c.tipo)};
        QStringList renglon{"05/03/2030", "A1", "11.60", QString::fromLatin1(c.fechaNC), "NC5", "SUC1"};
        if (compras) renglon << "Ñandú SA" << "AAA010101AAA";
        hoja << renglon;
        QString mensaje;
        ASSERT_TRUE(Conciliacion::ValidaEncabezados(c.tipo, hoja, mensaje)) << mensaje.toStdString();
        QList<D> renglones;
        QString error;
        ASSERT_TRUE(Conciliacion::LeeRenglones(c.tipo, hoja, renglones, error)) << error.toStdString();
        QList<D> libros;
        if (c.enLibros) {
            D libro;
            libro.fecha = libro.fechaNota = QDate(2030, 3, 2);
            libro.folio = QStringLiteral("A1"), libro.nota = QStringLiteral("NC5");
            libro.proveedor = QStringLiteral("Ñandú SA"), libro.rfc = QStringLiteral("AAA010101AAA");
            libro.importe = money("10");
            libros << libro;
        }
        const auto filas = Conciliacion::DiferenciasCargar(c.tipo, renglones, libros);
        ASSERT_EQ(filas.size(), 1);
        // FECHA, FACTURA, IMPORTE, FECHA N.C., N.C., SUC.
        EXPECT_EQ(filas[0].value(3), QString::fromLatin1(c.esperada));
        EXPECT_EQ(filas[0].value(4), QStringLiteral("NC5"));
        EXPECT_EQ(filas[0].value(2), QStringLiteral("11.60"));
    }
}

// Workbook cells as dates and amounts: what a user types or a spreadsheet
// stores, and what is refused.
TEST(ConciliacionArchivos, ReadsWorkbookDatesAndAmounts) {
    const std::pair<const char *, QDate> fechas[] = {
        {"", QDate(1900, 1, 1)},
        {"05/03/2030", QDate(2030, 3, 5)},
        {"5/3/2030", QDate(2030, 3, 5)},
        {"2030-03-05", QDate(2030, 3, 5)},
        {"05/03/2030 10:30", QDate(2030, 3, 5)},
        {"47547", QDate(2030, 3, 5)},
        {"31/02/2030", QDate()},
        {"mañana", QDate()},
    };
    for (const auto &[texto, esperada] : fechas) {
        QDate d;
        EXPECT_EQ(Conciliacion::FechaDeCelda(QString::fromUtf8(texto), d), esperada.isValid()) << texto;
        if (esperada.isValid()) {
            EXPECT_EQ(d, esperada) << texto;
        }
    }
    const std::pair<const char *, const char *> importes[] = {
        {"", "0"},    {"1,234.50", "1234.50"}, {"$ 1,234.50", "1234.50"}, {"(15.25)", "-15.25"},
        {"-3", "-3"}, {"12abc", nullptr},      {"1.2.3", nullptr},
    };
    for (const auto &[texto, esperado] : importes) {
        qv::Currency c;
        EXPECT_EQ(Conciliacion::ImporteDeCelda(QString::fromLatin1(texto), c), esperado != nullptr) << texto;
        if (esperado) {
            EXPECT_EQ(c, money(esperado)) << texto;
        }
    }
}

}  // namespace

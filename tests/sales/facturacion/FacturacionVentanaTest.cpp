// The printed invoice window on the demo firm, opened from the menu and driven
// by keys and clicks: each opener's mode and folio, an invoice captured and
// saved with its journal entry read back from the ledger, the refusals that
// write nothing, and a refusal at the second line that leaves no header.
#include "data/TdbmAdministrativo.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "pickers/TfrmSelPedidos.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/pickers/ProductosFixture.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaFacturacion.h"
#include "ui_TfrmBusquedaClientes.h"
#include "ui_TfrmBusquedaProductos.h"
#include "ui_TfrmBusquedaVendedores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace qv;
using qv::Currency;

namespace {

class Facturacion : public test::ProductosTest {
public:
    // Everything a save writes, to show that a refused save wrote nothing.
    struct Huella {
        qint64 facturas, detalles, registro, movimientos, compras;
        bool operator==(const Huella &) const = default;
    };

protected:
    void SetUp() override {
        ProductosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TfrmAltaFacturacion::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        const QString ruta = rutaPrograma();
        TfrmAltaFacturacion::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacturacion::MuestraPdf = [this](const QString &pdf) { pdfs << pdf; };
        // The preview window as a clerk gets it, its pages counted.
        TfrmAltaFacturacion::MuestraVistaPrevia = [this](const report::Report &r, QWidget *) {
            QPdfWriter hoja(QDir::temp().filePath(QStringLiteral("qv_vista_previa.pdf")));
            paginasVistas << r.render(hoja);
        };
        tipoPersona = dbm->TipoPersona;
        claveEmpresa = dbm->ClaveEmpresa;
        tipoUsuario = dbm->TipoUsuario;
        nomReporteFac = dbm->NomReporteFac;
        idVendedor = dbm->IDVendedor;
        c2 = idCliente(2);
        c3 = idCliente(3);
        ASSERT_GT(c2, 0);
        ASSERT_GT(c3, 0);
        ASSERT_GT(concepto(5, QStringLiteral("Servicio de consultoría"), c2, idCuenta), 0);
        ASSERT_GT(concepto(6, QStringLiteral("Servicio de consultoría"), c3, idCuenta), 0);
    }
    void TearDown() override {
        if (frmAltaFacturacion) {
            frmAltaFacturacion->GuardadoRechazado = false;
            frmAltaFacturacion->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (dbm) {
            dbm->TipoPersona = tipoPersona;
            dbm->ClaveEmpresa = claveEmpresa;
            dbm->TipoUsuario = tipoUsuario;
            dbm->NomReporteFac = nomReporteFac;
            dbm->IDVendedor = idVendedor;
        }
        TfrmAltaFacturacion::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacturacion::CarpetaPrograma = [] { return db::Connection::workFolder(); };
        TfrmAltaFacturacion::MuestraPdf = [](const QString &) {};
        TfrmAltaFacturacion::MuestraVistaPrevia = [](const report::Report &r, QWidget *p) { r.preview(p); };
        ProductosTest::TearDown();
    }

    TfrmAltaFacturacion *abre(const char *item = "mniFacCBB") {
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        return frmAltaFacturacion;
    }
    static void enter(QLineEdit *e, const QString &texto) {
        test::escribeComoUsuario(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static void cliente(TfrmAltaFacturacion *w, const char *numero) {
        w->ui->pgcFactura->setCurrentWidget(w->ui->tbsDatosFactura);
        enter(w->ui->edtNumCliente, QString::fromLatin1(numero));
    }
    // A services line: the customer's redaction by its code, the sales
    // subaccount at position 1, quantity, price and discount, then "Agregar".
    static void linea(TfrmAltaFacturacion *w, const char *codigo, const char *cantidad, const char *precio,
                      const char *descuento = "") {
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        enter(u->edtNumRedaccion, QString::fromLatin1(codigo));
        enter(u->edtCodCta, QStringLiteral("1"));
        enter(u->edtCantidadServ, QString::fromLatin1(cantidad));
        enter(u->edtPrecioServ, QString::fromLatin1(precio));
        enter(u->edtDesctoServ, QString::fromLatin1(descuento));
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    }
    static void guarda(TfrmAltaFacturacion *w) { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }

    void cuentaFija(const QString &nomFijo, bool exenta) {
        db::Query q(firm(),
                    QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :n, esexenta = :x, "
                                   "estasacero = 0 WHERE idcuentacontable = :i"));
        q.bind(QStringLiteral("n"), nomFijo);
        q.bind(QStringLiteral("x"), exenta ? 1 : 0);
        q.bind(QStringLiteral("i"), idCuenta);
        q.exec();
    }
    Huella huella() {
        return {uno(QStringLiteral("SELECT COUNT(*) FROM facturas")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas compras\""))};
    }
    // The saved printed invoice of series FC with that number (0 when none).
    qint64 idFactura(int numero) {
        return uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND serie = 'FC' AND "
                                  "eselectronica = 0 AND tipofactura = 'Cliente' AND numfactura = :v"),
                   numero);
    }
    // The entry's total of one side on one account (every account when 0).
    Currency movido(qint64 id, const char *tipo, int cuenta = 0) {
        db::Query q(firm(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                           "iddocumento = :d AND documento = 'Fac' AND tipomovimiento = :t") +
                                (cuenta ? QStringLiteral(" AND idcuentacontable = :c") : QString()));
        q.bind(QStringLiteral("d"), id);
        q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        if (cuenta) q.bind(QStringLiteral("c"), cuenta);
        q.open();
        return Currency::fromRaw(q.field(QStringLiteral("s")).asInt64());
    }
    int subcuenta(const char *mayor, const char *fijo) {
        return func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QString::fromUtf8(mayor)), QString::fromUtf8(fijo));
    }

    // A bought product with its key, tied to the sales subaccount (goods are
    // catalogued as bought products).
    int productoComprado(int numero, const char *descripcion, const char *clave) {
        const int id = concepto(numero, QString::fromUtf8(descripcion), 0, 0, 0, QStringLiteral("Bienes"));
        if (id <= 0) return 0;
        db::Query q(firm(), QStringLiteral("UPDATE productos SET tipofactura = 'Proveedor', claveproducto = :c WHERE "
                                           "idproducto = :i"));
        q.bind(QStringLiteral("c"), QString::fromUtf8(clave));
        q.bind(QStringLiteral("i"), id);
        q.exec();
        sqlFirm(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable, usuario) VALUES (") +
                QString::number(id) + QStringLiteral(", ") + QString::number(idCuenta) + QStringLiteral(", 'admin')"));
        return id;
    }
    // A gas company's product "1".
    int productoGas() { return productoComprado(41, "Gas LP", "1"); }

    // The text of a PDF as pdftotext reads it, blanks squeezed.
    static QString textoPdf(const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput())
            .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
            .trimmed();
    }

    QString tipoPersona, claveEmpresa, tipoUsuario, nomReporteFac;
    int idVendedor = 0;
    int c2 = 0, c3 = 0;
    QStringList pdfs;
    QList<int> paginasVistas;
};

TEST_F(Facturacion, CadaOpcionDelMenuAbreSuModoConSuFolio) {
    const struct {
        const char *item, *documento, *serie, *numero, *etiqueta;
        bool cbb, tipoCambio, comprobante;
        int columnas;
    } casos[] = {
        {"mniFacCBB", "Factura", "FC", "501", "Factura No.", true, false, true, 10},
        {"mniFacCBBDls", "Factura", "FC", "501", "Factura No.", true, true, true, 10},
        {"mniRecHono", "Recibo", "RH", "1", "Recibo No.", true, false, false, 10},
        {"mniRecArrendamiento", "Recibo", "RH", "1", "Recibo No.", true, false, false, 10},
        {"mniFacServMN", "Factura", "", "1", "Factura No.", false, false, true, 10},
        {"mniFacBienesMN", "Factura", "", "1", "Factura No.", false, false, true, 11},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.item);
        TfrmAltaFacturacion *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->TipoDocumento, QString::fromLatin1(k.documento));
        EXPECT_EQ(w->EsCBB, k.cbb);
        EXPECT_EQ(w->NombreComprobante,
                  QString::fromLatin1(k.documento) + (k.cbb ? QStringLiteral(" CBB") : QString()));
        EXPECT_EQ(u->edtSerie->text(), QString::fromLatin1(k.serie));
        EXPECT_EQ(u->edtNumFactura->text(), QString::fromLatin1(k.numero));
        EXPECT_EQ(u->lbledtNumFactura->text(), QString::fromLatin1(k.etiqueta));
        EXPECT_EQ(u->edtTipoCambio->isVisibleTo(w), k.tipoCambio);
        EXPECT_EQ(u->cbxTipoComprobante->isVisibleTo(w), k.comprobante);
        int visibles = 0;
        for (int c = 1; c < u->grdDetalleFactura->columnCount(); ++c)
            visibles += u->grdDetalleFactura->isColumnHidden(c) ? 0 : 1;
        EXPECT_EQ(visibles, k.columnas);
        QTest::mouseClick(u->btnSalir, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmAltaFacturacion, nullptr);
    }
}

TEST_F(Facturacion, GuardaSuAsientoEnUnMovimientoQueCuadra) {
    const int clientes = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), c2));
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    const int retIVA = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
    const int retISR = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos ISR");
    ASSERT_GT(clientes, 0);
    ASSERT_GT(iva16, 0);
    const struct {
        const char *nombre, *empresa, *cuenta;
        int numero;
        // hand figures: two lines of 2 x 500.00 and 1 x 250.00 less 50.00.
        const char *cliente, *ventas, *iva, *retIVA, *retISR;
    } casos[] = {
        {"servicios", "Moral", "Servicios", 501, "1392", "1200", "192", "0", "0"},
        // Fees of an individual to a legal entity: 10.6667 % of IVA and 10 %
        // of ISR withheld on each line (106.67 + 21.33, 100.00 + 20.00).
        {"honorarios", "Física", "Honorarios externos personas físicas", 502, "1144", "1200", "192", "128", "120"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        dbm->TipoPersona = QString::fromUtf8(k.empresa);
        cuentaFija(QString::fromUtf8(k.cuenta), false);
        dlg->clear();
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ui->edtNumFactura->text(), QString::number(k.numero));
        cliente(w, "2");
        ASSERT_EQ(w->IDCliente, c2);
        linea(w, "5", "2", "500");
        linea(w, "5", "1", "250", "50");
        ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->ui->grdDetalleFactura->item(1, 3)->text(), QStringLiteral("Servicio de consultoría"));
        guarda(w);
        EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const qint64 id = idFactura(k.numero);
        ASSERT_GT(id, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), id), 2);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumento = "
                                     ":v AND documento = 'Fac'"),
                      id),
                  1);
        EXPECT_EQ(texto(QStringLiteral("SELECT MIN(tipopoliza) FROM contabilidad WHERE iddocumento = :v AND "
                                       "documento = 'Fac'"),
                        id),
                  QStringLiteral("CDO"));
        EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
        EXPECT_EQ(movido(id, "Cargo", clientes), Currency::fromString(QString::fromLatin1(k.cliente)));
        EXPECT_EQ(movido(id, "Abono", idCuenta), Currency::fromString(QString::fromLatin1(k.ventas)));
        EXPECT_EQ(movido(id, "Abono", iva16), Currency::fromString(QString::fromLatin1(k.iva)));
        EXPECT_EQ(movido(id, "Cargo", retIVA), Currency::fromString(QString::fromLatin1(k.retIVA)));
        EXPECT_EQ(movido(id, "Cargo", retISR), Currency::fromString(QString::fromLatin1(k.retISR)));
        EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT totalpagar FROM facturas WHERE idfactura = :v"), id)),
                  Currency::fromString(QString::fromLatin1(k.cliente)));
        // The window goes on with the next folio.
        EXPECT_EQ(w->ui->edtNumFactura->text(), QString::number(k.numero + 1));
        EXPECT_TRUE(w->Lineas.empty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A saved invoice typed by its number shows read-only with its lines; it is
// cancelled (its entry reversed) and shows as "CANCELADA"; then deleted with
// its ledger lines.  A "No" leaves it as it was.
TEST_F(Facturacion, GuardadaSeMuestraSeCancelaYSeElimina) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, "2");
    linea(w, "5", "2", "500");
    linea(w, "5", "1", "250", "50");
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const auto muestra = [&] {
        enter(u->edtNumFactura, QStringLiteral("501"));
        EXPECT_EQ(w->IDFactura, id);
    };
    muestra();
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,392.00"));
    ASSERT_EQ(w->Lineas.size(), 2u);
    EXPECT_EQ(u->grdDetalleFactura->item(1, 10)->text(), QStringLiteral("232.00"));
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    EXPECT_FALSE(u->grpCliente->isEnabled());
    EXPECT_TRUE(u->btnCancelarFactura->isVisibleTo(w));
    EXPECT_EQ(u->btnCancelarFactura->text(), QStringLiteral("Cancelar Factura"));

    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Activo"));
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnCancelarFactura, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Se canceló la factura")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Cancelado"));
    EXPECT_EQ(w->IDFactura, 0);
    muestra();
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("CANCELADA"));
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral("--"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->Lineas.empty());

    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminarFac, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Se eliminó correctamente la factura")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :v"), id), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = 'Fac'"), id),
              0);
    // Back to a new document; a folio once handed out is not proposed again.
    EXPECT_TRUE(u->btnGuardar->isEnabled());
    EXPECT_EQ(u->edtNumFactura->text(), QStringLiteral("502"));
}

// A save prints through the folio settings' template to "Factura - FC501.pdf"
// (and a receipt to "Recibo - RH1.pdf"); a blank template name prints nothing.
TEST_F(Facturacion, ImprimeConLaPlantillaDeSuFolio) {
    const struct {
        const char *item, *archivo, *titulo;
        bool plantilla;
    } casos[] = {{"mniFacCBB", "FAC/Factura - FC501.pdf", "FACTURA", true},
                 {"mniRecHono", "FAC/Recibo - RH1.pdf", "RECIBO", true},
                 {"mniFacCBB", "FAC/Factura - FC502.pdf", "FACTURA", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.archivo);
        if (!k.plantilla)
            sqlFirm(QStringLiteral(
                "UPDATE \"empresas folios\" SET nomarchivorave = '' WHERE nomcomprobante = 'Factura CBB'"));
        pdfs.clear();
        paginasVistas.clear();
        TfrmAltaFacturacion *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        cliente(w, "2");
        linea(w, "5", "2", "500");
        guarda(w);
        const QString pdf = rutaPrograma() + QString::fromLatin1(k.archivo);
        if (!k.plantilla) {
            EXPECT_TRUE(pdfs.isEmpty());
            EXPECT_TRUE(paginasVistas.isEmpty());
            EXPECT_FALSE(QFile::exists(pdf));
        } else {
            ASSERT_EQ(pdfs, QStringList{pdf}) << dlg->texts().join(QLatin1Char('|')).toStdString();
            // The preview window shows the document's page.
            EXPECT_EQ(paginasVistas, QList<int>{1});
            const QString t = textoPdf(pdf);
            EXPECT_TRUE(t.contains(QString::fromLatin1(k.titulo))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Servicio de consultoría"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("1,160.00"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("MIL CIENTO SESENTA PESOS 00/100"))) << t.toStdString();
        }
        // Printing clears the window for the next document.
        EXPECT_TRUE(w->Lineas.empty());
        EXPECT_EQ(w->IDFactura, 0);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The folio range's CBB picture (its file named in the folio settings,
// beside the program) goes on the printout; a missing one is told and the
// document printed without it.
TEST_F(Facturacion, ElCBBDelFolioSaleEnLaImpresion) {
    const QString cbb = rutaPrograma() + QStringLiteral("CBB.png");
    const auto imagenes = [](const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        p.waitForFinished(30000);
        // Two heading lines, then one line per picture.
        return int(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size()) - 2;
    };
    for (const bool conImagen : {true, false}) {
        SCOPED_TRACE(conImagen);
        QFile::remove(cbb);
        if (conImagen) {
            QImage codigo(120, 120, QImage::Format_RGB32);
            codigo.fill(Qt::black);
            ASSERT_TRUE(codigo.save(cbb));
        }
        pdfs.clear();
        dlg->clear();
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->NomArchivoCBB, QStringLiteral("CBB.png"));
        cliente(w, "2");
        linea(w, "5", "1", "100");
        guarda(w);
        ASSERT_EQ(pdfs.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(imagenes(pdfs[0]), conImagen ? 1 : 0);
        EXPECT_EQ(dlg->texts().contains(QStringLiteral("No se encontró la imagen del CBB: ") + cbb), !conImagen)
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QFile::remove(cbb);
}

// A dollar invoice of 100.00 plus 16.00 of IVA at 20.00: the customer's own
// dollar subaccount (made by the save) is charged the 116.00 and the
// fluctuation subaccount the peso value beyond it, 2,204.00; the sales and
// IVA abonos are in pesos, 2,000.00 and 320.00.
TEST_F(Facturacion, DolaresCarganLaFluctuacion) {
    const int dolares = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
    ASSERT_GT(dolares, 0);
    sqlFirm(QStringLiteral(
        "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
        "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, "
        "idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, "
        "nombrecuentasat, titulosat, idcuentacontableregistro, usuario) SELECT 1, 1, 2, 90, 90, '104.90', "
        "'Fluctuacion Cambiaria', 'Fluctuacion Cambiaria', m.naturaleza, m.tipocuenta, m.idcuentacontable, "
        "m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, "
        "m.nombrecuentasat, m.titulosat, 0, 'ADMIN' FROM \"catalogo cuentas contables\" m WHERE m.idempresa = 1 "
        "AND m.nomcuentafijo = 'CLIENTES DOLARES' AND m.esctamayor = 1"));
    // Customer 2 as a dollar customer of its own, number 50.
    sqlFirm(QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, "
                           "domicilio, colonia, codigopostal, localidad, estado, pais, tipopersona, tipocliente, "
                           "fecharegistro, idcatregimen, idcatpais, usuario) SELECT idempresa, idsucursal, 50, ") +
            QString::number(dolares) +
            QStringLiteral(", nomcliente, rfc, domicilio, colonia, codigopostal, localidad, estado, pais, "
                           "tipopersona, tipocliente, fecharegistro, idcatregimen, idcatpais, usuario FROM clientes "
                           "WHERE idcliente = ") +
            QString::number(c2));
    const int c50 = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 50")));
    ASSERT_GT(concepto(7, QStringLiteral("Asesoría en dólares"), c50, idCuenta), 0);
    const int fluctuacion = subcuenta("CLIENTES DOLARES", "Fluctuacion Cambiaria");
    ASSERT_GT(fluctuacion, 0);

    TfrmAltaFacturacion *w = abre("mniFacCBBDls");
    ASSERT_NE(w, nullptr);
    enter(w->ui->edtTipoCambio, QStringLiteral("20"));
    cliente(w, "50");
    ASSERT_EQ(w->IDCliente, c50);
    linea(w, "7", "1", "100");
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("116.00"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int propia = int(uno(QStringLiteral("SELECT idcuentacontable FROM contabilidad WHERE iddocumento = :v AND "
                                              "documento = 'Fac' AND tipomovimiento = 'Cargo' ORDER BY "
                                              "idcontabilidad LIMIT 1"),
                               id));
    EXPECT_EQ(texto(QStringLiteral("SELECT idctamayor FROM \"catalogo cuentas contables\" WHERE "
                                   "idcuentacontable = :v"),
                    propia),
              QString::number(func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"))));
    EXPECT_EQ(movido(id, "Cargo", propia), Currency(116));
    EXPECT_EQ(movido(id, "Cargo", fluctuacion), Currency(2204));
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency(2000));
    EXPECT_EQ(movido(id, "Abono", subcuenta("IVA POR COBRAR", "16")), Currency(320));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"), id)),
              Currency(2204));
}

// An order of the point-of-sale file opened by the order list when the
// company has no CFDI series: the printed invoice opens with the order's three
// lines in their line order and its customer; the subaccount linked to
// product 1 is exempt, so every line goes without IVA.  Saved, the order is
// recorded with the invoice and is not taken a second time.
TEST_F(Facturacion, PedidoDelPuntoDeVentaConTresLineasExentas) {
    using access::AccessType;
    const auto I = AccessType::Integer;
    QMap<QString, access::AccessTable> tablas;
    tablas[QStringLiteral("Pedidos")] = test::tablaAccess(
        "Pedidos", {{QStringLiteral("Pedido"), I}, {QStringLiteral("Cliente"), I}}, {{qlonglong(7), qlonglong(2)}});
    tablas[QStringLiteral("Clientes")] =
        test::tablaAccess("Clientes", {{QStringLiteral("Cliente"), I}, {QStringLiteral("ListaPrecio"), I}},
                          {{qlonglong(2), qlonglong(0)}});
    tablas[QStringLiteral("Productos")] =
        test::tablaAccess("Productos",
                          {{QStringLiteral("Codigo"), I},
                           {QStringLiteral("Nombre"), AccessType::Text},
                           {QStringLiteral("Unidad"), AccessType::Text}},
                          {{qlonglong(100), QStringLiteral("Tornillo"), QStringLiteral("Pieza")},
                           {qlonglong(200), QStringLiteral("Cable"), QStringLiteral("Metro")},
                           {qlonglong(300), QStringLiteral("Taquete"), QStringLiteral("Pieza")}});
    tablas[QStringLiteral("Partidas")] =
        test::tablaAccess("Partidas",
                          {{QStringLiteral("Pedido"), I},
                           {QStringLiteral("Partida"), I},
                           {QStringLiteral("Codigo"), I},
                           {QStringLiteral("Cantidad"), AccessType::Float},
                           {QStringLiteral("Unitario"), AccessType::Money}},
                          {{qlonglong(7), qlonglong(3), qlonglong(300), 10.0, qlonglong(15000)},
                           {qlonglong(7), qlonglong(2), qlonglong(200), 2.5, qlonglong(100000)},
                           {qlonglong(7), qlonglong(1), qlonglong(100), 3.0, qlonglong(199900)}});
    TfrmSelPedidos::TablaPuntoVenta = [&tablas](const QString &t) { return tablas.value(t); };
    // Product 1 linked to the sales subaccount at position 1.
    sqlFirm(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable, usuario) VALUES (1, ") +
            QString::number(idCuenta) + QStringLiteral(", 'admin')"));
    const int ligada = func->IDCuentaLigadaProducto(1);
    ASSERT_EQ(ligada, idCuenta);
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 1 WHERE idcuentacontable = ") +
            QString::number(ligada));
    dbm->TieneFacturaCFD = false;

    func->AbreFacturaPedido(7, 2);
    TfrmAltaFacturacion *w = frmAltaFacturacion;
    ASSERT_NE(w, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->EsCBB);
    EXPECT_EQ(w->NumPedido, 0);
    EXPECT_EQ(w->IDCliente, c2);
    ASSERT_EQ(w->Lineas.size(), 3u);
    const char *nombres[] = {"Tornillo", "Cable", "Taquete"};
    // 3 x 19.99 = 59.97; 2.5 x 10.00 = 25.00; 10 x 1.50 = 15.00.
    const char *totales[] = {"59.97", "25.00", "15.00"};
    auto *g = w->ui->grdDetalleFactura;
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(g->item(f, 1)->text(), QString::number(f + 1));
        EXPECT_EQ(g->item(f, 3)->text(), QString::fromLatin1(nombres[f]));
        EXPECT_EQ(g->item(f, 7)->text(), QStringLiteral("0.00"));
        EXPECT_EQ(g->item(f, 10)->text(), QString::fromLatin1(totales[f]));
        EXPECT_EQ(g->item(f, 15)->text(), QStringLiteral("-1"));
    }
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("99.97"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(func->IDFacturaCompraPorPedido(7), int(id));
    EXPECT_EQ(movido(id, "Abono", ligada), Currency::fromString(QStringLiteral("99.97")));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dlg->clear();
    func->AbreFacturaPedido(7, 2);
    ASSERT_NE(frmAltaFacturacion, nullptr);
    EXPECT_TRUE(frmAltaFacturacion->Lineas.empty());
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El pedido 7 ya está facturado.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    TfrmSelPedidos::TablaPuntoVenta = nullptr;
}

// An order whose point-of-sale Access file is missing, unreadable or holds
// no order tables: the window opens with its customer and no lines, says
// why, and nothing is written.
TEST_F(Facturacion, PedidoSinBaseDelPuntoDeVentaLegible) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString roto = carpeta.filePath(QStringLiteral("roto.mdb"));
    {
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos de Access");
    }
    const QString fuente = dbm->DataSourceADO;
    TfrmSelPedidos::TablaPuntoVenta = nullptr;
    dbm->TieneFacturaCFD = false;
    const struct {
        const char *nombre;
        QString archivo;
    } casos[] = {{"no existe", carpeta.filePath(QStringLiteral("no-existe.mdb"))},
                 {"ilegible", roto},
                 {"sin la tabla de pedidos", QStringLiteral(QV_ACCESS_SAMPLES "/nwind.mdb")}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        dbm->DataSourceADO = k.archivo;
        const Huella h = huella();
        dlg->clear();
        func->AbreFacturaPedido(7, 2);
        TfrmAltaFacturacion *w = frmAltaFacturacion;
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dlg->texts()
                        .join(QLatin1Char('|'))
                        .contains(QStringLiteral("No se pudo leer el pedido de la base de datos del punto de venta: ")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w->Lineas.empty());
        EXPECT_EQ(w->PedidoImportado, 0);
        EXPECT_EQ(w->IDCliente, c2);
        EXPECT_EQ(huella(), h);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dbm->DataSourceADO = fuente;
}

// A goods invoice of the earlier scheme: the product by its code (a bought
// product, with its linked sales subaccount and its price at the date), the
// quantity, no discount; saved with its entry.
TEST_F(Facturacion, BienesPorClaveDeProducto) {
    const int tornillo = productoComprado(40, "Tornillo de acero", "TOR-1");
    ASSERT_GT(tornillo, 0);
    TfrmAltaFacturacion *w = abre("mniFacBienesMN");
    ASSERT_NE(w, nullptr);
    if (getenv("QV_CAPTURA"))
        w->grab().save(QString::fromLocal8Bit(getenv("QV_CAPTURA")) + QStringLiteral("_datos.png"));
    auto *u = w->ui.get();
    cliente(w, "2");
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtClaveProducto, QStringLiteral("TOR-1"));
    EXPECT_EQ(w->IDProducto, tornillo);
    EXPECT_EQ(u->mmoArticulo->toPlainText(), QStringLiteral("Tornillo de acero"));
    enter(u->edtCantidad, QStringLiteral("10"));
    enter(u->edtPrecio, QStringLiteral("12.345678"));
    EXPECT_EQ(u->edtSubtotalB->text(), QStringLiteral("123.46"));
    EXPECT_EQ(u->edtIVAB->text(), QStringLiteral("19.75"));
    EXPECT_EQ(u->edtTotalB->text(), QStringLiteral("143.21"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), QStringLiteral("Tornillo de acero"));
    EXPECT_EQ(u->grdDetalleFactura->item(0, 11)->text(), QStringLiteral("143.21"));
    if (getenv("QV_CAPTURA"))
        w->grab().save(QString::fromLocal8Bit(getenv("QV_CAPTURA")) + QStringLiteral("_detalle.png"));
    const qint64 numero = w->ui->edtNumFactura->text().toLongLong();
    guarda(w);
    const qint64 id = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND serie = '' AND "
                                         "eselectronica = 0 AND tipofactura = 'Cliente' AND numfactura = :v"),
                          numero);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT clasificacionfac FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Bienes"));
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency::fromString(QStringLiteral("123.46")));
    EXPECT_EQ(movido(id, "Cargo"), Currency::fromString(QStringLiteral("143.21")));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
}

// A fuel station (key VARENA) sells Magna by the litre at a price with the
// month's IEPS in it: the line splits it out, the IVA is charged on the sale
// with it, and the save credits it to the IEPS subaccount of IMPUESTOS POR
// PAGAR; a month without the factor is told and the line goes without IEPS.
TEST_F(Facturacion, GasolineraSeparaElIEPSDelPrecioYLoAbonaASuSubcuenta) {
    dbm->ClaveEmpresa = QStringLiteral(" varena ");
    cuentaFija(QStringLiteral("GASOLINA MAGNA"), false);
    const int ieps = subcuenta("IMPUESTOS POR PAGAR", "IEPS");
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    ASSERT_GT(ieps, 0);
    TfrmAltaFacturacion::Ahora = [] { return QDateTime(QDate(2026, 7, 15), QTime(10, 0)); };
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsRuzuvazivi);
    cliente(w, "2");
    // 40.5 l at 24.00 with the demo's 6.4555 per litre (hand figures in
    // CalculoFacturacion.CombustibleYGasConElImpuestoDentroDelPrecio).
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtNumRedaccion, QStringLiteral("5"));
    enter(u->edtCodCta, QStringLiteral("1"));
    enter(u->edtCantidadServ, QStringLiteral("40.5"));
    enter(u->edtPrecioServ, QStringLiteral("24"));
    EXPECT_EQ(u->edtPrecioServ->text(), QStringLiteral("24.0000"));
    EXPECT_EQ(u->edtValorRedac->text(), QStringLiteral("972.00"));
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    auto *g = u->grdDetalleFactura;
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("24.00"));
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("972.00"));
    EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("1,127.52"));
    EXPECT_EQ(g->item(0, 25)->text(), QStringLiteral("6.4555"));
    EXPECT_EQ(g->item(0, 28)->text(), QStringLiteral("710.5500"));
    EXPECT_EQ(u->edtImporte->text(), QStringLiteral("972.00"));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("710.55"));
    EXPECT_EQ(u->edtIVAFactura->text(), QStringLiteral("155.52"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,127.52"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency::fromString(QStringLiteral("710.55")));
    EXPECT_EQ(movido(id, "Abono", iva16), Currency::fromString(QStringLiteral("155.52")));
    EXPECT_EQ(movido(id, "Abono", ieps), Currency::fromString(QStringLiteral("261.45")));
    EXPECT_EQ(movido(id, "Cargo"), Currency::fromString(QStringLiteral("1127.52")));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
    EXPECT_EQ(uno(QStringLiteral("SELECT ieps FROM facturas WHERE idfactura = :v"), id), 2614500);
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentajeieps FROM \"facturas detalles\" WHERE idfactura = :v"), id), 64555);
    EXPECT_EQ(uno(QStringLiteral("SELECT preciounitario FROM \"facturas detalles\" WHERE idfactura = :v"), id), 175445);

    // June has no Magna factor in the demo.
    dlg->clear();
    u->dtpFecha->setDate(QDate(2026, 6, 15));
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtNumRedaccion, QStringLiteral("5"));
    enter(u->edtCodCta, QStringLiteral("1"));
    enter(u->edtCantidadServ, QStringLiteral("10"));
    enter(u->edtPrecioServ, QStringLiteral("22.5"));
    EXPECT_TRUE(
        dlg->texts().contains(QStringLiteral("No está capturado el factor de IEPS de la gasolina Magna para este mes")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->edtValorRedac->text(), QStringLiteral("225.00"));
}

// A PEMEX customer's goods line takes the PEMEX detail first: the dialog's
// block goes into the line's description.  The refinery (its name matched
// upper-cased, here written without the accent) also gets the fixed-width
// grid, the detail button and its own template; "PETROLEOS MEXICANOS" the
// ordinary one.
TEST_F(Facturacion, PemexLlevaSuDetalleYLaRefineriaSuPlantilla) {
    const int tornillo = productoComprado(40, "Tornillo de acero", "TOR-1");
    ASSERT_GT(tornillo, 0);
    dbm->NomReporteFac = QStringLiteral("FacturaCBB");
    const struct {
        const char *nombre, *contrato;
        bool refineria;
    } casos[] = {{"pemex refinacion", "CTO-4500123", true}, {"Petroleos Mexicanos", "CTO-77", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        db::Query n(firm(), QStringLiteral("UPDATE clientes SET nomcliente = :n WHERE idcliente = :c"));
        n.bind(QStringLiteral("n"), QString::fromLatin1(k.nombre));
        n.bind(QStringLiteral("c"), c3);
        n.exec();
        pdfs.clear();
        TfrmAltaFacturacion *w = abre("mniFacBienesMN");
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        cliente(w, "3");
        EXPECT_EQ(u->btnDetallePemex->isHidden(), !k.refineria);
        EXPECT_EQ(u->grdDetalleFactura->font().family(),
                  k.refineria ? QStringLiteral("Consolas") : QStringLiteral("Tahoma"));
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        enter(u->edtClaveProducto, QStringLiteral("TOR-1"));
        enter(u->edtCantidad, QStringLiteral("2"));
        enter(u->edtPrecio, QStringLiteral("100"));
        QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
        EXPECT_TRUE(w->Lineas.empty());
        ASSERT_TRUE(frmDetalleFacPemex);
        EXPECT_TRUE(frmDetalleFacPemex->isVisible());
        auto *contrato = frmDetalleFacPemex->findChild<QLineEdit *>(QStringLiteral("edtContrato"));
        ASSERT_NE(contrato, nullptr);
        enter(contrato, QString::fromLatin1(k.contrato));
        enter(frmDetalleFacPemex->findChild<QLineEdit *>(QStringLiteral("edtCondPago")), QStringLiteral("30"));
        QTest::mouseClick(frmDetalleFacPemex->findChild<QPushButton *>(QStringLiteral("btnAplicar")), Qt::LeftButton);
        ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(frmDetalleFacPemex->isVisible());
        EXPECT_TRUE(w->Lineas[0].redaccion.startsWith(QStringLiteral("Tornillo de acero")));
        EXPECT_TRUE(w->Lineas[0].redaccion.contains(QStringLiteral("CONTRATO             : ") +
                                                    QString::fromLatin1(k.contrato)));
        EXPECT_TRUE(w->Lineas[0].redaccion.contains(QStringLiteral("CONDICIONES DE PAGO  : 30 DIAS")));
        guarda(w);
        ASSERT_EQ(pdfs.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QString t = textoPdf(pdfs[0]);
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.contrato))) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Detalle para PEMEX Refinación")), k.refineria) << t.toStdString();
        // A new document starts without the block and without the dialog.
        EXPECT_TRUE(w->DetallePemex.isEmpty());
        EXPECT_FALSE(frmDetalleFacPemex);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The salesman through the search dialog's hand-back; a new customer on a
// dollar invoice asks first whether the customer is foreign, and the
// registration opens for a Mexican RFC when not.
TEST_F(Facturacion, VendedorPorBusquedaYClienteNuevoEnDolares) {
    TfrmAltaFacturacion *w = abre("mniFacCBBDls");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
    QTest::mouseClick(u->btnBuscaVendedores, Qt::LeftButton);
    QPointer<TfrmBusquedaVendedores> b = frmBusquedaVendedores;
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->Origen, QStringLiteral("Facturas-Clientes"));
    EXPECT_TRUE(b->windowTitle().endsWith(QStringLiteral("  -  BÚSQUEDA DE VENDEDORES")));
    b->ui->cbxNomVendedor->setEditText(QStringLiteral("LAURA RAMIREZ SOTO"));
    b->cbxNomVendedorChange();
    QTest::mouseClick(b->ui->btnAplicar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDVendedor, int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 1"))));
    EXPECT_EQ(u->edtNumVendedor->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));

    dlg->clear();
    // Not foreign: the registration asks for a Mexican RFC.
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnAltaClientes, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("¿El cliente es extranjero?")});
    TfrmAltaClientes *alta = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *a = dynamic_cast<TfrmAltaClientes *>(v); a && a->isVisible()) alta = a;
    ASSERT_NE(alta, nullptr);
    EXPECT_EQ(alta->Origen, QStringLiteral("Facturas-Clientes"));
    EXPECT_TRUE(alta->RFCNacional);
    alta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A company without a concept catalogue (key QUOSTE) writes its lines by
// sales subaccount: the account's name is the wording, its concept made the
// first time and found afterwards; the IVA is the year's.
TEST_F(Facturacion, SinCatalogoLaSubcuentaEsLaRedaccion) {
    // Such a company has no concepts of its own numbered like its accounts.
    sqlFirm(
        QStringLiteral("UPDATE productos SET eliminado = 1 WHERE idcliente = 0 AND numproducto = 1 AND "
                       "tipoproducto = 'Servicios' AND tipofactura = 'Cliente'"));
    dbm->ClaveEmpresa = QStringLiteral("quoste");
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->SinCatalogoRedacciones);
    EXPECT_TRUE(u->edtNumRedaccion->isHidden());
    EXPECT_TRUE(u->btnBuscarRedaccion->isHidden());
    EXPECT_FALSE(u->cbxPorcIVAS->isEnabled());
    cliente(w, "2");
    const QString cuenta = func->NomCuentaPorID(idCuenta);
    const qint64 productos = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        enter(u->edtCodCta, QStringLiteral("1"));
        EXPECT_GT(w->IDProducto, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        enter(u->edtCantidadServ, QStringLiteral("1"));
        enter(u->edtPrecioServ, QStringLiteral("100"));
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    }
    ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->Lineas[0].idProducto, w->Lineas[1].idProducto);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), productos + 1);
    EXPECT_EQ(u->grdDetalleFactura->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), cuenta);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("232.00"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT MIN(descripcion) FROM \"facturas detalles\" WHERE idfactura = :v"), id),
              cuenta);
}

// A services row corrected in the grid by the keyboard: its IVA typed over,
// the total follows and the save posts what the row states; letters are
// refused and the cell shows what it held.  The tax cells show their rate.
TEST_F(Facturacion, RenglonDeServiciosCorregidoEnLaRejilla) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    auto *g = u->grdDetalleFactura;
    cliente(w, "2");
    linea(w, "5", "2", "500");
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->item(0, 7)->toolTip(), QStringLiteral("16.00%"));
    EXPECT_TRUE(g->item(0, 8)->toolTip().isEmpty());
    EXPECT_FALSE(g->item(0, 10)->flags() & Qt::ItemIsEditable);
    const auto corrige = [&](int columna, const QString &texto) {
        g->setFocus();
        g->setCurrentCell(0, columna);
        QTest::keyClick(g, Qt::Key_F2);
        auto *editor = g->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits the edit, then the window writes the row again.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    dlg->clear();
    corrige(6, QStringLiteral("mil"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'mil' no es un valor numérico válido.")});
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->Lineas[0].subtotal, Currency(1000));
    corrige(7, QStringLiteral("150"));
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("150.00"));
    EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("1,150.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,150.00"));
    corrige(3, QStringLiteral("Asesoria de junio"));
    EXPECT_EQ(w->Lineas[0].redaccion, QStringLiteral("Asesoria de junio"));
    dlg->clear();
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(movido(id, "Cargo"), Currency(1150));
    EXPECT_EQ(movido(id, "Abono", subcuenta("IVA POR COBRAR", "16")), Currency(150));
    EXPECT_EQ(texto(QStringLiteral("SELECT MIN(descripcion) FROM \"facturas detalles\" WHERE idfactura = :v"), id),
              QStringLiteral("Asesoria de junio"));
}

// A gas company (key REZEVE) captures goods from a services item, in litres
// or kilos of its product "1", at prices that include IVA.
TEST_F(Facturacion, GaseraCapturaBienesConElIVADentroDelPrecio) {
    const int gas = productoGas();
    ASSERT_GT(gas, 0);
    dbm->ClaveEmpresa = QStringLiteral("rezeve");
    TfrmAltaFacturacion *w = abre("mniFacServMN");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsRezeve);
    EXPECT_EQ(w->TipoProducto, QStringLiteral("Bienes"));
    EXPECT_FALSE(u->gbxInfoProductos->isHidden());
    EXPECT_TRUE(u->gbxInfoRedaccion->isHidden());
    EXPECT_EQ(u->cbxUniMed->count(), 2);
    EXPECT_EQ(u->cbxUniMed->currentText(), QStringLiteral("LTS."));
    EXPECT_EQ(u->edtClaveProducto->text(), QStringLiteral("1"));
    EXPECT_EQ(w->IDProducto, gas);
    EXPECT_EQ(u->mmoArticulo->toPlainText(), QStringLiteral("Gas LP"));
    cliente(w, "2");
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtCantidad, QStringLiteral("1"));
    enter(u->edtPrecio, QStringLiteral("116"));
    EXPECT_EQ(u->edtSubtotalB->text(), QStringLiteral("100.00"));
    EXPECT_EQ(u->edtIVAB->text(), QStringLiteral("16.00"));
    EXPECT_EQ(u->edtTotalB->text(), QStringLiteral("116.00"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 5)->text(), QStringLiteral("100.0000"));
    // The next line starts with the gas again.
    EXPECT_EQ(u->edtClaveProducto->text(), QStringLiteral("1"));
    EXPECT_EQ(w->IDProducto, gas);
    // The office's invoice of a gas company posts nothing of its own.
    const qint64 numero = u->edtNumFactura->text().toLongLong();
    const qint64 movimientos = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    guarda(w);
    const qint64 id = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND serie = '' AND "
                                         "eselectronica = 0 AND tipofactura = 'Cliente' AND numfactura = :v"),
                          numero);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), id), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT subtotal FROM facturas WHERE idfactura = :v"), id), 1000000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientos);
}

// A gas company's salesman invoices his buyers under customer "1" with their
// RFC typed (checked, found in the RFC register or registered by the save),
// each goods line naming the remission it comes from: the save makes one
// remission per line with its own entry, tied to the invoice, and the
// invoice posts nothing of its own.  A remission number already used, or no
// salesman, writes nothing.
TEST_F(Facturacion, VendedorDeGasRemisionPorLineaYRFCDelComprador) {
    const int gas = productoGas();
    ASSERT_GT(gas, 0);
    const int vendedor = int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1")));
    ASSERT_GT(vendedor, 0);
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    dbm->ClaveEmpresa = QStringLiteral("REZEVE");
    dbm->TipoUsuario = QStringLiteral(" vendedor ");
    dbm->IDVendedor = vendedor;
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsVendedorGas());
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("1"));
    EXPECT_GT(w->IDCliente, 0);
    EXPECT_FALSE(u->edtNumCliente->isEnabled());
    EXPECT_FALSE(u->cbxTipoPagoFac->isEnabled());
    EXPECT_TRUE(u->edtNomCliente->text().isEmpty());
    EXPECT_FALSE(u->edtRFCCliente->isReadOnly());
    EXPECT_FALSE(u->edtNomCliente->isReadOnly());
    EXPECT_FALSE(u->edtNumRemision->isHidden());
    EXPECT_TRUE(u->edtTotalB->isReadOnly());

    // The RFC's form is checked, every wrong part told together.
    dlg->clear();
    u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
    enter(u->edtRFCCliente, QStringLiteral("GOMJ8001"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Captura 13 caracteres para el RFC")});
    dlg->clear();
    u->edtRFCCliente->clear();
    enter(u->edtRFCCliente, QStringLiteral("G0MJ80A101 B1"));
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("La parte del nombre del RFC deben de ser solo letras para P. Física; Si es "
                                         "P. Moral debe agregar al inicio un espacio en blanco y 3 letras. La parte "
                                         "del fecha del RFC no está correctamente capturada. La homoclave del RFC no "
                                         "debe contener espacios vacíos. ")});
    dlg->clear();
    u->edtRFCCliente->clear();
    enter(u->edtRFCCliente, QStringLiteral("gomj800101ab1"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->TipoPersonaRFC, QStringLiteral("Física"));
    EXPECT_EQ(w->focusWidget(), u->edtNomCliente);
    enter(u->edtNomCliente, QStringLiteral("JUAN GOMEZ MORA"));
    enter(u->edtCalle, QStringLiteral("REFORMA"));

    // A line without its remission is refused; 23.20 a litre with IVA is
    // 20.00 plus 3.20.
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtCantidad, QStringLiteral("10"));
    enter(u->edtPrecio, QStringLiteral("23.20"));
    dlg->clear();
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el número de la remisión")});
    EXPECT_TRUE(w->Lineas.empty());
    enter(u->edtNumRemision, QStringLiteral("77"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    enter(u->edtNumRemision, QStringLiteral("78"));
    enter(u->edtCantidad, QStringLiteral("5"));
    enter(u->edtPrecio, QStringLiteral("23.20"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), QStringLiteral("GAS LP        77"));
    EXPECT_EQ(u->grdDetalleFactura->item(1, 22)->text(), QStringLiteral("78"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("348.00"));

    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    dlg->clear();
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The buyer is in the RFC register now, and the invoice names him.
    const qint64 idRFC = uno(QStringLiteral("SELECT idrfc FROM rfc WHERE rfc = 'GOMJ800101AB1'"));
    ASSERT_GT(idRFC, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM facturas WHERE idfactura = :v"), id), idRFC);
    EXPECT_EQ(texto(QStringLiteral("SELECT nombre FROM rfc WHERE idrfc = :v"), idRFC),
              QStringLiteral("JUAN GOMEZ MORA"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"), id),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas remision\" WHERE idfactura = :v"), id), 2);
    const struct {
        int numero;
        const char *total, *subtotal, *iva;
    } remisiones[] = {{77, "232", "200", "32"}, {78, "116", "100", "16"}};
    QSet<qint64> numeros;
    for (const auto &k : remisiones) {
        SCOPED_TRACE(k.numero);
        const qint64 rem = uno(QStringLiteral("SELECT idremision FROM remisiones WHERE idempresa = 1 AND "
                                              "tiporemision = 'Cliente' AND numremision = :v"),
                               k.numero);
        ASSERT_GT(rem, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT idvendedor FROM remisiones WHERE idremision = :v"), rem), vendedor);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"remisiones detalles\" WHERE idremision = :v"), rem), 1);
        const auto suma = [&](const char *tipo, int cuenta) {
            db::Query q(firm(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                               "documento = 'Rem' AND iddocumento = :d AND tipomovimiento = :t") +
                                    (cuenta ? QStringLiteral(" AND idcuentacontable = :c") : QString()));
            q.bind(QStringLiteral("d"), rem);
            q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
            if (cuenta) q.bind(QStringLiteral("c"), cuenta);
            q.open();
            return Currency::fromRaw(q.field(QStringLiteral("s")).asInt64());
        };
        EXPECT_EQ(suma("Cargo", 0), Currency::fromString(QString::fromLatin1(k.total)));
        EXPECT_EQ(suma("Abono", 0), suma("Cargo", 0));
        EXPECT_EQ(suma("Abono", idCuenta), Currency::fromString(QString::fromLatin1(k.subtotal)));
        EXPECT_EQ(suma("Abono", iva16), Currency::fromString(QString::fromLatin1(k.iva)));
        EXPECT_EQ(texto(QStringLiteral("SELECT MIN(descripcion) FROM contabilidad WHERE documento = 'Rem' AND "
                                       "iddocumento = :v"),
                        rem),
                  QStringLiteral("Remision: ") + QString::number(k.numero));
        numeros << uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documento = 'Rem' AND "
                                      "iddocumento = :v"),
                       rem);
    }
    EXPECT_EQ(numeros.size(), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes + 6);

    // Remission 77 again, then no salesman: refused, nothing written.
    const struct {
        const char *nombre;
        int vendedor;
        const char *mensaje;
    } rechazos[] = {{"remisión usada", vendedor, nullptr},
                    {"sin vendedor", 0, "No se está seleccionado el vendedor.  No se guardó la factura"}};
    for (const auto &k : rechazos) {
        SCOPED_TRACE(k.nombre);
        w->IDVendedor = k.vendedor;
        u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
        u->edtRFCCliente->clear();
        enter(u->edtRFCCliente, QStringLiteral("GOMJ800101AB1"));
        // Found in the register this time: its name comes back.
        EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("JUAN GOMEZ MORA"));
        enter(u->edtNumRemision, QStringLiteral("77"));
        enter(u->edtCantidad, QStringLiteral("1"));
        enter(u->edtPrecio, QStringLiteral("23.20"));
        QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
        ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const Huella h = huella();
        const qint64 rems = uno(QStringLiteral("SELECT COUNT(*) FROM remisiones"));
        dlg->clear();
        guarda(w);
        ASSERT_FALSE(dlg->texts().isEmpty());
        EXPECT_TRUE(dlg->texts().last().endsWith(QStringLiteral("No se guardó la factura")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        if (k.mensaje) {
            EXPECT_EQ(dlg->texts().last(), QString::fromUtf8(k.mensaje));
        }
        EXPECT_EQ(huella(), h);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM remisiones")), rems);
        w->Lineas.clear();
        w->MostrarLineas();
    }
}

// The customer through the search dialog's hand-back, the salesman by his
// number; a refused save makes leaving ask first, and "No" keeps the window.
TEST_F(Facturacion, ClientePorBusquedaVendedorPorNumeroYSalirConPendientes) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnBuscarClientes, Qt::LeftButton);
    QPointer<TfrmBusquedaClientes> bc = frmBusquedaClientes;
    ASSERT_FALSE(bc.isNull());
    const QString nombre = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), c2);
    const int i = bc->ui->cbxNomCliente->findText(nombre + QStringLiteral(" - 2"));
    ASSERT_GE(i, 0) << nombre.toStdString();
    bc->ui->cbxNomCliente->setCurrentIndex(i);
    QTest::mouseClick(bc->ui->btnSalida, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDCliente, c2);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(u->edtNomCliente->text(), nombre);
    // Its credit limit makes it a sale on credit.
    EXPECT_EQ(u->cbxTipoPagoFac->currentText(), QStringLiteral("CRÉDITO"));

    enter(u->edtNumVendedor, QStringLiteral("1"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
    EXPECT_GT(w->IDVendedor, 0);
    enter(u->edtNumVendedor, QStringLiteral("99"));
    EXPECT_EQ(w->IDVendedor, 0);
    EXPECT_TRUE(u->edtNomVendedor->text().isEmpty());

    // The concept through the concept picker's hand-back: the customer's own
    // concept with its sales subaccount.
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
    QPointer<TfrmBusquedaProductos> bp = frmBusquedaProductos;
    ASSERT_FALSE(bp.isNull());
    ASSERT_TRUE(dobleClic(bp->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GT(w->IDProducto, 0);
    EXPECT_EQ(u->mmoRedaccion->toPlainText(), QStringLiteral("Servicio de consultoría"));
    EXPECT_EQ(w->IDCuentaPartida, idCuenta);
    // Above the customer's credit of 50,000.00.
    enter(u->edtCantidadServ, QStringLiteral("1"));
    enter(u->edtPrecioServ, QStringLiteral("60000"));
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const Huella antes = huella();
    dlg->clear();
    guarda(w);
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No hay suficiente crédito disponible para realizar la factura de "
                                              "crédito.  No se guardó la factura"));
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    ASSERT_NE(frmAltaFacturacion, nullptr);
    EXPECT_TRUE(w->isVisible());
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAltaFacturacion, nullptr);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// A lease company's rent receipt keeps the cadastral number and location of
// the property, shown again with the receipt; a cancelled folio (customer 0,
// "CANCELADA") stores its header alone, with no lines and no entry.
TEST_F(Facturacion, ArrendamientoYFolioCancelado) {
    const QString clave = dbm->ClaveEmpresa;
    dbm->ClaveEmpresa = QStringLiteral("ARRENDAMIENTO");
    TfrmAltaFacturacion *w = abre("mniRecArrendamiento");
    dbm->ClaveEmpresa = clave;
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(u->pnlArrendamiento->isVisibleTo(w));
    cliente(w, "2");
    u->edtNumPredial->setText(QStringLiteral("PRED-0042"));
    u->mmoUbicacion->setPlainText(QStringLiteral("ubicada en PRIMERO DE MAYO No. 100"));
    linea(w, "5", "1", "8000");
    guarda(w);
    const qint64 recibo = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'RH' AND numfactura = 1"));
    ASSERT_GT(recibo, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El recibo se guardó correctamente")));
    EXPECT_EQ(texto(QStringLiteral("SELECT numpredial FROM \"facturas arrendamiento\" WHERE idfactura = :v"), recibo),
              QStringLiteral("PRED-0042"));
    enter(u->edtNumFactura, QStringLiteral("1"));
    EXPECT_EQ(u->edtNumPredial->text(), QStringLiteral("PRED-0042"));
    EXPECT_EQ(u->mmoUbicacion->toPlainText(), QStringLiteral("ubicada en PRIMERO DE MAYO No. 100"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The folio spoilt on paper: registered against customer 0.
    sqlFirm(QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, "
                           "tipopersona, tipocliente, fecharegistro, usuario) SELECT idempresa, idsucursal, 0, "
                           "idmoneda, 'CANCELADA', rfc, tipopersona, tipocliente, fecharegistro, usuario FROM "
                           "clientes WHERE idcliente = ") +
            QString::number(c2));
    w = abre();
    ASSERT_NE(w, nullptr);
    cliente(w, "0");
    EXPECT_TRUE(w->EsCancelada);
    const Huella antes = huella();
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Cancelado"));
    const Huella despues = huella();
    EXPECT_EQ(despues.facturas, antes.facturas + 1);
    EXPECT_EQ(despues.detalles, antes.detalles);
    EXPECT_EQ(despues.movimientos, antes.movimientos);
    EXPECT_EQ(despues.compras, antes.compras + 1);
}

TEST_F(Facturacion, RechazosDicenPorQueYNoEscribenNada) {
    const struct Caso {
        const char *nombre;
        enum { Nada, Vigencia, SinTasa, Honorarios } antes;                 // what changes before the window opens
        std::function<void(Facturacion &, TfrmAltaFacturacion *)> captura;  // the document
        QString mensaje;
        const char *foco;
    } casos[] = {
        {"folio fuera del rango", Caso::Nada,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
             enter(w->ui->edtNumFactura, QStringLiteral("1501"));
         },
         QStringLiteral(" El número de folio no está dentro del rango autorizado. "), "edtNumFactura"},
        {"fecha pasada la vigencia", Caso::Vigencia,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral(" La fecha de la factura no está dentro del rango autorizado. "), "edtNumFactura"},
        {"año sin tasa de IVA", Caso::SinTasa,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral("No está capturado el porcentaje de IVA del ejercicio 2026. "), "dtpFecha"},
        {"sin cliente", Caso::Nada,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
             // A number that names no customer of the company.
             cliente(w, "999");
         },
         QStringLiteral("No ha seleccionado correctamente al cliente. "), "edtNumCliente"},
        {"retenciones de la fila", Caso::Honorarios,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             // Captured for an individual (no withholding), then billed to a
             // legal entity, who must withhold.
             cliente(w, "3");
             linea(w, "6", "1", "100");
             linea(w, "6", "1", "200");
             cliente(w, "2");
         },
         QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1. "), nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.antes == Caso::Vigencia)
            sqlFirm(
                QStringLiteral("UPDATE \"empresas folios\" SET fechafinal = '2026-05-31 23:59:59' WHERE "
                               "nomcomprobante = 'Factura CBB'"));
        // No IVA rate up to the document's year.
        if (k.antes == Caso::SinTasa)
            sqlFirm(
                QStringLiteral("UPDATE \"porcentajes anuales\" SET ejercicio = ejercicio + 100 WHERE "
                               "tipoporcentaje = 'IVA'"));
        if (k.antes == Caso::Honorarios) {
            dbm->TipoPersona = QStringLiteral("Física");
            cuentaFija(QStringLiteral("Honorarios externos personas físicas"), false);
        }
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        k.captura(*this, w);
        ASSERT_FALSE(w->Lineas.empty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const Huella antes = huella();
        dlg->clear();
        guarda(w);
        EXPECT_EQ(huella(), antes);
        EXPECT_EQ(dlg->lastText(), k.mensaje + QStringLiteral(" No se guardó la factura"));
        if (k.foco) {
            // (offscreen the window is never active: the field it keeps in focus)
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(k.foco));
        }
        w->GuardadoRechazado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dbm->TipoPersona = tipoPersona;
        cuentaFija(QStringLiteral("Servicios"), false);
        sqlFirm(
            QStringLiteral("UPDATE \"empresas folios\" SET fechafinal = '2027-12-31 23:59:59' WHERE "
                           "nomcomprobante = 'Factura CBB'"));
        if (k.antes == Caso::SinTasa)
            sqlFirm(
                QStringLiteral("UPDATE \"porcentajes anuales\" SET ejercicio = ejercicio - 100 WHERE "
                               "tipoporcentaje = 'IVA'"));
    }
}

// Text that is not a number is refused at its field as the line is typed,
// which keeps the focus; the line is not added.
TEST_F(Facturacion, LetrasEnCantidadPrecioDescuentoOTipoDeCambio) {
    const struct {
        const char *item, *campo, *cantidad, *precio, *descuento, *tipoCambio;
    } casos[] = {{"mniFacCBB", "edtCantidadServ", "2O", "100", "", ""},
                 {"mniFacCBB", "edtPrecioServ", "2", "1OO", "", ""},
                 {"mniFacCBB", "edtDesctoServ", "2", "100", "1O", ""},
                 {"mniFacCBBDls", "edtTipoCambio", "2", "100", "", "17.5O"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.campo);
        TfrmAltaFacturacion *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        dlg->clear();
        QString malo;
        if (*k.tipoCambio) {
            enter(w->ui->edtTipoCambio, QString::fromLatin1(k.tipoCambio));
            malo = QString::fromLatin1(k.tipoCambio);
        } else {
            cliente(w, "2");
            linea(w, "5", k.cantidad, k.precio, k.descuento);
            for (const char *t : {k.cantidad, k.precio, k.descuento})
                if (QString::fromLatin1(t).contains(QLatin1Char('O'))) malo = QString::fromLatin1(t);
        }
        EXPECT_TRUE(
            dlg->texts().contains(QStringLiteral("'") + malo + QStringLiteral("' no es un valor numérico válido.")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit *>(QString::fromLatin1(k.campo)));
        EXPECT_TRUE(w->Lineas.empty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Facturacion, UnRechazoEnLaSegundaLineaNoDejaEncabezado) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    cliente(w, "2");
    linea(w, "5", "2", "500");
    linea(w, "5", "1", "250");
    ASSERT_EQ(w->Lineas.size(), 2u);
    const Huella antes = huella();
    int detalles = 0;
    {
        db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            if (db::normaliseProcedureName(info.name) != QStringLiteral("stpaltafacturadetalle")) return std::nullopt;
            return ++detalles == 2 ? std::optional<int>(-1) : std::nullopt;
        });
        dlg->clear();
        guarda(w);
    }
    EXPECT_EQ(detalles, 2);
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(idFactura(501), 0);
    EXPECT_EQ(firm().transactionDepth(), 0);
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura"))) << dlg->lastText().toStdString();
    // The lines stay for another try, which keeps the folio given back.
    ASSERT_EQ(w->Lineas.size(), 2u);
    guarda(w);
    EXPECT_GT(idFactura(501), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace

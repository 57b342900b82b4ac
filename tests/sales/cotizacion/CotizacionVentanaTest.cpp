// The quotation window driven by keys and mouse from the menu's registry:
// lines with their taxes worked by hand, the save in one unit of work, a
// dollar quotation stored in pesos, the refusals that write nothing, showing,
// deleting and the Excel export.
#include "tests/sales/cotizacion/CotizacionFixture.h"

#include "tests/pickers/CapturaProductoExpress.h"
#include "tests/support/LibrosCuadran.h"

#include "pickers/TfrmAltaProductosExpress.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "pickers/TfrmSelCompras.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <algorithm>
#include <functional>

#include "ui_TfrmAltaProductosExpress.h"
#include "ui_TfrmBusquedaProductos.h"
#include "ui_TfrmSelCompras.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace qv::test {
namespace {
using qv::sales::ColumnaCotizacion;

class CotizacionVentana : public CotizacionTest {
protected:
    // The demo's redaction "Asesoría administrativa mensual" chosen through the
    // concept picker, on the subaccount at position 1, one at 2,000, added.
    static void redaccionDelCatalogo(TfrmAltaCotizacion *w) {
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_TRUE(b);
        QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QStringLiteral("Asesoría administrativa mensual")));
        EXPECT_GT(w->IDProducto, 0);
        EXPECT_EQ(u->mmoRedaccion->toPlainText(), QStringLiteral("Asesoría administrativa mensual"));
        if (u->edtCodCta->text().trimmed().isEmpty()) {
            escribeComoUsuario(u->edtCodCta, QStringLiteral("1"));
            QTest::keyClick(u->edtCodCta, Qt::Key_Return);
        }
        escribeComoUsuario(u->edtCantidadServ, QStringLiteral("1"));
        escribeComoUsuario(u->edtPrecioServ, QStringLiteral("2000"));
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    }
};

// One line as typed, and what the grid must show for it, worked by hand from
// LIVA art. 1-A (withholdings by a legal-entity customer) and LISR arts. 106
// and 116 (ISR on fees and rent of an individual).
struct CasoLinea {
    const char *nombre;
    const char *nomFijo;
    bool exenta;
    double ieps;  // the subaccount's IEPS rate, fraction
    bool precioConImpuesto;
    const char *empresa;  // person type of the company
    const char *cliente;  // customer number: 2 a legal entity, 3 an individual
    const char *cantidad, *precio, *descuento;
    const char *subtotal, *iepsImporte, *iva, *retIVA, *retISR, *total;
};

const CasoLinea Casos[] = {
    // exempt: no IVA at all.
    {"exenta", "Servicios", true, 0, false, "Moral", "2", "2", "500", "", "1,000.00", "0.00", "0.00", "0.00", "0.00",
     "1,000.00"},
    // 16 %: 3 x 333.33 = 999.99; 999.99 x 0.16 = 159.9984 -> 160.00.
    {"tasa 16", "Servicios", false, 0, false, "Moral", "2", "3", "333.33", "", "999.99", "0.00", "160.00", "0.00",
     "0.00", "1,159.99"},
    // a discount comes off before the taxes: 1,000 - 100 = 900; IVA 144.
    {"descuento", "Servicios", false, 0, false, "Moral", "2", "1", "1000", "100", "900.00", "0.00", "144.00", "0.00",
     "0.00", "1,044.00"},
    // IEPS 8 % over the subtotal: 8.00; IVA 16 % of the subtotal with its
    // IEPS (LIVA art. 12): 108.00 x 0.16 = 17.28.
    {"ieps tasa", "Servicios", false, 0.08, false, "Moral", "2", "1", "100", "", "100.00", "8.00", "17.28", "0.00",
     "0.00", "125.28"},
    // prices with tax: 108.00 / 1.08 = 100.00 base, IEPS 8.00, IVA 17.28.
    {"ieps en precio", "Servicios", false, 0.08, true, "Moral", "2", "1", "108", "", "100.00", "8.00", "17.28", "0.00",
     "0.00", "125.28"},
    // rent of an individual to a company: 2/3 of the IVA (10.6667 %) and 10 % ISR.
    {"arrendamiento", "Arrendamiento de local", false, 0, false, "Física", "2", "1", "10000", "", "10,000.00", "0.00",
     "1,600.00", "1,066.67", "1,000.00", "9,533.33"},
    {"honorarios", "Honorarios externos personas físicas", false, 0, false, "Física", "2", "1", "10000", "",
     "10,000.00", "0.00", "1,600.00", "1,066.67", "1,000.00", "9,533.33"},
    // medical fees of an individual: ISR only.
    {"gastos medicos", "Gastos médicos", false, 0, false, "Física", "2", "1", "1000", "", "1,000.00", "0.00", "160.00",
     "0.00", "100.00", "1,060.00"},
    // freight to a company: 4 % IVA, whoever the seller is.
    {"flete", "Flete", false, 0, false, "Moral", "2", "1", "1000", "", "1,000.00", "0.00", "160.00", "40.00", "0.00",
     "1,120.00"},
    {"fletes y acarreos", "Fletes y acarreos", false, 0, false, "Física", "2", "1", "1000", "", "1,000.00", "0.00",
     "160.00", "40.00", "0.00", "1,120.00"},
    // scrap bought by a company: the whole IVA withheld.
    {"chatarra", "Chatarra", false, 0, false, "Moral", "2", "1", "1000", "", "1,000.00", "0.00", "160.00", "160.00",
     "0.00", "1,000.00"},
    // an individual customer withholds nothing.
    {"flete a persona fisica", "Flete", false, 0, false, "Moral", "3", "1", "1000", "", "1,000.00", "0.00", "160.00",
     "0.00", "0.00", "1,160.00"},
    // a legal-entity company's commissions to an individual: 10 % IVA
    // withheld, 100.00; 1,000.00 + 160.00 - 100.00 = 1,060.00.
    {"comisiones a persona fisica", "Comisiones RetIVA", false, 0, false, "Moral", "3", "1", "1000", "", "1,000.00",
     "0.00", "160.00", "100.00", "0.00", "1,060.00"},
    // rent of a company is not withheld.
    {"arrendamiento de una moral", "Arrendamiento de local", false, 0, false, "Moral", "2", "1", "1000", "", "1,000.00",
     "0.00", "160.00", "0.00", "0.00", "1,160.00"},
};

// Each payment label names what its list holds as the CFDI 4.0 names it: the
// method (a single payment, PUE) and the form (the SAT's keys, "01 Efectivo").
TEST_F(CotizacionVentana, ThePaymentLabelsNameWhatTheirListsHold) {
    TfrmAltaCotizacion *w = abre();
    const struct {
        QLabel *etiqueta;
        const char *texto, *primero;
    } casos[] = {{w->ui->lblcbxFormaPago, "MÉTODO DE PAGO", "Pago en una sola exhibición"},
                 {w->ui->lblcbxMetodoPago, "Forma de Pago", "01 Efectivo"}};
    for (const auto &c : casos) {
        EXPECT_EQ(c.etiqueta->text(), QString::fromUtf8(c.texto));
        auto *lista = qobject_cast<QComboBox *>(c.etiqueta->buddy());
        ASSERT_NE(lista, nullptr) << c.texto;
        EXPECT_GT(lista->count(), 0) << c.texto;
        EXPECT_EQ(lista->itemText(0), QString::fromUtf8(c.primero)) << c.texto;
    }
}

TEST_F(CotizacionVentana, LinesCarryTheirTaxesAsWorkedByHand) {
    for (const CasoLinea &c : Casos) {
        SCOPED_TRACE(c.nombre);
        cuenta(QString::fromUtf8(c.nomFijo), c.exenta);
        sqlFirm(QStringLiteral("DELETE FROM \"cuentas contables ieps\""));
        if (c.ieps > 0)
            sqlFirm(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps, usuario) "
                                   "VALUES (%1, %2, 'ADMIN')")
                        .arg(idSubcuenta)
                        // kept as a percentage's count of 10^-10: the fraction × 100
                        .arg(qv::Rate::fromDouble(c.ieps).raw() * 100));
        dbm->PrecioConImpuesto = c.precioConImpuesto;
        dbm->TipoPersona = QString::fromUtf8(c.empresa);
        TfrmAltaCotizacion *w = abre();
        ASSERT_NE(w, nullptr);
        cliente(w, QString::fromLatin1(c.cliente));
        linea(w, QStringLiteral("Servicio del caso"), QString::fromLatin1(c.cantidad), QString::fromLatin1(c.precio),
              QString::fromLatin1(c.descuento));
        ASSERT_EQ(w->Lineas->cuantas(), 1u) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::Subtotal), QString::fromLatin1(c.subtotal));
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::IEPS), QString::fromLatin1(c.iepsImporte));
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::IVA), QString::fromLatin1(c.iva));
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::RetIVA), QString::fromLatin1(c.retIVA));
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::RetISR), QString::fromLatin1(c.retISR));
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::Total), QString::fromLatin1(c.total));
        EXPECT_EQ(w->ui->edtTotal->text(), QString::fromLatin1(c.total));
        delete w;
        dlg->clear();
    }
}

TEST_F(CotizacionVentana, SavesHeaderLinesAndNewRedactionInOneUnitAndShowsItAgain) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtSerie->text(), QStringLiteral("A"));
    EXPECT_EQ(u->edtNumCotizacion->text(), QStringLiteral("1"));
    const Huella antes = huella();
    cliente(w, QStringLiteral("2"));
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    linea(w, QStringLiteral("Asesoría contable de junio"), QStringLiteral("2"), QStringLiteral("1500"));
    linea(w, QStringLiteral("Revisión de nómina"), QStringLiteral("1"), QStringLiteral("800"), QStringLiteral("50"));
    ASSERT_EQ(w->Lineas->cuantas(), 2u);
    // 3,000 + 750 = 3,750; IVA 600; total 4,350.
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("3,750.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("4,350.00"));
    EXPECT_EQ(u->lblTotalLetra->text(), QStringLiteral("CUATRO MIL TRESCIENTOS CINCUENTA PESOS 00/100 M.N."));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La Cotizacion se guardó correctamente")))
        << dlg->texts().join(u'|').toStdString();
    const Huella despues = huella();
    EXPECT_EQ(despues.cotizaciones, antes.cotizaciones + 1);
    EXPECT_EQ(despues.detalles, antes.detalles + 2);
    EXPECT_EQ(despues.registro, antes.registro + 1);
    // Both texts typed without a code became redactions of the customer.
    EXPECT_EQ(despues.productos, antes.productos + 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE descripcion = 'Revisión de nómina' "
                                 "AND idcliente = (SELECT idcliente FROM clientes WHERE numcliente = 2)")),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM cotizaciones WHERE serie = 'A' AND numcotizacion = 1")),
              4350 * 10000);
    EXPECT_EQ(uno(QStringLiteral("SELECT importedescto FROM cotizaciones WHERE numcotizacion = 1")), 50 * 10000);
    // Printed at once through the quotation template.
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs.first().endsWith(QStringLiteral("Cotizacion - A1.pdf"))) << pdfs.first().toStdString();
    const QString impreso = textoPdf(pdfs.first());
    for (const char *t : {"COTIZACIÓN", "Número: A 1", "MUNICIPIO DE CUAUTITLAN IZCALLI", "Revisión de nómina",
                          "4,350.00", "CUATRO MIL TRESCIENTOS CINCUENTA PESOS"})
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(t))) << t << " en " << impreso.toStdString();
    // The window is ready for the next one.
    EXPECT_EQ(u->edtNumCotizacion->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->Lineas->sinLineas());

    escribeComoUsuario(u->edtNumCotizacion, QStringLiteral("1"));
    QTest::keyClick(u->edtNumCotizacion, Qt::Key_Return);
    EXPECT_GT(w->IDCotizacion, 0);
    EXPECT_TRUE(w->DetalleCargado);
    EXPECT_EQ(w->Lineas->cuantas(), 2u);
    EXPECT_EQ(celda(w, 1, ColumnaCotizacion::Redaccion), QStringLiteral("Revisión de nómina"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("4,350.00"));
    EXPECT_FALSE(u->btnImprimir->isHidden());
    EXPECT_FALSE(u->btnEliminarFac->isHidden());
    EXPECT_FALSE(u->grpCaptura->isEnabled());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
}

TEST_F(CotizacionVentana, DollarQuotationIsStoredInPesos) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, QStringLiteral("2"));
    u->cbxTipoMoneda->setFocus();
    u->cbxTipoMoneda->setCurrentIndex(1);
    QTest::keyClick(u->cbxTipoMoneda, Qt::Key_Return);
    EXPECT_EQ(w->TipoMoneda, QStringLiteral("Dólares"));
    escribeComoUsuario(u->edtTipoCambio, QStringLiteral("20.00"));
    QTest::keyClick(u->edtTipoCambio, Qt::Key_Return);
    linea(w, QStringLiteral("Consultoría"), QStringLiteral("3"), QStringLiteral("33.33"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("115.99"));  // 99.99 + 16.00
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La Cotizacion se guardó correctamente")))
        << dlg->texts().join(u'|').toStdString();
    // Each amount times 20 at cents: price 666.60, amount 1,999.80, IVA 320.00.
    db::Query q(firm(), QStringLiteral("SELECT c.importe, c.iva, c.totalpagar, c.tipocambio, m.tipomoneda, "
                                       "d.preciounitario FROM cotizaciones c JOIN monedas m ON m.idmoneda = c.idmoneda "
                                       "JOIN \"cotizaciones detalles\" d ON d.idcotizacion = c.idcotizacion"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("importe")).asCurrency(), Currency::fromString(QStringLiteral("1999.80")));
    EXPECT_EQ(q.field(QStringLiteral("iva")).asCurrency(), Currency(320));
    EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asCurrency(), Currency::fromString(QStringLiteral("2319.80")));
    EXPECT_EQ(q.field(QStringLiteral("tipocambio")).asRate(), Rate(20));
    EXPECT_EQ(q.field(QStringLiteral("tipomoneda")).asString(), QStringLiteral("Pesos"));
    EXPECT_EQ(q.field(QStringLiteral("preciounitario")).asCurrency(), Currency::fromString(QStringLiteral("666.60")));
}

// Each refusal: its message, the focus where the clerk corrects it and
// nothing written.
TEST_F(CotizacionVentana, RefusalsWriteNothing) {
    struct Caso {
        const char *nombre;
        std::function<void(TfrmAltaCotizacion *)> captura;
        const char *mensaje;
        std::function<QWidget *(TfrmAltaCotizacion *)> foco;
        bool alCapturar = false;  // refused as the line is typed, before any save
    };
    const auto conLinea = [](TfrmAltaCotizacion *w) {
        cliente(w, QStringLiteral("2"));
        linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
    };
    const std::vector<Caso> casos = {
        {"sin cliente",
         [](TfrmAltaCotizacion *w) {
             linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
         },
         "No ha seleccionado correctamente al cliente. ", [](TfrmAltaCotizacion *w) { return w->ui->edtNumCliente; },
         false},
        {"sin lineas", [](TfrmAltaCotizacion *w) { cliente(w, QStringLiteral("2")); },
         "Debe capturar al menos una línea en el detalle de la cotización. ",
         [](TfrmAltaCotizacion *w) { return w->ui->edtNumRedaccion; }, false},
        {"letras en cantidad",
         [](TfrmAltaCotizacion *w) {
             cliente(w, QStringLiteral("2"));
             linea(w, QStringLiteral("Asesoría"), QStringLiteral("2O"), QStringLiteral("100"));
         },
         "'2O' no es un valor numérico válido.", [](TfrmAltaCotizacion *w) { return w->ui->edtCantidadServ; }, true},
        {"letras en precio",
         [](TfrmAltaCotizacion *w) {
             cliente(w, QStringLiteral("2"));
             linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("1OO"));
         },
         "'1OO' no es un valor numérico válido.", [](TfrmAltaCotizacion *w) { return w->ui->edtPrecioServ; }, true},
        {"letras en descuento",
         [](TfrmAltaCotizacion *w) {
             cliente(w, QStringLiteral("2"));
             linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("1O"));
         },
         "'1O' no es un valor numérico válido.", [](TfrmAltaCotizacion *w) { return w->ui->edtDesctoServ; }, true},
        {"descuento mayor al importe",
         [](TfrmAltaCotizacion *w) {
             cliente(w, QStringLiteral("2"));
             linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("150"));
         },
         "El descuento no puede ser mayor al importe del concepto",
         [](TfrmAltaCotizacion *w) { return w->ui->edtDesctoServ; }, true},
        {"dolares sin tipo de cambio",
         [&](TfrmAltaCotizacion *w) {
             w->ui->cbxTipoMoneda->setCurrentIndex(1);
             QTest::keyClick(w->ui->cbxTipoMoneda, Qt::Key_Return);
             w->ui->edtTipoCambio->clear();
             conLinea(w);
         },
         "Debe indicar el tipo de cambio del día. ", [](TfrmAltaCotizacion *w) { return w->ui->edtTipoCambio; }, false},
        {"numero fuera del rango de folios",
         [&](TfrmAltaCotizacion *w) {
             conLinea(w);
             escribeComoUsuario(w->ui->edtNumCotizacion, QStringLiteral("1000000"));
         },
         "El número de factura no se encuentra dentro de un rango de folios autorizados. No se puede guardar la "
         "factura.",
         nullptr, false},
        {"sin carpeta de documentos",
         [&](TfrmAltaCotizacion *w) {
             conLinea(w);
             QDir(w->RutaDocumentos).removeRecursively();
         },
         "No existe el directorio: ", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Huella antes = huella();
        TfrmAltaCotizacion *w = abre();
        ASSERT_NE(w, nullptr);
        dlg->clear();
        c.captura(w);
        const auto enFoco = [&] {
            if (!c.foco) return;
            QWidget *f = c.foco(w);
            // (offscreen the window is never active: the field it keeps in focus)
            EXPECT_EQ(w->focusWidget(), f) << c.nombre;
        };
        if (c.alCapturar) {
            enFoco();
            EXPECT_TRUE(w->Lineas->sinLineas());
        }
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        const QStringList textos = dlg->texts();
        const bool visto = std::any_of(textos.begin(), textos.end(),
                                       [&](const QString &t) { return t.startsWith(QString::fromUtf8(c.mensaje)); });
        EXPECT_TRUE(visto) << textos.join(u'|').toStdString();
        EXPECT_FALSE(textos.contains(QStringLiteral("La Cotizacion se guardó correctamente")));
        if (!c.alCapturar) enFoco();
        EXPECT_EQ(huella(), antes);
        delete w;
        QDir().mkpath(rutaPrograma() + QStringLiteral("FAC"));
    }
}

// A line keeps the withholdings worked out when it was added; the save checks
// them again against the customer and currency shown then, and a line that
// no longer agrees is refused with nothing written.
TEST_F(CotizacionVentana, WithholdingsAreCheckedAgainAtTheSave) {
    struct Caso {
        const char *nombre, *nomFijo, *empresa;
        const char *clienteAlAgregar, *clienteAlGuardar;  // 2 a legal entity, 3 an individual
        bool dolares;                                     // the currency changed to dollars after the line
        const char *mensaje;                              // nullptr: saved
    };
    const Caso casos[] = {
        {"flete sin cambios", "Flete", "Moral", "2", "2", false, nullptr},
        {"flete y luego una persona fisica", "Flete", "Moral", "2", "3", false,
         "Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: 1. "},
        {"flete de una persona fisica y luego una moral", "Flete", "Moral", "3", "2", false,
         "Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 1. "},
        {"arrendamiento y luego una moral", "Arrendamiento de local", "Física", "3", "2", false,
         "Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1. "},
        {"gastos medicos y luego una moral", "Gastos médicos", "Física", "3", "2", false,
         "Este tipo de gasto debe tener retenciones de isr, verifique. Fila: 1. "},
        {"flete y luego dolares", "Flete", "Moral", "2", "2", true,
         "No debe haber retenciones cuando la factura no es de moneda nacional. Fila: 1. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cuenta(QString::fromUtf8(c.nomFijo), false);
        dbm->TipoPersona = QString::fromUtf8(c.empresa);
        const Huella antes = huella();
        TfrmAltaCotizacion *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        cliente(w, QString::fromLatin1(c.clienteAlAgregar));
        linea(w, QStringLiteral("Servicio del caso"), QStringLiteral("1"), QStringLiteral("1000"));
        ASSERT_EQ(w->Lineas->cuantas(), 1u) << dlg->texts().join(u'|').toStdString();
        // Back to the first page by its tab, as the clerk does.
        QTabBar *pestanas = u->pgcCotizacion->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(0).center());
        ASSERT_EQ(u->pgcCotizacion->currentWidget(), u->tbsInfoCot);
        cliente(w, QString::fromLatin1(c.clienteAlGuardar));
        if (c.dolares) {
            u->cbxTipoMoneda->setFocus();
            u->cbxTipoMoneda->setCurrentIndex(1);
            QTest::keyClick(u->cbxTipoMoneda, Qt::Key_Return);
            escribeComoUsuario(u->edtTipoCambio, QStringLiteral("20.00"));
            QTest::keyClick(u->edtTipoCambio, Qt::Key_Return);
        }
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        const QStringList textos = dlg->texts();
        if (!c.mensaje) {
            EXPECT_TRUE(textos.contains(QStringLiteral("La Cotizacion se guardó correctamente")))
                << textos.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString &t) {
                return t.contains(QString::fromUtf8(c.mensaje));
            })) << textos.join(u'|').toStdString();
            EXPECT_EQ(huella(), antes);
            EXPECT_EQ(w->focusWidget(), u->grdDetalleCot);
        }
        delete w;
    }
}

// The quotation is dated at its save.  A window left open into a year of
// another IVA rate tells the clerk at the save and proposes the new rate for
// the next lines; the lines typed keep theirs.
TEST_F(CotizacionVentana, ASaveInAYearOfAnotherIVARateTellsTheClerk) {
    sqlFirm(
        QStringLiteral("UPDATE \"porcentajes anuales\" SET porcentaje = 80000 "
                       "WHERE tipoporcentaje = 'IVA' AND ejercicio = 2027"));
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Cambió el porcentaje de IVA")));
    EXPECT_EQ(u->lbledtIVA->text(), QStringLiteral("IVA (16 %)"));
    // Saved within the year: no notice.
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("1000"));
    ASSERT_TRUE(guarda(w)) << dlg->texts().join(u'|').toStdString();
    EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Cambió el porcentaje de IVA")));
    // The next one, typed at 16 % and saved in January 2027.
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("1000"));
    TfrmAltaCotizacion::Ahora = [] { return QDateTime(QDate(2027, 1, 4), QTime(9, 0)); };
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    const QStringList textos = dlg->texts();
    const auto aviso = textos.indexOf(QStringLiteral("Cambió el porcentaje de IVA"));
    const auto guardada = textos.indexOf(QStringLiteral("La Cotizacion se guardó correctamente"));
    ASSERT_GE(aviso, 0) << textos.join(u'|').toStdString();
    ASSERT_GT(guardada, aviso) << textos.join(u'|').toStdString();
    db::Query q(firm(), QStringLiteral("SELECT iva, fechacotizacion FROM cotizaciones WHERE numcotizacion = 2"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("iva")).asCurrency(), Currency(160));
    EXPECT_EQ(q.field(QStringLiteral("fechacotizacion")).asDateTime().date().year(), 2027);
    // The next quotation proposes the new rate, and a third save says nothing.
    EXPECT_EQ(u->lbledtIVA->text(), QStringLiteral("IVA (8 %)"));
    EXPECT_EQ(u->cbxPorcIVAS->currentText(), QStringLiteral("8"));
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("1000"));
    EXPECT_EQ(celda(w, 0, ColumnaCotizacion::IVA), QStringLiteral("80.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La Cotizacion se guardó correctamente")));
    EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Cambió el porcentaje de IVA")));
}

// The general public's name and address are typed on the window; the save
// registers them under its RFC with the quotation.  A customer whose data
// agree with the register adds nothing to it, and a refused save neither.
TEST_F(CotizacionVentana, TypedCustomerDataReachTheRFCRegisterWithTheSave) {
    // (the demo stores the general public as a legal entity, whose RFC the
    // save's check wants of twelve characters: here it is an individual's)
    sqlFirm(QStringLiteral("UPDATE clientes SET tipopersona = 'Física' WHERE numcliente = 1"));
    const auto filasRFC = [this] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM rfc WHERE TRIM(rfc) = 'XAXX010101000'"));
    };
    const qint64 antes = filasRFC();
    ASSERT_GE(antes, 1);
    const qint64 primera = uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE TRIM(rfc) = 'XAXX010101000'"));
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, QStringLiteral("1"));
    ASSERT_FALSE(u->edtNomCliente->isReadOnly());
    escribeComoUsuario(u->edtNomCliente, QStringLiteral("JUAN PEREZ LOPEZ"));
    escribeComoUsuario(u->edtCalle, QStringLiteral("CALLE CINCO"));
    escribeComoUsuario(u->edtNumExt, QStringLiteral("12"));
    // Refused (no line): the register is untouched.
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_FALSE(dlg->texts().contains(QStringLiteral("La Cotizacion se guardó correctamente")));
    EXPECT_EQ(filasRFC(), antes);
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_TRUE(guarda(w)) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(filasRFC(), antes + 1);
    db::Query q(firm(), QStringLiteral("SELECT nombre, domicilio, numexterior, codigopostal, escliente FROM rfc "
                                       "WHERE idrfc = (SELECT MAX(idrfc) FROM rfc)"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("nombre")).asString(), QStringLiteral("JUAN PEREZ LOPEZ"));
    EXPECT_EQ(q.field(QStringLiteral("domicilio")).asString(), QStringLiteral("CALLE CINCO"));
    EXPECT_EQ(q.field(QStringLiteral("numexterior")).asString(), QStringLiteral("12"));
    EXPECT_EQ(q.field(QStringLiteral("codigopostal")).asInteger(), 42501);
    EXPECT_EQ(q.field(QStringLiteral("escliente")).asInteger(), 1);
    // The quotation names the register's row of that RFC.
    EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM cotizaciones WHERE numcotizacion = 1")), primera);
    // A company customer as the register holds it adds no row.
    const qint64 todas = uno(QStringLiteral("SELECT COUNT(*) FROM rfc"));
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_TRUE(guarda(w)) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM rfc")), todas);
}

TEST_F(CotizacionVentana, DeletesAStoredQuotationUnlessAPaymentCollectedIt) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    for (int i = 0; i < 2; ++i) {
        cliente(w, QStringLiteral("2"));
        linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    }
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")), 2);
    // Quotation 2 was collected by a deposit voucher: it stays.
    sqlFirm(
        QStringLiteral("UPDATE \"cotizaciones registro\" SET idfichadeposito = 7 WHERE idcotizacion = "
                       "(SELECT idcotizacion FROM cotizaciones WHERE numcotizacion = 2)"));
    for (const char *numero : {"2", "1"}) {
        escribeComoUsuario(u->edtNumCotizacion, QString::fromLatin1(numero));
        QTest::keyClick(u->edtNumCotizacion, Qt::Key_Return);
        ASSERT_GT(w->IDCotizacion, 0);
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(u->btnEliminarFac, Qt::LeftButton);
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT numcotizacion FROM cotizaciones")), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones detalles\"")), 1);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminó correctamente la cotización"));
    // Without a quotation shown there is nothing to delete.
    dlg->clear();
    w->btnEliminarFacClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está seleccionada ninguna cotizacion"));
}

TEST_F(CotizacionVentana, DeleteRefusalIsShown) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    sqlFirm(QStringLiteral("UPDATE \"cotizaciones registro\" SET idcheque = 3"));
    escribeComoUsuario(u->edtNumCotizacion, QStringLiteral("1"));
    QTest::keyClick(u->edtNumCotizacion, Qt::Key_Return);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminarFac, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(
        QStringLiteral("No se puede eliminar la cotización porque tiene depósitos relacionados a ella. ")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")), 1);
}

TEST_F(CotizacionVentana, RedactionChosenThroughTheConceptPicker) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, QStringLiteral("2"));
    redaccionDelCatalogo(w);
    ASSERT_EQ(w->Lineas->cuantas(), 1u) << dlg->texts().join(u'|').toStdString();
    const int idProducto = w->Lineas->linea(0).idProducto;
    EXPECT_GT(idProducto, 0);
    const Huella antes = huella();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // The catalogue's redaction is quoted: no new one is registered.
    EXPECT_EQ(huella().productos, antes.productos);
    EXPECT_EQ(uno(QStringLiteral("SELECT idproducto FROM \"cotizaciones detalles\"")), idProducto);
}

// A travel agency quotes a purchase it made for the customer: the concept
// through the concept picker, the purchase through the purchase picker the
// save offers; the stored quotation is one of the purchase's documents.
TEST_F(CotizacionVentana, ProductAndPurchaseChosenThroughTheRealPickers) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    dbm->ClaveEmpresa = QStringLiteral("AGENCIA VIAJES");
    const qint64 idCliente =
        uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    ASSERT_GT(idCliente, 0);
    const int idCompra = compraAgencia(1, 501, idCliente, "1160");
    ASSERT_GT(idCompra, 0);
    facturaDeCompra(1, idCompra, "AEROLINEA UNO", QStringLiteral("2026-06-01"), "1000", "160", "1160", idSubcuenta);
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_FALSE(u->btnSelCompra->isHidden());
    cliente(w, QStringLiteral("2"));
    redaccionDelCatalogo(w);
    ASSERT_EQ(w->Lineas->cuantas(), 1u) << dlg->texts().join(u'|').toStdString();
    const int idProducto = w->Lineas->linea(0).idProducto;

    // The save first offers the purchase; the picker proposes the company's
    // last folio and hands the purchase found back to the quotation.
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("¿Desea seleccionar el folio de la compra?")))
        << dlg->texts().join(u'|').toStdString();
    QPointer<TfrmSelCompras> s = frmSelCompras;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Origen, QStringLiteral("Cotizacion"));
    EXPECT_EQ(s->ui->edtNumFolio->text(), QStringLiteral("501"));
    QTest::keyClick(s->ui->edtNumFolio, Qt::Key_Return);
    EXPECT_EQ(s->ui->edtCliente->text(), u->edtNomCliente->text());
    QTest::mouseClick(s->ui->btnSelCompra, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s);
    EXPECT_EQ(w->IDCompra, idCompra);
    EXPECT_EQ(u->edtCompra->text(), QStringLiteral("No. 501, Total: 1,160.00"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")), 0);

    // Saved with the purchase chosen: no second question.
    ASSERT_TRUE(guarda(w)) << dlg->texts().join(u'|').toStdString();
    EXPECT_FALSE(dlg->texts().contains(QStringLiteral("¿Desea seleccionar el folio de la compra?")));
    const qint64 idCotizacion =
        uno(QStringLiteral("SELECT idcotizacion FROM cotizaciones WHERE serie = 'A' AND numcotizacion = 1"));
    ASSERT_GT(idCotizacion, 0);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT idproducto FROM \"cotizaciones detalles\" WHERE idcotizacion = :v"), idCotizacion),
        idProducto);
    db::Query q(firm(), QStringLiteral("SELECT idcompra, iddocumento FROM \"compras detalles\" "
                                       "WHERE tipodocumento = 'Cotizacion'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("idcompra")).asInt64(), idCompra);
    EXPECT_EQ(q.field(QStringLiteral("iddocumento")).asInt64(), idCotizacion);
    q.next();
    EXPECT_TRUE(q.eof());
    // The next quotation starts without a purchase.
    EXPECT_EQ(w->IDCompra, 0);
    EXPECT_TRUE(u->edtCompra->text().isEmpty());
}

// A product company quotes from its catalogue: the code typed selects the
// product in the combo, and a product registered on the spot through the
// quick product dialog comes back into the line.
TEST_F(CotizacionVentana, ProductCompanyQuotesFromItsCatalogueAndRegistersAProductOnTheSpot) {
    dbm->ClaveEmpresa = QStringLiteral("PRODUCTOS");
    const int asesoria = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
    ASSERT_GT(asesoria, 0);
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_FALSE(u->cbxRedaccion->isHidden());
    EXPECT_FALSE(u->btnAltaProducto->isHidden());
    EXPECT_GE(w->cbxIDProducto.indexOf(QString::number(asesoria)), 0);
    cliente(w, QStringLiteral("2"));
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    escribeComoUsuario(u->edtNumRedaccion, QStringLiteral("ASESORIA"));
    QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
    EXPECT_EQ(w->IDProducto, asesoria);
    EXPECT_EQ(u->cbxRedaccion->currentText(), QStringLiteral("Asesoría administrativa mensual"));
    EXPECT_EQ(u->mmoRedaccion->toPlainText(), QStringLiteral("Asesoría administrativa mensual"));

    // The code emptied, the quick product dialog registers a new product.
    escribeComoUsuario(u->edtNumRedaccion, QString());
    QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
    EXPECT_EQ(w->IDProducto, 0);
    QTest::mouseClick(u->btnAltaProducto, Qt::LeftButton);
    QPointer<TfrmAltaProductosExpress> a = frmAltaProductosExpress;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Origen, QStringLiteral("Cotizacion"));
    EXPECT_EQ(a->IDProducto, 0);
    capturaProductoExpress(a, QStringLiteral("1,250.50"), QStringLiteral("80101500"));
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int nuevo = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'LIMP01'")));
    ASSERT_GT(nuevo, 0) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->IDProducto, nuevo);
    EXPECT_EQ(u->cbxRedaccion->currentText(), QStringLiteral("Limpieza Brillo"));
    EXPECT_EQ(u->mmoRedaccion->toPlainText(), QStringLiteral("Limpieza Brillo"));
    EXPECT_EQ(u->edtPrecioServ->text(), QStringLiteral("1,250.50"));
    if (u->edtCodCta->text().trimmed().isEmpty()) {
        escribeComoUsuario(u->edtCodCta, QStringLiteral("1"));
        QTest::keyClick(u->edtCodCta, Qt::Key_Return);
    }
    escribeComoUsuario(u->edtCantidadServ, QStringLiteral("2"));
    QTest::keyClick(u->edtCantidadServ, Qt::Key_Return);
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    ASSERT_EQ(w->Lineas->cuantas(), 1u) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(celda(w, 0, ColumnaCotizacion::Subtotal), QStringLiteral("2,501.00"));
    ASSERT_TRUE(guarda(w)) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT idproducto FROM \"cotizaciones detalles\"")), nuevo);
}

// A company that quotes by account: the sales subaccount is the line's
// redaction, registered by the first quotation that uses it (for every
// customer) and found again by the next one.
TEST_F(CotizacionVentana, QuotingByAccountRegistersTheAccountAsARedactionOnce) {
    dbm->ClaveEmpresa = QStringLiteral("QUOSTE");
    // (such a company's catalogue holds its accounts: the demo's product
    // numbered 1, the account's position, moves out of the way)
    sqlFirm(QStringLiteral("UPDATE productos SET numproducto = numproducto + 900 WHERE numproducto = 1"));
    const QString nomCuenta = texto(
        QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :v"),
        idSubcuenta);
    const Huella antes = huella();
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ui->edtNumRedaccion->isHidden());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        cliente(w, QStringLiteral("2"));
        linea(w, QString(), QStringLiteral("1"), QStringLiteral("500"));
        ASSERT_EQ(w->Lineas->cuantas(), 1u) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(celda(w, 0, ColumnaCotizacion::Redaccion), nomCuenta);
        ASSERT_TRUE(guarda(w)) << dlg->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(huella().productos, antes.productos + 1);
    const qint64 id = uno(QStringLiteral("SELECT MIN(idproducto) FROM \"cotizaciones detalles\""));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT idproducto) FROM \"cotizaciones detalles\"")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM productos WHERE idproducto = :v"), id), nomCuenta);
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), id), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcliente FROM productos WHERE idproducto = :v"), id), 0);
}

TEST_F(CotizacionVentana, MissingTemplateWritesNoFile) {
    sqlFirm(
        QStringLiteral("UPDATE \"empresas folios\" SET nomarchivorave = 'NoExiste.rav' "
                       "WHERE nomcomprobante = 'Cotizacion'"));
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("1"), QStringLiteral("100"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")), 1);
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No existe la plantilla: ")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_TRUE(QDir(w->RutaDocumentos).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(CotizacionVentana, GlobalDiscountIsSpreadOverTheLines) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Uno"), QStringLiteral("1"), QStringLiteral("300"));
    linea(w, QStringLiteral("Dos"), QStringLiteral("1"), QStringLiteral("700"));
    // The dialog is answered through its own widgets while it is open.
    ui::ScopedModalDriver clerk([](QDialog &d) {
        QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("rbtPorPorcentaje")), Qt::LeftButton);
        auto *e = d.findChild<QLineEdit *>(QStringLiteral("edtDescto"));
        escribeComoUsuario(e, QStringLiteral("10"));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("edtTotalDescto"))->text(), QStringLiteral("100.00"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnAplicar")), Qt::LeftButton);
    });
    QTest::mouseClick(u->stxDescto, Qt::LeftButton);
    EXPECT_EQ(clerk.opened(), 1);
    EXPECT_EQ(u->edtDescuento->text(), QStringLiteral("100.00"));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("900.00"));
    EXPECT_EQ(celda(w, 0, ColumnaCotizacion::Subtotal), QStringLiteral("270.00"));
    EXPECT_EQ(celda(w, 1, ColumnaCotizacion::Subtotal), QStringLiteral("630.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,044.00"));
}

TEST_F(CotizacionVentana, ExcelWritesTheLinesAndACancelledDialogWritesNothing) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, QStringLiteral("2"));
    linea(w, QStringLiteral("Asesoría"), QStringLiteral("2"), QStringLiteral("150"));
    dlg->answerFiles({});
    QTest::mouseClick(u->btnExcel, Qt::LeftButton);
    ASSERT_FALSE(dlg->shown().isEmpty());
    EXPECT_TRUE(dlg->shown().last().start.endsWith(QStringLiteral("DET. COT A1.xlsx")));
    EXPECT_TRUE(QDir(w->RutaDocumentos).entryList({QStringLiteral("*.xlsx")}, QDir::Files).isEmpty());
    const QString archivo = carpeta.path() + QStringLiteral("/cot.xlsx");
    dlg->answerFile(archivo);
    QTest::mouseClick(u->btnExcel, Qt::LeftButton);
    sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(archivo, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(1, 1), QStringLiteral("Asesoría"));
    EXPECT_EQ(hoja.celda(1, 9), QStringLiteral("348.00"));
}

// The line grid is a view of the quotation's lines: a box ticked on it marks
// that line, "Eliminar" drops the ticked ones from the lines and the totals,
// and a stored quotation shown again offers no box to tick.
TEST_F(CotizacionVentana, TheGridShowsTheLinesAndItsTickedBoxesDropThem) {
    TfrmAltaCotizacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QAbstractItemModel *m = u->grdDetalleCot->model();
    ASSERT_EQ(m, w->Lineas);
    EXPECT_EQ(m->columnCount(), 11);
    EXPECT_EQ(m->rowCount(), 1);  // the blank row, ready for the first line
    EXPECT_EQ(m->headerData(int(ColumnaCotizacion::Redaccion), Qt::Horizontal).toString(), QStringLiteral("Redacción"));
    cliente(w, QStringLiteral("2"));
    // 3 x 412.50 = 1,237.50, IVA 16 % 198.00; 2 x 318.75 = 637.50, IVA 102.00;
    // 1.5 x 66.50 = 99.75, IVA 15.96.
    linea(w, QStringLiteral("Auditoria de inventarios"), QStringLiteral("3"), QStringLiteral("412.50"));
    linea(w, QStringLiteral("Conciliacion bancaria"), QStringLiteral("2"), QStringLiteral("318.75"));
    linea(w, QStringLiteral("Captura de polizas"), QStringLiteral("1.5"), QStringLiteral("66.50"));
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(celda(w, 1, ColumnaCotizacion::Subtotal), QStringLiteral("637.50"));
    EXPECT_EQ(m->index(1, int(ColumnaCotizacion::IVA)).data(Qt::ToolTipRole).toString(), QStringLiteral("16.00%"));
    // All three: 1,974.75 + IVA 315.96 = 2,290.71.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("2,290.71"));
    // The person ticks the second line's box and deletes it.
    const QModelIndex marca = m->index(1, int(ColumnaCotizacion::Marca));
    ASSERT_TRUE(m->flags(marca) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(m->setData(marca, Qt::Checked, Qt::CheckStateRole));
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    ASSERT_EQ(w->Lineas->cuantas(), 2);
    EXPECT_EQ(celda(w, 0, ColumnaCotizacion::Redaccion), QStringLiteral("Auditoria de inventarios"));
    EXPECT_EQ(celda(w, 1, ColumnaCotizacion::Redaccion), QStringLiteral("Captura de polizas"));
    EXPECT_EQ(celda(w, 1, ColumnaCotizacion::Cantidad), QStringLiteral("1.50"));
    EXPECT_EQ(m->index(1, int(ColumnaCotizacion::Marca)).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // 1,237.50 + 99.75 = 1,337.25; IVA 198.00 + 15.96 = 213.96; total 1,551.21.
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("1,337.25"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("213.96"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,551.21"));
    ASSERT_TRUE(guarda(w));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones detalles\"")), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM cotizaciones WHERE numcotizacion = 1")), 155121 * 100);

    escribeComoUsuario(u->edtNumCotizacion, QStringLiteral("1"));
    QTest::keyClick(u->edtNumCotizacion, Qt::Key_Return);
    ASSERT_TRUE(w->DetalleCargado);
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(celda(w, 1, ColumnaCotizacion::Total), QStringLiteral("115.71"));  // 99.75 + 15.96
    const QModelIndex guardada = m->index(0, int(ColumnaCotizacion::Marca));
    EXPECT_FALSE(m->flags(guardada) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->data(guardada, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(m->setData(guardada, Qt::Checked, Qt::CheckStateRole));
}

}  // namespace
}  // namespace qv::test

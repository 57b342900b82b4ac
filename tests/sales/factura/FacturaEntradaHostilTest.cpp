// Hostile values typed into the invoice's line capture: each refused with its
// Spanish message, and the save that follows writes nothing.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QTest>
#include <functional>

using namespace qv;

namespace {

// Drives the real invoice window through its widgets: SetUp prepares the window and finds the
// product, the test types one capture per case, and filas() tells whether the database gained or
// lost rows. Each case starts from a valid capture and spoils one thing, so the message found can
// be tied to that change. A last capture with valid values must save, which shows that the
// refusals come from the values and not from the setup.
class FacturaEntradaHostil : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        // A fatal assertion inside the helper returns only from the helper, so SetUp has to check
        // for it before going on.
        if (HasFatalFailure()) return;
        // The records are looked at here, not the electronic document.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->PrecioConImpuesto = false;
        // Looked up by its key, so the test does not depend on the id the row received; captura()
        // puts it in the window as the chosen product.
        idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
    }
    // Runs even when SetUp returned early. The hooks reset here are static members that outlive
    // the test, so a value left in them would reach the next one.
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        ShellTest::TearDown();
    }
    // Row counts in a fixed order, so two calls compare as whole lists and one inserted or deleted
    // row in any of these tables makes them differ. The names are quoted because some contain a
    // space.
    QList<qint64> filas() {
        QList<qint64> r;
        for (const char *t : {"facturas", "facturas detalles", "facturas registro", "contabilidad", "polizas"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(t)));
        return r;
    }
    int idProducto = 0;
};

// The defaults form a valid line: 2 x 500 gives an amount of 1000, with the discount left empty. A
// case overrides just what it tests.
struct EntradaFactura {
    const char *nombre;
    QString cantidad = QStringLiteral("2"), precio = QStringLiteral("500"), descuento,
            concepto = QStringLiteral("Asesoría");
    QString mensaje;  // among the texts shown
    // Defaults to a function that does nothing, because captura() calls it for every case and
    // calling an empty std::function would throw.
    std::function<void(TfrmAltaFacElecV33 *)> cabecera = [](TfrmAltaFacElecV33 *) {};
};

TEST_F(FacturaEntradaHostil, HostileLineCaptureIsRefusedAndNothingIsWritten) {
    // The quote would close a literal if this text were pasted into a statement; filas() counts
    // facturas, so rows removed by the DELETE would show.
    const QString sql = QStringLiteral("1'); DELETE FROM facturas; --");
    const QString noNumerico = QStringLiteral("'%1' no es un valor numérico válido.");
    const auto caso = [](const char *nombre, const std::function<void(EntradaFactura &)> &cambia,
                         const QString &mensaje) {
        EntradaFactura e;
        e.nombre = nombre;
        cambia(e);
        e.mensaje = mensaje;
        return e;
    };
    // For cases that spoil a header field and leave the line valid. The function is copied into
    // the entry before this call returns, so capturing it by reference is enough.
    const auto cabecera = [&](const char *nombre, std::function<void(TfrmAltaFacElecV33 *)> teclea,
                              const QString &mensaje) {
        return caso(nombre, [&](EntradaFactura &e) { e.cabecera = teclea; }, mensaje);
    };
    // Fills the other global invoice fields too, leaving the year as the value under test. The
    // returned function keeps only the pointer, which stays valid because the callers pass string
    // literals.
    const auto global = [](const char *anio) {
        return [anio](TfrmAltaFacElecV33 *w) {
            w->ui->chkEsFacGlobal->setChecked(true);
            w->ui->cbxPeriodicidad->setCurrentIndex(1);
            w->ui->cbxMeses->setCurrentIndex(1);
            w->ui->cbxUsoCFDI->setCurrentIndex(w->cbxCveUsoCFDI.indexOf(QStringLiteral("S01")));
            w->ui->edtAnioFacGlobal->setText(QString::fromLatin1(anio));
        };
    };
    // A quantity of zero means a line typed by its amount, here none.
    const QString sinPrecio = QStringLiteral("Debe capturar el precio del producto o servicio");
    // Several values sit just past one limit: 1001 characters against 1000, or a discount of 5000
    // against an amount of 1000. With 800000000 in both fields each number is accepted by itself
    // and only the product, 6.4e17, is refused. The thousand sevens are all digits, so only their
    // length breaks the predial rule.
    const std::vector<EntradaFactura> casos = {
        caso("cantidad con letras", [](auto &e) { e.cantidad = QStringLiteral("2O"); }, noNumerico.arg(QStringLiteral("2O"))),
        caso("cantidad sql", [&](auto &e) { e.cantidad = sql; }, noNumerico.arg(sql)),
        caso("cantidad negativa", [](auto &e) { e.cantidad = QStringLiteral("-2"); },
             QStringLiteral("La cantidad no puede ser negativa")),
        caso("cantidad cero", [](auto &e) { e.cantidad = QStringLiteral("0"); }, sinPrecio),
        caso("precio con símbolos", [](auto &e) { e.precio = QStringLiteral("500#"); }, noNumerico.arg(QStringLiteral("500#"))),
        caso("precio fuera de rango", [](auto &e) { e.precio = QStringLiteral("99999999999999999"); },
             noNumerico.arg(QStringLiteral("99999999999999999"))),
        caso("precio negativo", [](auto &e) { e.precio = QStringLiteral("-500"); },
             QStringLiteral("El precio no puede ser negativo")),
        caso("importe fuera de rango", [](auto &e) { e.cantidad = e.precio = QStringLiteral("800000000"); },
             QStringLiteral("El importe de la línea es mayor al máximo permitido.")),
        caso("descuento con letras", [](auto &e) { e.descuento = QStringLiteral("1O"); }, noNumerico.arg(QStringLiteral("1O"))),
        caso("descuento negativo", [](auto &e) { e.descuento = QStringLiteral("-100"); },
             QStringLiteral("El descuento no puede ser negativo")),
        caso("descuento mayor al importe", [](auto &e) { e.descuento = QStringLiteral("5000"); },
             QStringLiteral("El descuento no puede ser mayor al importe")),
        caso("concepto de mil uno", [](auto &e) { e.concepto = QString(1001, QLatin1Char('C')); },
             QStringLiteral("El campo Concepto no debe tener más de 1000 caracteres. ")),
        caso("concepto con barra", [](auto &e) { e.concepto = QStringLiteral("Asesoría | fiscal"); },
             QStringLiteral("El campo Concepto no puede tener el carácter \"|\". ")),
        caso("concepto con control", [](auto &e) { e.concepto = QStringLiteral("Asesoría\x0B"); },
             QStringLiteral("El campo Concepto tiene caracteres no válidos. ")),
        cabecera("predial sql", [&](auto *w) { w->ui->edtNumPredial->setText(sql); },
                 QStringLiteral("El número de cuenta predial sólo puede tener letras y dígitos, hasta 150. ")),
        cabecera("predial de mil", [](auto *w) { w->ui->edtNumPredial->setText(QString(1000, QLatin1Char('7'))); },
                 QStringLiteral("El número de cuenta predial sólo puede tener letras y dígitos, hasta 150. ")),
        cabecera("global con letras", global("2O26"), QStringLiteral("Debe indicar el ejercicio en la factura global. ")),
        cabecera("global de otro ejercicio", global("1990"),
                 QStringLiteral("El ejercicio de la factura global debe ser el actual o el anterior. ")),
        cabecera("global futura", global("2099"),
                 QStringLiteral("El ejercicio de la factura global debe ser el actual o el anterior. ")),
    };
    // Opens a fresh window per case so nothing typed earlier carries over, and returns every text
    // shown, joined. If no window opens the result is empty, and the caller's search for the
    // message fails.
    const auto captura = [this](const EntradaFactura &c) {
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return QString();
        eligeCliente2(w, true);
        auto *u = w->ui.get();
        // Cleared after the client is chosen, so the result holds only texts from the capture and
        // the save.
        dlg->clear();
        w->IDProducto = idProducto;
        u->edtCuentaVenta->setText(QStringLiteral("1"));
        // Setting the text from code does not move the focus, so the field's exit handler is
        // called directly.
        w->edtCodCtaExit();
        u->mmoConcepto->setPlainText(c.concepto);
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        u->edtCantidad->setText(c.cantidad);
        u->edtPrecio->setText(c.precio);
        u->edtDescuento->setText(c.descuento);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        // Header values go in after the line is added and just before saving, so a header case
        // reaches the save with its line already captured.
        c.cabecera(w);
        dlg->answer(ui::Answer::No);  // no mail, should it save
        // Clicked even when the line was refused, to prove that saving afterwards writes nothing
        // either.
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        return dlg->texts().join(QLatin1Char('|'));
    };
    // Taken once, before the first case, so each later count is compared with the untouched state.
    const QList<qint64> antes = filas();
    for (const EntradaFactura &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString vistos = captura(c);
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        // Checked separately, since a message could be shown and the invoice still be saved.
        EXPECT_FALSE(vistos.contains(QStringLiteral("se guardó correctamente"))) << vistos.toStdString();
        EXPECT_EQ(filas(), antes);
    }
    // The same capture with clean values is saved; quotes are text like any
    // other and the concept keeps them.
    EntradaFactura limpia;
    limpia.concepto = QStringLiteral("O'Brien \"asesoría\"; --");
    const QString vistos = captura(limpia);
    EXPECT_TRUE(vistos.contains(QStringLiteral("La factura se guardó correctamente"))) << vistos.toStdString();
    // The text is matched whole through a bound parameter: an altered concept would count 0 and a
    // line written twice would count 2.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE descripcion = :v"), limpia.concepto),
              1);
}

}  // namespace

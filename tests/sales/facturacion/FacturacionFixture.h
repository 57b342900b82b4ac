/*
 * Drives the invoice window through its menu, fields and buttons, then checks the result in the
 * database and in recorded output. SetUp swaps the window's static hooks for fixed or recording
 * ones and keeps the dbm values that tests change; TearDown puts both back, since they outlive a
 * single test. A test usually runs abre(), cliente(), linea() and guarda() in that order, then
 * reads back with idFactura() and movido(), or compares two huella() snapshots.
 */
#pragma once

// The printed invoice window's tests on the demo firm: the window opened from
// the menu, the clock and the program's folder fixed, the printouts and
// previews recorded, and what a save writes counted.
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

namespace qv::test {

class Facturacion : public test::ProductosTest {
public:
    // Everything a save writes, to show that a refused save wrote nothing.
    struct Huella {
        // huella() fills these by position and all are qint64, so a changed order here must be
        // repeated there; the compiler would not notice a swap.
        qint64 facturas, detalles, registro, movimientos, compras, rfcs;
        // Equal means the same row counts in the six tables, not the same contents.
        bool operator==(const Huella &) const = default;
    };

protected:
    void SetUp() override {
        ProductosTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before dbm and the demo data are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // A test that needs another month replaces this hook before abre(), as the fuel station
        // test does with July.
        TfrmAltaFacturacion::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        const QString ruta = rutaPrograma();
        TfrmAltaFacturacion::CarpetaPrograma = [ruta] { return ruta; };
        // This hook and the preview one capture the fixture itself, so they must be replaced in
        // TearDown before the fixture is destroyed.
        TfrmAltaFacturacion::MuestraPdf = [this](const QString &pdf) { pdfs << pdf; };
        // The preview window as a clerk gets it, its pages counted.
        TfrmAltaFacturacion::MuestraVistaPrevia = [this](const report::Report &r, QWidget *) {
            // Each preview overwrites the same temporary file; only the page count is kept.
            QPdfWriter hoja(QDir::temp().filePath(QStringLiteral("qv_vista_previa.pdf")));
            paginasVistas << r.render(hoja);
        };
        // Taken before the test body runs, because tests change these to play another trade or a
        // salesman.
        tipoPersona = dbm->TipoPersona;
        claveEmpresa = dbm->ClaveEmpresa;
        tipoUsuario = dbm->TipoUsuario;
        nomReporteFac = dbm->NomReporteFac;
        idVendedor = dbm->IDVendedor;
        c2 = idCliente(2);
        c3 = idCliente(3);
        ASSERT_GT(c2, 0);
        ASSERT_GT(c3, 0);
        // Concept 5 belongs to customer 2 and concept 6 to customer 3, with the same wording, so a
        // test has to pair the code given to linea() with the right customer.
        ASSERT_GT(concepto(5, QStringLiteral("Servicio de consultoría"), c2, idCuenta), 0);
        ASSERT_GT(concepto(6, QStringLiteral("Servicio de consultoría"), c3, idCuenta), 0);
    }
    void TearDown() override {
        if (frmAltaFacturacion) {
            frmAltaFacturacion->GuardadoRechazado = false;
            frmAltaFacturacion->close();
            // Delivers pending deleteLater() calls at once, while the test's hooks and dbm values
            // are still in place; processEvents() alone would leave them waiting.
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

    // The item is the menu entry's object name. The window pointer is read after the click and may
    // be null, so callers assert it before use.
    TfrmAltaFacturacion *abre(const char *item = "mniFacCBB") {
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        return frmAltaFacturacion;
    }
    // Return is sent even when the text is empty, as with linea()'s default discount.
    static void enter(QLineEdit *e, const QString &texto) {
        test::escribeComoUsuario(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Takes the customer's number as typed, "2" for the customer whose id is c2. It brings the
    // data page forward first; linea() then moves on with the next button.
    static void cliente(TfrmAltaFacturacion *w, const char *numero) {
        w->ui->pgcFactura->setCurrentWidget(w->ui->tbsDatosFactura);
        enter(w->ui->edtNumCliente, QString::fromLatin1(numero));
    }
    // A services line: the customer's redaction by its code, the sales
    // subaccount at position 1, quantity, price and discount, then "Agregar".
    static void linea(TfrmAltaFacturacion *w, const char *codigo, const char *cantidad, const char *precio,
                      const char *descuento = "") {
        // Nothing here checks that the line was accepted; callers look at w->Lineas.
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

    // Makes the sales subaccount pass for another kind of account, for example "GASOLINA MAGNA"
    // for the fuel station, and always clears its zero-rate mark.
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
                uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas compras\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM rfc"))};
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
        // Bound under the same condition that adds :c to the text, so the parameter exists
        // whenever it is given a value.
        if (cuenta) q.bind(QStringLiteral("c"), cuenta);
        q.open();
        // Amounts are stored as integers in ten-thousandths: 261.45 is 2614500. With no entries
        // COALESCE gives 0.
        return Currency::fromRaw(q.field(QStringLiteral("s")).asInt64());
    }
    // The dollar customers' "Fluctuacion Cambiaria" subaccount, which the
    // demo chart lacks.
    void cuentaFluctuacion() {
        // The new row hangs from the dollar customers' main account and copies its nature, type
        // and SAT columns. If that account is absent the SELECT yields no row and nothing is
        // inserted.
        sqlFirm(QStringLiteral(
            "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
            "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, "
            "idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat, "
            "nombrecuentasat, titulosat, idcuentacontableregistro, usuario) SELECT 1, 1, 2, 90, 90, '104.90', "
            "'Fluctuacion Cambiaria', 'Fluctuacion Cambiaria', m.naturaleza, m.tipocuenta, m.idcuentacontable, "
            "m.idcuentacontable, m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, "
            "m.nombrecuentasat, m.titulosat, 0, 'ADMIN' FROM \"catalogo cuentas contables\" m WHERE m.idempresa = 1 "
            "AND m.nomcuentafijo = 'CLIENTES DOLARES' AND m.esctamayor = 1"));
    }
    // What a header takes of the currencies and of a customer: the peso and
    // dollar ids, the customer's account and its RFC row.
    struct DatosCliente {
        int pesos, dolares, cuentaCliente, rfc;
    };
    // Takes the idcliente, such as c2, not the customer's number. The int() casts are required,
    // because narrowing a qint64 inside braces does not compile.
    DatosCliente datosCliente(int cliente) {
        return {int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'"))),
                int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'"))),
                int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), cliente)),
                int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = :v"), cliente))};
    }
    // Looks up the main account by its fixed name, then the subaccount under it. Passing a result
    // of 0 to movido() would total every account, so check it first.
    int subcuenta(const char *mayor, const char *fijo) {
        return func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QString::fromUtf8(mayor)), QString::fromUtf8(fijo));
    }

    // A bought product with its key, tied to the sales subaccount (goods are
    // catalogued as bought products).
    int productoComprado(int numero, const char *descripcion, const char *clave) {
        const int id = concepto(numero, QString::fromUtf8(descripcion), 0, 0, 0, QStringLiteral("Bienes"));
        // 0 tells the caller that the product could not be made; tests assert a positive id.
        if (id <= 0) return 0;
        // The product is first made as an ordinary goods concept without customer or account, then
        // turned into a supplier's product with its key.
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
        // The "-" sends the text to standard output. If pdftotext cannot be started the result is
        // an empty string.
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        // Squeezing the blanks lets a test find a phrase that the page breaks over two lines.
        return QString::fromUtf8(p.readAllStandardOutput())
            .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
            .trimmed();
    }

    QString tipoPersona, claveEmpresa, tipoUsuario, nomReporteFac;
    int idVendedor = 0;
    int c2 = 0, c3 = 0;
    // Paths handed to MuestraPdf, in order. They pile up within a test, so one that saves
    // repeatedly clears the list before each round.
    QStringList pdfs;
    QList<int> paginasVistas;
};

}  // namespace qv::test

// The express sales register on the demo firm, opened from the menu and typed
// as a clerk types it: a month of rows (rent, freight and scrap with their
// withholdings per person-type pair, 0 %, exempt, amounts typed one by one, a
// cancelled number) saved and read back against hand figures with their
// entries; the refusals that write nothing; a row the database refuses,
// which keeps the rows saved before it; the month reloaded locked; deletion;
// the workbook read back.
#include "platform/db/ProcedureRegistry.h"
#include "platform/sheet/LectorLibro.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "sales/express/RejillaVentaExpress.h"
#include "sales/express/TfrmAltaFacturaExpress.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/sales/express/ArranqueExpress.h"
#include "tests/sales/express/BusquedaClientesPrueba.h"
#include "tests/support/Rechazos.h"
#include "ui_TfrmAltaFacturaExpress.h"
#include "ui_TfrmBusquedaClientes.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

using namespace qv;
using Col = TfrmAltaFacturaExpress;

namespace {

class VentasExpress : public test::VentanaVentasTest {
public:
    void SetUp() override {
        VentanaVentasTest::SetUp();
        if (IsSkipped()) return;
        preparaEmpresaDemo();
        if (HasFatalFailure()) return;
        dbm->NombreCorto = QStringLiteral("Demo");
        func->Reloj = [] { return QDate(2026, 6, 15); };
        // The sales accounts offered to the register: VENTAS and its
        // subaccounts, with the incomes that carry withholdings.
        const qint64 ventas =
            uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                               "WHERE idempresa = 1 AND nomcuentafijo = 'VENTAS' AND esctamayor = 1"));
        ASSERT_GT(ventas, 0);
        int posicion = 91;
        for (const char *nombre : {"Arrendamiento de local", "Fletes y acarreos", "Chatarra"}) {
            sqlFirm(QStringLiteral(
                        "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, "
                        "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                        "idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, usuario) "
                        "SELECT idempresa, idsucursal, nivelcuenta, %1, %1, '401.%1', '%2', '%2', naturaleza, "
                        "tipocuenta, idantecesor, idctamayor, idctatitulo, 0, 0, esfiscal, 0, usuario FROM "
                        "\"catalogo cuentas contables\" WHERE idempresa = 1 AND numcuentacontable = '401.3'")
                        .arg(posicion++)
                        .arg(QString::fromUtf8(nombre)));
        }
        test::ofreceSoloVentas(firm());
        // The customer of cancelled numbers, and a customer in dollars.
        test::clientesDelRegistro(firm());
        idDolares = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 50")));
        ASSERT_GT(idDolares, 0);
    }
    void TearDown() override {
        if (w) {
            w->ElegirLibro = nullptr;
            w->ui->grdFacturas->setRowCount(1);
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (func) func->Reloj = nullptr;
        VentanaVentasTest::TearDown();
    }

    // The window from the menu, on June 2026.
    void abre() {
        frmMenuPublico->ItemClick(QStringLiteral("mniFacturasExpress"));
        w = frmAltaFacturaExpress;
        ASSERT_FALSE(w.isNull());
        auto *u = w->ui.get();
        QApplication::setActiveWindow(w);
        // Only VENTAS is offered: chosen and locked.
        ASSERT_FALSE(u->cbxTipoCtasIng->isEnabled());
        ASSERT_GT(w->IDCtaMayorIngresos, 0);
        test::tecleaPeriodo(u->edtEjercicio, u->edtMes, QStringLiteral("2026"), QStringLiteral("6"));
        ASSERT_EQ(u->edtNomMes->text().toUpper(), QStringLiteral("JUNIO"));
        ASSERT_TRUE(u->grdFacturas->hasFocus());
    }
    RejillaVentaExpress *g() { return w->ui->grdFacturas; }
    int filaActual() { return g()->currentRow(); }
    int columnaActual() { return g()->currentColumn(); }

    // The editor open on the current cell: F2 as the clerk presses it.
    QWidget *editor() {
        QTest::keyClick(g(), Qt::Key_F2);
        for (QWidget *e : g()->viewport()->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(e) || qobject_cast<QComboBox *>(e)) && e->isVisible()) return e;
        return nullptr;
    }
    // Types into the current cell and presses Enter; a list cell takes the
    // item of that text.
    void teclea(const QString &texto) {
        QWidget *e = editor();
        ASSERT_NE(e, nullptr) << "celda " << columnaActual() << "," << filaActual();
        if (auto *c = qobject_cast<QComboBox *>(e)) {
            const int i = c->findText(texto);
            ASSERT_GE(i, 0) << texto.toStdString();
            c->setCurrentIndex(i);
        } else {
            auto *l = qobject_cast<QLineEdit *>(e);
            l->selectAll();
            QTest::keyClicks(l, texto);
        }
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void enter() {
        g()->setFocus();
        QTest::keyClick(g(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    struct Renglon {
        QString numero, dia, cliente, ingreso, tieneIVA, total;
        // Amounts typed one by one instead of the total.
        QString subtotal = {}, iva = {};
    };
    // A row typed from its number to its total, Enter after each cell.
    void tecleaRenglon(const Renglon &r) {
        ASSERT_EQ(columnaActual(), int(Col::ColNumero));
        teclea(r.numero);
        teclea(r.dia);
        teclea(r.cliente);
        if (r.cliente == QLatin1String("0")) {
            ASSERT_EQ(columnaActual(), int(Col::ColTotal));
            enter();
            return;
        }
        ASSERT_EQ(columnaActual(), int(Col::ColIngreso));
        teclea(r.ingreso);
        ASSERT_EQ(columnaActual(), int(Col::ColTieneIVA));
        teclea(r.tieneIVA);
        if (columnaActual() == int(Col::ColPorcIVA)) enter();
        ASSERT_EQ(columnaActual(), int(Col::ColTotal));
        if (!r.subtotal.isEmpty()) {
            const int f = filaActual();
            g()->setCurrentCell(f, Col::ColSubtotal);
            teclea(r.subtotal);
            g()->setCurrentCell(f, Col::ColIVA);
            teclea(r.iva);
            g()->setCurrentCell(f, Col::ColTotal);
            enter();
        } else {
            teclea(r.total);
        }
    }
    void guarda() {
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    qint64 facturas() {
        return uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipofactura = 'Cliente' AND idempresa = 1"));
    }
    qint64 movimientos() { return uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac'")); }

    QPointer<TfrmAltaFacturaExpress> w;
    int idDolares = 0;
    QString cuenta;  // a grid cell kept by a case to put back
    int fila = 1;    // the grid row a case's first row is typed in
};

// The withholdings and the amounts worked backwards from the total, by hand
// (the withholding rules' own table of cases).
TEST(CalculoVentaExpress, RetencionesEImportesContraCifrasAMano) {
    using qv::sales::PartesVentaExpress;
    struct Caso {
        const char *empresa, *cliente, *ingreso;
        const char *porcRetIVA;
        int porcRetISR;
        const char *total, *subtotal, *iva, *retIVA, *retISR;
    } casos[] = {
        {"Física", "Moral", "Arrendamiento de local", "10.6666667", 10, "2000", "2097.90", "335.67", "223.78", "209.79"},
        {"Física", "Moral", "Honorarios externos personas físicas", "10.6666667", 10, "2000", "2097.90", "335.67",
         "223.78", "209.79"},
        {"Física", "Física", "Arrendamiento de local", "0", 0, "2000", "1724.14", "275.86", "0", "0"},
        {"Moral", "Moral", "Arrendamiento de local", "0", 0, "2000", "1724.14", "275.86", "0", "0"},
        {"Física", "Moral", "Gastos médicos", "0", 10, "1060", "1000", "160", "0", "100"},
        {"Moral", "Moral", "Fletes y acarreos", "4", 0, "2000", "1785.71", "285.72", "71.43", "0"},
        {"Moral", "Moral", "Chatarra", "16", 0, "1160", "1160", "185.60", "185.60", "0"},
        {"Moral", "Física", "Chatarra", "0", 0, "1160", "1000", "160", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "/" + c.cliente + "/" + c.ingreso);
        const PartesVentaExpress p{QStringLiteral("Pesos"), QString::fromUtf8(c.cliente), QString::fromUtf8(c.empresa),
                                   QString::fromUtf8(c.ingreso)};
        const auto r = qv::sales::retencionVentaExpress(p);
        EXPECT_EQ(r.porcIVA, qv::Rate::fromString(QString::fromLatin1(c.porcRetIVA)));
        EXPECT_EQ(r.porcISR, Currency(c.porcRetISR));
        const auto x = qv::sales::importesDesdeTotal(Currency::fromString(QString::fromLatin1(c.total)), Currency(16),
                                                     r.porcIVA, r.porcISR);
        EXPECT_EQ(x.subtotal, Currency::fromString(QString::fromLatin1(c.subtotal)));
        EXPECT_EQ(x.iva, Currency::fromString(QString::fromLatin1(c.iva)));
        EXPECT_EQ(x.retIVA, Currency::fromString(QString::fromLatin1(c.retIVA)));
        EXPECT_EQ(x.retISR, Currency::fromString(QString::fromLatin1(c.retISR)));
        EXPECT_EQ(x.subtotal + x.iva - x.retIVA - x.retISR, x.total);
        // The withholdings worked out keep the rules; none where none is due.
        EXPECT_TRUE(qv::sales::revisaRetencionVentaExpress(p, x.retIVA, x.retISR, 1).isEmpty());
    }
    // No withholding in another currency.
    EXPECT_FALSE(qv::sales::retencionVentaExpress({QStringLiteral("Dólares"), QStringLiteral("Moral"),
                                                   QStringLiteral("Física"), QStringLiteral("Arrendamiento de local")})
                     .tiene);
    for (const char *tasa : {"10.6666667", "4", "16", "0"})
        EXPECT_EQ(qv::sales::textoTasaVentaExpress(qv::Rate::fromString(QLatin1String(tasa))), QLatin1String(tasa));
}

}  // namespace

namespace {

// Each row typed as a clerk types it, saved, and its invoice and entry read
// back: one movement number per invoice, cargos equal to abonos, the
// withholdings as cargos; the cancelled number a header in zeros without
// line or entry.  Then the month loaded again: every row locked and painted.
TEST_F(VentasExpress, RowCasesSavedWithTheirEntriesAgainstHandFigures) {
    struct Caso {
        const char *empresa;
        Renglon r;
        const char *subtotal, *iva, *retIVA, *retISR, *total;
        int movimientos;
    } casos[] = {
        {"Física",
         {"101", "3", "2", "Arrendamiento de local", "Sí", "2000"},
         "2097.90",
         "335.67",
         "223.78",
         "209.79",
         "2000",
         5},
        {"Física", {"102", "4", "3", "Arrendamiento de local", "Sí", "2000"}, "1724.14", "275.86", "0", "0", "2000", 3},
        {"Física", {"103", "5", "2", "Fletes y acarreos", "Sí", "2000"}, "1785.71", "285.72", "71.43", "0", "2000", 4},
        {"Física", {"104", "6", "2", "Chatarra", "Sí", "1160"}, "1160", "185.60", "185.60", "0", "1160", 4},
        {"Física", {"105", "7", "3", "Venta de uniformes y libros", "No", "500"}, "500", "0", "0", "0", "500", 2},
        {"Física", {"106", "8", "3", "Colegiaturas", "No", "3000"}, "3000", "0", "0", "0", "3000", 2},
        {"Física",
         {"107", "9", "3", "Venta de uniformes y libros", "Sí", "", "1000", "160"},
         "1000",
         "160",
         "0",
         "0",
         "1160",
         3},
        {"Física", {"108", "10", "0", "", "", ""}, "0", "0", "0", "0", "0", 0},
        {"Moral", {"201", "11", "2", "Arrendamiento de local", "Sí", "1160"}, "1000", "160", "0", "0", "1160", 3},
    };
    for (const char *empresa : {"Física", "Moral"}) {
        dbm->TipoPersona = QString::fromUtf8(empresa);
        abre();
        if (HasFatalFailure()) return;
        for (const Caso &c : casos) {
            if (QString::fromUtf8(c.empresa) != dbm->TipoPersona) continue;
            SCOPED_TRACE(c.r.numero.toStdString());
            tecleaRenglon(c.r);
            ASSERT_TRUE(HasFailure() || dlg->texts().isEmpty())
                << dlg->texts().join(QLatin1Char('|')).toStdString() << " | "
                << g()->rowTexts(g()->rowCount() - 1).join(QLatin1Char(';')).toStdString() << " | "
                << g()->rowTexts(g()->rowCount() - 2).join(QLatin1Char(';')).toStdString();
        }
        guarda();
        ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        dlg->clear();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.r.numero.toStdString());
        db::Query q(firm(),
                    QStringLiteral("SELECT idfactura, subtotal, iva, retiva, retisr, totalpagar, estadoregistro, "
                                   "fechafactura, tipocomprobante FROM facturas WHERE tipofactura = 'Cliente' "
                                   "AND numfactura = :n"));
        q.bind(QStringLiteral("n"), c.r.numero.toLongLong());
        q.open();
        ASSERT_FALSE(q.eof());
        const qint64 id = q.field(QStringLiteral("idfactura")).asInt64();
        const auto es = [&](const char *campo, const char *valor) {
            EXPECT_EQ(q.field(QString::fromLatin1(campo)).asCurrency(),
                      Currency::fromString(QString::fromLatin1(valor)))
                << campo;
        };
        es("subtotal", c.subtotal);
        es("iva", c.iva);
        es("retiva", c.retIVA);
        es("retisr", c.retISR);
        es("totalpagar", c.total);
        EXPECT_EQ(q.field(QStringLiteral("fechafactura")).asDateTime().date(), QDate(2026, 6, c.r.dia.toInt()));
        const bool cancelada = c.r.cliente == QLatin1String("0");
        EXPECT_EQ(q.field(QStringLiteral("estadoregistro")).asString(),
                  cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago"));
        q.close();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), id),
                  cancelada ? 0 : 1);
        db::Query m(
            firm(),
            QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT nummovimiento) AS numeros, "
                           "COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE 0 END), 0) AS cargos, "
                           "COALESCE(SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE 0 END), 0) AS abonos, "
                           "MIN(tipopoliza) AS tipo, MIN(numpoliza) AS poliza, MIN(descripcion) AS descripcion "
                           "FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"));
        m.bind(QStringLiteral("v"), id);
        m.open();
        EXPECT_EQ(m.field(QStringLiteral("n")).asInteger(), c.movimientos);
        if (c.movimientos == 0) continue;
        EXPECT_EQ(m.field(QStringLiteral("numeros")).asInteger(), 1);
        EXPECT_EQ(m.field(QStringLiteral("cargos")).asCurrency(), m.field(QStringLiteral("abonos")).asCurrency());
        EXPECT_EQ(m.field(QStringLiteral("cargos")).asCurrency(),
                  Currency::fromString(QString::fromLatin1(c.total)) +
                      Currency::fromString(QString::fromLatin1(c.retIVA)) +
                      Currency::fromString(QString::fromLatin1(c.retISR)));
        EXPECT_EQ(m.field(QStringLiteral("tipo")).asString(), QStringLiteral("CDO"));
        EXPECT_EQ(m.field(QStringLiteral("poliza")).asInt64(), c.r.numero.toLongLong());
        EXPECT_EQ(m.field(QStringLiteral("descripcion")).asString(), QStringLiteral("Factura: ") + c.r.numero);
    }

    // The month again: the eight rows of June locked and painted, the
    // cancelled number as such, the capture row below them.
    dbm->TipoPersona = QStringLiteral("Física");
    abre();
    if (HasFatalFailure()) return;
    ASSERT_EQ(g()->rowCount(), 1 + 9 + 1);
    for (int r = 1; r <= 9; ++r) {
        EXPECT_FALSE(w->PuedeEditar(Col::ColTotal, r)) << r;
        EXPECT_EQ(g()->cellColor(Col::ColNumero, r), QColor(216, 228, 248));
    }
    EXPECT_TRUE(w->PuedeEditar(Col::ColNumero, 10));
    EXPECT_EQ(g()->cell(Col::ColCliente, 8), QStringLiteral("CANCELADO"));
    EXPECT_EQ(g()->cell(Col::ColTotal, 8), QStringLiteral("0.00"));
    EXPECT_EQ(g()->cell(Col::ColPorcRetIVA, 1), QStringLiteral("10.6667"));
    EXPECT_EQ(w->ui->edtTotalVentas->text(), QStringLiteral("12,980.00"));
    // Saving again writes nothing.
    const qint64 antes = facturas(), movs = movimientos();
    guarda();
    EXPECT_EQ(facturas(), antes);
    EXPECT_EQ(movimientos(), movs);

    // An invoice's state written elsewhere in small letters and padded is
    // still a cancelled one when the month is read again.
    const QString nombre = g()->cell(Col::ColCliente, 1);
    ASSERT_FALSE(nombre.startsWith(QLatin1String("CANCELADO")));
    db::Query cancela(firm(), QStringLiteral("UPDATE facturas SET estadofactura = :e WHERE idfactura = :id"));
    cancela.bind(QStringLiteral("e"), QStringLiteral(" cancelado "))
        .bind(QStringLiteral("id"), g()->cell(Col::ColIDFactura, 1).toInt());
    ASSERT_EQ(cancela.exec(), 1);
    abre();
    if (HasFatalFailure()) return;
    EXPECT_EQ(g()->cell(Col::ColCliente, 1), QStringLiteral("CANCELADO - ") + nombre);
    EXPECT_EQ(g()->cell(Col::ColTotal, 1), QStringLiteral("0.00"));
    EXPECT_TRUE(g()->cell(Col::ColSubtotal, 1).isEmpty());
    EXPECT_EQ(g()->cell(Col::ColCliente, 8), QStringLiteral("CANCELADO"));

    // A type written padded and in small letters is still an income
    // document, another type leaves the month's list, and a later line of
    // an invoice leaves it showing its first line's income.
    const int id2 = g()->cell(Col::ColIDFactura, 2).toInt(), id3 = g()->cell(Col::ColIDFactura, 3).toInt();
    const QString ingreso2 = g()->cell(Col::ColIngreso, 2), cuenta2 = g()->cell(Col::ColIDCuenta, 2);
    db::Query tipo(firm(), QStringLiteral("UPDATE facturas SET tipocomprobante = :t WHERE idfactura = :id"));
    ASSERT_EQ(tipo.bind(QStringLiteral("t"), QStringLiteral(" Ingreso ")).bind(QStringLiteral("id"), id2).exec(), 1);
    ASSERT_EQ(tipo.bind(QStringLiteral("t"), QStringLiteral("egreso")).bind(QStringLiteral("id"), id3).exec(), 1);
    db::Query otraLinea(firm(), QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, numpartida, descripcion, "
                                               "cantidad, importe, idcuentacontable) VALUES (:id, 2, 'otra', 1, 1, "
                                               "(SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                               "WHERE idcuentacontable <> :c))"));
    ASSERT_EQ(otraLinea.bind(QStringLiteral("id"), id2).bind(QStringLiteral("c"), cuenta2.toInt()).exec(), 1);
    abre();
    if (HasFatalFailure()) return;
    ASSERT_EQ(g()->rowCount(), 1 + 8 + 1);
    QList<int> ids;
    for (int r = 1; r <= 8; ++r) ids << g()->cell(Col::ColIDFactura, r).toInt();
    EXPECT_FALSE(ids.contains(id3));
    ASSERT_TRUE(ids.contains(id2));
    const int fila2 = int(ids.indexOf(id2)) + 1;
    EXPECT_EQ(g()->cell(Col::ColIngreso, fila2), ingreso2);
    EXPECT_EQ(g()->cell(Col::ColIDCuenta, fila2), cuenta2);
}

}  // namespace

namespace {

// What the clerk cannot save, each case on a fresh window: the message that
// names it and nothing written.
TEST_F(VentasExpress, RefusalsWriteNothing) {
    struct Caso {
        const char *nombre;
        std::function<void()> captura;
        const char *mensaje;
    } casos[] = {
        {"letras en un importe",
         [this] {
             tecleaRenglon({"301", "3", "3", "Venta de uniformes y libros", "Sí", "2x00"});
         },
         "'2x00' no es un valor numérico válido. Fila: 1, columna: Total."},
        {"día fuera del mes",
         [this] {
             teclea(QStringLiteral("302"));
             teclea(QStringLiteral("31"));
         },
         "Capture un número válido del día: Fila 1"},
        {"día fuera del mes al guardar",
         [this] {
             tecleaRenglon({"303", "12", "3", "Venta de uniformes y libros", "Sí", "1160"});
             // The day changed once the row was complete.
             g()->setCurrentCell(1, Col::ColDia);
             teclea(QStringLiteral("31"));
             dlg->clear();
         },
         "Capture un número válido del día: Fila = 1. "},
        {"total distinto de la suma",
         [this] {
             tecleaRenglon({"304", "12", "3", "Venta de uniformes y libros", "Sí", "1160"});
             // A row whose cells no longer add up (the grid left as it was).
             const QSignalBlocker b(g());
             g()->setCell(Col::ColTotal, 1, QStringLiteral("1,170.00"));
         },
         "Algunas operaciones no concuerdan: Fila = 1. "},
        {"retenciones que faltan",
         [this] {
             tecleaRenglon({"305", "12", "2", "Arrendamiento de local", "Sí", "", "1000", "160"});
         },
         "Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1. "},
        {"número de aprobación con letras",
         [this] {
             tecleaRenglon({"307", "12", "3", "Venta de uniformes y libros", "Sí", "1160"});
             w->ui->edtNumAprobacion->setText(QStringLiteral("12A"));
         },
         "'12A' no es un valor entero válido"},
        {"cliente en dólares",
         [this] {
             teclea(QStringLiteral("306"));
             teclea(QStringLiteral("12"));
             teclea(QStringLiteral("50"));
             // Not a customer in pesos: the name stays empty.
             EXPECT_TRUE(g()->cell(Col::ColCliente, 1).isEmpty());
             EXPECT_TRUE(g()->cell(Col::ColIDCliente, 1).isEmpty());
             g()->setCurrentCell(1, Col::ColTotal);
             teclea(QStringLiteral("1160"));
         },
         "Seleccione correctamente al cliente. "},
    };
    dbm->TipoPersona = QStringLiteral("Física");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        if (HasFatalFailure()) return;
        const qint64 antes = facturas(), movs = movimientos();
        c.captura();
        if (HasFatalFailure()) return;
        guarda();
        const QString todos = dlg->texts().join(QLatin1Char('|'));
        EXPECT_TRUE(todos.contains(QString::fromUtf8(c.mensaje))) << todos.toStdString();
        EXPECT_EQ(facturas(), antes);
        EXPECT_EQ(movimientos(), movs);
        EXPECT_TRUE(g()->cell(Col::ColIDFactura, 1).isEmpty());
        dlg->clear();
        // The unsaved row is let go.
        dlg->answer(ui::Answer::Yes);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dlg->clear();
    }
    // A customer whose currency is not the sale's, as the save checks it.
    sales::MesVentaExpress m;
    m.idEmpresa = 1;
    m.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    sales::GuardadoVentaExpress guardado(m);
    sales::FilaVentaExpress f;
    f.idCliente = idDolares;
    f.tieneIVA = QStringLiteral("No");
    f.exenta = true;
    EXPECT_EQ(guardado.Revisa(f, 4),
              QStringLiteral("El tipo de moneda del cliente, no es el mismo de la venta, consulte a su Adminstrador. "
                             "Fila: 4"));
}

// A row in dollars at a published rate of four decimals: USD 20.00 + 3.20
// of IVA at 17.2345.  Its entry credits 20 × 17.2345 = 344.69 of income and
// 3.20 × 17.2345 = 55.1504 → 55.15 of IVA, 399.84 in all, and charges the
// customer's dollar account the 23.20 and its fluctuation account 399.84 −
// 23.20 = 376.64, the figure the header stores.
TEST_F(VentasExpress, ADollarRowAtAFourDecimalRateBalancesAndStoresItsFluctuation) {
    const auto c = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    sales::MesVentaExpress m;
    m.idEmpresa = 1;
    m.idSucursal = dbm->IDSucursal;
    m.ejercicio = 2026;
    m.mes = 6;
    m.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    m.idMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    m.usuario = QStringLiteral("admin");
    sales::FilaVentaExpress f;
    f.numFactura = 301;
    f.numFacturaTexto = QStringLiteral("301");
    f.dia = 15;
    f.idCliente = idDolares;
    f.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = :v"), idDolares));
    f.idCuentaIngreso =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "idempresa = 1 AND nomcuentafijo = 'Fletes y acarreos'")));
    f.nomIngreso = QStringLiteral("Fletes y acarreos");
    f.idCtaIVA =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR")), QStringLiteral("16"));
    ASSERT_GT(f.idCuentaIngreso, 0);
    ASSERT_GT(f.idCtaIVA, 0);
    f.tieneIVA = QStringLiteral("Sí");
    f.porcIVA = Currency(16);
    f.subtotal = c("20.00");
    f.iva = c("3.20");
    f.total = c("23.20");
    f.tipoMoneda = QStringLiteral("Dólares");
    f.tipoCambio = c("17.2345");
    EXPECT_EQ(f.totalEnPesos(), c("399.84"));
    sales::GuardadoVentaExpress g(m);
    ASSERT_EQ(g.Revisa(f, 1), QString());
    ASSERT_TRUE(g.Guarda(f)) << g.Mensaje.toStdString();
    const QString de = QStringLiteral(" FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v");
    const auto suma = [&](const QString &donde) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0)") + de + donde, f.idFactura));
    };
    EXPECT_EQ(suma(QStringLiteral(" AND tipomovimiento = 'Cargo'")), c("399.84"));
    EXPECT_EQ(suma(QStringLiteral(" AND tipomovimiento = 'Abono'")), c("399.84"));
    EXPECT_EQ(suma(QStringLiteral(" AND idcuentacontable = %1").arg(f.idCuentaIngreso)), c("344.69"));
    EXPECT_EQ(suma(QStringLiteral(" AND idcuentacontable = %1").arg(f.idCtaIVA)), c("55.15"));
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"), f.idFactura)),
        c("376.64"));
    EXPECT_EQ(suma(QStringLiteral(" AND tipomovimiento = 'Cargo' AND importe = %1").arg(c("376.64").raw())),
              c("376.64"));
}

// The database refusing the entry of the second row saved (the rows go from
// the bottom up): the row saved before it stays, nothing of it or of the
// rows above it; a second save takes them.  Then a saved row is ticked and
// deleted with its entry, and the month goes to a workbook read back.
TEST_F(VentasExpress, FailedRowKeepsEarlierRowsThenDeleteAndWorkbook) {
    dbm->TipoPersona = QStringLiteral("Física");
    abre();
    if (HasFatalFailure()) return;
    tecleaRenglon({"401", "2", "3", "Venta de uniformes y libros", "Sí", "1160"});
    tecleaRenglon({"402", "3", "2", "Arrendamiento de local", "Sí", "2000"});
    tecleaRenglon({"403", "4", "2", "Fletes y acarreos", "Sí", "2000"});
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 antes = facturas(), movs = movimientos();
    {
        int posteos = 0;
        db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            if (!db::normaliseProcedureName(info.name).contains(QStringLiteral("contabilidadpartidas"),
                                                                Qt::CaseInsensitive))
                return std::nullopt;
            if (++posteos == 2) return -404;
            return std::nullopt;
        });
        guarda();
    }
    const QString todos = dlg->texts().join(QLatin1Char('|'));
    EXPECT_TRUE(todos.contains(QStringLiteral("Hubo un error al registrar la factura: 402"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("No se registró la factura")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Se registraron correctamente")));
    EXPECT_EQ(facturas(), antes + 1);
    EXPECT_EQ(movimientos(), movs + 4);
    EXPECT_FALSE(g()->cell(Col::ColIDFactura, 3).isEmpty());
    EXPECT_TRUE(g()->cell(Col::ColIDFactura, 2).isEmpty());
    EXPECT_TRUE(g()->cell(Col::ColIDFactura, 1).isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipofactura = 'Cliente' AND numfactura = 402")),
              0);
    dlg->clear();
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"));
    EXPECT_EQ(facturas(), antes + 3);
    EXPECT_EQ(movimientos(), movs + 4 + 5 + 3);
    // Each entry its own movement number, taken in the order the rows are
    // saved (from the bottom up).
    const auto movimiento = [this](int numero) {
        return uno(QStringLiteral("SELECT MIN(c.nummovimiento) FROM contabilidad c JOIN facturas f ON f.idfactura = "
                                  "c.iddocumento AND c.documento = 'Fac' WHERE f.tipofactura = 'Cliente' AND "
                                  "f.numfactura = :v"),
                   numero);
    };
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT c.nummovimiento) FROM contabilidad c JOIN facturas f ON "
                                 "f.idfactura = c.iddocumento AND c.documento = 'Fac' WHERE f.tipofactura = 'Cliente' "
                                 "AND f.numfactura IN (401, 402, 403) AND f.idempresa = :v"),
                  1),
              3);
    EXPECT_GT(movimiento(402), movimiento(403));
    EXPECT_EQ(movimiento(401), movimiento(402) + 1);
    dlg->clear();

    // A number already registered is refused by the database, nothing of
    // it written, the number kept as typed (it is another system's invoice).
    g()->setCurrentCell(g()->rowCount() - 1, Col::ColNumero);
    tecleaRenglon({"402", "9", "3", "Venta de uniformes y libros", "Sí", "580"});
    const qint64 repetida = facturas(), movsRepetida = movimientos();
    guarda();
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Hubo un error al registrar la factura: 402")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(facturas(), repetida);
    EXPECT_EQ(movimientos(), movsRepetida);
    g()->removeRowAt(g()->rowCount() - 2);
    dlg->clear();

    // Row 1 (invoice 401) ticked with the space bar and deleted.
    const qint64 id401 = g()->cell(Col::ColIDFactura, 1).toLongLong();
    ASSERT_GT(id401, 0);
    g()->setFocus();
    g()->setCurrentCell(1, Col::ColMarca);
    QTest::keyClick(g(), Qt::Key_Space);
    ASSERT_TRUE(g()->isChecked(Col::ColMarca, 1));
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnEliminarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Se eliminarán las facturas seleccionadas, ¿Desea continuar?"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :v"), id401), 0);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"), id401),
        0);
    EXPECT_EQ(g()->cell(Col::ColNumero, 1), QStringLiteral("402"));
    EXPECT_EQ(w->ui->edtTotalVentas->text(), QStringLiteral("4,000.00"));
    dlg->clear();

    // The workbook of the month.
    QTemporaryDir dir;
    QString propuesto;
    const QString archivo = dir.filePath(QStringLiteral("ventas.xlsx"));
    w->ElegirLibro = [&](const QString &p) {
        propuesto = p;
        return archivo;
    };
    QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    EXPECT_EQ(propuesto, QStringLiteral("REGISTRO VENTAS. EXPRESS JUNIO 2026 DEMO.xlsx"));
    sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(archivo, hoja, error)) << error.toStdString();
    ASSERT_EQ(hoja.rowCount(), 2 + 1 + 2 + 1);
    EXPECT_EQ(hoja.celda(0, 0), QStringLiteral("DEMO      Fecha Imp. 15/06/2026"));
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("REGISTRO DE VENTAS EXPRESS JUNIO 2026"));
    EXPECT_EQ(hoja.celda(2, 13), QStringLiteral("Total"));
    EXPECT_EQ(hoja.celda(3, 0), QStringLiteral("402"));
    EXPECT_EQ(hoja.celda(3, 3), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    EXPECT_EQ(hoja.celda(3, 7), QStringLiteral("2097.9"));
    EXPECT_EQ(hoja.celda(3, 10), QStringLiteral("223.78"));
    EXPECT_EQ(hoja.celda(4, 4), QStringLiteral("Fletes y acarreos"));
    EXPECT_EQ(hoja.celda(5, 4), QStringLiteral("TOTALES"));
    EXPECT_EQ(hoja.celda(5, 7), QStringLiteral("3883.61"));
    EXPECT_EQ(hoja.celda(5, 13), QStringLiteral("4000"));
    EXPECT_TRUE(hoja.celda(5, 9).isEmpty());
    // Its look: the two title lines merged and centred, the headings
    // centred, the totals bold and right-aligned from their caption on, the
    // amounts right-aligned.
    sheet::FormatosLeidos formatos;
    ASSERT_TRUE(sheet::LectorLibro::leeFormatos(archivo, formatos));
    EXPECT_EQ(formatos.uniones, (QStringList{QStringLiteral("A1:N1"), QStringLiteral("A2:N2")}));
    const auto formato = [&formatos](int fila, int col) { return formatos.celdas[{fila, col}]; };
    for (int c = 0; c < 14; ++c) {
        SCOPED_TRACE(c);
        for (int f = 0; f < 3; ++f) EXPECT_EQ(formato(f, c).alineacion, QStringLiteral("center")) << f;
        EXPECT_EQ(formato(5, c).negrita, c >= 4);
        EXPECT_EQ(formato(5, c).alineacion, c >= 4 ? QStringLiteral("right") : QString());
        EXPECT_FALSE(formato(3, c).negrita);
    }
    EXPECT_EQ(formato(3, 7).alineacion, QStringLiteral("right"));
    EXPECT_EQ(formato(3, 0).alineacion, QStringLiteral("center"));
    EXPECT_TRUE(formato(3, 3).alineacion.isEmpty());
}

// Leaving with a row typed and not saved asks first; No keeps the window.
// The database refusing the line of the second row saved (its movement
// number went in the line's wait): nothing of that invoice stays, the row
// below it is saved with its entry, and once the line is let through each
// invoice is linked to its opening register row with an entry of its own,
// numbered in the order saved, the refused row's number given back.
TEST_F(VentasExpress, ARefusedLineLeavesNothingOfItsInvoice) {
    dbm->TipoPersona = QStringLiteral("Física");
    abre();
    if (HasFatalFailure()) return;
    tecleaRenglon({"501", "2", "3", "Venta de uniformes y libros", "Sí", "1160"});
    tecleaRenglon({"502", "3", "3", "Venta de uniformes y libros", "Sí", "2320"});
    tecleaRenglon({"503", "4", "3", "Venta de uniformes y libros", "Sí", "580"});
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // Invoice 502's line (2,000.00 before IVA) refused by the table itself.
    const bool pg = firm().engine() == db::Engine::PostgreSQL;
    if (pg) {
        sqlFirm(QStringLiteral("CREATE FUNCTION rechaza_linea() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                               "NEW.subtotal = 20000000 THEN RAISE EXCEPTION 'linea rechazada'; END IF; RETURN NEW; "
                               "END $$"));
        sqlFirm(QStringLiteral("CREATE TRIGGER rechaza_linea BEFORE INSERT ON \"facturas detalles\" FOR EACH ROW "
                               "EXECUTE FUNCTION rechaza_linea()"));
    } else {
        sqlFirm(QStringLiteral("CREATE TRIGGER rechaza_linea BEFORE INSERT ON \"facturas detalles\" WHEN "
                               "NEW.subtotal = 20000000 BEGIN SELECT RAISE(ABORT, 'linea rechazada'); END"));
    }
    const qint64 antes = facturas(), movs = movimientos();
    const auto lineas = [this] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" d JOIN facturas f ON f.idfactura = "
                                  "d.idfactura WHERE f.tipofactura = 'Cliente' AND f.numfactura IN (501, 502, 503)"));
    };
    guarda();
    const QString todos = dlg->texts().join(QLatin1Char('|'));
    EXPECT_TRUE(todos.contains(QStringLiteral("Hubo un error al registrar la factura: 502"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("No se pudo registrar el detalle de la factura"))) << todos.toStdString();
    EXPECT_EQ(facturas(), antes + 1);
    EXPECT_EQ(movimientos(), movs + 3);
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = "
                                 "r.idfactura WHERE f.tipofactura = 'Cliente' AND f.numfactura IN (501, 502, 503)")),
              1);
    EXPECT_FALSE(g()->cell(Col::ColIDFactura, 3).isEmpty());
    EXPECT_TRUE(g()->cell(Col::ColIDFactura, 2).isEmpty());
    EXPECT_TRUE(g()->cell(Col::ColIDFactura, 1).isEmpty());
    dlg->clear();
    sqlFirm(pg ? QStringLiteral("DROP TRIGGER rechaza_linea ON \"facturas detalles\"")
               : QStringLiteral("DROP TRIGGER rechaza_linea"));
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"));
    EXPECT_EQ(facturas(), antes + 3);
    EXPECT_EQ(movimientos(), movs + 9);
    EXPECT_EQ(lineas(), 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas f JOIN \"facturas registro\" r ON "
                                 "r.idfacturaregistro = f.idfacturaregistro AND r.idfactura = f.idfactura AND "
                                 "r.tiporegistro = 'Alta' WHERE f.tipofactura = 'Cliente' AND f.numfactura IN (501, "
                                 "502, 503)")),
              3);
    const auto movimiento = [this](int numero) {
        return uno(QStringLiteral("SELECT MIN(c.nummovimiento) FROM contabilidad c JOIN facturas f ON f.idfactura = "
                                  "c.iddocumento AND c.documento = 'Fac' WHERE f.tipofactura = 'Cliente' AND "
                                  "f.numfactura = :v"),
                   numero);
    };
    EXPECT_EQ(movimiento(502), movimiento(503) + 1);
    EXPECT_EQ(movimiento(501), movimiento(502) + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad")), movimiento(501));
}

// The entry of the second row saved refused (its chart read in the header's wait, its lines sent with the
// COMMIT): an income account the chart lacks (the posting's own message, before the entry writes anything),
// and a ledger line the table refuses (on PostgreSQL it surfaces at the commit, with the server's text).
// Nothing of that invoice stays, the row below it is saved with its entry; let through, it saves after it.
TEST_F(VentasExpress, ARefusedEntryLeavesNothingOfItsInvoice) {
    // A row of the second invoice refused by a rule of the table (its line,
    // or its income movement after the chart check passed), on either engine
    // with the step's own message, never the server's text.
    const auto rechazo = [this](const char *tabla, const char *cuando) {
        return std::function<void()>([=, this] {
            test::rechazaEscrituras(firm(), QString::fromLatin1(tabla), test::Escritura::Alta,
                                    QStringLiteral("fila rechazada"), QString::fromLatin1(cuando));
        });
    };
    const auto sinRechazo = [this](const char *tabla) {
        return std::function<void()>([=, this] { test::quitaRechazo(firm(), QString::fromLatin1(tabla)); });
    };
    struct Caso {
        const char *nombre;
        std::function<void()> rechaza, deja;
        QStringList mensajes;
    } casos[] = {
        {"cuenta fuera del catálogo",
         [this] {
             // The second row's income account, as the grid holds it, one the
             // chart does not have.
             cuenta = g()->cell(Col::ColIDCuenta, fila + 1);
             const QSignalBlocker b(g());
             g()->setCell(Col::ColIDCuenta, fila + 1, QStringLiteral("999999"));
         },
         [this] {
             const QSignalBlocker b(g());
             g()->setCell(Col::ColIDCuenta, fila + 1, cuenta);
         },
         {QStringLiteral("La cuenta contable no existe en el catálogo de cuentas.")}},
        {"línea de la factura rechazada por la tabla",
         rechazo("facturas detalles", "NEW.subtotal = 17857100"),
         sinRechazo("facturas detalles"),
         {QStringLiteral("No se pudo registrar el detalle de la factura en la tabla [facturas detalles].")}},
        {"línea del asiento rechazada por la tabla",
         rechazo("contabilidad", "NEW.importe = 17857100"),
         sinRechazo("contabilidad"),
         {QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD.")}},
    };
    dbm->TipoPersona = QStringLiteral("Física");
    int numero = 600;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        if (HasFatalFailure()) return;
        fila = filaActual();  // the first free row: a later case finds the saved rows above it
        const QString primera = QString::number(++numero), segunda = QString::number(++numero),
                      tercera = QString::number(++numero);
        tecleaRenglon({primera, "2", "3", "Venta de uniformes y libros", "Sí", "1160"});
        tecleaRenglon({segunda, "3", "2", "Fletes y acarreos", "Sí", "2000"});
        tecleaRenglon({tercera, "4", "3", "Venta de uniformes y libros", "Sí", "580"});
        ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const qint64 antes = facturas(), movs = movimientos();
        const auto de = [&](const char *tabla) {
            return uno(QStringLiteral("SELECT COUNT(*) FROM %1 x JOIN facturas f ON f.idfactura = x.%2 WHERE "
                                      "f.tipofactura = 'Cliente' AND f.numfactura = :v")
                           .arg(QString::fromLatin1(tabla),
                                QString::fromLatin1(qstrcmp(tabla, "contabilidad") == 0 ? "iddocumento" : "idfactura")),
                       segunda.toInt());
        };
        c.rechaza();
        guarda();
        const QString todos = dlg->texts().join(QLatin1Char('|'));
        EXPECT_TRUE(todos.contains(QStringLiteral("Hubo un error al registrar la factura: ") + segunda))
            << todos.toStdString();
        for (const QString &m : c.mensajes) EXPECT_TRUE(todos.contains(m)) << todos.toStdString();
        EXPECT_FALSE(todos.contains(QStringLiteral("fila rechazada"))) << todos.toStdString();
        EXPECT_FALSE(todos.contains(QStringLiteral("Se registraron correctamente")));
        // The row below it (saved first) with its entry; nothing of the refused invoice, nor of the row above it.
        EXPECT_EQ(facturas(), antes + 1);
        EXPECT_EQ(movimientos(), movs + 3);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipofactura = 'Cliente' AND numfactura = :v"),
                      segunda.toInt()),
                  0);
        EXPECT_EQ(de("\"facturas detalles\""), 0);
        EXPECT_EQ(de("\"facturas registro\""), 0);
        EXPECT_FALSE(g()->cell(Col::ColIDFactura, fila + 2).isEmpty());
        EXPECT_TRUE(g()->cell(Col::ColIDFactura, fila + 1).isEmpty());
        EXPECT_TRUE(g()->cell(Col::ColIDFactura, fila).isEmpty());
        dlg->clear();
        c.deja();
        guarda();
        EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"));
        EXPECT_EQ(facturas(), antes + 3);
        EXPECT_EQ(movimientos(), movs + 3 + 4 + 3);
        EXPECT_EQ(de("contabilidad"), 4);
        EXPECT_EQ(de("\"facturas detalles\""), 1);
        // One movement number per invoice, in the order saved (bottom up), the refused row's given back.
        const auto movimiento = [this](const QString &n) {
            return uno(QStringLiteral("SELECT MIN(c.nummovimiento) FROM contabilidad c JOIN facturas f ON f.idfactura "
                                      "= c.iddocumento AND c.documento = 'Fac' WHERE f.tipofactura = 'Cliente' AND "
                                      "f.numfactura = :v"),
                       n.toInt());
        };
        EXPECT_EQ(movimiento(segunda), movimiento(tercera) + 1);
        EXPECT_EQ(movimiento(primera), movimiento(segunda) + 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad")), movimiento(primera));
        dlg->clear();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dlg->clear();
    }
}

// What a row costs the server (PostgreSQL): a saved row's invoice takes
// at most two waits (its header with the chart's read, the duplicate count
// and the ledger's number; its line and its entry with the books' check
// and the COMMIT), and of its statements only the ledger's number, a read
// of the whole ledger's highest, is planned again for its run.  Counted
// between a save of one row and a save of three, so that what a window's
// first save reads once is out of the figure.
TEST_F(VentasExpress, ARowsInvoiceCostsTwoWaitsAndPlansOnlyItsNumberAgain) {
    if (func->Conexion().engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "solo PostgreSQL espera al servidor";
    dbm->TipoPersona = QStringLiteral("Física");
    abre();
    if (HasFatalFailure()) return;
    int numero = 700;
    const auto siguiente = [&numero] { return QString::number(++numero); };
    tecleaRenglon({siguiente(), "2", "3", "Venta de uniformes y libros", "Sí", "1160"});
    guarda();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"));
    const auto costo = [&](int filas) {
        dlg->clear();
        for (int i = 0; i < filas; ++i) tecleaRenglon({siguiente(), "3", "2", "Arrendamiento de local", "Sí", "2000"});
        const quint64 esperas = func->Conexion().waitCount(), planes = func->Conexion().plannedEachRunCount();
        guarda();
        EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"));
        return std::make_pair(func->Conexion().waitCount() - esperas, func->Conexion().plannedEachRunCount() - planes);
    };
    const auto una = costo(1), tres = costo(3);
    if (HasFailure()) return;
    EXPECT_LE(tres.first - una.first, 2u * 2u) << una.first << " y " << tres.first;
    EXPECT_LE(tres.second - una.second, 2u * 1u) << una.second << " y " << tres.second;
}

TEST_F(VentasExpress, PendingRowsAskBeforeClosing) {
    abre();
    if (HasFatalFailure()) return;
    teclea(QStringLiteral("501"));
    teclea(QStringLiteral("5"));
    teclea(QStringLiteral("3"));
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(w->ui->btnSalida, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->ui->btnGuardar->hasFocus());
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnSalida, Qt::LeftButton);
    EXPECT_FALSE(w && w->isVisible());
}

}  // namespace

namespace {

// "Catálogo de Clientes" hands the chosen customer to the row being typed,
// and the cursor goes on to the income type.
TEST_F(VentasExpress, CustomerSearchFillsTheRowBeingTyped) {
    abre();
    if (HasFatalFailure()) return;
    teclea(QStringLiteral("601"));
    teclea(QStringLiteral("5"));
    QTest::mouseClick(w->ui->btnCatalogoClientes, Qt::LeftButton);
    qv::test::eligeEnBusquedaClientes(QStringLiteral("Facturas-Clientes-Express"), w->IDMoneda,
                                      QStringLiteral("CARLOS CORTÉS SOTO - 3"));
    if (HasFatalFailure()) return;
    EXPECT_EQ(g()->cell(Col::ColNumCliente, 1), QStringLiteral("3"));
    EXPECT_EQ(g()->cell(Col::ColCliente, 1), QStringLiteral("CARLOS CORTÉS SOTO"));
    EXPECT_EQ(g()->cell(Col::ColIDCliente, 1).toInt(),
              int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 3"))));
    EXPECT_GT(g()->cell(Col::ColIDRFC, 1).toInt(), 0);
    EXPECT_EQ(columnaActual(), int(Col::ColIngreso));
    // The row goes on from there as typed.
    teclea(QStringLiteral("Venta de uniformes y libros"));
    teclea(QStringLiteral("Sí"));
    enter();
    teclea(QStringLiteral("1160"));
    EXPECT_EQ(g()->cell(Col::ColSubtotal, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(g()->rowCount(), 3);
}

}  // namespace

namespace {

// A year or a month with letters is told and stops at its field, as Enter,
// the field's leaving and the save read it: nothing loaded, nothing written,
// the month on the grid kept.
TEST_F(VentasExpress, PeriodWithLettersStopsAtItsField) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    tecleaRenglon({"701", "12", "3", "Venta de uniformes y libros", "Sí", "1160"});
    if (HasFatalFailure()) return;
    const int filas = g()->rowCount();
    struct Caso {
        const char *nombre;
        QLineEdit *campo;
        const char *texto;
        // How the value is left: Enter, Tab out of the field, or the save.
        // SaleYGuarda: told on leaving, then the save clicked later on.
        enum { Enter, Sale, Guarda, SaleYGuarda } como;
    } casos[] = {
        {"año con Enter", u->edtEjercicio, "2O26", Caso::Enter},
        {"mes con Enter", u->edtMes, "6a", Caso::Enter},
        {"mes al dejar el campo", u->edtMes, "x6", Caso::Sale},
        {"año al guardar", u->edtEjercicio, "20a6", Caso::Guarda},
        {"mes al guardar", u->edtMes, "se", Caso::Guarda},
        {"mes dejado y guardado después", u->edtMes, "6x", Caso::SaleYGuarda},
    };
    const qint64 antes = facturas(), movs = movimientos();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        c.campo->setFocus();
        if (c.como == Caso::Guarda) {
            // The field's text changed without leaving it.
            const QSignalBlocker b(c.campo);
            c.campo->setText(QString::fromUtf8(c.texto));
        } else {
            c.campo->selectAll();
            QTest::keyClicks(c.campo, QString::fromUtf8(c.texto));
        }
        if (c.como == Caso::Enter)
            QTest::keyClick(c.campo, Qt::Key_Return);
        else if (c.como == Caso::Sale)
            QTest::keyClick(c.campo, Qt::Key_Tab);
        else if (c.como == Caso::Guarda)
            guarda();
        else {
            QTest::keyClick(c.campo, Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_EQ(dlg->texts().size(), 1);
            dlg->clear();
            guarda();  // told again: it is another attempt
        }
        QCoreApplication::processEvents();
        // Told once, also when the click on "Guardar" left the field first.
        const QString aviso = QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromUtf8(c.texto));
        EXPECT_EQ(dlg->texts(), QStringList{aviso});
        EXPECT_TRUE(c.campo->hasFocus());
        EXPECT_EQ(w->Ejercicio, 2026);
        EXPECT_EQ(w->Mes, 6);
        EXPECT_EQ(u->edtNomMes->text().toUpper(), QStringLiteral("JUNIO"));
        // The row typed stays, unsaved.
        EXPECT_EQ(g()->rowCount(), filas);
        EXPECT_EQ(g()->cell(Col::ColNumero, 1), QStringLiteral("701"));
        EXPECT_TRUE(g()->cell(Col::ColIDFactura, 1).isEmpty());
        EXPECT_EQ(facturas(), antes);
        EXPECT_EQ(movimientos(), movs);
        // Put right, the field goes on.
        const QSignalBlocker b(c.campo);
        c.campo->setText(c.campo == u->edtMes ? QStringLiteral("6") : QStringLiteral("2026"));
    }
    dlg->clear();
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(facturas(), antes + 1);
}

}  // namespace

namespace {

// The month's model: a read invoice gives its cells from what was read until
// one of them is written, then keeps every text it showed; the tick, the
// titles and the editor's writes (only a change is an edit).
TEST(ModeloVentaExpress, ReadRowsWrittenTicksAndEdits) {
    ModeloVentaExpress m(Col::Columnas);
    m.texto = &TfrmAltaFacturaExpress::TextoLeida;
    m.colorGuardada = QColor(216, 228, 248);
    QList<std::pair<int, int>> editadas;
    m.editada = [&](int c, int f) { editadas.append({c, f}); };
    m.reinicia({QString(), QStringLiteral("Factura No.")});
    sales::FilaVentaExpress leida;
    leida.idFactura = 7;
    leida.numFacturaTexto = QStringLiteral("101");
    leida.dia = 3;
    leida.nomCliente = QStringLiteral("CLIENTE");
    leida.total = Currency(2000);
    sales::FilaVentaExpress cancelada;
    cancelada.idFactura = 8;
    cancelada.cancelada = true;
    cancelada.nomCliente = QStringLiteral("CANCELADO");
    cancelada.dia = 4;
    m.cargaLeidas({leida, cancelada});
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.celda(Col::ColNumero, 0), QStringLiteral("Factura No."));
    EXPECT_EQ(m.celda(Col::ColDia, 1), QStringLiteral("03"));
    EXPECT_EQ(m.celda(Col::ColTotal, 1), QStringLiteral("2,000.00"));
    EXPECT_EQ(m.celda(Col::ColIDFactura, 1), QStringLiteral("7"));
    EXPECT_TRUE(m.celda(Col::ColDia, 2).isEmpty());
    EXPECT_EQ(m.celda(Col::ColTotal, 2), QStringLiteral("0.00"));
    EXPECT_EQ(m.color(Col::ColNumero, 1), QColor(216, 228, 248));
    ASSERT_NE(m.leida(1), nullptr);
    // Written to, the row holds its texts.
    m.ponCelda(Col::ColIngreso, 1, QStringLiteral("Renta"));
    EXPECT_EQ(m.leida(1), nullptr);
    EXPECT_EQ(m.celda(Col::ColIngreso, 1), QStringLiteral("Renta"));
    EXPECT_EQ(m.celda(Col::ColTotal, 1), QStringLiteral("2,000.00"));
    EXPECT_EQ(m.celda(Col::ColDia, 1), QStringLiteral("03"));
    // A typed row, the tick, and the editor's writes.
    const int r = m.agregaFila();
    EXPECT_EQ(r, 3);
    EXPECT_TRUE(m.celda(Col::ColNumero, r).isEmpty());
    EXPECT_FALSE(m.color(Col::ColNumero, r).isValid());
    EXPECT_TRUE(m.setData(m.index(r, Col::ColMarca), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.marcada(r));
    EXPECT_FALSE(m.flags(m.index(0, Col::ColNumero)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.setData(m.index(r, Col::ColNumero), QStringLiteral("")));
    EXPECT_TRUE(editadas.isEmpty());
    EXPECT_TRUE(m.setData(m.index(r, Col::ColNumero), QStringLiteral("102")));
    EXPECT_EQ(editadas, (QList<std::pair<int, int>>{{int(Col::ColNumero), r}}));
    EXPECT_EQ(m.celda(Col::ColNumero, r), QStringLiteral("102"));
    m.quitaFila(1);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.celda(Col::ColIDFactura, 1), QStringLiteral("8"));
    EXPECT_TRUE(m.marcada(2));
    m.ponFilas(1);
    EXPECT_EQ(m.rowCount(), 1);
}

}  // namespace

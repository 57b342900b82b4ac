// The paper notes window in the program as it really starts: the accountant
// logs in, each of its four modes opens from its menu item, a note is typed
// from the keyboard and spread over two invoices, and the save leaves the
// note, its lines, the credit notes' register rows and a balanced entry; the
// refusals (one table) write nothing and send the focus to the field; a
// failure on the second line leaves nothing; ticked notes are deleted, one
// of a closed month refused.
#include "data/Tfunc.h"
#include "database/DemoData.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "sales/notas/TfrmAltaNotas.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Teclado.h"
#include "tests/support/TecladoRejilla.h"
#include "ui_TfrmAltaNotas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

using qv::database::DemoData;
using qv::test::escribeComoUsuario;

// One mode: the menu item that opens it and what the note is.
struct Modo {
    const char *item;
    const char *titulo;
    bool credito, cliente;
};

const Modo Modos[] = {
    {"mniNotasCredDeBienes", "NOTAS DE CRÉDITO", true, true},
    {"mniNotasCargoDeServicios", "NOTAS DE CARGO", false, true},
    {"mniProgNotasCredBienes", "NOTAS DE CRÉDITO", true, false},
    {"mnnNotasdeCgoEsquemaAnterior3", "NOTAS DE CARGO", false, false},
};

class AltaNotasArranque : public qv::test::DesdeArranqueTest {
public:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cierra = [] { delete frmAltaNotas; };
        // A concept account every mode offers: a subaccount of the sales
        // returns account, ticked for the four note filters.
        mayor =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                   "AND nomcuentafijo = 'DESCTOS Y DEV SOBRE VENTAS' AND esctamayor = 1")));
        ASSERT_GT(mayor, 0);
        concepto = int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                          "idempresa = 1 AND idctamayor = :v AND esctamayor = 0 AND esctatitulo = 0"),
                           mayor));
        ASSERT_GT(concepto, 0);
        nomMayor = texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                        "idcuentacontable = :v"),
                         mayor);
        nomConcepto = texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                           "idcuentacontable = :v"),
                            concepto);
        for (int id : {mayor, concepto}) {
            exec(QStringLiteral("DELETE FROM \"cuentas contables filtro\" WHERE idcuentacontable = :v"), id);
            exec(QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable, filtronotacargocte, "
                                "filtronotacredcte, filtronotacargoprov, filtronotacredprov) VALUES (:v, 1, 1, 1, 1)"),
                 id);
        }
        // Customer 2 and a peso supplier of goods with their accounts.
        cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        otroCliente =
            int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1 AND numcliente "
                                   "<> 2 AND idcuentacontable > 0")));
        proveedor =
            int(uno(QStringLiteral("SELECT MIN(idproveedor) FROM vista_proveedores_datos_completos WHERE "
                                   "idempresa = 1 AND tipoproveedor = 'Bienes' AND tipomoneda = 'Pesos' AND "
                                   "idcuentacontable > 0")));
        ASSERT_GT(cliente, 0);
        ASSERT_GT(otroCliente, 0);
        ASSERT_GT(proveedor, 0);
        modelo =
            int(uno(QStringLiteral("SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND tipofactura = "
                                   "'Cliente' AND idmoneda = 1 AND totalpagar > 0")));
        ASSERT_GT(modelo, 0);
        fecha = QDate::currentDate().addMonths(-1);
        fecha = QDate(fecha.year(), fecha.month(), 10);
        // Two invoices of 150.00 owed by the customer, one by another
        // customer, two of the supplier.
        facturaDe(QStringLiteral("NC9901"), cliente, 0);
        facturaDe(QStringLiteral("NC9902"), cliente, 0);
        facturaDe(QStringLiteral("NC9903"), otroCliente, 0);
        facturaDe(QStringLiteral("NC9901"), 0, proveedor);
        facturaDe(QStringLiteral("NC9902"), 0, proveedor);
    }

    // An invoice of 150.00 in pesos dated in the period, with its register
    // row, owed by the customer or the supplier.
    int facturaDe(const QString &folio, int idCliente, int idProveedor) {
        qv::db::Query q(
            firm(),
            QStringLiteral(
                "INSERT INTO facturas (idempresa, idsucursal, idcliente, idproveedor, numcliente, nomcliente, "
                "rfccliente, tipopago, tipofactura, numfactura, numfaccomp, idmoneda, idmonedapago, fechafactura, "
                "porcentajeiva, importe, subtotal, iva, subtotalantret, totalpagar, estadoregistro, estadofactura, "
                "cantidadpagada, saldoapagar, tipocambio, version, serie, tipocomprobante, eselectronica, usuario) "
                "SELECT idempresa, idsucursal, :cli, :prov, numcliente, nomcliente, rfccliente, tipopago, :tipo, "
                ":num, :folio, idmoneda, idmonedapago, :fecha, 16, 1293103, 1293103, 206897, 1293103, 1500000, "
                "'Pendiente de pago', 'Activo', 0, 1500000, 1, version, 'NC', tipocomprobante, 0, usuario "
                "FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("cli"), idCliente).bind(QStringLiteral("prov"), idProveedor);
        q.bind(QStringLiteral("tipo"), idCliente > 0 ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"));
        q.bind(QStringLiteral("num"), 9900 + folio.right(1).toInt() + (idProveedor > 0 ? 10 : 0));
        q.bind(QStringLiteral("folio"), folio).bind(QStringLiteral("fecha"), QDateTime(fecha, QTime(0, 0)));
        q.bind(QStringLiteral("f"), modelo);
        q.exec();
        const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
        exec(QStringLiteral(
                 "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                 "formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, usuario) SELECT idfactura, "
                 "fechafactura, 'Pendiente de pago', 'Alta', '', 0, totalpagar, totalpagar, totalpagar, 'admin' "
                 "FROM facturas WHERE idfactura = :v"),
             id);
        exec(QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(idfacturaregistro) FROM "
                            "\"facturas registro\" WHERE idfactura = :v) WHERE idfactura = :v"),
             id);
        return id;
    }
    int idFactura(const QString &folio, bool cliente) {
        qv::db::Query q(firm(), QStringLiteral("SELECT idfactura FROM facturas WHERE numfaccomp = :f AND "
                                               "tipofactura = :t AND (idcliente = :c OR idproveedor = :p)"));
        q.bind(QStringLiteral("f"), folio).bind(QStringLiteral("t"), cliente ? "Cliente" : "Proveedor");
        q.bind(QStringLiteral("c"), cliente ? this->cliente : -1).bind(QStringLiteral("p"), cliente ? -1 : proveedor);
        q.open();
        return q.eof() ? 0 : q.value(0).toInt();
    }

    // The accountant's login and the mode's menu item.
    TfrmAltaNotas *abre(const Modo &m) {
        entra(DemoData::Contador);
        EXPECT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
        if (!frmMenuPublico) return nullptr;
        QAction *a = frmMenuPublico->Item(QString::fromLatin1(m.item));
        EXPECT_NE(a, nullptr) << m.item;
        if (!a) return nullptr;
        EXPECT_TRUE(a->isEnabled()) << m.item;
        a->trigger();
        EXPECT_NE(frmAltaNotas, nullptr) << m.item;
        if (frmAltaNotas) QApplication::setActiveWindow(frmAltaNotas);
        return frmAltaNotas;
    }
    static void elige(QComboBox *c, int i) { qv::test::eligeEnLista(c, i); }
    static void teclea(qv::ui::Grid *g, int fila, int col, const QString &t) {
        qv::test::tecleaCelda(g, fila, col, t);
    }
    // Period, number, day, person, 200.00 at 16 %, the concept account and
    // two invoice rows, all from the keyboard.
    void capturaNota(TfrmAltaNotas &w, const Modo &m, const QString &numero, const char *aplicado1 = "116",
                     const char *aplicado2 = "84", const QString &folio2 = QStringLiteral("NC9902")) {
        auto *u = w.ui.get();
        escribeComoUsuario(u->edtEjercicio, QString::number(fecha.year()));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->edtMes) << dlg->texts().join(u'|').toStdString();
        escribeComoUsuario(u->edtMes, QString::number(fecha.month()));
        QTest::keyClick(u->edtMes, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->edtNumNota);
        escribeComoUsuario(u->edtNumNota, numero);
        QTest::keyClick(u->edtNumNota, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->edtDia);
        escribeComoUsuario(u->edtDia, QStringLiteral("20"));
        QTest::keyClick(u->edtDia, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->cbxNumCliente);
        const int i = w.cbxIDCliente.indexOf(QString::number(m.cliente ? cliente : proveedor));
        ASSERT_GT(i, 0);
        elige(u->cbxNomCliente, i);
        QTest::keyClick(u->cbxNomCliente, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->cbxTieneIVA);
        QTest::keyClick(u->cbxTieneIVA, Qt::Key_Return);
        QTest::keyClick(u->cbxPorcIVA, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->edtTotal);
        escribeComoUsuario(u->edtTotal, QStringLiteral("200"));
        QTest::keyClick(u->edtTotal, Qt::Key_Return);
        EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("172.41"));
        EXPECT_EQ(u->edtIVA->text(), QStringLiteral("27.59"));
        EXPECT_EQ(QApplication::focusWidget(), u->cbxConcepto);
        elige(u->cbxConcepto, u->cbxConcepto->findText(nomMayor));
        QTest::keyClick(u->cbxConcepto, Qt::Key_Return);
        qv::ui::Grid *g = u->grdFacturas;
        EXPECT_EQ(QApplication::focusWidget(), g);
        teclea(g, 1, TfrmAltaNotas::gConcepto, nomConcepto);
        teclea(g, 1, TfrmAltaNotas::gFactura, QStringLiteral("NC9901"));
        teclea(g, 1, TfrmAltaNotas::gAplicado, QString::fromLatin1(aplicado1));
        if (g->rowCount() < 3) return;
        teclea(g, 2, TfrmAltaNotas::gConcepto, nomConcepto);
        teclea(g, 2, TfrmAltaNotas::gFactura, folio2);
        teclea(g, 2, TfrmAltaNotas::gAplicado, QString::fromLatin1(aplicado2));
    }
    qint64 suma(const char *tipo, int idNota) {
        qv::db::Query q(firm(),
                        QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE "
                                       "iddocumentoref = :n AND documentoref = 'Nota' AND tipomovimiento = :t"));
        q.bind(QStringLiteral("n"), idNota).bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        q.open();
        return q.value(0).toLongLong();
    }

    int mayor = 0, concepto = 0, cliente = 0, otroCliente = 0, proveedor = 0, modelo = 0;
    QString nomMayor, nomConcepto;
    QDate fecha;
};

TEST_F(AltaNotasArranque, EachModeSavesANoteOverTwoInvoicesWithABalancedEntry) {
    for (const Modo &m : Modos) {
        SCOPED_TRACE(m.item);
        // Each mode from a fresh start of the program.
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        TfrmAltaNotas *w = abre(m);
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        EXPECT_EQ(u->lblTitulo->text(), QString::fromUtf8(m.titulo));
        EXPECT_EQ(u->lblNomCliente->text(), m.cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"));
        EXPECT_EQ(u->cbxTipoProveedor->isVisible(), !m.cliente);
        if (!m.cliente) {
            EXPECT_EQ(u->cbxTipoProveedor->currentText(), QStringLiteral("Bienes"));
        }
        EXPECT_FALSE(frmMenuPublico->isVisible());
        capturaNota(*w, m, QStringLiteral("NP701"));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00"));
        // Nothing left to apply: the focus waits on "&Guardar", and Enter saves.
        EXPECT_EQ(QApplication::focusWidget(), u->btnGuardar);
        dlg->clear();
        QTest::keyClick(u->btnGuardar, Qt::Key_Return);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        const int idNota =
            int(uno(QStringLiteral("SELECT MAX(idnota) FROM notas WHERE numnota = 701 AND serie = 'NP'")));
        ASSERT_GT(idNota, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM notas WHERE idnota = :v"), idNota), 2000000);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas detalles\" WHERE idnota = :v"), idNota), 2);
        // Credit notes lower the invoices' balances by register rows "Nota".
        const int f1 = idFactura(QStringLiteral("NC9901"), m.cliente),
                  f2 = idFactura(QStringLiteral("NC9902"), m.cliente);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idnota = :v AND "
                                     "tiporegistro = 'Abono' AND formapago = 'Nota'"),
                      idNota),
                  m.credito ? 2 : 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), f1),
                  m.credito ? 340000 : 1500000);
        EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), f2),
                  m.credito ? 660000 : 1500000);
        // One movement number, balanced: 200.00 each side.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumentoref = "
                                     ":v AND documentoref = 'Nota'"),
                      idNota),
                  1);
        EXPECT_EQ(suma("Cargo", idNota), 2000000);
        EXPECT_EQ(suma("Abono", idNota), 2000000);
        // The list shows it, the capture is ready for the next number.
        ASSERT_EQ(w->modelo()->filas(), 1);
        EXPECT_EQ(w->modelo()->fila(0).idNota, idNota);
        EXPECT_EQ(w->modelo()->fila(0).facturas, QStringLiteral("NC9901,NC9902"));
        EXPECT_EQ(u->edtTotales->text(), QStringLiteral("200.00"));
        EXPECT_EQ(QApplication::focusWidget(), u->edtNumNota);
        EXPECT_EQ(u->grdFacturas->rowCount(), 2);
        // The new row names the person as the name list showed it ("name -
        // code"); the period read again shows the stored name.
        const int idPersona = m.cliente ? cliente : proveedor;
        const QString elegido = u->cbxNomCliente->itemText(w->cbxIDCliente.indexOf(QString::number(idPersona)));
        const QString guardado =
            texto(m.cliente ? QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v")
                            : QStringLiteral("SELECT nomproveedor FROM proveedores WHERE idproveedor = :v"),
                  idPersona);
        const auto persona = [w] {
            return w->modelo()->data(w->modelo()->index(0, qv::sales::ModeloNotas::ColPersona), Qt::DisplayRole);
        };
        EXPECT_EQ(elegido, guardado + QStringLiteral(" - ") +
                               texto(m.cliente ? QStringLiteral("SELECT numcliente FROM clientes WHERE idcliente = :v")
                                               : QStringLiteral("SELECT numproveedor FROM proveedores WHERE "
                                                                "idproveedor = :v"),
                                     idPersona));
        EXPECT_EQ(persona().toString(), elegido);
        u->edtMes->setFocus();
        QTest::keyClick(u->edtMes, Qt::Key_Return);
        ASSERT_EQ(w->modelo()->filas(), 1);
        EXPECT_EQ(w->modelo()->fila(0).idNota, idNota);
        EXPECT_EQ(persona().toString(), guardado);
        EXPECT_EQ(u->edtTotales->text(), QStringLiteral("200.00"));
        QTest::mouseClick(u->btnSalida, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmAltaNotas, nullptr);
        EXPECT_TRUE(frmMenuPublico->isVisible());
    }
}

// Each refusal: its message, the field it sends the focus to, nothing written.
TEST_F(AltaNotasArranque, RefusalsTellWhyKeepTheFocusAndWriteNothing) {
    struct Caso {
        const char *nombre;
        std::function<void(AltaNotasArranque &, TfrmAltaNotas &)> altera;
        QString mensaje;
        QWidget *(*foco)(TfrmAltaNotas &);
    };
    const std::vector<Caso> casos = {
        {"no number",
         [](AltaNotasArranque &, TfrmAltaNotas &w) {
             w.ui->edtNumNota->clear();
             w.edtNumNotaExit();
         },
         QStringLiteral("Indique el número de la nota. "),
         [](TfrmAltaNotas &w) -> QWidget * { return w.ui->edtNumNota; }},
        {"no customer",
         [](AltaNotasArranque &, TfrmAltaNotas &w) {
             w.ui->cbxNomCliente->setCurrentIndex(0);
             w.cbxNomClienteChange();
         },
         QStringLiteral("No está seleccionado el cliente. "),
         [](TfrmAltaNotas &w) -> QWidget * { return w.ui->cbxNomCliente; }},
        {"closed month",
         [](AltaNotasArranque &t, TfrmAltaNotas &) {
             t.exec(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, %1, "
                                   "%2, 1)")
                        .arg(t.fecha.year())
                        .arg(t.fecha.month()));
         },
         QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "),
         [](TfrmAltaNotas &w) -> QWidget * { return w.ui->edtEjercicio; }},
        {"above the balance",
         [](AltaNotasArranque &, TfrmAltaNotas &w) {
             w.ui->grdFacturas->setCell(TfrmAltaNotas::gSaldoFac, 2, QStringLiteral("50.00"));
         },
         QStringLiteral("La cantidad de crédito supera el saldo de la factura: Fila = 2. "), nullptr},
        {"not all applied",
         [](AltaNotasArranque &, TfrmAltaNotas &w) { teclea(w.ui->grdFacturas, 2, TfrmAltaNotas::gAplicado, "80"); },
         QStringLiteral("Debe aplicarse el total de la nota a las facturas. "), nullptr},
        {"a negative amount",
         [](AltaNotasArranque &, TfrmAltaNotas &w) {
             w.ui->grdFacturas->setCell(TfrmAltaNotas::gAplicado, 2, QStringLiteral("-84.00"));
         },
         QStringLiteral("La cantidad aplicada no puede ser negativa: Fila = 2. "),
         [](TfrmAltaNotas &w) -> QWidget * { return w.ui->grdFacturas; }},
        {"letters in an amount",
         [](AltaNotasArranque &, TfrmAltaNotas &w) {
             w.ui->grdFacturas->setCell(TfrmAltaNotas::gAplicado, 2, QStringLiteral("8x4"));
         },
         QStringLiteral("'8x4' no es un valor numérico válido."),
         [](TfrmAltaNotas &w) -> QWidget * { return w.ui->grdFacturas; }},
    };
    const Modo &m = Modos[0];
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        TfrmAltaNotas *w = abre(m);
        ASSERT_NE(w, nullptr);
        capturaNota(*w, m, QStringLiteral("NP702"));
        ASSERT_FALSE(HasFatalFailure());
        c.altera(*this, *w);
        const QStringList antes = qv::test::huellaTablas(firm());
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().join(u'|').contains(c.mensaje)) << dlg->texts().join(u'|').toStdString();
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco(*w));
        }
        EXPECT_EQ(qv::test::huellaTablas(firm()), antes);
        // The capture stays for correction.
        EXPECT_EQ(w->ui->grdFacturas->cell(TfrmAltaNotas::gFactura, 1), QStringLiteral("NC9901"));
    }
}

// An invoice of another customer is refused as it is typed.
TEST_F(AltaNotasArranque, AnInvoiceOfAnotherCustomerIsRefusedAtItsRow) {
    TfrmAltaNotas *w = abre(Modos[0]);
    ASSERT_NE(w, nullptr);
    capturaNota(*w, Modos[0], QStringLiteral("NP703"), "116", "84", QStringLiteral("NC9903"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura no corresponde a ese Cliente")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_TRUE(w->ui->grdFacturas->cell(TfrmAltaNotas::gIDFactura, 2).isEmpty());
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("Capture el número de factura: Fila = 2. ")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 703")), 0);
}

// The second line's refusal by the database leaves nothing of the note.
TEST_F(AltaNotasArranque, AFailureOnTheSecondLineLeavesNothing) {
    TfrmAltaNotas *w = abre(Modos[0]);
    ASSERT_NE(w, nullptr);
    capturaNota(*w, Modos[0], QStringLiteral("NP704"));
    ASSERT_FALSE(HasFatalFailure());
    const QStringList antes = qv::test::huellaTablas(firm());
    dlg->clear();
    {
        int lineas = 0;
        const QString detalle = qv::db::normaliseProcedureName(QStringLiteral("stpAltaNotaDetalle;1"));
        qv::db::ScopedProcedureHook gancho(
            [&](const qv::db::ProcedureInfo &info, qv::db::Connection &) -> std::optional<int> {
                if (qv::db::normaliseProcedureName(info.name) != detalle || ++lineas != 2) return std::nullopt;
                return -1;
            });
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(lineas, 2);
    }
    EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("No se registró la nota de Crédito")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(qv::test::huellaTablas(firm()), antes);
    EXPECT_EQ(w->ui->grdFacturas->cell(TfrmAltaNotas::gFactura, 2), QStringLiteral("NC9902"));
    // Saved again, whole.
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 704")), 1);
}

// Ticked notes go; one of a closed month is refused with the ledger's
// answer and stays, unticked.
TEST_F(AltaNotasArranque, TickedNotesAreDeletedOneOfAClosedMonthStays) {
    TfrmAltaNotas *w = abre(Modos[0]);
    ASSERT_NE(w, nullptr);
    capturaNota(*w, Modos[0], QStringLiteral("NP705"));
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 705")), 1);
    const int f1 = idFactura(QStringLiteral("NC9901"), true);
    ASSERT_EQ(w->modelo()->filas(), 1);
    exec(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, %1, %2, 1)")
             .arg(fecha.year())
             .arg(fecha.month()));
    w->modelo()->setData(w->modelo()->index(0, qv::sales::ModeloNotas::ColMarca), Qt::Checked, Qt::CheckStateRole);
    dlg->clear();
    QTest::mouseClick(w->ui->btnEliminarSel, Qt::LeftButton);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("Ya está cerrado el mes"))) << dlg->lastText().toStdString();
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" 705. "))) << dlg->lastText().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 705")), 1);
    ASSERT_EQ(w->modelo()->filas(), 1);
    EXPECT_FALSE(w->modelo()->fila(0).marcada);

    exec(QStringLiteral("DELETE FROM \"mes cierres\""));
    w->modelo()->setData(w->modelo()->index(0, qv::sales::ModeloNotas::ColMarca), Qt::Checked, Qt::CheckStateRole);
    dlg->clear();
    QTest::mouseClick(w->ui->btnEliminarSel, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 705")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), f1), 1500000);
    ASSERT_EQ(w->modelo()->filas(), 1);
    EXPECT_EQ(w->modelo()->fila(0).idNota, 0);
    EXPECT_EQ(w->ui->edtTotales->text(), QStringLiteral("0.00"));
}

}  // namespace

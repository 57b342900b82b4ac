// The relation of ISR and IVA retentions on supplier invoices of 2019 of the
// demo supplier: two fees invoices (one paid in part by a deposit voucher),
// one freight invoice and one without retentions; the analytic and summary
// grids by payments issued and by the statement against their expected
// rows, one retention type alone, the checks of a run.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepRelacionRetISRIVADoc.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepRelacionRetISRIVADoc.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

class RelacionRetenciones : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        h1 = compra(9691, QDate(2019, 3, 5), "1000", "160", "106.67", "100", "0");
        h2 = compra(9692, QDate(2019, 4, 10), "2000", "320", "213.33", "200", "0");
        compra(9693, QDate(2019, 5, 2), "500", "80", "20", "0", "500");
        compra(9694, QDate(2019, 5, 3), "100", "16", "0", "0", "0");
        // 500.00 of the first paid by a deposit voucher on 20/03/2019.
        const int cuenta =
            int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                   "WHERE nomcuentacontable <> ''")));
        const int deposito = f().AltaDepositos(61, 1, 1, cuenta, 2019, 3);
        ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
        ficha = f().AltaFichas(deposito, 1, 1, 61, QDateTime(QDate(2019, 3, 20), QTime(10, 0)), money("500"),
                               qv::Rate(1), QStringLiteral("prueba"), {}, {}, {});
        ASSERT_GT(ficha, 0) << f().MensajeError.toStdString();
        Tfunc::FacturaRegistro r = pago(h1, "500", "953.33");
        r.idFichaDeposito = ficha;
        r.fechaRegistro = QDateTime(QDate(2019, 3, 20), QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int compra(qint64 numero, const QDate &dia, const char *subtotal, const char *iva, const char *retiva,
               const char *retisr, const char *fletes) {
        Tfunc::FacturaMaestro m = maestro(numero, "R", "0");
        m.tipoFactura = QStringLiteral("Proveedor");
        m.idCliente = 0;
        m.idProveedor = proveedor;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        m.importe = m.subtotal = money(subtotal);
        m.iva = money(iva);
        m.subtotalAntRet = m.subtotal + m.iva;
        m.retIVA = money(retiva);
        m.retISR = money(retisr);
        m.tieneRetenciones = !m.retIVA.isZero() || !m.retISR.isZero();
        m.fletes = money(fletes);
        m.totalPagar = m.subtotalAntRet - m.retIVA - m.retISR;
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmRepRelacionRetISRIVADoc *abre() {
        w = new TfrmRepRelacionRetISRIVADoc;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->TipoPersona = QStringLiteral("Proveedor");
        w->show();
        return w;
    }
    void corre(const char *tipo = "TODOS") {
        w->ui->cbxTipoRetencion->setCurrentText(QString::fromUtf8(tipo));
        escribe(w->ui->edtInicial, QStringLiteral("1"));
        escribe(w->ui->edtFinal, QStringLiteral("12"));
        escribe(w->ui->edtEjercicio, QStringLiteral("2019"));
        QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
        QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    }
    // The rows of the relation by payments issued, every type, over months of 2019: each row its columns'
    // texts and then its dates' (blank when empty) joined by "|".
    QStringList relacion(const char *procedimiento, int mesIni, int mesFin, std::initializer_list<const char *> textos,
                         std::initializer_list<const char *> fechas = {},
                         const QString &formato = QStringLiteral("dd/MM/yyyy")) {
        qv::db::StoredProc sp(business(), QString::fromLatin1(procedimiento));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1)
            .setParam(QStringLiteral("pIDSucursal"), 1)
            .setParam(QStringLiteral("pMesIni"), mesIni)
            .setParam(QStringLiteral("pMesFin"), mesFin)
            .setParam(QStringLiteral("pEjercicio"), 2019)
            .setParam(QStringLiteral("pFecha"), QDateTime(QDate(2019, 12, 31), QTime(0, 0)))
            .setParam(QStringLiteral("pTipoReporte"), QStringLiteral("TODOS"))
            .setParam(QStringLiteral("pTipoPeriodo"), QStringLiteral("Por Periodo"))
            .setParam(QStringLiteral("pPorEdoCta"), false);
        sp.execute();
        QStringList filas;
        for (; !sp.eof(); sp.next()) {
            QStringList f;
            for (const char *c : textos) f << sp.field(QString::fromLatin1(c)).asString();
            for (const char *c : fechas) {
                const qv::db::Field d = sp.field(QString::fromLatin1(c));
                f << (d.isNull() ? QString() : d.asDate().toString(formato));
            }
            filas << f.join(u'|');
        }
        return filas;
    }
    // The data rows without the two hidden columns.
    static QString filas(QTableView *g) {
        const int ocultas = g->model()->columnCount() - 2;
        return qv::test::estados::volcado(g, 4,
                                          [ocultas](int c, const QString &t) { return c >= ocultas ? QString() : t; });
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepRelacionRetISRIVADoc> w;
    int h1 = 0, h2 = 0, ficha = 0;
};

// The two procedures are registered with their bodies.
TEST_F(RelacionRetenciones, ProceduresRegistered) {
    for (const char *n : {"stpGenRepRetencionesCte;1", "stpGenRepRetencionesProv;1"}) {
        const auto info = qv::db::ProcedureRegistry::instance().find(QString::fromLatin1(n));
        ASSERT_TRUE(info) << n;
        EXPECT_TRUE(info->body) << n;
    }
}

// Every type: each party and type with its totals and the grand total, the
// payment on its document's row block; by the statement only the document
// paid in the period; the summary a row per party and type.
TEST_F(RelacionRetenciones, RetentionsByTypeAndParty) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepRelacionRetISRIVADoc")));
    abre();
    EXPECT_EQ(w->ui->PageControl->currentWidget(), w->ui->tbsResumenEdoCta);
    corre();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    EXPECT_EQ(static_cast<ModeloRejilla *>(w->ui->grdRelRetISRIVA->model())->celda(0, 2),
              QStringLiteral("REPORTE ANALITICO DE RETENCIONES DE ISR E IVA DEL EJERCICIO 2019"));
    comoEsperado(filas(w->ui->grdRelRetISRIVA), "retenciones_cheque");
    comoEsperado(filas(w->ui->grdResumen), "retenciones_resumen");
    comoEsperado(filas(w->ui->grdRelRetISRIVAEdoCta), "retenciones_edocta");

    // One type alone: no grand totals.
    corre("FLETES");
    comoEsperado(filas(w->ui->grdResumen), "retenciones_fletes");
    // Selecting a row names its party.
    QTableView *g = w->ui->grdResumen;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(5, 0)).center());
    EXPECT_TRUE(w->ui->stxProveedor->text().contains(QStringLiteral("R.F.C.")))
        << w->ui->stxProveedor->text().toStdString();
}

// Customer mode reads the customers' procedure: a fees invoice of the demo
// customer with its retentions, under its own titles and period words.
TEST_F(RelacionRetenciones, CustomerRetentionsUnderTheirTitles) {
    Tfunc::FacturaMaestro m = maestro(9695, "RC", "0");
    m.fechaFactura = QDateTime(QDate(2019, 6, 4), QTime(9, 0));
    m.importe = m.subtotal = money("3000");
    m.iva = money("480");
    m.subtotalAntRet = m.subtotal + m.iva;
    m.retIVA = money("320");
    m.retISR = money("300");
    m.tieneRetenciones = true;
    m.totalPagar = m.subtotalAntRet - m.retIVA - m.retISR;
    ASSERT_GT(f().AltaFacturaMaestro(m), 0) << f().MensajeError.toStdString();
    w = new TfrmRepRelacionRetISRIVADoc;
    w->Hoy = [] { return QDate(2024, 6, 15); };
    w->TipoPersona = QStringLiteral("Cliente");
    w->show();
    escribe(w->ui->edtInicial, QStringLiteral("6"));
    escribe(w->ui->edtFinal, QStringLiteral("6"));
    escribe(w->ui->edtEjercicio, QStringLiteral("2019"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    EXPECT_EQ(static_cast<ModeloRejilla *>(w->ui->grdResumen->model())->celda(0, 2),
              QStringLiteral("RETENCIONES DE ISR E IVA MES JUNIO 2019"));
    comoEsperado(filas(w->ui->grdResumen), "retenciones_clientes");
}

// A document with a lease record is of type "ARRENDAMIENTO"; a payment by
// deposit voucher names the bank of the voucher's first line for its own
// document, not a line of another document.
TEST_F(RelacionRetenciones, LeaseTypeAndDepositBank) {
    const auto ejecuta = [this](const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.exec();
    };
    ejecuta(QStringLiteral("INSERT INTO \"facturas arrendamiento\" (idfactura) VALUES (:f)"), {{"f", h2}});
    const QString banco = QStringLiteral("INSERT INTO bancos (banco, nombanco) VALUES (:b, :n)");
    const QString linea = QStringLiteral(
        "INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, idbanco) "
        "SELECT :fi, :fa, idbanco FROM bancos WHERE nombanco = :n");
    for (const auto &[numero, nombre, factura] :
         {std::tuple{9901, "BANCO DE OTRA FACTURA", h2}, std::tuple{9902, "BANCO PRIMERA LINEA", h1},
          std::tuple{9903, "BANCO SEGUNDA LINEA", h1}}) {
        ejecuta(banco, {{"b", numero}, {"n", QString::fromLatin1(nombre)}});
        ejecuta(linea, {{"fi", ficha}, {"fa", factura}, {"n", QString::fromLatin1(nombre)}});
    }
    const QStringList filas =
        relacion("stpGenRepRetencionesProv;1", 1, 12, {"tiporeporte", "numdocumento", "tiporegistro", "nombanco"},
                 {"fecha", "fechapago"});
    EXPECT_EQ(filas, QStringList({QStringLiteral("ARRENDAMIENTO|R9692|Alta||10/04/2019|"),
                                  QStringLiteral("FLETES|R9693|Alta||02/05/2019|"),
                                  QStringLiteral("HONORARIOS|R9691|Alta||05/03/2019|"),
                                  QStringLiteral("HONORARIOS|R9691|Abono|BANCO PRIMERA LINEA|05/03/2019|20/03/2019")}))
        << filas.join(u'\n').toStdString();
}

// A payment whose form names a record it does not carry: no bank, and the
// number of a cheque, a credit note or an advance shows 0.
TEST_F(RelacionRetenciones, PaymentsWithoutTheirRecord) {
    // Forms in any case and with spaces around count; a dotless i reads as the I it is in capitals.
    for (const char *forma : {"Cheque", "Nota", "Anticipo", "Efectivo", " nota ", "ANTIC\u0131PO", "Ch\u00e9que"}) {
        Tfunc::FacturaRegistro r = pago(h2, "10", "2106.67");
        r.formaPago = QString::fromUtf8(forma);
        r.fechaRegistro = QDateTime(QDate(2019, 4, 20), QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    QStringList filas = relacion("stpGenRepRetencionesProv;1", 4, 4,
                                 {"tiporegistro", "formapago", "nombanco", "numdocpago", "tipocheque"});
    filas.sort();
    EXPECT_EQ(filas, QStringList({QStringLiteral("Abono| nota ||0|"), QStringLiteral("Abono|ANTIC\u0131PO||0|"),
                                  QStringLiteral("Abono|Anticipo||0|"), QStringLiteral("Abono|Cheque||0|"),
                                  QStringLiteral("Abono|Ch\u00e9que|||"), QStringLiteral("Abono|Efectivo|||"),
                                  QStringLiteral("Abono|Nota||0|"), QStringLiteral("Alta||||")}))
        << filas.join(u'\n').toStdString();
}

// A payment by a stored cheque or transfer names the bank of its account and
// the cheque's number as shown (its composed number, else its number), and
// the cheque's type whatever the row's form; a form other than a cheque's
// shows neither bank nor number.
TEST_F(RelacionRetenciones, PaymentsByChequeOrTransfer) {
    qv::db::Query b(business(),
                    QStringLiteral("SELECT idcuentacontable, nombanco FROM \"bancos cuentas\" "
                                   "WHERE idcuentacontable > 0 AND nombanco <> '' ORDER BY idcuentacontable"));
    b.open();
    ASSERT_FALSE(b.eof());
    const int cuenta = b.field(QStringLiteral("idcuentacontable")).asInteger();
    const QString banco = b.field(QStringLiteral("nombanco")).asString();
    b.close();
    const struct {
        const char *forma, *tipo;
        int numero;
        const char *compuesto;
        bool conCuenta;
        QString esperada;
    } casos[] = {
        {"Cheque", "Cheque", 501, "CH-501", true, QStringLiteral("Cheque|%1|CH-501|Cheque|").arg(banco)},
        {"Cheque", "Transferencia", 502, "", true, QStringLiteral("Cheque|%1|502|Transferencia|").arg(banco)},
        {" cheque ", "Cheque", 503, "", false, QStringLiteral(" cheque ||503|Cheque|")},
        {"Efectivo", "Cheque", 504, "E-504", true, QStringLiteral("Efectivo|||Cheque|")},
    };
    QStringList esperadas{QStringLiteral("||||")};
    for (const auto &c : casos) {
        qv::db::Query ch(business(), QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, "
                                                    "numcheque, numchequecomp, ejercicio, mes, fecha) VALUES (1, :b, "
                                                    ":t, :n, :nc, 2019, 4, '2019-04-20')"));
        ch.bind(QStringLiteral("b"), c.conCuenta ? cuenta : 0).bind(QStringLiteral("t"), QString::fromLatin1(c.tipo));
        ch.bind(QStringLiteral("n"), c.numero).bind(QStringLiteral("nc"), QString::fromLatin1(c.compuesto)).exec();
        Tfunc::FacturaRegistro r = pago(h2, "10", "2106.67");
        r.formaPago = QString::fromLatin1(c.forma);
        r.idCheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
        r.fechaRegistro = QDateTime(QDate(2019, 4, 20), QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
        esperadas << c.esperada;
    }
    QStringList filas = relacion("stpGenRepRetencionesProv;1", 4, 4,
                                 {"formapago", "nombanco", "numdocpago", "tipocheque", "tipochequeanticipo"});
    filas.sort();
    esperadas.sort();
    EXPECT_EQ(filas, esperadas) << filas.join(u'\n').toStdString();
}

TEST_F(RelacionRetenciones, RunChecksAsOneTable) {
    qv::test::estados::revisaMeses(
        {
            {"meses al revés", "3", "2", "2019", "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
            {"sin ejercicio", "1", "2", "", "Capture el ejercicio", "edtEjercicio"},
            {"letras en el mes", "1", "2x", "2019", "'2x' no es un valor entero válido", "edtFinal"},
        },
        [this] {
            abre();
            return w.data();
        },
        *dlg, [](auto *v) { return v->ui->grdRelRetISRIVA; });
}

// The rows by type, then by party name and RFC as the database orders texts
// (by code point: capitals, then small letters, then accented ones), then by
// document date with each document's own row before its payments by date.
TEST_F(RelacionRetenciones, OrderByTypePartyAndDocument) {
    struct Documento {
        qint64 numero;
        int dia;
        const char *nombre, *rfc, *fletes;
    };
    QHash<qint64, int> ids;
    for (const Documento &d : {Documento{1, 10, "Zeta", "ZZZ", "0"}, Documento{2, 1, "ábaco", "AAA", "0"},
                               Documento{3, 12, "ABACO", "BBB", "0"}, Documento{4, 15, "ABACO", "AAA", "0"},
                               Documento{5, 2, "abaco", "AAA", "0"}, Documento{6, 3, "Ñandú", "AAA", "0"},
                               Documento{7, 20, "Zeta", "ZZZ", "500"}, Documento{8, 5, "Zeta", "ZZZ", "0"}}) {
        Tfunc::FacturaMaestro m = maestro(d.numero, "OR", "0");
        m.fechaFactura = QDateTime(QDate(2019, 7, d.dia), QTime(9, 0));
        m.importe = m.subtotal = money("1000");
        m.iva = money("160");
        m.subtotalAntRet = m.subtotal + m.iva;
        m.retIVA = money("106.67");
        m.retISR = money("100");
        m.tieneRetenciones = true;
        m.fletes = money(d.fletes);
        m.totalPagar = m.subtotalAntRet - m.retIVA - m.retISR;
        const int id = f().AltaFacturaMaestro(m);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        ids.insert(d.numero, id);
        qv::db::Query q(business(), QStringLiteral("UPDATE facturas SET nomcliente = :n, rfccliente = :r "
                                                   "WHERE idfactura = :f"));
        q.bind(QStringLiteral("n"), QString::fromUtf8(d.nombre))
            .bind(QStringLiteral("r"), QString::fromLatin1(d.rfc))
            .bind(QStringLiteral("f"), id)
            .exec();
    }
    // The later payment registered first; one dated before its document.
    for (const int dia : {6, 4}) {
        Tfunc::FacturaRegistro r = pago(ids.value(8), "10", "953.33");
        r.fechaRegistro = QDateTime(QDate(2019, 7, dia), QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    const QStringList filas =
        relacion("stpGenRepRetencionesCte;1", 7, 7, {"tiporeporte", "nomrfc", "rfc", "numdocumento", "tiporegistro"},
                 {"fechapago"}, QStringLiteral("dd"));
    EXPECT_EQ(
        filas,
        QStringList(
            {QStringLiteral("FLETES|Zeta|ZZZ|OR7|Alta|"), QStringLiteral("HONORARIOS|ABACO|AAA|OR4|Alta|"),
             QStringLiteral("HONORARIOS|ABACO|BBB|OR3|Alta|"), QStringLiteral("HONORARIOS|Zeta|ZZZ|OR8|Alta|"),
             QStringLiteral("HONORARIOS|Zeta|ZZZ|OR8|Abono|04"), QStringLiteral("HONORARIOS|Zeta|ZZZ|OR8|Abono|06"),
             QStringLiteral("HONORARIOS|Zeta|ZZZ|OR1|Alta|"), QStringLiteral("HONORARIOS|abaco|AAA|OR5|Alta|"),
             QStringLiteral("HONORARIOS|Ñandú|AAA|OR6|Alta|"), QStringLiteral("HONORARIOS|ábaco|AAA|OR2|Alta|")}))
        << filas.join(u'\n').toStdString();
}

}  // namespace

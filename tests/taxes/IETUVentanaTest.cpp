// The IETU window on the cash-basis year, both bases: the months read up to
// the last ledger month, the credit carried and stored as a year balance,
// and the two reports it opens modally, which the menu opens too.
#include "data/Tconta.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepActivoPagado.h"
#include "taxes/TfrmRepCredSSySegInfo.h"
#include "taxes/TfrmRepIETU.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepActivoPagado.h"
#include "ui_TfrmRepCredSSySegInfo.h"
#include "ui_TfrmRepIETU.h"

#include <QApplication>
#include <QPointer>
#include <tuple>

namespace {

class IETUVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA(2013);
        // The fixture year lies after the session's current one.
        dbm().PasarEjercicioActual = true;
        dbm().EjercicioMax = 2030;
        // The fees are a service and the border purchase goods.
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Servicios' WHERE tipofactura = 'Proveedor'"));
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idproveedor = 902"));
        // The ledger reaches March.
        poliza(QDate(2013, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
        w = new TfrmRepIETU;
        w->show();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    // A fixed asset bought in February and paid in two cheques, February and
    // March.
    void activoPagado() {
        exec(
            QStringLiteral("INSERT INTO \"tipos facturas\" (numtipofac, tipofac, descripcion) VALUES (9, 'Activo', "
                           "'Activo fijo')"));
        exec(
            QStringLiteral("INSERT INTO \"clasificacion activos\" (numclasificacionactivo, nomclasificacionactivo, "
                           "tipoclasificacionactivo) VALUES (1, 'Equipo de cómputo', 'Computo')"));
        exec(
            QStringLiteral("INSERT INTO \"tipos activos\" (idclasificacionactivo, tipoactivo) SELECT "
                           "MAX(idclasificacionactivo), 'Laptops' FROM \"clasificacion activos\""));
        exec(
            QStringLiteral("INSERT INTO activos (idtipoactivo, numactivo, descripcion) SELECT MAX(idtipoactivo), 77, "
                           "'Laptop de contabilidad' FROM \"tipos activos\""));
        const int id = facturaIVA("Proveedor", 901, QDate(2013, 2, 3), {{20000, 16}});
        exec(QStringLiteral("UPDATE facturas SET idtipofac = (SELECT MAX(idtipofac) FROM \"tipos facturas\"), "
                            "clasificacionfac = 'Bienes' WHERE idfactura = :f"),
             {{"f", id}});
        exec(QStringLiteral("UPDATE \"facturas detalles\" SET idactivo = (SELECT MAX(idactivo) FROM activos) "
                            "WHERE idfactura = :f"),
             {{"f", id}});
        pago(id, 11600, QDate(2013, 2, 10), QDate(2013, 2, 11));
        pago(id, 11600, QDate(2013, 3, 5), QDate(2013, 3, 6));
    }
    QString celda(QTableView *g, int col, int fila) const { return TfrmRepIETU::Modelo(g)->celda(col, fila); }
    void ejecuta() {
        w->ui->edtEjercicio->setText(QStringLiteral("2013"));
        w->ui->btnEjecutar->click();
    }
    QPointer<TfrmRepIETU> w;
};

TEST_F(IETUVentana, AmbasBasesConSusCifrasHastaElUltimoMesContable) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepIETU")));
    ejecuta();
    EXPECT_EQ(w->MesesCalculo, 3);
    QTableView *ch = w->ui->grdIETU, *edo = w->ui->grdIETUEdoCta;
    EXPECT_EQ(celda(ch, 0, 1), QStringLiteral("CALCULO DEL (I.E.T.U.) EJERCICIO 2013"));
    EXPECT_EQ(celda(edo, 0, 1), QStringLiteral("CALCULO DEL (I.E.T.U.) EJERCICIO 2013 POR EDO CTA"));
    EXPECT_EQ(celda(ch, 0, 23), QStringLiteral("Impuesto del 17.5 %"));
    EXPECT_EQ(celda(ch, 0, 20), QStringLiteral("Ded.Adic.Inv.Nuevas Adq.1-Sep al 31-Dic-2012 (c)"));
    // By cheque issued: collections by registration, the service paid in
    // January and March, and half the goods in March too: their cheque of
    // February is post-dated to March 1, paid when it can be cashed (LIETU
    // art. 3 fr. IV, LISR art. 27 fr. VIII).  February's base 20,000.00 -
    // 5,000.00 = 15,000.00, 17.5 % of it 2,625.00; March's 20,000.00 -
    // 10,500.00 = 9,500.00, 1,662.50.
    const struct {
        int fila;
        const char *enero, *febrero, *marzo;
    } cheque[] = {
        {3, "10,000.00", "3,000.00", ""},
        {4, "7,000.00", "", ""},
        {9, "17,000.00", "20,000.00", "20,000.00"},
        {10, "", "", "1,500.00"},
        {12, "5,000.00", "", "4,000.00"},
        {19, "5,000.00", "5,000.00", "10,500.00"},
        {22, "12,000.00", "15,000.00", "9,500.00"},
        {23, "2,100.00", "2,625.00", "1,662.50"},
        {33, "", "0.00", "0.00"},
        {34, "2,100.00", "2,625.00", "1,662.50"},
    };
    for (const auto &r : cheque) {
        EXPECT_EQ(celda(ch, 1, r.fila), QString::fromLatin1(r.enero)) << r.fila;
        EXPECT_EQ(celda(ch, 2, r.fila), QString::fromLatin1(r.febrero)) << r.fila;
        EXPECT_EQ(celda(ch, 3, r.fila), QString::fromLatin1(r.marzo)) << r.fila;
    }
    // By bank statement: January's collection shows on February's statement.
    EXPECT_EQ(celda(edo, 1, 3), QString());
    EXPECT_EQ(celda(edo, 2, 3), QStringLiteral("13,000.00"));
    EXPECT_EQ(celda(edo, 2, 4), QStringLiteral("7,000.00"));
    EXPECT_EQ(celda(edo, 1, 12), QStringLiteral("0.00"));  // every month, 0.00 included
    EXPECT_EQ(celda(edo, 1, 23), QStringLiteral("0.00"));
    // The cheques count on the month they cleared, as their lines' accounts
    // classify them: the fees (5,000.00) on February 2, the border purchase's
    // paid half (1,540.00 of 3,080.00: 1,500.00 of subtotal) and the foreign
    // service (4,000.00) in March. By March the year's base is 20,000.00 -
    // 10,500.00 = 9,500.00, and 17.5 % of it 1,662.50, as by cheque issued.
    EXPECT_EQ(celda(edo, 2, 19), QStringLiteral("5,000.00"));
    EXPECT_EQ(celda(edo, 3, 19), QStringLiteral("10,500.00"));
    EXPECT_EQ(celda(edo, 2, 34), QStringLiteral("2,625.00"));
    EXPECT_EQ(celda(edo, 3, 22), QStringLiteral("9,500.00"));
    EXPECT_EQ(celda(edo, 3, 34), QStringLiteral("1,662.50"));
    for (QTableView *g : {ch, edo}) {
        for (int c = 1; c <= 3; ++c) EXPECT_FALSE(g->isColumnHidden(c)) << c;
        for (int c = 4; c <= 12; ++c) EXPECT_TRUE(g->isColumnHidden(c)) << c;
        EXPECT_EQ(celda(g, 4, 9), QString());
    }
}

TEST_F(IETUVentana, ElCreditoPorExcesoSeArrastraYSeGuardaComoSaldoDelAnioAnterior) {
    ejecuta();
    QTableView *ch = w->ui->grdIETU;
    w->ui->edtCredFiscalExcDeducc->setText(QStringLiteral("2,500.00"));
    // A deduction typed in March lowers its base once recalculated.
    ModeloRejilla *m = TfrmRepIETU::Modelo(ch);
    EXPECT_FALSE(m->setData(m->index(21, 3), QStringLiteral("1,000.00x")));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'1,000.00x' no es un valor numérico válido."));
    ASSERT_TRUE(m->setData(m->index(21, 3), QStringLiteral("1000")));
    EXPECT_EQ(celda(ch, 3, 21), QStringLiteral("1,000.00"));
    w->ui->btnRecalcular->click();
    EXPECT_EQ(celda(ch, 1, 24), QStringLiteral("2,100.00"));
    EXPECT_EQ(celda(ch, 2, 24), QStringLiteral("400.00"));
    EXPECT_EQ(celda(ch, 3, 24), QStringLiteral("0.00"));
    EXPECT_EQ(celda(ch, 3, 22), QStringLiteral("8,500.00"));
    EXPECT_EQ(celda(ch, 3, 23), QStringLiteral("1,487.50"));
    // February: 2,625.00 less the 400.00 of credit left (2,500.00 -
    // 2,100.00) = 2,225.00.
    EXPECT_EQ(celda(ch, 2, 31), QStringLiteral("2,225.00"));
    EXPECT_EQ(celda(ch, 2, 34), QStringLiteral("2,225.00"));
    // The statement grid carries the same starting credit.
    EXPECT_EQ(celda(w->ui->grdIETUEdoCta, 2, 24), QStringLiteral("2,500.00"));
    const QString tipo = QString::fromUtf8(TfrmRepIETU::kSaldoCredito);
    EXPECT_EQ(func->SaldoEjercicio(tipo, 2012), qv::Currency(2500));
    // The next run reads it back and empties what was typed.
    w->ui->edtCredFiscalExcDeducc->clear();
    ejecuta();
    EXPECT_EQ(w->ui->edtCredFiscalExcDeducc->text(), QStringLiteral("2,500.00"));
    EXPECT_EQ(celda(ch, 3, 21), QString());
    EXPECT_EQ(celda(ch, 2, 24), QStringLiteral("400.00"));
}

TEST_F(IETUVentana, LosReportesDeActivoYCreditosAbrenModalesConLaClaveDelIETU) {
    ejecuta();
    w->ui->btnRepDedActivo->click();
    ASSERT_TRUE(frmRepActivoPagado);
    QPointer<TfrmRepActivoPagado> a = frmRepActivoPagado;
    EXPECT_EQ(a->Origen, QStringLiteral("REPORTE IETU"));
    EXPECT_EQ(a->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->windowTitle().endsWith(QStringLiteral("  -  REPORTE DE DEDUCCION DE ACTIVO FIJO PAGADO")));
    a->ui->btnSalir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(w->isVisible());

    w->ui->btnRepCreditos->click();
    ASSERT_TRUE(frmRepCredSSySegInfo);
    QPointer<TfrmRepCredSSySegInfo> c = frmRepCredSSySegInfo;
    EXPECT_EQ(c->Origen, QStringLiteral("REPORTE IETU"));
    EXPECT_EQ(c->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(c->windowTitle().endsWith(
        QStringLiteral("  -  REPORTE DE CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG. SOCIAL E INFONAVIT")));
    c->ui->btnSalir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(c.isNull());
}

TEST_F(IETUVentana, AmbasBasesEnUnaLecturaDanLasCifrasDeCadaConsultaDelReporte) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // A credit note, an advance on March's statement and a cancelled
    // collection beside the year's payments.
    const int f = facturaIVA("Cliente", 0, QDate(2013, 2, 20), {{4000, 16}, {1000, -1}});
    auto registro = [&](const char *forma, double importe, const QDate &dia, const char *estado, int ficha) {
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago, idcheque, idfichadeposito) VALUES (:f, :d, 'Abono', "
                            ":fp, :c, :e, 0, :fi)"),
             {{"f", f},
              {"d", QDateTime(dia, QTime(12, 0))},
              {"fp", QString::fromLatin1(forma)},
              {"c", QVariant::fromValue(r(importe))},
              {"e", QString::fromLatin1(estado)},
              {"fi", ficha}});
        if (ficha) lineaEdoCta(dia.addDays(20), "DEP.", 0, ficha, importe);
    };
    registro("Nota", 1160, QDate(2013, 2, 25), "Activo", 0);
    registro("Anticipo", 2320, QDate(2013, 2, 26), "Activo", 801);
    registro("Deposito", 1000, QDate(2013, 3, 1), "Cancelado", 802);
    registro("Deposito", 1500, QDate(2013, 3, 2), "Activo", 803);
    qv::ietu::Consulta c;
    c.ejercicio = 2013;
    c.idEmpresa = c.idSucursal = 1;
    qv::ietu::Datos cheque, edo, chequeAntes, edoAntes;
    qv::ietu::LeeAmbas(dbmAdministrativo->cnnAdministrativo, c, chequeAntes, edoAntes);
    // Across the year's ends: registered in December 2012 and on January's
    // statement; registered in December and on the statement of 2014.
    registro("Deposito", 500, QDate(2012, 12, 20), "Activo", 804);
    registro("Deposito", 1000, QDate(2013, 12, 25), "Activo", 805);
    qv::ietu::LeeAmbas(dbmAdministrativo->cnnAdministrativo, c, cheque, edo);
    const qv::ietu::Datos chequeUna = qv::ietu::LeeDatos(dbmAdministrativo->cnnAdministrativo, c, false);
    const qv::ietu::Datos edoUna = qv::ietu::LeeDatos(dbmAdministrativo->cnnAdministrativo, c, true);
    for (const auto &[a, b, base] : {std::tuple{&cheque, &chequeUna, "cheque"}, std::tuple{&edo, &edoUna, "edo cta"}}) {
        EXPECT_EQ(a->gravado, b->gravado) << base;
        EXPECT_EQ(a->exento, b->exento) << base;
        EXPECT_EQ(a->anticipos, b->anticipos) << base;
        EXPECT_EQ(a->devoluciones, b->devoluciones) << base;
        EXPECT_EQ(a->gastos, b->gastos) << base;
        EXPECT_EQ(a->costos, b->costos) << base;
    }
    // The figures are there to compare, each the paid share of the invoice's
    // 5,640.00: the note's 1,160.00 in February (822.6950 taxed + 205.6738
    // exempt), the advance's taxed 1,645.3901 on March's statement, the live
    // deposit's taxed 1,063.8298 in March and the cancelled one nowhere.
    EXPECT_EQ(cheque.devoluciones[2], 10283688);
    EXPECT_EQ(edo.anticipos[3], 16453901);
    EXPECT_EQ(cheque.gravado[3], 10638298);
    EXPECT_EQ(edo.gravado[3], 10638298);
    // The 500.00 of 2012 on January's statement (354.6099 taxed) and the
    // 1,000.00 of December on the statement of 2014 (709.2199 taxed), each
    // on its own basis alone.
    EXPECT_EQ(edo.gravado[1] - edoAntes.gravado[1], 3546099);
    EXPECT_EQ(cheque.gravado[1], chequeAntes.gravado[1]);
    EXPECT_EQ(cheque.gravado[12] - chequeAntes.gravado[12], 7092199);
    EXPECT_EQ(edo.gravado[12], edoAntes.gravado[12]);
}

TEST_F(IETUVentana, LasLineasDelEstadoDeCuentaSeSumanPorLaCuentaDeMayorDeCadaLinea) {
    // The asset paid in February and March (on an administrative-expense
    // account), and in April one cheque per major account, cleared in April.
    activoPagado();
    const struct {
        const char *mayor;
        double subtotal;
    } lineas[] = {{"501", 1000}, {"602", 200}, {"605", 3000}, {"606", 400}, {"608", 50}, {"603", 700}};
    int posicion = 90;
    for (const auto &l : lineas) {
        subcuenta(l.mayor, ++posicion, QStringLiteral("Prueba"));
        const QByteArray numero = QStringLiteral("%1.%2").arg(QLatin1String(l.mayor)).arg(posicion).toLatin1();
        const int id = facturaIVA("Proveedor", 901, QDate(2013, 4, 1), {{l.subtotal, 16}}, numero.constData());
        pago(id, l.subtotal * 1.16, QDate(2013, 4, 3), QDate(2013, 4, 8));
    }
    // Two cheques across the year's ends, each shown again after its first
    // line: one first shown in December before counts in no month of the
    // year, one first shown in December counts there alone.
    for (const auto &[emitido, primera, otra] :
         {std::tuple{QDate(2012, 12, 20), QDate(2012, 12, 28), QDate(2013, 1, 9)},
          std::tuple{QDate(2013, 12, 20), QDate(2013, 12, 29), QDate(2014, 1, 7)}}) {
        const int id = facturaIVA("Proveedor", 901, emitido, {{900, 16}});
        pago(id, 900 * 1.16, emitido, primera);
        const int cheque = int(uno(
            QStringLiteral("SELECT MAX(idcheque) FROM \"facturas registro\" WHERE idfactura = :f"), {{"f", id}}));
        lineaEdoCta(otra, "CH", cheque, 0, 900 * 0.58);
    }
    const char *const columnas[] = {"costos", "sueldos", "imsseinf", "gastos", "activo", "gastosfin", "otrosgastos"};
    using PorMes = QMap<int, QMap<QString, qint64>>;
    auto lee = [&](qv::db::Query &q) {
        PorMes m;
        for (q.open(); !q.eof(); q.next())
            for (const char *c : columnas)
                m[int(q.field(QStringLiteral("mes")).asInteger())][QLatin1String(c)] =
                    q.field(QLatin1String(c)).asCurrency().raw();
        q.close();
        return m;
    };
    qv::db::Query &q = conta->ChequesEdoCtaSinAnti;
    q.close();
    q.bind(QStringLiteral("pEjercicio"), 2013)
        .bind(QStringLiteral("pIDEmpresa"), 1)
        .bind(QStringLiteral("pIDSucursal"), 1);
    const PorMes leido = lee(q);
    const PorMes abril = {{4,
                           {{"costos", r(1000)},
                            {"sueldos", r(3000)},
                            {"imsseinf", r(400)},
                            {"gastos", 0},
                            {"activo", 0},
                            {"gastosfin", r(200)},
                            {"otrosgastos", r(50)}}}};
    EXPECT_EQ(leido.value(4), abril.value(4));
    EXPECT_FALSE(leido.contains(1));
    EXPECT_EQ(leido.value(12).value(QStringLiteral("gastos")), r(900));
    // Every month as the classified sums of the lines give it, line by line.
    qv::db::Query porLinea(
        dbm().cnnAdministrativo,
        QStringLiteral("SELECT month(fechaedo) AS mes, %1 FROM vista_cheques_detalle_pago_ctas_2p "
                       "WHERE year(fechaedo) = 2013 AND idempresa = 1 AND idsucursal = 1 "
                       "AND upper(COALESCE(tipooperacion, '')) NOT IN (upper('Anticipos de Proveedores de Bienes'), "
                       "upper('Anticipos de Proveedores de Servicios')) GROUP BY month(fechaedo)")
            .arg(Tconta::SumasClasificadas(true)));
    const PorMes referencia = lee(porLinea);
    EXPECT_EQ(leido, referencia);
    EXPECT_GT(leido.value(2).value(QStringLiteral("activo")), 0);
    EXPECT_GT(leido.value(2).value(QStringLiteral("gastos")), 0);
}

TEST_F(IETUVentana, ElActivoPagadoPorMesYClaseConSusTotalesYLaDeduccionDelIETU) {
    activoPagado();
    ejecuta();
    // Each payment's share of the subtotal is the month's asset deduction.
    EXPECT_EQ(celda(w->ui->grdIETU, 2, 13), QStringLiteral("10,000.00"));
    EXPECT_EQ(celda(w->ui->grdIETU, 3, 18), QStringLiteral("20,000.00"));
    EXPECT_EQ(celda(w->ui->grdIETU, 2, 12), QString());  // not an expense too
    w->ui->btnRepDedActivo->click();
    QPointer<TfrmRepActivoPagado> a = frmRepActivoPagado;
    ASSERT_TRUE(a);
    a->ui->edtInicial->setText(QStringLiteral("1"));
    a->ui->edtFinal->setText(QStringLiteral("3"));
    a->ui->edtEjercicio->setText(QStringLiteral("2013"));
    a->ui->btnEjecutar->click();
    ModeloRejilla *m = TfrmRepActivoPagado::Modelo(a->ui->grdActivoCob);
    QStringList filas;
    for (int r = 3; r < m->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < 7; ++c) l << m->celda(c, r);
        filas << l.join(u'|');
    }
    const QStringList esperadas{
        QStringLiteral("EQUIPO DE CÓMPUTO||||||"),
        QStringLiteral("|03/02/2013|Laptop de contabilidad|20,000.00|10/02/2013|5004|10,000.00"),
        QStringLiteral("|TOTAL PAGADO FEBRERO-2013|||||10,000.00"),
        QStringLiteral("|TOTAL ACTIVO FIJO PAGADO FEBRERO-2013|||||10,000.00"),
        QStringLiteral("EQUIPO DE CÓMPUTO||||||"),
        QStringLiteral("|03/02/2013|Laptop de contabilidad|20,000.00|05/03/2013|5005|10,000.00"),
        QStringLiteral("|TOTAL PAGADO MARZO-2013|||||10,000.00"),
        QStringLiteral("|TOTAL ACTIVO FIJO PAGADO MARZO-2013|||||10,000.00"),
        QStringLiteral("|GRAN TOTAL ACTIVO FIJO PAGADO ENERO-MARZO-2013|||||20,000.00"),
    };
    EXPECT_EQ(filas, esperadas);
    EXPECT_EQ(a->RenglonesTotal, (QList<int>{5, 6, 9, 10, 11}));
    EXPECT_EQ(a->Titulo, QStringLiteral("REPORTE DE ACTIVO FIJO PAGADO   ENERO - MARZO 2013"));
}

TEST_F(IETUVentana, ElMenuAbreLosDosReportesSinClaveYAlCerrarVuelveAlMenu) {
    QWidget menu;
    menu.show();
    for (const char *clase : {"TfrmRepActivoPagado", "TfrmRepCredSSySegInfo"}) {
        QPointer<QWidget> v =
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), &menu, QStringLiteral("  -  X"));
        ASSERT_TRUE(v) << clase;
        EXPECT_FALSE(menu.isVisible()) << clase;
        EXPECT_EQ(qv::shell::VentanasRegistro::modo(v, QString::fromLatin1(clase), QStringLiteral("Origen")).toString(),
                  QString())
            << clase;
        EXPECT_NE(v->windowModality(), Qt::ApplicationModal) << clase;
        v->close();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(menu.isVisible()) << clase;
        EXPECT_TRUE(v.isNull()) << clase;
    }
}

TEST_F(IETUVentana, LosCreditosPorSueldosSinPagosDejanSoloSusRenglonesVacios) {
    dbm().EjercicioMin = 2000;
    w->ui->btnRepCreditos->click();
    QPointer<TfrmRepCredSSySegInfo> c = frmRepCredSSySegInfo;
    ASSERT_TRUE(c);
    c->ui->edtEjercicio->setText(QStringLiteral("2013"));
    c->ui->btnEjecutar->click();
    for (QTableView *g : {c->ui->grdCred, c->ui->grdCredEdoCta}) {
        ModeloRejilla *m = TfrmRepCredSSySegInfo::Modelo(g);
        ASSERT_EQ(m->rowCount(), 7);
        EXPECT_EQ(m->celda(0, 3), QStringLiteral("Cred. Fiscal por Salarios Grav. X Mes"));
        EXPECT_EQ(m->celda(0, 6), QStringLiteral("Cred. Fiscal Imss , Inf. y RCV Acum."));
        for (int r = 3; r < 7; ++r)
            for (int col = 1; col <= 13; ++col) EXPECT_TRUE(m->celda(col, r).isEmpty()) << r << " " << col;
        // The ledger reaches March: April to December hidden, the year's column shown.
        EXPECT_FALSE(g->isColumnHidden(3));
        EXPECT_TRUE(g->isColumnHidden(4));
        EXPECT_FALSE(g->isColumnHidden(13));
    }
    EXPECT_TRUE(TfrmRepCredSSySegInfo::Modelo(c->ui->grdCred)->celda(0, 1).endsWith(QStringLiteral(" EJERCICIO 2013")));
}

}  // namespace

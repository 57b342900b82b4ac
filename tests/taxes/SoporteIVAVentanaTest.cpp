// The IVA support window on the cash-basis year: its listings agree month by
// month with the IVA computation on every basis, the post-dated block sits
// apart from the cheque listing's totals, credit notes are subtracted on the
// registration basis, the grids' shape is kept in fixture files, the period
// checks are told at once, each listing laid out from its rows read apart
// is the run's, and the window goes back to whoever opened it.
#include "platform/db/MemTable.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/SoporteCalculo.h"
#include "taxes/TfrmRepSopIVACobPag.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepSopIVACobPag.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace soporte_iva_prueba {

using Ventana = TfrmRepSopIVACobPag;

class SoporteIVA : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVAHastaMarzo();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    void abre() {
        w = new Ventana;
        w->show();
    }
    // A run of months with both supports on both bases.
    void corre(const char *desde, const char *hasta, bool conPosfechados = false) {
        if (!w) abre();
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->edtMesIni->setText(QString::fromLatin1(desde));
        w->ui->edtMesFin->setText(QString::fromLatin1(hasta));
        w->ui->chkEdoCta->setChecked(true);
        w->ui->chkCHReg->setChecked(true);
        (conPosfechados ? w->ui->rbConPosfechados : w->ui->rbSinPosfechados)->setChecked(true);
        w->ui->btnEjecutar->click();
    }
    static ModeloRejilla *m(QTableView *g) { return Ventana::Modelo(g); }
    // The amount of column `col` in each month's "GRAN TOTAL" row (caption in
    // column `colTitulo`), up to the post-dated block, in ten-thousandths.
    static QMap<int, qint64> totalesMes(QTableView *g, int colTitulo, int col) {
        QMap<int, qint64> v;
        for (int f = Ventana::kFijas; f < m(g)->rowCount(); ++f) {
            if (m(g)->celda(0, f) == QLatin1String("CHEQUES POSFECHADOS")) break;
            const QString t = m(g)->celda(colTitulo, f);
            if (!t.startsWith(QLatin1String("GRAN TOTAL "))) continue;
            for (int mes = 1; mes <= 12; ++mes)
                if (t == QStringLiteral("GRAN TOTAL ") + func->NombreMes(mes).toUpper() + QStringLiteral("-2025"))
                    v[mes] = Ventana::ImporteDeCelda(m(g)->celda(col, f));
        }
        return v;
    }
    // The IVA computation's collected and paid IVA of each month (non-zero).
    QMap<int, qint64> calculo(const char *procedimiento, bool edoCta, const char *columna) {
        qv::db::StoredProc sp(business(), QString::fromLatin1(procedimiento));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), 1);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta);
        sp.setParam(QStringLiteral("pSaldoaFavorEjAnt"), qv::Currency());
        sp.setParam(QStringLiteral("pDecimales"), 2).setParam(QStringLiteral("pUsuario"), QStringLiteral("Prueba"));
        sp.execute();
        QMap<int, qint64> v;
        for (sp.rows().first(); !sp.eof(); sp.next())
            if (const qint64 x = sp.field(QString::fromLatin1(columna)).asCurrency().raw(); x != 0)
                v[sp.field(QStringLiteral("mes")).asInteger()] = x;
        return v;
    }
    // A supplier invoice of March paid by a cheque of 20 March post-dated to
    // 2 April.
    void posfechadoMarzoAbril() {
        const int p = facturaIVA("Proveedor", 902, QDate(2025, 3, 10), {{1000, 16}});
        pago(p, 1160, QDate(2025, 3, 20), QDate(2025, 4, 3), QDate(2025, 4, 2));
    }
    // Rows of a grid whose "No." column holds the cheque `numero`.
    static int veces(QTableView *g, int numero) {
        int n = 0;
        for (int f = Ventana::kFijas; f < m(g)->rowCount(); ++f)
            if (m(g)->celda(2, f).endsWith(u' ' + QString::number(numero))) ++n;
        return n;
    }
    static int fila(QTableView *g, int col, const QString &texto, int desde = Ventana::kFijas) {
        for (int f = desde; f < m(g)->rowCount(); ++f)
            if (m(g)->celda(col, f) == texto) return f;
        return -1;
    }

    // One line per row: the cells up to the last written one, then its look
    // (bold, underlined, merged cells, background runs by colour).
    static QString vuelca(QTableView *g) {
        const auto color = [](const QColor &c) -> QString {
            if (!c.isValid()) return {};
            if (c == QColor(255, 255, 0)) return QStringLiteral("amarillo");
            if (c == QColor(166, 202, 240)) return QStringLiteral("azul");
            if (c == QColor(255, 205, 155)) return QStringLiteral("naranja");
            return c.name();
        };
        QString s;
        ModeloRejilla *x = m(g);
        for (int f = 0; f < x->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < x->columnCount(); ++c) celdas << x->celda(c, f);
            while (!celdas.isEmpty() && celdas.last().isEmpty()) celdas.removeLast();
            QString linea = celdas.join(u'|');
            if (x->esNegrita(f)) linea += QStringLiteral(" {N}");
            if (x->esSubrayada(f)) linea += QStringLiteral(" {S}");
            if (g->columnSpan(f, 0) > 1) linea += QStringLiteral(" {unidas %1}").arg(g->columnSpan(f, 0));
            for (int c = 0; c < x->columnCount();) {
                const QString k = color(x->fondo(c, f));
                int h = c;
                while (h + 1 < x->columnCount() && color(x->fondo(h + 1, f)) == k) ++h;
                if (!k.isEmpty()) linea += QStringLiteral(" {%1 %2-%3}").arg(k).arg(c).arg(h);
                c = h + 1;
            }
            s += linea + u'\n';
        }
        return s;
    }
    // The grids against their fixture file (the actual text is left beside
    // the build's temporary files when they differ).
    static void comparaConArchivo(const QString &actual, const char *nombre) {
        QFile f(QStringLiteral(QV_IMPUESTOS_DATOS "/soporte_iva/") + QString::fromLatin1(nombre));
        const QString esperado = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        if (actual != esperado) {
            QFile a(QDir::temp().filePath(QString::fromLatin1(nombre)));
            if (a.open(QIODevice::WriteOnly)) a.write(actual.toUtf8());
        }
        EXPECT_EQ(actual.toStdString(), esperado.toStdString()) << nombre;
    }

    QPointer<Ventana> w;
};

TEST_F(SoporteIVA, CadaMesYBaseAcuerdaConElCalculoDelIVA) {
    corre("1", "12");
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    const QMap<int, qint64> aplicado = totalesMes(w->ui->grdSopIVAPagCHGira, 2, 13);
    corre("1", "12", true);
    struct Caso {
        const char *listado;
        QMap<int, qint64> delListado;
        const char *procedimiento;
        bool edoCta;
        const char *columna;
    };
    const Caso casos[] = {
        {"cobrado edo cta", totalesMes(w->ui->grdSopIVACob, 4, 10), "stpGenerarCalculoIVA;1", true, "totalimpcausado"},
        {"cobrado registro", totalesMes(w->ui->grdSopIVACobCHGira, 4, 10), "stpGenerarCalculoIVA;1", false,
         "totalimpcausado"},
        {"cobrado registro (fecha reg)", totalesMes(w->ui->grdSopIVACobCHGira, 4, 10), "stpGenerarCalculoIVAFechaReg;1",
         false, "totalimpcausado"},
        {"pagado edo cta", totalesMes(w->ui->grdSopIVAPag, 2, 16), "stpGenerarCalculoIVA;1", true, "totalivaactospag"},
        {"pagado aplicado", aplicado, "stpGenerarCalculoIVA;1", false, "totalivaactospag"},
        {"pagado registro", totalesMes(w->ui->grdSopIVAPagCHGiraReg, 2, 13), "stpGenerarCalculoIVAFechaReg;1", false,
         "totalivaactospag"},
    };
    for (const Caso &c : casos) {
        EXPECT_FALSE(c.delListado.isEmpty()) << c.listado;
        EXPECT_EQ(c.delListado, calculo(c.procedimiento, c.edoCta, c.columna)) << c.listado;
    }
}

// The collected listing keeps exempt income apart from income at 0 %: acts
// at 0 % are taxable acts (LIVA art. 2-A) and go with the taxable income,
// the exempt column holds only the exempt acts (art. 15).  January's
// collection: 10,000 at 16 % and 5,000 at 0 % taxable (15,000), 2,000
// exempt; on the statement basis February also holds February's 3,000 at
// 16 % (18,000 taxable).  Taxable and exempt together stay the whole base
// the income tax reads (17,000 and 20,000).
TEST_F(SoporteIVA, LosIngresosExentosVanAparteDeLosDeTasaCero) {
    corre("1", "3");
    struct Caso {
        const char *listado;
        QTableView *grid;
        int mes;
        qint64 gravado, exento;
    };
    const Caso casos[] = {
        {"registro", w->ui->grdSopIVACobCHGira, 1, 15000, 2000},
        {"edo cta", w->ui->grdSopIVACob, 2, 18000, 2000},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(m(c.grid)->celda(5, 2), QStringLiteral("INGRESOS GRAVADOS")) << c.listado;
        EXPECT_EQ(m(c.grid)->celda(6, 2), QStringLiteral("INGRESOS EXENTOS")) << c.listado;
        EXPECT_EQ(totalesMes(c.grid, 4, 5).value(c.mes), c.gravado * 10000) << c.listado;
        EXPECT_EQ(totalesMes(c.grid, 4, 6).value(c.mes), c.exento * 10000) << c.listado;
    }
}

TEST_F(SoporteIVA, ElPosfechadoDeMarzoAplicadoEnAbrilVaEnElBloqueYNoEnSusTotales) {
    posfechadoMarzoAbril();
    const int numero = numCheque_;
    QTableView *g = nullptr;

    // March alone: applied in April, so only in the block below the listing.
    corre("3", "3");
    g = w->ui->grdSopIVAPagCHGira;
    const int bloque = fila(g, 0, QStringLiteral("CHEQUES POSFECHADOS"));
    ASSERT_GT(bloque, 0);
    EXPECT_EQ(veces(g, numero), 1);
    // Registered in March, applied in April.
    const int detalle = fila(g, 0, QStringLiteral("20/03/2025"), bloque);
    ASSERT_GT(detalle, bloque);
    EXPECT_EQ(m(g)->celda(1, detalle), QStringLiteral("02/04/2025"));
    EXPECT_EQ(m(g)->celda(13, detalle), QStringLiteral("160.00"));
    // The listing's March total is the IVA applied in March, without it.
    EXPECT_EQ(totalesMes(g, 2, 13).value(3), r(680));
    comparaConArchivo(vuelca(g), "marzo_sin_posfechados.txt");

    // March to April: its applied month is in the selection, no block.
    corre("3", "4");
    EXPECT_EQ(fila(g, 0, QStringLiteral("CHEQUES POSFECHADOS")), -1);
    EXPECT_EQ(veces(g, numero), 1);
    EXPECT_EQ(totalesMes(g, 2, 13).value(4), r(160));

    // By registration it is in March's body and again in the block.
    corre("3", "3", true);
    EXPECT_EQ(w->ui->PageControl->tabText(w->ui->PageControl->indexOf(w->ui->tbsCHGira)),
              QStringLiteral("POR CHEQUE GIRADO FECHA REGISTRO"));
    EXPECT_EQ(veces(w->ui->grdSopIVAPagCHGiraReg, numero), 2);
    EXPECT_EQ(totalesMes(w->ui->grdSopIVAPagCHGiraReg, 2, 13).value(3), r(800));
    EXPECT_EQ(w->GridSalida(), w->ui->grdSopIVACob);
}

// Each listing laid out from the rows its own read gives, apart from the
// run, is the run's grid row by row, cell by cell and look by look (the
// post-dated block after the cheque listing of either choice), for one
// month and for several.
TEST_F(SoporteIVA, CadaListadoLlenadoDeLasFilasQueLeeEsElDeLaCorrida) {
    posfechadoMarzoAbril();
    using L = Ventana::Listado;
    struct Caso {
        const char *desde, *hasta;
        bool conPosfechados;
    };
    const Caso casos[] = {{"1", "3", false}, {"3", "3", false}, {"3", "3", true}, {"1", "3", true}};
    // The most rows each grid of the run held: every one had some.
    QMap<QString, int> filasCorrida;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta + (c.conPosfechados ? " con" : " sin") + " posfechados");
        corre(c.desde, c.hasta, c.conPosfechados);
        // Another window run on the same period, its grids then emptied:
        // only the layouts below fill them again.
        QPointer<Ventana> keep = w;
        w = nullptr;
        corre(c.desde, c.hasta, c.conPosfechados);
        QPointer<Ventana> otra = w;
        w = keep;
        otra->btnCancelarClick();
        otra->Ejercicio = 2025;
        otra->MesIni = QString::fromLatin1(c.desde).toInt();
        otra->MesFin = QString::fromLatin1(c.hasta).toInt();
        QTableView *cheques = c.conPosfechados ? w->ui->grdSopIVAPagCHGiraReg : w->ui->grdSopIVAPagCHGira;
        QTableView *chequesOtra = c.conPosfechados ? otra->ui->grdSopIVAPagCHGiraReg : otra->ui->grdSopIVAPagCHGira;
        const struct {
            QTableView *corrida, *llenada;
            std::vector<L> listados;
        } rejillas[] = {
            {w->ui->grdSopIVACob, otra->ui->grdSopIVACob, {L::CobradoEdoCta}},
            {w->ui->grdSopIVACobCHGira, otra->ui->grdSopIVACobCHGira, {L::CobradoCheque}},
            {w->ui->grdSopIVAPag, otra->ui->grdSopIVAPag, {L::PagadoEdoCta}},
            {cheques, chequesOtra, {c.conPosfechados ? L::PagadoRegistro : L::PagadoAplicado, L::Posfechados}},
        };
        for (const auto &r : rejillas) {
            SCOPED_TRACE(r.corrida->objectName().toStdString());
            EXPECT_EQ(m(r.llenada)->rowCount(), Ventana::kFijas + 1);
            for (L l : r.listados) {
                qv::db::MemTable filas = otra->LeeListado(l);
                otra->LlenaListado(l, filas);
            }
            EXPECT_EQ(vuelca(r.llenada).toStdString(), vuelca(r.corrida).toStdString());
            int &n = filasCorrida[r.corrida->objectName()];
            n = std::max(n, m(r.corrida)->rowCount());
        }
        delete otra.data();
    }
    EXPECT_EQ(filasCorrida.size(), 5);
    for (auto it = filasCorrida.cbegin(); it != filasCorrida.cend(); ++it)
        EXPECT_GT(it.value(), Ventana::kFijas + 2) << it.key().toStdString();
}

TEST_F(SoporteIVA, LasRejillasDeUnPeriodoComoSusArchivos) {
    corre("1", "3");
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    QString todo;
    for (QTableView *g :
         {w->ui->grdSopIVACob, w->ui->grdSopIVACobCHGira, w->ui->grdSopIVAPag, w->ui->grdSopIVAPagCHGira})
        todo += QStringLiteral("== ") + g->objectName() + u'\n' + vuelca(g);
    comparaConArchivo(todo, "enero_marzo.txt");
}

TEST_F(SoporteIVA, LasNotasDeCreditoSeRestanPorFechaDeRegistro) {
    // April: an invoice of 1,160.00 collected 1,044.00 and a credit note of 116.00.
    const int c = facturaIVA("Cliente", 0, QDate(2025, 4, 2), {{1000, 16}});
    cobro(c, 1044, QDate(2025, 4, 10), QDate(2025, 4, 11));
    exec(QStringLiteral("INSERT INTO notas (idempresa, idsucursal, numnota, numnotacomp, tiponota, tipofactura, fecha, "
                        "subtotal, iva, totalpagar) VALUES (1, 1, 1, 'NC-1', 'Descuento', 'Cliente', :f, 1000000, "
                        "160000, 1160000)"),
         {{"f", QDateTime(QDate(2025, 4, 15), QTime(12, 0))}});
    Tfunc::FacturaRegistro n;
    n.idFactura = c;
    n.fechaRegistro = QDateTime(QDate(2025, 4, 15), QTime(12, 0));
    n.estadoRegistro = QStringLiteral("Activo");
    n.formaPago = QStringLiteral("Nota");
    n.cantidadPagada = pesos(116);
    n.idNota = int(uno(QStringLiteral("SELECT idnota FROM notas WHERE numnotacomp = 'NC-1'")));
    ASSERT_GT(f().AltaFacturaRegistro(n), 0) << f().MensajeError.toStdString();

    corre("4", "4");
    QTableView *g = w->ui->grdSopIVACobCHGira;
    const int notas = fila(g, 0, QStringLiteral("MENOS NOTAS DE CREDITO"));
    ASSERT_GT(notas, 0);
    EXPECT_EQ(m(g)->celda(1, notas + 2), QStringLiteral("NC-1"));
    const int totalNotas = fila(g, 4, QStringLiteral("TOTAL NOTAS ABRIL"));
    ASSERT_GT(totalNotas, 0);
    EXPECT_EQ(m(g)->celda(10, totalNotas), QStringLiteral("16.00"));
    // Collections minus notes: 900 - 100 taxable, 144 - 16 IVA, 1,044 - 116.
    const int mes = fila(g, 4, QStringLiteral("GRAN TOTAL ABRIL-2025"));
    ASSERT_GT(mes, 0);
    EXPECT_EQ(m(g)->celda(5, mes), QStringLiteral("800.00"));
    EXPECT_EQ(m(g)->celda(10, mes), QStringLiteral("128.00"));
    EXPECT_EQ(m(g)->celda(11, mes), QStringLiteral("928.00"));
    // The statement listing has no notes.
    EXPECT_EQ(fila(w->ui->grdSopIVACob, 0, QStringLiteral("MENOS NOTAS DE CREDITO")), -1);
    comparaConArchivo(vuelca(g), "abril_notas.txt");
}

TEST_F(SoporteIVA, LasRevisionesDelPeriodoEnUnSoloMensaje) {
    abre();
    corre("1", "3");
    const QString titulo = m(w->ui->grdSopIVACob)->celda(0, 1);
    const int filas = m(w->ui->grdSopIVACob)->rowCount();
    struct Caso {
        const char *ejercicio, *desde, *hasta;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"", "0", "13",
         " Seleccione un ejercicio válido.  Seleccione un mes inicial válido.  Seleccione un mes final válido. "},
        {"2025", "5", "3", " El mes final debe ser mayor o igual al mes inicial. "},
        {"1900", "3", "3", " Seleccione un ejercicio válido. "},
    };
    for (const Caso &c : casos) {
        dlg->clear();
        w->ui->edtEjercicio->setText(QString::fromUtf8(c.ejercicio));
        w->ui->edtMesIni->setText(QString::fromLatin1(c.desde));
        w->ui->edtMesFin->setText(QString::fromLatin1(c.hasta));
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.desde << "-" << c.hasta;
        // Nothing of the previous run changes.
        EXPECT_EQ(m(w->ui->grdSopIVACob)->celda(0, 1), titulo);
        EXPECT_EQ(m(w->ui->grdSopIVACob)->rowCount(), filas);
        EXPECT_EQ(w->Periodo, QStringLiteral(" DE ENERO A MARZO 2025"));
    }
    // One month: its name alone; only the titles change without a basis.
    dlg->clear();
    w->ui->chkEdoCta->setChecked(false);
    w->ui->chkCHReg->setChecked(false);
    w->ui->edtEjercicio->setText(QStringLiteral("2015"));
    w->ui->edtMesIni->setText(QStringLiteral("3"));
    w->ui->edtMesFin->setText(QStringLiteral("3"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty());
    EXPECT_EQ(w->Periodo, QStringLiteral(" DE MARZO 2015"));
    EXPECT_EQ(m(w->ui->grdSopIVACobCHGira)->celda(0, 1),
              QStringLiteral("SOPORTE DE IVA EFECTIVAMENTE COBRADO  DE MARZO 2015"));
    EXPECT_EQ(m(w->ui->grdSopIVAPagCHGiraReg)->celda(0, 1),
              QStringLiteral("SOPORTE DE IVA EFECTIVAMENTE PAGADO FECHA REG DE MARZO 2015"));
    EXPECT_EQ(m(w->ui->grdSopIVACob)->rowCount(), filas);
}

// A tax window that opens the support and wants to be shown again.
class LlamadorSoporte : public QWidget, public qv::taxes::RegresoSoporte {
public:
    void regresaDeSoporte(const QString &origen) override { regresos << origen; }
    QStringList regresos;
};

TEST_F(SoporteIVA, CerrarRegresaAQuienLaAbrio) {
    const struct {
        const char *origen;
        bool regresa;
    } casos[] = {
        {"REPORTE IVA", true}, {"REPORTE ISR", true}, {"REPORTE IETU", true}, {"REPORTE CREDITO SSINFO", false}};
    for (const auto &c : casos) {
        LlamadorSoporte llamador;
        llamador.show();
        QPointer<QWidget> s = qv::taxes::abreSoporteIVA(&llamador, QString::fromLatin1(c.origen), &llamador);
        auto *v = qobject_cast<QWidget *>(s.data());
        ASSERT_TRUE(v) << c.origen;
        EXPECT_EQ(v->parent(), &llamador);
        EXPECT_TRUE(v->isVisible() && v->isWindow());
        EXPECT_EQ(v->windowModality(), Qt::NonModal);
        EXPECT_TRUE(v->windowTitle().endsWith(QStringLiteral("  -  SOPORTE DE IVA COB Y PAG SEGUN EDO CTA")));
        EXPECT_EQ(static_cast<Ventana *>(v)->Origen, QString::fromLatin1(c.origen));
        EXPECT_TRUE(llamador.isVisible());
        static_cast<Ventana *>(v)->ui->btnSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(s.isNull()) << c.origen;
        EXPECT_EQ(llamador.regresos, c.regresa ? QStringList{QString::fromLatin1(c.origen)} : QStringList())
            << c.origen;
    }

    // From the menu: no key, the menu is shown again.
    QWidget menu;
    menu.show();
    QPointer<QWidget> s = qv::shell::VentanasRegistro::abre(
        QStringLiteral("TfrmRepSopIVACobPag"), &menu, QStringLiteral("  -  SOPORTE DE IVA COB Y PAG SEGUN EDO CTA"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(static_cast<Ventana *>(s.data())->Origen.isEmpty());
    s->close();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(menu.isVisible());
}

// The export of the collected support from the second tab writes that
// tab's grid with its title rows yellow; afterwards no grid keeps a colour.
// On paper the output grid frames its title rows, as on screen, and no
// data cell.
TEST_F(SoporteIVA, ExcelColoreaTitulosYLaImpresionEnmarcaSoloLosTitulos) {
    corre("3", "3");
    w->ui->rbIVACobrado->click();
    w->ui->PageControl->setCurrentWidget(w->ui->tbsCHGira);
    ASSERT_EQ(w->GridSalida(), w->ui->grdSopIVACobCHGira);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("soporte.xlsx"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(ruta);
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    const ModeloRejilla *salida = m(w->ui->grdSopIVACobCHGira);
    std::map<std::pair<int, int>, QColor> rellenos;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeRellenos(ruta, rellenos));
    for (int f = 0; f < Ventana::kFijas; ++f)
        for (int c = 0; c < salida->columnCount(); ++c)
            EXPECT_EQ((rellenos[std::pair{f, c}]), QColor(255, 255, 0)) << "fila " << f << " columna " << c;
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(ruta, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(1, 0), salida->celda(0, 1));
    for (QTableView *g : {w->ui->grdSopIVACob, w->ui->grdSopIVACobCHGira, w->ui->grdSopIVAPag,
                          w->ui->grdSopIVAPagCHGira, w->ui->grdSopIVAPagCHGiraReg})
        for (int f = 0; f < Ventana::kFijas; ++f)
            for (int c = 0; c < m(g)->columnCount(); ++c)
                EXPECT_FALSE(m(g)->fondo(c, f).isValid()) << g->objectName().toStdString() << " " << f << " " << c;

    const auto reporte = w->ReporteImpreso();
    ASSERT_TRUE(reporte->bordes);
    const struct {
        int fila, columna, lados;
    } casos[] = {{0, 0, Ventana::Todos}, {1, 11, Ventana::Todos}, {2, 5, Ventana::Todos}, {3, 0, 0}, {3, 11, 0}};
    for (const auto &c : casos) {
        EXPECT_EQ(reporte->bordes(c.columna, c.fila), c.lados) << c.fila << " " << c.columna;
        EXPECT_EQ(w->Bordes(w->ui->grdSopIVACobCHGira, c.columna, c.fila), c.lados) << c.fila << " " << c.columna;
    }
}

}  // namespace soporte_iva_prueba

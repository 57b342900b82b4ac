// The income-statement support window on the cash-basis year, opened as its
// menu item opens it: the period checks, the three grids of one month and of
// a range as fixture files, the summaries against the payments listing and
// the cash-flow statement's expense lines against the support's groups.
#include "data/Tconta.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/SoporteCalculo.h"
#include "taxes/TfrmRepSopEdoResCobPag.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepSopEdoResCobPag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>

namespace qv::test {
namespace {

class SopEdoResVentana : public IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVAHastaMarzo();
        w = static_cast<TfrmRepSopEdoResCobPag *>(shell::VentanasRegistro::abre(
            QStringLiteral("TfrmRepSopEdoResCobPag"), &menu,
            QStringLiteral("  -  SOPORTE DE ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO"), {}));
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    void corre(const QString &ejercicio, const QString &ini, const QString &fin) {
        w->ui->edtEjercicio->setText(ejercicio);
        w->ui->edtInicial->setText(ini);
        w->ui->edtFinal->setText(fin);
        w->ui->btnEjecutar->click();
    }
    ModeloRejilla *listado() const { return TfrmRepSopEdoResCobPag::Modelo(w->ui->grdSopCHTrans); }
    ModeloRejilla *resumen() const { return TfrmRepSopEdoResCobPag::Modelo(w->ui->grdResSopCHTrans); }
    ModeloRejilla *aplicacion() const { return TfrmRepSopEdoResCobPag::Modelo(w->ui->grdResumen); }
    // The row whose cell `col` (trimmed) is `texto`, -1 when none.
    static int fila(const ModeloRejilla *m, int col, const QString &texto) {
        for (int f = TfrmRepSopEdoResCobPag::kFijas; f < m->rowCount(); ++f)
            if (m->celda(col, f).trimmed() == texto) return f;
        return -1;
    }
    // Every row of the three grids: "N" or "B" (bold) or "U" (bold and
    // underlined), then the cells separated by "|".
    QString rejillas() const {
        QString s;
        for (const ModeloRejilla *m : {listado(), resumen(), aplicacion()}) {
            for (int f = 0; f < m->rowCount(); ++f) {
                s += m->esSubrayada(f) ? u'U' : m->esNegrita(f) ? u'B' : u'N';
                for (int c = 0; c < m->columnCount(); ++c) s += u'|' + m->celda(c, f);
                s += u'\n';
            }
            s += QStringLiteral("--\n");
        }
        return s;
    }
    // The grids against their fixture file; QV_REJILLAS_NUEVAS names a
    // folder where the grids as shown are written for review.
    void comparaConArchivo(const char *nombre) {
        const QString actual = rejillas();
        const QString carpeta = qEnvironmentVariable("QV_REJILLAS_NUEVAS");
        if (!carpeta.isEmpty()) {
            QFile n(QDir(carpeta).filePath(QString::fromLatin1(nombre)));
            if (n.open(QIODevice::WriteOnly)) n.write(actual.toUtf8());
        }
        QFile f(QStringLiteral(QV_IMPUESTOS_DATOS "/soporte_edores/") + QString::fromLatin1(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
        EXPECT_EQ(actual.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nombre;
    }
    // The amount a cell shows, in ten-thousandths.
    static qint64 importe(const ModeloRejilla *m, int col, int f) {
        return f < 0 ? -1 : TfrmRepSopEdoResCobPag::ImporteDeCelda(m->celda(col, f));
    }
    QWidget menu;
    QPointer<TfrmRepSopEdoResCobPag> w;
};

TEST_F(SopEdoResVentana, UnPeriodoInvalidoSeAvisaEnSuCampoYNoTocaLasRejillas) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  SOPORTE DE ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO")));
    const struct {
        const char *ejercicio, *ini, *fin, *aviso;
        QLineEdit *Ui::TfrmRepSopEdoResCobPag::*campo;
    } casos[] = {
        {"1900", "1", "1", "Capture un ejercicio válido", &Ui::TfrmRepSopEdoResCobPag::edtEjercicio},
        {"", "1", "1", "Capture un ejercicio válido", &Ui::TfrmRepSopEdoResCobPag::edtEjercicio},
        {"2025", "0", "1", "Capture un mes inicial válido", &Ui::TfrmRepSopEdoResCobPag::edtInicial},
        {"2025", "1", "13", "Capture un mes final válido", &Ui::TfrmRepSopEdoResCobPag::edtFinal},
        {"2025", "3", "2", "El mes final debe ser mayor o igual al inicial", &Ui::TfrmRepSopEdoResCobPag::edtFinal},
        {"2025", "x", "2", "'x' no es un valor entero válido", nullptr},
    };
    for (const auto &c : casos) {
        dlg->clear();
        corre(QString::fromLatin1(c.ejercicio), QString::fromLatin1(c.ini), QString::fromLatin1(c.fin));
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.aviso)) << c.aviso;
        if (c.campo) {
            EXPECT_EQ(w->focusWidget(), w->ui.get()->*c.campo) << c.aviso;
        }
        for (const ModeloRejilla *m : {listado(), resumen(), aplicacion()})
            EXPECT_EQ(m->rowCount(), TfrmRepSopEdoResCobPag::kFijas + 1) << c.aviso;
        EXPECT_TRUE(w->Periodo.isEmpty());
    }
}

TEST_F(SopEdoResVentana, UnMesYUnRangoComoSusArchivos) {
    // March's telephone bill paid by transfer: a form of its own in the month.
    exec(QStringLiteral("UPDATE cheques SET tipocheque = 'Transferencia', numchequecomp = 'TRAN 5003' WHERE numcheque = 5003"));
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->Periodo, QStringLiteral(" DEL MES ENERO 2025"));
    EXPECT_EQ(w->TituloReporte, QStringLiteral("SOPORTE DEL ESTADO DE RESULTADOS COBRADO Y PAGADO DEL MES ENERO 2025"));
    EXPECT_EQ(fila(listado(), 2, QStringLiteral("TOTAL GLOBAL")), -1);
    comparaConArchivo("enero.txt");

    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_EQ(w->Periodo, QStringLiteral(" DEL MES 1 AL 3 DE 2025"));
    comparaConArchivo("enero-marzo.txt");
    // The same period again gives the same grids.
    const QString primera = rejillas();
    w->ui->btnEjecutar->click();
    EXPECT_EQ(rejillas(), primera);

    // The radio group shows one grid; "Limpiar pantalla" empties the three.
    w->ui->rbtResumen->click();
    EXPECT_TRUE(w->ui->grdResumen->isVisible());
    EXPECT_FALSE(w->ui->grdSopCHTrans->isVisible());
    EXPECT_EQ(w->GridActivo(), w->ui->grdResumen);
    w->ui->btnCancelar->click();
    for (const ModeloRejilla *m : {listado(), resumen(), aplicacion()})
        EXPECT_EQ(m->rowCount(), TfrmRepSopEdoResCobPag::kFijas + 1);

    // Closing a window the menu opened shows the menu again.
    menu.hide();
    w->ui->btnSalir->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(menu.isVisible());
}

// The concept column words each payment from its own columns as the
// cheque description always has (kind and numbers trimmed, the amount
// rounded to cents with no separators, the payee only when there is one),
// whatever the payment's texts and amount; a shorter period after a longer
// one shows only its own rows.
TEST_F(SopEdoResVentana, ElConceptoDeCadaPagoYUnPeriodoMasCortoDespues) {
    const struct {
        int numero;
        const char *cambio;
        const char *concepto;
    } casos[] = {
        {5001, "tipocheque = 'Cheque  ', numchequecomp = '  CH 5001 ', totalcheque = 53000050, beneficiario = ''",
         "Cheque CH 5001 del 25/01/2025 por 5300.01"},
        {5002, "numchequecomp = '', totalcheque = 49999, beneficiario = '  Ñandú Papelería  '",
         "Cheque 5002 del 05/02/2025 por 5.00 a Ñandú Papelería"},
        {5003, "tipocheque = 'Transferencia', numchequecomp = 'TRAN 5003', totalcheque = 46400000",
         "Transferencia TRAN 5003 del 05/03/2025 por 4640.00 a PROVEEDOR"},
    };
    for (const auto &c : casos)
        exec(QStringLiteral("UPDATE cheques SET %1 WHERE numcheque = %2").arg(QString::fromUtf8(c.cambio)).arg(c.numero));
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("3"));
    QStringList conceptos;
    for (int f = TfrmRepSopEdoResCobPag::kFijas; f < listado()->rowCount(); ++f)
        if (!listado()->celda(TfrmRepSopEdoResCobPag::kColsSoporte - 1, f).isEmpty())
            conceptos << listado()->celda(TfrmRepSopEdoResCobPag::kColsSoporte - 1, f);
    QStringList esperados;
    for (const auto &c : casos) esperados << QString::fromUtf8(c.concepto);
    EXPECT_EQ(conceptos.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());

    // January alone after the quarter: its one payment, no row of the others.
    const int trimestre = listado()->rowCount();
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_LT(listado()->rowCount(), trimestre);
    QStringList enero;
    for (int f = TfrmRepSopEdoResCobPag::kFijas; f < listado()->rowCount(); ++f)
        if (!listado()->celda(TfrmRepSopEdoResCobPag::kColsSoporte - 1, f).isEmpty())
            enero << listado()->celda(TfrmRepSopEdoResCobPag::kColsSoporte - 1, f);
    EXPECT_EQ(enero, QStringList{esperados[0]});
    EXPECT_EQ(fila(listado(), 2, QStringLiteral("TOTAL GLOBAL")), -1);
}

// Over the whole range both summaries total what the payments listing
// lists: the registration and applied dates only move a payment between
// months inside it.
TEST_F(SopEdoResVentana, LosResumenesSumanElListado) {
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("3"));
    const int global = fila(listado(), 2, QStringLiteral("TOTAL GLOBAL"));
    const int globalResumen = fila(resumen(), 0, QStringLiteral("TOTAL GLOBAL"));
    const int totales = fila(aplicacion(), 0, QStringLiteral("TOTALES"));
    ASSERT_GT(global, 0);
    ASSERT_GT(globalResumen, 0);
    ASSERT_GT(totales, 0);
    EXPECT_EQ(importe(listado(), 13, global), r(10500));
    // Listing columns 3 to 21 against the summary's 1 to 19.
    for (int c = 3; c <= 21; ++c)
        EXPECT_EQ(importe(listado(), c, global), importe(resumen(), c - 2, globalResumen)) << c;
    // Paid per account: the expense total and the IVA recovered.
    EXPECT_EQ(importe(aplicacion(), 5, totales), importe(listado(), 13, global));
    EXPECT_EQ(importe(aplicacion(), 7, totales), importe(listado(), 18, global));
    EXPECT_EQ(importe(aplicacion(), 8, totales), importe(listado(), 19, global));
    EXPECT_EQ(importe(aplicacion(), 9, totales), importe(listado(), 20, global));
}

// A year is read planned over whole tables on PostgreSQL, a quarter as the
// planner prices it: the year of payments up to March shows the quarter's
// summary by account, and the connection keeps its own planner settings
// once the window has read.
TEST_F(SopEdoResVentana, UnAnioDaElResumenDeSusMesesYDejaLaSesionComoEstaba) {
    const auto ajustes = [] {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        dbmAdministrativo->cnnAdministrativo.engine() == qv::db::Engine::PostgreSQL
                            ? QStringLiteral("SELECT current_setting('enable_nestloop') || current_setting('jit') || "
                                             "current_setting('work_mem') || current_setting('plan_cache_mode')")
                            : QStringLiteral("SELECT 'sqlite'"));
        q.open();
        return q.value(0).toString();
    };
    const auto celdas = [](const ModeloRejilla *m) {
        QString s;
        for (int f = 0; f < m->rowCount(); ++f)
            for (int c = 0; c < m->columnCount(); ++c) s += m->celda(c, f) + u'|';
        return s;
    };
    const QString antes = ajustes();
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("3"));
    const QString trimestre = celdas(aplicacion());
    ASSERT_GT(fila(aplicacion(), 0, QStringLiteral("TOTALES")), 0);
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("12"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(celdas(aplicacion()).toStdString(), trimestre.toStdString());
    EXPECT_EQ(ajustes(), antes);
}

// Each class of payment line lands in the groups of the classification
// table (by the fixed name of its major account, whatever its letter case,
// its operation kind and its invoice kind), in the payments listing and in
// its summary alike, and every amount column agrees with the classified
// sums of the payments query of the IVA support.
TEST_F(SopEdoResVentana, CadaClaseDeLineaCaeEnSusGrupos) {
    const int mayor = cuenta(QStringLiteral("601"));
    const qint64 idFactura = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idproveedor = 901"));
    const qint64 idCheque = uno(QStringLiteral("SELECT idcheque FROM cheques WHERE numcheque = 5001"));
    // January's fees (5,000 at 16 % with 500 of IVA withheld) carry 100 of IEPS.
    exec(QStringLiteral("UPDATE \"facturas detalles\" SET ieps = :i WHERE idfactura = :f"),
         {{"i", QVariant::fromValue(r(100))}, {"f", idFactura}});
    exec(QStringLiteral("INSERT INTO \"tipos facturas\" (numtipofac, tipofac) VALUES (1, 'Activo')"));
    const qint64 activo = uno(QStringLiteral("SELECT idtipofac FROM \"tipos facturas\" WHERE tipofac = 'Activo'"));
    // Listing columns 3 to 16 that take the line's subtotal.
    const struct {
        const char *mayorFijo, *operacion;
        bool esActivo;
        std::initializer_list<int> columnas;
    } casos[] = {
        {"GASTOS ADMINISTRATIVOS", "Proveedores de Servicios", false, {6}},
        {"sueldos y salarios gravados", "Proveedores de Servicios", false, {4}},
        {"APORTACION DE IMSS E INFONAVIT", "Proveedores de Servicios", false, {5}},
        {"GASTOS ADMINISTRATIVOS", "Anticipos de Proveedores de Bienes", false, {7}},
        {"GASTOS ADMINISTRATIVOS", "Préstamos a empleados", false, {6, 16}},
        {"COSTOS DE VENTA", "Proveedores de Bienes", true, {3, 8}},
        {"GASTOS NO DEDUCIBLES", "Proveedores de Bienes", true, {9}},
        {"COSTOS DE VENTA", "Anticipos de Proveedores de Servicios", true, {7}},
        {"GASTOS FINANCIEROS", "Proveedores de Servicios", false, {10}},
        {"OTROS GASTOS", "Proveedores de Servicios", false, {11}},
        {"COSTOS OPERATIVOS SIMPLIFICADOS", "Proveedores de Servicios", false, {12}},
        {"BANCOS", "Proveedores de Servicios", false, {14}},
        {"PRESTAMOS BANCARIOS LARGO PLAZO", "Proveedores de Servicios", false, {15}},
        {"VENTAS", "Proveedores de Servicios", false, {}},
    };
    // The query's column behind each amount column of the listing.
    const std::pair<int, const char *> campos[] = {
        {3, "costos"},         {4, "sueldos"},     {5, "imsseinf"},  {6, "gastos"},    {7, "anti"},
        {8, "activo"},         {9, "gastosnodeduc"}, {10, "gastosfin"}, {11, "otrosgastos"}, {12, "costosimpl"},
        {14, "traspasos"},     {15, "prestamos"},  {16, "otros"},    {17, "ivaporrec"}, {18, "iva"},
        {19, "retisr"},        {20, "retiva"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mayorFijo << " / " << c.operacion << (c.esActivo ? " / Activo" : ""));
        exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f WHERE idcuentacontable = :c"),
             {{"f", QString::fromUtf8(c.mayorFijo)}, {"c", mayor}});
        exec(QStringLiteral("UPDATE \"cheques detalles\" SET idtipooperacion = (SELECT MIN(idtipooperacion) FROM "
                            "\"tipo operacion\" WHERE tipooperacion = :o) WHERE idcheque = :ch"),
             {{"o", QString::fromUtf8(c.operacion)}, {"ch", idCheque}});
        exec(QStringLiteral("UPDATE facturas SET idtipofac = :t WHERE idfactura = :f"),
             {{"t", c.esActivo ? activo : 0}, {"f", idFactura}});
        corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("1"));
        const int linea = fila(listado(), 1, QStringLiteral("5001"));
        const int resumenLinea = fila(resumen(), 0, QStringLiteral("CONSECUTIVO DE CHEQUE"));
        ASSERT_GT(linea, 0);
        ASSERT_GT(resumenLinea, 0);
        qint64 totalLinea = 0;
        for (int col = 3; col <= 16; ++col) {
            if (col == 13) continue;
            const qint64 esperado =
                (std::find(c.columnas.begin(), c.columnas.end(), col) != c.columnas.end() ? r(5000) : 0) +
                (col == 6 ? r(100) : 0);
            EXPECT_EQ(importe(listado(), col, linea), esperado) << "columna " << col;
            if (col <= 11) totalLinea += esperado;
        }
        EXPECT_EQ(importe(listado(), 13, linea), totalLinea);
        db::Query &q = conta->RepSoporteCH;
        taxes::abrePeriodoSoporte(q, 2025, 1, 1, true);
        while (!q.eof() && q.field(QStringLiteral("idcheque")).asInt64() != idCheque) q.next();
        ASSERT_FALSE(q.eof());
        for (const auto &[col, campo] : campos) {
            const qint64 v = std::max<qint64>(0, q.field(QString::fromLatin1(campo)).asInt64());
            EXPECT_EQ(importe(listado(), col, linea), v) << campo;
            EXPECT_EQ(importe(resumen(), col - 2, resumenLinea), v) << campo;
        }
        q.close();
    }
}

// The statement's expense lines on the cheque basis, month by month, are the
// groups of the support's summary (payments by registration date); the
// listing by applied date moves the post-dated cheque into March.
TEST_F(SopEdoResVentana, LosGastosDelEstadoPorFlujoSonLosGruposDelSoporte) {
    db::StoredProc sp(business(), QStringLiteral("stpGenerarEdoCta;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
    sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), 1);
    sp.setParam(QStringLiteral("pEsEdoCta"), false).setParam(QStringLiteral("pDecimales"), 2);
    sp.execute();
    static const char *const meses[] = {"enero", "febrero", "marzo"};
    // Statement line and the summary's column of its group.
    const std::pair<const char *, int> grupos[] = {{"TOTAL DE COSTOS DE VENTAS PAGADOS", 1},
                                                   {"TOTAL DE SUELDOS Y SALARIOS GRAV PAGADOS", 2},
                                                   {"TOTAL DE SEGURO SOCIAL Y RCV PAGADO", 3},
                                                   {"TOTAL DE GASTOS ADMINISTRATIVOS PAGADOS", 4},
                                                   {"TOTAL DE GASTOS FINANCIEROS PAGADOS", 8},
                                                   {"TOTAL DE OTROS GASTOS PAGADOS", 9},
                                                   {"TOTAL DE GASTOS NO DEDUCIBLES PAGADOS", 7}};
    QMap<QString, QList<qint64>> estado;
    for (sp.rows().first(); !sp.eof(); sp.next())
        for (const char *mes : meses)
            estado[sp.field(QStringLiteral("nomcuentacontable")).asString()]
                << sp.field(QString::fromLatin1(mes)).asCurrency().raw();
    qint64 gastado = 0;
    for (int mes = 1; mes <= 3; ++mes) {
        corre(QStringLiteral("2025"), QString::number(mes), QString::number(mes));
        const int total = fila(resumen(), 0, QStringLiteral("GRAN TOTAL ") + w->NombreMesMayus(mes) + "-2025");
        ASSERT_GT(total, 0) << mes;
        for (const auto &[linea, col] : grupos) {
            const QList<qint64> v = estado.value(QString::fromLatin1(linea));
            ASSERT_EQ(v.size(), 3) << linea;
            EXPECT_EQ(importe(resumen(), col, total), v[mes - 1]) << linea << " mes " << mes;
            gastado += v[mes - 1];
        }
        // The applied dates: February's cheque is post-dated into March.
        // A month without payments keeps its totals with an empty month name.
        const qint64 esperado[] = {r(5000), 0, r(5500)};
        const QString nombre = esperado[mes - 1] > 0 ? w->NombreMesMayus(mes) : QString();
        const int aplicado = fila(listado(), 2, QStringLiteral("GRAN TOTAL ") + nombre + "-2025");
        ASSERT_GT(aplicado, 0) << mes;
        EXPECT_EQ(importe(listado(), 13, aplicado), esperado[mes - 1]) << mes;
    }
    EXPECT_EQ(gastado, r(10500));
}

// The borders of each grid on paper differ from the screen's in the title
// rows: on paper the company and title rows form one framed band and the
// captions are ruled above only; totals and the last row keep the screen's.
TEST_F(SopEdoResVentana, BordesImpresosPorCeldaDeCadaRejilla) {
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("3"));
    enum { A = TfrmRepSopEdoResCobPag::Arriba, I = TfrmRepSopEdoResCobPag::Izquierda,
           D = TfrmRepSopEdoResCobPag::Derecha, B = TfrmRepSopEdoResCobPag::Abajo };
    QTableView *listadoG = w->ui->grdSopCHTrans, *resumenG = w->ui->grdResSopCHTrans, *aplicacionG = w->ui->grdResumen;
    const int total = fila(listado(), 2, QStringLiteral("TOTAL GLOBAL"));
    ASSERT_GT(total, 0);
    int linea = -1;  // a payment line: a date in column 0
    for (int f = TfrmRepSopEdoResCobPag::kFijas; f < listado()->rowCount() && linea < 0; ++f)
        if (listado()->celda(0, f).count(u'/') == 2) linea = f;
    ASSERT_GT(linea, 0);
    const int ultimaAplicacion = aplicacion()->rowCount() - 1;
    const struct {
        QTableView *grid;
        int fila, columna, papel, pantalla;
    } casos[] = {
        {listadoG, 0, 0, A | I | B, A | I | D | B},  {listadoG, 0, 5, A | B, A | I | D | B},
        {listadoG, 1, 22, A | D | B, A | I | D | B}, {listadoG, 2, 0, A, A | I | D | B},
        {listadoG, 2, 22, A, A | I | D | B},         {listadoG, total, 0, A | B, A | B},
        {listadoG, total, 1, D, D},                  {listadoG, total, 2, A | I | B, A | I | B},
        {listadoG, total, 11, A | D | B, A | D | B}, {listadoG, total, 20, A | B, A | B},
        {listadoG, linea, 5, 0, 0},                  {resumenG, 0, 20, A | D | B, A | I | D | B},
        {resumenG, 2, 7, A, A | I | D | B},          {aplicacionG, 1, 0, A | I | B, A | I | D | B},
        {aplicacionG, 1, 11, A | D | B, A | I | D | B}, {aplicacionG, 2, 3, A, A | I | D | B},
        {aplicacionG, ultimaAplicacion, 0, 0, 0},    {aplicacionG, ultimaAplicacion, 1, A | B, A | B},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.grid->objectName().toStdString() << " fila " << c.fila << " columna "
                                        << c.columna);
        EXPECT_EQ(w->BordesImpresion(c.grid, c.columna, c.fila), c.papel);
        EXPECT_EQ(w->Bordes(c.grid, c.columna, c.fila), c.pantalla);
        // The printed report of the grid draws the paper rule.
        const auto reporte = w->ReporteImpreso(c.grid);
        ASSERT_TRUE(reporte->bordes);
        EXPECT_EQ(reporte->bordes(c.columna, c.fila), c.papel);
    }
}

// "Enviar a Excel" writes the chosen grid with its three title rows filled
// in the title style's yellow, and leaves the three grids uncoloured.
TEST_F(SopEdoResVentana, ExcelConTitulosColoreadosYRejillasSinColorDespues) {
    corre(QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("3"));
    QTemporaryDir dir;
    for (QRadioButton *item : {w->ui->rbtSopCHTrans, w->ui->rbtResumen}) {
        item->click();
        const QString ruta = dir.filePath(item->objectName() + QStringLiteral(".xlsx"));
        QString propuesto;
        {
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                auto &fd = static_cast<QFileDialog &>(dl);
                propuesto = QFileInfo(fd.selectedFiles().value(0)).completeBaseName();
                fd.selectFile(ruta);
                dl.accept();
            });
            w->ui->btnEnviarXLS->click();
        }
        const ModeloRejilla *m = TfrmRepSopEdoResCobPag::Modelo(w->GridActivo());
        EXPECT_TRUE(propuesto.endsWith(w->Periodo.trimmed())) << propuesto.toStdString();
        std::map<std::pair<int, int>, QColor> rellenos;
        ASSERT_TRUE(sheet::LectorLibro::leeRellenos(ruta, rellenos));
        for (int f = 0; f < TfrmRepSopEdoResCobPag::kFijas; ++f)
            for (int c = 0; c < m->columnCount(); ++c)
                EXPECT_EQ((rellenos[std::pair{f, c}]), QColor(255, 255, 0)) << "fila " << f << " columna " << c;
        for (const auto &[celda, color] : rellenos)
            EXPECT_LT(celda.first, TfrmRepSopEdoResCobPag::kFijas) << "fila " << celda.first;
        sheet::HojaLeida hoja;
        QString error;
        ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(ruta, hoja, error)) << error.toStdString();
        EXPECT_EQ(hoja.celda(1, 0), m->celda(0, 1));
        for (const ModeloRejilla *g : {listado(), resumen(), aplicacion()})
            for (int f = 0; f < TfrmRepSopEdoResCobPag::kFijas; ++f)
                for (int c = 0; c < g->columnCount(); ++c) EXPECT_FALSE(g->fondo(c, f).isValid()) << f << " " << c;
    }
}

}  // namespace
}  // namespace qv::test

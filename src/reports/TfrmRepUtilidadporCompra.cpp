#include "reports/TfrmRepUtilidadporCompra.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TstpAgcia.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "reports/MesesAgencia.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepUtilidadporCompra.h"

#include <QRadioButton>
#include <QTableView>

using qv::Currency;

TfrmRepUtilidadporCompra *frmRepUtilidadporCompra = nullptr;

QV_REGISTRA_VENTANA(TfrmRepUtilidadporCompra, frmRepUtilidadporCompra)

namespace {

constexpr int kFijasUtil = 4;
constexpr int kColumnasUtil = 14;
// The first column of each kind's three (date, name, amount).
constexpr int kFacturas = 3, kRecibos = 7, kCompras = 11;
const QColor kPositivoUtil(216, 228, 248);
const QColor kNegativoUtil(Qt::red);

}  // namespace

TfrmRepUtilidadporCompra::TfrmRepUtilidadporCompra(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepUtilidadporCompra>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    ConectaBotones(this, u);
    for (QRadioButton *r : {u->rbCompraIndividual, u->rbPorMes})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoBusquedaClick(); });
    qv::reports::EnterSiNoVacio(u->edtNumCompra, u->btnEjecutar);
    qv::reports::EnterDeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, u->btnEjecutar);
}

TfrmRepUtilidadporCompra::~TfrmRepUtilidadporCompra() {
    if (frmRepUtilidadporCompra == this) frmRepUtilidadporCompra = nullptr;
}

void TfrmRepUtilidadporCompra::FormShow() {
    auto *u = ui.get();
    u->rbCompraIndividual->setChecked(true);
    rgpTipoBusquedaClick();
    QList<Encabezado> e{{2, 1, QStringLiteral("FOLIO"), 2, 1},
                        {2, kFacturas, QStringLiteral("FACTURAS"), 1, 3},
                        {2, kRecibos, QStringLiteral("RECIBOS"), 1, 3},
                        {2, kCompras, QStringLiteral("COMPRAS"), 1, 3}};
    const QStringList titulos{
        QStringLiteral("FECHA"), QStringLiteral("CLIENTE"),   QStringLiteral("SUBTOTAL"), QString(),
        QStringLiteral("FECHA"), QStringLiteral("CLIENTE"),   QStringLiteral("TOTAL"),    QString(),
        QStringLiteral("FECHA"), QStringLiteral("PROVEEDOR"), QStringLiteral("TOTAL")};
    for (int c = 0; c < titulos.size(); ++c)
        if (!titulos[c].isEmpty()) e << Encabezado{3, kFacturas + c, titulos[c]};
    ModeloRejilla *m = PreparaRejilla(u->grdRepCompras, kColumnasUtil, kFijasUtil, NombreEmpresa(),
                                      QStringLiteral("MARGEN DE UTILIDAD"), e,
                                      {10, 50, 8, 75, 135, 80, 8, 75, 135, 80, 8, 75, 135, 80});
    for (int f = 0; f < kFijasUtil; ++f) m->ponNegrita(f);
    m->alineacion.insert(1, Qt::AlignCenter);
    for (int c : {kFacturas, kFacturas + 2, kRecibos, kRecibos + 2, kCompras, kCompras + 2})
        m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    PonBordes(u->grdRepCompras, [this](int col, int fila) {
        if (fila < kFijasUtil) return int(Todos);
        if (FilasMargen.contains(fila) && col == kCompras + 2) return int(Todos);
        if (FilasMargen.contains(fila - 2) && col == 1) return int(Todos);
        if (FilasMargen.contains(fila - 2) && col == 0) return int(Izquierda);
        return 0;
    });
    u->edtNumCompra->setFocus();
}

QString TfrmRepUtilidadporCompra::TipoBusqueda() const {
    if (ui->rbCompraIndividual->isChecked()) return ui->rbCompraIndividual->text();
    if (ui->rbPorMes->isChecked()) return ui->rbPorMes->text();
    return QString();
}

void TfrmRepUtilidadporCompra::rgpTipoBusquedaClick() {
    ui->pnlNumCompra->setVisible(ui->rbCompraIndividual->isChecked());
    ui->pnlPeriodo->setVisible(ui->rbPorMes->isChecked());
}

void TfrmRepUtilidadporCompra::btnEjecutarClick() {
    auto *u = ui.get();
    using qv::reports::RechazaEn;
    if (u->rbCompraIndividual->isChecked()) {
        const int folio = qv::reports::EnteroOCero(u->edtNumCompra);
        if (folio <= 0) return void(RechazaEn("Seleccione un folio de compra válido", u->edtNumCompra));
        Folio = folio;
    } else if (u->rbPorMes->isChecked()) {
        if (!qv::reports::LeeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, MesInicial, MesFin, EjercicioRep))
            return;
    } else {
        return void(RechazaEn("Seleccione un tipo de búsqueda", u->rbCompraIndividual));
    }
    if (u->rbCompraIndividual->isChecked())
        Titulo = QStringLiteral("MARGEN UTILIDAD COMPRA No. ") + QString::number(Folio);
    else
        Titulo = QStringLiteral("MARGEN UTILIDAD COMPRAS ") + func->NombreMes(MesInicial) +
                 (MesFin != MesInicial ? QStringLiteral("-") + func->NombreMes(MesFin) : QString()) + u' ' +
                 QString::number(EjercicioRep);
    LlenaUtilidad();
}

void TfrmRepUtilidadporCompra::LlenaUtilidad() {
    QTableView *g = ui->grdRepCompras;
    ModeloRejilla *m = Modelo(g);
    struct Fila {
        int idCompra;
        qint64 numCompra;
        int mes;
        QString tipo, nombre;
        QDate fecha;
        Currency total;
    };
    QList<Fila> filas;
    const QString busqueda = TipoBusqueda();
    try {
        qv::db::StoredProc &p = stpAgcia->RepComprasUtilidad;
        p.clearParams();
        p.setParam(QStringLiteral("pTipoBusqueda"), busqueda);
        p.setParam(QStringLiteral("pNumCompra"), Folio);
        p.setParam(QStringLiteral("pEjercicio"), EjercicioRep);
        p.setParam(QStringLiteral("pMesInicial"), MesInicial);
        p.setParam(QStringLiteral("pMesFinal"), MesFin);
        p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        p.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        p.execute();
        // The names looked up once; a purchase's month read on its first row.
        const QString cIDCompra = QStringLiteral("idcompra"), cNumCompra = QStringLiteral("numcompra"),
                      cFechaMax = QStringLiteral("fechamaxcompra"), cTipo = QStringLiteral("tipodocumento"),
                      cCliente = QStringLiteral("nomclientevta"), cProveedor = QStringLiteral("nomproveedorprov"),
                      cFecha = QStringLiteral("fecha"), cTotal = QStringLiteral("totalpagardet");
        int compra = 0, mes = 0;
        for (; !p.eof(); p.next()) {
            const int id = p.field(cIDCompra).asInteger();
            if (id != compra || filas.isEmpty()) {
                compra = id;
                mes = p.field(cFechaMax).asDate().month();
            }
            const QString tipo = p.field(cTipo).asString().trimmed().toUpper();
            filas << Fila{id,
                          p.field(cNumCompra).asInt64(),
                          mes,
                          tipo,
                          p.field(tipo == QStringLiteral("COMPRA") ? cProveedor : cCliente).asString(),
                          p.field(cFecha).asDate(),
                          p.field(cTotal).asCurrency()};
        }
        p.close();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    QuitaRenglones(g);
    m->inicia();
    m->recorta(kFijasUtil);
    FilasMargen.clear();
    const auto miles = [](Currency c) { return formato::miles(c); };
    QList<std::pair<int, int>> uniones;  // (row, first column) merged over two columns
    Currency facturas, recibos, compras;
    Currency mesFacturas, mesRecibos, mesCompras, mesMargen;
    const auto margenEn = [&](int r, const QString &texto, Currency margen, bool une) {
        m->ponCelda(kCompras, r, texto);
        m->ponCelda(kCompras + 2, r, miles(margen));
        const QColor color = margen >= Currency() ? kPositivoUtil : kNegativoUtil;
        m->ponFondo(r, kCompras, kCompras, color);
        m->ponFondo(r, kCompras + 2, kCompras + 2, color);
        m->ponNegrita(r);
        if (une) uniones << std::pair{r, kCompras};
        FilasMargen << r;
    };
    const auto totalesEn = [&](const QString &texto, Currency f, Currency rc, Currency c) {
        const int r = m->agregaFila();
        m->ponCelda(kFacturas, r, texto);
        m->ponCelda(kFacturas + 2, r, miles(f));
        m->ponCelda(kRecibos + 2, r, miles(rc));
        m->ponCelda(kCompras + 2, r, miles(c));
        m->ponNegrita(r);
        uniones << std::pair{r, kFacturas};
    };
    const auto cierraCompra = [&] {
        const Currency margen = facturas + recibos - compras;
        mesMargen += margen;
        mesFacturas += facturas, mesRecibos += recibos, mesCompras += compras;
        totalesEn(QStringLiteral("TOTALES"), facturas, recibos, compras);
        margenEn(m->agregaFila(), QStringLiteral("MARGEN DE UTILIDAD"), margen, true);
        facturas = recibos = compras = Currency();
    };
    const auto cierraMes = [&](int mes, bool ultimo) {
        const QString nombre = mes >= 1 && mes <= 12 ? func->NombreMes(mes).toUpper() : QString();
        totalesEn(QStringLiteral("TOTALES ") + nombre, mesFacturas, mesRecibos, mesCompras);
        margenEn(m->agregaFila(), QStringLiteral("MARGEN DE UTILIDAD ") + nombre, mesMargen, ultimo);
        mesFacturas = mesRecibos = mesCompras = mesMargen = Currency();
    };
    int actual = 0, mesAnterior = 0, inicioBloque = 0;
    for (const Fila &f : filas) {
        if (f.idCompra != actual) {
            if (actual != 0) cierraCompra();
            if (mesAnterior != 0 && mesAnterior != f.mes) cierraMes(mesAnterior, false);
            if (actual != 0) m->agregaFila();
            inicioBloque = m->agregaFila();
            m->ponCelda(1, inicioBloque, QString::number(f.numCompra));
            m->ponNegrita(inicioBloque);
        }
        int col = 0;
        if (f.tipo == QStringLiteral("FACTURA")) {
            col = kFacturas;
            facturas += f.total;
        } else if (f.tipo == QStringLiteral("RECIBO")) {
            col = kRecibos;
            recibos += f.total;
        } else if (f.tipo == QStringLiteral("COMPRA")) {
            col = kCompras;
            compras += f.total;
        }
        if (col > 0) {
            int r = inicioBloque;
            while (r < m->rowCount() &&
                   !(m->celda(col, r).trimmed().isEmpty() && m->celda(col + 1, r).trimmed().isEmpty() &&
                     m->celda(col + 2, r).trimmed().isEmpty()))
                ++r;
            if (r >= m->rowCount()) r = m->agregaFila();
            m->ponCelda(col, r, f.fecha.toString(QStringLiteral("dd/MM/yyyy")));
            m->ponCelda(col + 1, r, f.nombre);
            m->ponCelda(col + 2, r, miles(f.total));
        }
        actual = f.idCompra;
        mesAnterior = f.mes;
    }
    cierraCompra();
    if (busqueda.trimmed().toUpper() != QStringLiteral("COMPRA INDIVIDUAL")) cierraMes(mesAnterior, true);
    m->termina();
    for (const auto &[r, c] : uniones) UneCeldas(g, r, c, 2);
}

void TfrmRepUtilidadporCompra::btnCancelarClick() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumCompra, u->edtInicial, u->edtFinal, u->edtEjercicio}) e->clear();
    if (u->pnlNumCompra->isVisible())
        u->edtNumCompra->setFocus();
    else
        u->edtInicial->setFocus();
}

QStringList TfrmRepUtilidadporCompra::Titulos() const {
    return {QStringLiteral("Fecha de impresión         ") + Hoy().toString(QStringLiteral("dd/MM/yyyy")),
            NombreEmpresa(), QStringLiteral("MARGEN DE UTILIDAD")};
}

void TfrmRepUtilidadporCompra::btnEnviarXLSClick() {
    ExportaExcel(ui->grdRepCompras, Titulo, {kFacturas + 2, kRecibos + 2, kCompras + 2});
}

void TfrmRepUtilidadporCompra::btnVistaPreviaClick() {
    VistaPrevia(ui->grdRepCompras, Titulos(), true);
}

void TfrmRepUtilidadporCompra::btnImprimirClick() {
    Imprime(ui->grdRepCompras, Titulos(), true);
}

void TfrmRepUtilidadporCompra::btnSalirClick() {
    close();
}

/*
 * Builds a grid of utility margins per purchase and offers it for preview, printing and Excel. The
 * run button checks the chosen search and stores its values in the form's fields, and
 * LlenaUtilidad sends them to the procedure and converts the rows before it touches the grid. It
 * then lays out one block per purchase, closing each with totals and a margin, and adds month
 * totals when the search is by months. The rows that hold a margin are kept in FilasMargen, which
 * the border callbacks set up in FormShow consult on screen and on paper, so that list must always
 * match the grid's present rows.
 */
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
#include "reports/FilasAgencia.h"
#include "reports/MesesAgencia.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepUtilidadporCompra.h"

#include <QRadioButton>
#include <QTableView>
#include <algorithm>

using namespace qv::documents;

using qv::Currency;

TfrmRepUtilidadporCompra *frmRepUtilidadporCompra = nullptr;

QV_REGISTRA_VENTANA(TfrmRepUtilidadporCompra, frmRepUtilidadporCompra)

namespace {

// Rows 0 to 3 are headings, so the first data row is 4.
constexpr int kFijasUtil = 4;
// Column 1 holds the folio and columns 2, 6 and 10 are narrow spacers; the last group starts at 11
// and ends at 13, which gives 14 columns.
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
    // The global is cleared only if it still points to this window, so destroying another instance
    // leaves it alone.
    if (frmRepUtilidadporCompra == this) frmRepUtilidadporCompra = nullptr;
}

void TfrmRepUtilidadporCompra::FormShow() {
    auto *u = ui.get();
    u->rbCompraIndividual->setChecked(true);
    // setChecked does not emit clicked, so the panels have to be switched by hand here.
    rgpTipoBusquedaClick();
    QList<Encabezado> e{{2, 1, QStringLiteral("FOLIO"), 2, 1},
                        {2, kFacturas, QStringLiteral("FACTURAS"), 1, 3},
                        {2, kRecibos, QStringLiteral("RECIBOS"), 1, 3},
                        {2, kCompras, QStringLiteral("COMPRAS"), 1, 3}};
    const QStringList titulos{
        QStringLiteral("FECHA"), QStringLiteral("CLIENTE"),   QStringLiteral("SUBTOTAL"), QString(),
        QStringLiteral("FECHA"), QStringLiteral("CLIENTE"),   QStringLiteral("TOTAL"),    QString(),
        QStringLiteral("FECHA"), QStringLiteral("PROVEEDOR"), QStringLiteral("TOTAL")};
    // A title's position plus kFacturas is its column: position 4, the second "FECHA", lands in
    // column 7, which is kRecibos. The empty strings at positions 3 and 7 fall on the spacers 6
    // and 10 and get no heading.
    for (int c = 0; c < titulos.size(); ++c)
        if (!titulos[c].isEmpty()) e << Encabezado{3, kFacturas + c, titulos[c]};
    ModeloRejilla *m = PreparaRejilla(u->grdRepCompras, kColumnasUtil, kFijasUtil, NombreEmpresa(),
                                      QStringLiteral("MARGEN DE UTILIDAD"), e,
                                      {10, 50, 8, 75, 135, 80, 8, 75, 135, 80, 8, 75, 135, 80});
    for (int f = 0; f < kFijasUtil; ++f) m->ponNegrita(f);
    m->alineacion.insert(1, Qt::AlignCenter);
    // Dates and amounts go to the right; the name column between them keeps the default alignment.
    for (int c : {kFacturas, kFacturas + 2, kRecibos, kRecibos + 2, kCompras, kCompras + 2})
        m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    // On screen each margin amount is boxed, and so is the folio two rows
    // below (after the separator).
    PonBordes(u->grdRepCompras, [this](int col, int fila) {
        if (fila < kFijasUtil) return int(Todos);
        if (EsMargen(fila) && col == kCompras + 2) return int(Todos);
        if (EsMargen(fila - 2) && col == 1) return int(Todos);
        if (EsMargen(fila - 2) && col == 0) return int(Izquierda);
        return 0;
    });
    // On paper the margin row is ruled below (its amount boxed on the left,
    // the invoice columns above and below), the row two below it above,
    // with the next folio boxed; the heading row is ruled above and below.
    // A margin row that is also two below another keeps its own rule.
    PonBordesImpresion(u->grdRepCompras, [this](int col, int fila) {
        if (fila < kFijasUtil) return int(Arriba | Abajo);
        if (EsMargen(fila)) {
            if (col == 0) return 0;
            if (col >= 2 && col <= 6) return int(Arriba | Abajo);
            // Column 10 is the spacer just before the margin's label, so its right edge meets the
            // label's left one.
            if (col == kCompras - 1) return int(Derecha | Abajo);
            if (col == kCompras || col == kCompras + 2) return int(Izquierda | Abajo);
            return int(Abajo);
        }
        if (EsMargen(fila - 2)) {
            if (col == 0) return int(Izquierda);
            if (col == 1) return int(Todos);
            if (col == 2) return int(Arriba | Izquierda);
            return int(Arriba);
        }
        return 0;
    });
    u->edtNumCompra->setFocus();
}

// The binary search needs FilasMargen in ascending order. Appending each margin row as it is added
// at the bottom of the grid keeps it so; inserting rows above existing ones would break it.
bool TfrmRepUtilidadporCompra::EsMargen(int fila) const {
    // Collected top to bottom as the rows are added.
    return std::binary_search(FilasMargen.cbegin(), FilasMargen.cend(), fila);
}

// Returns the checked button's caption, which goes to the procedure as pTipoBusqueda and also
// decides whether month totals are written. Changing a caption in the form therefore changes both.
// With neither button checked it is empty.
QString TfrmRepUtilidadporCompra::TipoBusqueda() const {
    if (ui->rbCompraIndividual->isChecked()) return ui->rbCompraIndividual->text();
    if (ui->rbPorMes->isChecked()) return ui->rbPorMes->text();
    return QString();
}

void TfrmRepUtilidadporCompra::rgpTipoBusquedaClick() {
    ui->pnlNumCompra->setVisible(ui->rbCompraIndividual->isChecked());
    ui->pnlPeriodo->setVisible(ui->rbPorMes->isChecked());
}

// Input that fails its check ends the run before the title or the grid changes. Only the fields of
// the chosen search are refreshed; those of the other keep what an earlier run left.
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

// Works in two passes: the first reads and converts every row into `filas`, the second writes
// blocks and accumulates sums. A DbError in the first pass shows its message and leaves the
// previous grid and its margin rows as they were.
void TfrmRepUtilidadporCompra::LlenaUtilidad() {
    QTableView *g = ui->grdRepCompras;
    ModeloRejilla *m = Modelo(g);
    using F = qv::reports::FilasAgencia;
    // The kinds a row places, by their first column.
    enum Clase { Ninguna = -1, Factura = 0, Recibo = 1, Compra = 2 };
    // Each document's figures, converted before the grid is touched (a
    // value that is not one stops the run there); its name is read from the
    // procedure's row while the grid fills.
    struct Fila {
        int idCompra;
        qint64 numCompra;
        // Month of the purchase's fechamaxcompra, not of this document's own date, so all the
        // documents of a purchase count in the same month.
        int mes;
        Clase clase;
        QDate fecha;
        Currency total;
        const F::Fila *r;
    };
    QList<Fila> filas;
    const QString busqueda = TipoBusqueda();
    qv::db::StoredProc &p = stpAgcia->RepComprasUtilidad;
    int cCliente = 0, cProveedor = 0;
    try {
        p.clearParams();
        p.setParam(QStringLiteral("pTipoBusqueda"), busqueda);
        // Folio and months are both sent whatever the search; pTipoBusqueda tells the procedure
        // which one was chosen.
        p.setParam(QStringLiteral("pNumCompra"), Folio);
        p.setParam(QStringLiteral("pEjercicio"), EjercicioRep);
        p.setParam(QStringLiteral("pMesInicial"), MesInicial);
        p.setParam(QStringLiteral("pMesFinal"), MesFin);
        p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        p.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        p.execute();
        // Each column found once, the rows read by position; a purchase's
        // month read on its first row.
        const F t(p.rows());
        const int cIDCompra = t.columna("idcompra"), cNumCompra = t.columna("numcompra"),
                  cFechaMax = t.columna("fechamaxcompra"), cTipo = t.columna("tipodocumento"),
                  cFecha = t.columna("fecha"), cTotal = t.columna("totalpagardet");
        cCliente = t.columna("nomclientevta"), cProveedor = t.columna("nomproveedorprov");
        filas.reserve(qsizetype(t.filas().size()));
        int compra = 0, mes = 0;
        for (const F::Fila &r : t.filas()) {
            const int id = int(F::entero(r, cIDCompra));
            // Rows of one purchase must come together, since a change of id is what marks a new
            // one. The isEmpty test makes the first row read its month even if its id is 0.
            if (id != compra || filas.isEmpty()) {
                compra = id;
                mes = F::dia(r, cFechaMax).month();
            }
            const QString tipo = F::texto(r, cTipo).trimmed().toUpper();
            // A row of another type is kept as Ninguna: it can still open its purchase's block,
            // but it places no cells and adds to no sum.
            const Clase clase = tipo == QLatin1String("FACTURA")  ? Factura
                                : tipo == QLatin1String("RECIBO") ? Recibo
                                : tipo == QLatin1String("COMPRA") ? Compra
                                                                  : Ninguna;
            filas << Fila{id, F::entero(r, cNumCompra), mes, clase, F::dia(r, cFecha), F::importe(r, cTotal), &r};
        }
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    QuitaRenglones(g);
    m->inicia();
    m->recorta(kFijasUtil);
    // Row numbers of the previous run would draw borders in the wrong places and break the
    // ascending order EsMargen relies on.
    FilasMargen.clear();
    const auto miles = [](Currency c) { return formato::miles(c); };
    QList<std::pair<int, int>> uniones;  // (row, first column) merged over two columns
    Currency facturas, recibos, compras;
    Currency mesFacturas, mesRecibos, mesCompras, mesMargen;
    const auto margenEn = [&](int r, const QString &texto, Currency margen, bool une) {
        m->ponCelda(kCompras, r, texto);
        m->ponCelda(kCompras + 2, r, miles(margen));
        // A margin of exactly zero takes the positive colour; only one below zero is red.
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
    // Must run before cierraMes, because the month's sums grow only here. With invoices 1,000,
    // receipts 200 and purchases 900 the margin is 300, which is added to mesMargen; the three
    // purchase sums then return to zero for the next block.
    const auto cierraCompra = [&] {
        const Currency margen = facturas + recibos - compras;
        mesMargen += margen;
        mesFacturas += facturas, mesRecibos += recibos, mesCompras += compras;
        totalesEn(QStringLiteral("TOTALES"), facturas, recibos, compras);
        margenEn(m->agregaFila(), QStringLiteral("MARGEN DE UTILIDAD"), margen, true);
        facturas = recibos = compras = Currency();
    };
    // A month outside 1 to 12, such as the 0 an invalid date gives, is written without a name.
    // `ultimo` only decides whether the margin's label is merged over two columns.
    const auto cierraMes = [&](int mes, bool ultimo) {
        const QString nombre = mes >= 1 && mes <= 12 ? func->NombreMes(mes).toUpper() : QString();
        totalesEn(QStringLiteral("TOTALES ") + nombre, mesFacturas, mesRecibos, mesCompras);
        margenEn(m->agregaFila(), QStringLiteral("MARGEN DE UTILIDAD ") + nombre, mesMargen, ultimo);
        mesFacturas = mesRecibos = mesCompras = mesMargen = Currency();
    };
    uniones.reserve(filas.size() / 2 + 8);
    m->reservaFilas(int(filas.size()) + 8);
    // The rows each kind has filled in the current block: its next document
    // goes in the first row of the block whose three cells of that kind are
    // blank, and every cell placed holds a text (a date and an amount), so
    // that row is the block's first plus the count.
    int puestas[3] = {0, 0, 0};
    // Zero in `actual` and `mesAnterior` means that nothing has come before, so there is nothing
    // to close.
    int actual = 0, mesAnterior = 0, inicioBloque = 0;
    for (const Fila &f : filas) {
        if (f.idCompra != actual) {
            // The order matters: the purchase closes into its month, then the month closes if it
            // changed, then comes one blank row, then the new block. That leaves the new folio
            // exactly two rows below the last margin, which is where the border callbacks look for
            // it.
            if (actual != 0) cierraCompra();
            // Rows must also come grouped by month, because a month that reappeared later would be
            // totalled a second time.
            if (mesAnterior != 0 && mesAnterior != f.mes) cierraMes(mesAnterior, false);
            if (actual != 0) m->agregaFila();
            inicioBloque = m->agregaFila();
            m->ponCelda(1, inicioBloque, QString::number(f.numCompra));
            m->ponNegrita(inicioBloque);
            puestas[0] = puestas[1] = puestas[2] = 0;
        }
        // Each kind in its own three columns, its amount into its sum.
        static constexpr int kColumna[3] = {kFacturas, kRecibos, kCompras};
        Currency *const suma[3] = {&facturas, &recibos, &compras};
        if (f.clase != Ninguna) {
            const int clase = f.clase, col = kColumna[clase];
            *suma[clase] += f.total;
            // Kinds fill side by side: in a block starting at row 10 with two invoices and one
            // purchase, the invoices take rows 10 and 11 and the purchase takes row 10.
            int r = inicioBloque + puestas[clase]++;
            // A row is added only when this kind runs past the rows other kinds have already
            // opened in the block.
            if (r >= m->rowCount()) r = m->agregaFila();
            m->ponCelda(col, r, formato::fecha(f.fecha));
            m->ponCelda(col + 1, r, F::texto(*f.r, f.clase == Compra ? cProveedor : cCliente));
            m->ponCelda(col + 2, r, miles(f.total));
        }
        actual = f.idCompra;
        mesAnterior = f.mes;
    }
    // No later row closes the last purchase, so it is closed here. When the procedure returns no
    // rows this still writes a total and a margin of zero.
    cierraCompra();
    // A single purchase would only repeat its own totals, so the month's are left out.
    if (busqueda.trimmed().toUpper() != QStringLiteral("COMPRA INDIVIDUAL")) cierraMes(mesAnterior, true);
    m->termina();
    p.close();
    for (const auto &[r, c] : uniones) UneCeldas(g, r, c, 2);
}

// Clears the typed values only; the grid, Titulo and the values of the last run stay. The focus
// goes to the first field of the panel on show.
void TfrmRepUtilidadporCompra::btnCancelarClick() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumCompra, u->edtInicial, u->edtFinal, u->edtEjercicio}) e->clear();
    if (u->pnlNumCompra->isVisible())
        u->edtNumCompra->setFocus();
    else
        u->edtInicial->setFocus();
}

QStringList TfrmRepUtilidadporCompra::Titulos() const {
    // The frame puts the print date and the company above.
    return {QStringLiteral("MARGEN DE UTILIDAD")};
}

// Uses the title of the last run, with its folio or months, whereas preview and printing use the
// fixed line from Titulos. The columns listed are the three amounts: 5, 9 and 13.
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

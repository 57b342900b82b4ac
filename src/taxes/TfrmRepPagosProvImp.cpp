/*
 * Shows a year's provisional tax payments as blocks of twelve month rows in one grid, and lets the
 * user type and record the withholding blocks. One table of blocks fixes the row positions,
 * headings and tax names, and loading, editing, recalculating and saving all turn a row into a
 * block and month through it. Running a year reads the declarations from the database; types with
 * a place below the report go to a second model that no view displays. Edits pass through a check,
 * a cell handler and a row recalculation, and saving later walks the grid and stores the rows that
 * qualify. Rows already stored stay closed until the password sets the modify flag.
 */
#include "taxes/TfrmRepPagosProvImp.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepPagosProvImp.h"

#include <QTableView>

TfrmRepPagosProvImp *frmRepPagosProvImp = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPagosProvImp, frmRepPagosProvImp, QV_MODO(Origen), QV_MODO(Ejercicio))

using VentanaPagosProv = TfrmRepPagosProvImp;

namespace {

// One tax block of the report. The block takes fourteen rows: title, header and twelve months, so
// the month rows run from titulo + 2 to titulo + 13.
struct BloqueImpuesto {
    int titulo;  // title row; the header follows, then January..December
    const char *caption;
    // Key of the block in the database: loading compares it with tipoimpuesto and saving looks up
    // the tax type id by it, so the text must match the stored name exactly, unlike caption, which
    // is only displayed.
    const char *tipo;
    // Headings of columns 2 and 7 for this tax. They are ignored when esIVA is set, because that
    // block has its own full list of headings.
    const char *col2;
    const char *col7;
    // Whether the user may type in the month rows; btnGuardarClick skips the blocks where this is
    // false, so they are display only.
    bool editable;
    // Selects the other column layout: IVA has a balance in favour and one to pay in columns 3 and
    // 4, and no running total in column 6.
    bool esIVA;
    int hastaColumna;  // the title's merge
};

// Titles must stay at least fourteen rows apart or the blocks overlap: the first has its title at
// 2, its months at 4 to 15, and the next title is at 16. The last block ends at row 101, before
// the first row used by the hidden model, 103.
const BloqueImpuesto kBloques[] = {
    {2, "ISR PROPIO PAGADO", "ISR", "ISR", "ISR A CGO", false, false, 17},
    {16, "IETU PAGADO DEL MES", "IETU", "IETU", "IETU A CGO", false, false, 17},
    {30, "IVA PAGADO", "IVA", "IVA", "", false, true, 15},
    {45, "RET. ISR POR SALARIOS PAGADAS", "Ret. Sal", "ISPT", "ISPT A CGO", true, false, 17},
    {59, "RET. ISR POR HONORARIOS PAGADOS", "Ret. ISR (10%) Honorarios", "RET. ISR", "RET. A CGO", true, false, 17},
    {73, "RET. ISR  POR ARRENDAMIENTOS PAGADOS", "Ret. ISR (10%) Arrendamiento", "RET. ISR", "RET. A CGO", true, false,
     17},
    {88, "IVA OTRAS RETENCIONES PAGADAS", "IVA con otras Retenciones Pagadas", "RET. IVA", "RET. A CGO", true, false,
     17},
};

const char *const kMesesImp[] = {"Enero", "Febrero", "Marzo", "Abril",   "Mayo", "Junio",
                                 "Julio", "Agosto",  "Sep.",  "Octubre", "Nov.", "Dic."};

// Finds the block whose month rows contain the row, or null for titles, headers and gaps. Row 47
// gives the block titled at 45 (its January), while row 46 is that block's header and gives null.
const BloqueImpuesto *bloqueDeFila(int fila) {
    for (const BloqueImpuesto &b : kBloques)
        if (fila >= b.titulo + 2 && fila <= b.titulo + 13) return &b;
    return nullptr;
}

// 1 January 1900 stands for "no date": GuardaImpuesto writes it when a date cell is blank or
// unreadable, and here it turns back into a blank cell.
QString fechaTexto(const QDate &d) {
    return !d.isValid() || d == QDate(1900, 1, 1) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The sub-blocks of the withholdings below the report: tax type, first
// column (IMPORTE, then ACUM. and the date) and the column of its id.
struct SubBloqueOculto {
    const char *tipo;
    int columna;
    int colId;
};
// The column groups 1-3, 5-7 and 9-11 must not overlap, since subBloqueDe identifies the group by
// column alone. The three share the same month rows, so each needs its own id column.
const SubBloqueOculto kSubBloques[] = {{"IDE", 1, 18}, {"Ret. ISR Bancos", 5, 20}, {"Subsidio al empleo", 9, 22}};
constexpr int kTercerosMes0 = 105;     // January is row 106
constexpr int kRetencionesMes0 = 120;  // January is row 121

// Finds the group that a column belongs to: column 6 falls in 5-7 and gives "Ret. ISR Bancos";
// column 4 lies between groups and gives null.
const SubBloqueOculto *subBloqueDe(int col) {
    for (const SubBloqueOculto &s : kSubBloques)
        if (col >= s.columna && col <= s.columna + 2) return &s;
    return nullptr;
}

// Background of a row that has a stored record, set both on loading and after a successful save.
QColor azulGuardado() {
    return QColor(216, 228, 248);
}

// The number of a cell (blank is 0); false for a text that is no number.
bool numeroDe(const QString &texto, qint64 &raw) {
    // The output is assigned only when the conversion succeeds, so callers start it at 0 and can
    // add it whatever the cell holds.
    try {
        raw = qv::importeDeTexto(texto).raw();
        return true;
    } catch (const qv::TextConversionError &) {
        return false;
    }
}

}  // namespace

// FormCreate comes last because it fills and hides widgets that setupUi must have created first.
TfrmRepPagosProvImp::TfrmRepPagosProvImp(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepPagosProvImp>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { ui->btnEjecutar->click(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaPagosProv::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaPagosProv::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaPagosProv::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaPagosProv::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaPagosProv::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaPagosProv::btnSalirClick);
    connect(u->btnModificar, &QPushButton::clicked, this, &VentanaPagosProv::btnModificarClick);
    connect(u->btnGuardar, &QPushButton::clicked, this, &VentanaPagosProv::btnGuardarClick);
    FormCreate();
}

// Defined here because destroying the unique_ptr needs the complete Ui type, which the generated
// ui header provides in this file.
TfrmRepPagosProvImp::~TfrmRepPagosProvImp() = default;

// The company name has to be set before PreparaGrid, which puts it in the grid's title. The form
// starts with stored rows closed to editing.
void TfrmRepPagosProvImp::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    Ejercicio = Hoy().year();
    PreparaGrid();
    PreparaOcultos();
    PonModificable(false);
}

// Keeps the flag and the visible notice in step, so EsModificable should be changed through this
// method and not assigned directly.
void TfrmRepPagosProvImp::PonModificable(bool si) {
    EsModificable = si;
    ui->stxEsModificable->setVisible(si);
}

// Builds the fixed skeleton of the report from kBloques: headings, month names, colours, alignment
// and edit handlers. The loading code relies on these rows existing, since it writes to computed
// row numbers without adding any.
void TfrmRepPagosProvImp::PreparaGrid() {
    QList<Encabezado> encabezados;
    static const char *const columnas[] = {
        "MES",          "TIPO DECL.", "",          "PAGO ANT.",  "F. DE OP.",     "No. DE OP.",
        "ACUM.",        "",           "ACTUALIZ.", "RECARGOS",   "SUBSIDIO",      "COMPENS. ISR",
        "COMPENS. IDE", "A PAGAR",    "F. DE OP.", "No. DE OP.", "LINEA CAPTURA", "F. PAGO"};
    static const char *const columnasIVA[] = {
        "MES",          "TIPO DECL.", "IVA",         "IVA FR APLIC.", "A CARGO",       "PAGO ANT.",
        "F.DE OP.",     "No DE OP.",  "IVA A PAGAR", "ACTUALZ.",      "RECARG.",       "COMPENS. ISR",
        "COMPENS. IDE", "A PAGAR",    "F. DE OP.",   "No. DE OP.",    "LINEA CAPTURA", "F. PAGO"};
    for (const BloqueImpuesto &b : kBloques) {
        encabezados << Encabezado{b.titulo, 0, QString::fromLatin1(b.caption), 1, b.hastaColumna + 1};
        for (int c = 0; c <= 17; ++c) {
            // Both lists have 18 entries, for columns 0 to 17. Outside IVA, the entries for
            // columns 2 and 7 are blank placeholders filled from the block, and IETU shows "TOTAL"
            // in column 10 where the others show the subsidy.
            QString t = QString::fromLatin1(b.esIVA ? columnasIVA[c] : columnas[c]);
            if (!b.esIVA && c == 2) t = QString::fromLatin1(b.col2);
            if (!b.esIVA && c == 7) t = QString::fromLatin1(b.col7);
            if (!b.esIVA && c == 10 && QByteArray(b.tipo) == "IETU") t = QStringLiteral("TOTAL");
            encabezados << Encabezado{b.titulo + 1, c, t};
        }
    }
    QList<int> anchos{65};
    for (int c = 1; c < kColumnas; ++c) anchos << (c == 16 ? 150 : 105);
    ModeloRejilla *m = PreparaRejilla(ui->grdImpuestos, kColumnas, 2, NombreEmpresa.toUpper(),
                                      QStringLiteral("REPORTE DE STATUS DE IMPUESTOS"), encabezados, anchos);
    m->inicia();
    while (m->rowCount() < kFilas) m->agregaFila();
    for (const BloqueImpuesto &b : kBloques) {
        m->ponFondo(b.titulo, 0, 17, palette().color(QPalette::Button));
        m->ponFondo(b.titulo + 1, 0, 17, palette().color(QPalette::Button));
        // Month rows begin two below the title: for the block at 45, January is 45 + 1 + 1 = 47
        // and December is 58.
        for (int mes = 1; mes <= 12; ++mes) m->ponCelda(0, b.titulo + 1 + mes, QString::fromLatin1(kMesesImp[mes - 1]));
    }
    for (int f = 0; f < kFilas; ++f) m->ponNegrita(f);
    for (int c = 2; c <= 13; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    // The model passes column then row, while the form's methods take row then column, so the
    // arguments are swapped in both handlers.
    m->editable = [this](int c, int f) { return grdImpuestosCanEditCell(f, c); };
    m->editado = [this](int c, int f, const QString &t) { return grdImpuestosEditCellDone(f, c, t); };
    m->termina();
    // The two title rows span the report columns only.
    ui->grdImpuestos->setSpan(0, 0, 1, 18);
    ui->grdImpuestos->setSpan(1, 0, 1, 18);
    // Columns from 18 on carry working data of the row, such as the record id and the edit mark,
    // and are not for the user.
    for (int c = 18; c < kColumnas; ++c) ui->grdImpuestos->setColumnHidden(c, true);
    ui->grdImpuestos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed);
    // Full borders go to the headings and to the month name of each block row; the other cells get
    // none. Rows 0 to 2 are the two report titles and the first block's title.
    PonBordes(ui->grdImpuestos, [](int c, int f) {
        if (f <= 2) return int(Todos);
        for (const BloqueImpuesto &b : kBloques)
            if (f == b.titulo || f == b.titulo + 1) return int(Todos);
        return bloqueDeFila(f) && c == 0 ? int(Todos) : 0;
    });
}

// Creates the model for the third-party operations and the withholdings by bank and payroll. It
// keeps the report's row numbering, so its first heading sits at row 103 and the rows above are
// left blank.
void TfrmRepPagosProvImp::PreparaOcultos() {
    ocultos_ = std::make_unique<ModeloRejilla>(kColumnas + 1);
    ModeloRejilla *m = ocultos_.get();
    while (m->rowCount() < kFilasOcultas) m->agregaFila();
    // Writes the texts in consecutive columns from the given one; an empty text still takes up a
    // column, as the gap at column 3 of the third-party headings does.
    auto pon = [m](int f, int desde, std::initializer_list<const char *> textos) {
        int c = desde;
        for (const char *t : textos) m->ponCelda(c++, f, QString::fromLatin1(t));
    };
    pon(103, 0, {"OPERACIONES CON TERCEROS"});
    pon(104, 1, {"DATOS DEL SISTEMA"});
    pon(104, 4, {"DECLARADO"});
    pon(105, 0, {"MES", "ACTIV.PAG.", "IVA ACRED.", "", "ACTIV.PAG.", "IVA ACRED.", "F. DE PRES.", "No. DE OP."});
    pon(119, 0, {"IDE RETENIDO"});
    pon(119, 5, {"ISR RET. X EL BANCO"});
    pon(119, 9, {"SUBSIDIO AL EMPLEO"});
    pon(120, 1, {"IMPORTE", "ACUM.", "FECHA RET."});
    pon(120, 5, {"IMPORTE", "ACUM.", "F. DE OP."});
    pon(120, 9, {"IMPORTE", "ACUM.", "NOMINA"});
    for (int mes = 1; mes <= 12; ++mes)
        for (int f : {kTercerosMes0 + mes, kRetencionesMes0 + mes})
            m->ponCelda(0, f, QString::fromLatin1(kMesesImp[mes - 1]));
}

// Places a record whose type has no block in the report. Third-party operations fill one row per
// month; the withholdings fill three columns of a shared month row. A type found in neither is
// ignored. The query must already be on the record to place.
void TfrmRepPagosProvImp::CargaOculto(int mes, const QString &tipo, const qv::db::Query &q) {
    ModeloRejilla *m = ocultos_.get();
    auto imp = [&](const char *c) { return Importe(q.field(QString::fromLatin1(c)).asCurrency().raw()); };
    const QString id = QString::number(q.field(QStringLiteral("idimpuesto")).asInteger());
    if (tipo == QLatin1String("Operaciones con Terceros")) {
        const int f = kTercerosMes0 + mes;
        const QStringList v = {imp("activopagsis"),
                               imp("ivaacredsis"),
                               QString(),
                               imp("activopagdec"),
                               imp("ivaacreddec"),
                               q.field(QStringLiteral("fechaop")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                               q.field(QStringLiteral("numoperacion")).asString()};
        for (int c = 1; c <= 7; ++c) m->ponCelda(c, f, v[c - 1]);
        m->ponCelda(kColId, f, id);
        m->ponCelda(kColMarca, f, QString());
        return;
    }
    for (const SubBloqueOculto &s : kSubBloques) {
        if (tipo != QLatin1String(s.tipo)) continue;
        const int f = kRetencionesMes0 + mes;
        m->ponCelda(s.columna, f, imp("cantidadpagada"));
        qint64 acumulado = 0;
        // The running total adds the amounts from January down to this month, which works because
        // the query delivers months in ascending order. With 100 in January and 50 in March, March
        // shows 150.
        for (int r = kRetencionesMes0 + 1; r <= f; ++r) acumulado += ImporteDeCelda(m->celda(s.columna, r));
        m->ponCelda(s.columna + 1, f, Importe(acumulado));
        m->ponCelda(s.columna + 2, f, fechaTexto(q.field(QStringLiteral("fechapago")).asDate()));
        m->ponCelda(s.colId, f, id);
    }
}

void TfrmRepPagosProvImp::FormShow() {
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtEjercicio->setFocus();
}

// A year that cannot be read, or is 1900 or earlier, leaves the grid as it was.
void TfrmRepPagosProvImp::btnEjecutarClick() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (Ejercicio > 1900) CargaImpuestos();
}

// Reads the year's records of the current company and branch and writes each on the row of its
// block and month. When a month has several declarations, each overwrites the previous one, so the
// ORDER BY decides which stays visible.
void TfrmRepPagosProvImp::CargaImpuestos() {
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    // One read of the year, in the order that makes the last declaration of
    // a tax and month the one shown.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idimpuesto, tipoimpuesto, mes, tipodeclaracion, fechaop, numoperacion, "
                       "totalcontribuciones, impuesto, ivaafavor, ivaacargo, pagoant, fechaopant, "
                       "numoperacionant, impacargo, actualizacion, recargos, total, subsidio, "
                       "compensacionisr, compensacionide, lineacaptura, fechapago, activopagsis, ivaacredsis, "
                       "activopagdec, ivaacreddec, cantidadpagada "
                       "FROM vista_impuestos_datos_principales WHERE ejercicio = :y AND idempresa = :e "
                       "AND idsucursal = :s ORDER BY ejercicio, mes, idtipoimpuesto, tipoimpuesto, "
                       "fechaop, numoperacion"));
    q.bind(QStringLiteral("y"), Ejercicio)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    m->inicia();
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(QStringLiteral("tipoimpuesto")).asString();
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        const BloqueImpuesto *b = nullptr;
        for (const BloqueImpuesto &x : kBloques)
            if (tipo == QLatin1String(x.tipo)) b = &x;
        // The month goes straight into the row calculation, so a value outside 1 to 12 would land
        // on a heading or in another block.
        if (mes < 1 || mes > 12) continue;
        if (!b) {
            CargaOculto(mes, tipo, q);
            continue;
        }
        // For example, March of the block titled at 2 goes to row 2 + 1 + 3 = 6.
        const int f = b->titulo + 1 + mes;
        auto imp = [&](const char *c) { return Importe(q.field(QString::fromLatin1(c)).asCurrency().raw()); };
        auto txt = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        auto fecha = [&](const char *c) { return fechaTexto(q.field(QString::fromLatin1(c)).asDate()); };
        const QString tipoDecl = txt("tipodeclaracion");
        const qv::Currency pagoAnt = q.field(QStringLiteral("pagoant")).asCurrency();
        // A NORMAL declaration with no positive earlier payment shows a blank; other kinds of
        // declaration show the amount even when it is zero.
        const QString pagoAntTexto = tipoDecl.trimmed().toUpper() == QLatin1String("NORMAL") && pagoAnt.raw() <= 0
                                         ? QString()
                                         : Importe(pagoAnt.raw());
        const QString fechaOp = q.field(QStringLiteral("fechaop")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Columns 1-10 differ between the IVA block and the others; 11-17
        // are the same in every block.
        QStringList v;
        if (b->esIVA) {
            v = {tipoDecl,
                 imp("impuesto"),
                 imp("ivaafavor"),
                 imp("ivaacargo"),
                 pagoAntTexto,
                 fecha("fechaopant"),
                 txt("numoperacionant"),
                 imp("impacargo"),
                 imp("actualizacion"),
                 imp("recargos")};
        } else {
            const bool ietu = QByteArray(b->tipo) == "IETU";
            // This list and the IVA one must both have exactly ten entries, because the seven
            // common ones are appended after them and the writing loop reads positions 0 to 16.
            // The blank sixth entry holds the place of the running total.
            v = {tipoDecl,
                 imp("impuesto"),
                 pagoAntTexto,
                 fecha("fechaopant"),
                 txt("numoperacionant"),
                 QString(),
                 imp("impacargo"),
                 imp("actualizacion"),
                 imp("recargos"),
                 ietu ? imp("total") : imp("subsidio")};
        }
        v << imp("compensacionisr") << imp("compensacionide") << imp("totalcontribuciones") << fechaOp
          << txt("numoperacion") << txt("lineacaptura") << fecha("fechapago");
        for (int c = 1; c <= 17; ++c) m->ponCelda(c, f, v[c - 1]);
        if (!b->esIVA) {
            qint64 acumulado = 0;
            // Summing the visible cells counts only the last declaration of each month. If January
            // is first 1,000 and then replaced by 1,200, a February of 500 accumulates 1,700, not
            // 2,700.
            for (int r = b->titulo + 2; r <= f; ++r) acumulado += ImporteDeCelda(m->celda(2, r));
            m->ponCelda(6, f, Importe(acumulado));
        }
        m->ponCelda(kColId, f, QString::number(q.field(QStringLiteral("idimpuesto")).asInteger()));
        // A freshly loaded row carries no edit mark, so saving does not store it again unless the
        // user changes it.
        m->ponCelda(kColMarca, f, QString());
        m->ponFondo(f, 1, 17, azulGuardado());
    }
    m->termina();
}

// Decides whether a cell may be edited. A row without an id is new and open; one with an id needs
// the modify flag. Rows from kPrimeraOculta on are looked up in the hidden model, where each
// withholding group has its own id and can be open while its neighbours are closed.
bool TfrmRepPagosProvImp::grdImpuestosCanEditCell(int fila, int col) const {
    if (fila >= kPrimeraOculta) {
        const ModeloRejilla *m = ocultos_.get();
        if (fila > kTercerosMes0 && fila <= kTercerosMes0 + 12)
            return col >= 1 && col <= 7 && (m->celda(kColId, fila).trimmed().isEmpty() || EsModificable);
        const SubBloqueOculto *s = subBloqueDe(col);
        if (fila > kRetencionesMes0 && fila <= kRetencionesMes0 + 12 && s)
            return m->celda(s->colId, fila).trimmed().isEmpty() || EsModificable;
        return false;
    }
    const BloqueImpuesto *b = bloqueDeFila(fila);
    if (!b || !b->editable || col < 1 || col > 17) return false;
    const ModeloRejilla *m = Modelo(ui->grdImpuestos);
    // A row with a payment date is closed even when the modify flag is on.
    if (!m->celda(17, fila).trimmed().isEmpty()) return false;
    return m->celda(kColId, fila).trimmed().isEmpty() || EsModificable;
}

// Takes the text typed in a cell: rejects a non-number in a numeric column before anything is
// written, stores the text and refreshes what depends on it. It assumes grdImpuestosCanEditCell
// has already accepted the cell.
bool TfrmRepPagosProvImp::grdImpuestosEditCellDone(int fila, int col, const QString &texto) {
    static const QSet<int> numericas{2, 3, 6, 7, 8, 9, 10, 11, 12, 13};
    // Below the report: the third-party rows take numbers in columns 1-5;
    // the withholding rows a number in each IMPORTE column.
    const bool oculta = fila >= kPrimeraOculta;
    const SubBloqueOculto *s = oculta && fila > kRetencionesMes0 ? subBloqueDe(col) : nullptr;
    // Three cases: report rows use the set above, withholding rows want a number only in the
    // group's first column, and third-party rows in columns 1 to 5, leaving 6 and 7 for the date
    // and operation number.
    const bool numerica = !oculta ? numericas.contains(col) : s ? col == s->columna : col <= 5;
    qint64 sinUso = 0;
    if (numerica && !numeroDe(texto, sinUso)) {
        qv::ui::message(QStringLiteral("'%1' no es un valor numérico válido.").arg(texto.trimmed()));
        return false;
    }
    if (oculta) {
        ModeloRejilla *o = ocultos_.get();
        o->ponCelda(col, fila, texto);
        if (!s) {
            o->ponCelda(kColMarca, fila, QStringLiteral("Modifica"));
            return true;
        }
        qint64 acumulado = 0;
        for (int r = kRetencionesMes0 + 1; r <= fila; ++r) {
            qint64 v = 0;
            // A cell whose text is not a number counts as 0 instead of stopping the sum.
            acumulado += numeroDe(o->celda(s->columna, r), v) ? v : 0;
        }
        o->ponCelda(s->columna + 1, fila, Importe(acumulado));
        return true;
    }
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    m->ponCelda(col, fila, texto);
    if (m->celda(17, fila).trimmed().isEmpty()) m->ponCelda(kColMarca, fila, QStringLiteral("Modifica"));
    RecalculaRenglon(fila);
    m->avisaFilas(fila, fila);
    return true;
}

// Recomputes the three derived columns of a row: charge (7), running total (6) and amount to pay
// (13). It runs after every edit in the report rows, so a figure typed directly in one of those
// three is replaced.
void TfrmRepPagosProvImp::RecalculaRenglon(int fila) {
    const BloqueImpuesto *b = bloqueDeFila(fila);
    if (!b) return;
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    auto n = [m](int c, int f) {
        qint64 v = 0;
        return numeroDe(m->celda(c, f), v) ? v : 0;
    };
    // With a tax of 1,000 and an earlier payment of 200 the charge is 800. Adding 10 of update and
    // 20 of surcharges, then taking off 50 of subsidy and 30 of IDE compensation, gives 750 to
    // pay. Nothing stops these results at zero, so they can be negative.
    const qint64 cargo = n(2, fila) - n(3, fila);
    m->ponCelda(7, fila, Importe(cargo));
    qint64 acumulado = 0;
    for (int r = b->titulo + 2; r <= fila; ++r) acumulado += n(2, r) - n(3, r);
    m->ponCelda(6, fila, Importe(acumulado));
    m->ponCelda(13, fila, Importe(cargo + n(8, fila) + n(9, fila) - n(10, fila) - n(11, fila) - n(12, fila)));
}

// Locks the form before asking, so a wrong password also withdraws a permission granted earlier.
void TfrmRepPagosProvImp::btnModificarClick() {
    PonModificable(false);
    const std::optional<QString> clave = qv::ui::inputBox(
        QStringLiteral("SE REQUIERE CONTRASEÑA"), QStringLiteral("Introduzca la contraseña para modificar:"), {}, true);
    if (clave.value_or(QString()) == dbmAdministrativo->ClaveModificar)
        PonModificable(true);
    else
        qv::ui::message(QStringLiteral("La clave no es correcta"));
}

// Stores the editable rows one at a time; a failed row shows its message and the loop goes on with
// the next. A single success is enough to lock the form again, so further changes to stored rows
// need the password.
void TfrmRepPagosProvImp::btnGuardarClick() {
    HuboRegistro = false;
    const ModeloRejilla *m = Modelo(ui->grdImpuestos);
    for (int f = 4; f < m->rowCount(); ++f) {
        const BloqueImpuesto *b = bloqueDeFila(f);
        if (!b || !b->editable) continue;
        // A row with an id is stored only if the modify flag is on and the row was edited; a row
        // without an id goes on to the next test.
        if (!m->celda(kColId, f).trimmed().isEmpty() && !(EsModificable && !m->celda(kColMarca, f).trimmed().isEmpty()))
            continue;
        // Skips months left blank, which would otherwise be recorded as empty declarations.
        if (m->celda(2, f).trimmed().isEmpty() && m->celda(13, f).trimmed().isEmpty()) continue;
        GuardaImpuesto(f);
    }
    if (HuboRegistro) PonModificable(false);
}

// Copies a grid row into a tax record and registers it. The row must be a month row of a block,
// because the result of bloqueDeFila is used without a null check. The running total is not passed
// on, since it is derived from the other rows.
void TfrmRepPagosProvImp::GuardaImpuesto(int fila) {
    const BloqueImpuesto *b = bloqueDeFila(fila);
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    auto imp = [m, fila](int c) {
        qint64 v = 0;
        return qv::Currency::fromRaw(numeroDe(m->celda(c, fila), v) ? v : 0);
    };
    auto fecha = [m, fila](int c) {
        const QDate d = QDate::fromString(m->celda(c, fila).trimmed(), QStringLiteral("dd/MM/yyyy"));
        return QDateTime(d.isValid() ? d : QDate(1900, 1, 1), QTime(0, 0));
    };
    Tfunc::Impuesto i;
    i.idEmpresa = dbmAdministrativo->IDEmpresa;
    i.idSucursal = dbmAdministrativo->IDSucursal;
    i.idTipoImpuesto = func->IDTipoImpuestoPorNombre(QString::fromLatin1(b->tipo));
    i.ejercicio = Ejercicio;
    // Inverse of the row calculation used on loading: row 49 of the block titled at 45 gives 49 -
    // 46 = 3, March.
    i.mes = fila - (b->titulo + 1);
    i.tipoDeclaracion = m->celda(1, fila);
    i.numDeclaracion = 0;
    i.fechaPago = fecha(14);
    i.numOperacion = m->celda(15, fila);
    i.idBanco = 0;
    i.totalImpuesto = imp(2);
    i.actualizacion = imp(8);
    i.recargos = imp(9);
    i.totalContribuciones = imp(13);
    i.cantidadPagada = qv::Currency();
    i.estadoRegistro = QStringLiteral("Activo");
    i.formaPago = QString();
    i.impuesto = imp(2);
    i.pagoAnt = imp(3);
    i.fechaPagoAnt = fecha(4);
    i.numOperacionAnt = m->celda(5, fila);
    i.impACargo = imp(7);
    i.subsidio = imp(10);
    i.compensacionISR = imp(11);
    i.compensacionIDE = imp(12);
    i.lineaCaptura = m->celda(16, fila).trimmed();
    const int id = func->AltaImpuesto(i);
    // A positive id means the record was stored. Writing it in the row makes the row count as
    // existing from then on, so a second save does not register it again by itself.
    if (id > 0) {
        HuboRegistro = true;
        m->ponCelda(kColId, fila, QString::number(id));
        m->ponFondo(fila, 1, 17, azulGuardado());
        m->avisaFilas(fila, fila);
    } else {
        qv::ui::message(func->MensajeError + QStringLiteral("Hubo errores en el registro del impuesto"));
    }
}

// Blanks the month rows on screen, hidden columns included, and restores their background. Column
// 0 is spared to keep the month names. Neither the database nor the hidden model is touched.
void TfrmRepPagosProvImp::btnCancelarClick() {
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    m->inicia();
    for (const BloqueImpuesto &b : kBloques)
        for (int f = b.titulo + 2; f <= b.titulo + 13; ++f) {
            for (int c = 1; c < kColumnas; ++c) m->ponCelda(c, f, QString());
            m->ponFondo(f, 1, 17, palette().color(QPalette::Base));
        }
    m->termina();
}

namespace {
// Title shared by the preview and the printout, so both carry the same text.
QString tituloPagosProv(int ejercicio) {
    return QStringLiteral("REPORTE PAGOS PROV. DE IMPUESTOS EJERCICIO ") + QString::number(ejercicio);
}
}  // namespace

void TfrmRepPagosProvImp::btnEnviarXLSClick() {
    QSet<int> importes;
    // Columns 2 to 13 are passed as the amount columns, the same range that PreparaGrid aligns to
    // the right.
    for (int c = 2; c <= 13; ++c) importes << c;
    ExportaExcel(ui->grdImpuestos,
                 QStringLiteral("REP. PAGOS PROV. DE IMPUESTOS EJERCICIO ") + QString::number(Ejercicio) + u' ' +
                     NombreEmpresa.toUpper(),
                 importes);
}

void TfrmRepPagosProvImp::btnVistaPreviaClick() {
    VistaPrevia(ui->grdImpuestos, {tituloPagosProv(Ejercicio)}, true);
}

void TfrmRepPagosProvImp::btnImprimirClick() {
    Imprime(ui->grdImpuestos, {tituloPagosProv(Ejercicio)}, true);
}

void TfrmRepPagosProvImp::btnSalirClick() {
    close();
}

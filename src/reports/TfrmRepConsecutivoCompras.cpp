/*
 * Lists supplier invoices month by month on two grids, one for pesos and one for dollars, grouped
 * by supplier with subtotals and a grand total. btnEjecutarClick checks the months and year, sets
 * FechaInicial and FechaFinal, fills both grids through Llena and then has FinesDeProveedor find
 * the rows where each supplier's invoices end, which the border rule needs. The open tab decides
 * the currency for the supplier search, the titles, printing and export, but not for the run.
 * Choosing one supplier takes two steps: rgpTipoReporteClick opens a search window and
 * RecibeProveedor later receives its answer.
 */
#include "reports/TfrmRepConsecutivoCompras.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecutivoCompras.h"

#include <QHash>
#include <QTableView>

TfrmRepConsecutivoCompras *frmRepConsecutivoCompras = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecutivoCompras, frmRepConsecutivoCompras, QV_MODO(TipoProducto))

namespace {
// Sent to the search window as its origin and compared again in RecibeProveedor, so both sides
// must use this same text.
const QString kOrigenCompras = QStringLiteral("Consecutivo-Compras");
// Rows 0 to 3 are headings, so the first supplier heading falls in row 4.
constexpr int kFijasCompras = 4;
// The hidden supplier column of each grid; the amounts from column 2 up to
// the one before it less one (pesos 2-6, dollars 2-8).
int columnaProveedor(bool dolares) {
    // The year and the first month follow in the next two columns, also hidden. This index
    // therefore marks the end of the visible columns as well, and loops over the amounts stop just
    // before it.
    return dolares ? 9 : 7;
}
}  // namespace

TfrmRepConsecutivoCompras::TfrmRepConsecutivoCompras(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepConsecutivoCompras>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c;
    c.rbGeneral = u->rbGeneral, c.rbIndividual = u->rbIndividual, c.lblParte = u->lblProveedor;
    c.btnEjecutar = u->btnEjecutar, c.PageControl = u->PageControl, c.grids = {u->grdCompras, u->grdComprasDlls};
    c.enterPropio = true;
    Conecta(c);
    qv::ui::onEnter(u->edtMesInicial, [this] {
        // The text is read first, because the range test below works on the member and not on the
        // field.
        edtMesInicialExit();
        if (MesInicial >= 1 && MesInicial <= 12) ui->edtMesFinal->setFocus();
    });
    qv::ui::onEnter(u->edtMesFinal, [this] {
        edtMesFinalExit();
        if (MesFinal >= 1 && MesFinal <= 12) ui->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [this] {
        edtEjercicioExit();
        if (func->ValidaEjercicio(Ejercicio))
            ui->btnEjecutar->click();
        else
            qv::ui::message(func->MensajeError);
    });
    connect(u->edtMesInicial, &QLineEdit::editingFinished, this, [this] { edtMesInicialExit(); });
    connect(u->edtMesFinal, &QLineEdit::editingFinished, this, [this] { edtMesFinalExit(); });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    // activated fires when the user picks an entry, not when the index is set from code, which is
    // why FormShow calls cbxTipoProductoChange itself.
    connect(u->cbxTipoProducto, &QComboBox::activated, this, [this] { cbxTipoProductoChange(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    ConectaBotones(this, u);

    const QDate hoy = Hoy();
    MesInicial = MesFinal = hoy.month(), Ejercicio = hoy.year();
    u->edtMesInicial->setText(QString::number(MesInicial));
    u->edtMesFinal->setText(QString::number(MesFinal));
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->cbxTipoProducto->addItems({QStringLiteral("Servicios"), QStringLiteral("Bienes")});
    const QString sujeto = QStringLiteral("CONSECUTIVO DE COMPRAS DE PROVEEDORES");
    // Ten headings but seven widths: the last three columns are hidden in the loop below. The
    // dollar grid does the same with twelve and nine.
    ModeloRejilla *mn = PreparaEstado(
        u->grdCompras, sujeto,
        {QStringLiteral("Fecha"), QStringLiteral("Factura No."), QStringLiteral("Subtotal"), QStringLiteral("I.V.A."),
         QStringLiteral("Ret. IVA"), QStringLiteral("Ret. ISR"), QStringLiteral("Total"), QStringLiteral("PROVEEDOR"),
         QStringLiteral("EJERCICIO"), QStringLiteral("MESINI")},
        {85, 100, 100, 100, 80, 80, 100});
    ModeloRejilla *dl =
        PreparaEstado(u->grdComprasDlls, sujeto,
                      {QStringLiteral("Fecha"), QStringLiteral("Factura No."), QStringLiteral("DLLS"),
                       QStringLiteral("IVA."), QStringLiteral("TOTAL DLLS"), QStringLiteral("T.C."),
                       QStringLiteral("M.N."), QStringLiteral("IVA"), QStringLiteral("Total M.N."),
                       QStringLiteral("PROVEEDOR"), QStringLiteral("EJERCICIO"), QStringLiteral("MESINI")},
                      {85, 100, 90, 70, 90, 45, 90, 70, 90});
    for (const bool d : {false, true}) {
        QTableView *g = d ? u->grdComprasDlls : u->grdCompras;
        ModeloRejilla *m = d ? dl : mn;
        const int oculta = columnaProveedor(d);
        for (int col = oculta; col < m->columnCount(); ++col) g->setColumnHidden(col, true);
        for (int col = 2; col < oculta; ++col) m->alineacion.insert(col, Qt::AlignRight);
        // Rows 0-3 boxed, row 4 ruled above, each supplier's last invoice
        // ruled below on its amounts, the grand total above and below.
        PonBordes(g, [this, m, d, oculta](int col, int fila) {
            if (fila < kFijasCompras) return int(Todos);
            int lados = fila == kFijasCompras ? int(Arriba) : 0;
            // The date, the invoice number and the hidden columns take no more than the line above
            // row 4; the remaining lines belong to the amounts.
            if (col < 2 || col >= oculta) return lados;
            if (fila == m->rowCount() - 1) return lados | Arriba | Abajo;
            if ((d ? FilasFinProveedorDlls : FilasFinProveedor).contains(fila)) lados |= Abajo;
            return lados;
        });
    }
    u->rbGeneral->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to start with no supplier
    // chosen.
    rgpTipoReporteClick();
}

TfrmRepConsecutivoCompras::~TfrmRepConsecutivoCompras() {
    if (frmRepConsecutivoCompras == this) frmRepConsecutivoCompras = nullptr;
}

void TfrmRepConsecutivoCompras::FormShow() {
    auto *u = ui.get();
    // Both currency ids are looked up before the user can run the report or open the search, which
    // filter by them.
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    const int i = u->cbxTipoProducto->findText(TipoProducto);
    // A type that is not in the list falls back to the first entry, and cbxTipoProductoChange then
    // copies the chosen text back into TipoProducto, so the member and the combo agree.
    u->cbxTipoProducto->setCurrentIndex(i >= 0 ? i : 0);
    cbxTipoProductoChange();
    for (QTableView *g : {u->grdCompras, u->grdComprasDlls}) PonTituloEstado(g, LineaPeriodoCompras());
    u->PageControl->setCurrentWidget(u->tbsCompras);
    u->edtMesInicial->setFocus();
}

bool TfrmRepConsecutivoCompras::Dolares() const {
    return ui->PageControl->currentWidget() == ui->tbsComprasDlls;
}

void TfrmRepConsecutivoCompras::cbxTipoProductoChange() {
    TipoProducto = ui->cbxTipoProducto->currentText();
    ui->lblTitulo->setText(QStringLiteral("CONSECUTIVO DE COMPRAS - PROVEEDORES DE ") + TipoProducto.toUpper());
    for (QTableView *g : {ui->grdCompras, ui->grdComprasDlls}) {
        ModeloRejilla *m = Modelo(g);
        m->ponCelda(0, 1, QStringLiteral("CONSECUTIVO DE COMPRAS DE PROVEEDORES DE ") + TipoProducto.toUpper());
        // The title was written straight into the model, so row 1 has to be announced as changed
        // for the view to redraw it.
        m->avisaFilas(1, 1);
    }
}

void TfrmRepConsecutivoCompras::edtMesInicialExit() {
    qv::ui::enteroDe(ui->edtMesInicial, MesInicial);
}

void TfrmRepConsecutivoCompras::edtMesFinalExit() {
    qv::ui::enteroDe(ui->edtMesFinal, MesFinal);
}

void TfrmRepConsecutivoCompras::edtEjercicioExit() {
    qv::ui::enteroDe(ui->edtEjercicio, Ejercicio);
}

QString TfrmRepConsecutivoCompras::LineaPeriodoCompras() const {
    const auto mes = [](int m) { return func->NombreMes(m).toUpper(); };
    // The day count is asked for just when the month and year can form a date; otherwise the line
    // shows 0. January to February 2024 ends with "AL 29 DE FEBRERO DE 2024".
    const int dias = MesFinal >= 1 && MesFinal <= 12 && Ejercicio > 0 ? DiasDelMes(Ejercicio, MesFinal) : 0;
    return QStringLiteral("DEL  1o DE ") + mes(MesInicial) + QStringLiteral(" AL ") + QString::number(dias) +
           QStringLiteral(" DE ") + mes(MesFinal) + QStringLiteral(" DE ") + QString::number(Ejercicio);
}

void TfrmRepConsecutivoCompras::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        ui->lblProveedor->clear();
        // Going back to General forgets the supplier, so a later switch to Individual does not
        // start from an old choice.
        IDProveedor = 0;
        return;
    }
    // The search is opened with show and does not block; this method returns at once and the
    // choice arrives later through RecibeProveedor. The window is a Qt child of this one, which
    // deletes it at the latest when it is itself destroyed.
    auto *b = new TfrmBusquedaProveedores(this);
    frmBusquedaProveedores = b;
    b->Origen = kOrigenCompras;
    b->TipoProveedor = TipoProducto;
    // The search is narrowed to the currency of the tab open at this moment.
    b->IDMoneda = Dolares() ? IDMonedaDolares : IDMonedaPesos;
    b->show();
}

void TfrmRepConsecutivoCompras::RecibeProveedor(const ProveedorDevuelto &p) {
    // An answer to a search opened under another origin is ignored, leaving the current supplier
    // as it was.
    if (p.origen != kOrigenCompras) return;
    IDProveedor = p.idProveedor;
    // An id of zero or less counts as no supplier and empties the label.
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

void TfrmRepConsecutivoCompras::FilaElegida(QTableView *grid, int fila) {
    const ModeloRejilla *m = Modelo(grid);
    if (fila < m->filasFijas) return;
    // The supplier text is read from the hidden column, so an invoice row can name its supplier
    // too. This changes the label and not IDProveedor, which filters the next run.
    ui->lblProveedor->setText(m->celda(columnaProveedor(grid == ui->grdComprasDlls), fila));
}

void TfrmRepConsecutivoCompras::btnEjecutarClick() {
    // A text that is no whole number is told at its field and stops the run.
    if (!qv::ui::enteroDe(ui->edtMesInicial, MesInicial)) return ui->edtMesInicial->setFocus();
    if (!qv::ui::enteroDe(ui->edtMesFinal, MesFinal)) return ui->edtMesFinal->setFocus();
    if (!qv::ui::enteroDe(ui->edtEjercicio, Ejercicio)) return ui->edtEjercicio->setFocus();
    // The complaints are gathered into one message, so a user with several wrong values sees them
    // together. Months 5 to 3 of 2024, for example, give just the last one.
    QString mensaje;
    if (MesInicial < 1 || MesInicial > 12) mensaje += QStringLiteral("Capture un número de mes inicial válido. ");
    if (MesFinal < 1 || MesFinal > 12) mensaje += QStringLiteral("Capture un número de mes final válido. ");
    if (Ejercicio <= 1900 || Ejercicio > 9999) mensaje += QStringLiteral("El ejercicio debe ser mayor a 1900. ");
    if (MesFinal < MesInicial) mensaje += QStringLiteral("El mes final debe ser mayor o igual al mes inicial. ");
    if (!mensaje.isEmpty()) {
        qv::ui::message(mensaje);
        return;
    }
    FechaInicial = QDate(Ejercicio, MesInicial, 1);
    // Going to the next month and back one day gives the last day whatever the month's length:
    // February 2024 goes to 1 March and back to 29 February, and December crosses into January and
    // back to the 31st.
    FechaFinal = QDate(Ejercicio, MesFinal, 1).addMonths(1).addDays(-1);
    // Both currencies are filled whichever tab is open, so changing tabs afterwards needs no new
    // run.
    LlenarComprasPesos();
    LlenarComprasDolares();
    for (QTableView *g : {ui->grdCompras, ui->grdComprasDlls}) PonTituloEstado(g, LineaPeriodoCompras());
    // This reads the finished rows, so it has to come after both fills.
    FilasFinProveedor = FinesDeProveedor(ui->grdCompras, columnaProveedor(false));
    FilasFinProveedorDlls = FinesDeProveedor(ui->grdComprasDlls, columnaProveedor(true));
}

QList<int> TfrmRepConsecutivoCompras::FinesDeProveedor(QTableView *grid, int columna) const {
    const ModeloRejilla *m = Modelo(grid);
    QList<int> filas;
    // Starts at the second data row because each row is compared with the one above it. An empty
    // report has just the grand total in row 4, so the loop does not run and the list stays empty.
    for (int f = kFijasCompras + 1; f < m->rowCount(); ++f) {
        if (m->celda(columna, f) == m->celda(columna, f - 1)) continue;
        const bool total = m->celda(0, f - 1).contains(QLatin1String("total"), Qt::CaseInsensitive);
        // The line belongs under the last invoice, not under the subtotal. With a heading in row
        // 4, invoices in 5 and 6 and a subtotal in 7, all with the same supplier text, the change
        // shows at row 8 and row 6 is stored; with a single invoice in row 5 and no subtotal, the
        // change shows at row 6 and row 5 is stored.
        filas << (total ? f - 2 : f - 1);
    }
    return filas;
}

void TfrmRepConsecutivoCompras::LlenarComprasPesos() {
    Llena(false);
}

void TfrmRepConsecutivoCompras::LlenarComprasDolares() {
    Llena(true);
}

void TfrmRepConsecutivoCompras::Llena(bool dolares) {
    // One read of the supplier invoices of the company and branch, type,
    // currency and months, values bound.
    QString sql = QStringLiteral(
        "SELECT idproveedor, numproveedor, nomproveedorprov AS nomproveedor, numfaccomp, fechafactura, subtotal, "
        "iva, retiva, retisr, totalpagar, tipocambio, estadofactura FROM vista_facturas_datos_principales "
        "WHERE idempresa = :e AND idsucursal = :s AND fechafactura >= :desde AND fechafactura < :hasta "
        "AND tipofactura = :tipo AND tipoproveedor = :tipoprov AND idmoneda = :moneda");
    // The :prov marker is in the text just when Individual is checked, so the bind further down
    // repeats the same condition.
    if (ui->rbIndividual->isChecked()) sql += QStringLiteral(" AND idproveedor = :prov");
    // The grouping below starts a new block when the supplier number changes, so the rows must
    // arrive sorted by that number first.
    sql += QStringLiteral(" ORDER BY numproveedor, numfaccomp, idfactura");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("desde"), FechaInicial);
    // FechaFinal is the last day included, while the query compares with less than, so the
    // following day is bound. For March this is 1 April, and an invoice stamped on the afternoon
    // of the 31st is still read.
    q.bind(QStringLiteral("hasta"), FechaFinal.addDays(1));
    q.bind(QStringLiteral("tipo"), QStringLiteral("Proveedor"));
    q.bind(QStringLiteral("tipoprov"), TipoProducto);
    q.bind(QStringLiteral("moneda"), dolares ? IDMonedaDolares : IDMonedaPesos);
    if (ui->rbIndividual->isChecked()) q.bind(QStringLiteral("prov"), IDProveedor);
    q.setFetchWhole(true);
    q.open();

    QTableView *g = dolares ? ui->grdComprasDlls : ui->grdCompras;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    const int oculta = columnaProveedor(dolares);
    // The summed columns and their sums: pesos 2-6; dollars 2-4 and 6-8.
    const QList<int> sumadas = dolares ? QList<int>{2, 3, 4, 6, 7, 8} : QList<int>{2, 3, 4, 5, 6};
    // The sums are kept as the raw integers of Currency, so adding many rows brings in no
    // rounding. A column without an entry reads as 0.
    QHash<int, qint64> delProveedor, generales;
    QList<int> filasUnidas, filasTotal;
    qint64 anterior = 0;
    QString nombreAnterior;
    int renglones = 0;
    bool primero = true;
    // Writes the three hidden cells of a row. The supplier text is what FilaElegida shows and what
    // FinesDeProveedor compares.
    const auto ocultas = [&](int f, const QString &proveedor) {
        m->ponCelda(oculta, f, proveedor);
        m->ponCelda(oculta + 1, f, QString::number(Ejercicio));
        m->ponCelda(oculta + 2, f, QString::number(MesInicial));
    };
    const auto totalProveedor = [&] {
        // A supplier with a single invoice gets no subtotal, as it would repeat the row above.
        // Cancelled invoices count as rows here although they add nothing.
        if (renglones > 1) {
            const int f = m->agregaFila();
            m->ponCelda(0, f, QStringLiteral("TOTAL "));
            for (int col : sumadas) m->ponCelda(col, f, Importe(delProveedor.value(col)));
            // By the time this runs inside the loop the query is already on the next supplier, so
            // the name and number come from the values saved from the previous row.
            ocultas(f, QString::number(anterior) + QStringLiteral("  ") + nombreAnterior);
            filasTotal << f;
        }
        // Cleared even when no subtotal was written, or a lone invoice would be carried into the
        // next supplier's sum.
        renglones = 0;
        delProveedor.clear();
    };
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 numero = q.field(QStringLiteral("numproveedor")).asInt64();
        const QString nombre = q.field(QStringLiteral("nomproveedor")).asString();
        const QString proveedor = QString::number(numero) + QStringLiteral("  ") + nombre.toUpper();
        // primero is tested apart from the number, so a first supplier numbered 0 still gets its
        // heading although anterior also starts at 0.
        if (primero || numero != anterior) {
            // The previous supplier's subtotal has to be written before the new heading, because
            // rows are appended in order.
            if (!primero) totalProveedor();
            const int f = m->agregaFila();
            m->ponCelda(0, f, QString(11, u' ') + proveedor);
            m->ponNegrita(f);
            ocultas(f, proveedor);
            filasUnidas << f;
            primero = false;
        }
        const bool cancelada =
            q.field(QStringLiteral("estadofactura")).asString().trimmed().toUpper() == QLatin1String("CANCELADO");
        const int f = m->agregaFila();
        m->ponCelda(0, f, q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(
            1, f,
            q.field(QStringLiteral("numfaccomp")).asString() + (cancelada ? QStringLiteral(" -CANCELADA") : QString()));
        // Stays empty for a cancelled invoice, so each summed column reads 0 from it: the row
        // shows zeros and leaves both sums unchanged.
        QHash<int, qint64> valores;
        if (!cancelada) {
            const qv::Currency sub = q.field(QStringLiteral("subtotal")).asCurrency(),
                               iva = q.field(QStringLiteral("iva")).asCurrency(),
                               total = q.field(QStringLiteral("totalpagar")).asCurrency();
            if (dolares) {
                const qv::Rate tasa = q.field(QStringLiteral("tipocambio")).asRate();
                valores = {{2, sub.raw()},
                           {3, iva.raw()},
                           {4, total.raw()},
                           {6, func->Redondea2Decimales(sub * tasa).raw()},
                           {7, func->Redondea2Decimales(iva * tasa).raw()},
                           {8, func->Redondea2Decimales(total * tasa).raw()}};
                m->ponCelda(5, f, tasa.toString(4));
            } else {
                valores = {{2, sub.raw()},
                           {3, iva.raw()},
                           {4, q.field(QStringLiteral("retiva")).asCurrency().raw()},
                           {5, q.field(QStringLiteral("retisr")).asCurrency().raw()},
                           {6, total.raw()}};
            }
        } else if (dolares) {
            // The rate column is not among the summed ones, so the loop below would leave it blank
            // on a cancelled dollar invoice.
            m->ponCelda(5, f, Importe(0));
        }
        // The same value goes to the cell, the supplier's sum and the grand total, so the three
        // cannot drift apart.
        for (int col : sumadas) {
            m->ponCelda(col, f, Importe(valores.value(col)));
            delProveedor[col] += valores.value(col);
            generales[col] += valores.value(col);
        }
        ocultas(f, proveedor);
        ++renglones;
        anterior = numero, nombreAnterior = nombre;
    }
    // No change of supplier follows the last invoice, so its subtotal is written here; with no
    // invoices read there is none to close.
    if (!primero) totalProveedor();
    // Written even for an empty result, with zeros. Its hidden supplier cell is not filled, and
    // that difference is what lets FinesDeProveedor close the last supplier.
    const int f = m->agregaFila();
    m->ponCelda(0, f, QStringLiteral("TOTAL DE POLIZA "));
    for (int col : sumadas) m->ponCelda(col, f, Importe(generales.value(col)));
    filasTotal << f;
    m->termina();
    // Supplier headings are merged over the visible columns, while totals take just the first two
    // so that their sums in column 2 onwards stay visible.
    for (int fila : filasUnidas) UneFila(g, fila, oculta);
    for (int fila : filasTotal) UneFila(g, fila, 2);
}

QStringList TfrmRepConsecutivoCompras::Titulos(bool impresion) const {
    const QString moneda =
        func->SimboloMoneda(Dolares() ? QStringLiteral("Dólares") : QStringLiteral("Pesos")).toUpper();
    const QString consecutivo =
        QStringLiteral(" CONSECUTIVO DE COMPRAS PROVEEDORES DE ") + TipoProducto.toUpper() + u' ' + moneda;
    const QString del = QStringLiteral("DEL  ") + FechaInicial.toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral("  AL  ") + FechaFinal.toString(QStringLiteral("dd/MM/yyyy"));
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    // On paper the period comes before the report name, and in the preview after it. Both callers
    // drop the company line with mid(1), so it has to stay first.
    return impresion ? QStringList{empresa, del, consecutivo} : QStringList{empresa, consecutivo, del};
}

void TfrmRepConsecutivoCompras::btnCancelarClick() {
    MesInicial = MesFinal = Ejercicio = 0;
    for (QLineEdit *e : {ui->edtMesInicial, ui->edtMesFinal, ui->edtEjercicio}) e->clear();
    for (QTableView *g : {ui->grdCompras, ui->grdComprasDlls}) DejaRenglonVacio(g);
    // The row lists go with the rows; otherwise the border rule would go on ruling rows of the old
    // report on a grid that no longer has them.
    FilasFinProveedor.clear(), FilasFinProveedorDlls.clear();
}

void TfrmRepConsecutivoCompras::btnEnviarXLSClick() {
    const bool d = Dolares();
    QSet<int> importes;
    // Covers columns 2 to 6 for pesos and 2 to 8 for dollars, the exchange rate included.
    for (int col = 2; col < columnaProveedor(d); ++col) importes << col;
    // The name takes its dates from the last run, as in "Consec. Compras de 2024-01-01 a
    // 2024-03-31", so typing other months does not change it until the report is run again.
    ExportaExcel(GridActivo(),
                 QStringLiteral("Consec. Compras de ") + FechaInicial.toString(QStringLiteral("yyyy-MM-dd")) +
                     QStringLiteral(" a ") + FechaFinal.toString(QStringLiteral("yyyy-MM-dd")),
                 importes);
}

void TfrmRepConsecutivoCompras::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), Titulos(false).mid(1));
}

void TfrmRepConsecutivoCompras::btnImprimirClick() {
    Imprime(GridActivo(), Titulos(true).mid(1));
}

void TfrmRepConsecutivoCompras::btnSalirClick() {
    close();
}

/*
 * Builds four report grids of ISR and IVA withholdings, an analytic and a summary one for each of
 * two modes of the same stored procedure. Period, cutoff date and retention type are kept in
 * members that the titles, the procedure's parameters and the export name read, so they have to be
 * set first. A run validates the period, writes the titles and calls LlenarRelacion twice; each
 * call fills one analytic grid and its summary in a single pass with running sums. It also records
 * which rows need lines, and the border callback installed by the constructor looks those up.
 */
#include "reports/TfrmRepRelacionRetISRIVADoc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepRelacionRetISRIVADoc.h"

#include <QTableView>
#include <array>

TfrmRepRelacionRetISRIVADoc *frmRepRelacionRetISRIVADoc = nullptr;

QV_REGISTRA_VENTANA(TfrmRepRelacionRetISRIVADoc, frmRepRelacionRetISRIVADoc, QV_MODO(TipoPersona), QV_MODO(TipoReporte))

namespace {
// Row 2 is the title and row 3 the headings, so data starts at row 4.
constexpr int kFijasRet = 4;
// Analytic columns; the summary's are NOMBRE, R.F.C., five sums, party, kind.
enum {
    // RetAImporte to RetASaldo (2 to 9) must stay contiguous and in the order of kCamposSuma,
    // because amounts are written to RetAImporte + k: k = 5 is total and lands in column 7,
    // RetATotal. RetAParte and RetATitulo must stay the last two, since the constructor hides the
    // last two columns and FilaElegida reads the one before the last.
    RetAFecha,
    RetARecibo,
    RetAImporte,
    RetAIva,
    RetASubtotal,
    RetARetIva,
    RetARetIsr,
    RetATotal,
    RetAPagado,
    RetASaldo,
    RetAFechaPago,
    RetAReferencia,
    RetABanco,
    RetAParte,
    RetATitulo,
    RetAColumnas
};
enum {
    // This layout has fewer sums than the analytic one and puts the total before the withholdings,
    // so sumasResumen maps its columns one by one. RetRParte and RetRTitulo close the row and are
    // hidden, as in the analytic grid.
    RetRNombre,
    RetRRfc,
    RetRSubtotal,
    RetRIva,
    RetRTotal,
    RetRRetIva,
    RetRRetIsr,
    RetRParte,
    RetRTitulo,
    RetRColumnas
};
// The sums of one group, in the order of the analytic amount columns
// (importe, iva, subtotal, retiva, retisr, total, importepagado, saldoapagar).
using Sumas = std::array<qint64, 8>;
const char *const kCamposSuma[8] = {"importe", "iva",   "subtotal",      "retiva",
                                    "retisr",  "total", "importepagado", "saldoapagar"};
}  // namespace

TfrmRepRelacionRetISRIVADoc::TfrmRepRelacionRetISRIVADoc(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepRelacionRetISRIVADoc>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c;
    c.pnlFecha = u->pnlFecha, c.pnlPeriodo = u->pnlPeriodo, c.edtFecha = u->edtFecha;
    c.edtInicial = u->edtInicial, c.edtFinal = u->edtFinal, c.edtEjercicio = u->edtEjercicio;
    c.btnEjecutar = u->btnEjecutar, c.PageControl = u->PageControl;
    c.grids = {u->grdRelRetISRIVAEdoCta, u->grdRelRetISRIVA, u->grdResumenEdoCta, u->grdResumen};
    c.enterPropio = true;
    Conecta(c);
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [this] {
        int ej = 0;
        // A year that enteroDe can't read leaves Ejercicio, the titles and the focus as they were,
        // so the user stays on the box.
        if (!qv::ui::enteroDe(ui->edtEjercicio, ej)) return;
        Ejercicio = ej;
        cbxTipoRetencionChange();
        ui->btnEjecutar->setFocus();
    });
    qv::ui::onEnter(u->edtFecha, [this] {
        edtFechaExit();
        Ejercicio = FechaCorte.year();
        cbxTipoRetencionChange();
        ui->btnEjecutar->setFocus();
    });
    connect(u->cbxTipoRetencion, &QComboBox::activated, this, [this] { cbxTipoRetencionChange(); });
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    ConectaBotones(this, u);

    const QDate hoy = Hoy();
    MesFinal = hoy.month(), Ejercicio = hoy.year();
    u->edtInicial->setText(QStringLiteral("1"));
    u->edtFinal->setText(QString::number(MesFinal));
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->cbxTipoRetencion->addItems({QStringLiteral("TODOS"), QStringLiteral("ARRENDAMIENTO"),
                                   QStringLiteral("HONORARIOS"), QStringLiteral("FLETES"),
                                   QStringLiteral("GASTOS MÉDICOS")});
    const QString fecha = QStringLiteral("Fecha de impresión: ") + hoy.toString(QStringLiteral("dd/MM/yyyy"));
    const QString empresa = NombreEmpresa();
    const auto prepara = [&](QTableView *g, bool analitico, const QString &titulo) {
        const QStringList e =
            analitico
                ? QStringList{QStringLiteral("FECHA"),          QStringLiteral("RECIBO No."),
                              QStringLiteral("IMPORTE"),        QStringLiteral("IVA"),
                              QStringLiteral("SUBTOTAL"),       QStringLiteral("RET. 10% IVA"),
                              QStringLiteral("RET. 10% ISR"),   QStringLiteral("TOTAL"),
                              QStringLiteral("IMPORTE PAGADO"), QStringLiteral("SALDO POR PAGAR"),
                              QStringLiteral("FECHA"),          QStringLiteral("REFERENCIA"),
                              QStringLiteral("BANCO"),          QStringLiteral("NOMPROVEEDOR"),
                              QStringLiteral("TITULO")}
                : QStringList{QStringLiteral("NOMBRE"),   QStringLiteral("R.F.C."),       QStringLiteral("SUBTOTAL"),
                              QStringLiteral("IVA"),      QStringLiteral("TOTAL"),        QStringLiteral("RET. IVA"),
                              QStringLiteral("RET. ISR"), QStringLiteral("NOMPROVEEDOR"), QStringLiteral("TITULO")};
        // The last two columns hold the party and the row kind and are hidden: 15 columns give 13
        // visible ones and 9 give 7, which are also the numbers of widths listed below.
        const int visibles = int(e.size()) - 2;
        QList<Encabezado> encabezados{{2, 0, titulo, 1, visibles}};
        for (int col = 0; col < e.size(); ++col) encabezados << Encabezado{3, col, e[col]};
        ModeloRejilla *m = PreparaRejilla(g, int(e.size()), kFijasRet, fecha, empresa, encabezados,
                                          analitico ? QList<int>{65, 52, 80, 70, 80, 68, 68, 80, 80, 80, 65, 86, 80}
                                                    : QList<int>{260, 130, 120, 100, 120, 100, 100});
        for (int f = 0; f < kFijasRet; ++f) m->ponNegrita(f);
        m->ponCentrada(1), m->ponCentrada(2);
        if (!analitico) m->ponCentrada(3);
        g->setColumnHidden(visibles, true);
        g->setColumnHidden(visibles + 1, true);
        const int desde = analitico ? int(RetAImporte) : int(RetRSubtotal),
                  hasta = analitico ? int(RetASaldo) : int(RetRRetIsr);
        for (int col = desde; col <= hasta; ++col) m->alineacion.insert(col, Qt::AlignRight);
        // Rows 0, 1 and 3 boxed, row 4 ruled above, the listed rows above and
        // below, the final total boxed.
        PonBordes(g, [this, g](int, int fila) {
            if (fila == 0 || fila == 1 || fila == 3) return int(Todos);
            if (fila == 2) return 0;
            // The row lists are looked up each time the callback runs, so LlenarRelacion only has
            // to refill them. Final totals are tested before the ruled rows because a final total
            // is in both lists and has to get the full box.
            if (FilasTotalFinal.value(g).contains(fila)) return int(Todos);
            int lados = fila == kFijasRet ? int(Arriba) : 0;
            if (FilasBorde.value(g).contains(fila)) lados |= Arriba | Abajo;
            return lados;
        });
    };
    prepara(u->grdRelRetISRIVA, true, QStringLiteral("REPORTE ANALITICO DE RETENCIONES DE ISR E IVA"));
    prepara(u->grdRelRetISRIVAEdoCta, true,
            QStringLiteral("REPORTE ANALITICO DE RETENCIONES DE ISR E IVA (EDO. CTA.)"));
    prepara(u->grdResumen, false, QStringLiteral("REPORTE RESUMEN DE RETENCIONES DE ISR E IVA PAGADAS"));
    prepara(u->grdResumenEdoCta, false,
            QStringLiteral("REPORTE RESUMEN DE RETENCIONES DE ISR E IVA PAGADAS (EDO CTA)"));
    for (QTableView *g : {u->grdResumen, u->grdResumenEdoCta}) {
        ModeloRejilla *m = Modelo(g);
        m->alineacion.insert(0, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

TfrmRepRelacionRetISRIVADoc::~TfrmRepRelacionRetISRIVADoc() {
    // Only the window that the global points to clears it.
    if (frmRepRelacionRetISRIVADoc == this) frmRepRelacionRetISRIVADoc = nullptr;
}

// Anything but CLIENTE, an empty value included, is handled as a supplier: it selects the supplier
// procedure and titles.
bool TfrmRepRelacionRetISRIVADoc::EsCliente() const {
    return TipoPersona.trimmed().toUpper() == QLatin1String("CLIENTE");
}

void TfrmRepRelacionRetISRIVADoc::FormShow() {
    auto *u = ui.get();
    if (TipoPersona.trimmed().isEmpty()) qv::ui::message(QStringLiteral("No está seleccionado ningún tipo de factura"));
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->rbPorPeriodo->setChecked(true);
    // setChecked doesn't emit clicked, so the handler that shows the panel for the mode is called
    // by hand.
    rgpTipoPeriodoClick();
    u->PageControl->setCurrentWidget(u->tbsResumenEdoCta);
}

MarcoEstados::Periodo TfrmRepRelacionRetISRIVADoc::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

void TfrmRepRelacionRetISRIVADoc::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// Shows the party of the chosen row. It comes from the hidden next-to-last column, 15 - 2 = 13 in
// an analytic grid and 9 - 2 = 7 in a summary, so one line serves all four grids. Heading rows are
// ignored.
void TfrmRepRelacionRetISRIVADoc::FilaElegida(QTableView *grid, int fila) {
    const ModeloRejilla *m = Modelo(grid);
    if (fila < m->filasFijas) return;
    ui->stxProveedor->setText(m->celda(m->columnCount() - 2, fila));
}

void TfrmRepRelacionRetISRIVADoc::cbxTipoRetencionChange() {
    TipoReporte = ui->cbxTipoRetencion->currentText();
    // The supplier titles, whatever the mode; a run writes its own.
    const QString tipo = TipoReporte.trimmed().toUpper();
    const bool todos = tipo.isEmpty() || tipo == QLatin1String("TODOS");
    const QString periodo = QStringLiteral("DEL EJERCICIO ") + QString::number(Ejercicio);
    TituloAnalitico = QStringLiteral("REPORTE ANALITICO DE RETENCIONES DE ISR E IVA") +
                      (todos ? QString() : QStringLiteral(" POR ") + tipo);
    TituloResumen = QStringLiteral("REPORTE RESUMEN DE RETENCIONES DE ISR E IVA PAGADAS") +
                    (todos ? QString() : QStringLiteral(" POR ") + tipo);
    TextoPeriodo = periodo;
    PonTitulos();
}

// Writes row 2 of the four grids from TituloAnalitico, TituloResumen and TextoPeriodo, which the
// caller must have set. The (EDO CTA) grids take the same texts with that mark between title and
// period.
void TfrmRepRelacionRetISRIVADoc::PonTitulos() {
    auto pon = [](QTableView *g, const QString &t) {
        ModeloRejilla *m = Modelo(g);
        m->ponCelda(0, 2, t);
        m->avisaFilas(2, 2);
    };
    pon(ui->grdRelRetISRIVA, TituloAnalitico + u' ' + TextoPeriodo);
    pon(ui->grdRelRetISRIVAEdoCta, TituloAnalitico + QStringLiteral(" (EDO CTA) ") + TextoPeriodo);
    pon(ui->grdResumen, TituloResumen + u' ' + TextoPeriodo);
    pon(ui->grdResumenEdoCta, TituloResumen + QStringLiteral(" (EDO CTA) ") + TextoPeriodo);
}

void TfrmRepRelacionRetISRIVADoc::btnEjecutarClick() {
    // A refused period stops the run before titles or rows are touched, so the grids keep the
    // previous result.
    if (!ValidaPeriodo()) return;
    TipoReporte = ui->cbxTipoRetencion->currentText();
    const auto mes = [](int m) { return func->NombreMes(m).toUpper(); };
    const auto corto = [](int m) { return func->NombreMesCorto(m).toUpper(); };
    if (PeriodoElegido() == Periodo::ALaFecha) {
        Ejercicio = FechaCorte.year();
        TextoPeriodo = QStringLiteral("AL ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
    } else {
        MesInicial = RangoInicial, MesFinal = RangoFinal;
        TextoPeriodo = MesInicial == MesFinal
                           ? QStringLiteral("MES ") + mes(MesInicial) + u' ' + QString::number(Ejercicio)
                           : QStringLiteral("DE ") + corto(MesInicial) + QStringLiteral(" A ") + corto(MesFinal) +
                                 u' ' + QString::number(Ejercicio);
    }
    if (EsCliente()) {
        TituloAnalitico = QStringLiteral("REPORTE ANALITICO DE RETENCIONES DE IVA E ISR DE CLIENTES");
        TituloResumen = QStringLiteral("RETENCIONES DE ISR E IVA");
        PonTitulos();
    } else {
        cbxTipoRetencionChange();
    }
    // Two separate calls of the procedure, one for each pair of grids; pPorEdoCta is the only
    // parameter that differs.
    LlenarRelacion(false);
    LlenarRelacion(true);
}

// Turns the payment of the current row into Referencia and Banco, the members that LlenarRelacion
// copies into the row right afterwards. formapago picks the rule and, for CHEQUE and ANTICIPO, a
// second field picks the wording: CHEQUE with TRANSFERENCIA and number 123 gives Tran 123, while
// FICHA gives just 123.
void TfrmRepRelacionRetISRIVADoc::PagoDeFila(const qv::db::StoredProc &sp) {
    const auto t = [&sp](const char *c) { return sp.field(QString::fromLatin1(c)).asString(); };
    const QString forma = t("formapago").trimmed().toUpper();
    const QString numero = t("numdocpago");
    if (forma == QLatin1String("FICHA")) {
        Referencia = numero, Banco = t("nombanco");
    } else if (forma == QLatin1String("CHEQUE")) {
        const QString tipo = t("tipocheque").trimmed().toUpper();
        if (tipo == QLatin1String("CHEQUE"))
            Referencia = QStringLiteral("CH No. ") + numero;
        else if (tipo == QStringLiteral("TARJETA DE DÉBITO"))
            Referencia = QStringLiteral("T. No. ") + numero;
        else if (tipo == QLatin1String("TRANSFERENCIA"))
            Referencia = QStringLiteral("Tran ") + numero;
        else if (tipo == QLatin1String("CDO"))
            Referencia = QStringLiteral("CDO ") +
                         sp.field(QStringLiteral("fechapago")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        Banco = t("nombanco");
    } else if (forma == QLatin1String("NOTA")) {
        // A NOTA takes no bank, so Banco is emptied; otherwise the bank of an earlier payment
        // would show on this row.
        Referencia = QStringLiteral("Nota No. ") + numero, Banco.clear();
    } else if (forma == QLatin1String("ANTICIPO")) {
        const QString tipo = t("tipochequeanticipo");
        if (tipo.trimmed().isEmpty())
            Referencia = QStringLiteral("Anticipo");
        else if (tipo == QLatin1String("Cheque"))
            Referencia = QStringLiteral(" del Cheque No. ") + numero;
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            Referencia = QStringLiteral(" de la Tarjeta No. ") + numero;
        else if (tipo == QLatin1String("Transferencia"))
            Referencia = QStringLiteral("de la Tran ") + numero;
        Banco = t("nombanco");
    }
}

// Runs the procedure once and fills the analytic grid and its summary together. The rows must come
// grouped by type and, within it, by party, because a change in name, R.F.C. or type is what
// closes a group; a party that came back later would get a second block and a second total. Three
// sets of sums run side by side: parte for the party, tipo for the type, gran for the report.
void TfrmRepRelacionRetISRIVADoc::LlenarRelacion(bool porEdoCta) {
    QTableView *ga = porEdoCta ? ui->grdRelRetISRIVAEdoCta : ui->grdRelRetISRIVA;
    QTableView *gr = porEdoCta ? ui->grdResumenEdoCta : ui->grdResumen;
    // One call of the procedure, its rows read whole.
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, EsCliente()
                                                                    ? QStringLiteral("stpGenRepRetencionesCte;1")
                                                                    : QStringLiteral("stpGenRepRetencionesProv;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pMesIni"), MesInicial)
        .setParam(QStringLiteral("pMesFin"), MesFinal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pFecha"), QDateTime(FechaCorte, QTime(0, 0)))
        .setParam(QStringLiteral("pTipoReporte"), TipoReporte)
        .setParam(QStringLiteral("pTipoPeriodo"),
                  PeriodoElegido() == Periodo::ALaFecha ? QStringLiteral("A la Fecha") : QStringLiteral("Por Periodo"))
        .setParam(QStringLiteral("pPorEdoCta"), porEdoCta);
    // Runs before the grids are cleared, so an exception raised here leaves the earlier rows in
    // place.
    sp.execute();

    QuitaRenglones(ga);
    QuitaRenglones(gr);
    ModeloRejilla *a = Modelo(ga), *r = Modelo(gr);
    // Rows whose cells are to be merged, collected while filling and merged after both models are
    // finished. In unirA a negative entry marks a party heading; plain entries in either list mark
    // totals.
    QList<int> unirA, unirR;
    Sumas parte{}, tipo{}, gran{};
    QString rfcAnterior, nombreAnterior, tipoAnterior;
    bool primero = true;
    const auto texto = [](const QString &nombre, const QString &rfc) {
        return nombre + QStringLiteral("    R.F.C. ") + rfc;
    };
    // Returns the row that was written, not the empty one before it. The kind stored in RetRTitulo
    // is what the border loop at the end looks for.
    const auto filaResumen = [&](const QString &tipoFila) {
        r->agregaFila();  // every summary row comes after an empty one
        const int f = r->agregaFila();
        r->ponCelda(RetRTitulo, f, tipoFila);
        return f;
    };
    const auto sumasResumen = [&](int f, const Sumas &s) {
        // Positions in Sumas and their target columns, read in pairs: for k = 2, position 5
        // (total) goes to column 4, RetRTotal.
        const int desde[5] = {0, 1, 5, 3, 4};  // importe, iva, total, retiva, retisr
        const int cols[5] = {RetRSubtotal, RetRIva, RetRTotal, RetRRetIva, RetRRetIsr};
        for (int k = 0; k < 5; ++k) r->ponCelda(cols[k], f, Importe(s[std::size_t(desde[k])]));
    };
    const auto sumasAnalitico = [&](int f, const Sumas &s) {
        for (int k = 0; k < 8; ++k) a->ponCelda(RetAImporte + k, f, Importe(s[std::size_t(k)]));
    };
    // Ends the current party with a total in the analytic grid and a line in the summary. It uses
    // the Anterior values because, when it runs inside the loop, the procedure is already on the
    // next party's row. parte isn't cleared here but when the next party opens.
    const auto cierraParte = [&] {
        int f = a->agregaFila();
        sumasAnalitico(f, parte);
        a->ponCelda(RetAParte, f, texto(nombreAnterior, rfcAnterior));
        a->ponCelda(RetATitulo, f, QStringLiteral("TOTAL PROVEEDOR"));
        f = filaResumen(QStringLiteral("RFC"));
        r->ponCelda(RetRNombre, f, nombreAnterior);
        r->ponCelda(RetRRfc, f, rfcAnterior);
        r->ponCelda(RetRParte, f, texto(nombreAnterior, rfcAnterior));
        sumasResumen(f, parte);
    };
    // Ends a type with its totals in both grids and sets tipo back to zero, so it must run before
    // the amounts of the next type's first row are added.
    const auto cierraTipo = [&] {
        const QString rotulo = QStringLiteral("TOTALES POR ") + tipoAnterior.trimmed().toUpper();
        int f = a->agregaFila();
        a->ponCelda(0, f, rotulo);
        sumasAnalitico(f, tipo);
        a->ponCelda(RetATitulo, f, QStringLiteral("TOTAL REPORTE"));
        a->ponNegrita(f);
        unirA << f;
        f = filaResumen(QStringLiteral("TOTAL"));
        r->ponCelda(RetRNombre, f, rotulo);
        sumasResumen(f, tipo);
        r->ponNegrita(f);
        unirR << f;
        tipo = {};
    };
    a->inicia();
    r->inicia();
    for (; !sp.eof(); sp.next()) {
        const QString rfc = sp.field(QStringLiteral("rfc")).asString();
        const QString nombre = sp.field(QStringLiteral("nomrfc")).asString();
        const QString tipoFila = sp.field(QStringLiteral("tiporeporte")).asString();
        const bool cambiaTipo = !tipoAnterior.isEmpty() && tipoFila != tipoAnterior;
        if (primero || rfc != rfcAnterior || nombre != nombreAnterior || cambiaTipo) {
            // The party closes before the type so that its total stands above the type's, and both
            // close before the new heading is added.
            if (!primero) cierraParte();
            if (cambiaTipo) cierraTipo();
            const int f = a->agregaFila();
            a->ponCelda(0, f, texto(nombre, rfc));
            a->ponCelda(RetAParte, f, texto(nombre, rfc));
            a->ponCelda(RetATitulo, f, QStringLiteral("RFC"));
            // Stored as -f - 1 so that even row 0 would give a negative number: row 4 is kept as
            // -5 and comes back as -(-5) - 1 = 4.
            unirA << -f - 1;  // the party title spans the whole row
            parte = {};
        }
        const int f = a->agregaFila();
        const qv::db::Field fecha = sp.field(QStringLiteral("fecha"));
        a->ponCelda(RetAFecha, f, fecha.isNull() ? QString() : fecha.asDate().toString(QStringLiteral("dd/MM/yyyy")));
        a->ponCelda(RetARecibo, f, sp.field(QStringLiteral("numdocumento")).asString());
        const bool esPago =
            sp.field(QStringLiteral("tiporegistro")).asString().trimmed().toUpper() != QLatin1String("ALTA");
        // A payment row shows what was paid; the document's figures are on
        // its own row.
        if (!esPago)
            for (int k = 0; k < 6; ++k)
                a->ponCelda(RetAImporte + k, f,
                            Importe(sp.field(QString::fromLatin1(kCamposSuma[k])).asCurrency().raw()));
        a->ponCelda(RetAParte, f, texto(nombre, rfc));
        // All eight fields are added on every row, payments included, whether or not the row
        // displays them. Raw integer values keep the sums free of rounding.
        for (std::size_t k = 0; k < 8; ++k) {
            const qint64 v = sp.field(QString::fromLatin1(kCamposSuma[k])).asCurrency().raw();
            parte[k] += v, tipo[k] += v, gran[k] += v;
        }
        if (esPago) {
            // Has to come before the cells below, which read Referencia and Banco.
            PagoDeFila(sp);
            a->ponCelda(RetAPagado, f, Importe(sp.field(QStringLiteral("importepagado")).asCurrency().raw()));
            const qv::db::Field pago = sp.field(QStringLiteral("fechapago"));
            a->ponCelda(RetAFechaPago, f,
                        pago.isNull() ? QString() : pago.asDate().toString(QStringLiteral("dd/MM/yyyy")));
            a->ponCelda(RetAReferencia, f, Referencia);
            a->ponCelda(RetABanco, f, Banco);
        } else {
            a->ponCelda(RetASaldo, f, Importe(sp.field(QStringLiteral("saldoapagar")).asCurrency().raw()));
        }
        // Updated last, since the comparisons and closing rows above need the previous row's
        // values.
        rfcAnterior = rfc, nombreAnterior = nombre, tipoAnterior = tipoFila;
        primero = false;
    }
    // No later row closes the last party and type, so they are closed here. With no rows at all
    // this still writes the total rows, with sums of zero.
    cierraParte();
    if (tipoAnterior.isEmpty()) tipoAnterior = TipoReporte;
    cierraTipo();
    const QString tipoRep = TipoReporte.trimmed().toUpper();
    if (tipoRep == QLatin1String("TODOS")) {
        int f = a->agregaFila();
        a->ponCelda(0, f, QStringLiteral("GRAN TOTAL"));
        sumasAnalitico(f, gran);
        a->ponNegrita(f);
        unirA << f;
        f = filaResumen(QStringLiteral("TOTAL FINAL"));
        r->ponCelda(RetRRfc, f, QStringLiteral("TOTALES"));
        sumasResumen(f, gran);
        r->ponNegrita(f);
    }
    a->termina();
    r->termina();
    // A negative entry is decoded to its row and passes 13, the number of visible columns; a plain
    // one passes 2, the number of columns before the amounts.
    for (int fila : unirA) {
        if (fila < 0)
            UneCeldas(ga, -fila - 1, 0, RetATitulo - 1);
        else
            UneCeldas(ga, fila, 0, 2);
    }
    for (int fila : unirR) UneCeldas(gr, fila, 0, 2);
    // The ruled rows, by kind.
    QList<int> &bordeA = FilasBorde[ga];
    bordeA.clear();
    // Party headings and type totals are ruled. A party total is marked TOTAL PROVEEDOR, matches
    // neither text and stays out of the list.
    for (int f = kFijasRet; f < a->rowCount(); ++f) {
        const QString k = a->celda(RetATitulo, f);
        if (k.contains(QLatin1String("TOTAL REPORTE"), Qt::CaseInsensitive) ||
            k.contains(QLatin1String("RFC"), Qt::CaseInsensitive))
            bordeA << f;
    }
    QList<int> &bordeR = FilasBorde[gr];
    QList<int> &finalR = FilasTotalFinal[gr];
    bordeR.clear(), finalR.clear();
    for (int f = kFijasRet; f < r->rowCount(); ++f) {
        const QString k = r->celda(RetRTitulo, f);
        if (k.contains(QLatin1String("TOTAL"), Qt::CaseInsensitive) ||
            k.contains(QLatin1String("RFC"), Qt::CaseInsensitive))
            bordeR << f;
        // TOTAL FINAL also contains TOTAL, so such a row is in both lists; the border callback
        // looks at this one first and draws the full box.
        if (k.contains(QLatin1String("TOTAL FINAL"), Qt::CaseInsensitive)) finalR << f;
    }
}

QStringList TfrmRepRelacionRetISRIVADoc::TitulosImpresion(const QString &prefijoFecha) {
    edtFechaExit();
    return {QStringLiteral("RELACIÓN ANALÍTICA DE RETENCIONES DE ISR E IVA"), LineaPeriodo(prefijoFecha)};
}

void TfrmRepRelacionRetISRIVADoc::btnCancelarClick() {
    for (QTableView *g : {ui->grdRelRetISRIVA, ui->grdRelRetISRIVAEdoCta}) {
        DejaRenglonVacio(g);
        // The listed rows belong to the removed data; left in place they would still be ruled on
        // the emptied grid.
        FilasBorde.remove(g);
    }
    MuestraPanel();
}

void TfrmRepRelacionRetISRIVADoc::btnEnviarXLSClick() {
    edtFechaExit();
    const bool cheque = ui->PageControl->currentWidget() == ui->tbsCheque;
    QString nombre =
        (cheque ? QStringLiteral("REL. RET. ISR E IVA ") : QStringLiteral("REL. RET. ISR E IVA (EDO. CTA.) ")) +
        NombreEmpresa();
    // The period part is built from the members, not from the text boxes: a cutoff date, one month
    // in full, or two short month names joined by a dash.
    if (PeriodoElegido() == Periodo::ALaFecha)
        nombre += QStringLiteral(" AL ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
    else if (MesInicial == MesFinal)
        nombre += u' ' + func->NombreMes(MesInicial).toUpper() + u' ' + QString::number(Ejercicio);
    else
        nombre += u' ' + func->NombreMesCorto(MesInicial).toUpper() + u'-' + func->NombreMesCorto(MesFinal).toUpper() +
                  u' ' + QString::number(Ejercicio);
    QTableView *g = GridActivo();
    const bool analitico = g == ui->grdRelRetISRIVA || g == ui->grdRelRetISRIVAEdoCta;
    QSet<int> importes;
    // Amount columns start at 2 in both layouts and end at 9 (balance) in the analytic grids and
    // at 6 (ISR withheld) in the summaries.
    for (int col = 2; col <= (analitico ? int(RetASaldo) : int(RetRRetIsr)); ++col) importes << col;
    ExportaExcel(g, nombre, importes);
}

void TfrmRepRelacionRetISRIVADoc::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), TitulosImpresion(QStringLiteral("PERIODO  AL  ")));
}

void TfrmRepRelacionRetISRIVADoc::btnImprimirClick() {
    Imprime(GridActivo(), TitulosImpresion(QStringLiteral("PERIODO  AL  ")));
}

void TfrmRepRelacionRetISRIVADoc::btnSalirClick() {
    close();
}

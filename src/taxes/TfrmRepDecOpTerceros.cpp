/*
 * Builds one month's declaration of payments to third parties on two bases, bank statement and
 * cheque issued, each with its own grid, load-file lines and rejection text. The constructor wires
 * the controls and FormCreate lays out both grids. btnGenArchivoClick clears the former results,
 * checks the month and runs LlenaDecOpTerceros for each ticked basis, which sends the same
 * supplier rows to the grid and to a LineasDIOT that makes the file lines. Saving, export, preview
 * and printing then act on the basis whose tab is in front, and the saving step writes lines kept
 * in memory without querying again.
 */
#include "taxes/TfrmRepDecOpTerceros.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/LineasDIOT.h"
#include "ui_TfrmRepDecOpTerceros.h"

#include <QTableView>

TfrmRepDecOpTerceros *frmRepDecOpTerceros = nullptr;

QV_REGISTRA_VENTANA(TfrmRepDecOpTerceros, frmRepDecOpTerceros)

using VentanaDIOT = TfrmRepDecOpTerceros;

namespace {

// Title both grids carry after PreparaGrids, at the start and after a cancel; btnGenArchivoClick
// puts one with the month and year in its place.
const QString kTituloDIOT = QStringLiteral("DECLARACIÓN DE OPERACIONES CON TERCEROS");

// Indexed by group number, so the empty entry 0 keeps group 1 at index 1. Adding or moving an
// entry shifts the headings against the group numbers and the clamp in AgregaEncabezado.
const char *const kGruposDIOT[] = {
    "",
    "Valor de los Actos o Activ.pag.a la T.15% o 16% de IVA",
    "Valor de los Actos o Activ.pag.en la import. de bienes y serv. por los que no se pagara el IVA (Exentos)",
    "Valor de los Actos o Activ.pag. a la T.del 0 % de IVA",
    "Valor de los actos o actividades pagados sujeto al estimulo de la region fronteriza del norte",
    "Valor de los Actos o Activ.pag.por los que no se pagara el IVA (Exentos)",
    "IVA Retenido por el Contribuyente",
    "IVA Correspte a las Devs,Desctos y Bonif. sobre Compras",
    "RESUMEN",
};

QColor naranja() {
    return QColor(255, 128, 0);
}

}  // namespace

// Qt emits editingFinished on Enter as well as on loss of focus, so an Exit handler can run more
// than once for the same text. Those handlers therefore just read the box again and must stay
// repeatable.
TfrmRepDecOpTerceros::TfrmRepDecOpTerceros(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepDecOpTerceros>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    qv::ui::enterClicks(u->btnGenArchivo);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaDIOT::edtEjercicioExit);
    connect(u->edtMes, &QLineEdit::editingFinished, this, &VentanaDIOT::edtMesExit);
    connect(u->btnGenArchivo, &QPushButton::clicked, this, &VentanaDIOT::btnGenArchivoClick);
    connect(u->btnGuardarArchivo, &QPushButton::clicked, this, &VentanaDIOT::btnGuardarArchivoClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaDIOT::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaDIOT::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaDIOT::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaDIOT::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaDIOT::btnSalirClick);
    FormCreate();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmRepDecOpTerceros::~TfrmRepDecOpTerceros() = default;

void TfrmRepDecOpTerceros::FormCreate() {
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    Mes = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMes->setText(QString::number(Mes));
    ui->edtNomMes->setText(func->NombreMes(Mes));
    mmoArchivo.clear();
    mmoArchivoEdoCta.clear();
    ui->btnGuardarArchivo->setEnabled(true);
    PreparaGrids();
}

// Gives both grids the same four fixed rows and drops their other rows. It runs at creation and
// again on cancel, so whatever it sets must bear being set twice.
void TfrmRepDecOpTerceros::PreparaGrids() {
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("      Fecha Imp. ") +
                            Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    // The heading of group 1 is part of the fixed rows, across the six visible columns. The first
    // supplier row read therefore goes in below it without a heading of its own.
    QList<Encabezado> encabezados{{2, 0, QString::fromLatin1(kGruposDIOT[1]), 1, 6}};
    const QStringList columnas{QStringLiteral("R.F.C."),  QStringLiteral("IMPORTE"),
                               QStringLiteral("TASA"),    QStringLiteral("IVA TRASLADADO"),
                               QStringLiteral("RET IVA"), QStringLiteral("IMPORTE TOTAL")};
    for (int c = 0; c < 6; ++c) encabezados << Encabezado{3, c, columnas[c]};
    for (QTableView *g : {ui->grdDecOpTer, ui->grdDecOpTerEdo}) {
        ModeloRejilla *m =
            PreparaRejilla(g, 7, kFijas, empresa, kTituloDIOT, encabezados, {170, 120, 120, 130, 100, 120});
        g->setColumnHidden(6, true);
        for (int f : {0, 1, 3}) m->ponFondo(f, 0, 6, Amarillo());
        // Orange marks group headings, here and in AgregaEncabezado.
        m->ponFondo(2, 0, 6, naranja());
        // The money columns; column 2 stays out because it shows the rate as text, such as EXENTO.
        // btnEnviarXLSClick names the same four columns, so both sets must change together.
        for (int c : {1, 3, 4, 5}) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        for (int f = 0; f < kFijas; ++f) g->setRowHeight(f, 25);
        QuitaRenglones(g);
        // The function reads FilasRecuadro through this at each call, so refilling the list is
        // enough to move the boxes. The first row under the fixed ones gets a top line unless it
        // is boxed; other plain rows get none.
        PonBordes(g, [this](int, int fila) {
            if (fila < kFijas || FilasRecuadro.contains(fila)) return int(Todos);
            return fila == kFijas ? int(Arriba) : 0;
        });
    }
}

// The statement tab comes up with only its own basis ticked, so a first run fills the grid the
// user is looking at.
void TfrmRepDecOpTerceros::FormShow() {
    ui->PageControl->setCurrentWidget(ui->tbsDecOpTerEdo);
    ui->chkEdoCta->setChecked(true);
    ui->chkCHReg->setChecked(false);
    ui->edtEjercicio->setFocus();
}

void TfrmRepDecOpTerceros::edtEjercicioExit() {
    LeeEntero(ui->edtEjercicio, Ejercicio);
}

// Reads the box before validating, so the check sees the year just typed and not the one held from
// an earlier reading.
void TfrmRepDecOpTerceros::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        ui->edtMes->setFocus();
    else
        qv::ui::message(func->MensajeError);
}

// If the text cannot be read, the month name stays as it was. A number outside 1 to 12 does reach
// Mes, but the name is blanked and NombreMes is not asked for it: 13 shows no name.
void TfrmRepDecOpTerceros::edtMesExit() {
    if (!LeeEntero(ui->edtMes, Mes)) return;
    ui->edtNomMes->setText(Mes >= 1 && Mes <= 12 ? func->NombreMes(Mes) : QString());
}

// A wrong month just keeps the focus here; the message comes from btnGenArchivoClick, which
// validates again.
void TfrmRepDecOpTerceros::edtMesKeyPress() {
    edtMesExit();
    if (Mes >= 1 && Mes <= 12) ui->btnGenArchivo->setFocus();
}

// Base name shared by saving, export, preview and printing. It is rebuilt from the current Mes and
// Ejercicio at each use, and the callers that tell the bases apart add " (EDO CTA)" themselves.
void TfrmRepDecOpTerceros::ArmaNombreArchivo() {
    NombreArchivo = QStringLiteral("DEC. OP. TER. ") + func->NombreMes(Mes).toUpper() + u' ' +
                    QString::number(Ejercicio) + u' ' + dbmAdministrativo->NombreCorto.toUpper();
}

// All four results are emptied before the month is checked, so a refused month cannot leave the
// lines of an earlier run behind. A basis that is not ticked also ends with no lines and no
// rejection.
void TfrmRepDecOpTerceros::btnGenArchivoClick() {
    const QString titulo = QStringLiteral("DEC. OPERACIONES CON TERCEROS ") + ui->edtNomMes->text().toUpper() + u' ' +
                           ui->edtEjercicio->text().trimmed();
    for (QTableView *g : {ui->grdDecOpTer, ui->grdDecOpTerEdo}) PonTitulo(g, titulo);
    edtMesExit();
    edtEjercicioExit();
    mmoArchivo.clear();
    mmoArchivoEdoCta.clear();
    RechazoCheque.clear();
    RechazoEdoCta.clear();
    // A month outside 1 to 12 is no period of the return: told, and nothing
    // is left to save.
    if (!func->ValidaMes(Mes)) {
        qv::ui::message(func->MensajeError);
        ui->edtMes->setFocus();
        return;
    }
    // Kept apart from Ejercicio because the user can type another year before saving, while the
    // lines in memory still belong to this one.
    EjercicioArchivo = Ejercicio;
    if (ui->chkEdoCta->isChecked()) LlenaDecOpTerceros(ui->grdDecOpTerEdo, true);
    if (ui->chkCHReg->isChecked()) LlenaDecOpTerceros(ui->grdDecOpTer, false);
    ArmaNombreArchivo();
    ui->btnGuardarArchivo->setEnabled(true);
    // The suppliers that stop a file are told once, whichever basis found them.
    QStringList rechazos =
        RechazoEdoCta.split(u'\n', Qt::SkipEmptyParts) + RechazoCheque.split(u'\n', Qt::SkipEmptyParts);
    rechazos.removeDuplicates();
    if (!rechazos.isEmpty()) qv::ui::message(rechazos.join(u'\n'));
    // A rejection also empties the lines, and it has been told just above; testing it here keeps
    // the user from getting a second message that there was no information.
    if (ui->chkCHReg->isChecked() && mmoArchivo.isEmpty() && RechazoCheque.isEmpty())
        qv::ui::message(QStringLiteral("No se generó información para el archivo de la declaración por cheque girado"));
    if (ui->chkEdoCta->isChecked() && mmoArchivoEdoCta.isEmpty() && RechazoEdoCta.isEmpty())
        qv::ui::message(QStringLiteral("No se generó información para el archivo de la declaración por edo cta"));
}

// Appends a merged, boxed heading row and returns its index. The group is clamped to 0 to 8, so a
// number out of range cannot read past the table. For group 8 a second merged row is appended and
// the index returned is that row's.
int TfrmRepDecOpTerceros::AgregaEncabezado(QTableView *grid, int grupo) {
    ModeloRejilla *m = Modelo(grid);
    const int f = m->agregaFila();
    m->ponCelda(0, f, QString::fromUtf8(kGruposDIOT[std::clamp(grupo, 0, 8)]));
    m->ponFondo(f, 0, 5, naranja());
    m->ponCentrada(f);
    UneCeldas(grid, f, 0, 6);
    FilasRecuadro << f;
    if (grupo == 8) {
        const int t = m->agregaFila();
        m->ponCelda(0, t, QStringLiteral("Total de Operaciones"));
        m->ponCentrada(t);
        UneCeldas(grid, t, 0, 6);
        return t;
    }
    return f;
}

// Runs two procedures: the first gives the income figures for the proration, the second the
// supplier rows. One pass over those rows writes the grid, feeds the file lines and adds up the
// group and summary totals, so a change to how a row is read affects all three.
void TfrmRepDecOpTerceros::LlenaDecOpTerceros(QTableView *grid, bool esEdoCta) {
    // The month's taxable and exempt income as the monthly IVA computes it on
    // the same basis: with exempt acts the IVA paid is prorated in the file.
    qv::Currency gravados, exentos;
    {
        // The inner block destroys this procedure object before the second one is opened on the
        // same connection; just the two income figures outlive it.
        qv::db::StoredProc iva(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpGenerarCalculoIVA;1"));
        iva.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .setParam(QStringLiteral("pEjercicio"), Ejercicio)
            .setParam(QStringLiteral("pMes"), Mes)
            .setParam(QStringLiteral("pEsEdoCta"), esEdoCta)
            .setParam(QStringLiteral("pSaldoaFavorEjAnt"), qv::Currency())
            .setParam(QStringLiteral("pDecimales"), 4)
            .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
        iva.execute();
        iva.rows().first();
        // With no row returned both figures keep their initial value and the report goes on.
        if (!iva.eof()) {
            exentos = iva.field(QStringLiteral("ingexento")).asCurrency();
            // The total holds both kinds of income, so the exempt part is taken off: a total of
            // 1000 with 200 exempt gives 800 taxable.
            gravados = iva.field(QStringLiteral("totalinggravyexe")).asCurrency() - exentos;
        }
    }
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpGenerarDecOpTerceros;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), Mes)
        .setParam(QStringLiteral("pEsEdoCta"), esEdoCta);
    sp.execute();
    QuitaRenglones(grid);
    // Row numbers of the former filling would box the wrong rows of the new one.
    FilasRecuadro.clear();
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    const int ejercicio = Ejercicio, mes = Mes;
    // LineasDIOT gets its lookups as functions, so it does not reach for func itself. The first
    // captures copies of the year and month, which keeps it independent of the window's members.
    LineasDIOT::Consultas consultas;
    consultas.tipoOperacion = [ejercicio, mes](int idRfc) {
        return func->TipoOperacionDIOT(0, ejercicio, ejercicio, mes, mes, idRfc);
    };
    consultas.nacionalidad = [](const QString &pais) { return func->NacionalidadPaisPorNombre(pais); };
    LineasDIOT lineas(Ejercicio, consultas);
    lineas.ponProporcion(gravados, exentos);

    // Sums are kept as raw integers of the currency type, so adding them brings no rounding. These
    // three restart with every subtotal, while those on the next line run over all the rows for
    // the summary.
    qint64 sumaImporte = 0, sumaIva = 0, sumaTotal = 0;
    qint64 t8 = 0, t16 = 0, tExt = 0, t0 = 0, tExento = 0, tRet = 0, ivaExt = 0;
    // Group of the row before. It is 0 until a row has been handled, so no subtotal is written
    // above the first one.
    int anterior = 0;
    // Writes the sums of the group just ended and sets them back to zero, so calling it twice in a
    // row gives a second line of zeros. Withheld IVA gets no subtotal; its total appears in the
    // summary.
    auto subtotal = [&] {
        const int f = m->agregaFila();
        m->ponCelda(1, f, Importe(sumaImporte));
        m->ponCelda(3, f, Importe(sumaIva));
        m->ponCelda(5, f, Importe(sumaTotal));
        sumaImporte = sumaIva = sumaTotal = 0;
        return f;
    };
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        LineasDIOT::Renglon r;
        r.idRfc = sp.field(QStringLiteral("idrfc")).asInteger();
        r.rfc = sp.field(QStringLiteral("rfc")).asString();
        r.nombre = sp.field(QStringLiteral("nombre")).asString();
        r.pais = sp.field(QStringLiteral("pais")).asString();
        r.tipoTercero = sp.field(QStringLiteral("tipotercero")).asString();
        r.tasa = sp.field(QStringLiteral("tasa")).asInteger();
        // The exemption is known from the rate's text, not from its number, which is why both
        // fields are read.
        r.exento = sp.field(QStringLiteral("tasastr")).asString().trimmed().toUpper() == QLatin1String("EXENTO");
        r.importe = sp.field(QStringLiteral("importe")).asCurrency();
        r.iva = sp.field(QStringLiteral("ivatrasladado")).asCurrency();
        r.retIva = sp.field(QStringLiteral("retiva")).asCurrency();
        lineas.agrega(r);
        const int orden = sp.field(QStringLiteral("orden")).asInteger();
        const qint64 iva = r.iva.raw();
        // The row total is taken as the procedure gives it and is not worked out from amount, IVA
        // and withholding.
        const qint64 total = sp.field(QStringLiteral("total")).asCurrency().raw();
        int fila = 0;
        if (orden != anterior && anterior > 0) {
            subtotal();
            for (int k = anterior; k <= orden; ++k) {
                AgregaEncabezado(grid, k);
                fila = m->agregaFila();
            }
        } else {
            fila = m->agregaFila();
        }
        m->ponCelda(0, fila, r.rfc);
        m->ponCelda(1, fila, Importe(r.importe.raw()));
        m->ponCelda(2, fila, sp.field(QStringLiteral("tasastr")).asString());
        m->ponCelda(3, fila, Importe(iva));
        // A withholding of zero leaves the cell blank.
        if (r.retIva.raw() > 0) m->ponCelda(4, fila, Importe(r.retIva.raw()));
        m->ponCelda(5, fila, Importe(total));
        sumaImporte += r.importe.raw();
        sumaIva += iva;
        sumaTotal += total;
        // The order of these tests decides the summary line, and a row goes into one total at
        // most. Foreign comes first: an exempt foreign row of 500 adds to tExt and not to tExento.
        // Exempt comes before the rates, so an exempt row whose rate is 0 does not count as taxed
        // at 0 %.
        const bool extranjero = r.tipoTercero.trimmed().toUpper() == QLatin1String("EXTRANJERO");
        if (extranjero) {
            tExt += r.importe.raw();
            // IVA on foreign rows is added from the rows, unlike the domestic IVA, which is
            // computed from the bases after the loop.
            ivaExt += iva;
        } else if (r.exento) {
            tExento += r.importe.raw();
        } else if (r.tasa == 8) {
            t8 += r.importe.raw();
        } else if (r.tasa == 16) {
            t16 += r.importe.raw();
        } else if (r.tasa == 0) {
            t0 += r.importe.raw();
        }
        tRet += r.retIva.raw();
        anterior = orden;
    }
    // Called once the last row is in and before the rejections and lines are read from the object.
    lineas.termina();
    // A foreign supplier without a country the SAT knows would make the SAT
    // refuse the file: no file is offered until the supplier is completed.
    QString &rechazo = esEdoCta ? RechazoEdoCta : RechazoCheque;
    rechazo = lineas.sinPais().join(u'\n');
    (esEdoCta ? mmoArchivoEdoCta : mmoArchivo) = rechazo.isEmpty() ? lineas.lineas() : QStringList();
    // The loop writes a subtotal when the group changes, so the last group still needs its own.
    // With no rows at all this line shows zeros.
    int ultima = subtotal();
    for (int k = anterior; k <= 7; ++k) {
        AgregaEncabezado(grid, k);
        ultima = m->agregaFila();
    }
    // The summary works the IVA out from the accumulated bases instead of adding the rows' IVA.
    // Bases of 1000.00 at 16 % and 500.00 at 8 % give 160.00 and 40.00, shown as 200.00. Each part
    // is rounded before they are added, so it can differ by cents from the subtotals.
    const qv::Currency iva16 =
        func->Redondea2Decimales(qv::Currency::fromRaw(t16) * qv::Currency::fromString(QStringLiteral("0.16")));
    const qv::Currency iva8 =
        func->Redondea2Decimales(qv::Currency::fromRaw(t8) * qv::Currency::fromString(QStringLiteral("0.08")));
    // One entry per summary line, in the order shown. With vacio set, the caption is written and
    // the amount cell is left empty instead of showing a zero.
    const struct {
        const char *texto;
        bool vacio;
        qint64 importe;
    } resumen[] = {
        {"Total de los actos o actividades pagados sujeto al estimulo de la region fronteriza del norte ", false, t8},
        {"Total de los Actos o Actividades pagados a la Tasa del 15% o 16% de IVA", false, t16},
        {"Total de los Actos o Actividades pagados en la importacion de bienes y servicios po los que no se pagara el "
         "IVA (Exentos)",
         false, tExt},
        {"Todos los demas los Actos o Actividades pagados a la Tasa del 0 % de IVA", false, t0},
        {"Total de los Actos o Actividades pagados por los que no se pagara el IVA (Exentos)", false, tExento},
        {"Total IVA Retenido por el Contribuyente", false, tRet},
        {"Total IVA Correspondiente a las Devs.Desctos y Bonificaciones sobre Compras", true, 0},
        {"Total de IVA Trasladado al Contribuyente excepto importaciones de bienes y servicios (pagado)", false,
         (iva16 + iva8).raw()},
        {"Total de IVA Pagado en las importaciones de bienes y servicios", false, ivaExt},
    };
    bool primero = true;
    // The first line uses the row already held in ultima; each later one appends a blank spacer
    // and then its own row. Starting at row 40, the lines fall on 40, 42, 44 and so on.
    for (const auto &r : resumen) {
        if (!primero) {
            m->agregaFila();
            ultima = m->agregaFila();
        }
        primero = false;
        m->ponCelda(0, ultima, QString::fromUtf8(r.texto));
        if (!r.vacio) m->ponCelda(5, ultima, Importe(r.importe));
        UneCeldas(grid, ultima, 0, 5);
        FilasRecuadro << ultima;
    }
    m->termina();
}

// Tests for the cheque tab, so anything else in front counts as the statement basis.
bool TfrmRepDecOpTerceros::TabEdoCta() const {
    return ui->PageControl->currentWidget() != ui->tbsDecOpTer;
}

QTableView *TfrmRepDecOpTerceros::GridActivo() const {
    return TabEdoCta() ? ui->grdDecOpTerEdo : ui->grdDecOpTer;
}

void TfrmRepDecOpTerceros::btnGuardarArchivoClick() {
    // Just the rejection of the tab in front stops the saving; the other basis can still be saved
    // if it has none.
    const QString &rechazo = TabEdoCta() ? RechazoEdoCta : RechazoCheque;
    if (!rechazo.isEmpty()) {
        qv::ui::message(rechazo);
        return;
    }
    // No file is named after a month that is none.
    if (!func->ValidaMes(Mes)) {
        qv::ui::message(func->MensajeError);
        ui->edtMes->setFocus();
        return;
    }
    ArmaNombreArchivo();
    const QString propuesto = NombreArchivo + (TabEdoCta() ? QStringLiteral(" (EDO CTA)") : QString());
    const QString archivo = ReporteRejilla::archivoParaGuardar(this, propuesto + QStringLiteral(".txt"),
                                                               QStringLiteral("Texto (*.txt)"), QStringLiteral("txt"));
    // A cancelled dialog writes nothing: a load file under a name the user
    // turned down could be filed by mistake.
    if (archivo.isEmpty()) return;
    QString error;
    // The year passed is the one the lines were built for, not the one now in the box.
    if (!LineasDIOT::Escribe(archivo, TabEdoCta() ? mmoArchivoEdoCta : mmoArchivo, EjercicioArchivo, &error)) {
        qv::ui::message(QStringLiteral("No se pudo guardar el archivo %1: %2").arg(archivo, error));
        return;
    }
    // Set after a successful write only; a cancelled dialog or a failed write leaves the former
    // path.
    ArchivoGuardado = archivo;
}

// Goes back to the current month with empty grids, lines and rejections. The ticked bases, the tab
// in front and ArchivoGuardado are left as they are.
void TfrmRepDecOpTerceros::btnCancelarClick() {
    NombreArchivo.clear();
    FilasRecuadro.clear();
    // The grids are laid out again, so the next run shows the titles of the
    // first.
    PreparaGrids();
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    Mes = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMes->setText(QString::number(Mes));
    ui->edtNomMes->setText(func->NombreMes(Mes));
    ui->edtEjercicio->setFocus();
    mmoArchivo.clear();
    mmoArchivoEdoCta.clear();
    RechazoCheque.clear();
    RechazoEdoCta.clear();
    ui->btnGuardarArchivo->setEnabled(true);
}

void TfrmRepDecOpTerceros::btnEnviarXLSClick() {
    ArmaNombreArchivo();
    // The set lists the money columns by index; the rate in column 2 is left out because it is
    // text.
    ExportaExcel(GridActivo(), NombreArchivo + (TabEdoCta() ? QStringLiteral(" (EDO CTA)") : QString()), {1, 3, 4, 5});
}

void TfrmRepDecOpTerceros::btnVistaPreviaClick() {
    ArmaNombreArchivo();
    VistaPrevia(GridActivo(), {NombreArchivo});
}

void TfrmRepDecOpTerceros::btnImprimirClick() {
    ArmaNombreArchivo();
    Imprime(GridActivo(), {NombreArchivo});
}

void TfrmRepDecOpTerceros::btnSalirClick() {
    close();
}

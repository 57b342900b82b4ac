/*
 * Captures supplier credit notes for purchase returns, applies them to the supplier's pending
 * invoices and shows the resulting accounting entry. The note being captured lives in Nota:
 * choosing a supplier fills its accounts and invoices, CalcularImportes splits its total, and
 * btnAgregarClick or a typed grid cell applies it. MuestraPoliza then redraws the ledger from the
 * stored notes of IDPoliza followed by the lines Nota would post, and btnGuardarClick checks and
 * stores it. FormShow has to run first, because it loads the currency and entry type ids and the
 * lists that the other handlers read. Lists of ids run parallel to the combos, with index 0
 * meaning nothing chosen. Preview, printing and the Excel export work from a hidden copy of the
 * ledger, refilled each time.
 */
#include "purchases/notas/TfrmAltaPolizaNotas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPolizaNotas.h"

#include <QCloseEvent>
#include <QHash>
#include <QSignalBlocker>
#include <cmath>

using namespace qv::documents;

using qv::Currency;

TfrmAltaPolizaNotas *frmAltaPolizaNotas = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPolizaNotas, frmAltaPolizaNotas, QV_MODO(TipoPersona))

namespace {

// The same text finds the entry type in FormShow and the month's entry number in edtMesExit, so
// both must keep using this constant.
const QString kDevolucionesPol = QStringLiteral("Dev. S/Compras");

// The invoices the note is spread over.
enum ColDevolucion { dNumero = 1, dFecha, dTotal, dSaldo, dAplicado, dPesos, dFluctuacion, dColumnas };

// The entry's ledger grid; its print copy has the same columns without the
// check box (column c here is c - 1 there).
enum ColConta {
    cCheck = 0,
    cRef,
    cFactura,
    cSubcta,
    cDescripcion,
    cTipoCambio,
    cCargo,
    cAbono,
    // From this column on both grids hide their columns by range, so a new visible column has to
    // go before this one. The titles list in the constructor follows this same order.
    cIDCuenta,
    cIDFactura,
    cIDNota,
    cIDPoliza,
    cIDPolizaDet,
    cIDPolizaDoc,
    cNomCtaMayorFijo,
    cColumnas
};
const int kFilasImp = 3;  // company, title, column titles

// The rows already stored: light blue (16311512 is blue F8, green E5, red D8).
QColor azulGuardado() { return QColor(0xD8, 0xE5, 0xF8); }

// "###,###,##0.00" of a grid amount cell.
QString totalDe(qint64 diezmilesimos) { return MarcoReporte::Importe(diezmilesimos); }

// Reads an id kept as text in one of the lists parallel to a combo. Blank or non-numeric text
// gives 0, which the callers take as no record.
int enteroDevolucion(const qv::ui::Lista &l, int i) {
    bool ok = false;
    const int n = l.item(i).trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Prepares the invoice grid, the ledger and its print copy, then wires the fields so that Enter
// walks the clerk through the note. The company name is read here for the print heading, so
// dbmAdministrativo must already exist.
TfrmAltaPolizaNotas::TfrmAltaPolizaNotas(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmAltaPolizaNotas>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    // Wraps the handlers that may convert typed amounts; handlers that read no amounts are
    // connected directly.
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    qv::ui::Grid *g = ui->grdFacturas;
    g->setColCount(dColumnas);
    // The title row plus one blank row, the same shape cbxNomProveedorChangeRejilla leaves when a
    // supplier has no invoices.
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("FACTURA No."), QStringLiteral("FECHA"), QStringLiteral("TOTAL"),
                  QStringLiteral("SALDO"), QStringLiteral("N.C. (DLLS)"), QStringLiteral("N.C. (M. Nac.)"),
                  QStringLiteral("FLUCT.")});
    // Only the applied amount is typed, in the invoice's own currency; the
    // check box marks the rows to remove.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // itemChanged also fires when the program writes a cell, which is why the methods that fill
    // this grid block its signals. grdFacturasEditCellDone then discards changes outside the typed
    // column.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        qv::ui::capturaNumerica(this, [this, it] { grdFacturasEditCellDone(it); });
    });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    {
        const QStringList titulos{QString(),
                                  QStringLiteral("REF."),
                                  QStringLiteral("S/FACT."),
                                  QStringLiteral("SUBCTA"),
                                  QStringLiteral("DESCRIPCION"),
                                  QStringLiteral("T. CAMBIO"),
                                  QStringLiteral("CARGO"),
                                  QStringLiteral("ABONO"),
                                  QStringLiteral("IDCuentaContable"),
                                  QStringLiteral("IDFactura"),
                                  QStringLiteral("IDNota"),
                                  QStringLiteral("IDPoliza"),
                                  QStringLiteral("IDPolizaDet"),
                                  QStringLiteral("IDPolizaDoc"),
                                  QStringLiteral("NOMCTAMAYORFIJO")};
        QList<Encabezado> enc, encImp;
        // The print grid has no check box column and its titles sit on its third row, so CARGO is
        // column 6 of row 0 here and column 5 of row 2 there.
        for (int c = 0; c < cColumnas; ++c) {
            enc << Encabezado{0, c, titulos[c]};
            if (c > 0) encImp << Encabezado{kFilasImp - 1, c - 1, titulos[c]};
        }
        // The eight widths cover the check box to ABONO; the remaining columns are hidden just
        // below.
        ModeloRejilla *m = PreparaRejilla(ui->grdConta, cColumnas, 1, QString(), QString(), enc,
                                          {20, 100, 120, 100, 230, 80, 100, 100});
        for (int c = cTipoCambio; c <= cAbono; ++c) m->alineacion.insert(c, Qt::AlignRight);
        for (int c = cIDCuenta; c < cColumnas; ++c) ui->grdConta->setColumnHidden(c, true);
        // The callbacks look up FinDocumentos when they are called, so the borders follow the
        // latest MuestraPoliza without being set again.
        PonBordes(ui->grdConta, [this](int, int fila) { return BordesConta(fila); });
        PonBordesImpresion(ui->grdConta, [this](int, int fila) { return BordesConta(fila); });
        ModeloRejilla *mi = PreparaRejilla(ui->grdContaImp, cColumnas - 1, kFilasImp,
                                           dbmAdministrativo->RazonSocial,
                                           QStringLiteral("PÓLIZA DE DEVOLUCIONES S/COMPRAS"), encImp,
                                           {100, 120, 100, 230, 80, 100, 100});
        for (int c = cTipoCambio - 1; c < cColumnas - 1; ++c) mi->alineacion.insert(c, Qt::AlignRight);
        for (int c = cIDCuenta - 1; c < cColumnas - 1; ++c) ui->grdContaImp->setColumnHidden(c, true);
        // Screen and paper share one rule; the flag adds the extra lines drawn on paper.
        PonBordes(ui->grdContaImp, [this](int, int fila) { return BordesImpresion(fila, false); });
        PonBordesImpresion(ui->grdContaImp, [this](int, int fila) { return BordesImpresion(fila, true); });
        ui->grdContaImp->hide();
    }
    // The year is stored only after ValidaEjercicio accepts it; otherwise the focus stays in the
    // field.
    qv::ui::onEnter(ui->edtEjercicio, [this] {
        int anio = 0;
        if (!LeeEntero(ui->edtEjercicio, anio)) return;
        if (!func->ValidaEjercicio(anio)) {
            qv::ui::message(func->MensajeError);
            return;
        }
        Ejercicio = anio;
        ui->edtMes->setFocus();
    });
    // A refused month leaves Mes at 0, which keeps the focus here.
    qv::ui::onEnter(ui->edtMes, [this] {
        edtMesExit();
        if (Mes > 0) ui->cbxTipoOperacion->setFocus();
    });
    // activated fires when the user picks an item, even the same one again, and not on
    // setCurrentIndex. Code that changes a combo by itself must therefore call the matching
    // handler afterwards, as FormShow and CargaXML do.
    connect(ui->cbxTipoOperacion, &QComboBox::activated, this, [this] { cbxTipoOperacionChange(); });
    qv::ui::onEnter(ui->cbxTipoOperacion, [this] { ui->edtFecha->setFocus(); });
    connect(ui->cbxNomProveedor, &QComboBox::activated, this, [this] { cbxNomProveedorChange(); });
    // Group, date, series, number, supplier, total: the note as the paper
    // reads.
    qv::ui::onEnter(ui->cbxNomProveedor, [this] { ui->edtTotal->setFocus(); });
    qv::ui::onEnter(ui->edtFecha, [this] { ui->edtSerie->setFocus(); });
    qv::ui::onEnter(ui->edtSerie, [this] { ui->edtNumNota->setFocus(); });
    // Leading letters are skipped to find the number, so "NC25" is accepted, while "25B" brings
    // the message because the text after the first digit must be a whole number. The focus moves
    // on in both cases; an empty field keeps it.
    qv::ui::onEnter(ui->edtNumNota, [this] {
        const QString texto = ui->edtNumNota->text().trimmed();
        if (texto.isEmpty()) return;
        int k = 0;
        while (k < texto.size() && !texto[k].isDigit()) ++k;
        bool ok = false;
        const int numero = texto.mid(k).toInt(&ok);
        if (!ok || numero < 1)
            qv::ui::message(QStringLiteral("No se localizó el número de la nota. Nota(") + texto +
                            QStringLiteral("). "));
        ui->cbxNomProveedor->setFocus();
    });
    connect(ui->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(ui->cbxNomCtaMayor, &QComboBox::activated, this, [this] { cbxNomCtaMayorChange(); });
    qv::ui::onEnter(ui->cbxTipoGasto, [this] { ui->edtTotal->setFocus(); });
    // "¿Tiene IVA?" and the rate split the typed total again (a file's
    // amounts too: the clerk changed its rate).
    connect(ui->cbxTieneIVA, &QComboBox::activated, this, cn([this] {
                ui->cbxPorcIVA->setEnabled(ui->cbxTieneIVA->currentText() != QLatin1String("No"));
                // CalcularImportes returns at once while this flag is set, so it has to be cleared
                // before the call for the new choice to take effect.
                ImportesDelArchivo = false;
                CalcularImportes();
            }));
    connect(ui->cbxPorcIVA, &QComboBox::activated, this, cn([this] {
                ImportesDelArchivo = false;
                CalcularImportes();
            }));
    // Tells whether the chosen subaccount carries IEPS. In that case Enter goes straight to the
    // IVA field and skips the subtotal.
    const auto conIEPS = [this] {
        const int s = ui->cbxTipoGasto->currentIndex();
        const int id = s > 0 ? enteroDevolucion(cbxIDSubCta, s) : 0;
        return id > 0 && func->TieneIEPS(id);
    };
    qv::ui::onEnter(ui->cbxTieneIVA, [this, conIEPS] {
        if (ui->cbxPorcIVA->isVisible() && ui->cbxPorcIVA->isEnabled())
            ui->cbxPorcIVA->setFocus();
        else
            (conIEPS() ? ui->edtIVA : ui->edtSubtotal)->setFocus();
    });
    qv::ui::onEnter(ui->cbxPorcIVA, [this, conIEPS] { (conIEPS() ? ui->edtIVA : ui->edtTotal)->setFocus(); });
    qv::ui::onEnter(ui->edtSubtotal, [this] { ui->edtIVA->setFocus(); });
    // textEdited reports typing and not setText, so the amounts CargaXML writes into the field do
    // not cancel the flag it sets.
    connect(ui->edtTotal, &QLineEdit::textEdited, this, [this] { ImportesDelArchivo = false; });
    // A typed subtotal or IVA gives the total (not on an IEPS subaccount,
    // whose split lies in the database).
    for (QLineEdit *ed : {ui->edtSubtotal, ui->edtIVA}) {
        // Remembers that the clerk typed the split, which makes the next CalcularImportes start
        // from subtotal and IVA instead of the total. CalcularImportes writes these fields with
        // setText, which does not come through here.
        connect(ed, &QLineEdit::textEdited, this, [this] {
            ImportesDelArchivo = false;
            const int s = ui->cbxTipoGasto->currentIndex();
            const int id = s > 0 ? enteroDevolucion(cbxIDSubCta, s) : 0;
            SubtotalTecleado = !(id > 0 && func->TieneIEPS(id));
        });
        // editingFinished also fires when the focus merely passes through, so the flag keeps an
        // untouched field from recalculating the note.
        connect(ed, &QLineEdit::editingFinished, this, cn([this] {
                    if (SubtotalTecleado) CalcularImportes();
                }));
    }
    connect(ui->edtTotal, &QLineEdit::editingFinished, this, cn([this] { CalcularImportes(); }));
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { btnSelCFDIClick(); });
    qv::ui::onEnter(ui->edtTotal, [this] {
        // The focus advances only when capturaNumerica returns true, so a total that fails the
        // calculation leaves the clerk in this field.
        if (qv::ui::capturaNumerica(this, [this] { CalcularImportes(); })) ui->btnAgregar->setFocus();
    });
    connect(ui->btnAgregar, &QPushButton::clicked, this, cn([this] { btnAgregarClick(); }));
    qv::ui::onEnter(ui->btnAgregar, cn([this] { btnAgregarClick(); }));
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    qv::ui::onEnter(ui->btnGuardar, cn([this] { btnGuardarClick(); }));
    connect(ui->btnLimpiarPoliza, &QPushButton::clicked, this, [this] { btnLimpiarPolizaClick(); });
    connect(ui->btnEliminarPoliza, &QPushButton::clicked, this, [this] { btnEliminarPolizaClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    // Preview, printing and export each refill the hidden grid first, since nothing updates it
    // while the note is being captured.
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] {
        LlenarGridImpresion();
        VistaPrevia(ui->grdContaImp, TitulosImpresion());
    });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] {
        LlenarGridImpresion();
        Imprime(ui->grdContaImp, TitulosImpresion());
    });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
}

TfrmAltaPolizaNotas::~TfrmAltaPolizaNotas() {
    // The comparison keeps the destruction of one window from clearing the pointer when it already
    // refers to another.
    if (frmAltaPolizaNotas == this) frmAltaPolizaNotas = nullptr;
}

// With a capture pending, an answer other than Yes, Cancel included, keeps the window open and
// points the clerk to the save button. On leaving, the parent window is shown again.
void TfrmAltaPolizaNotas::closeEvent(QCloseEvent *event) {
    if (TieneDatosPendientes() && qv::ui::confirmYesNoCancel(QStringLiteral(
                                      "Tiene información pendiente de guardar ¿Desea salir?")) != qv::ui::Answer::Yes) {
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// Loads ids and lists in dependency order: the currency ids come first because
// cbxTipoOperacionChange filters suppliers with them, and each list is filled silently before its
// handler runs once.
void TfrmAltaPolizaNotas::FormShow() {
    // Without this id the window still opens after the message, but btnLimpiarPolizaClick then
    // falls back to number 1 instead of asking for the next one.
    IDTipoPoliza = func->IDTipoPolizaPorTipo(kDevolucionesPol);
    if (IDTipoPoliza < 1) qv::ui::message(QStringLiteral("No está seleccionado el tipo de póliza"));
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    {
        const QSignalBlocker quieto(ui->cbxTipoOperacion);
        ui->cbxTipoOperacion->clear();
        ui->cbxTipoOperacion->addItems({QStringLiteral("PROVEEDORES NACIONALES"),
                                        QStringLiteral("PROVEEDORES EXTRANJEROS"),
                                        QStringLiteral("PROVEEDORES DE SERVICIOS")});
        ui->cbxTipoOperacion->setCurrentIndex(0);
    }
    cbxTipoOperacionChange();
    {
        // "¿Tiene IVA?" on "Sí" and the rates of the IVA subaccounts, the
        // year's chosen.
        const QSignalBlocker b1(ui->cbxTieneIVA), b2(ui->cbxPorcIVA);
        ui->cbxTieneIVA->clear();
        ui->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
        ui->cbxTieneIVA->setCurrentIndex(0);
        qv::ui::Lista tasas(ui->cbxPorcIVA);
        func->LlenaNomCuentaFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), tasas);
        ui->cbxPorcIVA->setEnabled(true);
        // The rate as its subaccount names it: 16, 10.5.
        QString anual = func->PorcentajeAnual(QStringLiteral("IVA"), QDate::currentDate().year()).toString();
        while (anual.contains(u'.') && (anual.endsWith(u'0') || anual.endsWith(u'.'))) anual.chop(1);
        // Trailing zeros are cut only while a decimal point remains: "16.00" becomes "16", yet a
        // plain "20" keeps its zero. When no subaccount bears the year's rate the index stays 0,
        // which TasaElegida treats as no rate chosen.
        int elegido = 0;
        for (int i = 1; i < ui->cbxPorcIVA->count(); ++i)
            if (ui->cbxPorcIVA->itemText(i).trimmed() == anual) elegido = i;
        ui->cbxPorcIVA->setCurrentIndex(elegido);
    }
    // The major accounts offered to supplier credit notes, the first one
    // chosen with its subaccounts.
    {
        const QSignalBlocker quieto(ui->cbxNomCtaMayor);
        qv::ui::Lista mayores(ui->cbxNomCtaMayor);
        func->LlenaCuentasMayor(mayores, cbxIDCtaMayor, QStringLiteral("filtronotacredprov"));
        // Index 0 is the empty choice, so the first real account is at 1; a list with nothing else
        // falls back to 0.
        ui->cbxNomCtaMayor->setCurrentIndex(ui->cbxNomCtaMayor->count() > 1 ? 1 : 0);
    }
    cbxNomCtaMayorChange();
    {
        const QSignalBlocker quieto(ui->cbxTipoMoneda);
        ui->cbxTipoMoneda->clear();
        ui->cbxTipoMoneda->addItems(
            {QStringLiteral("M.N."), QStringLiteral("Dlls"), QStringLiteral("Convertir a Pesos")});
        ui->cbxTipoMoneda->setCurrentIndex(0);
    }
    // The list was refilled under a blocker, so the label, TipoMonedaNota and IDMonedaNota are
    // brought in line with M.N. here.
    cbxTipoMonedaChange();
    ui->edtEjercicio->setFocus();
}

QStringList TfrmAltaPolizaNotas::TitulosImpresion() const {
    return {QStringLiteral("POLIZA DE DEVOLUCIONES  ") + QString::number(Mes) + QStringLiteral(" - ") +
            QString::number(NumPoliza) + u' ' + QString::number(Ejercicio)};
}

// Name for the exported book: entry 12 of month 3 of 2024 gives "POLIZA 3 - 12 2024".
QString TfrmAltaPolizaNotas::NombreLibro() const {
    return QStringLiteral("POLIZA ") + QString::number(Mes) + QStringLiteral(" - ") + QString::number(NumPoliza) +
           u' ' + QString::number(Ejercicio);
}

// Returns the sides to draw for a row as combined flags. Row 0 holds the titles, row 1 opens the
// body, and the rows in FinDocumentos are the last line of each stored note.
int TfrmAltaPolizaNotas::BordesConta(int fila) const {
    int lados = 0;
    if (fila == 0) lados |= Todos;
    if (fila == 1) lados |= Arriba;
    if (FinDocumentos.contains(fila)) lados |= Abajo;
    return lados;
}

// Translates print rows to ledger rows before looking in FinDocumentos. The body starts at row 3
// here and at row 1 there, so a note ending on ledger row 4 ends on print row 6. This holds
// because LlenarGridImpresion skips only a blank row, which the ledger gets when it has no other.
int TfrmAltaPolizaNotas::BordesImpresion(int fila, bool papel) const {
    const int ultima = Modelo(ui->grdContaImp)->rowCount() - 1;
    int lados = 0;
    if (fila < kFilasImp) lados |= Todos;
    if (fila == kFilasImp) lados |= Arriba;
    // A document's last row here is its ledger-grid row + 2.
    if (FinDocumentos.contains(fila - (kFilasImp - 1))) lados |= Abajo;
    // The last row is the blank one LlenarGridImpresion adds after the totals; its top border
    // closes the table.
    if (fila == ultima) lados |= Arriba;
    if (papel) {
        // On paper the row after a note's end also gets a top line: with ledger row 4 as the end,
        // print row 6 has its bottom drawn and row 7 its top.
        if (FinDocumentos.contains(fila - kFilasImp)) lados |= Arriba;
        // The row before the last holds the entry's totals.
        if (fila == ultima - 1) lados |= Arriba | Abajo;
    }
    return lados;
}

// Splits the typed number at its first digit and moves the letters before it to the end of the
// series: series "A" with number "NC25" gives "ANC" and 25. Empty text, trailing letters or a
// number too large for an int give 0, and MuestraPoliza then shows the series alone.
void TfrmAltaPolizaNotas::LeeNumeroNota(QString &serie, int &numero) const {
    const QString texto = ui->edtNumNota->text().trimmed();
    int k = 0;
    while (k < texto.size() && !texto[k].isDigit()) ++k;
    serie = ui->edtSerie->text().trimmed() + texto.left(k);
    bool ok = false;
    numero = texto.mid(k).toInt(&ok);
    if (!ok) numero = 0;
}

// Places the window on an entry of the given month. The number is found first, then the entry's id
// from it, and last the ledger, which reads stored notes by that id.
void TfrmAltaPolizaNotas::edtMesExit() {
    int anio = 0;
    if (!LeeEntero(ui->edtEjercicio, anio)) return;
    Ejercicio = anio;
    if (!LeeMes(ui->edtMes, ui->edtNomMes)) {
        // A month of 0 marks that none is set: btnSelCFDIClick refuses to load a file and
        // btnLimpiarPolizaClick does not ask for a number.
        Mes = 0;
        qv::ui::message(QStringLiteral("Capture un mes válido (de 1 a 12). "));
        return;
    }
    // The entry is dated on the month's last day. Going to the first of the next month and back
    // one day handles leap years: February 2024 gives 29/02/2024.
    FechaPoliza = QDate(Ejercicio, Mes, 1).addMonths(1).addDays(-1);
    ui->edtFechaPol->setText(FechaPoliza.toString(QStringLiteral("dd/MM/yyyy")));
    NumPoliza = func->UltimoNumPoliza(Ejercicio, Mes, kDevolucionesPol);
    // A month without entries starts at number 1.
    if (NumPoliza <= 0) NumPoliza = 1;
    ui->edtNumPoliza->setText(QString::number(NumPoliza));
    PorcIVA = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    // An id above 0 means the entry is already stored; its notes are then listed and the button
    // offers to modify it.
    IDPoliza = func->IDPoliza(Ejercicio, Mes, IDTipoPoliza, NumPoliza);
    ui->btnGuardar->setText(IDPoliza > 0 ? QStringLiteral("&Modificar") : QStringLiteral("&Guardar"));
    MuestraPoliza();
}

// Turns the chosen group into supplier filters: national suppliers by goods and pesos, foreign
// ones by dollars with no type, and service suppliers by type with the currency left at 0.
void TfrmAltaPolizaNotas::cbxTipoOperacionChange() {
    const QString grupo = ui->cbxTipoOperacion->currentText().trimmed().toUpper();
    QString tipo;
    int moneda = 0;
    if (grupo == QLatin1String("PROVEEDORES NACIONALES")) {
        moneda = IDMonedaPesos;
        tipo = QStringLiteral("Bienes");
    } else if (grupo == QLatin1String("PROVEEDORES EXTRANJEROS")) {
        moneda = IDMonedaDolares;
    } else if (grupo == QLatin1String("PROVEEDORES DE SERVICIOS")) {
        tipo = QStringLiteral("Servicios");
    }
    {
        const QSignalBlocker quieto(ui->cbxNomProveedor);
        qv::ui::Lista nombres(ui->cbxNomProveedor);
        // One call fills the names and the lists beside them, so a combo index means the same
        // supplier in each. Filling one of them separately would mix suppliers and accounts.
        func->LlenaProveedores(nombres, cbxNumProv, cbxRFCProv, cbxIDProv, cbxIDCtaProv, cbxMonProv, cbxTipoProv,
                               cbxIDCtaAntProv, cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimenProv, tipo, moneda);
        ui->cbxNomProveedor->setCurrentIndex(0);
    }
    // The list is back at its empty choice, so this clears the previous supplier's accounts and
    // invoices from Nota.
    cbxNomProveedorChange();
}

// Gives the chosen IVA rate, or zero when the note has no IVA. When it has IVA but the list is
// still on index 0 it also returns zero, with a message if the caller asks for one.
Currency TfrmAltaPolizaNotas::TasaElegida(bool avisa) {
    const QString tiene = ui->cbxTieneIVA->currentText().trimmed();
    if (tiene != QStringLiteral("Sí") && tiene != QLatin1String("Si")) return Currency();
    const QString t = ui->cbxPorcIVA->currentText().trimmed();
    if (ui->cbxPorcIVA->currentIndex() > 0 && !t.isEmpty()) return qv::importeDeTexto(t);
    if (avisa) qv::ui::message(QStringLiteral("Debe seleccionar el porcentaje de IVA"));
    return Currency();
}

// A capture counts as pending once an invoice has an applied amount or the total is above zero.
// Closing the window and clearing the entry both ask on this basis.
bool TfrmAltaPolizaNotas::TieneDatosPendientes() const {
    for (const auto &f : Nota.facturas)
        if (f.aplicado > Currency()) return true;
    try {
        return qv::importeDeTexto(ui->edtTotal->text()) > Currency();
    } catch (const qv::TextConversionError &) {
        // Letters typed in the total are still the clerk's capture.
        return true;
    }
}

// Refreshes what depends on the currency combo. "Convertir a Pesos" counts as pesos just like
// "M.N."; only "Dlls" makes a dollar note, which also decides the amounts CalcularSaldo adds up.
void TfrmAltaPolizaNotas::cbxTipoMonedaChange() {
    TipoMonedaNota =
        ui->cbxTipoMoneda->currentText() == QLatin1String("Dlls") ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    ui->lblTotal->setText(QStringLiteral("Total(") + func->SimboloMoneda(TipoMonedaNota) + u')');
    IDMonedaNota = func->IDMonedaPorTipo(TipoMonedaNota);
}

void TfrmAltaPolizaNotas::cbxNomCtaMayorChange() {
    const int i = ui->cbxNomCtaMayor->currentIndex();
    const int idMayor = i > 0 ? enteroDevolucion(cbxIDCtaMayor, i) : 0;
    // The IVA subaccount is looked up only when the company charges IVA to expense; otherwise it
    // is 0. MuestraPoliza and btnGuardarClick copy it into Nota.
    IDSubCtaIVAGasto =
        idMayor > 0 && dbmAdministrativo->IVAAlGasto ? func->IDSubCuentaPorNomFijo(idMayor, QStringLiteral("IVA")) : 0;
    const QSignalBlocker quieto(ui->cbxTipoGasto);
    qv::ui::Lista subcuentas(ui->cbxTipoGasto);
    if (idMayor > 0) {
        func->LlenaSubCuentasFiltro(idMayor, subcuentas, cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe,
                                    cbxSinRFC, QStringLiteral("filtronotacredprov"));
    } else {
        for (qv::ui::Lista *l :
             {&subcuentas, &cbxIDSubCta, &cbxNumSubCta, &cbxSubCtaNomFijo, &cbxIDSubCtaExe, &cbxSinRFC})
            l->clear();
        // The placeholder and its id of 0 keep both lists aligned, so index 0 still reads as no
        // subaccount.
        subcuentas.add(QStringLiteral("[Seleccione]"));
        cbxIDSubCta.add(QStringLiteral("0"));
    }
    // Picks the first real subaccount when there is one, leaving the placeholder otherwise.
    ui->cbxTipoGasto->setCurrentIndex(ui->cbxTipoGasto->count() > 1 ? 1 : 0);
}

// Makes the chosen supplier the note's: currency, ledger accounts, RFC id and pending invoices.
// The amounts and the note's number are left alone, which lets CargaXML select the supplier before
// writing them.
void TfrmAltaPolizaNotas::cbxNomProveedorChange() {
    const int i = ui->cbxNomProveedor->currentIndex();
    {
        // The supplier's currency is the note's.
        const QSignalBlocker quieto(ui->cbxTipoMoneda);
        // A supplier whose currency is not dollars, and the empty choice too, gives a note in M.N.
        const bool dolares = i > 0 && cbxMonProv.item(i).trimmed() == QStringLiteral("Dólares");
        ui->cbxTipoMoneda->setCurrentIndex(
            ui->cbxTipoMoneda->findText(dolares ? QStringLiteral("Dlls") : QStringLiteral("M.N.")));
    }
    cbxTipoMonedaChange();
    Nota.idProveedor = i > 0 ? enteroDevolucion(cbxIDProv, i) : 0;
    Nota.idCuentaProveedor = i > 0 ? enteroDevolucion(cbxIDCtaProv, i) : 0;
    Nota.idCuentaDolares = i > 0 ? enteroDevolucion(cbxIDCtaProvDlls, i) : 0;
    Nota.idCuentaFluctuacion = i > 0 ? enteroDevolucion(cbxIDCtaFlucProv, i) : 0;
    Nota.idRFC = i > 0 ? func->BuscaRFC(cbxRFCProv.item(i).trimmed()) : 0;
    Nota.nomProveedor = i > 0 ? ui->cbxNomProveedor->itemText(i) : QString();
    // The invoice list is replaced as a whole, so amounts applied to the former list are lost.
    // Without a supplier it becomes empty.
    Nota.facturas = Nota.idProveedor > 0 ? qv::purchases::facturasPendientesProveedor(Nota.idProveedor)
                                         : std::vector<qv::purchases::FacturaDevolucion>{};
    cbxNomProveedorChangeRejilla();
}

// Rebuilds the invoice grid from Nota.facturas, with grid row r showing element r - 1. Editing and
// removing rows rely on that offset. Just the invoice's own data is written, so callers with
// applied amounts call PintaAplicacion afterwards.
void TfrmAltaPolizaNotas::cbxNomProveedorChangeRejilla() {
    qv::ui::Grid *g = ui->grdFacturas;
    const QSignalBlocker quieto(g);
    // Shrinking to the title row first drops the old rows with their check marks. Three invoices
    // then give 4 rows, and none gives 2, the second one blank.
    g->setRowCount(1);
    g->setRowCount(int(std::max<size_t>(Nota.facturas.size(), 1)) + 1);
    for (int r = 1; r < g->rowCount(); ++r) {
        const size_t k = size_t(r - 1);
        const bool hay = k < Nota.facturas.size();
        for (int c = 0; c < dColumnas; ++c) g->setCell(c, r, QString());
        if (hay) {
            const auto &f = Nota.facturas[k];
            g->setRow(r,
                      {f.numero, f.fecha.toString(QStringLiteral("dd/MM/yyyy")), qv::conMascara(f.total),
                       qv::conMascara(f.saldo)},
                      dNumero);
        }
        g->addCheckBox(0, r);
        // The applied amount in the invoice's own currency is the one cell
        // typed.
        const int editable = !hay ? -1 : Nota.facturas[k].enPesos() ? int(dPesos) : int(dAplicado);
        for (int c = 0; c < dColumnas; ++c)
            if (QTableWidgetItem *it = g->item(r, c))
                it->setFlags(c == editable ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
    }
}

// Writes the applied amounts of Nota into the grid. The dollar column stays blank for peso
// invoices.
void TfrmAltaPolizaNotas::PintaAplicacion() {
    qv::ui::Grid *g = ui->grdFacturas;
    // Without the blocker these writes would fire itemChanged and come back here through
    // grdFacturasEditCellDone.
    const QSignalBlocker quieto(g);
    for (size_t k = 0; k < Nota.facturas.size(); ++k) {
        const auto &f = Nota.facturas[k];
        g->setCell(dAplicado, int(k) + 1, f.enPesos() ? QString() : qv::conMascara(f.aplicado));
        g->setCell(dPesos, int(k) + 1, qv::conMascara(f.aplicadoPesos));
        g->setCell(dFluctuacion, int(k) + 1, qv::conMascara(f.fluctuacion));
    }
}

void TfrmAltaPolizaNotas::CalcularSaldo() {
    // A note in dollars applies the invoices' dollars, one in pesos their
    // pesos.
    const bool dolares = TipoMonedaNota.trimmed().toUpper() == QStringLiteral("DÓLARES");
    Currency aplicado;
    for (const auto &f : Nota.facturas) aplicado = aplicado + (dolares ? f.aplicado : f.aplicadoPesos);
    const Currency saldo = qv::ui::importeDe(ui->edtTotal) - aplicado;
    ui->edtSaldo->setText(qv::conMascara(saldo));
    // An exact match sends the clerk to save; requiring a total above zero avoids that jump on a
    // note still empty.
    if (Nota.total > Currency() && saldo == Currency()) ui->btnGuardar->setFocus();
}

// Applies a typed amount to its invoice and then refreshes the grid, the ledger and the balance.
// The repaint comes right after aplicaANotaFactura so that the derived pesos and fluctuation
// appear beside the typed figure.
void TfrmAltaPolizaNotas::grdFacturasEditCellDone(QTableWidgetItem *it) {
    const size_t k = size_t(it->row() - 1);
    // Row 0 would wrap to a huge unsigned index, and the blank row of an empty list has no
    // invoice; both are dropped before indexing.
    if (it->row() < 1 || k >= Nota.facturas.size()) return;
    auto &f = Nota.facturas[k];
    // Peso invoices take their amount in the pesos column, the others in the dollar column;
    // changes elsewhere are ignored.
    if (it->column() != (f.enPesos() ? int(dPesos) : int(dAplicado))) return;
    const Currency importe = qv::ui::importeDe(ui->grdFacturas, it->column(), it->row());
    qv::purchases::aplicaANotaFactura(f, importe);
    PintaAplicacion();
    MuestraPoliza();
    CalcularSaldo();
}

// Takes the checked invoices out of the note being captured. The others keep their order and
// applied amounts, and stored data is not touched.
void TfrmAltaPolizaNotas::btnEliminarSelClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    std::vector<qv::purchases::FacturaDevolucion> quedan;
    for (size_t k = 0; k < Nota.facturas.size(); ++k)
        if (!g->isChecked(0, int(k) + 1)) quedan.push_back(Nota.facturas[k]);
    Nota.facturas = std::move(quedan);
    cbxNomProveedorChangeRejilla();
    // The rebuild leaves the applied columns blank, so they are painted again from Nota.
    PintaAplicacion();
    MuestraPoliza();
}

// Reads the fields, lets calculaImportesNota split them and copies the result to Nota and back to
// the screen. It runs on leaving a field, on adding and on saving, so it has to give way to
// amounts taken from a file.
void TfrmAltaPolizaNotas::CalcularImportes() {
    if (ImportesDelArchivo) return;
    const int s = ui->cbxTipoGasto->currentIndex();
    qv::purchases::EntradaNotaDevolucion e;
    e.idCuentaDevolucion = s > 0 ? enteroDevolucion(cbxIDSubCta, s) : 0;
    e.ieps = e.idCuentaDevolucion > 0 && func->TieneIEPS(e.idCuentaDevolucion);
    e.parteExenta = e.idCuentaDevolucion > 0 && func->TieneParteExenta(e.idCuentaDevolucion);
    // With this set the split starts from subtotal and IVA; otherwise a total that is not empty is
    // divided by the chosen rate.
    e.subtotalTecleado = SubtotalTecleado;
    e.subtotal = qv::ui::importeDe(ui->edtSubtotal);
    e.iva = qv::ui::importeDe(ui->edtIVA);
    e.total = qv::ui::importeDe(ui->edtTotal);
    e.totalVacio = ui->edtTotal->text().trimmed().isEmpty();
    // The rate is read only where it splits the total.
    e.porcIVA = !SubtotalTecleado && !e.totalVacio ? TasaElegida(true) : Nota.porcIVA;
    // The withheld rates the note's CFDI states split its total again when
    // the clerk changes its rate or types it anew (0 for a typed note).
    e.porcRetIVA = Nota.porcRetIVA;
    e.porcRetISR = Nota.porcRetISR;
    // The mark serves one calculation. If it stayed set, a total typed later would be overruled by
    // the old subtotal and IVA.
    SubtotalTecleado = false;
    const qv::purchases::ImportesNotaDevolucion r = qv::purchases::calculaImportesNota(e);
    if (!r.error.isEmpty()) qv::ui::message(r.error);
    // Without a result Nota and the fields keep their previous amounts, even if a message was
    // shown.
    if (!r.calculado) return;
    Nota.subtotal = r.subtotal;
    Nota.iva = r.iva;
    Nota.total = r.total;
    Nota.retIVA = r.retIVA;
    Nota.retISR = r.retISR;
    Nota.ieps = r.ieps;
    Nota.porcIEPS = r.porcIEPS;
    // Keeps the rate used, which a later calculation from a typed subtotal passes on unchanged.
    Nota.porcIVA = e.porcIVA;
    ui->edtTotal->setText(qv::conMascara(Nota.total));
    ui->edtSubtotal->setText(qv::conMascara(Nota.subtotal));
    ui->edtIVA->setText(qv::conMascara(Nota.iva));
}

void TfrmAltaPolizaNotas::btnSelCFDIClick() {
    // A file is accepted only once a month is set.
    if (Mes < 1) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        return;
    }
    const QString archivo =
        qv::ui::openFileName(QStringLiteral("Abrir"), QString(), QStringLiteral("XML files (*.xml)"));
    // An empty name means the dialog was cancelled.
    if (!archivo.isEmpty()) CargaXML(archivo);
}

// Fills the note from a supplier's CFDI and applies it at once. The supplier goes first because
// choosing it loads the pending invoices, from which those related by the file are then kept.
void TfrmAltaPolizaNotas::CargaXML(const QString &archivo) {
    qv::purchases::NotaProveedorXML leida;
    const qv::purchases::LecturaNotaXML r = qv::purchases::leeNotaProveedorArchivo(archivo, QString(), leida);
    if (!r.leida) {
        if (!r.mensaje.isEmpty()) qv::ui::message(r.mensaje);
        return;
    }
    const GastoCFDI &g = leida.cfdi;
    // Suppliers are matched by the issuer's RFC, and the first match is taken; index 0 is the
    // empty choice and is skipped.
    for (int i = 1; i < cbxRFCProv.count(); ++i)
        if (cbxRFCProv.item(i).trimmed() == g.RFCEmisor) {
            ui->cbxNomProveedor->setCurrentIndex(i);
            cbxNomProveedorChange();
            break;
        }
    ui->edtSerie->setText(g.Serie);
    ui->edtNumNota->setText(QString::number(leida.numero));
    ui->edtFecha->setText(leida.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtUUID->setText(g.UUID);
    // The amounts are taken as the file states them, not split again from the total.
    Nota.subtotal = g.Subtotal;
    Nota.iva = g.IVA;
    Nota.total = g.Total;
    Nota.porcIVA = g.PorcIVA;
    Nota.retIVA = g.IVARetenido;
    Nota.retISR = g.ISRRetenido;
    Nota.ieps = g.IEPS;
    // The withheld rates as the file's amounts over its subtotal.
    const double base = g.Subtotal.toDouble();
    // Percentage with two decimals: 106.67 withheld on 1,000.00 gives 1066.7, rounded to 1067, so
    // 10.67. A subtotal of zero gives 0 instead of dividing by it.
    Nota.porcRetIVA = base > 0 ? std::round(g.IVARetenido.toDouble() / base * 10000.0) / 100.0 : 0;
    Nota.porcRetISR = base > 0 ? Currency::fromDouble(g.ISRRetenido.toDouble() / base * 100).rounded(2) : Currency();
    ui->edtSubtotal->setText(qv::conMascara(Nota.subtotal));
    ui->edtIVA->setText(qv::conMascara(Nota.iva));
    ui->edtTotal->setText(qv::conMascara(Nota.total));
    {
        // The file's rate shown in the rate list, "¿Tiene IVA?" by its IVA.
        const QSignalBlocker b1(ui->cbxTieneIVA), b2(ui->cbxPorcIVA);
        // Index 0 is "Sí" and 1 is "No"; the rate list is enabled only for a note with IVA.
        ui->cbxTieneIVA->setCurrentIndex(Nota.iva > Currency() ? 0 : 1);
        ui->cbxPorcIVA->setEnabled(Nota.iva > Currency());
        const QString tasa = Nota.porcIVA.truncated(0).toString(0);
        for (int i = 1; i < ui->cbxPorcIVA->count(); ++i)
            if (ui->cbxPorcIVA->itemText(i).trimmed() == tasa) ui->cbxPorcIVA->setCurrentIndex(i);
    }
    // Must be set before btnAgregarClick, whose CalcularImportes would otherwise replace the
    // file's amounts with its own split.
    ImportesDelArchivo = true;
    // Only the invoices the note relates, in its order.
    std::vector<qv::purchases::FacturaDevolucion> relacionadas;
    // Going through the file's relations on the outside gives their order. A relation with an
    // invoice id of 0 matches nothing.
    for (const qv::purchases::FacturaRelacionada &fr : leida.facturas)
        for (const auto &f : Nota.facturas)
            if (f.idFactura == fr.idFactura && fr.idFactura > 0) relacionadas.push_back(f);
    Nota.facturas = relacionadas;
    cbxNomProveedorChangeRejilla();
    btnAgregarClick();
}

// Spreads the note's total over the invoices in Nota and refreshes the grid and the ledger. A
// returns subaccount is required first, since MuestraPoliza puts the balancing credit on it.
void TfrmAltaPolizaNotas::btnAgregarClick() {
    CalcularImportes();
    const int s = ui->cbxTipoGasto->currentIndex();
    Nota.idCuentaDevolucion = s > 0 ? enteroDevolucion(cbxIDSubCta, s) : 0;
    if (Nota.idCuentaDevolucion <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar una subcuenta de devolución"));
        ui->cbxTipoGasto->setFocus();
        return;
    }
    // The applied amounts are written into Nota.facturas; the value returned is the part of the
    // total left unapplied, shown as the balance.
    const Currency resto = qv::purchases::reparteNotaDevolucion(Nota.total, Nota.facturas);
    // An invoice in another currency makes the note a dollar note.
    for (const auto &f : Nota.facturas)
        if (f.aplicado > Currency() && !f.enPesos() && ui->cbxTipoMoneda->currentText() != QLatin1String("Dlls")) {
            // Once the combo reads Dlls the condition fails for the remaining invoices, so the
            // switch happens once at most.
            ui->cbxTipoMoneda->setCurrentIndex(ui->cbxTipoMoneda->findText(QStringLiteral("Dlls")));
            cbxTipoMonedaChange();
        }
    ui->edtSaldo->setText(qv::conMascara(resto));
    PintaAplicacion();
    MuestraPoliza();
    ui->btnGuardar->setFocus();
}

// Rebuilds the ledger from scratch: stored notes first, tinted, then the lines of the note being
// captured. The totals cover both parts. Callers use it after a change to Nota or IDPoliza, and it
// does not alter the invoices.
void TfrmAltaPolizaNotas::MuestraPoliza() {
    ModeloRejilla *m = Modelo(ui->grdConta);
    m->inicia();
    // Keeps just the title row; the note ends in FinDocumentos refer to the removed rows and are
    // cleared with them.
    m->recorta(1);
    FinDocumentos.clear();
    // lineasDevolucion receives Nota, so the subaccount has to be current before it is called
    // below.
    Nota.idCuentaIVAGasto = IDSubCtaIVAGasto;
    qint64 cargos = 0, abonos = 0;
    // Puts an amount on one side of the row and adds it to that side's total. Amounts are integers
    // in ten-thousandths, so 1,250.50 travels as 12505000 and the totals compare exactly.
    const auto importes = [&](int fila, bool cargo, qint64 importe) {
        m->ponImporte(cCargo, fila, cargo ? importe : 0);
        m->ponImporte(cAbono, fila, cargo ? 0 : importe);
        (cargo ? cargos : abonos) += importe;
    };
    const auto tipoCambio = [&](int fila, qv::Rate tc) {
        // A rate of zero leaves the cell blank.
        if (tc > qv::Rate()) m->ponCelda(cTipoCambio, fila, formato::milesTasa(tc));
    };
    // The entry's stored notes, each document's lines charges first.
    if (IDPoliza > 0) {
        // Limited to documents of type NOTA in this entry. Ordering by document first is needed to
        // detect where each note ends, and descending movement type puts CARGO before ABONO.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT c.idpolizadoc, c.idcuentacontable, c.numcuentacontable, "
                                       "c.nomcuentacontable, c.nomctamayorfijo, c.tipocambio, c.tipomovimiento, "
                                       "c.importe, c.numdocumento, c.numdocumentoref, c.idfactura, c.idnota "
                                       "FROM vista_contabilidad c WHERE c.idempresa = :e AND c.idpoliza = :p AND "
                                       "c.idpolizadoc IN (SELECT d.idpolizadoc FROM \"polizas documentos\" d WHERE "
                                       "d.idpoliza = :p AND upper(trim(d.tipodocumento)) = 'NOTA') ORDER BY "
                                       "c.idpolizadoc, c.tipomovimiento DESC, c.posicionctamayor, "
                                       "c.numcuentacontable"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("p"), IDPoliza);
        int documento = 0;
        for (q.open(); !q.eof(); q.next()) {
            const int idDoc = q.field(QStringLiteral("idpolizadoc")).asInteger();
            // On a new document id the row just before is the end of the previous note. With rows
            // 1 to 4 written the count is 5, so 4 is recorded.
            if (documento != 0 && idDoc != documento) FinDocumentos << m->rowCount() - 1;
            documento = idDoc;
            const int f = m->agregaFila();
            m->ponCelda(cRef, f, q.field(QStringLiteral("numdocumentoref")).asString());
            m->ponCelda(cFactura, f, q.field(QStringLiteral("numdocumento")).asString());
            m->ponCelda(cSubcta, f, q.field(QStringLiteral("numcuentacontable")).asString());
            m->ponCelda(cDescripcion, f, q.field(QStringLiteral("nomcuentacontable")).asString());
            tipoCambio(f, q.field(QStringLiteral("tipocambio")).asRate());
            importes(f,
                     q.field(QStringLiteral("tipomovimiento")).asString().trimmed().toUpper() == QLatin1String("CARGO"),
                     q.field(QStringLiteral("importe")).asCurrency().raw());
            m->ponCelda(cIDCuenta, f, QString::number(q.field(QStringLiteral("idcuentacontable")).asInteger()));
            m->ponCelda(cIDFactura, f, QString::number(q.field(QStringLiteral("idfactura")).asInteger()));
            m->ponCelda(cIDNota, f, QString::number(q.field(QStringLiteral("idnota")).asInteger()));
            m->ponCelda(cIDPoliza, f, QString::number(IDPoliza));
            m->ponCelda(cIDPolizaDoc, f, QString::number(idDoc));
            m->ponCelda(cNomCtaMayorFijo, f, q.field(QStringLiteral("nomctamayorfijo")).asString());
            m->ponFondo(f, cRef, cColumnas - 1, azulGuardado());
        }
        // No further change of document marks the end of the last note, so it is recorded after
        // the loop.
        if (documento != 0) FinDocumentos << m->rowCount() - 1;
    }
    // The note not saved yet: per invoice its supplier, fluctuation and IVA
    // lines, then one credit to the returns subaccount for what they leave.
    struct Pendiente {
        // Points into Nota.facturas, which must not change while this list is in use.
        const qv::purchases::FacturaDevolucion *factura;
        qv::purchases::LineaDevolucion linea;
    };
    std::vector<Pendiente> pendientes;
    for (const auto &f : Nota.facturas) {
        // The last line is dropped and replaced below by a single credit. Comparing k + 1 with the
        // size also copes with an empty result, where size - 1 would wrap around.
        const auto lineas = qv::purchases::lineasDevolucion(Nota, f);
        // The last line is the invoice's share of the returns subaccount.
        for (size_t k = 0; k + 1 < lineas.size(); ++k) pendientes.push_back({&f, lineas[k]});
    }
    if (!pendientes.empty()) {
        // One query brings number and name for every account needed; the ids are integers, so they
        // can be joined into the text directly.
        QStringList ids{QString::number(Nota.idCuentaDevolucion)};
        for (const auto &p : pendientes) ids << QString::number(p.linea.idCuenta);
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idcuentacontable, numcuentacontable, nomcuentacontable FROM "
                                       "vista_cuentas_contables WHERE idcuentacontable IN (") +
                            ids.join(u',') + u')');
        // An account the query does not return yields an empty pair, leaving its cells blank.
        QHash<int, std::pair<QString, QString>> cuentas;
        for (q.open(); !q.eof(); q.next())
            cuentas.insert(q.field(QStringLiteral("idcuentacontable")).asInteger(),
                           {q.field(QStringLiteral("numcuentacontable")).asString(),
                            q.field(QStringLiteral("nomcuentacontable")).asString()});
        QString serie;
        int numero = 0;
        LeeNumeroNota(serie, numero);
        const QString referencia = serie + (numero > 0 ? QString::number(numero) : QString());
        for (const auto &p : pendientes) {
            const int f = m->agregaFila();
            m->ponCelda(cRef, f, referencia);
            m->ponCelda(cFactura, f, p.factura->numero);
            m->ponCelda(cSubcta, f, cuentas.value(p.linea.idCuenta).first);
            m->ponCelda(cDescripcion, f, cuentas.value(p.linea.idCuenta).second);
            // A peso invoice has no rate to show.
            if (!p.factura->enPesos()) tipoCambio(f, qv::Rate::fromCurrency(p.linea.tipoCambio));
            importes(f, p.linea.tipo == QLatin1String("Cargo"), p.linea.importe.raw());
            m->ponCelda(cIDCuenta, f, QString::number(p.linea.idCuenta));
            m->ponCelda(cIDFactura, f, QString::number(p.factura->idFactura));
        }
        // The returns credit is what the other lines leave open: charges of 1,160.00 against
        // credits of 160.00 give 1,000.00. Stored notes are in both totals too and do not affect
        // the difference while they balance. With nothing left over, no row is added.
        const qint64 cuadre = cargos - abonos;
        if (cuadre > 0) {
            const int f = m->agregaFila();
            m->ponCelda(cRef, f, referencia);
            m->ponCelda(cSubcta, f, cuentas.value(Nota.idCuentaDevolucion).first);
            m->ponCelda(cDescripcion, f, cuentas.value(Nota.idCuentaDevolucion).second + u' ' + Nota.nomProveedor);
            importes(f, false, cuadre);
            m->ponCelda(cIDCuenta, f, QString::number(Nota.idCuentaDevolucion));
        }
    }
    // Keeps one blank row under the titles when there is nothing to list; LlenarGridImpresion
    // recognises and skips it.
    if (m->rowCount() < 2) m->agregaFila();
    m->termina();
    ui->edtCargos->setText(QStringLiteral("       ") + totalDe(cargos));
    ui->edtAbonos->setText(QStringLiteral("       ") + totalDe(abonos));
}

// Copies the ledger into the print grid one column to the left, then adds the totals row and a
// blank one. It reads the cells as shown, so MuestraPoliza must have run after the last change.
void TfrmAltaPolizaNotas::LlenarGridImpresion() {
    const ModeloRejilla *o = Modelo(ui->grdConta);
    ModeloRejilla *m = Modelo(ui->grdContaImp);
    m->inicia();
    m->recorta(kFilasImp);
    m->ponCelda(0, 0, dbmAdministrativo->RazonSocial);
    qint64 cargos = 0, abonos = 0;
    for (int r = 1; r < o->rowCount(); ++r) {
        // The blank row an empty grid keeps is not printed.
        bool vacia = true;
        // Only the visible columns decide whether a row is blank; the scan stops at the first cell
        // with text.
        for (int c = cRef; c <= cAbono && vacia; ++c) vacia = o->celda(c, r).isEmpty();
        if (vacia) continue;
        const int f = m->agregaFila();
        for (int c = cRef; c < cColumnas; ++c) m->ponCelda(c - 1, f, o->celda(c, r));
        // The totals are read back from the copied cells, so they match the rows printed.
        cargos += MarcoReporte::ImporteDeCelda(o->celda(cCargo, r));
        abonos += MarcoReporte::ImporteDeCelda(o->celda(cAbono, r));
    }
    const int t = m->agregaFila();
    m->ponCelda(cTipoCambio - 1, t, QStringLiteral("Total póliza: "));
    m->ponImporte(cCargo - 1, t, cargos);
    m->ponImporte(cAbono - 1, t, abonos);
    // BordesImpresion expects this trailing row: it takes the totals to be one row above the last.
    m->agregaFila();
    m->termina();
}

// Gathers the remaining fields into Nota, has it checked and stores it. A failed check or save
// shows its message and leaves the capture as it was, so the clerk can correct it and try again.
void TfrmAltaPolizaNotas::btnGuardarClick() {
    // Amounts come first, so that the check sees the figures now in the fields.
    CalcularImportes();
    LeeNumeroNota(Nota.serie, Nota.numero);
    Nota.fecha = FechaDeCampo(ui->edtFecha);
    Nota.uuid = ui->edtUUID->text().trimmed();
    Nota.idMoneda = IDMonedaNota;
    Nota.ejercicio = Ejercicio;
    Nota.mes = Mes;
    Nota.numPoliza = NumPoliza;
    const int s = ui->cbxTipoGasto->currentIndex();
    Nota.idCuentaDevolucion = s > 0 ? enteroDevolucion(cbxIDSubCta, s) : 0;
    Nota.idCuentaIVAGasto = IDSubCtaIVAGasto;
    // An empty text means the note passed the check.
    const QString revision = qv::purchases::revisaNotaDevolucion(Nota);
    if (!revision.isEmpty()) {
        qv::ui::message(revision);
        return;
    }
    const qv::purchases::NotaDevolucionGuardada r = qv::purchases::guardaNotaDevolucion(Nota);
    if (!r.ok()) {
        qv::ui::message(r.mensaje);
        return;
    }
    // From here MuestraPoliza lists the saved note among the stored ones, and further notes join
    // the same entry.
    IDPoliza = r.idPoliza;
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    // Asked once the unit of work has ended.
    qv::ui::ChoiceRequest pregunta;
    pregunta.caption = QStringLiteral("Confirmación");
    pregunta.text = QStringLiteral("¿Desea terminar la póliza o quiere seguir agregando movimientos?");
    pregunta.icon = qv::ui::Icon::Question;
    pregunta.buttons = {QStringLiteral("Sí, terminar"), QStringLiteral("Continuar")};
    pregunta.focused = 1;
    // Answer 0 is "Sí, terminar"; a different value continues with the same entry.
    const int respuesta = qv::ui::Dialogs::current().choose(pregunta);
    // Kept aside because Nota is replaced on the next line, and the supplier is chosen again when
    // the clerk continues.
    const int idProveedor = Nota.idProveedor;
    Nota = qv::purchases::NotaDevolucion();
    ImportesDelArchivo = false;
    for (QLineEdit *e :
         {ui->edtSerie, ui->edtNumNota, ui->edtUUID, ui->edtSubtotal, ui->edtIVA, ui->edtTotal, ui->edtSaldo})
        e->clear();
    if (respuesta == 0) {
        // Nota and the amount fields are already empty, so the saved note is not taken for a
        // pending capture.
        btnLimpiarPolizaClick();
        return;
    }
    const int i = cbxIDProv.indexOf(QString::number(idProveedor));
    if (i > 0) ui->cbxNomProveedor->setCurrentIndex(i);
    // Loads the supplier's data and pending invoices into the new Nota, which was just emptied.
    cbxNomProveedorChange();
    MuestraPoliza();
}

// Drops the capture and prepares a new entry in the same month. It follows a finished save or a
// deletion as well as its own button, and asks first when there is something to lose.
void TfrmAltaPolizaNotas::btnLimpiarPolizaClick() {
    if (TieneDatosPendientes() &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar, se borrarán los datos "
                                                  "capturados ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    Nota = qv::purchases::NotaDevolucion();
    ImportesDelArchivo = false;
    for (QLineEdit *e :
         {ui->edtSerie, ui->edtNumNota, ui->edtUUID, ui->edtSubtotal, ui->edtIVA, ui->edtTotal, ui->edtSaldo})
        e->clear();
    ui->cbxNomProveedor->setCurrentIndex(0);
    // Index 0 was set by code, so the handler is called to empty the supplier data and invoice
    // list.
    cbxNomProveedorChange();
    // A new entry of the month: the number the save would take now (it
    // finds or creates the entry and takes its number inside its unit).
    NumPoliza =
        Mes >= 1 && Mes <= 12 && IDTipoPoliza > 0
            ? int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("polizas"), QStringLiteral("numpoliza"),
                                           {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
                                            {QStringLiteral("idtipopoliza"), IDTipoPoliza},
                                            {QStringLiteral("ejercicio"), Ejercicio},
                                            {QStringLiteral("mes"), Mes}}))
            : 1;
    // With no id MuestraPoliza reads no stored notes and btnEliminarPolizaClick does nothing,
    // until a save or edtMesExit gives one.
    IDPoliza = 0;
    ui->edtNumPoliza->setText(QString::number(NumPoliza));
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    MuestraPoliza();
}

// Works on a stored entry only. After a successful deletion the window moves on to a new entry;
// otherwise the reason is taken from func.
void TfrmAltaPolizaNotas::btnEliminarPolizaClick() {
    if (IDPoliza <= 0) return;
    if (func->EliminarPoliza(IDPoliza) > 0) {
        qv::ui::message(QStringLiteral("Se eliminó correctamente la póliza"));
        btnLimpiarPolizaClick();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmAltaPolizaNotas::btnEnviarXLSClick() {
    LlenarGridImpresion();
    ModeloRejilla *m = Modelo(ui->grdContaImp);
    const QColor titulos = func->ColorEstiloFila(QStringLiteral("CLASSIC"), QStringLiteral("TITULOS"));
    // Tints the three heading rows across the whole print grid, whose last column is cColumnas - 2
    // because it lacks the check box.
    for (int f = 0; f < kFilasImp; ++f) m->ponFondo(f, 0, cColumnas - 2, titulos);
    // The amounts go as numbers: the rate, the charges and the credits.
    ExportaExcel(ui->grdContaImp, NombreLibro(), {cTipoCambio - 1, cCargo - 1, cAbono - 1});
}

/*
 * Captures loans between the user's company and a linked one, as a withdrawal on one page and a
 * deposit repaying it on the other, and lets saved ones be queried and deleted. Choosing a company
 * re-points one shared linked connection, from which its accounts or open loans are listed. The
 * Captura methods turn the widgets into a record that feeds both the preview grids and
 * GuardadoPresEntreEmp, which validates, saves and deletes. Combos and their vectors share
 * indexes, with 0 as the "nothing chosen" entry. LimpiaDatos resets the capture and drops the
 * linked connection, and it runs before a queried record is loaded.
 */
#include "treasury/prestamos/TfrmAltaPrestamosEntreEmpresas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WriteGuard.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPrestamosEntreEmpresas.h"

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QShowEvent>

TfrmAltaPrestamosEntreEmpresas *frmAltaPrestamosEntreEmpresas = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPrestamosEntreEmpresas, frmAltaPrestamosEntreEmpresas)

using qv::Currency;

namespace {

// The same pattern parses and prints dates, so a date written by the form can be read back by
// fechaDePee.
const QString FormatoPee = QStringLiteral("dd/MM/yyyy");
// Stands for "no date". Its year is refused by consultaPoliza, so a query started from a blank
// date field shows 1900 and month 1 and finds nothing until a real year is typed.
const QDate FechaVaciaPee(1900, 1, 1);

// A date field: blank (or not a date) is 01/01/1900.
QDate fechaDePee(const QLineEdit *e) {
    const QDate d = QDate::fromString(e->text().trimmed(), FormatoPee);
    return d.isValid() ? d : FechaVaciaPee;
}

// Lenient reading for numbers that may be missing: when enteroDe fails the result is 0. The save
// buttons call enteroDe themselves first, so there a badly typed number stops the save instead of
// becoming 0.
int enteroOCeroPee(const QLineEdit *e) {
    int v = 0;
    return qv::ui::enteroDe(e, v) ? v : 0;
}

// Changes only the weight of the widget's current font, keeping its family and size.
void negritaPee(QWidget *w, bool on) {
    QFont f = w->font();
    f.setBold(on);
    w->setFont(f);
}

}  // namespace

TfrmAltaPrestamosEntreEmpresas::TfrmAltaPrestamosEntreEmpresas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPrestamosEntreEmpresas>()) {
    ui->setupUi(this);
    // Closing destroys the object, so nothing may use the window after close(); the destructor
    // clears the global pointer for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    // Changing page clears the capture on both pages, since they share the proposed policy number,
    // the linked company and its connection.
    connect(u->PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    // activated is emitted for a choice made by the user, not for setCurrentIndex. LimpiaDatos and
    // the query methods can therefore place the combos without reconnecting or overwriting fields;
    // with currentIndexChanged they would set off these handlers.
    connect(u->cbxEmpresaDestinoRet, &QComboBox::activated, this, [this] { cbxEmpresaDestinoRetChange(); });
    connect(u->cbxEmpresaOrigenDep, &QComboBox::activated, this, [this] { cbxEmpresaOrigenDepChange(); });
    connect(u->cbxBancoOrigenRet, &QComboBox::activated, this, [this] { cbxBancoOrigenRetChange(); });
    connect(u->cbxBancoDestDep, &QComboBox::activated, this, [this] { cbxBancoDestDepChange(); });
    connect(u->cbxBancoDestinoRet, &QComboBox::activated, this, [this] { MuestraPolizaRetiro(); });
    // An amount is read strictly when left: letters are refused at the field.
    for (QLineEdit *e : {u->edtImporte, u->edtImporteDep})
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [e] {
                    // In query mode the amount is read-only and already masked, so leaving the
                    // field must not rewrite it.
                    if (!e->isReadOnly()) e->setText(qv::conMascara(qv::ui::importeDe(e)));
                }));
    connect(u->btmAplicarImpRet, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { MuestraPolizaRetiro(); }));
    connect(u->btnSelPrestamo, &QPushButton::clicked, this, [this] { btnSelPrestamoClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnGuardarDep, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarDepClick(); }));
    connect(u->btnConsultarRet, &QPushButton::clicked, this, [this] { btnConsultarRetClick(); });
    connect(u->btnConsultarDep, &QPushButton::clicked, this, [this] { btnConsultarDepClick(); });
    // Leaving the year or the month lists the policies again, so cbxPolRet matches the period
    // shown.
    for (QLineEdit *e : {u->edtEjercicioRet, u->edtMesRet})
        connect(e, &QLineEdit::editingFinished, this, [this] { LlenaPolizasRetiro(); });
    for (QLineEdit *e : {u->edtEjercicioDep, u->edtMesDep})
        connect(e, &QLineEdit::editingFinished, this, [this] { LlenaPolizasDeposito(); });
    connect(u->cbxPolRet, &QComboBox::activated, this, [this] { cbxPolRetChange(); });
    connect(u->cbxPolDep, &QComboBox::activated, this, [this] { cbxPolDepChange(); });
    connect(u->btnEliminarPresRet, &QPushButton::clicked, this, [this] { btnEliminarPresRetClick(); });
    connect(u->btnEliminarPresDep, &QPushButton::clicked, this, [this] { btnEliminarPresDepClick(); });

    // Enter moves along the capture order of each page.
    qv::ui::onEnter(u->edtFechaRet, [u] { u->cbxBancoOrigenRet->setFocus(); });
    // Pressing Enter on the item already shown makes no new choice and emits no activated, so the
    // handler is called here before the focus moves on. The linked company and deposit combos
    // follow the same pattern.
    qv::ui::onEnter(u->cbxBancoOrigenRet, [this, u] {
        cbxBancoOrigenRetChange();
        u->cbxEmpresaDestinoRet->setFocus();
    });
    qv::ui::onEnter(u->cbxEmpresaDestinoRet, [this, u] {
        cbxEmpresaDestinoRetChange();
        u->cbxBancoDestinoRet->setFocus();
    });
    qv::ui::onEnter(u->cbxBancoDestinoRet, [this, u] {
        MuestraPolizaRetiro();
        u->edtNumFichaRet->setFocus();
    });
    qv::ui::onEnter(u->edtNumFichaRet, [u] { u->edtImporte->setFocus(); });
    qv::ui::onEnter(u->edtImporte, [this, u] {
        // The focus goes to the save button only when the amount could be read; a refused amount
        // does not move on. The text is masked first, and the preview then reads that masked text
        // back through CapturaRetiro.
        if (qv::ui::capturaNumerica(this, [this, u] {
                u->edtImporte->setText(qv::conMascara(qv::ui::importeDe(u->edtImporte)));
                MuestraPolizaRetiro();
            }))
            u->btnGuardar->setFocus();
    });
    qv::ui::onEnter(u->edtFechaDep, [u] { u->cbxBancoDestDep->setFocus(); });
    qv::ui::onEnter(u->cbxBancoDestDep, [this, u] {
        cbxBancoDestDepChange();
        u->cbxEmpresaOrigenDep->setFocus();
    });
    qv::ui::onEnter(u->cbxEmpresaOrigenDep, [this, u] {
        cbxEmpresaOrigenDepChange();
        u->lbxPrestamos->setFocus();
    });
    // Enter on the list takes the highlighted loan, the same as the select button, before going on
    // to the amount.
    qv::ui::onEnter(u->lbxPrestamos, [this, u] {
        btnSelPrestamoClick();
        u->edtImporteDep->setFocus();
    });
    qv::ui::onEnter(u->edtNumRepCobranza, [u] { u->edtImporteDep->setFocus(); });
    qv::ui::onEnter(u->edtImporteDep, [this, u] {
        // Same rule as the withdrawal amount: mask, preview, and move to the save button only if
        // the reading succeeded.
        if (qv::ui::capturaNumerica(this, [this, u] {
                u->edtImporteDep->setText(qv::conMascara(qv::ui::importeDe(u->edtImporteDep)));
                MuestraPolizaDeposito();
            }))
            u->btnGuardarDep->setFocus();
    });
    for (QPushButton *b : {u->btnGuardar, u->btnGuardarDep, u->btnLimpiar, u->btnSalir}) qv::ui::enterClicks(b);

    // The first grid of each page shows this company's books, so its title is fixed here. The
    // second shows the linked company's and stays untitled until eligeEmpresa has connected to
    // one.
    const QString razon = dbmAdministrativo->RazonSocial.toUpper();
    preparaRejilla(u->grdContabilidadRet, razon);
    preparaRejilla(u->grdContabilidadDep, razon);
    preparaRejilla(u->grdContabilidadRet2, QString());
    preparaRejilla(u->grdContabilidadDep2, QString());
}

TfrmAltaPrestamosEntreEmpresas::~TfrmAltaPrestamosEntreEmpresas() {
    // The pointer is cleared only if it still names this window, so destroying an old instance
    // does not lose a newer one.
    if (frmAltaPrestamosEntreEmpresas == this) frmAltaPrestamosEntreEmpresas = nullptr;
}

void TfrmAltaPrestamosEntreEmpresas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window reappears, for instance after being minimised.
    // Without this flag FormShow would run again and wipe a capture in progress.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The preview grids: the company's name over the five columns, their titles,
// one empty row.
void TfrmAltaPrestamosEntreEmpresas::preparaRejilla(qv::ui::Grid *g, const QString &titulo) {
    g->setColCount(5);
    // Three rows: the company's name, the column titles and one blank data row. The first two are
    // fixed, and the code that refills the grid goes back to a row count of 2 to keep them.
    g->setRowCount(3);
    g->setFixedRows(2);
    // The name in cell 0,0 spans the five columns, so later title changes only need to write that
    // cell.
    g->setSpan(0, 0, 1, 5);
    g->setCell(0, 0, titulo);
    g->setRow(1, {QStringLiteral("CTA"), QStringLiteral("SUB"), QStringLiteral("NOMBRE DE CUENTA"),
                  QStringLiteral("CARGO"), QStringLiteral("ABONO")});
    const int anchos[] = {50, 50, 300, 100, 100};
    for (int c = 0; c < 5; ++c) g->setColWidth(c, anchos[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(true);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    if (auto *i = g->item(0, 0)) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
        i->setTextAlignment(Qt::AlignCenter);
    }
}

// Order matters here. The combos and Empresas are filled first, pending operations are finished
// next, and only then does btnLimpiarClick ask for the proposed policy number and set the dates.
void TfrmAltaPrestamosEntreEmpresas::FormShow() {
    auto *u = ui.get();
    IDCtaDeudores = func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
    // A missing account is only announced; the window goes on loading.
    if (IDCtaDeudores <= 0) qv::ui::message(QStringLiteral("Falta la cuenta de mayor de Deudores Diversos"));
    llenaCuentas(u->cbxBancoOrigenRet, CuentasOrigen,
                 GuardadoPresEntreEmp::Cuentas(dbmAdministrativo->cnnAdministrativo));
    // An empty company takes position 0 to pair with the "[Seleccione una empresa]" item, so a
    // combo index can be used directly in Empresas.
    Empresas = {Empresa{}};
    Empresas += GuardadoPresEntreEmp::Empresas();
    for (QComboBox *c : {u->cbxEmpresaDestinoRet, u->cbxEmpresaOrigenDep}) {
        c->clear();
        c->addItem(QStringLiteral("[Seleccione una empresa]"));
        for (qsizetype i = 1; i < Empresas.size(); ++i) c->addItem(Empresas[i].nombre);
    }
    TerminaPendientes();
    btnLimpiarClick();
    // The deposit page offers the same accounts of this company. mid(1) drops the empty entry at 0
    // because llenaCuentas puts in its own; passing the whole vector would give a blank second
    // item.
    llenaCuentas(u->cbxBancoDestDep, CuentasDeposito, CuentasOrigen.mid(1));
    u->edtEmpLePresta->setText(dbmAdministrativo->CveEmpresa + QStringLiteral(" LE PRESTA A:"));
    u->edtEmpLigaLePaga->setText(QStringLiteral("EMPRESA LE PAGA A:"));
    u->edtEmpresa->setText(dbmAdministrativo->RazonSocial);
    u->edtFechaRet->setFocus();
}

// Operations a linked company did not confirm are finished before any new
// one; what still cannot be finished is named.
void TfrmAltaPrestamosEntreEmpresas::TerminaPendientes() {
    const QVector<GuardadoPresEntreEmp::Pendiente> pendientes = GuardadoPresEntreEmp::Pendientes();
    if (pendientes.isEmpty()) return;
    QStringList terminadas, sinTerminar;
    for (const GuardadoPresEntreEmp::Pendiente &p : pendientes) {
        // A new object for each operation, so that Mensaje speaks of this one and not of an
        // earlier failure.
        GuardadoPresEntreEmp g;
        if (g.TerminaPendiente(p))
            terminadas << p.texto();
        else
            sinTerminar << g.Mensaje.trimmed();
    }
    // The shared linked connection is closed once the loop ends, so the form does not start out
    // connected to the company of the last pending operation.
    GuardadoPresEntreEmp::Desconecta();
    QString texto;
    if (!terminadas.isEmpty())
        texto += QStringLiteral("Se terminaron operaciones que una empresa ligada no había confirmado:\n") +
                 terminadas.join(QLatin1Char('\n'));
    // The blank line between the two parts is added only when there were finished operations too.
    // At least one part has text, because every pending operation goes into one of the two lists.
    if (!sinTerminar.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                 QStringLiteral("Quedan operaciones pendientes entre empresas:\n") + sinTerminar.join(QLatin1Char('\n'));
    qv::ui::message(texto);
}

void TfrmAltaPrestamosEntreEmpresas::llenaCuentas(QComboBox *combo, QVector<Cuenta> &cuentas,
                                                  const QVector<Cuenta> &leidas) {
    // Position 0 is an empty account that matches "[Seleccione]". With two accounts read, the
    // vector holds three entries and combo index 2 is cuentas[2]. With none read, the size is 1,
    // which eligeEmpresa uses to tell that a company has no accounts.
    cuentas = {Cuenta{}};
    cuentas += leidas;
    combo->clear();
    combo->addItem(QStringLiteral("[Seleccione]"));
    for (qsizetype i = 1; i < cuentas.size(); ++i) combo->addItem(cuentas[i].texto);
    combo->setCurrentIndex(0);
}

// Clears the captured data but leaves the dates, the query mode and the year, month and policy
// being queried. consultaPoliza and elimina depend on this, as they call it in the middle of a
// query.
void TfrmAltaPrestamosEntreEmpresas::LimpiaDatos() {
    auto *u = ui.get();
    TipoMov = u->PageControl->currentWidget() == u->tbsDeposito ? QStringLiteral("Depósito") : QStringLiteral("Retiro");
    // One proposal serves both pages. It is kept apart from the text boxes and goes to the save as
    // polizaPropuesta.
    PolizaMostrada = GuardadoPresEntreEmp::PolizaPropuesta();
    u->edtNumPolizaRet->setText(QString::number(PolizaMostrada));
    u->edtNumPolizaDep->setText(QString::number(PolizaMostrada));
    for (QComboBox *c : {u->cbxBancoOrigenRet, u->cbxEmpresaDestinoRet, u->cbxBancoDestDep, u->cbxEmpresaOrigenDep})
        c->setCurrentIndex(0);
    IDEmpresaLigada = 0;
    GuardadoPresEntreEmp::Desconecta();
    // The destination accounts belong to the linked company just disconnected, so the list is
    // emptied and not merely set back to its first item.
    llenaCuentas(u->cbxBancoDestinoRet, CuentasDestino, {});
    for (QLineEdit *e : {u->edtNumFichaRet, u->edtImporte, u->edtImporteDep, u->edtNumRepCobranza, u->edtSaldoPresDep})
        e->clear();
    u->lbxPrestamos->clear();
    Prestamos.clear();
    IDPresEntreEmp = 0;
    Consultado = {};
    TransferenciaMostrada = 0;
    u->grdContabilidadRet2->setCell(0, 0, QString());
    u->grdContabilidadDep2->setCell(0, 0, QString());
    for (qv::ui::Grid *g :
         {u->grdContabilidadRet, u->grdContabilidadRet2, u->grdContabilidadDep, u->grdContabilidadDep2}) {
        // Cutting back to the two heading rows drops the old preview whatever its length; the
        // added row leaves the grid with one blank line.
        g->setRowCount(2);
        g->addRow();
    }
}

void TfrmAltaPrestamosEntreEmpresas::btnLimpiarClick() {
    auto *u = ui.get();
    LimpiaDatos();
    // func->Reloj, when set, replaces the system date as the source of today.
    const QString hoy = (func->Reloj ? func->Reloj() : QDate::currentDate()).toString(FormatoPee);
    u->edtFechaRet->setText(hoy);
    u->edtFechaDep->setText(hoy);
    // Both pages return to capture mode, because either may have been left in a query.
    modoConsulta(true, false);
    modoConsulta(false, false);
}

void TfrmAltaPrestamosEntreEmpresas::PageControlChange() {
    btnLimpiarClick();
    (ui->PageControl->currentWidget() == ui->tbsDeposito ? ui->edtFechaDep : ui->edtFechaRet)->setFocus();
}

// The linked company chosen on a page: the connection re-pointed at it (its
// error named when it does not open), then its accounts or its open loans.
bool TfrmAltaPrestamosEntreEmpresas::eligeEmpresa(QComboBox *combo, bool retiro) {
    auto *u = ui.get();
    // The old connection goes first, so an empty choice or a company that does not open cannot
    // leave the form reading the previous company's data.
    GuardadoPresEntreEmp::Desconecta();
    const int i = combo->currentIndex();
    // Index 0, no selection or an index outside the vector all give an empty company whose id is
    // handled as "none" below.
    const Empresa e = i > 0 && i < Empresas.size() ? Empresas[i] : Empresa{};
    IDEmpresaLigada = e.id;
    qv::ui::Grid *g = retiro ? u->grdContabilidadRet2 : u->grdContabilidadDep2;
    // The title stays blank until the connection succeeds, so a company's name over the second
    // grid means it was reached.
    g->setCell(0, 0, QString());
    if (e.id <= 0) {
        if (retiro) llenaCuentas(u->cbxBancoDestinoRet, CuentasDestino, {});
        return false;
    }
    GuardadoPresEntreEmp s;
    if (!s.Conecta(e)) {
        qv::ui::message(s.Mensaje);
        return false;
    }
    if (retiro) {
        llenaCuentas(u->cbxBancoDestinoRet, CuentasDestino,
                     GuardadoPresEntreEmp::Cuentas(GuardadoPresEntreEmp::Ligada()));
        // Fewer than two entries means only the "[Seleccione]" one is there.
        if (CuentasDestino.size() < 2)
            qv::ui::message(QStringLiteral("La empresa %1 no tiene cuentas de banco activas").arg(e.nombre));
        // Asked for after Conecta, since the account is looked up in the linked company just
        // chosen.
        IDCtaAcreedoresLigada = func->IDCuentaLigadaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        if (IDCtaAcreedoresLigada <= 0)
            qv::ui::message(QStringLiteral("Falta la cuenta de mayor de Acreedores Diversos"));
    } else {
        LlenaPrestamos();
        u->edtEmpLigaLePaga->setText(e.clave + QStringLiteral(" LE PAGA A:"));
    }
    g->setCell(0, 0, e.nombre.toUpper());
    // True means the linked connection is open. ConsultaRetiro relies on it before reading the
    // linked company's bank.
    return true;
}

void TfrmAltaPrestamosEntreEmpresas::cbxEmpresaDestinoRetChange() {
    eligeEmpresa(ui->cbxEmpresaDestinoRet, true);
}

void TfrmAltaPrestamosEntreEmpresas::cbxEmpresaOrigenDepChange() {
    // A loan taken from another company is not this one's.
    PrestamoTomado = {};
    // The balance and the loans are cleared before connecting because eligeEmpresa refills them
    // only on success; otherwise the loans of the earlier company would stay selectable.
    ui->edtSaldoPresDep->clear();
    ui->lbxPrestamos->clear();
    Prestamos.clear();
    eligeEmpresa(ui->cbxEmpresaOrigenDep, false);
}

void TfrmAltaPrestamosEntreEmpresas::cbxBancoOrigenRetChange() {
    const int i = ui->cbxBancoOrigenRet->currentIndex();
    const int id = i > 0 && i < CuentasOrigen.size() ? CuentasOrigen[i].id : 0;
    // The number depends on the account and the date, and is 1 while no account is chosen. It is
    // also kept in TransferenciaMostrada, so the save receives both the number proposed and the
    // one left in the field.
    TransferenciaMostrada = id > 0 ? GuardadoPresEntreEmp::TransferenciaPropuesta(id, fechaDePee(ui->edtFechaRet)) : 1;
    ui->edtNumFichaRet->setText(QString::number(TransferenciaMostrada));
}

void TfrmAltaPrestamosEntreEmpresas::cbxBancoDestDepChange() {
    const int i = ui->cbxBancoDestDep->currentIndex();
    const int id = i > 0 && i < CuentasDeposito.size() ? CuentasDeposito[i].id : 0;
    const QDate f = fechaDePee(ui->edtFechaDep);
    // The deposit number is asked for by account, year and month: a date of 15/03/2024 asks for
    // 2024 and 3. Without an account it is 1.
    ui->edtNumRepCobranza->setText(QString::number(
        id > 0 ? GuardadoPresEntreEmp::NumeroDeposito(dbmAdministrativo->cnnAdministrativo, id, f.year(), f.month())
               : 1));
}

namespace {
// The preview rows of one company: title, account, title, account, totals.
void llenaVistaPee(qv::ui::Grid *g, const QString &tituloCargo, const QString &cuentaCargo, const QString &tituloAbono,
                   const QString &cuentaAbono, Currency importe) {
    // Only the headings are kept, so repeated previews replace each other instead of piling up.
    g->setRowCount(2);
    const QString monto = qv::conMascara(importe);
    // Each entry fills the name, charge and credit columns, starting at column 2. For an amount of
    // 1,500 the second line has it as a charge, the fourth as a credit and the last in both
    // columns, so the two totals match by construction.
    const QStringList filas[] = {{tituloCargo, QString(), QString()},
                                 {QStringLiteral("  ") + cuentaCargo, monto, QString()},
                                 {tituloAbono, QString(), QString()},
                                 {QStringLiteral("  ") + cuentaAbono, QString(), monto},
                                 {QString(), monto, monto}};
    for (const QStringList &f : filas) {
        const int r = g->addRow();
        g->setRow(r, f, 2);
        for (int c : {3, 4})
            if (auto *i = g->item(r, c)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}
}  // namespace

// Takes the withdrawal from the widgets without judging it. A combo with nothing chosen leaves its
// part of the record at its default, and ValidaRetiro decides whether that is acceptable.
GuardadoPresEntreEmp::Retiro TfrmAltaPrestamosEntreEmpresas::CapturaRetiro() const {
    auto *u = ui.get();
    GuardadoPresEntreEmp::Retiro r;
    const int e = u->cbxEmpresaDestinoRet->currentIndex();
    if (e > 0 && e < Empresas.size()) r.ligada = Empresas[e];
    const int o = u->cbxBancoOrigenRet->currentIndex(), d = u->cbxBancoDestinoRet->currentIndex();
    if (o > 0 && o < CuentasOrigen.size()) r.origen = CuentasOrigen[o];
    if (d > 0 && d < CuentasDestino.size()) r.destino = CuentasDestino[d];
    r.fecha = fechaDePee(u->edtFechaRet);
    r.numTransferencia = enteroOCeroPee(u->edtNumFichaRet);
    // The proposed numbers travel beside the typed one, so the save can tell a number the user
    // changed from one that was only suggested.
    r.transferenciaPropuesta = TransferenciaMostrada;
    r.polizaPropuesta = PolizaMostrada;
    r.importe = qv::ui::importeDe(u->edtImporte);
    return r;
}

GuardadoPresEntreEmp::Deposito TfrmAltaPrestamosEntreEmpresas::CapturaDeposito() const {
    auto *u = ui.get();
    // Starts from the loan taken in btnSelPrestamoClick, so its data reach the save, and then
    // overwrites what the widgets hold. Company and account are assigned even when nothing is
    // chosen, because the copied loan might otherwise keep old values there.
    GuardadoPresEntreEmp::Deposito d = PrestamoTomado;
    const int e = u->cbxEmpresaOrigenDep->currentIndex();
    d.ligada = e > 0 && e < Empresas.size() ? Empresas[e] : Empresa{};
    const int b = u->cbxBancoDestDep->currentIndex();
    d.destino = b > 0 && b < CuentasDeposito.size() ? CuentasDeposito[b] : Cuenta{};
    d.fecha = fechaDePee(u->edtFechaDep);
    d.numDeposito = enteroOCeroPee(u->edtNumRepCobranza);
    d.polizaPropuesta = PolizaMostrada;
    d.importe = qv::ui::importeDe(u->edtImporteDep);
    return d;
}

// The loan is seen from both sides: in this company's books the linked one becomes a debtor
// against the bank, while in the linked company's books the bank is charged against this company
// as creditor.
void TfrmAltaPrestamosEntreEmpresas::MuestraPolizaRetiro() {
    const GuardadoPresEntreEmp::Retiro r = CapturaRetiro();
    const QString clave = dbmAdministrativo->CveEmpresa;
    llenaVistaPee(ui->grdContabilidadRet, QStringLiteral("DEUDORES DIVERSOS"), r.ligada.nombre,
                  QStringLiteral("BANCOS"), clave + QLatin1Char(' ') + r.origen.texto, r.importe);
    llenaVistaPee(ui->grdContabilidadRet2, QStringLiteral("BANCOS"),
                  r.ligada.clave + QLatin1Char(' ') + r.destino.texto, QStringLiteral("ACREEDORES DIVERSOS"),
                  dbmAdministrativo->RazonSocial, r.importe);
}

// The reverse of the withdrawal: here the bank is charged and the debtor credited, and in the
// linked company the creditor is charged against the bank that pays, whose name comes from the
// loan taken.
void TfrmAltaPrestamosEntreEmpresas::MuestraPolizaDeposito() {
    const GuardadoPresEntreEmp::Deposito d = CapturaDeposito();
    llenaVistaPee(ui->grdContabilidadDep, QStringLiteral("BANCOS"),
                  dbmAdministrativo->CveEmpresa + QLatin1Char(' ') + d.destino.texto,
                  QStringLiteral("DEUDORES DIVERSOS"), d.ligada.nombre, d.importe);
    llenaVistaPee(ui->grdContabilidadDep2, QStringLiteral("ACREEDORES DIVERSOS"), dbmAdministrativo->RazonSocial,
                  QStringLiteral("BANCOS"), d.ligada.clave + QLatin1Char(' ') + d.nomBancoPagoLigada, d.importe);
}

void TfrmAltaPrestamosEntreEmpresas::LlenaPrestamos() {
    // eligeEmpresa calls this only after connecting. Unlike the combos, the list has no
    // placeholder, so row 0 is Prestamos[0].
    Prestamos = GuardadoPresEntreEmp::PrestamosAbiertos();
    ui->lbxPrestamos->clear();
    for (const GuardadoPresEntreEmp::PrestamoAbierto &p : Prestamos)
        ui->lbxPrestamos->addItem(p.fecha.toString(FormatoPee) + QLatin1Char(' ') + qv::conMascara(p.totalPagar));
}

void TfrmAltaPrestamosEntreEmpresas::btnSelPrestamoClick() {
    // The balance is cleared first so that pressing the button with no row selected does not leave
    // an earlier loan's figure on screen.
    ui->edtSaldoPresDep->clear();
    const int i = ui->lbxPrestamos->currentRow();
    if (i < 0 || i >= Prestamos.size()) return;
    GuardadoPresEntreEmp::TomaPrestamo(Prestamos[i].idAcreedorDiverso, IDEmpresaLigada, PrestamoTomado);
    // The balance is shown only when a loan with a valid id was really taken.
    if (PrestamoTomado.idAcreedorDiverso > 0) ui->edtSaldoPresDep->setText(qv::conMascara(PrestamoTomado.saldo));
}

void TfrmAltaPrestamosEntreEmpresas::btnGuardarClick() {
    auto *u = ui.get();
    // A typed number with letters is refused at its field.
    if (int n = 0; !qv::ui::enteroDe(u->edtNumFichaRet, n)) return u->edtNumFichaRet->setFocus();
    // Captured once, so what is validated is exactly what is saved.
    const GuardadoPresEntreEmp::Retiro r = CapturaRetiro();
    GuardadoPresEntreEmp g;
    if (const QString t = g.ValidaRetiro(r); !t.isEmpty()) {
        qv::ui::message(t);
        using C = GuardadoPresEntreEmp::Campo;
        // The field named by the failed check gets the focus, and whatever is not listed goes to
        // the company combo. The casts give the branches one common type, which the conditional
        // operator requires.
        QWidget *foco = g.CampoError == C::Fecha         ? u->edtFechaRet
                        : g.CampoError == C::Importe     ? static_cast<QWidget *>(u->edtImporte)
                        : g.CampoError == C::Banco       ? static_cast<QWidget *>(u->cbxBancoOrigenRet)
                        : g.CampoError == C::BancoLigada ? static_cast<QWidget *>(u->cbxBancoDestinoRet)
                                                         : static_cast<QWidget *>(u->cbxEmpresaDestinoRet);
        foco->setFocus();
        return;
    }
    bool guardado = false;
    {
        // The inner block limits avisos to the save itself, so it is already destroyed when the
        // form shows its own messages below.
        qv::ui::DeferredMessages avisos;
        guardado = g.GuardaRetiro(r);
    }
    // On failure the capture stays as typed, so the user can correct it and save again.
    if (!guardado) {
        qv::ui::message(g.Mensaje + QStringLiteral(" No se guardó la transferencia"));
        return;
    }
    for (const QString &a : g.Avisos) qv::ui::message(a);
    qv::ui::message(QStringLiteral("Se registró exitosamente el retiro"));
    // Besides emptying the page, this asks for a new proposed policy number, as the one shown may
    // just have been used.
    btnLimpiarClick();
}

void TfrmAltaPrestamosEntreEmpresas::btnGuardarDepClick() {
    auto *u = ui.get();
    // The number is checked here because CapturaDeposito would turn an unreadable one into 0.
    if (int n = 0; !qv::ui::enteroDe(u->edtNumRepCobranza, n)) return u->edtNumRepCobranza->setFocus();
    const GuardadoPresEntreEmp::Deposito d = CapturaDeposito();
    GuardadoPresEntreEmp g;
    if (const QString t = g.ValidaDeposito(d); !t.isEmpty()) {
        qv::ui::message(t);
        using C = GuardadoPresEntreEmp::Campo;
        // Compared with the withdrawal, the deposit number and the loan can also be at fault, and
        // each sends the focus to its own widget.
        QWidget *foco = g.CampoError == C::Fecha         ? u->edtFechaDep
                        : g.CampoError == C::Importe     ? static_cast<QWidget *>(u->edtImporteDep)
                        : g.CampoError == C::Banco       ? static_cast<QWidget *>(u->cbxBancoDestDep)
                        : g.CampoError == C::NumDeposito ? static_cast<QWidget *>(u->edtNumRepCobranza)
                        : g.CampoError == C::Prestamo    ? static_cast<QWidget *>(u->lbxPrestamos)
                                                         : static_cast<QWidget *>(u->cbxEmpresaOrigenDep);
        foco->setFocus();
        return;
    }
    bool guardado = false;
    {
        qv::ui::DeferredMessages avisos;
        guardado = g.GuardaDeposito(d);
    }
    if (!guardado) {
        qv::ui::message(g.Mensaje + QStringLiteral(" No se guardó la ficha de depósito"));
        return;
    }
    qv::ui::message(QStringLiteral("Se registró exitosamente el depósito"));
    // Clearing the page does not reset the loan taken, and CapturaDeposito starts from it, so it
    // is dropped here once paid.
    PrestamoTomado = {};
    btnLimpiarClick();
}

// Switches one page between capture and query. The query controls appear only in query mode, while
// the capture fields are locked and the save button hidden, so a queried record cannot be saved
// again as a new one.
void TfrmAltaPrestamosEntreEmpresas::modoConsulta(bool retiro, bool activo) {
    auto *u = ui.get();
    if (retiro) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{u->edtEjercicioRet, u->edtMesRet, u->lblNumPolRet, u->cbxPolRet,
                                              u->btnEliminarPresRet, u->lblEjercicioRet, u->lblMesRet})
            w->setVisible(activo);
        negritaPee(u->btnConsultarRet, activo);
        for (QLineEdit *e : {u->edtFechaRet, u->edtNumFichaRet, u->edtImporte}) e->setReadOnly(activo);
        // Combos have no read-only state as line edits do, so they are disabled instead.
        for (QWidget *w : std::initializer_list<QWidget *>{u->cbxBancoOrigenRet, u->cbxEmpresaDestinoRet,
                                                           u->cbxBancoDestinoRet, u->btmAplicarImpRet})
            w->setEnabled(!activo);
        u->btnGuardar->setVisible(!activo);
    } else {
        for (QWidget *w :
             std::initializer_list<QWidget *>{u->edtEjercicioDep, u->edtMesDep, u->lblNumPolDep, u->cbxPolDep,
                                              u->btnEliminarPresDep, u->lblEjercicioDep, u->lblMesDep})
            w->setVisible(activo);
        negritaPee(u->btnConsultarDep, activo);
        for (QLineEdit *e : {u->edtFechaDep, u->edtNumRepCobranza, u->edtImporteDep}) e->setReadOnly(activo);
        for (QWidget *w :
             std::initializer_list<QWidget *>{u->cbxEmpresaOrigenDep, u->cbxBancoDestDep, u->btnSelPrestamo})
            w->setEnabled(!activo);
        u->btnGuardarDep->setVisible(!activo);
    }
    // The flag and the label are shared by both pages and reflect the last call, whichever page it
    // was for.
    consultando_ = activo;
    u->stxModoConsulta->setVisible(activo);
}

void TfrmAltaPrestamosEntreEmpresas::btnConsultarRetClick() {
    const QDate f = fechaDePee(ui->edtFechaRet);
    ui->edtEjercicioRet->setText(QString::number(f.year()));
    ui->edtMesRet->setText(QString::number(f.month()));
    // The mode is switched before the end because the year field is hidden until then, and a
    // hidden widget cannot take the focus.
    modoConsulta(true, true);
    LlenaPolizasRetiro();
    ui->edtEjercicioRet->setFocus();
}

void TfrmAltaPrestamosEntreEmpresas::btnConsultarDepClick() {
    // The query opens on the month of the date in the field: 15/03/2024 gives year 2024 and month
    // 3.
    const QDate f = fechaDePee(ui->edtFechaDep);
    ui->edtEjercicioDep->setText(QString::number(f.year()));
    ui->edtMesDep->setText(QString::number(f.month()));
    modoConsulta(false, true);
    LlenaPolizasDeposito();
    ui->edtEjercicioDep->setFocus();
}

namespace {
// Item 0 is "[Sel]" and stays selected, so filling the list queries nothing; consultaPoliza takes
// a number only from index 1 on.
void llenaPolizasPee(QComboBox *c, const QVector<int> &polizas) {
    c->clear();
    c->addItem(QStringLiteral("[Sel]"));
    for (int n : polizas) c->addItem(QString::number(n));
    c->setCurrentIndex(0);
}
}  // namespace

void TfrmAltaPrestamosEntreEmpresas::LlenaPolizasRetiro() {
    // A year or month that cannot be read is passed as 0. The movement type must be written
    // exactly as in ConsultaRetiro, which looks up the numbers listed here.
    llenaPolizasPee(ui->cbxPolRet,
                    GuardadoPresEntreEmp::Polizas(enteroOCeroPee(ui->edtEjercicioRet), enteroOCeroPee(ui->edtMesRet),
                                                  QStringLiteral("Retiro")));
}

void TfrmAltaPrestamosEntreEmpresas::LlenaPolizasDeposito() {
    // The accent in "Depósito" is part of the value searched for, and ConsultaDeposito uses the
    // same text.
    llenaPolizasPee(ui->cbxPolDep,
                    GuardadoPresEntreEmp::Polizas(enteroOCeroPee(ui->edtEjercicioDep), enteroOCeroPee(ui->edtMesDep),
                                                  QStringLiteral("Depósito")));
}

void TfrmAltaPrestamosEntreEmpresas::consultaPoliza(bool retiro) {
    auto *u = ui.get();
    QComboBox *c = retiro ? u->cbxPolRet : u->cbxPolDep;
    const int numero = c->currentIndex() > 0 ? c->currentText().toInt() : 0;
    int ejercicio = 0, mes = 0;
    // An unreadable year or month ends the query before anything is cleared, so the record on
    // screen stays.
    if (!qv::ui::enteroDe(retiro ? u->edtEjercicioRet : u->edtEjercicioDep, ejercicio) ||
        !qv::ui::enteroDe(retiro ? u->edtMesRet : u->edtMesDep, mes))
        return;
    // Clearing comes before the remaining checks, so choosing "[Sel]" or a period out of range
    // leaves an empty page and not the earlier record, which could otherwise still be deleted.
    LimpiaDatos();
    // Also stops the 1900 that a blank date field puts in the year.
    if (ejercicio <= 1900) return qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
    if (mes < 1 || mes > 12) return qv::ui::message(QStringLiteral("Capture un mes válido"));
    if (numero <= 0) return;
    if (retiro)
        ConsultaRetiro(ejercicio, mes, numero);
    else
        ConsultaDeposito(ejercicio, mes, numero);
}

void TfrmAltaPrestamosEntreEmpresas::cbxPolRetChange() {
    consultaPoliza(true);
}

void TfrmAltaPrestamosEntreEmpresas::cbxPolDepChange() {
    consultaPoliza(false);
}

namespace {
int indiceDePee(const QVector<TfrmAltaPrestamosEntreEmpresas::Cuenta> &v, int id) {
    // The search skips the empty entry at 0, and 0 is the answer when nothing matches, which
    // selects the placeholder. With ids 0, 7 and 9, looking for 9 gives 2 and looking for 4 gives
    // 0.
    for (qsizetype i = 1; i < v.size(); ++i)
        if (v[i].id == id) return int(i);
    return 0;
}
// The same search for companies; one no longer in the list shows as "[Seleccione una empresa]",
// and eligeEmpresa then treats it as no company.
int indiceDePee(const QVector<TfrmAltaPrestamosEntreEmpresas::Empresa> &v, int id) {
    for (qsizetype i = 1; i < v.size(); ++i)
        if (v[i].id == id) return int(i);
    return 0;
}
}  // namespace

void TfrmAltaPrestamosEntreEmpresas::ConsultaRetiro(int ejercicio, int mes, int numPoliza) {
    auto *u = ui.get();
    GuardadoPresEntreEmp::Registro r;
    // If the record is not found, the page stays as LimpiaDatos left it.
    if (!GuardadoPresEntreEmp::Consulta(ejercicio, mes, QStringLiteral("Retiro"), numPoliza, r)) return;
    // Kept whole because elimina deletes this record, not what the widgets show.
    Consultado = r;
    IDPresEntreEmp = r.idPresEntreEmp;
    u->edtFechaRet->setText(r.fecha.toString(FormatoPee));
    u->edtNumPolizaRet->setText(QString::number(r.numPoliza));
    u->edtNumFichaRet->setText(QString::number(r.numCheque));
    u->edtImporte->setText(qv::conMascara(r.importe));
    u->cbxBancoOrigenRet->setCurrentIndex(indiceDePee(CuentasOrigen, r.idBanco));
    u->cbxEmpresaDestinoRet->setCurrentIndex(indiceDePee(Empresas, r.idEmpresaLigada));
    // Setting the combo's index does not run its handler, so the connection is made here. Only
    // with it open can the linked voucher's bank be read, and it must be searched after
    // CuentasDestino has been refilled.
    if (eligeEmpresa(u->cbxEmpresaDestinoRet, true))
        u->cbxBancoDestinoRet->setCurrentIndex(
            indiceDePee(CuentasDestino, GuardadoPresEntreEmp::BancoFichaLigada(r.idFichaLigada)));
    // Comes last because the preview is built from the widgets filled above.
    MuestraPolizaRetiro();
}

void TfrmAltaPrestamosEntreEmpresas::ConsultaDeposito(int ejercicio, int mes, int numPoliza) {
    auto *u = ui.get();
    GuardadoPresEntreEmp::Registro r;
    if (!GuardadoPresEntreEmp::Consulta(ejercicio, mes, QStringLiteral("Depósito"), numPoliza, r)) return;
    // As with the withdrawal, this is the record that a deletion will act on.
    Consultado = r;
    IDPresEntreEmp = r.idPresEntreEmp;
    u->edtFechaDep->setText(r.fecha.toString(FormatoPee));
    u->edtNumPolizaDep->setText(QString::number(r.numPoliza));
    u->edtImporteDep->setText(qv::conMascara(r.importe));
    u->cbxEmpresaOrigenDep->setCurrentIndex(indiceDePee(Empresas, r.idEmpresaLigada));
    // Connects to the company and lists its open loans; the outcome is not needed, as nothing
    // below reads the linked company directly.
    eligeEmpresa(u->cbxEmpresaOrigenDep, false);
    u->cbxBancoDestDep->setCurrentIndex(indiceDePee(CuentasDeposito, r.idBanco));
    MuestraPolizaDeposito();
}

void TfrmAltaPrestamosEntreEmpresas::elimina(bool retiro) {
    // Any answer other than Yes, including closing with Cancel, leaves both companies untouched.
    if (qv::ui::confirmYesNoCancel(
            retiro ? QStringLiteral("Se eliminarán los movimientos del préstamo retiro en ambas empresas ¿Desea "
                                    "continuar?")
                   : QStringLiteral("Se eliminarán los movimientos del préstamo depósito en ambas empresas ¿Desea "
                                    "continuar?")) != qv::ui::Answer::Yes)
        return;
    GuardadoPresEntreEmp g;
    bool eliminado = false;
    {
        qv::ui::DeferredMessages avisos;
        eliminado = g.Elimina(Consultado);
    }
    // A failed deletion keeps the record loaded, so it can be tried again.
    if (!eliminado) {
        qv::ui::message(g.Mensaje);
        return;
    }
    qv::ui::message(QStringLiteral("Se eliminó el préstamo en ambas empresas"));
    // LimpiaDatos is used instead of btnLimpiarClick so that the page stays in query mode with its
    // year and month, ready for another policy.
    LimpiaDatos();
    (retiro ? ui->cbxPolRet : ui->cbxPolDep)->setFocus();
    // The list is read again so the deleted policy is no longer offered.
    if (retiro)
        LlenaPolizasRetiro();
    else
        LlenaPolizasDeposito();
}

void TfrmAltaPrestamosEntreEmpresas::btnEliminarPresRetClick() {
    elimina(true);
}

void TfrmAltaPrestamosEntreEmpresas::btnEliminarPresDepClick() {
    elimina(false);
}

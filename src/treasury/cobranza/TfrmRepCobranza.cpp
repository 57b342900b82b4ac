/*
 * Prints the collection report of a bank account, choosing between two grids and three ways of
 * filling them. cbxNomBancoChange turns the chosen account into IDCuentaBanco, EsPemex and
 * Subtitulo and shows the matching grid; leeCampos copies year, month and number into members.
 * btnEjecutarClick calls both, validates, writes the title and hands the grid model to one of the
 * func loaders, after which uneTotales merges the total labels. Export, preview and print act on
 * whichever grid RejillaVisible returns, using the same condition that decided which one is shown.
 */
#include "treasury/cobranza/TfrmRepCobranza.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmRepCobranza.h"

#include <QTableView>

TfrmRepCobranza *frmRepCobranza = nullptr;

QV_REGISTRA_VENTANA(TfrmRepCobranza, frmRepCobranza, QV_MODO(Origen))

namespace {

// Heading rows of each grid, and therefore also the index of its first data row.
constexpr int FilasFijasCobranza = 4;
constexpr int FilasFijasPemex = 2;

// Shown with blank dates until the first run replaces it with the real title.
const QString TituloVacio = QStringLiteral("REPORTE DE COBRANZA DEL   /  /    AL    /  /   ");
const QString TituloPemex = QStringLiteral("REPORTE DE APLICACIÓN DE COBRANZA DE CONTADO A PAGO DE FACTURAS DE PEMEX");

int enteroCobranza(const QLineEdit *e) {
    return qv::ui::enteroDe(e);
}

// Changes one cell and then calls avisaFilas for that row alone. The headings are updated this
// way, apart from the filling of the data rows.
void ponCeldaVisible(ModeloRejilla *m, int col, int fila, const QString &texto) {
    m->ponCelda(col, fila, texto);
    m->avisaFilas(fila, fila);
}

}  // namespace

TfrmRepCobranza::TfrmRepCobranza(QWidget *parent) : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepCobranza>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    const QString empresa = func->QuitaSufijoSociedad(QString()).toUpper();
    const QStringList titulos = {QStringLiteral("NOMBRE DEL CLIENTE"),
                                 QStringLiteral("DOCUMENTO No."),
                                 QStringLiteral("IMPORTE"),
                                 QStringLiteral("COBRANZA ANTERIOR"),
                                 QStringLiteral("IMPORTE COBRADO"),
                                 QStringLiteral("SALDO POR COBRAR"),
                                 QStringLiteral("TIPO DE COBRO"),
                                 QStringLiteral("NO."),
                                 QStringLiteral("BANCO"),
                                 QStringLiteral("IDDEPOSITO")};
    // On row 2 the title takes six columns from 0 and OBSERVACIONES three from 6, which together
    // cover the nine visible columns. The column names go one per cell on row 3.
    QList<Encabezado> encabezados{{2, 0, TituloVacio, 1, 6}, {2, 6, QStringLiteral("OBSERVACIONES"), 1, 3}};
    for (int c = 0; c < titulos.size(); ++c) encabezados << Encabezado{3, c, titulos[c]};
    PreparaRejilla(u->grdDepositos, 10, FilasFijasCobranza, empresa, QString(), encabezados,
                   {180, 80, 70, 68, 70, 70, 50, 45, 72});
    // IDDEPOSITO travels with each row but is not shown, which is why only nine widths are given
    // for ten columns.
    u->grdDepositos->setColumnHidden(9, true);
    const QStringList pemex = {QStringLiteral("NOMBRE DEL PROVEEDOR"),
                               QStringLiteral("EMBARQUE No."),
                               QStringLiteral("IMPORTE"),
                               QStringLiteral("INTERESES"),
                               QStringLiteral("IVA INTERESES"),
                               QStringLiteral("AJUSTES"),
                               QStringLiteral("TOTAL APLICADO")};
    QList<Encabezado> encPemex{{0, 0, TituloPemex + QStringLiteral("    /  /    AL    /  /   "), 1, 7}};
    for (int c = 0; c < pemex.size(); ++c) encPemex << Encabezado{1, c, pemex[c]};
    PreparaRejilla(u->grdPemex, 7, FilasFijasPemex, encPemex[0].texto, pemex[0], encPemex,
                   {200, 80, 80, 80, 80, 80, 80});
    // Only one of the two grids is visible at a time; cbxNomBancoChange swaps them.
    u->grdPemex->setVisible(false);

    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);

    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [u] {
        if (!u->edtEjercicio->text().trimmed().isEmpty()) u->btnEjecutar->click();
    });
    connect(u->edtMes, &QLineEdit::editingFinished, this, &TfrmRepCobranza::edtMesExit);
    // When the number field is closed, edtMesExit has just given it the month and nothing is left
    // to type, so the report runs at once. Otherwise the number is the next field.
    qv::ui::onEnter(u->edtMes, [this, u] {
        edtMesExit();
        if (u->edtRepCob->isEnabled() && u->edtRepCob->isVisible())
            u->edtRepCob->setFocus();
        else
            u->btnEjecutar->click();
    });
    qv::ui::onEnter(u->edtRepCob, [u] {
        if (enteroCobranza(u->edtRepCob) > 0) u->btnEjecutar->click();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepCobranza::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepCobranza::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepCobranza::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepCobranza::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepCobranza::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRepCobranza::~TfrmRepCobranza() {
    // Child widgets outlive the ui member during destruction, so a late editingFinished from
    // edtMes must no longer reach edtMesExit, which reads ui.
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    if (frmRepCobranza == this) frmRepCobranza = nullptr;
}

// True for two company keys, compared without regard to case or outer blanks. It decides whether
// the report number can be typed, which loader runs and whether grdPemex can appear at all.
bool TfrmRepCobranza::PorTipoPago() {
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    return clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
}

// The newest voucher of the database gives the account and period to show.
void TfrmRepCobranza::FormShow() {
    auto *u = ui.get();
    // When closed to typing, the number is not free: edtMesExit sets it to the month.
    u->edtRepCob->setEnabled(PorTipoPago());
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT clave, cuentabancaria, fecha, numdeposito FROM vista_fichas_deposito "
                                   "ORDER BY idficha DESC LIMIT 1"));
    q.open();
    if (q.eof()) {
        // With no voucher to start from, the fields are left blank and entry 0, meaning no
        // account, is selected.
        for (QLineEdit *e : {u->edtEjercicio, u->edtMes, u->edtRepCob}) e->clear();
        u->cbxNomBanco->setCurrentIndex(0);
    } else {
        // The text is put together as "key - account" and has to match a list entry. findText
        // returns -1 when none does, and max turns that into entry 0.
        const int i = u->cbxNomBanco->findText(q.field(QStringLiteral("clave")).asString() + QStringLiteral(" - ") +
                                               q.field(QStringLiteral("cuentabancaria")).asString());
        u->cbxNomBanco->setCurrentIndex(std::max(i, 0));
        const QDate fecha = q.field(QStringLiteral("fecha")).asDate();
        u->edtEjercicio->setText(QString::number(fecha.year()));
        u->edtMes->setText(QString::number(fecha.month()));
        u->edtRepCob->setText(q.field(QStringLiteral("numdeposito")).asString());
    }
    // Selecting an entry from code does not emit activated, so the account state and the visible
    // grid are brought up to date by this call.
    cbxNomBancoChange();
    u->cbxNomBanco->setFocus();
}

// Starts from the deposits grid with a blank account line, then fills in what the chosen entry
// allows. Choosing the first entry therefore clears the account left by an earlier choice.
void TfrmRepCobranza::cbxNomBancoChange() {
    auto *u = ui.get();
    u->grdDepositos->setVisible(true);
    u->grdPemex->setVisible(false);
    ModeloRejilla *m = Modelo(u->grdDepositos);
    ponCeldaVisible(m, 0, 1, QString());
    const auto cuenta = qv::treasury::cuentaDeLista(u->cbxNomBanco->currentText(), u->cbxNomBanco->currentIndex() > 0);
    IDCuentaBanco = cuenta.idCuentaContable;
    // Recognised by the text of the account number, in upper or lower case, and only when a real
    // account is selected.
    EsPemex = IDCuentaBanco > 0 && cuenta.numero.contains(QLatin1String("pemex"), Qt::CaseInsensitive);
    if (IDCuentaBanco > 0)
        ponCeldaVisible(m, 0, 1, cuenta.banco.toUpper() + QStringLiteral(": ") + cuenta.numero.toUpper());
    Subtitulo = u->cbxNomBanco->currentIndex() > 0 ? cuenta.banco + u' ' + cuenta.numero : QString();
    // Both conditions are needed: for other companies such an account still uses the deposits
    // grid. RejillaVisible and the choice of loader repeat this test and must change with it.
    if (EsPemex && PorTipoPago()) {
        u->grdDepositos->setVisible(false);
        u->grdPemex->setVisible(true);
    }
}

// With the number field closed, month 4 also makes the number 4; when it is open, the typed number
// is kept.
void TfrmRepCobranza::edtMesExit() {
    Mes = enteroCobranza(ui->edtMes);
    if (!ui->edtRepCob->isEnabled()) ui->edtRepCob->setText(QString::number(Mes));
}

// Copies the fields without checking them; the callers do the validating.
void TfrmRepCobranza::leeCampos() {
    Ejercicio = enteroCobranza(ui->edtEjercicio);
    Mes = enteroCobranza(ui->edtMes);
    NumDeposito = enteroCobranza(ui->edtRepCob);
}

// Works from the members, so leeCampos has to run first. Year 2024, month 4 and number 5 end the
// title with "2024-04-05" for the daily listing; in the other case only the month name and year
// appear and the number plays no part.
QString TfrmRepCobranza::ArmaTitulo() const {
    if (PorTipoPago() && EsPemex)
        return TituloPemex + QStringLiteral("  ") +
               QDate(Ejercicio, Mes, NumDeposito).toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("REPORTE DE COBRANZA  ") + func->NombreMes(Mes).toUpper() + u' ' + QString::number(Ejercicio);
}

// The grids are emptied before validating, so a refused request does not leave the rows of the
// previous one on screen.
void TfrmRepCobranza::btnEjecutarClick() {
    auto *u = ui.get();
    QuitaRenglones(u->grdDepositos);
    QuitaRenglones(u->grdPemex);
    Subtitulo.clear();
    cbxNomBancoChange();
    // Must come before leeCampos, because it may rewrite the number field that leeCampos reads.
    edtMesExit();
    leeCampos();
    const auto falla = [](QWidget *campo, const QString &mensaje) {
        qv::ui::message(mensaje);
        campo->setFocus();
    };
    if (IDCuentaBanco <= 0) return falla(u->cbxNomBanco, QStringLiteral("Seleccione una cuenta de banco"));
    if (!func->ValidaEjercicio(Ejercicio)) return falla(u->edtEjercicio, func->MensajeError);
    if (Mes < 1 || Mes > 12) return falla(u->edtMes, QStringLiteral("Capture un número de mes válido"));
    // The PEMEX listing reads the number as a day of the month: a number
    // that is no day of it is refused like a number below 1.
    const bool pemex = PorTipoPago() && EsPemex;
    // For the daily listing, number 31 with month 4 is refused while 30 is accepted; in the other
    // reports any number above 0 passes.
    if (NumDeposito <= 0 || (pemex && !QDate(Ejercicio, Mes, NumDeposito).isValid()))
        return falla(u->edtRepCob, QStringLiteral("Capture un número de Rep. Cob. válido"));
    // Built only after the checks, since the daily title needs a real date.
    Titulo = ArmaTitulo();
    ModeloRejilla *m = Modelo(u->grdDepositos);
    ponCeldaVisible(m, 0, 2, Titulo);
    ModeloRejilla *p = Modelo(u->grdPemex);
    ponCeldaVisible(p, 0, 0, Titulo);
    const int empresa = dbmAdministrativo->IDEmpresa, sucursal = dbmAdministrativo->IDSucursal;
    // The company is tested first: without payment types the general loader is used whatever the
    // account. Otherwise EsPemex chooses between the report by payment type and the daily listing,
    // the only one that writes to grdPemex and takes no company or branch.
    if (!PorTipoPago())
        func->LlenaRepCobranzaImpresion(empresa, sucursal, Ejercicio, Mes, NumDeposito, IDCuentaBanco, *m);
    else if (!EsPemex)
        func->LlenaRepCobranzaPorTipoPago(empresa, sucursal, Ejercicio, Mes, NumDeposito, IDCuentaBanco, *m);
    else
        func->LlenaAplicacionChequesDia(Ejercicio, Mes, NumDeposito, IDCuentaBanco, *p);
    // Has to follow the loaders, as it finds the total rows by the labels they wrote.
    uneTotales();
}

// The label of every total row spans the customer and document columns;
// "TOTAL APLICADO" spans the interest columns.
void TfrmRepCobranza::uneTotales() {
    // Total rows are recognised by how the text of column 0 begins, with case and the space after
    // "TOTAL" counting. The scan starts after the heading rows so that the titles are not touched.
    ModeloRejilla *m = Modelo(ui->grdDepositos);
    for (int r = FilasFijasCobranza; r < m->rowCount(); ++r) {
        const QString etiqueta = m->celda(0, r);
        if (etiqueta.startsWith(QLatin1String("Total Ficha")) || etiqueta.startsWith(QLatin1String("TOTAL ")) ||
            etiqueta.startsWith(QLatin1String("GRAN TOTAL")))
            UneCeldas(ui->grdDepositos, r, 0, 2);
    }
    ModeloRejilla *p = Modelo(ui->grdPemex);
    // Here the total is simply the last row, and its label covers columns 4 and 5. The count is
    // checked first because with just the two heading rows the last one would be the column names.
    if (p->rowCount() > FilasFijasPemex) UneCeldas(ui->grdPemex, p->rowCount() - 1, 4, 2);
}

// Clears both grids, including the hidden one, but keeps the account and period so they can be
// corrected and run again.
void TfrmRepCobranza::btnCancelarClick() {
    DejaRenglonVacio(ui->grdDepositos);
    DejaRenglonVacio(ui->grdPemex);
    ui->edtEjercicio->setFocus();
}

QTableView *TfrmRepCobranza::RejillaVisible() const {
    return EsPemex && PorTipoPago() ? ui->grdPemex : ui->grdDepositos;
}

void TfrmRepCobranza::btnEnviarXLSClick() {
    // The fields are read again because the export can be requested before any run has filled the
    // members.
    leeCampos();
    // A period that is no date (PEMEX) gives the collection title instead.
    const QString propuesto = PorTipoPago() && EsPemex && !QDate(Ejercicio, Mes, NumDeposito).isValid()
                                  ? QStringLiteral("REPORTE DE COBRANZA")
                                  : ArmaTitulo();
    ExportaExcel(RejillaVisible(), propuesto, {2, 3, 4, 5, 6});
}

void TfrmRepCobranza::btnVistaPreviaClick() {
    // Subtitulo holds bank and account number as set by cbxNomBancoChange, and is empty when no
    // account is chosen.
    VistaPrevia(RejillaVisible(), {Subtitulo});
}

void TfrmRepCobranza::btnImprimirClick() {
    Imprime(RejillaVisible(), {Subtitulo});
}

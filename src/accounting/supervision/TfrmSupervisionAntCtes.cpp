/*
 * Reviews the customer advances of a month in one currency: the upper part of a run lists their
 * applications through the inherited cargarAnticipos, the second shows the summed accounting entry
 * built by LlenaPoliza. The radio buttons set TipoMoneda and IDMoneda, which both queries and the
 * titles depend on. btnEjecutarClick reads the period, clears both grids and then fills them, so
 * they show the same month and currency.
 */
#include "accounting/supervision/TfrmSupervisionAntCtes.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionAntCtes.h"

#include <QDate>

#include <QButtonGroup>
#include <QTableView>

TfrmSupervisionAntCtes *frmSupervisionAntCtes = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionAntCtes, frmSupervisionAntCtes)

TfrmSupervisionAntCtes::TfrmSupervisionAntCtes(QWidget *parent)
    : SupervisionAnticipos(parent), ui(std::make_unique<Ui::TfrmSupervisionAntCtes>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(u->rbtClientesMN, 0);
    grupo->addButton(u->rbtClientesDlls, 1);
    // idClicked answers a user's click but not setChecked, which is why FormShow calls
    // rgpClientesClick itself.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { rgpClientesClick(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    qv::ui::onEnter(u->edtMes, [this] {
        LeeMes(ui->edtMes, ui->edtNomMes);
        ui->btnEjecutar->click();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionAntCtes::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionAntCtes::btnLimpiarClick);
    // Both texts are captured by value because the handlers outlive the constructor; titulos adds
    // the currency and period at the moment of the click.
    const QString lista = QStringLiteral("ANTICIPOS DE CLIENTES ");
    const QString poliza = QStringLiteral("PÓLIZA DE ANTICIPOS DE CLIENTES ");
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            [this, lista] { VistaPrevia(ui->grdAntCte, titulos(lista)); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this, lista] { Imprime(ui->grdAntCte, titulos(lista)); });
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this,
            [this, poliza] { VistaPrevia(ui->grdPolAntCte, titulos(poliza)); });
    connect(u->btnImprimir2, &QPushButton::clicked, this,
            [this, poliza] { Imprime(ui->grdPolAntCte, titulos(poliza)); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this, poliza] {
        ExportaExcel(ui->grdPolAntCte, titulos(poliza).first(),
                     {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->grdAntCte, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The party comes from the hidden column, so a click on an application or on a party's
        // total works as well as one on its name. The grand total has an empty cell there and
        // clears the label.
        ui->lblCliente->setText(Modelo(ui->grdAntCte)->celda(COL_PARTE, i.row()));
    });

    PolizaRejilla::PreparaResumen(*this, u->grdPolAntCte, dbmAdministrativo->RazonSocial.toUpper(),
                                  QStringLiteral("POLIZA DE ANTICIPOS DE CLIENTES MON. NACIONAL"));
    // Sets the currency and lays out the list. It also empties grdPolAntCte, so it comes after
    // PreparaResumen.
    rgpClientesClick();
}

TfrmSupervisionAntCtes::~TfrmSupervisionAntCtes() = default;

void TfrmSupervisionAntCtes::FormShow() {
    ui->rbtClientesMN->setChecked(true);
    rgpClientesClick();
    ui->edtEjercicio->setFocus();
}

SupervisionAnticipos::Parte TfrmSupervisionAntCtes::parte() const {
    // The values match the members of Parte by position. The empty supplier type leaves that
    // condition out of the query, and true measures the dollar fluctuation between the advance's
    // rate and the document's.
    return {QStringLiteral("Cliente"),
            QStringLiteral("cliente"),
            QStringLiteral("CLIENTES"),
            QStringLiteral("APLICACIÓN DE ANT. DE CLIENTES"),
            QStringLiteral("Total por Cliente"),
            QString(),
            true};
}

// The currency decides the list's columns, so a change has to lay it out again; peso rows would
// not fit under the dollar headings.
void TfrmSupervisionAntCtes::rgpClientesClick() {
    TipoMoneda = ui->rbtClientesDlls->isChecked() ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    btnLimpiarClick();
}

void TfrmSupervisionAntCtes::btnLimpiarClick() {
    FilasTotales.clear();
    preparaLista(ui->grdAntCte);
    DejaRenglonVacio(ui->grdPolAntCte);
}

void TfrmSupervisionAntCtes::btnEjecutarClick() {
    // A period that cannot be read ends the run before anything is cleared, so the earlier result
    // stays on screen.
    if (!LeePeriodo(ui->edtEjercicio, ui->edtMes)) return;
    btnLimpiarClick();
    QuitaRenglones(ui->grdAntCte);
    cargarAnticipos(ui->grdAntCte);
    PonTitulo(ui->grdPolAntCte, QStringLiteral("PÓLIZA ANTICIPOS DE CLIENTES %1 DE %2 %3")
                                    .arg(TipoMoneda.toUpper(), NombreMesMayus(Mes), QString::number(Ejercicio)));
    LlenaPoliza();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

void TfrmSupervisionAntCtes::LlenaPoliza() {
    // The applications of the month's customer advances to invoices: the
    // invoice's movements that name the advance as their reference.  The
    // month is a range of the advance's date, compared as stored rather
    // than taken apart row by row.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    PolizaRejilla::ConsultaResumen(QStringLiteral(
                        "FROM contabilidad conta JOIN anticipos anti ON conta.iddocumentoref = anti.idanticipo "
                        "WHERE conta.documento = 'Fac' AND conta.documentoref = 'Anti' AND conta.idempresa = :e "
                        "AND anti.fechaanticipo >= :desde AND anti.fechaanticipo < :hasta "
                        "AND anti.tipoanticipo = 'Cliente' AND anti.idmoneda = :mon")));
    // The range is half open: March 2024 runs from 2024-03-01 up to, but not including,
    // 2024-04-01, so a time of day on the 31st still counts. In December addMonths moves on to
    // January of the next year.
    const QDate primero(Ejercicio, Mes, 1);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("desde"), primero);
    q.bind(QStringLiteral("hasta"), primero.addMonths(1));
    q.bind(QStringLiteral("mon"), IDMoneda);
    q.open();
    PolizaRejilla::LlenaResumen(*Modelo(ui->grdPolAntCte), q);
}

// Returns two heading lines, the second like "EJERCICIO: 2024    MES: 3"; the Excel export uses
// only the first.
QStringList TfrmSupervisionAntCtes::titulos(const QString &que) const {
    return {que + func->SimboloMoneda(TipoMoneda), QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(Mes)};
}

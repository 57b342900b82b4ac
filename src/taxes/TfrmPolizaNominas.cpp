/*
 * Generates and shows the accounting entry of one month in a grid, for the entry type and wage
 * kind held in TipoPoliza and TipoNomina. btnEjecutarClick drives the run: it reads the period, in
 * "Nom" mode has GenerarPolizaNomina build the entry through PolizaNomina, and then MostrarPoliza
 * reads the entry back from the accounting view and totals it. In "Nom" mode the nómina database's
 * own totals are listed below the entry and compared with the generated ones, so generation has to
 * come before display. The methods share the period, the totals and one nómina connection, which
 * conectaNominas opens on demand and a run closes when it is done.
 */
#include "taxes/TfrmPolizaNominas.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdminNominas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Espera.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmPolizaNominas.h"

#include <QKeyEvent>
#include <QShortcut>

TfrmPolizaNominas *frmPolizaNominas = nullptr;

QV_REGISTRA_VENTANA(TfrmPolizaNominas, frmPolizaNominas, QV_MODO(TipoPoliza), QV_MODO(TipoNomina))

using qv::Currency;
using qv::taxes::PolizaNomina;

namespace {

// Formats through the report base's raw-value routine, so amounts in messages and in the
// accumulated block are written the same way.
QString importe(Currency c) {
    return MarcoReporte::Importe(c.raw());
}

}  // namespace

// TipoPoliza and TipoNomina still hold their defaults while the constructor runs, so whatever
// depends on the mode is left to FormShow.
TfrmPolizaNominas::TfrmPolizaNominas(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmPolizaNominas>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] {
        int ejercicio = 0;
        if (!LeeEntero(ui->edtEjercicio, ejercicio)) return;
        Ejercicio = ejercicio;
        if (!func->ValidaEjercicio(Ejercicio)) {
            qv::ui::message(func->MensajeError);
            return;
        }
        ui->edtMes->setFocus();
    });
    // The month is read both on leaving the field and on Enter, so its name is refreshed whichever
    // way the user moves on.
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    qv::ui::onEnter(u->edtMes, [this] {
        LeeMes(ui->edtMes, ui->edtNomMes);
        ui->btnEjecutar->setFocus();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmPolizaNominas::btnEjecutarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmPolizaNominas::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmPolizaNominas::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmPolizaNominas::btnImprimirClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmPolizaNominas::LimpiarPantalla);
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    // Escape does the same clearing as btnCancelar; it does not close the window.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TfrmPolizaNominas::LimpiarPantalla);

    // The company's trade name: the legal name cut at its first "," and then
    // at its first ".".
    RazonSocialCorta = dbmAdministrativo->RazonSocial.section(u',', 0, 0).section(u'.', 0, 0);
    PolizaRejilla::PreparaMovimientos(*this, u->grdPoliza, RazonSocialCorta.toUpper(), QString());
}

TfrmPolizaNominas::~TfrmPolizaNominas() {
    // The line edit is destroyed by the base class, after the ui member is already gone. If it
    // lost focus at that point, editingFinished would run the lambda above on a freed ui, so the
    // connection is cut first.
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    // Cleared only when it still points here, so destroying one window cannot blank the pointer to
    // another.
    if (frmPolizaNominas == this) frmPolizaNominas = nullptr;
}

// Resolves what the mode decides: the entry type's id and name, the window title and the heading.
// An id of zero or less means the type was not found, and its name is then left empty.
void TfrmPolizaNominas::FormShow() {
    IDTipoPoliza = func->IDTipoPolizaPorTipo(TipoPoliza);
    NomTipoPoliza = IDTipoPoliza > 0 ? func->NomTipoPolizaPorID(IDTipoPoliza) : QString();
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  PÓLIZA DE NÓMINA ") +
                   TipoNomina.toUpper());
    ui->lblTitulo->setText(
        TipoPoliza == QLatin1String("SS Info") ? QStringLiteral("GENERACIÓN DE LA PÓLIZA DEL SEG.SOC. E INFONAVIT")
        : TipoPoliza == QLatin1String("2% S/Nominas") ? QStringLiteral("GENERACIÓN DE LA PÓLIZA DEL 3% SOBRE NÓMINA")
                                                      : QStringLiteral("GENERACIÓN DE LA PÓLIZA DE NÓMINA"));
    PonTitulo(ui->grdPoliza, NomTipoPoliza.toUpper() + u' ' + TipoNomina.toUpper());
    ui->chkSoloNomTimb->setChecked(true);
    ui->edtEjercicio->setFocus();
}

QStringList TfrmPolizaNominas::titulos() const {
    return {QStringLiteral("Póliza Nómina ") + NomMes + u' ' + QString::number(Ejercicio),
            QStringLiteral("PERIODO: ") + TextoPeriodos};
}

// Opens the nómina connection and tells whether it can be used. The exception is swallowed because
// the answer comes from connected(); on failure the connection is reset so that a later call
// starts afresh. No message is shown here, so each caller decides whether to warn or to skip its
// part quietly.
bool TfrmPolizaNominas::conectaNominas() {
    TdbmAdminNominas &m = TdbmAdminNominas::instancia();
    try {
        m.conectaNominas();
    } catch (const qv::db::DbError &) {
    }
    if (m.cnnNominas.connected()) return true;
    m.cnnNominas.disconnect();
    return false;
}

// Runs the whole process for the period typed. A period that cannot be read ends it before
// anything is generated or shown.
void TfrmPolizaNominas::btnEjecutarClick() {
    HuboError = false;
    Cancelado = false;
    MensajeErrores.clear();
    if (!LeePeriodo(ui->edtEjercicio, ui->edtMes)) return;
    LeeMes(ui->edtMes, ui->edtNomMes);
    NomMes = func->NombreMes(Mes);
    if (esNomina()) {
        // The result is kept in a variable so that the nómina connection is closed on both
        // outcomes before the run stops or goes on. A false needs no message here, since
        // GenerarPolizaNomina has already told the user or the user cancelled.
        const bool seguir = GenerarPolizaNomina();
        TdbmAdminNominas::instancia().cnnNominas.disconnect();
        if (!seguir) return;
    }
    // MostrarPoliza sets Diferencia along with both totals, and the choice of message below rests
    // on them. For example, cargos of 1,000.00 and abonos of 990.00 leave 10.00 and give the
    // difference warning, while two zero totals give the "No hay movimientos" one.
    Diferencia = Currency();
    MostrarPoliza();
    // An entry with nothing in it is not reported as registered.
    if (TotalCargos.isZero() && TotalAbonos.isZero())
        qv::ui::message(QStringLiteral("No hay movimientos que registrar"));
    else if (!Diferencia.isZero())
        qv::ui::message(QStringLiteral("Hay una diferencia en la póliza de: $ ") + importe(Diferencia) +
                        QStringLiteral(", verifique los conceptos"));
    else
        qv::ui::message(QStringLiteral("Se registró exitosamente la póliza"));
}

// Runs two procedures on the nómina connection, in this order, and offers the dialog for adding
// accounts when the second returns rows. Nothing is returned: a failure or a refusal ends only
// this check, and GenerarPolizaNomina carries on.
void TfrmPolizaNominas::VerificarCtasInfonavitEmpleados() {
    if (!conectaNominas()) {
        qv::ui::message(QStringLiteral("No logró conectarse el servidor de nóminas"));
        return;
    }
    TdbmAdminNominas &m = TdbmAdminNominas::instancia();
    bool faltan = false;
    try {
        qv::db::StoredProc alta(m.cnnNominas, QStringLiteral("stpAltaCtasEmpleado;1"));
        alta.execute();
        qv::db::StoredProc info(m.cnnNominas, QStringLiteral("stpAltaCtasInfoEmpleado;1"));
        info.setParam(QStringLiteral("pIDConcepto"), 177);
        info.execute();
        // Any row in the result counts as a missing account; the rows themselves are not read.
        faltan = !info.eof();
    } catch (const qv::db::DbError &ex) {
        qv::ui::message(ex.text());
        return;
    }
    if (faltan &&
        qv::ui::confirm(QStringLiteral("Faltan cuentas de infonavit para algunos empleados ¿Desea agregarlas?")))
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmAltaCtasInfoEmp"), {{QStringLiteral("Origen"), QStringLiteral("Póliza nominas")}},
            dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA CTAS INFONAVIT EMPLEADOS"));
}

// Returns true in two cases: the entry was generated again, or it already existed and the user
// chose just to see it. HuboError marks a failed connection, reading or generation, and Cancelado
// marks the user's Cancel; a rejected year or month sets neither.
bool TfrmPolizaNominas::GenerarPolizaNomina() {
    VerificarCtasInfonavitEmpleados();
    if (!conectaNominas()) {
        HuboError = true;
        qv::ui::message(QStringLiteral("No logró conectarse el servidor de nóminas"));
        return false;
    }
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        ui->edtEjercicio->setFocus();
        return false;
    }
    if (Mes < 1 || Mes > 12) {
        qv::ui::message(QStringLiteral("Capture un número de mes válido"));
        ui->edtMes->setFocus();
        return false;
    }
    PolizaNomina p;
    p.ejercicio = Ejercicio;
    p.mes = Mes;
    p.tipoNomina = TipoNomina;
    p.soloTimbradas = ui->chkSoloNomTimb->isChecked();
    {
        qv::ui::Espera espera(QStringLiteral("Leyendo la base de datos de nóminas..."), this);
        // The month is imported before the question about an existing entry, so it has already
        // been done when the user answers No or Cancel. The inner block ends the wait notice
        // before that question appears.
        func->ImportaNominasMes(Ejercicio, Mes, dbmAdministrativo->IDEmpresaNomina, TipoNomina);
    }
    if (p.existe()) {
        switch (qv::ui::confirmYesNoCancel(QStringLiteral(
            "Ya está generada la póliza, ¿desea volver a generarla? (Si escoge No, solo se visualizará)"))) {
            case qv::ui::Answer::Cancel:
                Cancelado = true;
                return false;
            case qv::ui::Answer::No:
                // Leaves without touching the entry; the caller goes on to show it as it stands.
                return true;
            default:
                break;
        }
    }
    bool leida = false;
    {
        qv::ui::Espera espera(QStringLiteral("Leyendo la base de datos de nóminas..."), this);
        // lee() runs only if the connection succeeded. The connection is closed right after
        // reading, so genera() works with it closed.
        leida = conectaNominas() && p.lee();
        TdbmAdminNominas::instancia().cnnNominas.disconnect();
    }
    if (!leida || !p.genera()) {
        HuboError = true;
        // An empty p.error means that neither lee() nor genera() gave a reason, which is what
        // happens when the connection failed and lee() was never called.
        MensajeErrores = p.error.isEmpty() ? QStringLiteral("No logró conectarse el servidor de nóminas") : p.error;
        qv::ui::message(MensajeErrores);
        return false;
    }
    // Keeps the generated figures in the window: MostrarPoliza compares the three totals with the
    // nómina database, and LimpiarPantalla takes the year from FechaPoliza.
    FechaPoliza = p.fechaPoliza.date();
    NumMovimiento = p.numMovimiento;
    TotalNetoPoliza = p.totalNeto;
    TotalPercepPoliza = p.totalPercep;
    TotalSueldoPoliza = p.totalSueldo;
    return true;
}

// Rebuilds the grid from the database, not from the PolizaNomina object, so the same code serves a
// newly generated entry, an existing one and the entries of the other modes. In "Nom" mode it then
// appends the accumulated block and cross-checks the totals.
void TfrmPolizaNominas::MostrarPoliza() {
    ModeloRejilla *m = Modelo(ui->grdPoliza);
    const bool asalariados = PolizaNomina::esAsalariados(TipoNomina);
    TextoPeriodos.clear();
    if (esNomina()) {
        if (conectaNominas()) {
            TdbmAdminNominas &n = TdbmAdminNominas::instancia();
            qv::db::Query &q = asalariados ? n.qryPeriodosPoliza : n.qryPeriodosPolizaAsim;
            q.close();
            q.bind(QStringLiteral("pEjercicio"), Ejercicio).bind(QStringLiteral("pMes"), Mes);
            // Each period adds one piece of text. With nomperiodo "Quincenal", numbers 5 and 6 and
            // the dates of March 2024 it adds "Quincenal 5 A 6 (01/03/2024 - 31/03/2024) ".
            // Without a connection the text stays empty and the entry is still shown.
            for (q.open(); !q.eof(); q.next())
                TextoPeriodos +=
                    q.field(QStringLiteral("nomperiodo")).asString() + u' ' +
                    q.field(QStringLiteral("numeroperiodoini")).asString() + QStringLiteral(" A ") +
                    q.field(QStringLiteral("numeroperiodofin")).asString() + QStringLiteral(" (") +
                    q.field(QStringLiteral("fechainicio")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" - ") +
                    q.field(QStringLiteral("fechafinal")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(") ");
            q.close();
        }
    } else {
        TextoPeriodos = NombreMesMayus(Mes) + u' ' + QString::number(Ejercicio);
    }
    PonTitulo(ui->grdPoliza,
              NomTipoPoliza.toUpper() + u' ' + TipoNomina.toUpper() + QStringLiteral("   PERIODO: ") + TextoPeriodos);

    // The entry summed per account and side, cargos first.
    // @choice In the modes "SS Info" and "2% S/Nominas" the entry type is
    // compared with the entry type itself, which the capture windows write
    // into tipopoliza, not with the wage kind.
    const QString documentos =
        esNomina() ? QStringLiteral(
                         "SELECT idnomina FROM vista_nominas_datos_principales WHERE idempresa = :e AND "
                         "idsucursal = :s AND ejercicio = :y AND mes = :m")
                   : QStringLiteral(
                         "SELECT idpoliza FROM vista_polizas WHERE idempresa = :e AND idsucursal = :s AND "
                         "ejercicio = :y AND mes = :m AND tipopoliza = :d");
    // Year, month and branch filter only the inner document list; the accounting rows are tied to
    // the period through iddocumento. A movement type other than CARGO, null included, falls on
    // the Abono side. ORDER BY 1 DESC puts "Cargo" ahead of "Abono" because it sorts on that text.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT CASE WHEN upper(trim(tipomovimiento)) = 'CARGO' THEN 'Cargo' ELSE 'Abono' "
                                   "END AS tipomovimiento, esctamayor, idctamayor, numctamayor, nomctamayor, "
                                   "posicionctamayor, posicion, nomcuentacontable, SUM(importe) AS importe "
                                   "FROM vista_contabilidad WHERE idempresa = :e AND documentoref = '' AND "
                                   "iddocumentoref = 0 AND documento = :d AND tipopoliza = :t AND iddocumento IN (") +
                        documentos +
                        QStringLiteral(") GROUP BY CASE WHEN upper(trim(tipomovimiento)) = 'CARGO' THEN 'Cargo' "
                                       "ELSE 'Abono' END, esctamayor, idctamayor, numctamayor, nomctamayor, "
                                       "posicionctamayor, posicion, nomcuentacontable ORDER BY 1 DESC, "
                                       "posicionctamayor, posicion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), Ejercicio)
        .bind(QStringLiteral("m"), Mes)
        .bind(QStringLiteral("d"), TipoPoliza)
        .bind(QStringLiteral("t"), esNomina() ? TipoNomina : TipoPoliza);
    m->inicia();
    PolizaRejilla p(*m, PolizaRejilla::Movimientos);
    p.Limpia();
    for (q.open(); !q.eof(); q.next()) p.Movimiento(q);
    q.close();
    p.SumasIguales();
    TotalCargos = Currency::fromRaw(p.Cargos());
    TotalAbonos = Currency::fromRaw(p.Abonos());
    // The absolute value drops the sign, so Diferencia tells how far apart the sides are but not
    // which is larger.
    Diferencia = Currency::fromRaw(std::abs(p.Cargos() - p.Abonos()));
    // An empty row separates the entry from the accumulated block that may follow. That block
    // opens its own inicia and termina pair, so this one is ended first.
    m->agregaFila();
    m->termina();

    if (esNomina()) {
        // Fills the three Nomina totals, so it must run before the comparison below.
        MostrarAcumuladoNomina();
        if (TotalSueldoNomina != TotalSueldoPoliza || TotalPercepNomina != TotalPercepPoliza ||
            TotalNetoNomina != TotalNetoPoliza || TotalAbonos != TotalCargos) {
            // Links are looked up only when a total disagrees or the entry does not balance. For
            // example, a generated net of 50,000.00 against 50,250.00 in the nómina database
            // starts the search, and a message appears only if it finds something.
            VerificarEnlacesEmpleados();
            if (FaltanEnlaces) qv::ui::message(MensajeEnlaces);
        }
        TdbmAdminNominas::instancia().cnnNominas.disconnect();
    }
}

// Adds the nómina database's concepts for the month under the rows already in the grid. The totals
// are zeroed first, so without a connection they stay at zero instead of keeping the figures of an
// earlier run.
void TfrmPolizaNominas::MostrarAcumuladoNomina() {
    ModeloRejilla *m = Modelo(ui->grdPoliza);
    TotalSueldoNomina = TotalPercepNomina = TotalNetoNomina = Currency();
    if (!conectaNominas()) return;
    m->inicia();
    const int titulo = m->agregaFila();
    m->ponCelda(2, titulo,
                QStringLiteral("Acumulado de ") + NomMes + QStringLiteral(" del ") + QString::number(Ejercicio));
    m->ponFondo(titulo, 2, 3, Amarillo());
    const int cabeza = m->agregaFila();
    m->ponCelda(2, cabeza, QStringLiteral("Concepto"));
    m->ponCelda(3, cabeza, QStringLiteral("Importe"));
    m->ponFondo(cabeza, 2, 3, Amarillo());
    try {
        qv::db::StoredProc sp(TdbmAdminNominas::instancia().cnnNominas, QStringLiteral("stpGenerarAcumuladoNomyFin;1"));
        // The check box that set p.soloTimbradas is passed here too, so the generated totals and
        // these are requested under the same filter.
        sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresaNomina)
            .setParam(QStringLiteral("pEjercicio"), Ejercicio)
            .setParam(QStringLiteral("pMes"), Mes)
            .setParam(QStringLiteral("pTimbrado"), ui->chkSoloNomTimb->isChecked())
            .setParam(QStringLiteral("pTipoPolizaNom"), TipoNomina);
        sp.execute();
        for (; !sp.eof(); sp.next()) {
            // Converted to Currency row by row before adding, because MostrarPoliza compares the
            // sums with != and sums kept in floating point could differ by a rounding residue.
            const Currency imp = Currency::fromDouble(sp.field(QStringLiteral("importe")).asFloat());
            // Only these three concepts feed the compared totals; every concept returned still
            // gets its own row below.
            switch (sp.field(QStringLiteral("idconcepto")).asInt64()) {
                case 1:
                    TotalSueldoNomina += imp;
                    break;
                case 210:
                    TotalPercepNomina += imp;
                    break;
                case 212:
                    TotalNetoNomina += imp;
                    break;
                default:
                    break;
            }
            const int f = m->agregaFila();
            m->ponCelda(2, f, sp.field(QStringLiteral("nomconcepto")).asString());
            m->ponCelda(3, f, importe(imp));
        }
    } catch (const qv::db::DbError &ex) {
        // Rows added before the error stay in the grid, and the code still reaches termina, so the
        // model update is closed.
        qv::ui::message(ex.text());
    }
    // Starts at row 0, so the entry's rows above turn bold as well as this block.
    for (int f = 0; f < m->rowCount(); ++f) m->ponNegrita(f);
    m->termina();
}

// Gathers all missing links into a single message for MostrarPoliza to show. Both results are
// reset first; without a connection FaltanEnlaces stays false and the user sees no message.
void TfrmPolizaNominas::VerificarEnlacesEmpleados() {
    MensajeEnlaces.clear();
    FaltanEnlaces = false;
    if (!conectaNominas()) return;
    // One reading: every employee and concept of the month without a link.
    qv::db::Query &q = TdbmAdminNominas::instancia().qryEnlacesFaltantes;
    q.close();
    q.bind(QStringLiteral("pEjercicio"), Ejercicio)
        .bind(QStringLiteral("pMes"), Mes)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresaNomina);
    for (q.open(); !q.eof(); q.next()) {
        FaltanEnlaces = true;
        MensajeEnlaces += QStringLiteral(" Empleado: ") + q.field(QStringLiteral("empleado")).asString() +
                          QStringLiteral(" - ") + QStringLiteral(" Concepto: ") +
                          q.field(QStringLiteral("nomconcepto")).asString() + QStringLiteral(". ");
    }
    q.close();
}

// @choice Before any generation in the window the year field keeps what it
// holds.
void TfrmPolizaNominas::LimpiarPantalla() {
    DejaRenglonVacio(ui->grdPoliza);
    // FechaPoliza becomes valid only after a generation; from then on, clearing puts back the year
    // of the last generated entry, even if another was typed since.
    if (FechaPoliza.isValid()) {
        Ejercicio = FechaPoliza.year();
        ui->edtEjercicio->setText(QString::number(Ejercicio));
    }
    ui->edtEjercicio->setFocus();
}

void TfrmPolizaNominas::btnEnviarXLSClick() {
    // The file title uses the members set by the last run, not what the fields hold now.
    ExportaExcel(
        ui->grdPoliza,
        QStringLiteral("Póliza Nómina ") + NomMes + u' ' + QString::number(Ejercicio) + u' ' + RazonSocialCorta,
        {PolizaRejilla::CARGOS, PolizaRejilla::ABONOS});
}

void TfrmPolizaNominas::btnVistaPreviaClick() {
    VistaPrevia(ui->grdPoliza, titulos());
}

void TfrmPolizaNominas::btnImprimirClick() {
    Imprime(ui->grdPoliza, titulos());
}

/*
 * Shows, creates and edits the company the login state points at. On each program-made show the
 * window reads that company's row: no row makes it a new company with a proposed number, a row
 * fills the fields for editing. Saving checks the fields, gathers them into one struct, registers
 * or modifies the company, replaces its units of measure, copies the settings to the login state
 * and loads everything again. The certificate, the units and the mail settings also have their own
 * buttons. The load and the refresh of the login state share one query object, so each closes it
 * before binding again.
 */
#include "shell/empresa/TfrmAltaEmpresas.h"

#include "data/NumeroRegistro.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/PrivateKey.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaEmpresas.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QShowEvent>
#include <algorithm>

TfrmAltaEmpresas *frmAltaEmpresas = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaEmpresas, frmAltaEmpresas)

namespace {

// Entry 0 of the lists filled in llenaListas. The save reads a regime only from an index above 0,
// so this entry must stay first and stand for nothing chosen.
const QString Seleccione = QStringLiteral("[Seleccione]");

// An integer field; empty gives 0.  Other text is refused with the
// conversion message and nothing is saved.
bool enteroAltaEmpresas(const QString &texto, int &valor) {
    const QString t = texto.trimmed();
    bool ok = true;
    // ok starts as true because an empty text never reaches toInt. " 45 " gives 45, an empty field
    // gives 0 and passes, and "12a" gives the message, false and a valor of 0, so callers must
    // look at the result and not at valor.
    valor = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok) qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(t));
    return ok;
}

// An amount field; empty gives 0.
bool importe(const QString &texto, qv::Currency &valor) {
    // Blank text is taken as zero before the conversion is tried, which pairs with importeTexto
    // showing zero as an empty field: an amount of 0 loads as blank and is saved as 0 again. A
    // refused text shows the conversion's own message and returns false with valor unchanged.
    if (texto.trimmed().isEmpty()) {
        valor = qv::Currency();
        return true;
    }
    try {
        valor = qv::Currency::fromDouble(ImporteDeTexto(texto));
        return true;
    } catch (const qv::TextConversionError &e) {
        qv::ui::message(e.message());
        return false;
    }
}

QString importeTexto(qv::Currency c) {
    return c.isZero() ? QString() : c.toString();
}

void eligePrimero(QComboBox *c, const QString &texto) {
    // findText gives -1 when the stored text is not in the list, and the first entry is taken
    // then. For cbxTipoPersona that matters at the next save: index 0 counts there as no choice,
    // so the user has to pick a type again.
    const int i = c->findText(texto, Qt::MatchExactly);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

TfrmAltaEmpresas::TfrmAltaEmpresas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaEmpresas>()) {
    ui->setupUi(this);
    // Closing the window also deletes it, so nothing typed survives a close and a pointer kept to
    // it elsewhere goes stale. The destructor resets the global pointer for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    llenaListas();
    QTableWidget *u = ui->grdUnidadMed;
    // Column 2 carries the unit's id. It is hidden from the user but read again in
    // GuardaUnidadesMedida, so the column order of check mark, name and id must hold in
    // llenaListas, CargaEmpresa and the save.
    u->setColumnHidden(2, true);
    u->setColumnWidth(0, 24);
    u->verticalHeader()->setVisible(false);
    // Hiding the button does not retire its handler: btnGuardarClick calls btnTraspasoClick itself
    // after it registers a new company.
    ui->btnTraspaso->setVisible(false);

    connect(ui->cbxTipoPersona, &QComboBox::currentIndexChanged, this, &TfrmAltaEmpresas::cbxTipoPersonaChange);
    connect(ui->btnSiguiente, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnSiguienteClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnGuardarClick);
    connect(ui->btnGuardarCSD, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnGuardarCSDClick);
    connect(ui->btnSelectCSD, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnSelectCSDClick);
    connect(ui->btnQuitarSeleccion, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnQuitarSeleccionClick);
    connect(ui->btnGuardarUnidades, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnGuardarUnidadesClick);
    connect(ui->btnTraspaso, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnTraspasoClick);
    connect(ui->btnConfigCorreo, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnConfigCorreoClick);
    connect(ui->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnSalirAltaClientesClick);

    // Enter moves through the fields in capture order.
    QWidget *orden[] = {
        ui->edtNumEmpresa,  ui->edtRazonSocial,  ui->cbxTipoPersona, ui->edtRFC,          ui->edtCURP,
        ui->cbxTipoRegimen, ui->edtCalle,        ui->edtNumExt,      ui->edtNumInt,       ui->edtColonia,
        ui->edtCiudad,      ui->edtDelegacion,   ui->edtEstado,      ui->edtCodigoPostal, ui->edtPais,
        ui->edtTelefono1,   ui->edtTelefono2,    ui->edtTelefono3,   ui->edtEmail,        ui->edtRefDir,
        ui->cbxCveEmpresa,  ui->edtRepLegal,     ui->edtRFCRepLegal, ui->edtRegEstatal,   ui->edtRegPatronalIMSS,
        ui->edtOficina,     ui->edtExpInfonavit, ui->btnSiguiente};
    // The loop stops one short of the end because each widget needs a successor: the 28 entries
    // give 27 links, and the last one, btnSiguiente, gets its Enter from enterClicks further down.
    // The lambda captures both pointers by value, since the array and the loop variables are gone
    // when Enter is pressed.
    for (size_t i = 0; i + 1 < std::size(orden); ++i) {
        QWidget *siguiente = orden[i + 1];
        QTabWidget *tabs = ui->pgcEmpresas;
        qv::ui::onEnter(orden[i], [siguiente, tabs] {
            // The next field may sit on another page: show it first.
            for (int p = 0; p < tabs->count(); ++p)
                if (tabs->widget(p)->isAncestorOf(siguiente)) tabs->setCurrentIndex(p);
            siguiente->setFocus();
        });
    }
    QWidget *config[] = {ui->dtpFechaDeInicio,     ui->edtArchivoCSD, ui->edtClaveCSD,  ui->edtDiasPago,
                         ui->edtPorcentajeInteres, ui->edtTipoRecibo, ui->chkReciboCon, ui->edtCantTolerancia,
                         ui->chkPregSaldarFac,     ui->btnGuardar};
    // Same linking for the configuration fields, but without the search for the page: Enter only
    // moves the focus here. btnSiguienteClick is what brings up the configuration page and puts
    // the focus on the first field of this chain.
    for (size_t i = 0; i + 1 < std::size(config); ++i) {
        QWidget *siguiente = config[i + 1];
        qv::ui::onEnter(config[i], [siguiente] { siguiente->setFocus(); });
    }
    // findChildren sees just the buttons that exist at this moment, so a button created later in
    // the code has to be given its Enter handling separately.
    for (QPushButton *b : findChildren<QPushButton *>()) qv::ui::enterClicks(b);

    conectaFolios();
    // The users page is an administrator's only.
    const int pagina = ui->pgcEmpresas->indexOf(ui->tabUsuariosConfig);
    // The index is looked up from the page widget rather than written as a number, so reordering
    // the tabs does not hide the wrong page. For other users the page is hidden and its signals
    // and lists are not set up at all, so code that touches it must not expect them to be filled.
    ui->pgcEmpresas->setTabVisible(pagina, dbmAdministrativo->EsAdmon);
    if (dbmAdministrativo->EsAdmon) {
        conectaUsuarios();
        LlenaUsuarios();
        LlenaArbolesUsuario();
    }
}

TfrmAltaEmpresas::~TfrmAltaEmpresas() {
    // The comparison protects a newer window: if the global pointer already refers to another
    // instance, destroying this one must not clear it.
    if (frmAltaEmpresas == this) frmAltaEmpresas = nullptr;
}

void TfrmAltaEmpresas::llenaListas() {
    // Regimes: the shown name and, at the same index, its id.
    ui->cbxTipoRegimen->clear();
    // The two regime lists are read by the same index, so both get a filler at 0 and are filled
    // from the same rows. The first regime is then at 1 in both, and btnGuardarClick can take the
    // id with itemText(1). Adding, sorting or removing in one list alone would save the id of a
    // different regime.
    ui->cbxRegimenISRID->clear();
    ui->cbxTipoRegimen->addItem(Seleccione);
    ui->cbxRegimenISRID->addItem(QString());
    qv::db::Query r(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idregimenisr, tiporegimenisr FROM \"regimen isr\" ORDER BY tiporegimenisr"));
    for (r.open(); !r.eof(); r.next()) {
        ui->cbxTipoRegimen->addItem(r.field(QStringLiteral("tiporegimenisr")).asString());
        ui->cbxRegimenISRID->addItem(QString::number(r.field(QStringLiteral("idregimenisr")).asInteger()));
    }
    qv::ui::Lista claves(ui->cbxCveEmpresa);
    func->LlenaClavesEmpresas(claves);

    ui->cbxNombreComprobante->clear();
    ui->cbxNombreComprobante->addItem(Seleccione);
    qv::db::Query t(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT tipocomprobante FROM conta_general.\"tipos comprobantes\" WHERE activo = 1 "
                                   "ORDER BY numtipocomprobante"));
    for (t.open(); !t.eof(); t.next())
        ui->cbxNombreComprobante->addItem(t.field(QStringLiteral("tipocomprobante")).asString());

    // Names and ids again run in step, with "0" as the id of the entry for no choice. The test
    // mark is added to the shown name only, so a row named "X" with esprueba set appears as "X
    // PRUEBA" while its id stays plain. Ordering by idpac as well keeps the order fixed when two
    // rows have the same name.
    ui->cbxNomPAC->clear();
    ui->cbxIDPac->clear();
    ui->cbxNomPAC->addItem(Seleccione);
    ui->cbxIDPac->addItem(QStringLiteral("0"));
    qv::db::Query p(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idpac, nompac, esprueba FROM conta_general.vista_pacs ORDER BY nompac, idpac"));
    for (p.open(); !p.eof(); p.next()) {
        QString nombre = p.field(QStringLiteral("nompac")).asString();
        if (p.field(QStringLiteral("esprueba")).asBoolean()) nombre += QStringLiteral(" PRUEBA");
        ui->cbxNomPAC->addItem(nombre);
        ui->cbxIDPac->addItem(QString::number(p.field(QStringLiteral("idpac")).asInteger()));
    }

    QTableWidget *u = ui->grdUnidadMed;
    // Emptying the grid first deletes the old items, so a second call does not list the units
    // twice. The table owns the items passed to setItem, and none of them is freed here.
    u->setRowCount(0);
    qv::db::Query m(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idunidadmed, nomunidadmed FROM \"unidades medida\" ORDER BY nomunidadmed"));
    for (m.open(); !m.eof(); m.next()) {
        const int f = u->rowCount();
        u->insertRow(f);
        auto *marca = new QTableWidgetItem;
        // Without the editable flag the cell can be ticked but not typed into. The check state has
        // to be set explicitly, because an item without one shows no box.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        u->setItem(f, 0, marca);
        auto *nombre = new QTableWidgetItem(m.field(QStringLiteral("nomunidadmed")).asString());
        nombre->setFlags(Qt::ItemIsEnabled);
        u->setItem(f, 1, nombre);
        u->setItem(f, 2, new QTableWidgetItem(QString::number(m.field(QStringLiteral("idunidadmed")).asInteger())));
    }
}

void TfrmAltaEmpresas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. Loading again then would throw away what the user had typed. A show made by the
    // program, also after the window was hidden, does reload.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaEmpresas::FormShow() {
    CargaEmpresa();
    ui->pgcEmpresas->setCurrentWidget(ui->tabDatosFiscales);
    ui->edtNumEmpresa->setFocus();
}

void TfrmAltaEmpresas::limpiaCampos() {
    // The search is recursive, so it reaches the line edits of every page and not just the company
    // data. CargaEmpresa therefore calls this before it fills anything; called afterwards it would
    // wipe the loaded values. The start date is left to CargaEmpresa, which sets it for a new
    // company and for an existing one.
    for (QLineEdit *e : findChildren<QLineEdit *>()) e->clear();
    for (QComboBox *c : {ui->cbxTipoPersona, ui->cbxTipoRegimen, ui->cbxCveEmpresa}) c->setCurrentIndex(0);
    ui->chkReciboCon->setChecked(false);
    ui->chkPregSaldarFac->setChecked(false);
    ui->chkGravaIEPS->setChecked(false);
}

void TfrmAltaEmpresas::CargaEmpresa() {
    qv::db::Query &q = qry->EmpresasporID;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    limpiaCampos();
    // The presence of the row alone decides between new and existing. EsNueva and IDEmpresa are
    // set together here, and btnGuardarClick relies on the pair to choose between registering and
    // modifying.
    if (q.eof()) {
        q.close();
        EsNueva = true;
        IDEmpresa = 0;
        ui->dtpFechaDeInicio->setDate(func->Reloj());
        ui->btnConfigCorreo->setEnabled(false);
        // The proposal is kept in NumeroPropuesto apart from the field, because the save compares
        // the two to learn whether the user accepted the number or typed another.
        NumeroPropuesto = NumEmpresa = int(qv::db::Numbering::shown(
            dbmAdministrativo->cnnAdministrativo, QStringLiteral("empresas"), QStringLiteral("numempresa")));
        ui->edtNumEmpresa->setText(QString::number(NumEmpresa));
    } else {
        EsNueva = false;
        IDEmpresa = q.field(QStringLiteral("idempresa")).asInteger();
        auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        NumEmpresa = q.field(QStringLiteral("numempresa")).asInteger();
        ui->edtNumEmpresa->setText(QString::number(NumEmpresa));
        ui->edtRazonSocial->setText(t("razonsocial"));
        eligePrimero(ui->cbxTipoPersona, t("tipopersona"));
        ui->edtRFC->setText(t("rfcempresa"));
        ui->edtCURP->setText(t("curpempresa"));
        eligePrimero(ui->cbxTipoRegimen, t("tiporegimen"));
        ui->edtCalle->setText(t("calle"));
        ui->edtNumExt->setText(t("numexterior"));
        ui->edtNumInt->setText(t("numinterior"));
        ui->edtColonia->setText(t("colonia"));
        ui->edtCiudad->setText(t("localidad"));
        ui->edtDelegacion->setText(t("delegacion"));
        ui->edtEstado->setText(t("estado"));
        ui->edtCodigoPostal->setText(QString::number(q.field(QStringLiteral("codigopostal")).asInteger()));
        ui->edtPais->setText(t("pais"));
        ui->edtTelefono1->setText(t("telefono1"));
        ui->edtTelefono2->setText(t("telefono2"));
        ui->edtTelefono3->setText(t("telefono3"));
        ui->edtEmail->setText(t("email"));
        ui->edtRefDir->setText(t("referenciadir"));
        ui->edtOficina->setText(t("oficinafederalhacienda"));
        ui->edtRegEstatal->setText(t("regestatal"));
        ui->edtRegPatronalIMSS->setText(t("regpatronalimss"));
        ui->edtExpInfonavit->setText(t("expinfonavit"));
        ui->edtRepLegal->setText(t("representantelegal"));
        ui->edtRFCRepLegal->setText(t("rfcrepresentante"));
        eligePrimero(ui->cbxCveEmpresa, t("claveempresa"));
        ui->chkGravaIEPS->setChecked(q.field(QStringLiteral("gravaieps")).asBoolean());
        ui->edtNumProveedor->setText(t("numproveedor"));
        ui->edtDiasPago->setText(importeTexto(q.field(QStringLiteral("diaspago")).asCurrency()));
        ui->edtPorcentajeInteres->setText(importeTexto(q.field(QStringLiteral("porcinteres")).asCurrency()));
        ui->edtTipoRecibo->setText(t("tiporecibo"));
        ui->chkReciboCon->setChecked(q.field(QStringLiteral("recibocon")).asBoolean());
        const QDate inicio = q.field(QStringLiteral("fechainicio")).asDate();
        // A row without a valid start date gets the date from func->Reloj(), the same default a
        // new company has, and the next save stores it.
        ui->dtpFechaDeInicio->setDate(inicio.isValid() ? inicio : func->Reloj());
        ui->edtCantTolerancia->setText(importeTexto(q.field(QStringLiteral("cantidadtolerancia")).asCurrency()));
        ui->chkPregSaldarFac->setChecked(q.field(QStringLiteral("preguntarsaldarfac")).asBoolean());
        ui->edtArchivoCSD->setText(t("nomarchivocsd"));
        // The key password is deciphered only into its masked field.
        const QString clave = t("clavecsd").trimmed();
        QString claro;
        if (!clave.isEmpty()) {
            try {
                // A stored password that cannot be read back raises StreamReadError and leaves the
                // field empty, so the rest of the company still loads. An empty stored value is
                // not deciphered at all.
                claro = func->DesencriptaTexto(clave);
            } catch (const qv::StreamReadError &) {
                claro.clear();
            }
        }
        ui->edtClaveCSD->setText(claro);
        q.close();
        ui->btnConfigCorreo->setEnabled(true);
        MuestraDatosCorreo();
    }
    // Called directly because the combo signals only a change of index: if the loaded type equals
    // the one already selected, no signal comes and the representative's fields would keep their
    // earlier state.
    cbxTipoPersonaChange();

    qv::db::Query &u = qry->UnidadesMedEmp;
    u.close();
    u.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    QTableWidget *g = ui->grdUnidadMed;
    // All marks are removed first, as the grid outlives a load and would otherwise keep those of
    // the previous one. The company's units are then matched to the grid by trimmed name, not by
    // id. A unit whose name is not in the grid is passed over, and the first row of that name is
    // the one ticked.
    for (int f = 0; f < g->rowCount(); ++f) g->item(f, 0)->setCheckState(Qt::Unchecked);
    for (u.open(); !u.eof(); u.next()) {
        const QString nombre = u.field(QStringLiteral("nomunidadmed")).asString().trimmed();
        for (int f = 0; f < g->rowCount(); ++f)
            if (g->item(f, 1)->text().trimmed() == nombre) {
                g->item(f, 0)->setCheckState(Qt::Checked);
                break;
            }
    }
    u.close();
    btnLimpiarEmpFoliosClick();
    LlenaGridFolios();
}

void TfrmAltaEmpresas::MuestraDatosCorreo() {
    qv::db::Query &q = qry->EmpresasCorreo;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    // Without a mail row the fields keep what they show. On a load they were just emptied by
    // limpiaCampos, but when this runs after the mail dialog closes nothing has cleared them.
    if (!q.eof()) {
        auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        ui->edtNomUsuarioCorreo->setText(t("nombre"));
        ui->edtDireccionCorreo->setText(t("direccioncorreo"));
        ui->edtUsuarioCorreo->setText(t("usuariocorreo"));
        // Masked and never deciphered here.
        ui->edtPassCorreo->setText(t("passwordcorreo"));
        // Server and port share one field for display: a host "correo" with port 587 reads "correo
        // Puerto: 587". The text is not meant to be split again, and btnGuardarClick does not read
        // it.
        ui->edtSMTP->setText(t("hostsmtp") + QStringLiteral(" Puerto: ") + t("puertosmtp"));
        ui->edtPOP3->setText(t("hostpop3") + QStringLiteral(" Puerto: ") + t("puertopop3"));
    }
    q.close();
}

void TfrmAltaEmpresas::cbxTipoPersonaChange() {
    const QString tipo = ui->cbxTipoPersona->currentText();
    // For a "Física" the representative's fields are locked, since the registration of a new
    // company fills them from the company's own name and RFC. A text other than the two tested
    // leaves both fields as they were.
    if (tipo == QStringLiteral("Física")) {
        ui->edtRepLegal->setEnabled(false);
        ui->edtRFCRepLegal->setEnabled(false);
    } else if (tipo == QLatin1String("Moral")) {
        ui->edtRepLegal->setEnabled(true);
        ui->edtRFCRepLegal->setEnabled(true);
    }
}

void TfrmAltaEmpresas::btnSiguienteClick() {
    ui->pgcEmpresas->setCurrentWidget(ui->tabConfiguracion);
    ui->dtpFechaDeInicio->setFocus();
}

void TfrmAltaEmpresas::btnGuardarClick() {
    auto alto = [this](const QString &mensaje, QWidget *foco) {
        qv::ui::message(mensaje);
        // The page holding the field is brought forward before the focus is set, because a field
        // on a hidden page cannot take the focus. The helper returns nothing, which lets each
        // check end the save with a single return statement.
        for (int p = 0; p < ui->pgcEmpresas->count(); ++p)
            if (ui->pgcEmpresas->widget(p)->isAncestorOf(foco)) ui->pgcEmpresas->setCurrentIndex(p);
        foco->setFocus();
    };
    if (ui->edtNumEmpresa->text().trimmed().isEmpty())
        return alto(QStringLiteral("Debe capturar el número de la nueva empresa"), ui->edtNumEmpresa);
    if (ui->edtRazonSocial->text().trimmed().isEmpty())
        return alto(QStringLiteral("Debe capturar el nombre o razon social de la nueva empresa"), ui->edtRazonSocial);
    if (ui->cbxTipoPersona->currentIndex() <= 0)
        return alto(QStringLiteral("Debe seleccionar un tipo de persona para la nueva empresa"), ui->cbxTipoPersona);

    Tfunc::DatosEmpresa e;
    // The texts are converted before anything is sent to the database, so a bad number stops the
    // save with nothing written. The helpers have already told the user, hence the bare return.
    if (!enteroAltaEmpresas(ui->edtNumEmpresa->text(), e.numEmpresa)) return;
    if (!enteroAltaEmpresas(ui->edtCodigoPostal->text(), e.codigoPostal)) return;
    if (!importe(ui->edtDiasPago->text(), e.diasPago) || !importe(ui->edtPorcentajeInteres->text(), e.porcInteres) ||
        !importe(ui->edtCantTolerancia->text(), e.cantidadTolerancia))
        return;
    const int iRegimen = ui->cbxTipoRegimen->currentIndex();
    // The shown regime's index picks the id from the parallel list. Index 0, the entry for no
    // choice, and -1, an empty list, both give 0.
    e.idRegimen = iRegimen > 0 ? ui->cbxRegimenISRID->itemText(iRegimen).trimmed().toInt() : 0;
    e.claveEmpresa = ui->cbxCveEmpresa->currentIndex() > 0 ? ui->cbxCveEmpresa->currentText() : QString();
    e.razonSocial = ui->edtRazonSocial->text();
    e.rfcEmpresa = ui->edtRFC->text().trimmed();
    e.curpEmpresa = ui->edtCURP->text().trimmed();
    e.oficinaFederalHacienda = ui->edtOficina->text();
    e.regEstatal = ui->edtRegEstatal->text();
    e.expInfonavit = ui->edtExpInfonavit->text();
    e.regPatronalIMSS = ui->edtRegPatronalIMSS->text();
    e.calle = ui->edtCalle->text();
    e.numExterior = ui->edtNumExt->text();
    e.numInterior = ui->edtNumInt->text();
    e.colonia = ui->edtColonia->text();
    e.localidad = ui->edtCiudad->text();
    e.estado = ui->edtEstado->text();
    e.pais = ui->edtPais->text();
    e.telefono1 = ui->edtTelefono1->text();
    e.telefono2 = ui->edtTelefono2->text();
    e.telefono3 = ui->edtTelefono3->text();
    e.email = ui->edtEmail->text();
    e.referenciaDir = ui->edtRefDir->text();
    e.tipoPersona = ui->cbxTipoPersona->currentText();
    e.fechaInicio = QDateTime(ui->dtpFechaDeInicio->date(), QTime(0, 0));
    e.tipoRecibo = ui->edtTipoRecibo->text().trimmed();
    e.reciboCon = ui->chkReciboCon->isChecked();
    e.preguntarSaldarFac = ui->chkPregSaldarFac->isChecked();
    e.gravaIEPS = ui->chkGravaIEPS->isChecked();
    e.numProveedor = ui->edtNumProveedor->text().trimmed();
    e.nomArchivoCSD = ui->edtArchivoCSD->text();

    if (EsNueva) {
        const bool fisica = e.tipoPersona == QStringLiteral("Física");
        e.representanteLegal = fisica ? e.razonSocial : ui->edtRepLegal->text();
        e.rfcRepresentante = fisica ? e.rfcEmpresa : ui->edtRFCRepLegal->text();
        e.delegacion = ui->edtDelegacion->text().trimmed();
        // The password is enciphered into the struct only when the company is new. For an existing
        // company claveCSD is not filled here, and a changed password is stored through
        // btnGuardarCSDClick.
        e.claveCSD = func->EncriptaTexto(ui->edtClaveCSD->text().trimmed());
        // The number through the numbering helper inside the save: the
        // proposal when nobody took it meanwhile, else the next free one; a
        // number typed instead is saved as typed, and the registration
        // refuses it when another company holds it.
        const qint64 tecleado = e.numEmpresa;
        qint64 numero = tecleado;
        const int r =
            qv::data::altaNumerada(dbmAdministrativo->cnnAdministrativo, QStringLiteral("empresas"),
                                   QStringLiteral("numempresa"), {}, 1, NumeroPropuesto, numero, [&](qint64 n) {
                                       e.numEmpresa = int(n);
                                       return func->AltaEmpresas(e);
                                   });
        if (r <= 0) {
            qv::ui::message(func->MensajeError);
            return;
        }
        IDEmpresa = r;
        NumEmpresa = int(numero);
        // The notice is considered only when the user kept the proposal. With 7 proposed and 7 in
        // the field, numero may come back as 8, and the user is told; with 12 typed over the 7
        // this step is skipped.
        if (tecleado == NumeroPropuesto)
            if (const QString aviso = qv::db::Numbering::takenNotice(tecleado, numero, QStringLiteral("la empresa"));
                !aviso.isEmpty())
                qv::ui::message(aviso);
        // Must come before btnTraspasoClick, which takes the company from the login state and
        // refuses to run while its id is 0 or less.
        dbmAdministrativo->IDEmpresa = r;
        btnTraspasoClick();
        qv::ui::message(QStringLiteral("La empresa se registró correctamente"));
    } else {
        e.representanteLegal = ui->edtRepLegal->text();
        e.rfcRepresentante = ui->edtRFCRepLegal->text();
        e.delegacion = ui->edtDelegacion->text();
        const int r = func->ModEmpresas(IDEmpresa, e);
        if (r <= 0) {
            qv::ui::message(QStringLiteral("Hubo un error. No se aplicaron los cambios"));
            return;
        }
        IDEmpresa = r;
        qv::ui::message(QStringLiteral("Se actualizaron los datos correctamente"));
    }
    // The marks are still the user's at this point. CargaEmpresa below sets them again from the
    // database, so saving the units after it would lose the changes.
    GuardaUnidadesMedida();
    dbmAdministrativo->IDEmpresa = IDEmpresa;
    dbmAdministrativo->IDSucursal = 0;
    actualizaSesion();
    if (frmMenuPublico)
        frmMenuPublico->setWindowTitle(
            QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(dbmAdministrativo->NomCliente) +
            QStringLiteral("  -  MENU PRINCIPAL") + QStringLiteral("  ") + func->TextoVersion());
    // The reload finds the company through the id just put in the login state and so turns EsNueva
    // off. Without it a second press of the save button would try to register the same company
    // again.
    CargaEmpresa();
}

// The company's settings the rest of the program reads from the login state.
void TfrmAltaEmpresas::actualizaSesion() {
    qv::db::Query &q = qry->EmpresasporID;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), IDEmpresa);
    q.open();
    // If the row cannot be found the login state is left whole, rather than half overwritten with
    // empty values.
    if (q.eof()) {
        q.close();
        return;
    }
    TdbmAdministrativo &d = *dbmAdministrativo;
    auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    auto b = [&](const char *c) { return q.field(QString::fromLatin1(c)).asBoolean(); };
    auto m = [&](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
    d.RazonSocial = t("razonsocial");
    d.RFCEmpresa = t("rfcempresa");
    d.ClaveEmpresa = t("claveempresa");
    d.TipoPersona = t("tipopersona");
    d.TipoRegimen = t("tiporegimen");
    d.TieneRetenciones = b("tieneretenciones");
    d.NomGiro = t("nomgiro");
    d.NomSubgiro = t("nomsubgiro");
    d.PorcentajeRetIVA = m("porcentajeretiva");
    d.PorcentajeRetISR = m("porcentajeretisr");
    d.NomReporteFac = t("nomreportefac");
    d.NomReporteRem = t("nomreporterem");
    d.NomReporteRec = t("nomreporterec");
    d.NomRepPolCheque = t("nomreppolcheque");
    d.NomRepPolChGde = t("nomreppolchgde");
    d.DiasPago = m("diaspago");
    d.PorcInteres = m("porcinteres");
    d.ReciboCon = b("recibocon");
    // A blank orientation falls back to "NPM", so readers of the login state do not meet an empty
    // one. A value that is not blank is copied as stored, spaces included.
    d.OrientacionCtes = t("orientacionctes").trimmed().isEmpty() ? QStringLiteral("NPM") : t("orientacionctes");
    d.BotonTraspaso = b("botontraspaso");
    d.CantidadTolerancia = m("cantidadtolerancia");
    d.PreguntarSaldarFac = b("preguntarsaldarfac");
    d.PrecioConImpuesto = b("precioconimpuesto");
    d.IEPSDesglosado = b("iepsdesglosado");
    d.IEPSDesglosadoEmpresa = d.IEPSDesglosado;
    // At least one copy: a stored 0 or a negative number becomes 1, while 3 stays 3.
    d.NumCopias = std::max(1, q.field(QStringLiteral("numcopias")).asInteger());
    d.CURPEmpresa = t("curpempresa");
    q.close();
    // The IVA rate is not in the company's row: it is asked for the year of func->Reloj(), so the
    // login state holds the rate of the year in which this ran.
    d.PorcentajeIVA = func->PorcentajeAnual(QStringLiteral("IVA"), func->Reloj().year());
}

void TfrmAltaEmpresas::btnTraspasoClick() {
    if (dbmAdministrativo->IDEmpresa <= 0) {
        qv::ui::message(QStringLiteral("Debe configurar los datos de la empresa antes de hacer el traspaso"));
        return;
    }
    qv::db::StoredProc &sp = dbmAdministrativo->stpTraspasoCatalogo;
    sp.close();
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    sp.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    sp.execute();
    // Here 0 counts as success and only a negative value is an error, unlike the func calls in
    // this window, where 0 is already a refusal. The value is read before the procedure is closed.
    const int r = sp.returnValue();
    sp.close();
    if (r >= 0)
        qv::ui::message(QStringLiteral("Traspaso completado"));
    else
        qv::ui::message(QStringLiteral("No se traspasó correctamente el catálogo, error: ") + QString::number(r));
}

void TfrmAltaEmpresas::btnSelectCSDClick() {
    const QString archivo = qv::ui::openFileName(QStringLiteral("SELECCIONE EL ARCHIVO CSD (.cer)"), QString(),
                                                 QStringLiteral("Certificado (*.cer)"));
    // A cancelled dialog gives an empty name, and the path already in the field is kept. Choosing
    // a file only fills the field; nothing is stored until one of the save buttons is pressed.
    if (!archivo.isEmpty()) ui->edtArchivoCSD->setText(archivo);
}

// Stores the certificate file and its key password (enciphered).  A
// certificate that is on disk is checked first against its private key (the
// file of the same name ending in ".key") and the password, so that a wrong
// password is found now and not when the first invoice is sealed.
void TfrmAltaEmpresas::btnGuardarCSDClick() {
    const QString archivo = ui->edtArchivoCSD->text();
    const QString clave = ui->edtClaveCSD->text().trimmed();
    const QFileInfo cer(archivo);
    // The check needs the file at hand. When the field is empty or names a path that does not
    // exist on this computer, the whole block is skipped and the text and password are stored as
    // they stand.
    if (cer.isFile()) {
        // completeBaseName drops only the last extension, so "sello.uno.cer" is paired with
        // "sello.uno.key" in the same folder; baseName would have looked for "sello.key".
        const QString rutaKey = cer.path() + u'/' + cer.completeBaseName() + QStringLiteral(".key");
        QFile fc(cer.filePath()), fk(rutaKey);
        QString problema;
        if (!fc.open(QIODevice::ReadOnly)) {
            problema = QStringLiteral("No se pudo leer el certificado: ") + archivo;
        } else if (!fk.open(QIODevice::ReadOnly)) {
            problema = QStringLiteral("No se encontró la llave privada del certificado: ") + rutaKey;
        } else {
            try {
                const auto certificado = qv::crypto::Certificate::fromAnyFormat(fc.readAll());
                const auto llave = qv::crypto::PrivateKey::fromEncryptedPkcs8(fk.readAll(), clave.toUtf8());
                // A key that opens with the password may still belong to another certificate, so
                // the pair is compared too. Failures in reading either one arrive as exceptions
                // and share a single message, because a wrong password and a damaged file are not
                // told apart here.
                if (!llave.matches(certificado))
                    problema = QStringLiteral("La llave privada no corresponde al certificado");
            } catch (const std::exception &) {
                problema = QStringLiteral("La clave del certificado no es correcta o el archivo no es válido");
            }
        }
        if (!problema.isEmpty()) {
            qv::ui::message(problema);
            ui->edtClaveCSD->setFocus();
            return;
        }
    }
    // The procedure leaves no text of its own: a refusal is told here.
    if (func->ModEmpresaCSD(archivo, func->EncriptaTexto(clave)) <= 0)
        qv::ui::message(func->MensajeError.trimmed().isEmpty()
                            ? QStringLiteral("No se guardó el certificado de la empresa")
                            : func->MensajeError);
}

void TfrmAltaEmpresas::btnQuitarSeleccionClick() {
    for (int f = 0; f < ui->grdUnidadMed->rowCount(); ++f) ui->grdUnidadMed->item(f, 0)->setCheckState(Qt::Unchecked);
}

bool TfrmAltaEmpresas::grdUnidadMedCanEditCell(int fila, int columna) const {
    // Only the check column may change, and a row of -1, meaning no row, is refused.
    return fila >= 0 && columna == 0;
}

// The company's units are replaced in one unit of work: a refusal of any of
// them leaves the units it had, and its message shows after the rollback.
bool TfrmAltaEmpresas::GuardaUnidadesMedida() {
    QString error;
    try {
        // The transaction lives inside the try block, so on an error it is dropped without a
        // commit before the message is shown. Showing the message inside the block would keep the
        // transaction open until the user answered.
        qv::db::Transaction operacion(func->Conexion());
        if (func->EliminarUniMedEmp() <= 0) {
            error = func->MensajeError;
        } else {
            QTableWidget *g = ui->grdUnidadMed;
            // The loop ends at the first refusal, since error is both the stop signal and the text
            // shown later. Having no unit ticked is valid: the old ones are removed and the commit
            // leaves the company with none.
            for (int f = 0; f < g->rowCount() && error.isEmpty(); ++f) {
                if (g->item(f, 0)->checkState() != Qt::Checked) continue;
                const QTableWidgetItem *id = g->item(f, 2);
                if (!id || id->text().trimmed().toInt() <= 0) continue;
                const QString nombre = g->item(f, 1)->text().trimmed();
                // The procedure leaves no text of its own (the wrapper's
                // check of an empty name does).
                if (func->AltaUnidadesMedEmp(nombre) <= 0)
                    error = func->MensajeError.trimmed().isEmpty()
                                ? QStringLiteral("No se registró la unidad de medida: ") + nombre
                                : func->MensajeError;
            }
        }
        if (error.isEmpty()) operacion.commit();
    } catch (const qv::db::DbError &e) {
        error = e.text();
    }
    if (error.isEmpty()) return true;
    qv::ui::message(error);
    return false;
}

void TfrmAltaEmpresas::btnGuardarUnidadesClick() {
    if (GuardaUnidadesMedida())
        qv::ui::message(QStringLiteral("Las unidades de medida se han registrado correctamente"));
}

// The mail dialog is opened through the window registry, over this window,
// which it shows again when it closes; the panel is refreshed then.
void TfrmAltaEmpresas::btnConfigCorreoClick() {
    if (IDEmpresa <= 0) {
        qv::ui::message(QStringLiteral("Debe estar guardada la información de la empresa, para configurar el correo"));
        if (ui->pgcEmpresas->currentWidget() == ui->tabConfiguracion) ui->btnGuardar->setFocus();
        return;
    }
    const QString clase = QStringLiteral("TfrmAltaEmpresaCorreo");
    // Asked before busca, whose result is dereferenced a few lines below without a test.
    if (!qv::shell::VentanasRegistro::registrada(clase)) {
        qv::ui::message(QStringLiteral("La configuración del correo no está disponible en esta versión"));
        return;
    }
    // The caller key, when the dialog takes one as a mode field.
    QVariantMap modos;
    // Only a mode field the dialog has declared is passed, so a dialog without "Origen" is opened
    // with an empty map.
    for (const qv::shell::CampoModo &m : qv::shell::VentanasRegistro::busca(clase)->campos)
        if (m.nombre == QLatin1String("Origen")) modos.insert(m.nombre, QStringLiteral("Alta Empresas"));
    QWidget *w = qv::shell::VentanasRegistro::abre(clase, this, QStringLiteral("  -  CONFIGURAR CORREO"), modos);
    // The refresh hangs on the dialog's destruction, not on its closing, and does not touch the
    // dialog, which is already being torn down then. Giving this as the context drops the
    // connection if this window is destroyed first, so the lambda cannot run on a deleted object.
    connect(w, &QObject::destroyed, this, [this] { MuestraDatosCorreo(); });
}

void TfrmAltaEmpresas::btnSalirAltaClientesClick() {
    close();
}

// The note window: creation, showing, folio settings, certificate and key,
// and the reset to a blank note.
#include "sales/notas/TfrmAltaNotaElecV33.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CertificadoSello.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaNotaElecV33.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <iterator>

TfrmAltaNotaElecV33 *frmAltaNotaElecV33 = nullptr;

// The three members named here are the window's modes. The constructor does not depend on them:
// they take effect in FormShow and the methods it calls, so they can be set between creating the
// window and showing it.
QV_REGISTRA_VENTANA(TfrmAltaNotaElecV33, frmAltaNotaElecV33, QV_MODO(ModoConsulta), QV_MODO(TipoNota),
                    QV_MODO(VersionCFDI))

QString TfrmAltaNotaElecV33::CertificadoBase64;
// The certificate, its key and the password are static: the instances of the window share whatever
// was loaded last, and InicializarNota does not clear them.
QString TfrmAltaNotaElecV33::LlaveBase64;
QString TfrmAltaNotaElecV33::ClaveLlave;
// The folder and the clock are replaceable functions. CarpetaPrograma is called during
// construction, so a replacement must be in place before the window is created; Ahora is called in
// FormShow.
std::function<QString()> TfrmAltaNotaElecV33::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
std::function<QDateTime()> TfrmAltaNotaElecV33::Ahora = [] { return QDateTime::currentDateTime(); };

namespace {
// isVisibleTo asks whether the widget would be visible with its window open, so the answer also
// holds before the window is on screen. A null widget, or one on a tab page that is not current,
// gives false.
bool disponibleNota(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// A column the query does not have and a NULL both read as empty text, so callers need no test of
// their own. The two helpers below do the same with 0 and false.
QString textoNota(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asString() : QString();
}
// A missing column, a NULL and a stored 0 cannot be told apart here, so callers that need a real
// id test for a value above 0.
int enteroNota(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asInteger() : 0;
}
bool bandera(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() && q.field(n).asBoolean();
}
// The position is the column number, and PrepararGrid reads one title for each column up to
// NumCols; a new column needs its title at the matching place.
const char *const Titulos[] = {"",
                               "Clave",
                               "Descripción",
                               "UUID",
                               "Unidad",
                               "Importe",
                               "IVA",
                               "Retenciones",
                               "Total",
                               "Ret IVA",
                               "Ret ISR",
                               "IDFactura",
                               "IDSubCtaIVA",
                               "TotalFactura",
                               "PorcIVA",
                               "SaldoFac",
                               "FechaFac",
                               "Tipo moneda factura",
                               "NumFacComp",
                               "Porc Ret IVA",
                               "Porc Ret ISR",
                               "Nom unidad medida"};
// Shorter than the titles on purpose: columns beyond these nine keep the grid's own width, and
// PrepararGrid checks the size before reading.
const int Anchos[] = {20, 70, 200, 160, 60, 90, 70, 0, 90};
}  // namespace

// Connects the controls to their handlers and only then calls FormCreate, so a signal raised while
// the window is being filled already reaches its handler.
TfrmAltaNotaElecV33::TfrmAltaNotaElecV33(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaNotaElecV33>()) {
    ui->setupUi(this);
    // Closing destroys the window, so a pointer kept elsewhere is no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    using qv::ui::onEnter;
    // This signal also fires when code changes the date, which is why FormShow blocks it while it
    // sets the initial one.
    connect(u->dtpFecha, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpFechaChange(); });
    // activated fires only for a choice made by the user. Code that calls setCurrentIndex must run
    // the handler itself, as is done for the cancellation reason.
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    onEnter(u->cbxTipoMoneda, [this] { cbxTipoMonedaKeyPress(); });
    onEnter(u->edtNumCliente, [this] { edtNumClienteKeyPress(); });
    // The focus moves on only if a customer is set after the search; otherwise it stays, so the
    // clerk can correct the number.
    onEnter(u->edtNumGuia, [this] {
        BuscarGuia();
        if (IDCliente > 0) ui->btnSiguiente->setFocus();
    });
    connect(u->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(u->btnAltaClientes, &QPushButton::clicked, this, [this] { btnAltaClientesClick(); });
    connect(u->btnCodCta, &QPushButton::clicked, this, [this] { btnCodCtaClick(); });
    onEnter(u->edtCodCta, [this] { edtCodCtaKeyPress(); });
    onEnter(u->edtSerieFac, [this] { edtSerieFacKeyPress(); });
    onEnter(u->edtNumFactura, [this] { edtNumFacturaKeyPress(); });
    // Lines: leaving a field computes the line; Enter computes it and moves on.
    // A value that is not a number is refused there, at its field.
    for (QLineEdit *e : {u->edtCantidad, u->edtPrecio, u->edtPorcRetIVA, u->edtPorcRetISR})
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this] { CalcularLinea(); }));
    // The IVA field is kept out of the loop above because it has its own calculation, for an
    // amount typed by hand. Joined to the others, leaving it would run CalcularLinea instead.
    connect(u->edtIVADet, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { CalcularLineaIVATecleado(); }));
    // Enter in the quantity leads to the price; in the fields of the next loop it leads to the
    // button that adds the line.
    onEnter(u->edtCantidad, qv::ui::conCapturaNumerica(this, [this] {
                CalcularLinea();
                ui->edtPrecio->setFocus();
            }));
    for (QLineEdit *e : {u->edtPrecio, u->edtPorcRetIVA, u->edtPorcRetISR})
        onEnter(e, qv::ui::conCapturaNumerica(this, [this] {
                    CalcularLinea();
                    ui->btnAgregar->setFocus();
                }));
    onEnter(u->edtIVADet, qv::ui::conCapturaNumerica(this, [this] {
                CalcularLineaIVATecleado();
                ui->btnAgregar->setFocus();
            }));
    connect(u->btnAgregar, &QPushButton::clicked, this, qv::ui::conCapturaNumerica(this, [this] { AgregarLinea(); }));
    onEnter(u->btnAgregar, qv::ui::conCapturaNumerica(this, [this] { btnAgregarEnter(); }));
    connect(u->btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnSiguiente, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSiguienteClick(); }));
    connect(u->btnAnterior, &QPushButton::clicked, this, [this] { btnAnteriorClick(); });
    // Compares the page itself and not its index, so the order of the tabs can change without
    // touching this.
    connect(u->pgcNota, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcNota->widget(i) == u->tbsInfoNota) tbsInfoNotaShow();
    });
    onEnter(u->edtSerie, [this] { BuscarNota(); });
    onEnter(u->edtNumNota, [this] { BuscarNota(); });
    connect(u->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->BitBtn1, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->cbxMotivoCancel, &QComboBox::activated, this, [this] { cbxMotivoCancelChange(); });
    onEnter(u->edtSerieCFDISus, [this] { ui->edtNumFacCFDISus->setFocus(); });
    // Goes through the button, so Enter and the mouse take the same path and a disabled button
    // blocks both.
    onEnter(u->edtNumFacCFDISus, [this] { ui->btnSelFacSus->click(); });
    connect(u->btnSelFacSus, &QPushButton::clicked, this, [this] { btnSelFacSusClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(u->btnEnviarCorreo, &QPushButton::clicked, this, [this] { btnEnviarCorreoClick(); });
    // The company's filter of a SAT catalogue, a dialog of its own module.
    const std::pair<QPushButton *, const char *> filtros[] = {
        {u->btnFormaPago, "Forma Pago"}, {u->btnUsoCFDI, "Uso CFDI"}, {u->btnCatTipoRelacion, "Tipo Relacion"}};
    // The catalogue name is captured as a QString copy because the loop's variables are gone when
    // the button is pressed. The Origen value must stay equal to the text RecibeFiltroCatalogo
    // compares, or the returned filter is ignored.
    for (const auto &[boton, catalogo] : filtros)
        connect(boton, &QPushButton::clicked, this, [this, c = QString::fromLatin1(catalogo)] {
            qv::shell::VentanasRegistro::abreDialogo(
                this, QStringLiteral("TfrmFiltrosCatalogos"),
                {{QStringLiteral("Origen"), QStringLiteral("Nota CFD V33")}, {QStringLiteral("CatalogoSAT"), c}});
        });
    // Only the check box and the description of a line are editable.
    u->grdDetalleNota->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    FormCreate();
}

// Defined here and not in the header because unique_ptr needs the complete Ui class to destroy it,
// and this file includes it.
TfrmAltaNotaElecV33::~TfrmAltaNotaElecV33() = default;

// Takes back the result of the catalogue dialog. Filters meant for another window carry another
// origin and are dropped, as is one that arrives while func does not exist.
void TfrmAltaNotaElecV33::RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) {
    if (filtro.origen != QLatin1String("Nota CFD V33") || !func) return;
    auto *u = ui.get();
    using qv::ui::Lista;
    // Each entry ties a catalogue name to its combo box and to the loader that refills it. The
    // loader gets the box together with its lists of keys, names and ids, so that one position
    // keeps meaning the same item in all of them.
    rellena(filtro.catalogo,
            {{"Uso CFDI", u->cbxUsoCFDI, false,
              [this](Lista &l) { func->LlenaCatUsoCFDI(l, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI); }},
             {"Forma Pago", u->cbxFormaPago, false,
              [this](Lista &l) {
                  func->LlenaCatFormaPago(l, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
              }},
             {"Tipo Relacion", u->cbxTipoRelacion, false, [this](Lista &l) {
                  func->LlenaCatTipoRelacion(l, cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDCatTipoRelacion);
              }}});
}

// Qt sends this event again whenever the window is hidden and shown, so mostrada_ lets FormShow
// run only the first time. Without it, a note half captured would be reset.
void TfrmAltaNotaElecV33::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

// Leaves the grid with its titles and one blank line, discarding what it held. It serves both the
// creation of the window and each reset.
void TfrmAltaNotaElecV33::PrepararGrid() {
    qv::ui::Grid *g = ui->grdDetalleNota;
    g->clear();
    g->setColCount(NumCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, 25);
    for (int c = 0; c < NumCols; ++c) {
        g->setCell(c, 0, QString::fromUtf8(Titulos[c]));
        if (c < int(std::size(Anchos))) g->setColWidth(c, Anchos[c]);
        // The combined withholdings column and those from colRetIVA on are out of sight but remain
        // in the grid, so a line can carry its ids, percentages and invoice data with it.
        g->setColHidden(c, c >= colRetIVA || c == colRetenciones);
    }
    g->addCheckBox(colCheck, 1);
}

// Loads what does not depend on the kind of note: fixed accounts, SAT catalogues, default keys and
// mail settings. The mode may not be set yet, so the series, the folio and the certificate wait
// for FormShow.
void TfrmAltaNotaElecV33::FormCreate() {
    auto *u = ui.get();
    TipoDeComprobante = QStringLiteral("E");
    CveExportacion = QStringLiteral("01");
    IDCatExportacion = func->IDCatExportacion(CveExportacion, NomExportacion);
    // The company's key decides whether it is a carrier, and only a carrier gets the guide number
    // and the check box beside it. The comparison ignores case and outer blanks.
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    EsFletera = clave == QLatin1String("FLETERA") || clave == QLatin1String("TRANSPORTES") ||
                clave == QLatin1String("TRANSPORTE");
    EsElectronica = true;
    NomComprobante = QStringLiteral("Nota CFD");
    TipoFactura = QStringLiteral("Cliente");
    TipoMoneda = QStringLiteral("Pesos");
    TipoCambio = qv::Currency();
    PrepararGrid();

    IDCuentaIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    IDCuentaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDCuentaAnticiposImpuestos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    // A starting value, right for credit notes; FormShow changes it to the "IVA POR COBRAR"
    // account for a charge note.
    IDCuentaIVA = IDCuentaIVARecuperado;
    IDSubCuentaAnticiposIVA = func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImpuestos, QStringLiteral("Anticipos IVA"));
    IDSubCuentaAnticiposISR = func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImpuestos, QStringLiteral("Anticipos ISR"));

    qv::ui::Lista forma(u->cbxFormaPago), uso(u->cbxUsoCFDI), relacion(u->cbxTipoRelacion);
    func->LlenaCatFormaPago(forma, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
    func->LlenaCatUsoCFDI(uso, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI);
    func->LlenaCatTipoRelacion(relacion, cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDCatTipoRelacion);

    QString cveMoneda;
    // Must come before the lookups below, which turn the payment method, unit and product keys
    // obtained here into ids. The currency key is asked for because the call requires it, and is
    // not used afterwards.
    func->DatosSATComprobante(QStringLiteral("Nota"), ClaveProdServ, ClaveUnidad, CveFormaPago, CveMetodoPago,
                              cveMoneda);
    SeleccionarFormaPagoCliente();
    IDCatMetodoPago = func->IDCatMetodoPagoPorClave(CveMetodoPago, NomMetodoPago);
    IDCatClaveUnidad = func->IDCatClaveUnidad(ClaveUnidad, NomUnidad);
    IDCatProdServ = func->IDCatProdServ(ClaveProdServ, DescProdServ);

    // File and folder names are joined to this path with no separator between them, so
    // CarpetaPrograma must return it with one at the end. The certificate folder starts out the
    // same, until CargarCertificado works out its own.
    RutaPrograma = CarpetaPrograma();
    RutaCertificado = RutaPrograma;

    u->edtSerie->clear();
    for (QLineEdit *e : {u->edtSerie, u->edtNumNota}) {
        e->setReadOnly(true);
        e->setBackgroundRole(QPalette::Button);
    }
    u->dtpFecha->setEnabled(false);
    u->gbxEmisor->setEnabled(false);
    u->edtNumGuia->setVisible(EsFletera);
    u->lbledtNumGuia->setVisible(EsFletera);
    u->chkEsCFDTrans->setVisible(EsFletera);

    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Ventas"));

    // Mail settings.
    u->pgcNota->setTabVisible(u->pgcNota->indexOf(u->tbsCorreo), false);
    // The mail tab starts hidden and TieneCorreo false; both change only when the company has a
    // mail row with an id above 0.
    TieneCorreo = SSLOptions = MismoPassword = false;
    FormatoAsunto.clear();
    FormatoMensaje.clear();
    qv::db::Query &c = qry->EmpresasCorreo;
    c.close();
    c.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    c.open();
    if (!c.eof() && enteroNota(c, "idempresacorreo") > 0) {
        u->pgcNota->setTabVisible(u->pgcNota->indexOf(u->tbsCorreo), true);
        NombreCorreo = textoNota(c, "nombre").trimmed();
        DireccionCorreo = textoNota(c, "direccioncorreo").trimmed();
        UsuarioCorreo = textoNota(c, "usuariocorreo").trimmed();
        CorreoCopia = textoNota(c, "correocopia").trimmed();
        HostSMTP = textoNota(c, "hostsmtp").trimmed();
        HostPOP3 = textoNota(c, "hostpop3").trimmed();
        FormatoAsunto = textoNota(c, "formatoasunto").trimmed();
        FormatoMensaje = textoNota(c, "formatomensaje").trimmed();
        PuertoSMTP = textoNota(c, "puertosmtp").trimmed();
        PuertoPOP3 = textoNota(c, "puertopop3").trimmed();
        SSLOptions = bandera(c, "ssloptions");
        MismoPassword = bandera(c, "mismopassword");
        const QString clave = textoNota(c, "passwordcorreo").trimmed();
        // An empty stored value skips the decryption and leaves the password empty.
        PasswordCorreo = clave.isEmpty() ? QString() : func->DesencriptaTexto(clave);
        TieneCorreo = true;
    }
    c.close();
}

// The series' first folio counts only while it has no notes. With a first folio of 500, an empty
// series gives 500, and after note 500 comes 501; a series already at 7 goes on with 8. Serie and
// TipoNota must be set before the call. The number is a proposal: nothing is reserved here.
int TfrmAltaNotaElecV33::SiguienteNumNota() {
    int numero = func->UltimoNumNotaSerie(EsElectronica, Serie, TipoNota, TipoFactura) + 1;
    FolioInicialSerie = func->FolioInicialSerie(NomComprobante, Serie);
    if (numero == 1 && FolioInicialSerie > numero) numero = FolioInicialSerie;
    return numero;
}

// Prepares the window for its mode on the first show. The kind of note is checked first because
// NomComprobante, set from it, selects the folio row in CargarDatosFolio; an unknown kind stops
// everything with a message.
void TfrmAltaNotaElecV33::FormShow() {
    auto *u = ui.get();
    const QString tipo = TipoNota.trimmed().toUpper();
    if (tipo == QStringLiteral("CRÉDITO") || tipo == QLatin1String("CREDITO"))
        NomComprobante = QStringLiteral("Nota CFD");
    else if (tipo == QLatin1String("CARGO"))
        NomComprobante = QStringLiteral("Nota Cargo CFD");
    else {
        qv::ui::message(QStringLiteral("Error, no está indicado el tipo de nota"));
        return;
    }
    // These three calls depend on their order: the reset empties the certificate box,
    // CargarDatosFolio fills it from the company's row, and CargarCertificado reads the file named
    // there. A reset placed later would wipe the loaded data.
    InicializarNota();
    CargarDatosFolio();
    CargarCertificado();
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    u->cbxTipoMoneda->clear();
    u->cbxTipoMoneda->addItems(
        {QStringLiteral("Moneda Nac."), QStringLiteral("Dólares"), QStringLiteral("Convertir Dlls a Pesos")});
    u->cbxTipoMoneda->setEnabled(true);
    const bool pesos = TipoMoneda == QLatin1String("Pesos");
    // The third choice, converting dollars to pesos, is never preselected; only the user can pick
    // it.
    u->cbxTipoMoneda->setCurrentIndex(pesos ? 0 : 1);
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    u->lbledtTotal->setText(QStringLiteral("Total a pagar (") + func->SimboloMoneda(TipoMoneda) + QLatin1Char(')'));
    if (TipoNota == QStringLiteral("Crédito"))
        IDCuentaIVA = IDCuentaIVARecuperado;
    else if (tipo == QLatin1String("CARGO"))
        IDCuentaIVA = IDCuentaIVAPorCobrar;
    if (IDCuentaIVA <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor del iva, consulte a su Administrador"));
    // Needs the Serie that CargarDatosFolio has just read.
    NumNota = SiguienteNumNota();
    u->edtNumNota->setText(QString::number(NumNota));
    {
        // With the signal blocked, dtpFechaChange does not run for this first date; the yearly IVA
        // rate that goes with it is read explicitly below.
        const QSignalBlocker bloqueo(u->dtpFecha);
        u->dtpFecha->setDateTime(Ahora());
    }
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), u->dtpFecha->date().year());
    // The subaccount is looked up by the rate written as a whole number: dividing the raw value by
    // the scale turns 16 % into "16".
    IDSubCuentaIVA =
        func->IDSubCuentaPorNomFijo(IDCuentaIVA, QString::number(PorcIVAAnual.raw() / qv::Currency::Scale));
    LimpiarCapturaLinea();
    // Consultation turns the window round: series and number become editable, so that Enter in
    // either searches for a note, while the capture areas, the grid and the save button are
    // closed. The cancellation tab and its reasons are prepared only in this mode.
    if (ModoConsulta) {
        for (QLineEdit *e : {u->edtSerie, u->edtNumNota}) {
            e->setReadOnly(false);
            e->setBackgroundRole(QPalette::Base);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{u->gbxEmisor, u->gbxSucursal, u->gbxCliente, u->gbxConcepto,
                                                           u->btnEliminar, u->pnlTotalaPagarLetra, u->pnlTotales,
                                                           u->pnlDocElec, u->btnGuardar})
            w->setEnabled(false);
        u->grdDetalleNota->setEditTriggers(QAbstractItemView::NoEditTriggers);
        u->pgcNota->setTabVisible(u->pgcNota->indexOf(u->tbsMotivoCancel), true);
        qv::ui::Lista motivo(u->cbxMotivoCancel);
        func->LlenaCatMotivoCancelacion(motivo, cbxCveMotivoCancel, cbxNomMotivoCancel, cbxIDMotivoCancel);
        if (u->cbxMotivoCancel->count() > 0) u->cbxMotivoCancel->setCurrentIndex(0);
        // setCurrentIndex does not raise activated, so the handler is called by hand to match the
        // rest of the tab to the reason shown.
        cbxMotivoCancelChange();
    }
    u->pgcNota->setCurrentWidget(u->tbsInfoNota);
    // The page may already be the current one, and then the tab raises no change signal; the focus
    // is therefore set here directly.
    if (ModoConsulta)
        u->edtSerie->setFocus();
    else
        tbsInfoNotaShow();
}

// Reads the company's row first and the active folio row of this kind of note and version second.
// The second overrides the first, so the order of the two reads decides which series, folios and
// report name are used.
void TfrmAltaNotaElecV33::CargarDatosFolio() {
    auto *u = ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    // The folio query below runs directly on this connection, so it has to be open by then.
    if (!dbm.cnnAdministrativo.connected()) dbm.cnnAdministrativo.connect();
    const bool v40 = VersionCFDI.trimmed() == QLatin1String("4.0");
    {
        qv::db::Query &e = qry->EmpresasporID;
        e.close();
        e.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
        e.open();
        if (!e.eof()) {
            RFCEmpresa = textoNota(e, "rfcempresa").trimmed();
            u->edtRFCEmpresa->setText(textoNota(e, "rfcempresa"));
            CveSociedadEmpresa = textoNota(e, "cvesociedad");
            // Version 4.0 shows the company name alone; other versions add the company type, as in
            // "Empresa Uno SA de CV".
            u->edtNomEmpresa->setText(v40 ? textoNota(e, "razonsocial")
                                          : textoNota(e, "razonsocial") + QLatin1Char(' ') + CveSociedadEmpresa);
            TipoPersonaEmpresa = textoNota(e, "tipopersona");
            CveRegimenEmpresa = textoNota(e, "cveregimen");
            CalleEmpresa = textoNota(e, "calle");
            NumExteriorEmpresa = textoNota(e, "numexterior");
            NumInteriorEmpresa = textoNota(e, "numinterior");
            ColoniaEmpresa = textoNota(e, "colonia");
            LocalidadEmpresa = textoNota(e, "localidad");
            MunicipioEmpresa = textoNota(e, "delegacion");
            EstadoEmpresa = textoNota(e, "estado");
            CPEmpresa = textoNota(e, "codigopostal");
            PaisEmpresa = textoNota(e, "pais");
            u->mmoDireccionEmi->setPlainText(
                qv::documents::textoDomicilio({CalleEmpresa, NumExteriorEmpresa, NumInteriorEmpresa, ColoniaEmpresa,
                                           LocalidadEmpresa, MunicipioEmpresa, EstadoEmpresa, CPEmpresa, PaisEmpresa}));
            // Folio range, report name and series from the company serve as defaults when there is
            // no active folio row.
            FolioInicial = enteroNota(e, "folioinicial");
            FolioFinal = enteroNota(e, "foliofinal");
            NomArchivoLogo = textoNota(e, "nomarchivologo");
            NomArchivoRave = textoNota(e, "nomrepfacelec");
            const QString cer = textoNota(e, "nomarchivocsd").trimmed();
            u->edtCertificado->setText(cer);
            // The key file is expected to share the certificate's name. Only the last extension is
            // replaced: "firma.uno.cer" gives "firma.uno.key". Without a certificate name the box
            // stays empty.
            u->edtLlave->setText(cer.isEmpty() ? QString()
                                               : QFileInfo(cer).completeBaseName() + QStringLiteral(".key"));
            Serie = textoNota(e, "serie");
            u->edtSerie->setText(Serie);
        }
        e.close();
    }
    u->edtURL->setText(RutaPrograma);
    qv::ui::Lista regimen(u->cbxRegimen);
    // The list depends on the company's person type, so it can be filled only after its row has
    // been read.
    func->LlenaCatRegimenFiscal(TipoPersonaEmpresa, regimen, cbxCveRegimen, cbxNomRegimen, cbxIDRegimen);
    u->cbxRegimen->setEnabled(true);
    if (!CveRegimenEmpresa.trimmed().isEmpty()) {
        const int i = cbxCveRegimen.indexOf(CveRegimenEmpresa.trimmed());
        if (i >= 0) {
            u->cbxRegimen->setCurrentIndex(i);
            // A regime found in the list is chosen and locked. If the company has none, or its key
            // is not listed, the box stays enabled for the clerk to choose.
            u->cbxRegimen->setEnabled(false);
        }
    }
    LugarExpedicion = CPEmpresa.trimmed();
    u->edtLugarExp->setText(LugarExpedicion);

    // The folio settings of the note kind and version; values bound.
    qv::db::Query f(
        dbm.cnnAdministrativo,
        QStringLiteral("SELECT idempresafolio, tipocomprobante, numaprobacion, ejercicioaprobacion, "
                       "folioinicial, foliofinal, serie, nomarchivorave, version, addenda, usuariofel, "
                       "passfel, nomcedula, idpac, nompac, numpac, numautpac, userid, userpass, aplicacion, "
                       "urltimbrado, ruta FROM vista_empresas_folios WHERE idempresa = :e "
                       "AND nomcomprobante = :c AND activo = 1 AND version = :v"));
    f.bind(QStringLiteral("e"), dbm.IDEmpresa);
    f.bind(QStringLiteral("c"), NomComprobante);
    f.bind(QStringLiteral("v"), VersionCFDI.trimmed());
    f.open();
    // Without a matching row the members below keep the values they had, including the company's
    // defaults set above.
    if (!f.eof()) {
        IDEmpresaFolio = enteroNota(f, "idempresafolio");
        // The report name is replaced only by one that is not blank, while the folio range and the
        // series are taken from this row even when empty.
        if (!textoNota(f, "nomarchivorave").trimmed().isEmpty()) NomArchivoRave = textoNota(f, "nomarchivorave");
        if (VersionCFDI.trimmed().isEmpty()) VersionCFDI = textoNota(f, "version");
        TipoComprobante = textoNota(f, "tipocomprobante");
        TipoAddendaFolio = textoNota(f, "addenda");
        UsuarioFEL = textoNota(f, "usuariofel");
        PassFEL = Tfunc::ClaveGuardada(textoNota(f, "passfel"));
        NomCedula = textoNota(f, "nomcedula");
        NumAprobacion = enteroNota(f, "numaprobacion");
        EjercicioAprobacion = enteroNota(f, "ejercicioaprobacion");
        FolioInicial = enteroNota(f, "folioinicial");
        FolioFinal = enteroNota(f, "foliofinal");
        Serie = textoNota(f, "serie");
        IDPAC = enteroNota(f, "idpac");
        NomPAC = textoNota(f, "nompac").trimmed().isEmpty() ? QStringLiteral("FEL") : textoNota(f, "nompac");
        NumPAC = enteroNota(f, "numpac");
        NumAutPAC = textoNota(f, "numautpac");
        UserIDPAC = textoNota(f, "userid");
        UserPassPAC = Tfunc::ClaveGuardada(textoNota(f, "userpass"));
        AplicacionPAC = textoNota(f, "aplicacion");
        URLTimbrado = textoNota(f, "urltimbrado");
        RutaSalida = textoNota(f, "ruta").trimmed();
    }
    f.close();
    // A relative or empty folder is taken under the program's folder.
    if (RutaSalida.isEmpty())
        RutaSalida = RutaPrograma + QStringLiteral("Notas");
    else if (QDir::isRelativePath(RutaSalida))
        RutaSalida = RutaPrograma + RutaSalida;
    if (!QDir(RutaSalida).exists()) QDir().mkpath(RutaSalida);
    // Written a second time because the folio row may have replaced the company's series shown
    // before.
    u->edtSerie->setText(Serie);
    setWindowTitle(dbm.RazonSocial.toUpper() + QStringLiteral("  -  NOTA DE ") + TipoNota.toUpper() +
                   QStringLiteral(" CFD (Ver. ") + VersionCFDI + QLatin1Char(')'));
}

// Reads the file named in the certificate box and shows its number, validity and type. With an
// empty box it does nothing; if the file is missing it says so; if it cannot be read it returns
// with both type flags false.
void TfrmAltaNotaElecV33::CargarCertificado() {
    auto *u = ui.get();
    const QString nombre = u->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return;
    CertificadoDesconocido = EsCertificadoSello = false;
    // CargarLlave looks for the key in this same folder, so this method should run before it.
    RutaCertificado = qv::documents::carpetaCertificado(RutaPrograma, nombre);
    const QString ruta = RutaCertificado + nombre;
    if (!QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el certificado(.cer), verifique"));
        return;
    }
    qv::documents::DatosCertificado cer;
    if (!qv::documents::leeCertificado(ruta, cer)) return;
    u->edtURL->setText(RutaCertificado);
    u->edtNumCertificado->setText(cer.numero);
    u->IniciaVigencia->setDateTime(cer.inicio);
    u->FinVigencia->setDateTime(cer.fin);
    // Type 2 is a seal certificate and type 1 a known one of another kind; with anything else,
    // such as 0, CertificadoDesconocido becomes true.
    EsCertificadoSello = cer.tipo == 2;
    CertificadoDesconocido = cer.tipo != 1 && cer.tipo != 2;
    u->stxTipoCertificado->setText(qv::documents::textoTipoCertificado(cer.tipo));
    CertificadoBase64 = cer.base64;
}

// Asks for the password and opens the private key, leaving the result in LlaveBase64. Failures
// after the password question are reported by setting HuboError, which is not reset here, so the
// caller must clear it, together with MensajeValidacion, before a new attempt.
void TfrmAltaNotaElecV33::CargarLlave() {
    auto *u = ui.get();
    const QString ruta = RutaCertificado + u->edtLlave->text().trimmed();
    if (u->edtLlave->text().trimmed().isEmpty() || !QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el archivo de la llave(.key), verifique"));
        return;
    }
    // The password is secret: the box masks it.
    ClaveLlave = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE"),
                                  QStringLiteral("Introduzca su Clave Privada del Certificado"), QString(), true)
                     .value_or(QString());
    // Cancelling the box and accepting it empty both arrive as an empty password, and stop here
    // without adding a text to MensajeValidacion.
    if (ClaveLlave.isEmpty()) {
        HuboError = true;
        return;
    }
    const QString error = qv::documents::mensajeLlave(
        qv::documents::abreLlave(ruta, ClaveLlave, RutaCertificado + u->edtCertificado->text().trimmed(), LlaveBase64));
    if (!error.isEmpty()) {
        HuboError = true;
        // Appended and not assigned, so messages gathered earlier by the caller are kept.
        MensajeValidacion += error;
    }
}

// Forgets the customer's data but leaves the boxes for number, name and RFC as they are;
// InicializarNota clears those itself.
void TfrmAltaNotaElecV33::LimpiarCliente() {
    IDCliente = NumCliente = 0;
    RFCCliente.clear();
    NomCliente.clear();
    ui->mmoDireccionCte->clear();
}

// Empties only the entry fields of a line and what was read for it; lines already in the grid
// stay.
void TfrmAltaNotaElecV33::LimpiarCapturaLinea() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtCodCta, u->edtSerieFac, u->edtNumFactura, u->edtDatosFac, u->edtPrecio, u->edtCantidad,
                         u->edtIVADet, u->edtPorcRetIVA, u->edtPorcRetISR, u->edtCredito})
        e->clear();
    u->lblSubCtaVentas->clear();
    u->mmoDescripcion->clear();
    // The ids and the invoice data go together with the visible boxes; otherwise the next line
    // could be tied to the invoice or account of the previous one.
    IDCuentaConcepto = IDFactura = NumFactura = 0;
    NumFacComp.clear();
    SerieFactura.clear();
    UUIDFactura.clear();
    TotalFactura = SaldoFactura = PorcRetIVA = PorcRetISR = qv::Currency();
    FechaFactura = QStringLiteral("01/01/1900");
    u->chkEsElectronica->setChecked(true);
}

// Brings the window back to a blank note. Series, folio range and stamping service data survive,
// but the certificate, key, folder and FEL user boxes or members are emptied, so a caller that
// goes on to stamp has to load them again, as FormShow does.
void TfrmAltaNotaElecV33::InicializarNota() {
    auto *u = ui.get();
    // A stamp not recorded gets one more try before the window forgets it
    // (its stamped file stays, and showing the note offers it again).
    if (TimbrePendiente.hay() && IDNota > 0 && !RegistrarTimbrePendiente())
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    // Dropped after the retry above and before IDNota returns to 0, since the retry is made only
    // while the window still holds a stored note.
    TimbrePendiente = {};
    PrepararGrid();
    IDNota = 0;
    // Called with IDNota already 0, so it finds no stored note in the window.
    OfrecerTimbradoConsulta();
    u->btnCancelar->setVisible(false);
    u->btnEnviarCorreo->setVisible(false);
    u->edtEstadoNota->setVisible(false);
    u->lbledtEstadoNota->setVisible(false);
    LimpiarCliente();
    for (QLineEdit *e : {u->edtNumCliente, u->edtNomCliente, u->edtRFCCliente}) e->clear();
    for (QComboBox *c : {u->cbxFormaPago, u->cbxUsoCFDI, u->cbxTipoRelacion})
        if (c->count() > 0) c->setCurrentIndex(0);
    LimpiarCapturaLinea();
    u->pnlTotalaPagarLetra->clear();
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtTotal}) e->clear();
    NomArchivo.clear();
    ArchivoXMLSinTimbrar.clear();
    XMLDoc.clear();
    UUID.clear();
    u->edtURL->clear();
    u->edtCertificado->clear();
    u->edtLlave->clear();
    UsuarioFEL.clear();
    PassFEL.clear();
    Subtotal = IVA = RetIVA = RetISR = Total = TotalFactura = qv::Currency();
    // The reasons are loaded only in consultation, and after the first reset, so the list may
    // still be empty here. The handler runs in either case, because setting the index by code does
    // not trigger it.
    if (u->cbxMotivoCancel->count() > 0) u->cbxMotivoCancel->setCurrentIndex(0);
    cbxMotivoCancelChange();
    u->edtSerieCFDISus->clear();
    u->edtNumFacCFDISus->clear();
    u->mmoDatosFacSus->clear();
    SerieSus.clear();
    NumNotaSus = IDNotaSus = IDClienteSus = 0;
    UUIDSus.clear();
    FolioSus.clear();
    ClienteSus.clear();
    TotalSus.clear();
    FechaSus.clear();
    EstatusSus.clear();
}

// Runs both on a change of tab and from FormShow. In consultation the customer box is disabled, so
// the test fails and the focus stays where it was.
void TfrmAltaNotaElecV33::tbsInfoNotaShow() {
    auto *u = ui.get();
    if (disponibleNota(u->gbxCliente) && disponibleNota(u->edtNumCliente)) u->edtNumCliente->setFocus();
}

void TfrmAltaNotaElecV33::btnSiguienteClick() {
    ui->pgcNota->setCurrentWidget(ui->tbsDetNota);
}

// The change of page raises currentChanged, which runs tbsInfoNotaShow and puts the focus on the
// customer number when it can be edited.
void TfrmAltaNotaElecV33::btnAnteriorClick() {
    ui->pgcNota->setCurrentWidget(ui->tbsInfoNota);
}

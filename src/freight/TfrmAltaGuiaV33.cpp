#include "freight/TfrmAltaGuiaV33.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QShowEvent>

TfrmAltaGuiaV33 *frmAltaGuiaV33 = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaGuiaV33, frmAltaGuiaV33, QV_MODO(EsElectronica), QV_MODO(ModoConsulta),
                    QV_MODO(VersionCFDI), QV_MODO(ConCartaPorte))

using qv::Currency;

namespace {
const QStringList kColumnasDetalle = {QString(),
                                      QStringLiteral("Clave SAT"),
                                      QStringLiteral("Descripción"),
                                      QStringLiteral("U. Medida"),
                                      QStringLiteral("Cantidad"),
                                      QStringLiteral("Precio"),
                                      QStringLiteral("Importe"),
                                      QStringLiteral("Descto"),
                                      QStringLiteral("Subtotal"),
                                      QStringLiteral("IVA"),
                                      QStringLiteral("Ret. IVA"),
                                      QStringLiteral("Total"),
                                      QStringLiteral("IDCatProdServ"),
                                      QStringLiteral("ClaveProdServ"),
                                      QStringLiteral("NomClaveProdServ"),
                                      QStringLiteral("Descripcion"),
                                      QStringLiteral("aIDCatClaveUnidad"),
                                      QStringLiteral("ClaveUnidadMed"),
                                      QStringLiteral("NomUnidadMed"),
                                      QStringLiteral("TieneRetencion"),
                                      QStringLiteral("Clase Bulto")};
const QStringList kColumnasMercancias = {QString(),
                                         QStringLiteral("No."),
                                         QStringLiteral("Bienes Transp."),
                                         QStringLiteral("Cantidad"),
                                         QStringLiteral("Unidad"),
                                         QStringLiteral("Valor Merc."),
                                         QStringLiteral("Moneda"),
                                         QStringLiteral("Dimensiones"),
                                         QStringLiteral("Peso en kg"),
                                         QStringLiteral("P. Bruto"),
                                         QStringLiteral("P. Neto"),
                                         QStringLiteral("P. Tara"),
                                         QStringLiteral("Num Piezas"),
                                         QStringLiteral("Es Mat. Pelig."),
                                         QStringLiteral("Cve Mat. Pelig."),
                                         QStringLiteral("Tipo Embalaje"),
                                         QStringLiteral("Fracc. Arancelaria"),
                                         QStringLiteral("Cve Tipo Materia"),
                                         QStringLiteral("Desc. Materia"),
                                         QStringLiteral("IDCatBienesTransp"),
                                         QStringLiteral("IDUniMerc"),
                                         QStringLiteral("IDCatMoneda"),
                                         QStringLiteral("IDCveMatPelig"),
                                         QStringLiteral("IDTipoEmbalje"),
                                         QStringLiteral("IDFraccArancel"),
                                         QStringLiteral("IDTipoMateria"),
                                         QStringLiteral("NomBienesTransp"),
                                         QStringLiteral("NomUniMerc"),
                                         QStringLiteral("EsMatPeligStr")};

// A cell grid: titles in the header, the fixed column 25 pixels, the given
// widths, every column after `visibles` hidden, `filas` rows below the title.
void preparaGrid(QTableWidget *g, const QStringList &titulos, const QList<int> &anchos, int visibles, int filas) {
    g->clear();
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setRowCount(filas);
    g->setColumnWidth(0, 25);
    for (int i = 0; i < anchos.size(); ++i) g->setColumnWidth(i + 1, anchos[i]);
    for (int c = visibles + 1; c < titulos.size(); ++c) g->setColumnHidden(c, true);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setFixedHeight(21);
}

int indiceDeTexto(const QComboBox *c, const QString &texto) {
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().toUpper() == texto) return i;
    return -1;
}

}  // namespace

std::function<QString()> TfrmAltaGuiaV33::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };

TfrmAltaGuiaV33::TfrmAltaGuiaV33(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaGuiaV33>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    qv::ui::anchoDeImportes(this);
    Conecta();
    ConectaRelacionados();
    ConectaConsulta();
    FormCreate();
}

TfrmAltaGuiaV33::~TfrmAltaGuiaV33() = default;

void TfrmAltaGuiaV33::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TfrmAltaGuiaV33::LayoutGrids() {
    preparaGrid(ui->grdBultos,
                {QString(), QStringLiteral("No."), QStringLiteral("Clase"), QStringLiteral("Descripción")},
                {62, 144, 287}, 3, 10);
    ui->grdBultos->setVisible(false);
    preparaGrid(ui->grdRemisiones, {QString(), QStringLiteral("No. Remisión")}, {185}, 1, 5);
    preparaGrid(ui->grdDetalleFactura, kColumnasDetalle, {80, 270, 130, 90, 90, 90}, 6, 1);
    preparaGrid(ui->grdMercancias, kColumnasMercancias,
                {25, 180, 90, 70, 90, 60, 92, 90, 70, 70, 70, 58, 58, 80, 100, 120, 40, 150}, 18, 1);
}

void TfrmAltaGuiaV33::FormCreate() {
    auto *u = ui.get();
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // Route lists; each starts on "[Seleccione]".
    qv::ui::Lista cveOrigen(u->cbxCveOrigen), cveDestino(u->cbxCveDestino);
    func->LlenaCiudades(cbxIDOrigen, cveOrigen, cbxNomOrigen);
    func->LlenaCiudades(cbxIDDestino, cveDestino, cbxNomDestino);
    qv::ui::Lista rec(u->cbxRecoleccion), ent(u->cbxEntrega), frac(u->cbxNumFraccion), man(u->cbxManiobras),
        cobro(u->cbxTipoCobro), perm(u->cbxCvePermisionario), cam(u->cbxCamion);
    func->LlenaRecoleccionEntrega(QStringLiteral("Recolección"), rec);
    func->LlenaFracciones(frac);
    func->LlenaRecoleccionEntrega(QStringLiteral("Entrega"), ent);
    func->LlenaManiobras(man);
    func->LlenaTiposCobro(cobro);
    func->LlenaPermisionarios(perm, QStringLiteral("Activo"));
    func->LlenaCamiones(cam, QStringLiteral("Activo"));
    for (QComboBox *c : {u->cbxCveOrigen, u->cbxCveDestino, u->cbxRecoleccion, u->cbxEntrega, u->cbxNumFraccion,
                         u->cbxManiobras, u->cbxTipoCobro, u->cbxCvePermisionario, u->cbxCamion})
        c->setCurrentIndex(0);
    for (QWidget *b : {u->btnGuardarOrigen, u->btnGuardarRec, u->btnGuardarDestino, u->btnGuardarEnt}) b->hide();
    // CFDI lists.
    qv::ui::Lista metodo(u->cbxMetodoPago), uso(u->cbxUsoCFDI), forma(u->cbxFormaPago), prod(u->cbxClaveProdServ),
        unidad(u->cbxUniMedS), relacion(u->cbxTipoRelacion), exportacion(u->cbxExportacion);
    func->LlenaCatMetodoPago(metodo, cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago, true, false);
    func->LlenaCatUsoCFDI(uso, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI);
    func->LlenaCatFormaPago(forma, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
    func->LlenaCatClaveProdServ(prod, cbxCveProdServ, cbxNomProdServ, cbxIDCatProdServ);
    func->LlenaCatClaveUnidad(unidad, cbxCveUnidadMed, cbxNomUnidadMed, cbxIDCatUnidadMed);
    func->LlenaCatTipoRelacion(relacion, cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDCatTipoRelacion);
    func->LlenaCatExportacion(exportacion, cbxCveExportacion, cbxNomExportacion, cbxIDCatExportacion);
    {
        QString nombre;
        IDObjetoImpGuia = func->IDCatObjetoImp(QStringLiteral("02"), nombre);
    }
    qv::ui::Lista condiciones(u->cbxCondPago);
    func->LlenaCondicionesPago(condiciones);
    TipoCliente = QStringLiteral("Cliente");
    TipoProducto = QStringLiteral("Servicios");
    TipoMoneda = QStringLiteral("Pesos");
    // Ledger accounts; 0 when the chart lacks one (the save reports it).
    IDCuentaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDCuentaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    for (int i = 0; i < qv::freight::NumCargos; ++i)
        IDSubCtaCargo[i] = func->IDSubCuentaPorNomFijo(IDCuentaVentas, qv::freight::NombresCargos()[i]);
    IDCuentaAnticiposImp = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    IDSubCtaAnticipoISR = func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImp, QStringLiteral("Anticipos ISR"));
    IDSubCtaAnticipoIVA = func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImp, QStringLiteral("Anticipos IVA"));
    RutaPrograma = CarpetaPrograma();
    if (!RutaPrograma.endsWith(QLatin1Char('/'))) RutaPrograma += QLatin1Char('/');
    RutaCertificado = RutaPrograma;
    LayoutGrids();
    CargarCorreoEmpresa();
}

void TfrmAltaGuiaV33::CargarCorreoEmpresa() {
    qv::db::Query &q = qry->EmpresasCorreo;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    FormatoAsunto.clear();
    FormatoMensaje.clear();
    TieneCorreo = false;
    SSLCorreo = false;
    if (!q.isEmpty() && !q.field(QStringLiteral("idempresacorreo")).isNull()) {
        ui->pnlCorreo->show();
        auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        NombreCorreo = t("nombre");
        DireccionCorreo = t("direccioncorreo");
        UsuarioCorreo = t("usuariocorreo");
        const QString cifrada = t("passwordcorreo");
        PasswordCorreo = cifrada.isEmpty() ? QString() : func->DesencriptaTexto(cifrada);
        CorreoCopia = t("correocopia");
        HostSMTP = t("hostsmtp");
        PuertoSMTP = t("puertosmtp");
        HostPOP3 = t("hostpop3");
        PuertoPOP3 = t("puertopop3");
        FormatoAsunto = t("formatoasunto");
        FormatoMensaje = t("formatomensaje");
        SSLCorreo = q.field(QStringLiteral("ssloptions")).asBoolean();
        TieneCorreo = true;
    }
    q.close();
}

void TfrmAltaGuiaV33::FormShow() {
    auto *u = ui.get();
    TipoComprobante = QStringLiteral("ingreso");
    NomComprobante = QStringLiteral("Factura CFD");
    u->pgcGuia->setTabVisible(u->pgcGuia->indexOf(u->tbsCSD), true);
    u->gbxCSD->show();
    u->btnGuardar->setText(QStringLiteral("&Guardar"));
    u->btnVistaPrevia->show();
    u->dtpFecha->setEnabled(false);
    for (QLineEdit *e : {u->edtSerie, u->edtNumGuia}) {
        e->setReadOnly(!ModoConsulta);
        e->setBackgroundRole(ModoConsulta ? QPalette::Base : QPalette::Button);
    }
    for (QWidget *c : std::initializer_list<QWidget *>{
             u->cbxCveOrigen,        u->pnlRemitente, u->cbxRecoleccion,  u->cbxNumFraccion, u->cbxCveDestino,
             u->pnlDestino,          u->cbxEntrega,   u->pnlPeso,         u->cbxManiobras,   u->cbxTipoCobro,
             u->cbxCvePermisionario, u->cbxCamion,    u->pnlTotalFactura, u->btnCalcular,    u->pnlObservaciones,
             u->gbxEmisor,           u->pnlCamposV33, u->gbxInfoCliente,  u->gbxCSD,         u->btnGuardar,
             u->cbxNomChofer})
        c->setEnabled(!ModoConsulta);
    if (ModoConsulta) u->btnVistaPrevia->hide();
    btnLimpiarClick();
    // The carta porte and its departure and arrival only with the complement.
    u->pgcGuia->setTabVisible(u->pgcGuia->indexOf(u->tbsCartaPorte), ConCartaPorte);
    u->PageCP->setTabVisible(u->PageCP->indexOf(u->tbsGuiasIdentificacion), false);
    for (QWidget *c : {static_cast<QWidget *>(u->lblFechaHSal), static_cast<QWidget *>(u->edtFechaSal),
                       static_cast<QWidget *>(u->edtHoraSal), static_cast<QWidget *>(u->lblFechaHLlegada),
                       static_cast<QWidget *>(u->edtFechaLlega), static_cast<QWidget *>(u->edtHoraLlega)})
        c->setVisible(ConCartaPorte);
    CveTransporte = ConCartaPorte ? QStringLiteral("01") : QString();
    if (ConCartaPorte) {
        LlenarListasCartaPorte();
        InicializarCartaPorte();
        CargarAseguradoras();
    }
    CargarDatosCertificado();
    // Cancellation only in consult mode.
    u->pgcGuia->setTabVisible(u->pgcGuia->indexOf(u->tbsMotivoCancel), ModoConsulta);
    if (ModoConsulta) {
        qv::ui::Lista motivo(u->cbxMotivoCancel);
        func->LlenaCatMotivoCancelacion(motivo, cbxCveMotivoCancel, cbxNomMotivoCancel, cbxIDMotivoCancel);
        u->cbxMotivoCancel->setCurrentIndex(0);
    }
    cbxMotivoCancelChange();
    const bool v40 = VersionCFDI == QLatin1String("4.0");
    u->lblRegimenCte->setVisible(v40);
    u->cbxRegimenCte->setVisible(v40);
}

void TfrmAltaGuiaV33::btnLimpiarClick() {
    auto *u = ui.get();
    LimpiarPantalla();
    u->pgcGuia->setCurrentWidget(u->tbsGuia);
    u->edtSerie->clear();
    CargarDatosEmisor();
    if (ModoConsulta) {
        u->edtSerie->clear();
        u->edtNumGuia->clear();
        NumFacComp.clear();
        (Serie.trimmed().isEmpty() ? u->edtNumGuia : u->edtSerie)->setFocus();
    } else {
        // The folio the save will propose; another user may take it first,
        // and the save then tells which one it got.
        NumFactura = int(qv::db::Numbering::shown(
            func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
            qv::freight::ambitoFolioGuia(dbmAdministrativo->IDEmpresa, Serie), std::max(FolioInicial, 1)));
        u->edtNumGuia->setText(QString::number(NumFactura));
        NumFacComp = u->edtSerie->text().trimmed() + u->edtNumGuia->text().trimmed();
        if (u->edtNumGuia->isEnabled() && u->edtNumGuia->isVisible() && !u->edtNumGuia->isReadOnly())
            u->edtNumGuia->setFocus();
        else if (u->cbxCveOrigen->isEnabled() && u->cbxCveOrigen->isVisible())
            u->cbxCveOrigen->setFocus();
    }
    if (!NumFacComp.trimmed().isEmpty()) PreparaCorreo();
}

void TfrmAltaGuiaV33::PreparaCorreo() {
    // Three passes, each upper-casing the text, so a placeholder typed in any
    // letter case is found in its upper-case form.
    auto llena = [this](QString t) {
        for (const char *marca : {"@NUMFACTURA", "@ANUMFACTURA", "NUMFACTURA"})
            t = t.toUpper().replace(QLatin1String(marca), NumFacComp, Qt::CaseSensitive);
        return t;
    };
    ui->edtAsunto->setText(llena(FormatoAsunto));
    ui->Editor->setPlainText(llena(FormatoMensaje));
}

void TfrmAltaGuiaV33::LimpiarPantalla() {
    auto *u = ui.get();
    u->edtEstadoFac->hide();
    u->lblEstadoFac->hide();
    u->btnCancelar->hide();
    u->btnEnviarCorreo->hide();
    IDFactura = 0;
    IDFacturaCartaPorte = 0;
    IdCCP.clear();
    NomArchivoXML.clear();
    ArchivoXMLSinTimbrar.clear();
    UUID.clear();
    u->btnGuardar->setEnabled(!ModoConsulta);
    u->btnGuardar->show();
    if (btnTimbrar) btnTimbrar->hide();
    u->btnVistaPrevia->setVisible(!ModoConsulta);
    u->dtpFecha->setDateTime(func->Reloj ? QDateTime(func->Reloj(), QTime::currentTime())
                                         : QDateTime::currentDateTime());
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), u->dtpFecha->date().year());
    for (QComboBox *c : {u->cbxCveOrigen, u->cbxCveDestino, u->cbxRecoleccion, u->cbxEntrega, u->cbxManiobras,
                         u->cbxTipoCobro, u->cbxCvePermisionario, u->cbxCamion})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {u->edtOrigen,
                         u->edtNumRemitente,
                         u->edtRemitente,
                         u->edtNomFraccion,
                         u->edtClase,
                         u->edtDestino,
                         u->edtNumDestinatario,
                         u->edtDestinatario,
                         u->edtPesoKg,
                         u->edtPesoEst,
                         u->edtVolumen,
                         u->edtKm,
                         u->edtValorDeclarado,
                         u->edtCuotaTonelada,
                         u->edtManiobra,
                         u->edtTipoCobro,
                         u->edtPermisionario,
                         u->edtChofer,
                         u->edtFechaSal,
                         u->edtHoraSal,
                         u->edtFechaLlega,
                         u->edtHoraLlega,
                         u->edtClaseBulto,
                         u->edtCantidad,
                         u->edtPrecio,
                         u->edtDescto,
                         u->edtSubtotalDet,
                         u->edtIVADet,
                         u->edtRetIVADet,
                         u->edtTotalDet,
                         u->edtCondujoDe,
                         u->edtCondujoA,
                         u->edtConduciraDe,
                         u->edtConduciraA,
                         u->edtNumCliente,
                         u->edtNomCliente,
                         u->edtRFCCliente,
                         u->edtNumCertificado,
                         u->edtPara,
                         u->edtCC,
                         u->edtAsunto})
        e->clear();
    for (QPlainTextEdit *m :
         {u->mmoRecogerEn, u->mmoEntregarEn, u->mmoDomRemitente, u->mmoDomOrigen, u->mmoDomDestinatario,
          u->mmoDomDestino, u->mmoRedaccion, u->mmoObservaciones, u->mmoDireccionRec, u->Editor})
        m->clear();
    IDOrigen = IDDestino = IDRecoleccion = NumRecoleccion = IDEntrega = NumEntrega = 0;
    IDManiobra = NumManiobra = IDTipoCobro = NumTipoCobro = IDPermisionario = IDCamion = NumCamion = IDChofer = 0;
    IDRemitente = NumRemitente = IDDestinatario = NumDestinatario = 0;
    NomTipoCobro.clear();
    TipoCobroFijo.clear();
    ClavePermisionario.clear();
    GuiaCancelada = false;
    const int cero = u->cbxNumFraccion->findText(QStringLiteral("0"));
    if (cero >= 0) {
        u->cbxNumFraccion->setCurrentIndex(cero);
        if (cero != 0) cbxNumFraccionChange();
    } else {
        u->cbxNumFraccion->setCurrentIndex(u->cbxNumFraccion->count() > 0 ? 0 : -1);
        IDFraccion = NumFraccion = NumClase = 0;
    }
    qv::ui::Lista nomChofer(u->cbxNomChofer);
    func->LlenaChoferes(cbxIDChofer, cbxNumChofer, nomChofer, QStringLiteral("Activo"));
    // Charges and totals.
    Cargos = {};
    Totales = {};
    Cantidades = {};
    Tarifas = {};
    FleteModificado = false;
    ImporteDescuento = {};
    ImpresionEnCurso = 0;
    for (QLineEdit *e : {u->edtFlete, u->edtSeguro, u->edtRecoleccion, u->edtEntrega, u->edtManiobraC, u->edtManiobraD,
                         u->edtAutopistas, u->edtLibramientos, u->edtTransbordadores, u->edtOtros, u->edtDescuento,
                         u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtTotal})
        e->clear();
    for (QLineEdit *e : {u->edtFlete, u->edtSeguro, u->edtRecoleccion, u->edtEntrega, u->edtManiobraC, u->edtManiobraD})
        e->setReadOnly(true);
    // Grids.
    u->grdBultos->clearContents();
    u->grdBultos->setRowCount(10);
    u->grdRemisiones->clearContents();
    u->grdRemisiones->setRowCount(5);
    u->grdDetalleFactura->clearContents();
    u->grdDetalleFactura->setRowCount(1);
    LimpiarCFDIRel();
    u->btnGuardarError->hide();
    // The paying customer.
    IDCliente = IDCuentaCliente = 0;
    TipoPersonaCliente.clear();
    RFCCliente.clear();
    NomCliente.clear();
    CPCliente.clear();
    IDRegimenCliente = 0;
    for (QComboBox *c : {u->cbxUsoCFDI, u->cbxFormaPago, u->cbxCondPago, u->cbxMetodoPago, u->cbxRegimenCte})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    u->cbxCondPago->setCurrentText(QString());
    u->cbxMotivoCancel->setCurrentIndex(u->cbxMotivoCancel->count() > 0 ? 0 : -1);
    cbxMotivoCancelChange();
    const int noAplica = indiceDeTexto(u->cbxExportacion, QStringLiteral("01 - NO APLICA"));
    const int nombre = cbxNomExportacion.items().indexOf(QStringLiteral("No aplica"));
    u->cbxExportacion->setCurrentIndex(noAplica >= 0 ? noAplica : nombre);
}

void TfrmAltaGuiaV33::CargarDatosEmisor() {
    auto *u = ui.get();
    qv::db::Query &e = qry->EmpresasporID;
    e.close();
    e.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    e.open();
    auto t = [&e](const char *c) { return e.field(QString::fromLatin1(c)).asString(); };
    u->edtNomEmpresa->setText(t("razonsocial"));
    u->edtRFCEmpresa->setText(t("rfcempresa"));
    TipoPersonaEmisor = t("tipopersona");
    CveRegimenEmisor = t("cveregimen");
    NomRegimenEmisor = t("nomregimen");
    RFCEmisor = t("rfcempresa").trimmed();
    CalleEmisor = t("calle");
    NumExtEmisor = t("numexterior");
    NumIntEmisor = t("numinterior");
    ColoniaEmisor = t("colonia");
    LocalidadEmisor = MunicipioEmisor = t("localidad");
    EstadoEmisor = t("estado");
    CPEmisor = t("codigopostal");
    PaisEmisor = t("pais");
    u->mmoDireccionEmi->setPlainText(
        qv::documents::textoDomicilio({CalleEmisor, NumExtEmisor, NumIntEmisor, ColoniaEmisor, LocalidadEmisor,
                                   MunicipioEmisor, EstadoEmisor, CPEmisor, PaisEmisor}));
    u->edtLugarExp->setText(CPEmisor);
    NomArchivoLogo = t("nomarchivologo");
    NomReporte = t("nomrepfacelec");
    u->edtURL->setText(RutaPrograma);
    const QString csd = t("nomarchivocsd");
    u->edtCertificado->setText(csd);
    u->edtLlave->setText(csd.isEmpty() ? QString() : QFileInfo(csd).completeBaseName() + QStringLiteral(".key"));
    e.close();
    qv::ui::Lista regimen(u->cbxRegimen);
    func->LlenaCatRegimenFiscal(TipoPersonaEmisor, regimen, cbxCveRegimen, cbxNomRegimen, cbxIDRegimen);
    u->cbxRegimen->setEnabled(true);
    if (!CveRegimenEmisor.trimmed().isEmpty()) {
        u->cbxRegimen->setCurrentIndex(cbxCveRegimen.indexOf(CveRegimenEmisor));
        u->cbxRegimen->setEnabled(false);
    }
    // Folio and stamping settings of the company's waybill for the version.
    qv::db::Query f(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idempresafolio, tipocomprobante, numaprobacion, ejercicioaprobacion, folioinicial, "
                       "foliofinal, serie, nomarchivorave, version, addenda, usuariofel, passfel, "
                       "nomcedula, nompac, numpac, numautpac, userid, userpass, aplicacion, urltimbrado, "
                       "urltimbradoresp, ruta, idpac FROM vista_empresas_folios WHERE idempresa = :e "
                       "AND nomcomprobante = :n AND version = :v AND activo = 1"));
    f.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    f.bind(QStringLiteral("n"), NomComprobante);
    f.bind(QStringLiteral("v"), VersionCFDI);
    f.open();
    auto s = [&f](const char *c) { return f.isEmpty() ? QString() : f.field(QString::fromLatin1(c)).asString(); };
    auto n = [&f](const char *c) { return f.isEmpty() ? 0 : f.field(QString::fromLatin1(c)).asInteger(); };
    if (!s("nomarchivorave").trimmed().isEmpty()) NomReporte = s("nomarchivorave");
    if (VersionCFDI.trimmed().isEmpty()) VersionCFDI = s("version");
    TipoComprobante = s("tipocomprobante");
    Addenda = s("addenda");
    UsuarioFEL = s("usuariofel");
    PassFEL = Tfunc::ClaveGuardada(s("passfel"));
    NomCedula = s("nomcedula");
    NumAprobacion = s("numaprobacion");
    EjercicioAprobacion = n("ejercicioaprobacion");
    FolioInicial = n("folioinicial");
    FolioFinal = n("foliofinal");
    Serie = s("serie");
    IDPAC = n("idpac");
    IDEmpresaFolio = n("idempresafolio");
    NomPAC = s("nompac").trimmed().isEmpty() ? QStringLiteral("FEL") : s("nompac");
    NomPACDocumento = NomPAC;
    NumPAC = s("numpac");
    NumAutPAC = s("numautpac");
    UserIDPAC = s("userid");
    UserPassPAC = Tfunc::ClaveGuardada(s("userpass"));
    AplicacionPAC = s("aplicacion");
    URLTimbrado = s("urltimbrado");
    URLTimbradoResp = s("urltimbradoresp");
    // A relative folder is taken under the data folder, as the invoices' is.
    RutaFolio = s("ruta").trimmed();
    if (RutaFolio.isEmpty())
        RutaFolio = RutaPrograma + QStringLiteral("FAC");
    else if (QDir::isRelativePath(RutaFolio))
        RutaFolio = RutaPrograma + RutaFolio;
    QDir().mkpath(RutaFolio);
    u->edtSerie->setText(Serie);
    // Freight settings.
    qv::db::Query &tr = qry->EmpresasTrans;
    tr.close();
    tr.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    tr.open();
    auto b = [&tr](const char *c) { return !tr.isEmpty() && tr.field(QString::fromLatin1(c)).asBoolean(); };
    UniMedPeso = tr.isEmpty() ? QString() : tr.field(QStringLiteral("unimedpeso")).asString();
    u->lblPesoKg->setText(QStringLiteral("Peso (") + UniMedPeso + QLatin1Char(')'));
    u->lblPesoEst->setText(QStringLiteral("Peso Estimado (") + UniMedPeso + QLatin1Char(')'));
    ReqOrigen = b("origen"), ReqRemitente = b("remitente"), ReqRecogerEn = b("recogeren"), ReqFraccion = b("fraccion");
    ReqDestino = b("destino"), ReqDestinatario = b("destinatario"), ReqEntregaEn = b("entregaen");
    ReqManiobras = b("maniobras"), ReqTipoCobro = b("tipocobro"), ReqPermisionario = b("permisionario");
    ReqCamion = b("camion");
    ModificaFlete = b("modificaflete"), ModificaSeguro = b("modificaseguro");
    ModificaRecoleccion = b("modificarecoleccion"), ModificaEntrega = b("modificaentrega");
    ModificaManiobras = b("modificamaniobras");
    tr.close();
    if (ModificaFlete) u->edtFlete->setReadOnly(false);
    if (ModificaSeguro) u->edtSeguro->setReadOnly(false);
    if (ModificaRecoleccion) u->edtRecoleccion->setReadOnly(false);
    if (ModificaEntrega) u->edtEntrega->setReadOnly(false);
    if (ModificaManiobras) {
        u->edtManiobraC->setReadOnly(false);
        u->edtManiobraD->setReadOnly(false);
    }
    u->edtDiasCondPago->setText(qv::documents::plano(dbmAdministrativo->DiasPago));
}

void TfrmAltaGuiaV33::SeleccionarCatalogosUnicos() {
    for (QComboBox *c : {ui->cbxUsoCFDI, ui->cbxFormaPago, ui->cbxMetodoPago, ui->cbxClaveProdServ, ui->cbxUniMedS})
        if (c->currentIndex() == 0 && c->count() == 2) c->setCurrentIndex(1);
}

#pragma once

#include "documents/GuardadoFactura.h"
#include "documents/OperadorCartaPorte.h"
#include "documents/TimbradoCFDI.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace qv::db {
class MemTable;
}

// What the electronic invoice window holds of the invoice being captured,
// one plain struct per block.  The window derives from every block, so its
// handlers address the fields by their names; a helper that reads one
// block takes it by reference, without the window.
namespace qv::sales {

// What the opener sets before the window shows: the CFDI version, the
// mode (capture, consult, re-creation, carta porte), the product and
// currency kinds and the folio, order and customer it starts from.
struct ModoFactura {
    QString VersionCFDI;
    bool ModoConsulta = false;
    bool ModoRecreacion = false;
    QString TipoProducto = QStringLiteral("Servicios");
    QString TipoMoneda = QStringLiteral("Pesos");
    bool ConCartaPorte = false;
    int IDEmpresaFolio = 0;
    int IDPedido = 0;
    int NumCliente = 0;
    QString Origen;
};

// The invoice's identity: its folio, files, stamp and the ids of its
// stored complements.
struct IdentidadFactura {
    int IDFactura = 0;
    QString Serie;
    int NumFactura = 0;
    int FolioInicialSerie = 0;
    QString SerieFolio, NomArchivo, ArchivoXMLSinTimbrar, UUID, FechaTimbrado, TipoAddenda;
    QString NomComprobante = QStringLiteral("Factura CFD");
    int IDTipoFactura = 0;
    bool EsElectronica = true;
    int Ejercicio = 0, Mes = 0;
    int IDFacturaNotario = 0, IDFacturaComExt = 0, IDFacturaCartaPorte = 0;
    bool FacturaMostrada = false;
    bool TieneCFDIRel = false;
    QString XMLDoc;  // the stored XML of a shown invoice
};

// The folio settings and the issuer they name: address, regime, the
// provider that stamps and the output folder.
struct FolioFactura {
    QString RFCEmpresa, TipoPersonaEmpresa, CveSociedadEmpresa, CveRegimenEmpresa, NomRegimenEmpresa;
    QString CalleEmpresa, NumExteriorEmpresa, NumInteriorEmpresa, ColoniaEmpresa, LocalidadEmpresa, MunicipioEmpresa,
        EstadoEmpresa, PaisEmpresa, CPEmpresa;
    QString ClaveLlaveGuardada;
    int NumAprobacion = 0, EjercicioAprobacion = 0, FolioInicial = 0, FolioFinal = 0;
    QString NomArchivoLogo, NomArchivoRave, NomArchivoCBB, NomCedula, TipoComprobante, TipoAddendaFolio;
    int IDSucursalFolio = 0;
    bool EsPrueba = false;
    int IDPAC = 0;
    QString NomPAC, NomPACDocumento;
    int NumPAC = 0;
    QString NumAutPAC, UserIDPAC, UserPassPAC, AplicacionPAC, URLTimbrado, URLTimbradoResp, RutaSalida,
        ClaveEmpresaFolio, UsuarioFEL, PassFEL;
    bool FolioEncontrado = false;
};

// The seal certificate and its key, with their validity.
struct CertificadoFactura {
    QString RutaPrograma, RutaCertificado;
    bool EsCertificadoSello = false, CertificadoDesconocido = false;
    int DiasVigenciaCertificado = 0;
    QString ClaveLlave;
    QDateTime VigenciaInicio, VigenciaFin;
    // Shared by every instance until the program ends.
    static QString CertificadoBase64;
    static QString LlaveBase64;
};

// The customer: party, address, accounts, payment terms and currency.
struct ClienteFactura {
    int IDCliente = 0;
    QString NomCliente, RFCCliente, TipoPersonaCliente, CveSociedadCliente;
    int IDMonedaCliente = 0;
    QString TipoMonedaCliente;
    int IDCuentaCliente = 0, IDCuentaClienteDlls = 0, IDCuentaFluctuacionCliente = 0;
    QString CalleCliente, NumExteriorCliente, NumInteriorCliente, ColoniaCliente, LocalidadCliente, MunicipioCliente,
        EstadoCliente, PaisCliente, CPCliente, EmailCliente, TelefonosCliente;
    int IDRegimenCliente = 0;
    QString CveRegimenCliente, NomRegimenCliente;
    QString CveUsoCFDI, CveFormaPago, CveMetodoPago, CondPago, MetodoPagoCliente, NumCtaPago;
    qv::Currency DiasCondPago, DiasCondEntrega, DiasProntoPago, DescProntoPago;
    QString ClaveColoniaCliente, NumProveedorCliente, TipoAddendaCliente, TipoPersonaRFC;
    QString RFCExtranjero, RFCPublicoGeneral;
    int IDMoneda = 0, IDMonedaFactura = 0;
};

// The firm's accounts, rates and business switches.
struct EmpresaFactura {
    int IDCuentaIVAPorCobrar = 0, IDCuentaVentas = 0, IDCuentaVentasExtranjeras = 0, IDSubCuentaVentas = 0,
        IDCuentaAnticiposImpuestos = 0, IDSubCuentaAnticiposISR = 0, IDSubCuentaAnticiposIVA = 0,
        IDSubCuenta3SobreNominas = 0, IDCuentaIEPSPorCobrar = 0, IDSubCuentaIEPS = 0, IDCuentaImpuestosPorPagar = 0,
        IDSubCuentaIVAPorCobrar = 0, IDVendedor = 0;

    // --- Rates ---
    qv::Currency PorcIVAAnual, PorcIVA;
    double PorcIEPSMagna = 0, PorcIEPSPremium = 0, PorcIEPSDiesel = 0, PorcIEPSAzucares = 0;

    // --- Business flags ---
    bool EsQuental = false, EsRuzuvazivi = false, UsaCatalogoProductos = false, EsFletera = false, EsNotaria = false,
         EsAgenciaViajes = false, EsArrendamiento = false, IVABloqueado = false, TieneComercioExterior = false,
         TieneDetallista = false;
    int IDCompra = 0;
};

// The firm's mail settings.
struct AjustesCorreoFactura {
    bool TieneCorreo = false;
    QString NombreCorreo, DireccionCorreo, UsuarioCorreo, PasswordCorreo, CorreoCopia, HostSMTP, PuertoSMTP, HostPOP3,
        PuertoPOP3, FormatoAsunto, FormatoMensaje, CorreoSSL, MismoPasswordCorreo, NomEmpresaCorreo;
};

// The totals: the work values of the captured lines and the document's.
struct TotalesCaptura {
    qv::Currency Importe, Descuento, Subtotal, IVA, SubtotalMasIVA, RetIVA, RetISR, IEPS, ImpLocal, Total;
    qv::Currency SubTotalComprobante, SubtotalNetoComprobante, DescuentoComprobante, IVAComprobante, IEPSComprobante,
        RetIVAComprobante, RetISRComprobante, TotalComprobante, TotalImpuestosRetenidos, TotalImpuestosTrasladados;
    int CentavosTotal = 0;
    QString CentavosTexto, TotalPagarLetra;
    int DecimalesMoneda = 2;
};

// The salesman, the payment form and method and the global invoice.
struct CobroFactura {
    int NumVendedor = 0;
    QString NomVendedor, FormaPago, NomMetodoPago, CvePeriodicidad, CveMeses;
    int AnioFacGlobal = 0;
};

// The hidden parallel lists of the header's catalogue combos (same index =
// same entry).
struct ListasFactura {
    qv::ui::Lista cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI;
    qv::ui::Lista cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado;
    qv::ui::Lista cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago;
    qv::ui::Lista cbxCveRegimenEmpresa, cbxNomRegimenEmpresa, cbxIDRegimenEmpresa;
    qv::ui::Lista cbxCveRegimenCliente, cbxNomRegimenCliente, cbxIDRegimenCliente;
    qv::ui::Lista cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDTipoRelacion;
    qv::ui::Lista cbxCvePeriodicidad, cbxNomPeriodicidad, cbxIDPeriodicidad;
    qv::ui::Lista cbxCveMeses, cbxNomMeses, cbxIDMeses;
    qv::ui::Lista cbxCveExportacion, cbxNomExportacion2, cbxIDExportacion;
    qv::ui::Lista cbxCveMotivoCancel, cbxNomMotivoCancel, cbxIDMotivoCancel;
};

// The related CFDIs: the invoice found by the last lookup, the
// cancellation reason and the replacement invoice found by its lookup.
struct RelacionadosFactura {
    QString SerieRel;
    int NumFacturaRel = 0, IDFacturaRel = 0, IDClienteRel = 0;
    QString UUIDRel, FolioRel, ClienteRel, TotalRel, FechaRel, EstatusRel;
    QString CveMotivoCancelacion, SerieSus;
    int NumFacturaSus = 0, IDFacturaSus = 0, IDClienteSus = 0;
    QString UUIDSus, FolioSus, ClienteSus, TotalSus, FechaSus, EstatusSus;
};

// The notaries complement: the notary, the operation and the person or
// property being added; the Error... flags tell the check that a button
// it pressed refused.  Its lists: property types, SAT states, SAT
// countries (the notary's state combo shows the states).
struct NotariosCaptura {
    int IDNotario = 0, NumNotario = 0, NumNotaria = 0, IDEntidadSATNotaria = 0, NumInstrumento = 0;
    QString NomNotario, CURPNotario, ClaveNotario;
    qv::Currency MontoOperacion, SubtotalOperacion, IVAOperacion;
    QString TipoInmueble, CveTipoInmueble, CveEntidadSATInmueble;
    int IDEntidadSATInmueble = 0;
    qv::Currency PorcEnajenante, PorcAdquiriente;
    bool ErrorNotario = false, ErrorInmueble = false, ErrorEnajenante = false, ErrorAdquiriente = false;
    qv::ui::Lista cbxIDTipoInmueble, cbxCveTipoInmueble, cbxTipoInmueble;
    qv::ui::Lista cbxIDEntidadSAT, cbxCveEntidadSAT, cbxEntidadInmueble;
    qv::ui::Lista cbxNomPaisSAT, cbxCvePaisSAT;
};

// The foreign-trade complement: lists, the values the check takes and
// the addressee handed back by the customer dialogs.
struct ComercioExteriorCaptura {
    qv::ui::Lista cbxCveMotivoTraslado, cbxNomMotivoTraslado, cbxIDMotivoTraslado;
    qv::ui::Lista cbxCveTipoOperacion, cbxNomTipoOperacion, cbxIDTipoOperacion;
    qv::ui::Lista cbxCveClavePedimento, cbxNomClavePedimento, cbxIDClavePedimento;
    qv::ui::Lista cbxCveIncoterm, cbxNomIncoterm, cbxIDIncoterm;
    qv::ui::Lista cbxCvePaisEmisor, cbxNomPaisEmisor, cbxIDPaisEmisor, cbxCvePaisRecep, cbxNomPaisRecep, cbxIDPaisRecep;
    qv::ui::Lista cbxCveEstadoEmisor, cbxNomEstadoEmisor, cbxIDEstadoEmisor, cbxCveEstadoRecep, cbxNomEstadoRecep,
        cbxIDEstadoRecep;
    qv::ui::Lista cbxCveFracArancelaria, cbxNomFracArancelaria, cbxIDFracArancelaria, cbxUnidadFracArancelaria;
    qv::ui::Lista cbxCveUnidadAduana, cbxNomUnidadAduana, cbxIDUnidadAduana;
    QString CvePaisEmisor, CvePaisReceptor;
    int IDDestinatario = 0, NumDestinatario = 0, IDRFCDestinatario = 0;
    QString RFCDestinatario, NomDestinatario, CalleDestinatario, NumExtDestinatario, NumIntDestinatario,
        ColoniaDestinatario, LocalidadDestinatario, MunicipioDestinatario, EstadoDestinatario, CvePaisDestinatario,
        CPDestinatario;
    int IDMotivoTraslado = 0, IDTipoOperacion = 0, IDClavePedimento = 0, IDIncoterm = 0;
    QString CveMotivoTraslado, NomMotivoTraslado, CveTipoOperacion, NomTipoOperacion, CveClavePedimento,
        NomClavePedimento, CveIncoterm, NomIncoterm, NumCertOrigen, NumExportador;
    qv::Currency TipoCambioUSD, TotalUSD;
    // The goods' ValorDolares and TotalUSD worked from the document before it
    // is sealed (DolaresComercioExterior), which the complement writes.
    std::vector<qv::Currency> ValoresDolaresCCE;
    int IDEmisorComExt = 0, IDReceptorComExt = 0;
    bool ComercioExteriorPreparado = false;
    // A specific description of a goods line (a "DescripcionesEspecificas").
    struct DescripcionComExt {
        QString marca, modelo, subModelo, numeroSerie;
        bool operator==(const DescripcionComExt &) const = default;
    };
    // Every description of each goods line, by the line's identification
    // number (unique within the complement), and those captured for the
    // next line to be added.
    QMap<QString, QList<DescripcionComExt>> DescripcionesComExt;
    QList<DescripcionComExt> DescripcionesPendientes;
};

// The receiver addenda: PEPSICO values and the REVERSE reception.
struct AddendaFactura {
    QString SolicitudPagoPepsico, XMLRecepcion;
};

// The carta porte being captured: the location, the parties, the goods,
// the motor transport and the operator as the checks read them for the
// builder and the stores, and the lists of its catalogue combos.
struct CartaPorteEnCaptura {
    // One party of a location (sender or addressee) as the customer dialogs
    // hand it back.
    struct PersonaUbicacionCP {
        QString rfc, nombre, numRegIdTrib, residenciaFiscal;
        int idCatPais = 0;
        QString calle, numExterior, numInterior, colonia, localidad, referencia, municipio, estado, pais, codigoPostal,
            cveColonia, cveLocalidad, cveMunicipio, cveEstado;
    };
    // The operator (transport figure) as the figure dialogs and the lookup by
    // number hand it back.
    using OperadorCP = qv::documents::OperadorCP;
    // The location being captured.
    QString TipoUbicacion, IDUbicacion;
    int NumUbicacion = 0;
    QDateTime FechaHoraSalidaLlegada;
    int IDRemitenteCP = 0, IDDestinatarioCP = 0;
    PersonaUbicacionCP Remitente, Destinatario;
    // General data, goods line, motor transport and operator as the checks
    // read them for the builder and the stores.
    int IDCveTransporte = 0, IDUnidadPeso = 0, NumTotalMerc = 0;
    QString CveTransporte, CveUnidadPeso, NomUnidadPeso;
    qv::Currency TotalDistRec, PesoBrutoTotal;
    int IDBienesTransp = 0, IDUnidadMerc = 0, IDMonedaCP = 0, IDMatPeligroso = 0, IDTipoEmbalaje = 0,
        IDFracArancelCP = 0, NumPiezas = 0;
    QString CveBienesTransp, NomBienesTransp, EsMatPeligBienes, CveUnidadMerc, NomUnidadMerc, CveMonedaCP,
        EsMaterialPeligroso, CveMatPeligroso, CveTipoEmbalaje, Dimensiones;
    qv::Currency CantidadMerc, ValorMerc, PesoKgMerc, PesoBruto, PesoNeto, PesoTara;
    int IDTipoPermiso = 0, IDConfigAuto = 0, IDRemolque = 0, AnioModeloVM = 0;
    QString CveTipoPermiso, NomTipoPermiso, NumPermisoSCT, CveConfigAuto, NomConfigAuto, PlacaVM, NomAsegRespCiv,
        NumPolizaRespCiv, CveRemolque, NomRemolque, PlacaRemolque;
    int NumOperador = 0, IDFiguraTransporte = 0, IDCatFiguraTrans = 0;
    QString CveFiguraTrans;
    OperadorCP Operador;
    // Hidden lists of the carta porte catalogue combos (same index).
    qv::ui::Lista cbxCveTrans, cbxNomCveTrans, cbxIDCveTrans;
    qv::ui::Lista cbxCvePaisOriDes, cbxNomPaisOriDes, cbxIDPaisOriDes;
    qv::ui::Lista cbxCveFracAranCP, cbxNomFracAranCP, cbxIDCatFracAran, cbxUniAduanaFracCP;
    qv::ui::Lista cbxCveUnidadPeso, cbxNomUnidadPeso, cbxIDUnidadPeso;
    qv::ui::Lista cbxCveBienesTransp, cbxNomBienesTransp, cbxIDBienesTransp, cbxEsMatPelig;
    qv::ui::Lista cbxCveUnidadMerc, cbxNomUnidadMerc, cbxIDUnidadMerc;
    qv::ui::Lista cbxCveMonedaCP, cbxNomMonedaCP, cbxIDMoneda, cbxTipoMonedaCP;
    qv::ui::Lista cbxCveMatPel, cbxNomMatPel, cbxIDMatPel;
    qv::ui::Lista cbxCveTipoEmb, cbxNomTipoEmb, cbxIDTipoEmb;
    qv::ui::Lista cbxCvePermiso, cbxNomPermiso, cbxIDPermiso, cbxNumPermSCT;
    qv::ui::Lista cbxCveConfigAuto, cbxNomConfigAuto, cbxIDConfigAuto, cbxPlacaVM, cbxAnioModelo;
    qv::ui::Lista cbxCveRemolque, cbxNomRemolque, cbxIDRemolque, cbxPlacaRem;
    qv::ui::Lista cbxCveFiguraTrans, cbxNomFiguraTrans, cbxIDFiguraTrans;
};

// The CFDI header keys the checks settle before moving on and saving.
struct ComprobanteFactura {
    bool HayNegativos = false, OperacionesNoConcuerdan = false, TotalCeroAceptado = false;
    QString LugarExpedicion;
    int IDRegimenEmpresa = 0, IDCatExportacion = 0, IDCatTipoRelacion = 0, IDRFC = 0;
    int IDUsoCFDI = 0, IDFormaPago = 0, IDMetodoPago = 0;
    QString CveExportacion, NomExportacion, CveTipoRelacion, NomTipoRelacion, NomUsoCFDI;
    QString EstadoRegistro;
    qv::Currency TipoCambio;
    int IDCuentaCargo = 0;  // the customer account the invoice is charged to
    // IDRFC's register row as the checks read it: the save compares the
    // document with it instead of reading it again.
    std::shared_ptr<qv::db::MemTable> FilaRFCLeida;
};

// What the save leaves: dates, ids, the entry's numbers, the stamp
// data read back, the grid rows stored and the lines written.
struct EstadoGuardado {
    QDateTime FechaHoraFactura;
    int IDClienteMetodoPago = 0, IDFacturaDetalle = 0, IDFacturaCompra = 0, IDFacturaArrendamiento = 0,
        IDFacturaTimbrado = 0, IDComprasDet = 0, IDPrefactura = 0;
    int NumMovimiento = 0, NumPoliza = 0;
    QString TipoPoliza = QStringLiteral("CDO"), DescripcionMovimiento, OrdenCompra;
    qv::Currency Fluctuacion;
    // Stamp data read back by the CFDI step, stored after it.
    QString FechaTimbradoCFDI, Sello, NoCertificadoSAT, SelloSAT;
    // The grid row of each line the save stored, in the order stored.
    std::vector<int> FilasDetalle;
    using RedaccionRegistrada = qv::documents::FacturaElectronicaGuardada::Redaccion;
    std::vector<RedaccionRegistrada> RedaccionesRegistradas;
    // What the clerk is told after the commit: each new concept whose number
    // its line showed was taken meanwhile, with the one it got.
    QStringList AvisosRedaccion;
    // The lines the save wrote, in their order, as the entry reads them.
    std::vector<qv::documents::LineaDocumento> LineasGuardadas;
};

// The printed representation, its copies, and the cancellation.
struct EstadoImpresion {
    // The last stamped XML and PDF made or mailed.
    QString ArchivoXMLTimbrado, ArchivoPDFTimbrado;
    int NumCopias = 1;
    // Above 0 while "&Ver Formato (PDF)" runs: a second press does nothing.
    int ImpresionEnCurso = 0;
    // The chosen cancellation reason and, for reason "01", the UUID of the
    // invoice that replaces the cancelled one (CveMotivoCancelacion, UUIDSus
    // above, with the related CFDIs).
    int IDFacturaCancelacion = 0;
};

// The stamping road's state: the sealed chain, the stamp, and what is
// left to stamp or to record.
struct EstadoTimbrado {
    QString CadenaOriginal, SerieFolioDocumento;
    QDateTime FechaHoraTimbrado;
    // Set when the document was built and sealed but the provider did not
    // stamp it (fault, time-out, unreadable answer): the invoice stays saved
    // and "Timbrar" stamps it again.
    bool FallaTimbrado = false;
    // True while a save or a stamp is on its way: the waits process events,
    // and a second press must not start another one.
    bool TimbradoEnCurso = false;
    // A saved invoice looked up without its stamp (the provider failed and
    // the window was closed): "Timbrar" sends the sealed document left in the
    // output folder, so the stamp is of exactly what was saved
    // (CFDIFactura.cpp).
    bool TimbradoPosterior = false;
    // A saved invoice without a stamp whose sealed document is nowhere (so
    // it was never sent): "Timbrar" seals it again from the stored invoice.
    bool SinSellado = false;
    QString VersionTimbradoPosterior;
    // A stamp the provider gave whose record failed ("stamped, not
    // recorded"): the next Guardar or Timbrar records it and never stamps
    // again; so does a stamped file found for a saved invoice whose UUID is
    // blank.
    qv::documents::TimbradoCFDI::Pendiente TimbrePendiente;
    // Set when the road recorded the stamp data ("facturas timbrado").
    bool TimbreRegistrado = false;
    // A stamped invoice whose stamp data row could not be written ("stamped,
    // not recorded"): the next Guardar or Timbrar, or closing the window,
    // writes it.  RegistrarDatosTimbre writes the row of the window's stamp
    // unless written; false with the reason in MensajeValidacion.
    bool DatosTimbrePendientes = false;
    QString VersionDatosTimbre;
};

}  // namespace qv::sales

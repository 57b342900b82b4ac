#pragma once

#include "freight/CalculoGuia.h"
#include "freight/ReceptorUbicacion.h"
#include "platform/money/Currency.h"
#include "documents/MercanciaCartaPorte.h"
#include "documents/OperadorCartaPorte.h"

#include <QDateTime>
#include <QString>

// What the waybill window holds of the waybill being captured, one plain
// struct per block, each field named as the waybill's rules name it.  The
// window derives from every block, so its handlers address the fields by
// those names; the checks, the save and the builders take the blocks they
// read by reference, without a window.
namespace qv::freight {

// The document: its number, kind and currency.
struct DocumentoGuia {
    int IDFactura = 0, NumFactura = 0, IDMoneda = 0, ImpresionEnCurso = 0;
    QString Serie, NumFacComp, TipoComprobante, NomComprobante, TipoCliente, TipoProducto, TipoMoneda;
    QString CveTransporte;
    bool TieneCFDIRel = false;
    // The checks' gathered messages, shown once.
    QString MensajeErrorGuia;
    bool HuboError = false;
};

// The issuer, its folio and stamping settings and the folders.
struct EmisorGuia {
    QString TipoPersonaEmisor, CveRegimenEmisor, NomRegimenEmisor, RFCEmisor, CalleEmisor, NumExtEmisor, NumIntEmisor,
        ColoniaEmisor, LocalidadEmisor, MunicipioEmisor, EstadoEmisor, CPEmisor, PaisEmisor;
    QString NumAprobacion, NomArchivoLogo, NomReporte, Addenda, UsuarioFEL, PassFEL, NomCedula;
    int EjercicioAprobacion = 0, FolioInicial = 0, FolioFinal = 0, IDPAC = 0;
    // The folio settings the stamp is recorded with (the provider of a
    // stamped waybill is read back through them).
    int IDEmpresaFolio = 0;
    QString NomPAC, NomPACDocumento, NumPAC, NumAutPAC, UserIDPAC, UserPassPAC, AplicacionPAC, URLTimbrado,
        URLTimbradoResp, RutaFolio, RutaPrograma, RutaCertificado;
};

// The company's freight switches and mail settings.
struct AjustesGuia {
    QString UniMedPeso;
    bool ReqOrigen = false, ReqRemitente = false, ReqRecogerEn = false, ReqFraccion = false, ReqDestino = false,
         ReqDestinatario = false, ReqEntregaEn = false, ReqManiobras = false, ReqTipoCobro = false,
         ReqPermisionario = false, ReqCamion = false;
    bool ModificaFlete = false, ModificaSeguro = false, ModificaRecoleccion = false, ModificaEntrega = false,
         ModificaManiobras = false;
    bool TieneCorreo = false, SSLCorreo = false;
    QString NombreCorreo, DireccionCorreo, UsuarioCorreo, PasswordCorreo, CorreoCopia, HostSMTP, PuertoSMTP, HostPOP3,
        PuertoPOP3, FormatoAsunto, FormatoMensaje;
};

// The ledger accounts a waybill posts to.
struct CuentasGuia {
    int IDCuentaIVAPorCobrar = 0, IDCuentaVentas = 0, IDCuentaAnticiposImp = 0, IDSubCtaAnticipoISR = 0,
        IDSubCtaAnticipoIVA = 0, IDSubCtaIVAPorCobrar = 0;
    int IDSubCtaCargo[NumCargos] = {};  // "Flete" … "Otros" of "VENTAS"
};

// The route's selections: cities, places, fraction, handling, charge type,
// permit holder, truck and driver.
struct RutaGuia {
    int IDOrigen = 0, IDDestino = 0, IDRecoleccion = 0, NumRecoleccion = 0, IDEntrega = 0, NumEntrega = 0;
    int IDFraccion = 0, NumFraccion = 0, NumClase = 0, IDManiobra = 0, NumManiobra = 0;
    int IDTipoCobro = 0, NumTipoCobro = 0, IDPermisionario = 0, IDCamion = 0, NumCamion = 0, IDChofer = 0;
    QString NomTipoCobro, TipoCobroFijo, ClavePermisionario, TipoVenta;
};

// Sender, receiver, the paying customer and the route addresses.
struct PartesGuia {
    int IDRemitente = 0, NumRemitente = 0, IDDestinatario = 0, NumDestinatario = 0;
    QString NomRemitente, RFCRemitente, NomDestinatario, RFCDestinatario;
    // The sender's and receiver's own addresses, which "Mismo Origen" and
    // "Mismo Destino" copy into the route addresses.
    UbicacionDevuelta DomicilioRemitente, DomicilioDestinatario;
    int IDCuentaRemitente = 0, IDCuentaDestinatario = 0;
    int IDCliente = 0, IDCuentaCliente = 0;
    QString TipoPersonaCliente, RFCCliente, NomCliente, CPCliente;
    int IDRegimenCliente = 0;
    bool GuiaCancelada = false;
    // The origin and destination locations (addresses of the carta porte).
    int IDUbicacionOrigen = 0, IDUbicacionDestino = 0;
    UbicacionDevuelta UbicacionOrigen, UbicacionDestino;
};

// Quantities, tariffs, charges and totals.
struct ImportesGuia {
    Currency PorcentajeIVAAnual, TarifaFraccion;
    bool FleteModificado = false;
    CantidadesGuia Cantidades;
    TarifasGuia Tarifas;
    CargosGuia Cargos;
    TotalesGuia Totales;
    Currency ImporteDescuento, TotalDet;
    QString LeyendaSeguro;
};

// The carta porte: vehicle, trailer and operator chosen on its tab.
struct CartaPorteGuia {
    int IDCamionCP = 0, IDCatTipoPermiso = 0, IDCatConfigAuto = 0, AnioModeloVM = 0, IDRemolqueCP = 0,
        IDCatSubtipoRem = 0;
    // The operator: its figure id and number, RFC, name, licence and address.
    int IDOperador = 0, NumOperador = 0;
    qv::documents::OperadorCP Operador;
    // The goods line last checked (the one being added).
    qv::documents::MercanciaCP Mercancia;
    // The international data of the carta porte header, as captured on its
    // tab (international transport, goods entering or leaving, the country
    // of origin or destination and the transport way), kept here so the
    // save and the print read what the clerk chose; national transport
    // keeps no direction or country.
    bool EsTranspInternac = false;
    QString EntSalMerc, CvePaisOrigDest;
    int IDCatPaisOrigDest = 0, IDCveTransporte = 0;
    // Departure from the origin and arrival at the destination, as the
    // location check read them (invalid when the date could not be read).
    QDateTime FechaHoraSalida, FechaHoraLlegada;
};

}  // namespace qv::freight
